/*
 * Drives the shot map dialog with simulated clicks and keys, and checks that the event, the
 * counter and the shot in the map change together or not at all. A test that adds a shot sets up a
 * TModalCloser with a lambda first and then calls record, which returns once the dialog is closed.
 * The lambda acts on the open dialog and leaves what it saw in locals, which the test checks
 * afterwards along with the game. Taking shots back and the two questions about codes are tested
 * without a dialog. The game and player are rebuilt before each data row, so no row sees the
 * events of another.
 */
#include "ShotMapFixture.h"
#include "common/ModalCloser.h"

#include "app/live/QXEventiMappa.h"
#include "controls/buttons/NVXButtons.h"
#include "platform/Exceptions.h"

#include <QApplication>
#include <QTest>

using namespace ShotMapFixture;

namespace {

// What a dialog the test drove saw of the placed shot.
struct TPlaced {
    // Starts at -1, -1 so that a place never filled in differs from the 0, 0 of a default QPoint.
    QPoint court{-1, -1};
};

// Looks through the whole child tree by object name. The result is null if the name is not found
// and the callers use it at once, so the dialog must keep a child called OKButton.
QWidget* okButton(QDialog& dialog) {
    return dialog.findChild<QWidget*>(QStringLiteral("OKButton"));
}

} // namespace

class tst_QXEventiMappa : public PanelFixture::PanelTest {
    Q_OBJECT
    TVaultPtr<TQXGame> m_game;
    // Borrowed from the team of m_game, so it is usable only while that game lives; init fetches
    // it again after building the new game.
    TQXPlayer* m_player = nullptr;

    // Books the code for m_player in the game's current quarter. With +1 the call stays in the
    // dialog until that is closed, so a TModalCloser must exist beforehand; with -1 the tests
    // expect it to return without one.
    void record(const QString& code, int increment) {
        QXEventiMappa::CreaEventoPlayerMappaTiro(m_player, code, increment, m_game->GetCurrentQuarter());
    }

private slots:
    // Qt Test calls this before each data row, not just once per test function. Setting the delay
    // to 0 also undoes the 20 that aConfirmationDelayConfirmsByItself leaves behind, which would
    // otherwise hide OK from the tests that click it.
    void init() {
        SetConfirmDelay(0);
        m_game = MakeMappedGame();
        m_player = m_game->Team()->Players(0);
    }
    void cleanup() { m_game.reset(); }

    // The scout clicks a place on the court and confirms with OK: the event, the counter and the shot
    // with that place are recorded together.
    void placingAShotRecordsItWithItsPlace_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QPoint>("court");
        QTest::addColumn<bool>("made");
        QTest::addColumn<int>("points");
        // The place has to suit the code, because the map refuses a two from far out and a three
        // from under the basket. The string literal is stored as a QString, matching the column
        // type that QFETCH asks for.
        QTest::newRow("made two") << "OK_T2" << UnderTheBasket() << true << 2;
        QTest::newRow("missed two") << "KO_T2" << UnderTheBasket() << false << 2;
        QTest::newRow("made three") << "OK_T3" << FarOut() << true << 3;
        QTest::newRow("missed three") << "KO_T3" << FarOut() << false << 3;
    }
    void placingAShotRecordsItWithItsPlace() {
        QFETCH(QString, code);
        QFETCH(QPoint, court);
        QFETCH(bool, made);
        QFETCH(int, points);
        TPlaced placed;
        // Starts with the value that fails, so the check after record passes only if the lambda
        // really read the button.
        bool okEnabledBefore = true;
        TModalCloser closer([&](QDialog& dialog) {
            okEnabledBefore = okButton(dialog)->isEnabled();
            // A panel pixel covers more than one court coordinate, so the clicked pixel is
            // converted back to the court below. That gives the exact place the shot must carry,
            // while the requested place is only met approximately.
            const QPoint at = PanelPoint(dialog, court);
            ClickCourt(dialog, at);
            placed.court = CourtOfPanelPoint(dialog, at);
            QCOMPARE(MappaPanel(dialog)->cursor().shape(), Qt::PointingHandCursor);
            // to look at the dialog as the scout sees it: COURTLOG_SHOTMAP_PNG=<folder>
            const QString folder = qEnvironmentVariable("COURTLOG_SHOTMAP_PNG");
            // The picture has to be taken before OK closes the dialog. The file is named after the
            // code, which differs in all four rows, so no row overwrites another's picture.
            if (!folder.isEmpty()) dialog.grab().save(folder + u'/' + code + QStringLiteral(".png"));
            QTest::mouseClick(okButton(dialog), Qt::LeftButton);
        });
        const int events = m_game->EventsCount();
        record(code, 1);
        QVERIFY(closer.Acted());
        QVERIFY2(!okEnabledBefore, "OK confirms nothing before a place is chosen");

        QCOMPARE(m_game->EventsCount(), events + 1);
        const TQXEvent* event = EngineFixture::LastEvent(m_game.get());
        QCOMPARE(event->IdTipo(), code);
        QCOMPARE(event->IdPlayer(), m_player->Id());
        QCOMPARE(QXEventi::ReadCounter(m_player, code), 1);
        QCOMPARE(m_player->ShootingMap()->TiriCount(), 1);
        const TQXShoot* shot = m_player->ShootingMap()->Tiri(0);
        // The shot refers to its event by id, which is what ties the map to the event list.
        QCOMPARE(shot->IdEvent(), event->Id());
        QCOMPARE(shot->Coords(), placed.court);
        // Allows for the rounding to whole pixels: with a requested x of 3000, a shot at 3049
        // passes and one at 3050 fails.
        QVERIFY(qAbs(shot->CoordX() - court.x()) < 50 && qAbs(shot->CoordY() - court.y()) < 50);
        QCOMPARE(shot->Made(), made);
        QCOMPARE(shot->PointsNumber(), points);
        QCOMPARE(shot->IdTipo(), QStringLiteral("GENERIC"));
    }

    // Leaving the map without confirming records nothing, whatever was clicked before.
    void leavingTheMapRecordsNothing_data() {
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("Esc") << true;
        QTest::newRow("Cancel button") << false;
    }
    void leavingTheMapRecordsNothing() {
        QFETCH(bool, byEsc);
        TModalCloser closer([&](QDialog& dialog) {
            // A legal place is clicked first, so that leaving has a placed shot to discard and not
            // just an empty map.
            ClickCourt(dialog, PanelPoint(dialog, UnderTheBasket()));
            if (byEsc)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(dialog.findChild<QWidget*>(QStringLiteral("ChiudiButton")), Qt::LeftButton);
        });
        const int events = m_game->EventsCount();
        // The next id must be the same before and after, so reading it may not advance the
        // sequence. An event that took an id and was then thrown away would show up here even
        // though the event count is unchanged.
        const int nextId = m_game->IdSequence()->NextId();
        record(QStringLiteral("OK_T2"), 1);
        QVERIFY(closer.Acted());
        QCOMPARE(m_game->EventsCount(), events);
        QCOMPARE(m_game->IdSequence()->NextId(), nextId);
        QCOMPARE(m_player->Counter(QStringLiteral("OK_T2")), 0);
        QCOMPARE(m_player->ShootingMap()->TiriCount(), 0);
    }

    // Where the shot cannot be (outside the court, on the wrong side of the three-point line, in the
    // margins beside the picture) a click places nothing and OK stays off.
    void aClickWhereTheShotCannotBePlacesNothing_data() {
        QTest::addColumn<QString>("code");
        // Selects a branch of the switch in the test. The margin points depend on the size of the
        // panel, which is known only once the dialog is open, so the row cannot hold the point
        // itself.
        QTest::addColumn<int>("where");
        QTest::newRow("two beyond the arc") << "OK_T2" << 0;
        QTest::newRow("three inside the arc") << "KO_T3" << 1;
        QTest::newRow("outside the court") << "OK_T2" << 2;
        QTest::newRow("margin right of the picture") << "OK_T2" << 3;
        QTest::newRow("margin left of the picture") << "OK_T2" << 4;
    }
    void aClickWhereTheShotCannotBePlacesNothing() {
        QFETCH(QString, code);
        QFETCH(int, where);
        bool placedSomething = true;
        TModalCloser closer([&](QDialog& dialog) {
            // The extra width makes room for margins beside the picture. Events are processed
            // before the panel is measured, so that the layout has taken up the new size.
            dialog.resize(1200, dialog.height());
            QApplication::processEvents();
            const QWidget* panel = MappaPanel(dialog);
            QPoint at;
            switch (where) {
            case 0:
                at = PanelPoint(dialog, FarOut());
                break;
            case 1:
                at = PanelPoint(dialog, UnderTheBasket());
                break;
            case 2:
                at = PanelPoint(dialog, OutOfCourt());
                break;
            case 3:
                // Three pixels in from the right edge at half height: a panel 1000 wide has
                // columns 0 to 999, and this gives 997. The default branch does the same on the
                // left, at column 2.
                at = QPoint(panel->width() - 3, panel->height() / 2);
                break;
            default:
                at = QPoint(2, panel->height() / 2);
                break;
            }
            ClickCourt(dialog, at);
            // Either sign counts as a placed shot: OK being enabled, or the child that shows the
            // current shot being there. A non-null pointer from findChild turns into true.
            placedSomething = okButton(dialog)->isEnabled() ||
                              dialog.findChild<TTiroImage*>(QStringLiteral("CurrentTiroImage"));
            QCOMPARE(MappaPanel(dialog)->cursor().shape(), Qt::ArrowCursor);
            // Enter confirms nothing while no place is chosen
            QTest::keyClick(&dialog, Qt::Key_Return);
            QVERIFY(dialog.isVisible());
            // Enter has left the dialog open, so Escape is needed to close it and let record
            // return.
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        record(code, 1);
        QVERIFY(closer.Acted());
        QVERIFY(!placedSomething);
        QCOMPARE(m_player->ShootingMap()->TiriCount(), 0);
    }

    // With no confirmation delay the scout may click again before OK: the last click counts.
    void theLastClickBeforeOKCounts() {
        QPoint second;
        TModalCloser closer([&](QDialog& dialog) {
            ClickCourt(dialog, PanelPoint(dialog, UnderTheBasket()));
            // This second place must also be legal for a two and differ from the first; otherwise
            // the click would place nothing, or the test could not tell which click counted.
            const QPoint at = PanelPoint(dialog, QPoint(3000, 2000));
            ClickCourt(dialog, at);
            second = CourtOfPanelPoint(dialog, at);
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        record(QStringLiteral("OK_T2"), 1);
        QCOMPARE(m_player->ShootingMap()->TiriCount(), 1);
        QCOMPARE(m_player->ShootingMap()->Tiri(0)->Coords(), second);
    }

    // With a confirmation delay there is no OK: the placed shot confirms itself once the delay is over,
    // and the dialog waits on a timer, so the clock's own timer runs meanwhile.
    void aConfirmationDelayConfirmsByItself() {
        // Must be set before record opens the dialog. The lambda then only clicks the court, and
        // the dialog has to close by itself.
        SetConfirmDelay(20);
        bool okShown = true;
        TModalCloser closer([&](QDialog& dialog) {
            // Read while the dialog is open, because a button in a closed dialog is never visible
            // and the check would prove nothing.
            okShown = okButton(dialog)->isVisible();
            ClickCourt(dialog, PanelPoint(dialog, FarOut()));
        });
        int ticks = 0;
        QTimer clock;
        connect(&clock, &QTimer::timeout, [&ticks] { ++ticks; });
        // Timeouts are delivered only by a running event loop, and the test runs none of its own
        // between here and the checks. Any tick therefore happened inside record; a dialog that
        // blocked the thread for the delay would leave ticks at 0. The exact number depends on
        // timing, so the test asks only for more than none.
        clock.start(1);
        record(QStringLiteral("KO_T3"), 1);
        QVERIFY(!okShown);
        QCOMPARE(m_player->Counter(QStringLiteral("KO_T3")), 1);
        QCOMPARE(m_player->ShootingMap()->TiriCount(), 1);
        QVERIFY(ticks > 0);
    }

    // A mapped -1 goes to the event engine first; the newest shot of that type leaves the map only
    // when the -1 was recorded, so the map and the counter never part.
    void takingAShotBackKeepsMapAndCounterTogether_data() {
        QTest::addColumn<QString>("shots");    // shots in the map, with their counters raised
        QTest::addColumn<QString>("plain");    // counter raised without a shot
        QTest::addColumn<bool>("zeroCounter"); // the counter brought back to 0 behind the map's back
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<int>("shotsLeft");
        // Two KO_T3 and one OK_T2 give a KO_T3 counter of 2 and three shots; the -1 leaves a
        // counter of 1 and two shots.
        QTest::newRow("with a shot") << "KO_T3 OK_T2 KO_T3"
                                     << "" << false << true << 2;
        // The KO_T3 counter is 1 but the map holds only a two, so the -1 is refused and both stay
        // as they are.
        QTest::newRow("no shot of that type") << "OK_T2"
                                              << "KO_T3" << false << false << 1;
        QTest::newRow("empty map") << ""
                                   << "" << false << false << 0;
        // The reverse case: the map has a KO_T3 to give back, but the counter is already 0, so the
        // shot must stay.
        QTest::newRow("engine veto") << "KO_T3"
                                     << "" << true << false << 1;
    }
    void takingAShotBackKeepsMapAndCounterTogether() {
        QFETCH(QString, shots);
        QFETCH(QString, plain);
        QFETCH(bool, zeroCounter);
        QFETCH(bool, recorded);
        QFETCH(int, shotsLeft);
        // Shots are added in the order written, so the last code becomes the newest shot. They
        // share one place, since this test looks at type and order only.
        for (const QString& code : shots.split(u' ', Qt::SkipEmptyParts))
            AddRecordedShot(m_player, code, FarOut());
        if (!plain.isEmpty()) EngineFixture::Record(m_player, plain, 1);
        if (zeroCounter) QXEventi::WriteCounter(m_player, QStringLiteral("KO_T3"), 0);
        // The newest shot has the highest index. After the -1 this pointer is compared by address
        // only and must not be dereferenced, as the shot has left the map by then.
        const TQXShoot* newest = m_player->ShootingMap()->TiriCount() > 0
                                     ? m_player->ShootingMap()->Tiri(m_player->ShootingMap()->TiriCount() - 1)
                                     : nullptr;
        // Counter and event count are read after the whole setup, so the comparisons below measure
        // the -1 alone.
        const int counter = m_player->Counter(QStringLiteral("KO_T3"));
        const int events = m_game->EventsCount();

        record(QStringLiteral("KO_T3"), -1);

        // Taking a shot back adds an event of the same code; it does not remove the earlier one. A
        // recorded -1 therefore raises the event count by 1 while the counter drops by 1.
        QCOMPARE(m_game->EventsCount(), events + (recorded ? 1 : 0));
        QCOMPARE(m_player->Counter(QStringLiteral("KO_T3")), counter - (recorded ? 1 : 0));
        QCOMPARE(m_player->ShootingMap()->TiriCount(), shotsLeft);
        if (recorded) {
            QCOMPARE(EngineFixture::LastEvent(m_game.get())->IdTipo(), QStringLiteral("KO_T3"));
            // the newest missed three went, the made two stayed
            for (int i = 0; i < m_player->ShootingMap()->TiriCount(); ++i)
                QVERIFY(m_player->ShootingMap()->Tiri(i) != newest);
            // Shows which shot went: from KO_T3, OK_T2, KO_T3, removing the newest leaves OK_T2 at
            // index 1, whereas removing the older one would leave a KO_T3 there.
            QCOMPARE(m_player->ShootingMap()->Tiri(1)->Evento()->IdTipo(), QStringLiteral("OK_T2"));
        }
    }

    void pointsOfAShotCounter_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("points");
        QTest::newRow("OK_T2") << "OK_T2" << 2;
        QTest::newRow("KO_T3") << "KO_T3" << 3;
        // The digits are searched for by value, not by position: there is no 1, then 2 is found,
        // so the 3 standing before it in the code does not matter.
        QTest::newRow("digits tried 1, then 2, then 3") << "X_32" << 2;
        // Here 0 is not an expected result but the mark for a row that must throw.
        QTest::newRow("no digit") << "OK_AST" << 0;
    }
    void pointsOfAShotCounter() {
        QFETCH(QString, code);
        QFETCH(int, points);
        if (points > 0) {
            QCOMPARE(QXEventiMappa::PointsOf(code), points);
            return;
        }
        // QFAIL is reached only if PointsOf returns normally. The expected message names OK_AST
        // outright, so another row with 0 points would need its own text.
        try {
            QXEventiMappa::PointsOf(code);
            QFAIL("no points for a counter without a digit");
        } catch (const Exception& e) {
            QCOMPARE(e.Message(), QStringLiteral("Impossibile stabilire i punti per OK_AST"));
        }
    }

    void onlyShotsOfAMappedTeamGoThroughTheMap_data() {
        QTest::addColumn<bool>("ownTeam");
        QTest::addColumn<bool>("opponentsMapped");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("mapped");
        QTest::newRow("own two") << true << false << "OK_T2" << true;
        QTest::newRow("own missed three") << true << false << "KO_T3" << true;
        // Has a digit and is a shot, yet does not go through the map: a digit in the code is not
        // enough.
        QTest::newRow("own free throw") << true << false << "OK_T1" << false;
        QTest::newRow("own rebound") << true << false << "OK_OFF" << false;
        QTest::newRow("opponents off the map") << false << false << "OK_T2" << false;
        QTest::newRow("opponents on the map") << false << true << "KO_T2" << true;
    }
    void onlyShotsOfAMappedTeamGoThroughTheMap() {
        QFETCH(bool, ownTeam);
        QFETCH(bool, opponentsMapped);
        QFETCH(QString, code);
        QFETCH(bool, mapped);
        // Set before the question is asked, since the answer for opponents depends on it. The rows
        // for the own team keep it false and still expect mapped shots, so the switch must not
        // affect them.
        m_game->SetUseShootingMap_Opponents(opponentsMapped);
        const TQXPlayer* player = (ownTeam ? m_game->Team() : m_game->Opponents())->Players(0);
        QCOMPARE(QXEventiMappa::IsMappedShot(player, code), mapped);
    }
};

// Supplies main with a QApplication, which the widgets need. The moc output is included below the
// class because Q_OBJECT is used in a source file and the generated code needs the full class
// definition.
QTEST_MAIN(tst_QXEventiMappa)
#include "tst_QXEventiMappa.moc"
