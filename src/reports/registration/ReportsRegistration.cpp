/*
 * Fills the main window's registration table with handlers that take a request and pass it, whole
 * or unpacked, to the report unit concerned. It runs as one sequence in which only the stamped PDF
 * depends on a probe.
 */
#include "reports/registration/ReportsRegistration.h"

#include "app/main/QXExports.h"
#include "reports/spreadsheet/DExportSpreadsheet.h"
#include "reports/office/DOfficeReport.h"
#include "reports/views/FAnalisi.h"
#include "reports/views/FCronologiaPartita.h"
#include "reports/office/OfficeDocProducer.h"
#include "reports/pdf/PDFStampEngine.h"
#include "reports/pdf/QXFoReport.h"

#include <QtGlobal>

namespace ReportsRegistration {

void RegisterAll() {
    // each report unit adds its registration here
    try {
        // The stamped PDF is offered only where the engine answers its probe.
        PDFStampEngine::CheckPDFEngine();
        QXExports::RegisterExport(TQXExportKind::PDF, [](const TQXExportRequest& request) {
            PDFStampEngine::ExportPartitaPDF(request.Game, request.NomeFile, request.TemplateIndex);
        });
    } catch (const Exception& error) {
        // A failed probe has skipped the registration above and ends here as a warning, so the
        // exports and views below are still registered.
        qWarning("%s", qPrintable(error.Message()));
    }
    QXExports::RegisterExport(TQXExportKind::FO, QXFoReport::ExportPdf);
    QXExports::RegisterGameView(TQXGameView::Chronology, [](const TQXGameViewRequest& request) {
        FCronologiaPartita::ShowCronologia(request.Parent, request.Game, request.PartitaPath);
    });
    QXExports::RegisterGameView(TQXGameView::Analysis, FAnalisi::ShowAnalysis);
    // The game is dereferenced here, so a request must carry one; the PDF handler above passes the
    // pointer on as it is.
    QXExports::RegisterExport(TQXExportKind::Spreadsheet, [](const TQXExportRequest& r) {
        DExportSpreadsheet::ExportPartitaSpreadsheet(*r.Game, r.NomeFile, r.TemplateIndex);
    });
    OfficeDocProducer::RegisterDocProducers();
    DOfficeReport::CreateModule();
    QXExports::RegisterExport(TQXExportKind::Office, [](const TQXExportRequest& r) {
        DOfficeReport::StampaPartitaOffice(*r.Game, r.NomeFile, r.TemplateIndex);
    });
}

} // namespace ReportsRegistration
