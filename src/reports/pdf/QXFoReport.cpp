#include "reports/pdf/QXFoReport.h"

#include "app/config/QXConfig.h"
#include "app/main/QXGameExports.h"
#include "app/shell/QXUtils.h"
#include "reports/pdf/NVFopReport.h"

#include <QFileInfo>

namespace QXFoReport {

void ExportPdf(const TQXExportRequest& request) {
    const QXGameExports::TFoData data = QXGameExports::ExportFoData(request);
    if (!data.Done) return;
    const QFileInfo game(request.NomeFile);
    TQXConfig& config = QXConfig::GetConfig();
    // the runner is shared: every setting this export relies on is set again
    TNVFopReport& report = NVFopReport::GlobalFopReport();
    report.SetFOPPath(config.FOPEnginePath());
    report.SetFOPBatch(config.FOPBatchFileName());
    report.SetDebugMode(config.FOPDebug());
    report.SetXMLDataFile(data.XmlFile);
    report.SetXSLReportFile(data.XslTemplateFile);
    report.SetOutputFile(game.absolutePath() + u'/' + game.completeBaseName() + QStringLiteral(".pdf"));
    report.SetDeleteXMLAfterCreate(false);
    // shown as every export shows what it wrote
    report.OnShowDocument = [](TNVFopReport&, const QString& outputFile, bool) {
        QXUtils::ShowWrittenFile(outputFile);
    };
    report.Preview();
}

} // namespace QXFoReport
