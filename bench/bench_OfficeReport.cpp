// The office report of a recorded game (two teams of ten players, 2,000 events) through the shipped
// Italian text and spreadsheet templates, in the installed office suite, as the main window makes it
// (named values, player rows, the document stored), against the suite's own load and store of the same
// template in the same run. The suite's start-up is measured apart: it happens once per program run.

#include "BenchMain.h"
#include "BenchRuns.h"
#include "RecordedGame.h"

#include "reports/office/DOfficeReport.h"
#include "reports/office/OfficeComponents.h"
#include "reports/office/OfficeSuite.h"
#include "reports/office/OfficeUnoSuite.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int Rounds = 10;
constexpr int Events = 2000;

// The template opened as the report opens it and stored under another name, unchanged.
void loadAndStore(TOfficeDocument& document, const QString& templateFile, const QString& copy) {
    document.SetFileName(templateFile);
    document.MediaDescriptor().Hidden = true;
    document.LoadDocument();
    document.SaveAsDocument(copy, true, false);
    document.CloseDocument();
}

int run() {
    QTextStream out(stdout);
    const TVaultPtr<TQXGame> game = RecordedGame::newGame();
    RecordedGame::recordEvents(game.get(), Events);

    const QString folder = QStringLiteral(COURTLOG_SOURCE_DIR "/data/Templates/ITA/Office/");
    const QString textTemplate = folder + QStringLiteral("GameReport.ott");
    const QString sheetTemplate = folder + QStringLiteral("GameReport.ots");
    for (const QString& file : {textTemplate, sheetTemplate})
        if (!QFileInfo::exists(file)) {
            out << "no template " << file << "\n";
            return 1;
        }
    QTemporaryDir dir;

    const auto bridge = std::make_shared<TOfficeUnoSuite>();
    OfficeSuite::Install(bridge);
    QElapsedTimer startup;
    startup.start();
    TOfficeDocument::Connect();
    const double startupMs = startup.nsecsElapsed() / 1e6;

    TdmOfficeReport& module = DOfficeReport::Module();
    TOfficeWriter writer;
    TOfficeCalc calc;
    const QString textOutput = dir.filePath(QStringLiteral("GameReport_Final.odt"));
    const QString sheetOutput = dir.filePath(QStringLiteral("GameReport_Final.ods"));
    // one of each first, so that neither side pays for the suite loading its text or spreadsheet part
    module.Stampa(*game, textTemplate, textOutput, true);
    module.Stampa(*game, sheetTemplate, sheetOutput, true);

    const BenchRuns::Spread text =
        BenchRuns::timeRounds(Rounds, [&] { module.Stampa(*game, textTemplate, textOutput, true); });
    const BenchRuns::Spread textPlain = BenchRuns::timeRounds(
        Rounds, [&] { loadAndStore(writer, textTemplate, dir.filePath(QStringLiteral("Copy.odt"))); });
    const BenchRuns::Spread sheet =
        BenchRuns::timeRounds(Rounds, [&] { module.Stampa(*game, sheetTemplate, sheetOutput, true); });
    const BenchRuns::Spread sheetPlain = BenchRuns::timeRounds(
        Rounds, [&] { loadAndStore(calc, sheetTemplate, dir.filePath(QStringLiteral("Copy.ods"))); });

    out << "game: " << game->EventsCount() << " events, " << game->Team()->PlayersCount() << " + "
        << game->Opponents()->PlayersCount() << " players; documents " << QFileInfo(textOutput).size()
        << " and " << QFileInfo(sheetOutput).size() << " bytes\n";
    out << "office suite start-up and connection: " << QString::number(startupMs, 'f', 0) << " ms\n";
    out << Rounds << " rounds, milliseconds\n";
    out << BenchRuns::ratioLine("text report", text, "template load+store", textPlain);
    out << BenchRuns::ratioLine("spreadsheet report", sheet, "template load+store", sheetPlain);
    out.flush();
    DOfficeReport::DestroyModule();
    // The components keep the suite's objects process-wide until the program's statics go, after the
    // bridge: the suite is stopped here and the program leaves without releasing them.
    bridge->Shutdown();
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace

int main(int argc, char* argv[]) {
    return BenchMain::exec(argc, argv, run);
}
