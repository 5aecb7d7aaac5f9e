#include "app/QXGameExports.h"

namespace QXGameExports {

void ExportHtml(const TQXExportRequest& /*request*/) {}

TFoData ExportFoData(const TQXExportRequest& /*request*/) {
    return {};
}

void RegisterAppExports() {
    QXExports::RegisterExport(TQXExportKind::HTML, ExportHtml);
    QXExports::RegisterExport(TQXExportKind::FO,
                              [](const TQXExportRequest& request) { ExportFoData(request); });
}

} // namespace QXGameExports
