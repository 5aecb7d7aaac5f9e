// How long one auto-save holds the GUI thread, for a recorded game of about 5,000 events: the tick as
// the main window runs it (the teams' totals, the game rendered to memory, the write handed to the
// worker), against one plain in-memory XML write of the same game (the game's own rendering alone, and
// Qt's QXmlStreamWriter writing the same elements for scale). The file write itself runs on the worker
// and is left out; it is waited for between rounds so that every tick writes.

#include "BenchMain.h"
#include "BenchRuns.h"
#include "PlainXml.h"
#include "SampleGame.h"

#include "app/main/QXAutoSave.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int Rounds = 15;
// Statistic events asked of the recorder; with the clock, status and substitution events the game
// holds about 5,000.
constexpr int StatisticEvents = 5100;

int run() {
    QTextStream out(stdout);
    const TVaultPtr<TQXGame> game = SampleGame::Record({.Seed = 5000, .StatisticEvents = StatisticEvents});

    QTemporaryDir dir;
    const QString recovery = dir.filePath(QStringLiteral("Long.qxgame.autosave"));
    TQXAutoSave autoSave(3, [&] {
        game->Team()->ComputeTotals();
        game->Opponents()->ComputeTotals();
        return std::optional<TQXAutoSaveJob>(TQXAutoSaveJob{recovery, game->SaveToXMLData()});
    });
    std::vector<double> ticks;
    for (int round = 0; round < Rounds; ++round) {
        autoSave.WaitForWrite();
        QElapsedTimer timer;
        timer.start();
        if (!autoSave.Tick()) return 1;
        ticks.push_back(timer.nsecsElapsed() / 1e6);
    }
    autoSave.WaitForWrite();
    const BenchRuns::Spread tick = BenchRuns::spreadOf(ticks);

    QByteArray xml;
    const BenchRuns::Spread render = BenchRuns::timeRounds(Rounds, [&] { xml = game->SaveToXMLData(); });

    QBuffer source(&xml);
    source.open(QIODevice::ReadOnly);
    const std::vector<PlainXml::Token> tokens = PlainXml::tokensOf(&source);
    const BenchRuns::Spread plain = BenchRuns::timeRounds(Rounds, [&] {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        PlainXml::write(tokens, &buffer);
    });

    out << "game: " << game->EventsCount() << " events, " << xml.size() << " bytes of XML\n";
    out << Rounds << " rounds, milliseconds\n";
    out << BenchRuns::ratioLine("auto-save tick (GUI)", tick, "game's XML in memory", render);
    out << BenchRuns::ratioLine("auto-save tick (GUI)", tick, "plain QXmlStreamWriter", plain);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    return BenchMain::exec(argc, argv, run);
}
