#pragma once

#include "controls/base/NVXModalResult.h"

#include <QString>

class QKeyEvent;
class QShowEvent;
class TFormTranslator;

// What the program's forms and frames share: their translator, the flag that keeps their design
// texts, and the help page F1 opens on them.
class TBaseFormState {
public:
    // Set before FinishCreate, it keeps the design texts (the form or frame is still registered with
    // its translator, so collect mode records it).
    bool NoTranslateForm() const { return m_noTranslateForm; }
    void SetNoTranslateForm(bool value) { m_noTranslateForm = value; }

    // The page F1 opens on the form or frame: the keyword's page when there is a keyword, else the
    // context's when it is not 0. A page that cannot be shown is reported through the error reporter.
    QString HelpKeyword() const { return m_helpKeyword; }
    void SetHelpKeyword(const QString& keyword) { m_helpKeyword = keyword; }
    int HelpContext() const { return m_helpContext; }
    void SetHelpContext(int context) { m_helpContext = context; }

    // The translator, made on first use as a child of the form or frame.
    TFormTranslator* FormTranslator();

protected:
    explicit TBaseFormState(QWidget* self) : m_self(self) {}
    ~TBaseFormState() = default;
    TBaseFormState(const TBaseFormState&) = delete;
    TBaseFormState& operator=(const TBaseFormState&) = delete;

    // True the first time only: the creation is finished once.
    bool StartFinishing();
    // Registers the form or frame with its translator under the name and, unless NoTranslateForm,
    // translates it.
    void TranslateAs(const QString& name);
    // F1 with a help page: shows it and answers true (the key is taken).
    bool HelpKeyPressed(const QKeyEvent* event) const;

private:
    QWidget* m_self;
    TFormTranslator* m_formTranslator = nullptr;
    QString m_helpKeyword;
    int m_helpContext = 0;
    bool m_noTranslateForm = false;
    bool m_created = false;
};

// The base of every program form (the main form, the dialogs, the splash, the progress form).
//
// A form translates itself once it is built, carries the help page F1 opens anywhere on it (with
// neither keyword nor context, F1 does nothing here), and offers the empty FormCreate and FormShow
// hooks. A form class builds its widgets in its constructor, giving each the objectName the
// translation files know it by, and calls FinishCreate() as the constructor's last statement:
//
//     TfmSplash::TfmSplash(QWidget* parent) : TfmBase(parent) {
//         setObjectName(QStringLiteral("fmSplash"));
//         ... widgets ...
//         FinishCreate();
//     }
//
// A class that is itself derived from further leaves FinishCreate to the classes below it. Being a
// dialog, a form closes with mrCancel on Esc or its close box; a form that must not (the main form)
// overrides reject().
class TfmBase : public TNVXDialog, public TBaseFormState {
    Q_OBJECT
public:
    explicit TfmBase(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

protected:
    // Ends the creation, once: FormCreate, then the form is registered with its translator under its
    // objectName without a trailing "_<number>" ("fmPlayer_2" shares the files of "fmPlayer") and,
    // unless NoTranslateForm, translated. A form without an objectName is not translated.
    void FinishCreate();
    // Run by FinishCreate before the translation; empty here.
    virtual void FormCreate() {}
    // Run each time the form is shown; empty here.
    virtual void FormShow() {}

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

namespace FBase {

// Registers the form or frame with the translator under the name and, when translate is true,
// translates it; nothing for an empty name. Shared by TfmBase and TfrBase.
void TranslateCreated(TFormTranslator* translator, QWidget* formOrFrame, const QString& name, bool translate);
// The help F1 asks for: the keyword's page, else the context's; false (nothing shown) when there
// is neither. A page that cannot be shown is reported through the error reporter and counts as
// handled.
bool ShowHelp(const QString& keyword, int context);
// Whether the key event is the help key (F1 without modifiers).
bool IsHelpKey(const QKeyEvent* event);

} // namespace FBase
