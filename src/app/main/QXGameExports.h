#pragma once

#include "app/main/QXExports.h"

#include <QString>

// The game's HTML page and its XSL-FO data: both turn the game's XML rendering into pages through
// the XSL templates of the template folder, with the shot maps drawn beside the game document.
namespace QXGameExports {

// "Export in HTML..." after the template choice: the shot maps the template uses, the game's XML
// rendering and the page written beside the game document.
void ExportHtml(const TQXExportRequest& request);

struct TFoData {
    // False when the scout stopped the map generation: nothing more to do.
    bool Done = false;
    // The game in its XML rendering, beside the game document.
    QString XmlFile;
    // The FO stylesheet the chosen template names.
    QString XslTemplateFile;
};
// The XSL-FO data export: the shot maps and the game's XML, for an engine that lays out the pages.
TFoData ExportFoData(const TQXExportRequest& request);

// Registers the HTML export, and the FO export as the data export alone (an engine that makes the
// PDF may register itself over it).
void RegisterAppExports();

} // namespace QXGameExports
