// The workbook template engine over a template from anyone: the input is the .xlsx file's bytes,
// filled with the tables of a small recorded game (built once) and written into a temporary folder, as
// the spreadsheet export does. A template may be refused, but only with our error; what the engine
// writes is a workbook it reads back.
#include "FuzzSupport.h"

#include "../bench/RecordedGame.h"
#include "reports/spreadsheet/DExportSpreadsheet.h"
#include "reports/spreadsheet/XlsxTemplate.h"

#include <QFile>
#include <QTemporaryDir>

using namespace FuzzSupport;

namespace {

// A zip inflates a thousandfold: beyond this a template costs seconds to fill, not new paths.
constexpr size_t MaxTemplateSize = size_t(64) * 1024;

const XlsxTemplate::TTemplate& GameTables() {
    static const XlsxTemplate::TTemplate tables = [] {
        SetUpModel();
        const TVaultPtr<TQXGame> game = RecordedGame::newGame();
        RecordedGame::recordEvents(game.get(), 24);
        TdmExportSpreadsheet module;
        return module.Tables(*game);
    }();
    return tables;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > MaxTemplateSize) return 0;
    const XlsxTemplate::TTemplate& tables = GameTables();
    static QTemporaryDir folder;
    if (!folder.isValid()) Fault("no temporary folder");
    QByteArray workbook;
    if (!Refusing([&] { workbook = tables.Run(Bytes(data, size), QStringLiteral("Template.xlsx")); }))
        return 0;
    QFile output(folder.filePath(QStringLiteral("Template_Game.xlsx")));
    if (!output.open(QIODevice::WriteOnly) || output.write(workbook) != workbook.size())
        Fault("cannot write the workbook");
    output.close();
    if (!Refusing([&] { XlsxTemplatePackage::ReadFile(output.fileName()); }))
        Fault("the filled workbook cannot be read back");
    return 0;
}
