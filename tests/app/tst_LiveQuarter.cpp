#include "app/live/FPlayer.h"
#include "app/live/FPlayerInactive.h"
#include "app/live/FRiserva.h"
#include "app/live/FTabellone.h"
#include "controls/base/NVXActions.h"
#include "controls/base/NVXModalResult.h"

#include "common/ModalCloser.h"
#include "common/ScriptedDialogs.h"
#include "ShotMapFixture.h"

#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace EngineFixture;
using namespace ShotMapFixture;

namespace {

// The live game laid out as the main form lays it out: the scoreboard on top, for each side a column
// of on-court panels and a column of bench frames, every player linked to both. Nobody is on court
// yet: the scout sends the starting five in from the bench.
struct LiveGame {
    TVaultPtr<TQXGame> game = MakeGame(7, 7);
    QWidget window;
    TfmTabellone* board = nullptr;
    QWidget* court[2] = {};
    QWidget* bench[2] = {};
    QList<TfmPlayer*> panels[2];
    QList<TfmRiserva*> frames[2];

    LiveGame() {
        game->SetDoubleTeam(true);
        game->SetUseShootingMap(true);
        game->SetRegular_quarter_count(4);
        game->SetRegular_Quarter_Duration(10);
        game->SetBonus_Fouls(5);
        auto* rows = new QVBoxLayout(&window);
        board = new TfmTabellone(&window, game.get());
        rows->addWidget(board);
        auto* sides = new QHBoxLayout;
        rows->addLayout(sides);
        for (int side = 0; side < 2; ++side) {
            TQXTeam* team = this->team(side);
            court[side] = new QWidget(&window);
            bench[side] = new QWidget(&window);
            auto* courtColumn = new QVBoxLayout(court[side]);
            auto* benchColumn = new QVBoxLayout(bench[side]);
            benchColumn->setSpacing(0);
            sides->addWidget(court[side]);
            sides->addWidget(bench[side]);
            for (int i = 0; i < team->PlayersCount(); ++i) {
                TQXPlayer* p = team->Players(i);
                auto* panel = new TfmPlayer(court[side], p, side == 0);
                auto* frame = new TfmRiserva(bench[side], p);
                courtColumn->addWidget(panel);
                p->SetFrameInCampo(panel);
                p->SetFrameInBench(frame);
                panel->UpdateGUI();
                panel->SetVisible(false);
                frame->SetVisible(true);
                frame->Assign(p);
                panels[side] << panel;
                frames[side] << frame;
            }
            benchColumn->addStretch();
        }
        game->SetFrameTabellone(board);
        board->Assign(game.get());
        board->SetVisible(true);
        window.resize(1600, 1000);
        window.show();
    }
    TQXTeam* team(int side) const { return side == 0 ? game->Team() : game->Opponents(); }
    TQXPlayer* player(int side, int i) const { return team(side)->Players(i); }
    QLabel* cell(int side, int i, const QString& code) const {
        auto* cell = panels[side][i]->findChild<QLabel*>(code);
        if (!cell) qFatal("no cell %s", qPrintable(code));
        return cell;
    }
    void click(int side, int i, const QString& code, Qt::MouseButton button = Qt::LeftButton) const {
        QTest::mouseClick(cell(side, i, code), button);
    }
    void play(int side, int i) const {
        QTest::mouseClick(frames[side][i]->findChild<QToolButton*>(QStringLiteral("btcmd")), Qt::LeftButton);
    }
    void substitute(int side, int i) const {
        QTest::mouseClick(panels[side][i]->findChild<QToolButton*>(QStringLiteral("bbEsce")), Qt::LeftButton);
    }
    // A click on a mapped shot cell; the scout places the shot at the court point and confirms it.
    void mappedShot(int side, int i, const QString& code, const QPoint& at) const {
        TModalCloser closer([&](QDialog& dialog) {
            ClickCourt(dialog, PanelPoint(dialog, at));
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        click(side, i, code);
        QVERIFY(closer.Acted());
    }
    void press(const char* button) const {
        QTest::mouseClick(board->findChild<QToolButton*>(QLatin1String(button)), Qt::LeftButton);
    }
    QString boardText(const char* cell) const {
        return board->findChild<QLabel*>(QLatin1String(cell))->text();
    }
    // The clock runs for the seconds, then the scout stops it.
    void run(int seconds) const {
        press("tbStart");
        QVERIFY(game->Timer_active());
        Ticks(game.get(), seconds);
        press("tbStop");
        QVERIFY(!game->Timer_active());
    }
    // Sends the first five of each listed side in from the bench; the last one completes the line-up,
    // and the board offers Start at once.
    void lineUp(std::initializer_list<int> sides) const {
        for (int side : sides)
            for (int i = 0; i < 5; ++i)
                play(side, i);
        QVERIFY(board->acStartTimer->isEnabled());
    }
    int onCourt(int side) const {
        int count = 0;
        for (int i = 0; i < team(side)->PlayersCount(); ++i)
            count += player(side, i)->IsInCampo() ? 1 : 0;
        return count;
    }
};

} // namespace

class TestLiveQuarter : public PanelFixture::PanelTest {
    Q_OBJECT

private slots:
    void init() { SetConfirmDelay(0); }

    // A whole first quarter of a two-team game recorded by the scout's clicks alone: the starting
    // fives sent in from the bench, baskets and misses on the panels (the own side's through the shot
    // map), a correction by right click, a time-out, a substitution each side, the clock run down to
    // zero and the next quarter opened. The figures of players, teams and the board agree.
    void aWholeQuarterByClicks() {
        LiveGame g;
        g.lineUp({0, 1});
        QCOMPARE(g.onCourt(0), 5);
        QCOMPARE(g.onCourt(1), 5);
        for (int i = 0; i < 5; ++i) {
            QVERIFY(g.panels[0][i]->isVisible());
            QVERIFY(g.frames[0][i]->isHidden());
        }
        QVERIFY(g.game->CanStartTimer());

        g.run(60);
        QCOMPARE(g.boardText("stTimer"), QStringLiteral("09:00"));

        // a mapped basket: the map opens on the cell's click, the scout places the shot and confirms
        QPoint placed;
        {
            TModalCloser closer([&](QDialog& dialog) {
                const QPoint at = PanelPoint(dialog, UnderTheBasket());
                ClickCourt(dialog, at);
                placed = CourtOfPanelPoint(dialog, at);
                QTest::keyClick(&dialog, Qt::Key_Return);
            });
            g.click(0, 0, QStringLiteral("OK_T2"));
            QVERIFY(closer.Acted());
        }
        QCOMPARE(g.player(0, 0)->Counter(QStringLiteral("OK_T2")), 1);
        QCOMPARE(g.player(0, 0)->ShootingMap()->TiriCount(), 1);
        QCOMPARE(g.player(0, 0)->ShootingMap()->Tiri(0)->Coords(), placed);
        // a mapped shot the scout leaves with Esc records nothing
        {
            TModalCloser closer([](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
            g.click(0, 1, QStringLiteral("OK_T3"));
            QVERIFY(closer.Acted());
        }
        QCOMPARE(g.player(0, 1)->Counter(QStringLiteral("OK_T3")), 0);

        // the opponents answer on plain cells
        g.click(1, 2, QStringLiteral("OK_T3"));
        g.click(1, 2, QStringLiteral("OK_AST"));
        g.click(1, 3, QStringLiteral("OK_AST"));
        g.click(1, 3, QStringLiteral("OK_AST"), Qt::RightButton); // the scout takes a wrong click back
        g.click(0, 2, QStringLiteral("OK_DEF"));
        g.click(0, 3, QStringLiteral("KO_PF"));
        g.click(1, 0, QStringLiteral("OK_T1"));
        g.click(1, 0, QStringLiteral("KO_T1"));

        // time-out of the own side while the clock runs: it stops the clock first
        g.press("tbStart");
        Ticks(g.game.get(), 90);
        g.press("toSquadra1");
        QVERIFY(!g.game->Timer_active());
        QCOMPARE(g.game->Team()->TimeOutCount(), 1);
        const auto* timeOuts = g.board->findChild<QListWidget*>(QStringLiteral("lbTOSquadra"));
        QCOMPARE(timeOuts->count(), 1);
        QVERIFY(timeOuts->item(0)->text().startsWith(QStringLiteral("Time-Out (1): 07:30")));

        // substitutions: the bench player comes in by "Play!", the court player goes out by the panel
        g.play(0, 5);
        QCOMPARE(g.onCourt(0), 6);
        QVERIFY(!g.game->CanStartTimer());
        g.substitute(0, 3);
        QVERIFY(g.panels[0][3]->isHidden());
        QVERIFY(!g.frames[0][3]->isHidden());
        QVERIFY(g.panels[0][5]->isVisible());
        g.play(1, 6);
        g.substitute(1, 4);
        QCOMPARE(g.onCourt(0), 5);
        QCOMPARE(g.onCourt(1), 5);

        g.run(200);
        // misses are mapped too
        g.mappedShot(0, 5, QStringLiteral("KO_T2"), UnderTheBasket());
        g.mappedShot(0, 4, QStringLiteral("KO_T3"), FarOut());
        g.click(1, 6, QStringLiteral("OK_T2"));
        g.click(1, 6, QStringLiteral("KO_PF"));
        QVERIFY(!g.board->acTempoSucc->isEnabled());
        g.run(250);
        QCOMPARE(g.boardText("stTimer"), QStringLiteral("00:00"));

        // the figures of the quarter
        QCOMPARE(g.game->Team()->Points(), 2);
        QCOMPARE(g.game->Opponents()->Points(), 6);
        QCOMPARE(g.boardText("stSquadraPoints"), QStringLiteral("2"));
        QCOMPARE(g.boardText("stOpponentsPoints"), QStringLiteral("6"));
        QCOMPARE(g.game->GetCurrentQuarter()->Team_Partial_Points(), 2);
        QCOMPARE(g.game->GetCurrentQuarter()->Opponents_Partial_Points(), 6);
        QCOMPARE(g.boardText("stFoulsSquadra"), QStringLiteral("1"));
        QCOMPARE(g.boardText("stFoulsOpponents"), QStringLiteral("1"));
        const struct {
            int side, player;
            const char* code;
            int value;
        } counters[] = {
            {0, 0, "OK_T2", 1}, {0, 1, "OK_T3", 0},  {0, 2, "OK_DEF", 1}, {0, 3, "KO_PF", 1},
            {0, 4, "KO_T3", 1}, {0, 5, "KO_T2", 1},  {1, 0, "OK_T1", 1},  {1, 0, "KO_T1", 1},
            {1, 2, "OK_T3", 1}, {1, 2, "OK_AST", 1}, {1, 3, "OK_AST", 0}, {1, 6, "OK_T2", 1},
        };
        for (const auto& c : counters) {
            const QString code = QLatin1String(c.code);
            QCOMPARE(g.player(c.side, c.player)->Counter(code), c.value);
            QCOMPARE(g.cell(c.side, c.player, code)->text(), QString::number(c.value));
        }
        QCOMPARE(g.player(1, 2)->Total_Points(), 3);
        QCOMPARE(g.player(1, 0)->Total_Points(), 1);
        QCOMPARE(g.player(0, 4)->ShootingMap()->TiriCount(), 1);
        QVERIFY(!g.player(0, 4)->ShootingMap()->Tiri(0)->Made());

        // the bench shows the player who went out with his figures
        QCOMPARE(g.frames[0][3]->findChild<QLabel*>(QStringLiteral("stFouls"))->text(), QStringLiteral("1"));

        // the quarter is over: the next one opens, a break with the full clock
        QVERIFY(g.board->acTempoSucc->isEnabled());
        g.press("tbNext");
        QCOMPARE(g.game->QuartersCount(), 2);
        QCOMPARE(g.game->StatusEnum(), spIntervallo);
        QCOMPARE(g.boardText("stTimer"), QStringLiteral("10:00"));
        QCOMPARE(g.boardText("stSquadraPoints"), QStringLiteral("2"));
        PanelFixture::Render(&g.window, QStringLiteral("livequarter"));
    }

    // The panel of a sent-off player is lent to the dialog: shown there, read-only; "Substitution"
    // closes the dialog and the panel goes back, hidden, to its column and place; so it does when the
    // scout simply closes the dialog.
    void theInactiveDialogLendsTheRealPanel_data() {
        QTest::addColumn<bool>("substitute");
        QTest::addColumn<int>("statusAfter");
        QTest::newRow("substituted") << true << int(sgInBench);
        QTest::newRow("closed") << false << int(sgEspulso);
    }
    void theInactiveDialogLendsTheRealPanel() {
        QFETCH(bool, substitute);
        QFETCH(int, statusAfter);
        LiveGame g;
        g.lineUp({0, 1});
        g.run(10);
        {
            TScriptedDialogs dialogs;
            dialogs.ExpectMessage(mrYes, g.player(0, 2)->Description());
            QTest::mouseClick(g.panels[0][2]->findChild<QToolButton*>(QStringLiteral("bbEspulso")),
                              Qt::LeftButton);
            QVERIFY(dialogs.VerifyDone());
        }
        TfmPlayer* panel = g.panels[0][2];
        QCOMPARE(g.player(0, 2)->StatusEnum(), sgEspulso);
        QVERIFY(panel->isHidden());

        bool lent = false;
        bool readOnly = false;
        TModalCloser closer([&](QDialog& dialog) {
            lent = panel->parentWidget() == &dialog && panel->isVisible();
            readOnly = panel->ReadOnly();
            const int events = g.game->EventsCount();
            QTest::mouseClick(panel->findChild<QLabel*>(QStringLiteral("OK_T2")), Qt::LeftButton);
            QCOMPARE(g.game->EventsCount(), events);
            if (substitute)
                QTest::mouseClick(panel->findChild<QToolButton*>(QStringLiteral("bbEsce")), Qt::LeftButton);
            else
                dialog.close();
        });
        g.play(0, 2);
        QVERIFY(closer.Acted());
        QVERIFY(lent);
        QVERIFY(readOnly);
        QCOMPARE(int(g.player(0, 2)->StatusEnum()), statusAfter);
        QCOMPARE(panel->parentWidget(), g.court[0]);
        QCOMPARE(g.court[0]->layout()->indexOf(panel), 2);
        QVERIFY(panel->isHidden());
        QCOMPARE(g.frames[0][2]->findChild<QToolButton*>(QStringLiteral("btcmd"))->defaultAction(),
                 substitute ? g.frames[0][2]->acEntra : g.frames[0][2]->acEspulso);
    }
};

QTEST_MAIN(TestLiveQuarter)
#include "tst_LiveQuarter.moc"
