#pragma once

#include "app/main/QXExports.h"

// The main window's XSL-FO export: the game's data export, then the formatting engine of the
// installation's settings on the chosen template's style sheet, making G + N + ".pdf" beside the game
// document (G its folder, N its name without extension), which is then shown.
namespace QXFoReport {

void ExportPdf(const TQXExportRequest& request);

} // namespace QXFoReport
