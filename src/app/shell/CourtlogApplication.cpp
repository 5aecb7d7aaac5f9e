/*
 * Passes event delivery through a catch-all, so an exception from a handler is reported while
 * still current, before it unwinds into Qt's event loop.
 */
#include "app/shell/CourtlogApplication.h"

#include "app/shell/QXUtils.h"
#include "core/NVErrorReporter.h"

TCourtlogApplication::TCourtlogApplication(int& argc, char** argv) : QApplication(argc, argv) {
    QXUtils::InstallErrorHandler();
}

bool TCourtlogApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        NVErrorReporter::ReportCurrent();
        return false;
    }
}
