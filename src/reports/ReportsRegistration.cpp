#include "reports/ReportsRegistration.h"

#include "app/QXExports.h"
#include "reports/DExportSpreadsheet.h"

namespace ReportsRegistration {

void RegisterAll() {
    // each report unit adds its registration here
    QXExports::RegisterExport(TQXExportKind::Spreadsheet, [](const TQXExportRequest& r) {
        DExportSpreadsheet::ExportPartitaSpreadsheet(*r.Game, r.NomeFile, r.TemplateIndex);
    });
}

} // namespace ReportsRegistration
