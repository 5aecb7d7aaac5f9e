#pragma once

#include "controls/base/MessageDialogTypes.h"
#include "platform/DateTime.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QColorDialog;
class QPrinter;
class QWidget;

// A question or message box as the program asks for it; the answer is the modal result of the
// button pressed (mrYes, mrNo, mrCancel for Esc and the close box...). X and Y -1: centred.
// DefaultButton is the one Enter presses; one the box does not show leaves Enter on the last button
// shown (Help, when there is one), so a question names its default, and a question that destroys
// something names its safe answer (mbNo).
struct TMessageRequest {
    QString Msg;
    TMsgDlgType DlgType = mtInformation;
    TMsgDlgButtons Buttons;
    int HelpCtx = 0;
    TMsgDlgBtn DefaultButton = mbOK;
    int X = -1;
    int Y = -1;
};

// An open or save file dialog. NameFilters are Qt name filters ("Games (*.xml)"); FilterIndex
// is the one selected, counted from 0.
struct TFileDialogRequest {
    QWidget* Parent = nullptr;
    QString Title;
    QString InitialDir;
    QString FileName;
    QStringList NameFilters;
    int FilterIndex = 0;
    QString DefaultExt;
    bool AllowMultiSelect = false;
    // Offers the "open read-only" choice; ReadOnly is its initial state.
    bool ShowReadOnly = false;
    bool ReadOnly = false;
    // A save dialog asks before an existing file is chosen; false where the caller asks its own
    // question after the dialog, so that the user is asked once.
    bool ConfirmOverwrite = true;
};

struct TFileDialogResult {
    bool Accepted = false;
    QStringList Files;
    int FilterIndex = 0;
    bool ReadOnly = false;

    QString FileName() const { return Files.isEmpty() ? QString() : Files.first(); }
};

struct TColorDialogRequest {
    QWidget* Parent = nullptr;
    QColor Initial;
    QList<QColor> CustomColors;
    // Called with the real dialog just before it is shown (the fake never calls it).
    std::function<void(QColorDialog&)> BeforeExecute;
};

struct TColorDialogResult {
    bool Accepted = false;
    QColor Color;
    QList<QColor> CustomColors;
};

// The value input dialog (named arguments: every member has a default, so a caller's designated
// initializer names only what it sets): the window's caption, the prompt shown as the editor's caption, and
// the value the editor starts with. Each asks for one value; the answer is the value the user confirmed with
// OK, nothing when the dialog was left any other way.
struct TInputStringRequest {
    QString Caption{};
    QString Prompt{};
    QString Value{};
    // "mask;keep;blank" (see MaskText); empty: any text.
    QString EditMask{};
    // Typed letters become capitals.
    bool UpperCase = false;
};

// A whole number of at most 11 characters, either sign.
struct TInputIntegerRequest {
    QString Caption{};
    QString Prompt{};
    int Value = 0;
};

// A number shown and typed with Decimals digits after the separator, either sign.
struct TInputFloatRequest {
    QString Caption{};
    QString Prompt{};
    double Value = 0;
    int Decimals = 2;
};

// A date typed in the regional order or picked from the calendar. A blank date answers nothing; a
// text that is no date is reported and the dialog stays open.
struct TInputDateRequest {
    QString Caption{};
    QString Prompt{};
    TDateTime Value = 0;
};

// The choice of one line of a text (CR LF, LF or CR between lines), shown as radio buttons in
// columns of 20 and sized to its content. The answer is the chosen line's index, counted from 0, or
// -1 when the user left with Exit or there was nothing to choose from.
struct TSelectOptionRequest {
    QString Options{};
    // The dialog's font; none: the application's.
    std::optional<QFont> Font{};
    QString Title{};
    // Shows a Help button for that help context; 0: no Help button.
    int HelpContext = 0;
    // The line chosen when the dialog comes up; out of range: none.
    int SelectedIndex = 0;
};

// Every modal dialog of the program goes through the current dialog service: the standard one
// shows the real windows, a test installs a scripted one that answers from its script. Every call
// runs on the user-interface thread.
class TNVXDialogService {
public:
    virtual ~TNVXDialogService() = default;

    virtual int MessageDlg(const TMessageRequest& request) = 0;
    virtual TFileDialogResult OpenFile(const TFileDialogRequest& request) = 0;
    virtual TFileDialogResult SaveFile(const TFileDialogRequest& request) = 0;
    // The folder chosen, or nothing when the dialog was cancelled.
    virtual std::optional<QString> SelectFolder(QWidget* parent, const QString& title,
                                                const QString& initialDir) = 0;
    virtual TColorDialogResult SelectColor(const TColorDialogRequest& request) = 0;
    virtual std::optional<QFont> SelectFont(QWidget* parent, const QFont& initial) = 0;
    // The print and page set-up dialogs on the caller's printer; true when the user confirmed.
    virtual bool PrintSetup(QWidget* parent, QPrinter& printer) = 0;
    virtual bool PageSetup(QWidget* parent, QPrinter& printer) = 0;
    // Opens a web address or a document with the desktop's program for it, without waiting for that
    // program. When none takes it (no opener, or the desktop's opener finds no program for it),
    // notOpened runs: at once, or later from the event loop when the opener gives up.
    virtual void OpenUrl(const QString& urlOrFile, std::function<void()> notOpened = {}) = 0;
    virtual std::optional<QString> InputStringValue(const TInputStringRequest& request) = 0;
    virtual std::optional<int> InputIntegerValue(const TInputIntegerRequest& request) = 0;
    virtual std::optional<double> InputFloatValue(const TInputFloatRequest& request) = 0;
    virtual std::optional<TDateTime> InputDateValue(const TInputDateRequest& request) = 0;
    virtual int SelectOption(const TSelectOptionRequest& request) = 0;

    // The service in use: the installed one, else the standard one.
    static TNVXDialogService& Current();
    // Installs a service (nullptr: back to the standard one); answers the one it replaces.
    static std::shared_ptr<TNVXDialogService> SetCurrent(std::shared_ptr<TNVXDialogService> service);
};
