// A game of 5,000 events recorded through the event agents, saved and opened again, each step in a
// fresh process and run several times:
//   - recording: the cost of an event, and whether it stays flat (the last events against the first);
//   - saving: the game's document against a plain QXmlStreamWriter writing the same elements and texts
//     with the same indentation;
//   - opening: the document read into a new game against a plain QXmlStreamReader pass over the same
//     file, and the most heap the opening holds at once against the file's size.
// Without arguments it runs the steps and prints the least, median and greatest figure of the runs.
// "--record N" only records N events into one game (bench/callgrind.sh counts instructions with it).

#include "BenchMain.h"
#include "BenchRuns.h"
#include "HeapMeter.h"
#include "PlainXml.h"
#include "RecordedGame.h"

#include "model/MScoring.h"
#include "model/QXEventi.h"
#include "model/QXFakeConnector.h"
#include "persistence/library/NVVaultObject.h"
#include "persistence/stream/VaultClasses.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using RecordedGame::newGame;
using RecordedGame::recordEvents;

constexpr int kEvents = 5000;
constexpr int kRuns = 5;
// Within one run, the best of this many passes of saving, opening and their plain counterparts.
constexpr int kPasses = 5;
// The events cycle through 8 kinds and 20 players, and kinds differ in cost (a basket recomputes the
// points, an assist does not): a window of whole cycles, 40 events, compares like with like. The first
// window holds the 10th event, the last one the 5,000th.
constexpr int kWindow = 40;

TVaultPtr<TQXGame> recordedGame() {
    TVaultPtr<TQXGame> game = RecordedGame::newGame();
    RecordedGame::recordEvents(game.get(), kEvents);
    return game;
}

// The mean cost of the window of events that starts at first.
double windowMean(const std::vector<qint64>& costs, int first) {
    qint64 sum = 0;
    for (int i = first; i < first + kWindow; ++i)
        sum += costs[size_t(i)];
    return double(sum) / kWindow;
}

template <class F> qint64 timed(F&& run) {
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.nsecsElapsed();
}

// The plain writer writes into a file as the document is saved.
void plainWriterPass(const std::vector<PlainXml::Token>& tokens, const QString& fileName) {
    QSaveFile file(fileName);
    file.open(QIODevice::WriteOnly);
    PlainXml::write(tokens, &file);
    file.commit();
}

void plainReaderPass(const QString& fileName) {
    QFile file(fileName);
    file.open(QIODevice::ReadOnly);
    PlainXml::read(&file);
}

void runRecord(int count) {
    TVaultPtr<TQXGame> game = RecordedGame::newGame();
    qint64 total = 0;
    const std::vector<qint64> costs = RecordedGame::recordEvents(game.get(), count);
    for (qint64 cost : costs)
        total += cost;
    BenchRuns::report("record_ns_per_event", double(total) / count);
    if (count == kEvents) {
        BenchRuns::report("record_first_window_ns", windowMean(costs, 0));
        BenchRuns::report("record_last_window_ns", windowMean(costs, kEvents - kWindow));
        BenchRuns::report("record_flatness", windowMean(costs, kEvents - kWindow) / windowMean(costs, 0));
    }
}

void runSave() {
    TVaultPtr<TQXGame> game = recordedGame();
    QTemporaryDir dir;
    const QString fileName = dir.filePath("bench.qxgame");
    const QString plainName = dir.filePath("plain.xml");
    game->SaveToFile(fileName);
    QFile saved(fileName);
    saved.open(QIODevice::ReadOnly);
    const std::vector<PlainXml::Token> tokens = PlainXml::tokensOf(&saved);
    saved.close();
    // Interleaved, so that a busy moment of the machine weighs on both alike.
    qint64 save = std::numeric_limits<qint64>::max();
    qint64 plain = save;
    for (int pass = 0; pass < kPasses; ++pass) {
        save = std::min(save, timed([&] { game->SaveToFile(fileName); }));
        plain = std::min(plain, timed([&] { plainWriterPass(tokens, plainName); }));
    }
    QFile document(fileName);
    QFile written(plainName);
    BenchRuns::report("save_ms", double(save) / 1e6);
    BenchRuns::report("save_plain_ms", double(plain) / 1e6);
    BenchRuns::report("save_ratio", double(save) / double(plain));
    BenchRuns::report("save_bytes", double(document.size()));
    BenchRuns::report("save_plain_bytes", double(written.size()));
}

void runOpen() {
    QTemporaryDir dir;
    const QString fileName = dir.filePath("bench.qxgame");
    recordedGame()->SaveToFile(fileName);
    const double fileSize = double(QFile(fileName).size());

    // The heap an opening holds at most, the opened game included, beyond what was held before.
    {
        HeapMeter::Start();
        TVaultPtr<TQXGame> game(TVaultObject::Create<TQXGame>(QXFakeConnector::FakeConnector()));
        game->LoadFromFile(fileName);
        HeapMeter::Stop();
        BenchRuns::report("open_peak_heap_mb", double(HeapMeter::Peak()) / 1e6);
        BenchRuns::report("open_heap_after_mb", double(HeapMeter::Current()) / 1e6);
        BenchRuns::report("open_peak_per_file", double(HeapMeter::Peak()) / fileSize);
    }

    qint64 open = std::numeric_limits<qint64>::max();
    qint64 plain = open;
    for (int pass = 0; pass < kPasses; ++pass) {
        open = std::min(open, timed([&] {
                            TVaultPtr<TQXGame> game(
                                TVaultObject::Create<TQXGame>(QXFakeConnector::FakeConnector()));
                            game->LoadFromFile(fileName);
                        }));
        plain = std::min(plain, timed([&] { plainReaderPass(fileName); }));
    }
    BenchRuns::report("open_ms", double(open) / 1e6);
    BenchRuns::report("open_plain_ms", double(plain) / 1e6);
    BenchRuns::report("open_ratio", double(open) / double(plain));
    BenchRuns::report("file_mb", fileSize / 1e6);
}

void runAll() {
    using BenchRuns::print;
    std::printf("game of %d events; %d runs of each step, each in a fresh process; within a run the best "
                "of %d passes\n",
                kEvents, kRuns, kPasses);
    const BenchRuns::Figures record = BenchRuns::runChildren({"--record", QString::number(kEvents)}, kRuns);
    std::printf("record\n");
    print(record, "record_ns_per_event", "mean cost of an event", 1e-3, "us");
    print(record, "record_first_window_ns", "events 1-40, mean", 1e-3, "us");
    print(record, "record_last_window_ns", "events 4961-5000, mean", 1e-3, "us");
    print(record, "record_flatness", "ratio 4961-5000 / 1-40 (limit 1.50)", 1, "");
    const BenchRuns::Figures save = BenchRuns::runChildren({"--save"}, kRuns);
    std::printf("save\n");
    print(save, "save_ms", "document", 1, "ms");
    print(save, "save_plain_ms", "plain QXmlStreamWriter, same indentation", 1, "ms");
    print(save, "save_ratio", "ratio (target 1.30)", 1, "");
    print(save, "save_bytes", "document size", 1e-6, "MB");
    print(save, "save_plain_bytes", "plain writer's size (LF line ends)", 1e-6, "MB");
    const BenchRuns::Figures open = BenchRuns::runChildren({"--open"}, kRuns);
    std::printf("open\n");
    print(open, "open_ms", "document", 1, "ms");
    print(open, "open_plain_ms", "plain QXmlStreamReader", 1, "ms");
    print(open, "open_ratio", "ratio (target 1.50)", 1, "");
    print(open, "file_mb", "file size", 1, "MB");
    print(open, "open_peak_heap_mb", "peak heap while opening", 1, "MB");
    print(open, "open_heap_after_mb", "heap held by the opened game", 1, "MB");
    print(open, "open_peak_per_file", "peak heap / file size (target 4.0)", 1, "");
}

int run() {
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.value(0) == QLatin1String("--record"))
        runRecord(std::max(kWindow, arguments.value(1).toInt()));
    else if (arguments.value(0) == QLatin1String("--save"))
        runSave();
    else if (arguments.value(0) == QLatin1String("--open"))
        runOpen();
    else
        runAll();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return BenchMain::exec(argc, argv, run);
}
