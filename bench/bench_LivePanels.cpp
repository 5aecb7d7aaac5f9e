// The live-game panels under the scout's clicks (offscreen): a two-team game already holding 5,000
// events, ten players on court, each side's panels and bench frames and the scoreboard linked to it as
// the main form links them. 1,000 events are recorded by clicks on the on-court panels' cells; each
// click is timed until its refresh has been painted (the panel, the bench and the scoreboard). Beside
// each click, in the same run, the same labels of the panel and the scoreboard get new texts set
// directly (the labels whose texts the click changed) and are painted the same way: the floor any
// refresh of those labels stands on.
// Prints p50 and p99 of both and the ratio of the p99s.

#include "BenchRuns.h"
#include "WidgetBenchMain.h"

#include "app/live/FPlayer.h"
#include "app/live/FRiserva.h"
#include "app/live/FTabellone.h"
#include "controls/base/NVXActions.h"
#include "model/MScoring.h"
#include "model/QXEventi.h"
#include "model/QXFakeConnector.h"
#include "persistence/library/NVVaultObject.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kHeldEvents = 5000;
constexpr int kClicks = 1000;
constexpr int kPlayers = 7;
const char* const kCodes[] = {"OK_T2", "KO_T2", "OK_AST", "OK_DEF", "OK_T1", "KO_TO", "OK_ST", "OK_T3"};

TVaultPtr<TQXGame> newGame() {
    TVaultPtr<TQXGame> game(TVaultObject::Create<TQXGame>(QXFakeConnector::FakeConnector()));
    game->Team()->SetDescription(QStringLiteral("Lions"));
    game->Team()->SetLable(QStringLiteral("LIO"));
    game->Opponents()->SetDescription(QStringLiteral("Tigers"));
    game->Opponents()->SetLable(QStringLiteral("TIG"));
    game->Opponents()->SetJersey_Color(2);
    for (TQXTeam* team : {game->Team(), game->Opponents()})
        for (int i = 0; i < kPlayers; ++i) {
            TVaultPtr<TQXPlayer> player(TVaultObject::Create<TQXPlayer>(QXFakeConnector::FakeConnector()));
            player->SetId(QString::number(i + 1));
            player->SetPlayerName(QStringLiteral("Player"));
            player->SetPlayerSurname(QString::number(i + 1));
            player->SetNumber(i + 4);
            team->AddPlayer(player.get());
            player.release();
        }
    game->SetDoubleTeam(true);
    // a mapped shot waits for the scout on the map: only the cells' own refresh is measured
    game->SetUseShootingMap(false);
    return game;
}

// The main form's live area: the scoreboard, and per side a column of panels and one of bench frames.
struct Workspace {
    TVaultPtr<TQXGame> game = newGame();
    QWidget window;
    TfmTabellone* board = nullptr;
    QList<TfmPlayer*> panels; // the on-court ones, both sides

    Workspace() {
        auto* rows = new QVBoxLayout(&window);
        board = new TfmTabellone(&window, game.get());
        rows->addWidget(board);
        auto* sides = new QHBoxLayout;
        rows->addLayout(sides);
        for (TQXTeam* team : {game->Team(), game->Opponents()}) {
            auto* court = new QWidget(&window);
            auto* bench = new QWidget(&window);
            auto* courtColumn = new QVBoxLayout(court);
            auto* benchColumn = new QVBoxLayout(bench);
            sides->addWidget(court);
            sides->addWidget(bench);
            for (int i = 0; i < team->PlayersCount(); ++i) {
                TQXPlayer* player = team->Players(i);
                auto* panel = new TfmPlayer(court, player, false);
                auto* frame = new TfmRiserva(bench, player);
                courtColumn->addWidget(panel);
                benchColumn->addWidget(frame);
                player->SetFrameInCampo(panel);
                player->SetFrameInBench(frame);
                panel->UpdateGUI();
                panel->SetVisible(false);
                frame->SetVisible(true);
                frame->Assign(player);
                if (i < 5) panels << panel;
            }
            benchColumn->addStretch();
        }
        game->SetFrameTabellone(board);
        for (TQXTeam* team : {game->Team(), game->Opponents()})
            for (int i = 0; i < 5; ++i)
                QXEventi::CreaEventoPlayerCambiaStatus(team->Players(i), sgInCampo,
                                                       game->GetCurrentQuarter());
        // the scout starts the game on the board and stops the clock: the events go in while it stands
        board->Assign(game.get());
        board->acStartTimer->trigger();
        game->ClockTick(-1); // the first second refreshes the panels, which then take clicks
        board->acStopTimer->trigger();
        window.resize(1600, 1000);
        window.show();
        QApplication::processEvents();
    }
};

void click(QWidget* cell) {
    const QPointF at = QRectF(cell->rect()).center();
    const QPointF global = cell->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cell, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cell, &release);
}

// Delivers what the step posted, the paint of the regions it marked for update included.
void paint() {
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto rank = size_t(std::ceil(fraction * double(values.size())));
    return values[std::max<size_t>(rank, 1) - 1];
}

int run() {
    // the scout's preferences stay out of it: default colours from a folder of the run's own
    QTemporaryDir preferences;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, preferences.path());
    MScoring::SetImagesPathProvider([] {
        return QDir::cleanPath(QFileInfo(QStringLiteral(__FILE__)).absolutePath() +
                               QStringLiteral("/../data/Images")) +
               u'/';
    });

    Workspace w;
    for (int i = 0; i < kHeldEvents; ++i) {
        TQXPlayer* player = w.panels[i % w.panels.size()]->Player();
        QXEventi::CreaEventoPlayerIncProp(player, QLatin1String(kCodes[i % 8]), 1,
                                          w.game->GetCurrentQuarter());
    }
    paint();
    const int held = w.game->EventsCount();

    std::vector<double> clicks;
    std::vector<double> direct;
    QElapsedTimer timer;
    for (int i = 0; i < kClicks; ++i) {
        TfmPlayer* panel = w.panels[i % w.panels.size()];
        auto* cell = panel->findChild<QLabel*>(QLatin1String(kCodes[(i / 10) % 8]));
        QList<QLabel*> labels = panel->findChildren<QLabel*>();
        labels += w.board->findChildren<QLabel*>();
        QStringList before;
        for (const QLabel* label : std::as_const(labels))
            before << label->text();
        timer.start();
        click(cell);
        paint();
        clicks.push_back(double(timer.nsecsElapsed()) / 1e3);

        // the labels the click changed, their texts set directly: back to the former ones, then
        // (untimed) to the click's again
        QList<QLabel*> changed;
        QStringList former;
        QStringList after;
        for (qsizetype k = 0; k < labels.size(); ++k)
            if (labels[k]->text() != before[k]) {
                changed << labels[k];
                former << before[k];
                after << labels[k]->text();
            }
        timer.start();
        for (qsizetype j = 0; j < changed.size(); ++j)
            changed[j]->setText(former[j]);
        paint();
        direct.push_back(double(timer.nsecsElapsed()) / 1e3);
        for (qsizetype j = 0; j < changed.size(); ++j)
            changed[j]->setText(after[j]);
        paint();
    }
    if (w.game->EventsCount() != held + kClicks) {
        std::fprintf(stderr, "%d of %d clicks recorded an event\n", w.game->EventsCount() - held, kClicks);
        return 1;
    }

    const double p50 = percentile(clicks, 0.5);
    const double p99 = percentile(clicks, 0.99);
    const double d50 = percentile(direct, 0.5);
    const double d99 = percentile(direct, 0.99);
    std::printf("game of %d events, 10 on court, %d clicks on the on-court panels (offscreen)\n", held,
                kClicks);
    std::printf("  click to painted refresh      p50 %9.1f us  p99 %9.1f us\n", p50, p99);
    std::printf("  same labels set directly      p50 %9.1f us  p99 %9.1f us\n", d50, d99);
    std::printf("  ratio p99 click / p99 direct  %.2f (aim 3 or less)\n", p99 / d99);
    BenchRuns::report("click_p50_us", p50);
    BenchRuns::report("click_p99_us", p99);
    BenchRuns::report("direct_p99_us", d99);
    BenchRuns::report("ratio_p99", p99 / d99);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    return WidgetBenchMain::exec(argc, argv, run);
}
