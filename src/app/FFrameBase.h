#pragma once

#include <QString>
#include <QWidget>

class QKeyEvent;
class TFormTranslator;

// The base of every program frame (the player panels, the bench, the scoreboard, the team
// summary): a widget placed inside a form that translates itself once it is built, from translation
// files of its own, and carries the help page F1 opens while the focus is inside it.
//
// A frame class builds its widgets in its constructor, giving each its objectName, and calls
// FinishCreate() as the constructor's last statement. The form around it does not translate the
// frame's widgets again.
class TfrBase : public QWidget {
    Q_OBJECT
public:
    explicit TfrBase(QWidget* parent = nullptr);

    // Set before FinishCreate, it keeps the frame's design texts.
    bool NoTranslateForm() const { return m_noTranslateForm; }
    void SetNoTranslateForm(bool value) { m_noTranslateForm = value; }

    // The page F1 opens inside the frame: the keyword's page when there is a keyword, else the
    // context's when it is not 0; with neither, F1 goes on to the form around the frame.
    QString HelpKeyword() const { return m_helpKeyword; }
    void SetHelpKeyword(const QString& keyword) { m_helpKeyword = keyword; }
    int HelpContext() const { return m_helpContext; }
    void SetHelpContext(int context) { m_helpContext = context; }

    // The frame's translator, made on first use as a child of the frame.
    TFormTranslator* FormTranslator();

protected:
    // Ends the creation, once: FormCreate, then the frame is registered with its translator under
    // its objectName as it is and, unless NoTranslateForm, translated. A frame without an objectName
    // is not translated.
    void FinishCreate();
    // Run by FinishCreate before the translation; empty here.
    virtual void FormCreate() {}

    void keyPressEvent(QKeyEvent* event) override;

private:
    TFormTranslator* m_formTranslator = nullptr;
    QString m_helpKeyword;
    int m_helpContext = 0;
    bool m_noTranslateForm = false;
    bool m_created = false;
};
