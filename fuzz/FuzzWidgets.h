#pragma once

// What the harnesses of widget code share: the application object on the offscreen platform, and a
// dialog service that answers every dialog at once (as a user pressing Cancel), so that a message a
// widget shows neither waits for a user nor goes unnoticed.

#include "../tests/common/RefusingDialogs.h"
#include "controls/base/NVXModalResult.h"

#include <QApplication>

#include <memory>

namespace FuzzWidgets {

// Every message answers as a user pressing Cancel.
class TSilentDialogs : public TRefusingDialogs {
public:
    TSilentDialogs() { MessageAnswer = mrCancel; }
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
