/*
 * Drives the scoreboard as a scout would, by mouse clicks on its named buttons and labels, then
 * checks the shown texts and the game model behind them. Tests of the board each build a Board: a
 * small game with its line-up and a TfmTabellone linked to it. Time passes through Ticks() instead
 * of waiting, after which Assign() brings the board up to date. The game's current quarter and the
 * quarter on show can differ, and several tests turn on that difference. Where a click raises a
 * question, its answer is scripted before the click.
 */
#include "app/live/FTabellone.h"

#include "controls/base/NVXActions.h"
#include "controls/base/NVXModalResult.h"
#include "model/QXConsts.h"
#include "platform/Exceptions.h"

#include "common/ScriptedDialogs.h"
#include "model/EngineFixture.h"

#include <QDir>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace EngineFixture;

namespace {

// A one-team game (six own players, five on court) of two one-minute quarters with one-minute extra
// time, and its board linked to it as the main form links it.
struct Board {
    // Declared before the board and so destroyed after it: the board is built on a plain pointer
    // to this game.
    TVaultPtr<TQXGame> game;
    std::unique_ptr<TfmTabellone> board;

    explicit Board(bool doubleTeam = false, int onCourt = 5) {
        game = MakeGame(6, doubleTeam ? 5 : 0);
        game->SetDoubleTeam(doubleTeam);
        game->SetRegular_quarter_count(2);
        game->SetRegular_Quarter_Duration(1);
        game->SetExtratime_Duration(1);
        game->SetBonus_Fouls(5);
        // The line-up comes before the board is built and assigned, so the board's first state
        // already shows whether Start may be pressed.
        LineUp(game.get(), game->Team(), onCourt);
        if (doubleTeam) LineUp(game.get(), game->Opponents(), 5);
        board = std::make_unique<TfmTabellone>(nullptr, game.get());
        game->SetFrameTabellone(board.get());
        board->Assign(game.get());
        board->show();
    }

    // Looks a widget up by object name and type. When there is none it ends the whole run with
    // qFatal, so the callers use the pointer without a check, and a renamed widget stops the
    // program rather than one test.
    template <class W = QLabel> W* child(const char* name) const {
        W* widget = board->findChild<W*>(QLatin1String(name));
        if (!widget) qFatal("no widget %s", name);
        return widget;
    }
    QString text(const char* name) const { return child(name)->text(); }
    void click(const char* name, Qt::MouseButton button = Qt::LeftButton) const {
        QTest::mouseClick(child<QWidget>(name), button);
    }
    // A real mouse click and not a call of the action, so a disabled button swallows it. Some
    // tests press a disabled button on purpose to see that nothing happens.
    void press(const char* toolButton) const {
        QTest::mouseClick(child<QToolButton>(toolButton), Qt::LeftButton);
    }
    // Reads the game's current quarter, whichever quarter the board has on show.
    int clock() const { return game->GetCurrentQuarter()->TempoMancanteInSecondi(); }
    // Starts the game and lets the clock run the seconds, then stops it.
    void play(int seconds) const {
        // Needs Start to be enabled, and so the whole line-up on court. Runs add up within a
        // quarter: play(30) called twice takes the clock from 60 to 0.
        press("tbStart");
        Ticks(game.get(), seconds);
        // Stopping in the model goes past the board's own Stop action, so Assign() has to follow
        // for the buttons and digits to match the game again.
        game->SetTimer_active(false);
        board->Assign(game.get());
    }
    QStringList lines(const char* list) const {
        QStringList result;
        const auto* widget = child<QListWidget>(list);
        for (int i = 0; i < widget->count(); ++i)
            result << widget->item(i)->text();
        return result;
    }
    // A double click as the window system delivers it: press, release, a press followed by the
    // double-click event, release.
    void doubleClick(const char* name) const {
        // The widget gets two presses and a double-click event, yet the tests expect two steps in
        // all and not three: in clockCorrections 50 goes to 48.
        QWidget* widget = child<QWidget>(name);
        QTest::mousePress(widget, Qt::LeftButton);
        QTest::mouseRelease(widget, Qt::LeftButton);
        QTest::mousePress(widget, Qt::LeftButton);
        const QPointF centre = QRectF(widget->rect()).center();
        QMouseEvent event(QEvent::MouseButtonDblClick, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
        QTest::mouseRelease(widget, Qt::LeftButton);
    }
    // Asks the palette for the role the label itself draws its text with, so the answer does not
    // depend on which role the board coloured.
    QColor digits(const char* name) const {
        const QLabel* label = child(name);
        return label->palette().color(label->foregroundRole());
    }
};

} // namespace

class TestFTabellone : public ModelFixture::ModelTest {
    Q_OBJECT

private slots:
    void startAndStopFollowTheLineUp() {
        Board b(false, 4);
        QVERIFY(!b.board->acStartTimer->isEnabled());
        b.press("tbStart");
        QVERIFY(!b.game->Timer_active());

        // Index 4 is the fifth player, and with him the line-up of five is whole. The event
        // changes the model; Assign() then has the board set its actions by the new line-up.
        QXEventi::CreaEventoPlayerCambiaStatus(b.game->Team()->Players(4), sgInCampo,
                                               b.game->GetCurrentQuarter());
        b.board->Assign(b.game.get());
        QVERIFY(b.board->acStartTimer->isEnabled());
        QVERIFY(!b.board->acStopTimer->isEnabled());
        b.press("tbStart");
        QVERIFY(b.game->Timer_active());
        QCOMPARE(b.game->StatusEnum(), spInCorso);
        QVERIFY(!b.board->acStartTimer->isEnabled());
        QVERIFY(b.board->acStopTimer->isEnabled());
        // a running clock locks the quarter navigation
        QVERIFY(!b.board->acTempoPrec->isEnabled());
        QVERIFY(!b.board->acTempoSucc->isEnabled());

        Ticks(b.game.get(), 5);
        QCOMPARE(b.text("stTimer"), QStringLiteral("00:55"));
        b.press("tbStop");
        QVERIFY(!b.game->Timer_active());
        QVERIFY(b.board->acStartTimer->isEnabled());
        QCOMPARE(b.text("stTimer"), QStringLiteral("00:55"));
    }

    // Every correction, the second step of a double click too, needs the whole line-up on court.
    void clockCorrections_data() {
        QTest::addColumn<bool>("lineUp");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<int>("clockAfter");
        QTest::addColumn<int>("refusals");
        // The rows start from 50 seconds left, the 60 of the quarter less the 10 played. A left
        // click takes one second off, a right click puts one back, and a right click with Shift
        // changes nothing.
        QTest::newRow("click") << true << "click" << 49 << 0;
        QTest::newRow("double click") << true << "double" << 48 << 0;
        QTest::newRow("right click") << true << "right" << 51 << 0;
        QTest::newRow("shift right click") << true << "shift-right" << 50 << 0;
        QTest::newRow("click, no line-up") << false << "click" << 50 << 1;
        // Each step of the double click is refused on its own, hence two messages and a clock
        // still at 50.
        QTest::newRow("double click, no line-up") << false << "double" << 50 << 2;
        QTest::newRow("right click, no line-up") << false << "right" << 50 << 1;
    }
    void clockCorrections() {
        QFETCH(bool, lineUp);
        QFETCH(QString, gesture);
        QFETCH(int, clockAfter);
        QFETCH(int, refusals);
        Board b;
        b.play(10);
        if (!lineUp)
            QXEventi::CreaEventoPlayerCambiaStatus(b.game->Team()->Players(0), sgInBench,
                                                   b.game->GetCurrentQuarter());
        TScriptedDialogs dialogs;
        for (int i = 0; i < refusals; ++i)
            dialogs.ExpectMessage(
                mrOk, QStringLiteral("You cannot change timer if not all of players are on court"));
        QWidget* timer = b.child<QWidget>("stTimer");
        if (gesture == "click") QTest::mouseClick(timer, Qt::LeftButton);
        if (gesture == "double") b.doubleClick("stTimer");
        if (gesture == "right") QTest::mouseClick(timer, Qt::RightButton);
        if (gesture == "shift-right") QTest::mouseClick(timer, Qt::RightButton, Qt::ShiftModifier);
        QCOMPARE(b.clock(), clockAfter);
        QCOMPARE(b.text("stTimer"), QStringLiteral("00:%1").arg(clockAfter));
        for (const TMessageRequest& m : dialogs.Messages()) {
            QCOMPARE(m.HelpCtx, 1210);
            QVERIFY(m.Buttons.Contains(mbHelp));
        }
    }

    void aCorrectionNeverPassesTheFullDuration() {
        Board b;
        // Starting and stopping at once puts the game in progress without a tick, so the clock
        // stands at its full 60. The right click would make it 61.
        b.press("tbStart");
        b.press("tbStop");
        b.click("stTimer", Qt::RightButton);
        QCOMPARE(b.clock(), 60);
    }

    void nextQuarterEndsTheQuarterOnlyAtZero() {
        Board b;
        b.play(30);
        // Half of the 60 seconds is left here. The second run takes the clock to 0, and with that
        // the action opens.
        QVERIFY(!b.board->acTempoSucc->isEnabled());
        b.play(30);
        QVERIFY(b.board->acTempoSucc->isEnabled());
        QCOMPARE(b.board->acTempoSucc->Hint(), QStringLiteral("Next quarter"));
        b.press("tbNext");
        QCOMPARE(b.game->QuartersCount(), 2);
        QCOMPARE(b.board->TempoVisualizzato(), b.game->GetCurrentQuarter());
        QCOMPARE(b.game->StatusEnum(), spIntervallo);
        QCOMPARE(b.text("stTimer"), QStringLiteral("01:00"));
        QVERIFY(b.text("stTabellone").startsWith(b.game->GetCurrentQuarter()->Description() + " - "));
        QVERIFY(b.text("stTabellone").endsWith("Break"));
    }

    void previousQuarterDeletesOnlyAnUntouchedLastQuarter() {
        Board b;
        b.play(60);
        b.press("tbNext");
        TQXQuarter* first = b.game->Quarters(0);

        // straight back from the quarter just opened: it goes
        b.press("tbPrev");
        // The second quarter had neither run nor held anything, so stepping back removes it and
        // the game is at one quarter again. Further down five seconds of play are enough to keep
        // it, and the count stays at 2.
        QCOMPARE(b.game->QuartersCount(), 1);
        QCOMPARE(b.board->TempoVisualizzato(), first);

        // a quarter that has run is kept, and "Next" only browses forward to it
        b.press("tbNext");
        b.play(5);
        b.press("tbPrev");
        QCOMPARE(b.game->QuartersCount(), 2);
        QCOMPARE(b.board->TempoVisualizzato(), first);
        // Start stays closed while an earlier quarter is on show, although the current one has 55
        // seconds left.
        QVERIFY(!b.board->acStartTimer->isEnabled());
        const int events = b.game->EventsCount();
        b.press("tbNext");
        QCOMPARE(b.board->TempoVisualizzato(), b.game->Quarters(1));
        QCOMPARE(b.game->EventsCount(), events);
        QCOMPARE(b.game->QuartersCount(), 2);
    }

    // Stepping back from whichever quarter is on show drops a last quarter that has neither run nor
    // holds anything; "Next" then makes it again where the game stands.
    void steppingBackDropsAnEmptyUnplayedLastQuarter() {
        Board b;
        // With three regular quarters the last one opened here is an ordinary quarter and not
        // extra time.
        b.game->SetRegular_quarter_count(3);
        b.play(60);
        b.press("tbNext");
        b.play(60);
        b.press("tbNext");
        QCOMPARE(b.game->QuartersCount(), 3);
        // looking at the second quarter while the third has not started
        b.board->ShowQuarter(b.game->Quarters(1));
        // One press does two things: the board goes from the second quarter to the first, and the
        // untouched third is dropped although it was not the one on show.
        b.press("tbPrev");
        QCOMPARE(b.board->TempoVisualizzato(), b.game->Quarters(0));
        QCOMPARE(b.game->QuartersCount(), 2);
        // The first press browses to the second quarter, which still exists; the second press
        // makes the third anew.
        b.press("tbNext");
        b.press("tbNext");
        QCOMPARE(b.game->QuartersCount(), 3);
        QCOMPARE(b.board->TempoVisualizzato(), b.game->GetCurrentQuarter());
        QCOMPARE(b.game->GetCurrentQuarter()->Number(), 3);
    }

    // A quarter opened and not yet run may already hold what the scout recorded during the break:
    // stepping back keeps it with all of that.
    void anUnplayedQuarterThatHoldsAnythingIsKept_data() {
        QTest::addColumn<QString>("recorded");
        QTest::newRow("time-out") << "time-out";
        QTest::newRow("team rebound") << "team rebound";
        QTest::newRow("player's free throw") << "free throw";
        QTest::newRow("opponents' point typed on the board") << "opponents' point";
        QTest::newRow("opponents' foul typed on the board") << "opponents' foul";
    }
    void anUnplayedQuarterThatHoldsAnythingIsKept() {
        QFETCH(QString, recorded);
        Board b;
        b.play(60);
        b.press("tbNext");
        // Held to compare by pointer after stepping back. Together with the points and fouls read
        // below, this covers both the quarter itself and what was recorded in it.
        TQXQuarter* second = b.game->GetCurrentQuarter();
        if (recorded == "time-out") b.game->Team()->NewTimeOut();
        if (recorded == "team rebound") b.game->Team()->NewTeamReb();
        if (recorded == "free throw") Record(b.game->Team()->Players(0), "OK_T1");
        if (recorded == "opponents' point") b.click("stOpponentsPoints");
        if (recorded == "opponents' foul") b.click("stFoulsOpponents");
        const QString points = second->TextTeamPoints() + " " + second->TextOpponents_Points();
        const int fouls = second->Opponents_Fouls();

        b.press("tbPrev");
        QCOMPARE(b.board->TempoVisualizzato(), b.game->Quarters(0));
        QCOMPARE(b.game->QuartersCount(), 2);
        QCOMPARE(b.game->GetCurrentQuarter(), second);
        QCOMPARE(second->TextTeamPoints() + " " + second->TextOpponents_Points(), points);
        QCOMPARE(second->Opponents_Fouls(), fouls);
        b.press("tbNext");
        QCOMPARE(b.board->TempoVisualizzato(), second);
    }

    // The last regular quarter of a decided game: end it, or go to extra time, or leave it as it is.
    void endOfGameAndExtraTime_data() {
        // An answer of -1 means that the question is not expected at all: a confirmed end asks
        // nothing further.
        QTest::addColumn<int>("endAnswer");
        QTest::addColumn<int>("extraAnswer");
        QTest::addColumn<int>("minutes"); // -1 the input is cancelled
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("quarters");
        QTest::newRow("end confirmed") << int(mrYes) << -1 << -1 << int(spTerminata) << 2;
        QTest::newRow("extra time of 3") << int(mrNo) << int(mrYes) << 3 << int(spIntervallo) << 3;
        QTest::newRow("no extra time") << int(mrNo) << int(mrNo) << -1 << int(spInCorso) << 2;
        QTest::newRow("minutes cancelled") << int(mrNo) << int(mrYes) << -1 << int(spInCorso) << 2;
    }
    void endOfGameAndExtraTime() {
        QFETCH(int, endAnswer);
        QFETCH(int, extraAnswer);
        QFETCH(int, minutes);
        QFETCH(int, status);
        QFETCH(int, quarters);
        Board b;
        b.play(60);
        b.press("tbNext");
        b.play(10);
        // At 0-0 the game would go on to extra time without asking. This basket gives it a winner,
        // so at zero the action offers the end of the match instead.
        Record(b.game->Team()->Players(0), QStringLiteral("OK_T2"));
        b.play(50);
        QCOMPARE(b.board->acTempoSucc->Hint(), QStringLiteral("End of match"));

        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(endAnswer, QStringLiteral("do you confirm the end of the game?"));
        if (extraAnswer >= 0) dialogs.ExpectMessage(extraAnswer, QStringLiteral("create an extra-time"));
        // The minutes are asked for only after a Yes to extra time. An empty optional plays the
        // cancelled input, which has to leave the game in progress with its two quarters.
        if (extraAnswer == mrYes)
            dialogs.ExpectInputInteger(minutes >= 0 ? std::optional<int>(minutes) : std::nullopt,
                                       QStringLiteral("Extratime: Quarter duration (minutes)"));
        b.press("tbNext");
        QVERIFY(dialogs.VerifyDone());
        QCOMPARE(int(b.game->StatusEnum()), status);
        QCOMPARE(b.game->QuartersCount(), quarters);
        QCOMPARE(dialogs.Messages().first().HelpCtx, 1360);
        // The request holds the value the input opened with, 1 in both rows that get here, and not
        // the 3 that one of them answers.
        if (extraAnswer == mrYes) QCOMPARE(dialogs.Log().last().InputInteger.Value, 1);
        if (minutes > 0) {
            QCOMPARE(b.text("stTimer"), QStringLiteral("03:00"));
            QCOMPARE(b.board->TempoVisualizzato(), b.game->GetCurrentQuarter());
        }
    }

    void anEndedGameOffersExtraTimeAtOnce() {
        Board b;
        b.play(60);
        b.press("tbNext");
        Record(b.game->Team()->Players(0), QStringLiteral("OK_T3"));
        b.play(60);
        {
            // The scope ends this script before the next one is set up, so Messages().first()
            // further down is the extra-time question and not this one.
            TScriptedDialogs dialogs;
            dialogs.ExpectMessage(mrYes, QStringLiteral("end of the game"));
            b.press("tbNext");
        }
        QCOMPARE(b.game->StatusEnum(), spTerminata);
        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(mrYes, QStringLiteral("create an extra-time"));
        dialogs.ExpectInputInteger(2);
        // The game has already ended, so this press goes straight to the extra-time question and
        // does not ask for the end again.
        b.press("tbNext");
        QCOMPARE(dialogs.Messages().first().HelpCtx, 1365);
        QCOMPARE(b.game->QuartersCount(), 3);
        QCOMPARE(b.text("stTimer"), QStringLiteral("02:00"));
    }

    void suspensionAndReactivation() {
        Board b;
        b.press("tbStart");
        {
            TScriptedDialogs dialogs;
            dialogs.ExpectMessage(mrNo, QStringLiteral("confirm match suspension"));
            b.click("stTabellone");
            // the question stops the clock whatever the answer
            QVERIFY(!b.game->Timer_active());
            QCOMPARE(b.game->StatusEnum(), spInCorso);
        }
        {
            TScriptedDialogs dialogs;
            dialogs.ExpectMessage(mrYes, QStringLiteral("confirm match suspension"));
            b.click("stTabellone");
            QCOMPARE(b.game->StatusEnum(), spSospesa);
            QCOMPARE(dialogs.Messages().first().HelpCtx, 1370);
            QVERIFY(b.text("stTabellone").endsWith("Suspended game"));
            QVERIFY(!b.board->acStartTimer->isEnabled());
            QVERIFY(!b.board->acAddTimeOutSquadra->isEnabled());
        }
        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(mrYes, QStringLiteral("re-activation of an ended or suspended game"));
        // The same label that suspended the game now puts the opposite question, because the game
        // stands suspended.
        b.click("stTabellone");
        QCOMPARE(b.game->StatusEnum(), spInCorso);
        QVERIFY(b.board->acStartTimer->isEnabled());
        QCOMPARE(LastEvent(b.game.get())->IdTipo(), QStringLiteral("STATUS_PARTITA"));
    }

    void teamEventsAndTheirLines() {
        Board b;
        b.play(10);
        // Started again so that the time-out meets a running clock. No tick follows, so the lines
        // below still read 00:50.
        b.press("tbStart");
        b.press("toSquadra1"); // time-out: the clock stops first
        QVERIFY(!b.game->Timer_active());
        b.press("toOpponents2");
        b.press("toSquadra3");
        b.press("toSquadra3");
        QCOMPARE(b.lines("lbTOSquadra"),
                 QStringList({"Time-Out (1): 00:50", "Team Reb.: 00:50", "Team Reb.: 00:50"}));
        QCOMPARE(b.lines("lbTOOpponents"), QStringList({"Tecnic Foul (1): 00:50"}));
        QCOMPARE(b.game->Team()->Tot_TeamRebs(), 2);

        // nothing selected: nothing to delete
        QVERIFY(!b.board->acDelTimeOutSquadra->isEnabled());
        // Row 0 is the time-out and row 1 the first of the two rebounds, which is why the
        // description is read from index 0.
        b.child<QListWidget>("lbTOSquadra")->setCurrentRow(1);
        QVERIFY(b.board->acDelTimeOutSquadra->isEnabled());
        const QString description = b.game->Team()->GeTQXTeamRebs(0)->Description();
        {
            TScriptedDialogs dialogs;
            dialogs.ExpectMessage(mrNo, "team rebound (" + description + ")");
            b.press("toSquadra4");
            QCOMPARE(b.game->Team()->TeamRebsCount(), 2);
        }
        // Selected afresh, so that the second try does not depend on the selection outliving the
        // question answered with No.
        b.child<QListWidget>("lbTOSquadra")->setCurrentRow(1);
        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(mrYes, "deletion of the selected team rebound");
        b.press("toSquadra4");
        QCOMPARE(b.game->Team()->TeamRebsCount(), 1);
        QCOMPARE(b.game->Team()->Tot_TeamRebs(), 1);
        QCOMPARE(b.lines("lbTOSquadra"), QStringList({"Time-Out (1): 00:50", "Team Reb.: 00:50"}));
        b.child<QListWidget>("lbTOOpponents")->setCurrentRow(0);
        dialogs.ExpectMessage(mrYes, "selected tecnical foul");
        b.press("toOpponents4");
        QCOMPARE(b.game->Opponents()->FoulsCount(), 0);
    }

    void teamEventsWaitForAGameInProgress() {
        Board b;
        // The line-up is whole, but the game has not been started, and that alone keeps the action
        // closed.
        QVERIFY(!b.board->acAddTimeOutSquadra->isEnabled());
        b.press("toSquadra1");
        QCOMPARE(b.game->Team()->TimeOutCount(), 0);
    }

    void foulDigitsTurnRedOneBeforeTheBonus_data() {
        QTest::addColumn<int>("fouls");
        QTest::addColumn<QColor>("color");
        QTest::newRow("3 of 5") << 3 << QColor(Qt::yellow);
        // Board sets the bonus to 5, so the colour changes at 5 - 1 = 4 fouls and stays red beyond
        // it, as the row with 6 shows.
        QTest::newRow("4 of 5") << 4 << QColor(Qt::red);
        QTest::newRow("6 of 5") << 6 << QColor(Qt::red);
    }
    void foulDigitsTurnRedOneBeforeTheBonus() {
        QFETCH(int, fouls);
        QFETCH(QColor, color);
        Board b;
        b.play(5);
        // The fouls go round the five players on court, so with six the first player gets a second
        // one. What counts here is the team's sum.
        for (int i = 0; i < fouls; ++i)
            Record(b.game->Team()->Players(i % 5), QStringLiteral("KO_PF"));
        QCOMPARE(b.text("stFoulsSquadra"), QString::number(fouls));
        QCOMPARE(b.digits("stFoulsSquadra"), color);
        QCOMPARE(b.digits("stFoulsOpponents"), QColor(Qt::yellow));
    }

    // An extra-time quarter shows its own count's colour, not what the quarter shown before left.
    void anExtraTimeQuarterSetsItsFoulColours() {
        Board b;
        // With one regular quarter the next one is extra time, and as nobody scores, the tie at
        // 0-0 spares the question about the end of the game.
        b.game->SetRegular_quarter_count(1);
        b.play(5);
        for (int i = 0; i < 4; ++i)
            Record(b.game->Team()->Players(i), QStringLiteral("KO_PF"));
        b.play(55);
        b.press("tbNext"); // a tie: the next quarter is extra time
        TQXQuarter* extra = b.game->GetCurrentQuarter();
        QVERIFY(extra->Extratime());
        // Goes by way of the quarter with four fouls on purpose: the digits are red just before,
        // so a colour merely left standing would show in the extra-time quarter.
        b.board->ShowQuarter(b.game->Quarters(0));
        QCOMPARE(b.digits("stFoulsSquadra"), QColor(Qt::red));
        b.board->ShowQuarter(extra);
        QCOMPARE(b.text("stFoulsSquadra"), QStringLiteral("0"));
        QCOMPARE(b.digits("stFoulsSquadra"), QColor(Qt::yellow));
    }

    void opponentsFiguresOfAOneTeamGame() {
        Board b;
        b.play(10);
        b.click("stOpponentsPoints");
        b.doubleClick("stOpponentsPoints");
        QCOMPARE(b.game->Opponents()->Points(), 3);
        QCOMPARE(b.text("stOpponentsPoints"), QStringLiteral("3"));
        b.click("stOpponentsPoints", Qt::RightButton);
        QCOMPARE(b.game->GetCurrentQuarter()->Opponents_Points(), 2);

        b.click("stFoulsOpponents");
        b.click("stFoulsOpponents");
        b.click("stFoulsOpponents", Qt::RightButton);
        QCOMPARE(b.game->GetCurrentQuarter()->Opponents_Fouls(), 1);
        // From 1 this click reaches 0, and the next one has to leave the count there instead of
        // taking it to -1.
        b.click("stFoulsOpponents", Qt::RightButton);
        b.click("stFoulsOpponents", Qt::RightButton);
        QCOMPARE(b.game->GetCurrentQuarter()->Opponents_Fouls(), 0);
        QCOMPARE(b.text("stFoulsOpponents"), QStringLiteral("0"));
    }

    // While an earlier quarter is on show the opponents' clicks change nothing: they would act on
    // figures the scout does not see.
    void opponentsClicksWaitForTheCurrentQuarter() {
        Board b;
        b.play(60);
        b.press("tbNext");
        // These seconds of play keep the second quarter when the board steps back. An untouched
        // one would be dropped, and there would be no Quarters(1) to look at.
        b.play(5);
        b.press("tbPrev");
        QCOMPARE(b.board->TempoVisualizzato(), b.game->Quarters(0));
        b.click("stFoulsOpponents");
        b.click("stOpponentsPoints");
        QCOMPARE(b.game->Quarters(0)->Opponents_Fouls(), 0);
        QCOMPARE(b.game->Quarters(1)->Opponents_Fouls(), 0);
        QCOMPARE(b.game->Opponents()->Points(), 0);
        // nor do clock corrections
        b.click("stTimer");
        // The current quarter has 60 - 5 = 55 seconds left; a click that went through would make
        // it 54.
        QCOMPARE(b.clock(), 55);
    }

    void aTwoTeamGameTakesNoOpponentsClicks() {
        // With two teams the opponents have players on court whose baskets and fouls can be
        // recorded, so the clicks that type their figures on the board have no effect.
        Board b(true);
        b.play(10);
        b.click("stOpponentsPoints");
        b.click("stFoulsOpponents");
        QCOMPARE(b.game->Opponents()->Points(), 0);
        QCOMPARE(b.game->GetCurrentQuarter()->Opponents_Fouls(), 0);
        QCOMPARE(b.child("stOpponentsPoints")->cursor().shape(), Qt::ArrowCursor);
    }

    void sideLabelsAndReset() {
        Board b;
        b.game->SetUseShootingMap(true);
        // Assigned again so that the labels take up the shooting map, which was switched on after
        // the board had been built.
        b.board->Assign(b.game.get());
        QCOMPARE(b.text("stSquadraLable"), QStringLiteral("LIO"));
        QCOMPARE(b.child("stSquadraLable")->toolTip(), QStringLiteral("Lions"));
        QCOMPARE(b.child("stSquadraLable")->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(b.child("stOpponentsLable")->cursor().shape(), Qt::ArrowCursor);
        QList<TQXTeam*> asked;
        QObject::connect(b.board.get(), &TfmTabellone::TeamMapRequested,
                         [&](TQXTeam* team) { asked << team; });
        b.click("stSquadraLable");
        b.click("stOpponentsLable");
        QCOMPARE(asked, QList<TQXTeam*>({b.game->Team()}));

        b.board->AzzeraTabellone();
        QCOMPARE(b.text("stTimer"), QStringLiteral("00:00"));
        QCOMPARE(b.text("stSquadraLable"), QString());
        QCOMPARE(b.child("stSquadraLable")->toolTip(), QStringLiteral("Team"));
        QCOMPARE(b.child("stOpponentsLable")->toolTip(), QStringLiteral("Opponent"));
        QCOMPARE(b.child("stSquadraLable")->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(b.text("stSquadraPoints"), QStringLiteral("0"));
        // After the reset the label asks for no map any more, so the list keeps the one entry from
        // before.
        b.click("stSquadraLable");
        QCOMPARE(asked.size(), 1);
    }

    void theLedFontNamesAMissingFile() {
        QVERIFY(!FTabellone::RegisterLedFont().isEmpty());
        const QString missing = QDir::tempPath() + QStringLiteral("/no-such-face.ttf");
        try {
            // Has to throw, so that the line after it is not reached. The message must carry the
            // full path that was asked for.
            FTabellone::RegisterLedFont(missing);
            QFAIL("a missing font file was accepted");
        } catch (const Exception& e) {
            QCOMPARE(e.Message(), QStringLiteral("Font file \"%1\" not found!").arg(missing));
        }
    }

    // COURTLOG_RENDER_DIR=<folder>: the board of a running game and of an extra-time quarter as PNG
    // files, to be looked at.
    void render() {
        // The folder has to exist already, as saving a picture does not create it.
        const QString folder = qEnvironmentVariable("COURTLOG_RENDER_DIR");
        if (folder.isEmpty()) QSKIP("COURTLOG_RENDER_DIR not set");
        for (bool doubleTeam : {false, true}) {
            Board b(doubleTeam);
            // A single regular quarter of 60 seconds: the 23 and 37 seconds played below use it
            // up, and the next quarter is extra time.
            b.game->SetRegular_quarter_count(1);
            b.game->Team()->SetJersey_Color(0x8B4513);
            b.game->Team()->SetNumber_Color(0xFFFFFF);
            b.game->Opponents()->SetJersey_Color(0x2020C0);
            b.game->Opponents()->SetNumber_Color(0xFFFFFF);
            b.board->UpdateGUI();
            b.play(23);
            Record(b.game->Team()->Players(0), QStringLiteral("OK_T3"));
            // Four fouls against a bonus of 5 bring the red digits into the first picture.
            for (int i = 0; i < 4; ++i)
                Record(b.game->Team()->Players(i), QStringLiteral("KO_PF"));
            b.press("toSquadra1");
            b.press("toOpponents3");
            b.board->adjustSize();
            b.board->grab().save(folder +
                                 QStringLiteral("/scoreboard-%1.png").arg(doubleTeam ? "two" : "one"));
            b.play(37);
            // Levels the score at 3-3, by setting the opponents' points in a one-team game and
            // through a player's basket in a two-team game. With a winner the next press would ask
            // about the end of the game, and no answer is scripted here.
            if (!doubleTeam) b.game->Opponents()->SetPoints(3);
            if (doubleTeam) Record(b.game->Opponents()->Players(0), QStringLiteral("OK_T3"));
            b.press("tbNext");
            b.board->grab().save(folder +
                                 QStringLiteral("/scoreboard-extra-%1.png").arg(doubleTeam ? "two" : "one"));
        }
    }
};

QTEST_MAIN(TestFTabellone)
#include "tst_FTabellone.moc"
