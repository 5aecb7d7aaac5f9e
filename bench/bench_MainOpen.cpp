// Opening a game of 5,000 events from the command line, as the program does at start-up, to the main
// window showing its workspace (both teams' panels, benches and scoreboard), against loading the same
// document into a game with no window at all, measured in the same run. Each measurement runs in a
// fresh process, several times; the least, median and greatest figures and the ratio of the medians
// are printed.
//
// When the window comes up without the game (this build cannot open documents yet), the window's
// share is measured instead: the bench loads the game as above and the window builds its workspace.

#include "BenchRuns.h"
#include "WidgetBenchMain.h"
#include "RecordedGame.h"

#include "app/main/FMainModern.h"
#include "app/config/QXConfig.h"
#include "../tests/common/RefusingDialogs.h"
#include "controls/style/StyleCatalogue.h"
#include "model/MScoring.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <limits>
#include <memory>

namespace {

constexpr int kEvents = 5000;
constexpr int kRuns = 5;
// Loading without a window: the first of these passes is the counterpart of the window's one opening;
// the best of them is printed too.
constexpr int kLoadPasses = 5;

// Every question the window would ask is answered "no" at once and counted: a benchmark waits for
// nobody, and a question asked means the figures are not those of a plain opening.
using TNoDialogs = TRefusingDialogs;

// A game the window opens without a question: two distinct teams, both line-ups on court, the game
// under way, then the events.
TVaultPtr<TQXGame> playableGame() {
    TVaultPtr<TQXGame> game = RecordedGame::newGame();
    game->SetDescription(QStringLiteral("Lions - Tigers"));
    const struct {
        TQXTeam* team;
        const char* name;
        const char* label;
        int colour;
    } sides[] = {{game->Team(), "Lions", "LIO", 0x2040C0}, {game->Opponents(), "Tigers", "TIG", 0xC04020}};
    for (const auto& side : sides) {
        side.team->SetDescription(QString::fromLatin1(side.name));
        side.team->SetLable(QString::fromLatin1(side.label));
        side.team->SetJersey_Color(side.colour);
        side.team->SetNumber_Color(0xFFFFFF);
        for (int i = 0; i < game->Num_Players(); ++i)
            QXEventi::CreaEventoPlayerCambiaStatus(side.team->Players(i), sgInCampo,
                                                   game->GetCurrentQuarter());
    }
    game->ClockTick(0);
    RecordedGame::recordEvents(game.get(), kEvents);
    return game;
}

// The preferences, documents and samples of a scout who has used the program before, in a folder of
// the benchmark's own.
void privateUserFolders(const QTemporaryDir& home) {
    qputenv("HOME", home.path().toLocal8Bit());
    qunsetenv("XDG_CONFIG_HOME");
    QDir(home.path()).mkpath(QStringLiteral("Documents/Courtlog/Samples"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       home.filePath(QStringLiteral("settings")));
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvane"),
              QStringLiteral("Courtlog"))
        .setValue(QStringLiteral("Style"), StyleCatalogue::DefaultStyleName());
}

// The document read into a new game as the window's opening reads it, no window anywhere.
void runLoad(const QString& fileName) {
    qint64 best = std::numeric_limits<qint64>::max();
    qint64 first = 0;
    for (int pass = 0; pass < kLoadPasses; ++pass) {
        QElapsedTimer timer;
        timer.start();
        TVaultPtr<TQXGame> game(TVaultObject::Create<TQXGame>(QXFakeConnector::FakeConnector()));
        game->LoadFromFile(fileName);
        game->CreateEventTypes();
        game->CreateThrowTypes();
        best = std::min(best, timer.nsecsElapsed());
        if (pass == 0) first = best;
    }
    // the window opens once in a fresh process: the first pass is its counterpart
    BenchRuns::report("load_first_ms", double(first) / 1e6);
    BenchRuns::report("load_ms", double(best) / 1e6);
}

// The window made, shown and left to its first pass, which opens the document named on its command
// line and builds the workspace; then the events the showing left are handled, painting included.
void runWindow(const QString& fileName, TNoDialogs& dialogs) {
    QElapsedTimer timer;
    timer.start();
    TfmMain form;
    form.CommandLine = {fileName};
    form.show();
    while (form.FFirstTime)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
    const qint64 opened = timer.nsecsElapsed();
    if (form.PartitaCorrente()) {
        BenchRuns::report("window_open_ms", double(opened) / 1e6);
    } else {
        // no opening in this build: the bench loads the game and the window builds its workspace
        timer.restart();
        form.Partita.reset(TVaultObject::Create<TQXGame>(QXFakeConnector::FakeConnector()));
        form.Partita->LoadFromFile(fileName);
        form.Partita->CreateEventTypes();
        form.Partita->CreateThrowTypes();
        const qint64 loaded = timer.nsecsElapsed();
        form.BuildWorkspace(form.Partita->Team(), form.Partita->Opponents());
        form.UpdateActions();
        QCoreApplication::processEvents();
        BenchRuns::report("window_start_ms", double(opened) / 1e6);
        BenchRuns::report("window_load_build_ms", double(timer.nsecsElapsed()) / 1e6);
        BenchRuns::report("window_build_ms", double(timer.nsecsElapsed() - loaded) / 1e6);
    }
    BenchRuns::report("dialogs_asked", dialogs.Asked);
}

void runAll(const QString& fileName) {
    std::printf("a game of %d events, two teams; %d runs of each, each in a fresh process\n", kEvents, kRuns);
    const BenchRuns::Figures load = BenchRuns::runChildren({QStringLiteral("--load"), fileName}, kRuns);
    const BenchRuns::Figures window = BenchRuns::runChildren({QStringLiteral("--window"), fileName}, kRuns);
    BenchRuns::print(load, "load_first_ms", "load, no window, first pass", 1, "ms");
    BenchRuns::print(load, "load_ms", "load, no window, best of 5 passes", 1, "ms");
    BenchRuns::print(window, "window_open_ms", "command line to shown workspace", 1, "ms");
    BenchRuns::print(window, "window_start_ms", "window up, no document opened", 1, "ms");
    BenchRuns::print(window, "window_load_build_ms", "load and workspace in the window", 1, "ms");
    BenchRuns::print(window, "window_build_ms", "  of which the workspace", 1, "ms");
    const double loadMedian = BenchRuns::spreadOf(load.value(QStringLiteral("load_first_ms"))).median;
    if (window.contains(QStringLiteral("window_open_ms")))
        std::printf("ratio of the medians, shown workspace / first load: %.2f (aim: within 3)\n",
                    BenchRuns::spreadOf(window.value(QStringLiteral("window_open_ms"))).median / loadMedian);
    else
        std::printf("the window opened no document in this build; ratio of the medians, (load and workspace "
                    "in the window) / first load: %.2f\n",
                    BenchRuns::spreadOf(window.value(QStringLiteral("window_load_build_ms"))).median /
                        loadMedian);
    if (BenchRuns::spreadOf(window.value(QStringLiteral("dialogs_asked"))).max > 0)
        std::printf("warning: the window asked questions while opening; the figures include them\n");
}

int run() {
    const QTemporaryDir home;
    privateUserFolders(home);
    MScoring::SetImagesPathProvider([] { return QXConfig::GetConfig().ImagesPathDelim(); });
    auto dialogs = std::make_shared<TNoDialogs>();
    TNVXDialogService::SetCurrent(dialogs);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.value(0) == QLatin1String("--load")) {
        runLoad(arguments.value(1));
    } else if (arguments.value(0) == QLatin1String("--window")) {
        runWindow(arguments.value(1), *dialogs);
    } else {
        const QTemporaryDir documents;
        const QString fileName = documents.filePath(QStringLiteral("Final.qxgame"));
        playableGame()->SaveToFile(fileName);
        runAll(fileName);
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    return WidgetBenchMain::exec(argc, argv, run);
}
