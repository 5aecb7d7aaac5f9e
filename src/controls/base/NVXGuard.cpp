#include "controls/base/NVXGuard.h"

#include "core/NVErrorReporter.h"

#include <QDebug>

namespace NVXGuard {

void ReportCurrent() noexcept {
    try {
        NVErrorReporter::ReportCurrent();
    } catch (...) {
        // Reporting itself failed (out of memory copying the handler): the error is lost, but the
        // event loop survives.
        qCritical("an error raised in an event handler could not be reported");
    }
}

} // namespace NVXGuard
