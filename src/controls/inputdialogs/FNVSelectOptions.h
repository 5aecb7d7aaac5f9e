#pragma once

#include "controls/dialogs/NVXDialogService.h"
#include "controls/base/NVXModalResult.h"

#include <QSize>
#include <QStringList>

#include <memory>
#include <optional>

class QScrollArea;
class TNVXButton;
class TNVXPanel;
class TNVXRadioGroup;

// The option selection dialog: the options as radio buttons in columns of 20, Select and Exit, and a
// Help button when the caller gives a help context. It opens on the screen of the window it opens
// over and never grows past that screen: an option too long for it is shown over lines, and options
// too many for its height scroll above the buttons.
class TfmSelectOption : public TNVXDialog {
    Q_OBJECT
public:
    // The dialog for the lines with font (none: the application's), the title as its caption,
    // contentSize the room the options need (FNVSelectOptions::OptionsSize), a help context (0: no
    // Help button) and the line checked at first (out of range: none).
    TfmSelectOption(const QStringList& lines, const std::optional<QFont>& font, const QString& title,
                    QSize contentSize, int helpContext, int selectedIndex);

    TNVXRadioGroup* gb() const { return m_group; }
    TNVXPanel* paBottom() const { return m_bottom; }
    TNVXPanel* paButtons() const { return m_buttons; }
    TNVXPanel* paHelp() const { return m_help; }
    TNVXButton* bbOK() const { return m_ok; }
    TNVXButton* bbCancel() const { return m_cancel; }
    TNVXButton* btHelp() const { return m_helpButton; }
    int HelpContext() const { return m_helpContext; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showHelp() const;
    // Breaks the options over lines, as evenly wide in every column, until the dialog is at most
    // widest pixels wide; nothing while it is.
    void fitOptions(int widest);
    // Moves the options into a scroller of the dialog's height above the buttons.
    void scrollOptions();

    TNVXRadioGroup* m_group;
    TNVXPanel* m_bottom;
    TNVXPanel* m_help;
    TNVXPanel* m_buttons;
    TNVXButton* m_ok;
    TNVXButton* m_cancel;
    TNVXButton* m_helpButton;
    // the options' scroller ("sbOptions"); none while they all fit the dialog
    QScrollArea* m_scroller = nullptr;
    int m_helpContext = 0;
};

namespace FNVSelectOptions {

// The options of a text, one per line; a line break at the very end starts no further option, so an
// empty text holds none.
QStringList OptionLines(const QString& options);

// Options stand in columns of 20: none for no option.
int OptionColumns(int lineCount);

struct TOptionsSize {
    int Columns = 0;
    QSize Content;
    bool operator==(const TOptionsSize&) const = default;
};

// The room the options need, from the metrics of the dialog's font (NVXTypes::GetEditControlMetrics):
// per column the longest of the title and the lines, in characters four pixels wider than charWidth;
// per line, spread over the columns, one edit's height (truncated).
TOptionsSize OptionsSize(const QStringList& lines, const QString& title, int charWidth, int editHeight);

// The dialog's client size for that room at a scale factor: the room scaled, taller by twice the
// scaled button strip (the group's frame and caption) and at least as wide as the help and button
// panels with ten scaled pixels between them.
QSize ClientSize(QSize content, double scaleFactor, int bottomHeight, int helpWidth, int buttonsWidth);

// The option as a radio button shows it in a room `width` pixels wide in the font: whole on one line
// where it fits, else broken between its words (inside a word only where the word alone is wider)
// over as many lines as it takes, the lines joined by line breaks.
QString WrappedOption(const QString& option, const QFont& font, int width);

// The dialog of a request with at least one option, made and sized as SelectOption shows it.
std::unique_ptr<TfmSelectOption> MakeForm(const TSelectOptionRequest& request);

// The real dialog, as the standard dialog service shows it; the program asks the dialog service
// (TNVXDialogService::Current()), which tests script. Without options it answers -1 at once.
int SelectOption(const TSelectOptionRequest& request);

} // namespace FNVSelectOptions
