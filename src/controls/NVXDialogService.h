#pragma once

#include "controls/MessageDialogTypes.h"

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
    // Opens a web address or a document with the desktop's program for it.
    virtual void OpenUrl(const QString& urlOrFile) = 0;

    // The service in use: the installed one, else the standard one.
    static TNVXDialogService& Current();
    // Installs a service (nullptr: back to the standard one); answers the one it replaces.
    static std::shared_ptr<TNVXDialogService> SetCurrent(std::shared_ptr<TNVXDialogService> service);
};
