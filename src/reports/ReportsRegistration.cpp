#include "reports/ReportsRegistration.h"

#include "reports/QXFoReport.h"

namespace ReportsRegistration {

void RegisterAll() {
    // each report unit adds its registration here
    QXExports::RegisterExport(TQXExportKind::FO, QXFoReport::ExportPdf);
}

} // namespace ReportsRegistration
