// The spreadsheet export of a recorded game (two teams of ten players, 2,000 events) through the shipped
// Italian template, as the main window runs it (a new export module, the seven tables, the template
// filled, the workbook saved), against unzipping and re-zipping the same template unchanged and saving
// it the same way.

#include "BenchMain.h"
#include "BenchRuns.h"
#include "RecordedGame.h"

#include "reports/spreadsheet/DExportSpreadsheet.h"
#include "reports/spreadsheet/XlsxTemplatePackage.h"

#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int Rounds = 25;
constexpr int Events = 2000;

int run() {
    QTextStream out(stdout);
    const TVaultPtr<TQXGame> game = RecordedGame::newGame();
    RecordedGame::recordEvents(game.get(), Events);

    const QString templateFile =
        QStringLiteral(COURTLOG_SOURCE_DIR "/data/Templates/ITA/Spreadsheet/Tabellino.xlsx");
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("Tabellino_Final.xlsx"));
    const QString copy = dir.filePath(QStringLiteral("Copy.xlsx"));

    const BenchRuns::Spread exported = BenchRuns::timeRounds(Rounds, [&] {
        TdmExportSpreadsheet module;
        module.Export(*game, templateFile, output);
    });
    // the part of it that reads the game: the exposers opened and copied into the seven tables
    const BenchRuns::Spread tables = BenchRuns::timeRounds(Rounds, [&] {
        TdmExportSpreadsheet module;
        module.Tables(*game);
    });
    const BenchRuns::Spread plain = BenchRuns::timeRounds(Rounds, [&] {
        const QByteArray zip = XlsxTemplatePackage::Write(XlsxTemplatePackage::ReadFile(templateFile));
        QSaveFile file(copy);
        if (!file.open(QIODevice::WriteOnly) || file.write(zip) != zip.size() || !file.commit()) std::exit(1);
    });

    out << "game: " << game->EventsCount() << " events, " << game->Team()->PlayersCount() << " + "
        << game->Opponents()->PlayersCount() << " players; template " << QFileInfo(templateFile).size()
        << " bytes, workbook " << QFileInfo(output).size() << " bytes\n";
    out << Rounds << " rounds, milliseconds\n";
    out << BenchRuns::ratioLine("spreadsheet export", exported, "template re-zipped", plain);
    out << BenchRuns::ratioLine("tables of the game", tables, "template re-zipped", plain);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    return BenchMain::exec(argc, argv, run);
}
