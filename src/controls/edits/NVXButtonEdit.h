#pragma once

#include "controls/style/ButtonEditStyle.h"
#include "controls/dialogs/NVXDialogService.h"
#include "controls/edits/NVXMask.h"

#include "platform/DateTime.h"

#include <QVariant>

#include <functional>

class QAction;
class QColorDialog;

class TfmCalPopBase;

// What the button of a button edit works on: the plain edit's own text or the bound edit's field.
class INVXButtonEditHost {
public:
    virtual ~INVXButtonEditHost() = default;
    // Presses the button (the edit's own operation, which a bound edit extends).
    virtual void ButtonClick() = 0;
    // Disabled or read-only: the button only opens the file a besFile edit names.
    virtual bool Locked() const = 0;
    // Whether a picked value may be written now.
    virtual bool CanChange() const = 0;
    // Writes a value the user picked: its text, and the value itself (a colour as TColor).
    virtual void WriteValue(const QString& text, const QVariant& value) = 0;
    // Clears the value (Delete or Backspace on a collapsed edit).
    virtual void ClearValue() = 0;
    virtual QString DialogTitle() const = 0;
    // A filter "desc|*.a;*.b|...".
    virtual QString DialogFilter() const = 0;
    // The file a locked besFile edit opens with the file openers, and the component they are told about.
    virtual QString FileNameToOpen() const = 0;
    virtual QObject* FileComponent() const = 0;
    // The layout the date picker reads the edit's text in and writes its choice in; empty: the
    // locale's dates and times.
    virtual QString DateTimeFormat() const { return {}; }
};

// The button at the trailing end of a button edit, its keys and its action, shared by the plain and the
// bound button edit. What the button does follows the style: the date styles open the date picker, the
// time styles the time picker, besFile, besFolder and besColor their dialogs (through the dialog
// service), the others only the click handler. F3 (ShortCut), Alt+Down and, on a collapsed edit, Space
// press it; Delete and Backspace clear a collapsed edit; Enter presses a besEllipsis button.
class TNVXEditButton {
public:
    TNVXEditButton(QLineEdit* edit, INVXButtonEditHost* host);

    TButtonEditStyle Style() const { return m_style; }
    // Takes the style's picture; false when the style is unchanged.
    bool SetStyle(TButtonEditStyle value);
    int Width() const { return m_width; }
    void SetWidth(int value);
    int ShortCut() const { return m_shortCut; }
    void SetShortCut(int key) { m_shortCut = key; }
    bool Collapsed() const { return m_collapsed; }
    void SetCollapsed(bool value);
    QAction* Action() const { return m_action; }

    std::function<void()> OnButtonEditClick;
    std::function<void(TFileDialogRequest&)> BeforeFileDialog;
    std::function<void(QColorDialog&)> BeforeColorDialog;

    // Before the edit sees a key: true when the button took it.
    bool KeyDown(QKeyEvent* event);
    // After the edit handled a key: Enter presses a besEllipsis button.
    void KeyHandled(QKeyEvent* event);
    // The button's action (the host's ButtonClick runs it); the picker it opened, if any.
    TfmCalPopBase* Perform();

private:
    void applyCollapsed();
    void openFile();
    void chooseFile();
    void chooseFolder();
    void chooseColor();

    QLineEdit* m_edit;
    INVXButtonEditHost* m_host;
    QAction* m_action;
    TButtonEditStyle m_style = besEllipsis;
    int m_width = 20;
    int m_shortCut;
    bool m_collapsed = false;
};

// An edit with a button at its trailing end (TNVXEditButton). The date and time styles and besColor lay
// the text out with an edit mask; leaving a date or time edit writes its text back in the fixed format of
// its style.
//
// The protected seams of INVXButtonEditHost say whether the value may change, where a picked value goes,
// the file dialog's title and filter, and the file a read-only edit opens.
class TNVXButtonEdit : public TNVXMaskEdit, protected INVXButtonEditHost {
    Q_OBJECT
public:
    explicit TNVXButtonEdit(QWidget* parent = nullptr);

    TButtonEditStyle ButtonEditStyle() const { return m_button.Style(); }
    // Takes the style's button picture and edit mask.
    void SetButtonEditStyle(TButtonEditStyle value);
    int ButtonWidth() const { return m_button.Width(); }
    void SetButtonWidth(int value) { m_button.SetWidth(value); }
    // The Qt key code that presses the button.
    int ShortCut() const { return m_button.ShortCut(); }
    void SetShortCut(int key) { m_button.SetShortCut(key); }
    // A collapsed edit is only as wide as its button (ButtonWidth + 4): Space presses the button and
    // Delete or Backspace clears the value.
    bool Collapsed() const { return m_button.Collapsed(); }
    void SetCollapsed(bool value) { m_button.SetCollapsed(value); }
    static int CollapsedWidth(int buttonWidth) { return buttonWidth + 4; }

    // The text read as a date-time of the style (0 when it is no date-time input or the text does not
    // convert); writing shows the value in the style's format.
    TDateTime DateTimeValue() const;
    void SetDateTimeValue(TDateTime value);

    // Runs instead of the built-in action when set.
    void SetOnButtonEditClick(std::function<void()> handler) {
        m_button.OnButtonEditClick = std::move(handler);
    }
    // Adjust the file or colour dialog just before it opens.
    void SetBeforeFileDialog(std::function<void(TFileDialogRequest&)> hook) {
        m_button.BeforeFileDialog = std::move(hook);
    }
    void SetBeforeColorDialog(std::function<void(QColorDialog&)> hook) {
        m_button.BeforeColorDialog = std::move(hook);
    }

    // The date and time styles, besDate to besTimeHHMMSS.
    bool isDateTimeInput() const { return IsDateTimeStyle(ButtonEditStyle()); }
    bool isColorInput() const { return ButtonEditStyle() == besColor; }
    static bool IsDateTimeStyle(TButtonEditStyle style) { return style >= besDate && style <= besTimeHHMMSS; }

    // The button's action.
    QAction* ButtonAction() const { return m_button.Action(); }
    // Presses the button.
    void ButtonClick() override;

protected:
    bool Locked() const override { return !isEnabled() || isReadOnly(); }
    // Whether a picked value may be written: enabled and not read-only.
    bool CanChange() const override;
    void WriteValue(const QString& text, const QVariant& value) override;
    void ClearValue() override;
    QString DialogTitle() const override;
    QString DialogFilter() const override;
    QString FileNameToOpen() const override { return text(); }
    QObject* FileComponent() const override { return nullptr; }

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void applyStyleMask();
    void leaveDateTime();

    TNVXEditButton m_button;
};

namespace NVXButtonEdit {

// The edit mask of a style: the date in the locale's order of day, month and year, the time with or
// without seconds, six hexadecimal digits for a colour; empty for the styles without one.
QString StyleEditMask(TButtonEditStyle style);
// The format (the platform's letters) the text of a date or time style is written back in.
QString StyleDateTimeFormat(TButtonEditStyle style);

} // namespace NVXButtonEdit
