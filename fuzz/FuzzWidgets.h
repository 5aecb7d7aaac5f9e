#pragma once

// What the harnesses of widget code share: the application object on the offscreen platform, and a
// dialog service that answers every dialog at once (as a user pressing Cancel), so that a message a
// widget shows neither waits for a user nor goes unnoticed.

#include "controls/NVXDialogService.h"
#include "controls/NVXModalResult.h"

#include <QApplication>

#include <memory>

namespace FuzzWidgets {

class TSilentDialogs : public TNVXDialogService {
public:
    // The messages shown so far.
    int Messages = 0;

    int MessageDlg(const TMessageRequest&) override {
        ++Messages;
        return mrCancel;
    }
    TFileDialogResult OpenFile(const TFileDialogRequest&) override { return {}; }
    TFileDialogResult SaveFile(const TFileDialogRequest&) override { return {}; }
    std::optional<QString> SelectFolder(QWidget*, const QString&, const QString&) override { return {}; }
    TColorDialogResult SelectColor(const TColorDialogRequest&) override { return {}; }
    std::optional<QFont> SelectFont(QWidget*, const QFont&) override { return {}; }
    bool PrintSetup(QWidget*, QPrinter&) override { return false; }
    bool PageSetup(QWidget*, QPrinter&) override { return false; }
    void OpenUrl(const QString&) override {}
    std::optional<QString> InputStringValue(const TInputStringRequest&) override { return {}; }
    std::optional<int> InputIntegerValue(const TInputIntegerRequest&) override { return {}; }
    std::optional<double> InputFloatValue(const TInputFloatRequest&) override { return {}; }
    std::optional<TDateTime> InputDateValue(const TInputDateRequest&) override { return {}; }
    int SelectOption(const TSelectOptionRequest&) override { return -1; }
};

// The application object on the offscreen platform and the silent dialogs, once per process.
inline TSilentDialogs& SetUpWidgets() {
    static TSilentDialogs* dialogs = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        static QApplication* application = QApplication::instance() ? nullptr : new QApplication(argc, argv);
        (void)application;
        auto service = std::make_shared<TSilentDialogs>();
        TNVXDialogService::SetCurrent(service);
        return service.get();
    }();
    return *dialogs;
}

} // namespace FuzzWidgets
