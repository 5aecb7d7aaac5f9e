#pragma once

#include "controls/ButtonEditStyle.h"
#include "controls/NVXDialogService.h"
#include "controls/NVXMask.h"

#include "platform/DateTime.h"

#include <QVariant>

#include <functional>

class QAction;
class QColorDialog;

// An edit with a button at its trailing end. What the button does follows ButtonEditStyle: the date
// styles open the date picker, the time styles the time picker, besFile, besFolder and besColor
// their dialogs (through the dialog service), the others only OnButtonEditClick. The button is
// pressed by a click, by the ShortCut key (F3), by Alt+Down, and by Enter on a besEllipsis edit. The
// date and time styles and besColor lay the text out with an edit mask; leaving a date or time edit
// writes its text back in the fixed format of its style.
//
// The data-aware button edit derives from it and overrides the protected seams: whether the value
// may change, where a picked value goes, the file dialog's title and filter, and the file a
// read-only edit opens.
class TNVXButtonEdit : public TNVXMaskEdit {
    Q_OBJECT
public:
    explicit TNVXButtonEdit(QWidget* parent = nullptr);

    TButtonEditStyle ButtonEditStyle() const { return m_style; }
    // Takes the style's button picture and edit mask.
    void SetButtonEditStyle(TButtonEditStyle value);
    int ButtonWidth() const { return m_buttonWidth; }
    void SetButtonWidth(int value);
    // The Qt key code that presses the button.
    int ShortCut() const { return m_shortCut; }
    void SetShortCut(int key) { m_shortCut = key; }
    // A collapsed edit is only as wide as its button (ButtonWidth + 4): Space presses the button and
    // Delete or Backspace clears the value.
    bool Collapsed() const { return m_collapsed; }
    void SetCollapsed(bool value);
    static int CollapsedWidth(int buttonWidth) { return buttonWidth + 4; }

    // The text read as a date-time of the style (0 when it is no date-time input or the text does not
    // convert); writing shows the value in the style's format.
    TDateTime DateTimeValue() const;
    void SetDateTimeValue(TDateTime value);

    // Runs instead of the built-in action when set.
    void SetOnButtonEditClick(std::function<void()> handler) { m_onButtonEditClick = std::move(handler); }
    // Adjust the file or colour dialog just before it opens.
    void SetBeforeFileDialog(std::function<void(TFileDialogRequest&)> hook) {
        m_beforeFile = std::move(hook);
    }
    void SetBeforeColorDialog(std::function<void(QColorDialog&)> hook) { m_beforeColor = std::move(hook); }

    // The date and time styles, besDate to besTimeHHMMSS.
    bool isDateTimeInput() const { return IsDateTimeStyle(m_style); }
    bool isColorInput() const { return m_style == besColor; }
    static bool IsDateTimeStyle(TButtonEditStyle style) { return style >= besDate && style <= besTimeHHMMSS; }

    // The button's action.
    QAction* ButtonAction() const { return m_button; }
    // Presses the button.
    virtual void ButtonClick();

protected:
    // Whether a picked value may be written: enabled and not read-only.
    virtual bool CanChange() const;
    // Writes a value the user picked: its text, and the value itself (a colour as TColor).
    virtual void WriteValue(const QString& text, const QVariant& value);
    // Clears the value (Delete or Backspace on a collapsed edit).
    virtual void ClearValue();
    virtual QString DialogTitle() const;
    // A filter "desc|*.a;*.b|...".
    virtual QString DialogFilter() const;
    // The file a disabled or read-only besFile edit opens with the file openers, and the component
    // they are told about.
    virtual QString FileNameToOpen() const { return text(); }
    virtual QObject* FileComponent() const { return nullptr; }

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void applyStyleMask();
    void applyCollapsed();
    void leaveDateTime();
    void openFile();
    void chooseFile();
    void chooseFolder();
    void chooseColor();

    TButtonEditStyle m_style = besEllipsis;
    int m_buttonWidth = 20;
    int m_shortCut;
    bool m_collapsed = false;
    QAction* m_button;
    std::function<void()> m_onButtonEditClick;
    std::function<void(TFileDialogRequest&)> m_beforeFile;
    std::function<void(QColorDialog&)> m_beforeColor;
};

namespace NVXButtonEdit {

// The edit mask of a style: the date in the locale's order of day, month and year, the time with or
// without seconds, six hexadecimal digits for a colour; empty for the styles without one.
QString StyleEditMask(TButtonEditStyle style);
// The format (the platform's letters) the text of a date or time style is written back in.
QString StyleDateTimeFormat(TButtonEditStyle style);

} // namespace NVXButtonEdit
