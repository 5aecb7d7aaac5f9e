/*
 * Drives a game's clock, quarters, line-up checks and reset with no window, and compares what the
 * game records and shows with written-out expectations. The scripted game runs one game through a
 * table of steps: each step acts on it, the events added since are rendered by describe(), and the
 * state left is rendered by state(), so a step depends on those before it. The other tests build a
 * game of their own for each data row and look at one rule, often setting status, clock or player
 * status directly to reach the case without recording events. Many call ClockTick(0) first,
 * because that puts a waiting game in progress without moving the clock.
 */
#include "EngineFixture.h"

#include "platform/Exceptions.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace EngineFixture;
using ModelFixture::Make;

namespace {

// An event in short: type, quarter, elapsed seconds, team/player and what it carries ("+1", "off",
// "sgInBench>sgInCampo").
QString describe(const TQXEvent* event) {
    // The two-text arg() fills %1 and %2 together, and the number then goes to the lowest marker
    // left, %3. A made two-pointer after ten seconds begins "OK_T2 1T 10".
    QString text =
        QStringLiteral("%1 %2 %3").arg(event->IdTipo(), event->IdGameTime()).arg(event->EventTime());
    // Game and timer events carry no player, so their text goes straight from the time to the
    // properties, as in "TIMER_PARTITA 1T 0 on".
    if (!event->IdPlayer().isEmpty()) text += " " + event->IdTeamPlayer() + "/" + event->IdPlayer();
    // Holds the old status until the new one is met, which works because StatusPrecedente stands
    // before NuovoStatus in the event. In the other order the text would begin with a bare ">".
    QString before;
    for (int i = 0; i < event->EventPropertyCount(); ++i) {
        const TQXProperty* p = event->EventProperty(i);
        // Only a positive increment needs a sign added; a negative one brings its own, so 1 reads
        // "+1" and -1 reads "-1".
        if (p->PropName() == "Incremento") text += (p->PropValue().toInt() > 0 ? " +" : " ") + p->PropValue();
        if (p->PropName() == "TimerAttivo") text += p->PropValue() == "0" ? " off" : " on";
        if (p->PropName() == "StatusPrecedente") before = p->PropValue();
        if (p->PropName() == "NuovoStatus") text += " " + before + ">" + p->PropValue();
    }
    return text;
}

// Changes a player's status through the engine, so the change is recorded as an event, unlike
// SetStatusEnum() in the tests below. The player is an index from 0: index 2 is the player with id
// "3".
void status(TQXGame* game, TQXTeam* team, int player, TStatusPlayer value) {
    QXEventi::CreaEventoPlayerCambiaStatus(team->Players(player), value, game->GetCurrentQuarter());
}

int played(const TQXTeam* team, int player) {
    return team->Players(player)->PlayedSeconds();
}

// One step of the scripted game and the state it must leave.
struct Step {
    // Names the step in each failure message, since all steps share one test function and a line
    // number alone would not tell which one failed.
    const char* name;
    // Gets the game as it was left by the steps before, so moving or removing a step changes what
    // the later ones must expect.
    std::function<void(TQXGame*)> action;
    // An empty list is a check too: it states that the step records nothing, as with a refused
    // start.
    QStringList events; // recorded by the step, in order
    const char* state;  // as state() reads it
    // Further checks run after events and state have matched. Left out, it is an empty function,
    // which tests as false and is skipped.
    std::function<void(TQXGame*)> also = {};
};

// The current quarter, its clock, whether it runs, the game's status, both scores, the scores as the
// quarter shows them and both sides' fouls in the quarter: "1T 50 on spInCorso points 2:3 shown 2 (2):3 (3)
// fouls 1:0".
QString state(const TQXGame* game) {
    // The running score and the quarter's own part are both shown: after a free throw in the
    // second quarter "3 (1)" means three points in the game, one of them in this quarter. Fouls
    // are the quarter's alone and start again at 0 in the next.
    const TQXQuarter* quarter = game->GetCurrentQuarter();
    // Each arg() call fills the lowest markers still open, so the calls must stay in the order of
    // the text. The two-text calls fill a pair at once.
    return QStringLiteral("%1 %2 %3 %4 points %5:%6 shown %7:%8 fouls %9:%10")
        .arg(quarter->Id())
        .arg(quarter->TempoMancanteInSecondi())
        .arg(game->Timer_active() ? "on" : "off", MScoring::StatusPartitaName(game->StatusEnum()))
        .arg(game->Team()->Points())
        .arg(game->Opponents()->Points())
        .arg(quarter->TextTeamPoints(), quarter->TextOpponents_Points())
        .arg(quarter->Team_Fouls())
        .arg(quarter->Opponents_Fouls());
}

} // namespace

// Qt Test runs each private slot as a test and calls a slot with the suffix _data first to get its
// rows. The base class holds the model registration and the regional settings for the whole run,
// so the slots need no set-up of their own.
class TestMScoringClock : public ModelFixture::ModelTest {
    Q_OBJECT

private slots:
    // A whole game recorded without any window: two players a side on court, one-minute quarters, two
    // fouls put a player out.
    void scriptedGame() {
        // Small numbers keep the script short: the third own player is the one substitute, a
        // quarter is 60 ticks, and a personal plus a technical foul reach the limit of two. The
        // opponents have no substitute.
        auto game = MakeGame(3, 2);
        game->SetDoubleTeam(true);
        game->SetNum_Players(2);
        game->SetRegular_quarter_count(2);
        game->SetRegular_Quarter_Duration(1);
        game->SetExtratime_Duration(1);
        game->SetFouls_for_expulsion(2);
        TQXTeam* own = game->Team();
        TQXTeam* opp = game->Opponents();

        // The lambdas capture the two team pointers by reference; both belong to the game, which
        // outlives the table. Expected times in events are seconds elapsed, while the state shows
        // seconds left, so 10 in one goes with 50 in the other.
        const Step steps[] = {
            {"own line-up",
             [&](TQXGame* g) { LineUp(g, own, 2); },
             {"STATUS_GIOCATORE 1T 0 LIO/1 sgInBench>sgInCampo",
              "STATUS_GIOCATORE 1T 0 LIO/2 sgInBench>sgInCampo"},
             "1T 60 off spDaSvolgere points 0:0 shown 0 (0):0 (0) fouls 0:0"},
            {"no start while the opponents are not lined up",
             [](TQXGame* g) { g->SetTimer_active(true); },
             {},
             "1T 60 off spDaSvolgere points 0:0 shown 0 (0):0 (0) fouls 0:0"},
            {"opponents' line-up",
             [&](TQXGame* g) { LineUp(g, opp, 2); },
             {"STATUS_GIOCATORE 1T 0 TIG/1 sgInBench>sgInCampo",
              "STATUS_GIOCATORE 1T 0 TIG/2 sgInBench>sgInCampo"},
             "1T 60 off spDaSvolgere points 0:0 shown 0 (0):0 (0) fouls 0:0"},
            {"start",
             [](TQXGame* g) {
                 // The zero tick changes the status from spDaSvolgere to spInCorso, and starting
                 // the timer then records its own event. Swapping the two lines would swap the
                 // expected events.
                 g->ClockTick(0);
                 g->SetTimer_active(true);
             },
             {"STATUS_PARTITA 1T 0 spDaSvolgere>spInCorso", "TIMER_PARTITA 1T 0 on"},
             "1T 60 on spInCorso points 0:0 shown 0 (0):0 (0) fouls 0:0",
             [&](TQXGame*) {
                 QVERIFY(own->Players(0)->SF() && own->Players(1)->SF() && !own->Players(2)->SF());
                 QVERIFY(opp->Players(1)->SF());
                 QCOMPARE(played(own, 0), 0);
             }},
            {"ten seconds",
             [](TQXGame* g) { Ticks(g, 10); },
             {},
             "1T 50 on spInCorso points 0:0 shown 0 (0):0 (0) fouls 0:0",
             [&](TQXGame*) {
                 // Ticks credit the players on court on both sides, here ten seconds each, and
                 // leave the one on the bench at 0.
                 QCOMPARE(played(own, 0), 10);
                 QCOMPARE(played(own, 2), 0);
                 QCOMPARE(played(opp, 1), 10);
             }},
            {"own two-pointer",
             [&](TQXGame*) { Record(own->Players(0), "OK_T2"); },
             {"OK_T2 1T 10 LIO/1 +1"},
             "1T 50 on spInCorso points 2:0 shown 2 (2):0 (0) fouls 0:0"},
            {"opponents' three-pointer",
             [&](TQXGame*) { Record(opp->Players(0), "OK_T3"); },
             {"OK_T3 1T 10 TIG/1 +1"},
             "1T 50 on spInCorso points 2:3 shown 2 (2):3 (3) fouls 0:0"},
            {"own foul",
             [&](TQXGame*) { Record(own->Players(0), "KO_PF"); },
             {"KO_PF 1T 10 LIO/1 +1"},
             "1T 50 on spInCorso points 2:3 shown 2 (2):3 (3) fouls 1:0"},
            {"the second foul puts the player out and stops the clock",
             [&](TQXGame*) { Record(own->Players(0), "KO_TF"); },
             {"KO_TF 1T 10 LIO/1 +1", "STATUS_GIOCATORE 1T 10 LIO/1 sgInCampo>sgFuoriFouls",
              "TIMER_PARTITA 1T 10 off"},
             "1T 50 off spInCorso points 2:3 shown 2 (2):3 (3) fouls 2:0",
             [&](TQXGame*) { QCOMPARE(own->Players(0)->StatusEnum(), sgFuoriFouls); }},
            {"no start with one player short and one on the bench",
             [](TQXGame* g) { g->SetTimer_active(true); },
             {},
             "1T 50 off spInCorso points 2:3 shown 2 (2):3 (3) fouls 2:0"},
            {"the foul taken back returns the player to the bench",
             [&](TQXGame*) { Record(own->Players(0), "KO_TF", -1); },
             {"KO_TF 1T 10 LIO/1 -1", "STATUS_GIOCATORE 1T 10 LIO/1 sgFuoriFouls>sgInBench"},
             "1T 50 off spInCorso points 2:3 shown 2 (2):3 (3) fouls 1:0"},
            {"substitute and restart",
             [&](TQXGame* g) {
                 // Taking the foul back put player 1 on the bench, not on court, so the side is
                 // still one short. Player 3 makes it two again, and the start refused before is
                 // now accepted.
                 status(g, own, 2, sgInCampo);
                 g->SetTimer_active(true);
             },
             {"STATUS_GIOCATORE 1T 10 LIO/3 sgInBench>sgInCampo", "TIMER_PARTITA 1T 10 on"},
             "1T 50 on spInCorso points 2:3 shown 2 (2):3 (3) fouls 1:0"},
            {"team rebound and time-out are team records, no events",
             [&](TQXGame*) {
                 // Neither call goes through the event list, so the step expects no events; the
                 // records are read back from the teams and the quarter instead.
                 own->NewTeamReb();
                 opp->NewTimeOut();
             },
             {},
             "1T 50 on spInCorso points 2:3 shown 2 (2):3 (3) fouls 1:0",
             [&](TQXGame* g) {
                 QCOMPARE(g->GetCurrentQuarter()->Team_TeamRebs(), 1);
                 QCOMPARE(own->Tot_TeamRebs(), 1);
                 QCOMPARE(opp->TimeOutCount(), 1);
                 // A time-out keeps the quarter and the time left on the clock when it was taken:
                 // ten of sixty seconds are gone, so it reads 00:50.
                 QCOMPARE(opp->GeTQXTimeOuts(0)->Quarter_Num(), 1);
                 QCOMPARE(opp->GeTQXTimeOuts(0)->TimerStr(), QStringLiteral("00:50"));
             }},
            {"the clock runs down to zero",
             [](TQXGame* g) { Ticks(g, 50); },
             {},
             "1T 0 on spInCorso points 2:3 shown 2 (2):3 (3) fouls 1:0",
             [&](TQXGame*) {
                 // Player 1 left after 10 seconds and player 3 played the remaining 50, while
                 // player 2 stayed for all 60. The own side's total is 120, two places for 60
                 // seconds.
                 QCOMPARE(played(own, 0), 10);
                 QCOMPARE(played(own, 1), 60);
                 QCOMPARE(played(own, 2), 50);
                 QCOMPARE(played(opp, 0), 60);
             }},
            {"the tick at zero stops the clock and credits nothing",
             [](TQXGame* g) { Ticks(g, 1); },
             {"TIMER_PARTITA 1T 60 off"},
             "1T 0 off spInCorso points 2:3 shown 2 (2):3 (3) fouls 1:0",
             [&](TQXGame*) { QCOMPARE(played(own, 1), 60); }},
            {"end of the first quarter",
             [](TQXGame* g) { g->EndQuarter(); },
             {"STATUS_PARTITA 1T 60 spInCorso>spIntervallo"},
             "2T 60 off spIntervallo points 2:3 shown 2 (0):3 (0) fouls 0:0"},
            {"a correction at full duration moves nothing",
             [](TQXGame* g) { g->ClockTick(1); },
             {"STATUS_PARTITA 2T 0 spIntervallo>spInCorso"},
             "2T 60 off spInCorso points 2:3 shown 2 (0):3 (0) fouls 0:0",
             [&](TQXGame*) { QCOMPARE(played(own, 1), 60); }},
            {"restart and a free throw levels the score",
             [&](TQXGame* g) {
                 // The correction in the step before already put the game in progress, so the
                 // start records the timer event alone.
                 g->SetTimer_active(true);
                 Record(own->Players(1), "OK_T1");
             },
             {"TIMER_PARTITA 2T 0 on", "OK_T1 2T 0 LIO/2 +1"},
             "2T 60 on spInCorso points 3:3 shown 3 (1):3 (0) fouls 0:0"},
            {"the second quarter runs out",
             [](TQXGame* g) { Ticks(g, 61); },
             {"TIMER_PARTITA 2T 60 off"},
             "2T 0 off spInCorso points 3:3 shown 3 (1):3 (0) fouls 0:0",
             [&](TQXGame*) { QCOMPARE(played(own, 1), 120); }},
            {"level after the regular quarters: extra time",
             [](TQXGame* g) { g->EndQuarter(); },
             {"STATUS_PARTITA 2T 60 spInCorso>spIntervallo"},
             "1S 60 off spIntervallo points 3:3 shown 3 (0):3 (0) fouls 0:0",
             [](TQXGame* g) { QVERIFY(g->GetCurrentQuarter()->Extratime()); }},
            {"extra time decides the game",
             [&](TQXGame* g) {
                 // The period is played in one step: the zero tick ends the break, 60 ticks empty
                 // the clock and the 61st stops it. The two points make it 5:3, so ending the
                 // period ends the game instead of adding another.
                 g->ClockTick(0);
                 g->SetTimer_active(true);
                 Record(own->Players(1), "OK_T2");
                 Ticks(g, 61);
                 g->EndQuarter();
             },
             {"STATUS_PARTITA 1S 0 spIntervallo>spInCorso", "TIMER_PARTITA 1S 0 on", "OK_T2 1S 0 LIO/2 +1",
              "TIMER_PARTITA 1S 60 off", "STATUS_PARTITA 1S 60 spInCorso>spTerminata"},
             "1S 0 off spTerminata points 5:3 shown 5 (2):3 (0) fouls 0:0"},
            {"an ended game neither ticks nor starts",
             [](TQXGame* g) {
                 // The status refuses both calls: the clock stays at 0 and no event is recorded.
                 g->ClockTick(-1);
                 g->SetTimer_active(true);
             },
             {},
             "1S 0 off spTerminata points 5:3 shown 5 (2):3 (0) fouls 0:0"},
            {"one more period after the end",
             [](TQXGame* g) { g->StartExtraTime(2); },
             {"STATUS_PARTITA 1S 60 spTerminata>spIntervallo"},
             "4T 120 off spIntervallo points 5:3 shown 5 (0):3 (0) fouls 0:0",
             [](TQXGame* g) {
                 // The added period counts as a regular quarter, so the count set to 2 becomes 3
                 // and Extratime() is false. Its id is "4T" because it comes fourth, after 1T, 2T
                 // and 1S, and the extra time before it keeps its place at index 2.
                 QCOMPARE(g->Regular_quarter_count(), 3);
                 QVERIFY(!g->GetCurrentQuarter()->Extratime());
                 QCOMPARE(g->GetCurrentQuarter()->Durata_minuti(), 2);
                 QCOMPARE(g->FindQuarter("4T"), g->GetCurrentQuarter());
                 QCOMPARE(g->FindQuarter("1S"), g->Quarters(2));
             }},
            {"reset",
             [](TQXGame* g) { g->Reset(); },
             {},
             "1T 60 off spDaSvolgere points 0:0 shown 0 (0):0 (0) fouls 0:0",
             [&](TQXGame* g) {
                 // Reset drops events, added quarters and the raised quarter count, but keeps the
                 // players and the event types. The count returns to the 2 set at the start, not
                 // to the 3 reached by the added period.
                 QCOMPARE(g->EventsCount(), 0);
                 QCOMPARE(g->QuartersCount(), 1);
                 QCOMPARE(g->Regular_quarter_count(), 2);
                 QCOMPARE(g->EventTypeCount(), 19);
                 QCOMPARE(own->PlayersCount(), 3);
                 for (TQXTeam* team : {own, opp})
                     for (int i = 0; i < team->PlayersCount(); ++i) {
                         // Everyone goes back to the bench, including those who ended on court, so
                         // a new line-up is needed before play.
                         QCOMPARE(team->Players(i)->StatusEnum(), sgInBench);
                         QCOMPARE(team->Players(i)->Total_Points(), 0);
                         QCOMPARE(team->Players(i)->GetTotalFouls(), 0);
                         QCOMPARE(team->Players(i)->PlayedSeconds(), 0);
                     }
                 QCOMPARE(own->Tot_TeamRebs(), 0);
                 QCOMPARE(opp->TimeOutCount(), 0);
             }},
            {"after the reset the numbering goes on",
             [&](TQXGame* g) { LineUp(g, own, 1); },
             {"STATUS_GIOCATORE 1T 0 LIO/1 sgInBench>sgInCampo"},
             "1T 60 off spDaSvolgere points 0:0 shown 0 (0):0 (0) fouls 0:0"},
        };

        // Runs over the whole script and is not set back at the reset, because event ids go on
        // counting from where they were.
        int nextId = 0;
        for (const Step& step : steps) {
            const QByteArray where = QByteArray("step: ") + step.name;
            // Events from this index on belong to the step. A reset shows as a count lower than
            // before, and reading then starts at 0; a step that empties the list must therefore
            // leave fewer events than it found.
            int from = game->EventsCount();
            step.action(game.get());
            if (game->EventsCount() < from) from = 0; // the list was emptied
            QStringList recorded;
            for (int i = from; i < game->EventsCount(); ++i) {
                recorded << describe(game->Events(i));
                QVERIFY2(game->Events(i)->Id() == QString::number(nextId++), where);
            }
            // Compares the whole list, so a missing, extra or misplaced event fails, and the
            // message prints what was recorded.
            if (recorded != step.events)
                QFAIL((where + ": events " + recorded.join(" | ").toUtf8()).constData());
            const QString now = state(game.get());
            if (now != step.state)
                QFAIL((where + ": state " + now.toUtf8() + ", expected " + step.state).constData());
            // The quarter carries the game's running score.
            const TQXQuarter* quarter = game->GetCurrentQuarter();
            if (quarter->TeamPoints() != own->Points() || quarter->Opponents_Points() != opp->Points())
                QFAIL((where + ": quarter points").constData());
            if (step.also) {
                step.also(game.get());
                // A failed check inside the lambda returns from the lambda alone. Without this
                // test the loop would go on with a game already known to be wrong.
                if (QTest::currentTestFailed()) QFAIL(where.constData());
            }
        }
    }

    void startNeedsACompleteLineUp_data() {
        QTest::addColumn<int>("onCourt");
        QTest::addColumn<int>("onBench");
        QTest::addColumn<bool>("starts");
        QTest::newRow("five on court") << 5 << 2 << true;
        QTest::newRow("four on court, bench left") << 4 << 3 << false;
        QTest::newRow("six on court, bench left") << 6 << 1 << false;
        // With an empty bench there is nobody to send on, so a short side may play; one player
        // waiting is enough to refuse the same four.
        QTest::newRow("four on court, nobody on the bench") << 4 << 0 << true;
        QTest::newRow("no players at all") << 0 << 0 << true;
    }
    void startNeedsACompleteLineUp() {
        QFETCH(int, onCourt);
        QFETCH(int, onBench);
        QFETCH(bool, starts);
        // The number of players a side is left at its default, and the rows treat five on court as
        // complete. The opponents have no players, so the own side alone decides.
        auto game = MakeGame(onCourt + onBench, 0);
        for (int i = 0; i < onCourt; ++i)
            game->Team()->Players(i)->SetStatusEnum(sgInCampo);
        const int events = game->EventsCount();
        game->SetTimer_active(true);
        QCOMPARE(game->Timer_active(), starts);
        // An accepted start records one event and a refused one records none, so a refusal leaves
        // no trace in the game.
        QCOMPARE(game->EventsCount(), events + (starts ? 1 : 0));
    }

    void startNeedsAPlayableGameWithTimeLeft_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("clock");
        QTest::addColumn<bool>("starts");
        QTest::newRow("not played yet") << int(spDaSvolgere) << 600 << true;
        // A single second left is enough to start; the last row shows that zero is not.
        QTest::newRow("in progress") << int(spInCorso) << 1 << true;
        QTest::newRow("at a break") << int(spIntervallo) << 600 << true;
        QTest::newRow("ended") << int(spTerminata) << 600 << false;
        QTest::newRow("suspended") << int(spSospesa) << 600 << false;
        QTest::newRow("clock at zero") << int(spInCorso) << 0 << false;
    }
    void startNeedsAPlayableGameWithTimeLeft() {
        QFETCH(int, status);
        QFETCH(int, clock);
        QFETCH(bool, starts);
        // A game without players passes the line-up check, so status and clock alone decide the
        // outcome here.
        auto game = MakeGame(0, 0);
        game->SetStatus(status);
        game->GetCurrentQuarter()->SetTimer(MScoring::SecondsToTime(clock));
        // Asking and doing must agree: the query gives the same answer as the start that follows
        // it.
        QCOMPARE(game->CanStartTimer(), starts);
        game->SetTimer_active(true);
        QCOMPARE(game->Timer_active(), starts);
        QCOMPARE(game->EventsCount(), starts ? 1 : 0);
    }

    void clockCorrections_data() {
        QTest::addColumn<int>("clock");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("clockAfter");
        QTest::addColumn<int>("playedAfter");
        QTest::addColumn<bool>("running");
        QTest::newRow("tick") << 300 << -1 << 299 << 101 << true;
        // Reaching zero does not stop the clock. It takes one more tick, the next row, which
        // credits no time.
        QTest::newRow("one second left") << 1 << -1 << 0 << 101 << true;
        QTest::newRow("tick at zero stops") << 0 << -1 << 0 << 100 << false;
        // A positive delta gives time back to the clock and takes it from the player: 300 becomes
        // 301 and 100 played seconds become 99.
        QTest::newRow("correction back") << 300 << 1 << 301 << 99 << true;
        QTest::newRow("correction at full duration") << 600 << 1 << 600 << 100 << true;
        QTest::newRow("start tick") << 600 << 0 << 600 << 100 << true;
    }
    void clockCorrections() {
        QFETCH(int, clock);
        QFETCH(int, delta);
        QFETCH(int, clockAfter);
        QFETCH(int, playedAfter);
        QFETCH(bool, running);
        auto game = MakeGame(1, 0);
        game->SetNum_Players(1);
        TQXPlayer* player = game->Team()->Players(0);
        player->SetStatusEnum(sgInCampo);
        player->SetPlayedSeconds(100);
        // Puts the game in progress beforehand; otherwise the tick under test would record a
        // change of status and the event comparison at the end would fail.
        game->ClockTick(0);
        // The clock cannot be started at zero, so the row with 0 starts at 1 and gets its real
        // value once the clock is running.
        game->GetCurrentQuarter()->SetTimer(MScoring::SecondsToTime(qMax(clock, 1)));
        game->SetTimer_active(true);
        game->GetCurrentQuarter()->SetTimer(MScoring::SecondsToTime(clock));
        const int events = game->EventsCount();
        game->ClockTick(delta);
        QCOMPARE(game->GetCurrentQuarter()->TempoMancanteInSecondi(), clockAfter);
        QCOMPARE(player->PlayedSeconds(), playedAfter);
        QCOMPARE(game->Timer_active(), running);
        // The one event a tick may add here is the stop at zero; an ordinary tick or correction
        // records nothing.
        QCOMPARE(TypesFrom(game.get(), events), running ? QStringList() : QStringList{"TIMER_PARTITA"});
    }

    // A player on court from the first to the last second of a quarter is credited its length, not a
    // second more or less: neither the scout's correction at the full duration nor the tick that stops
    // the clock at zero moves the clock, so neither moves the minutes.
    void aWholeQuarterOnCourtCreditsItsLength() {
        auto game = MakeGame(1, 0);
        game->SetNum_Players(1);
        TQXPlayer* player = game->Team()->Players(0);
        player->SetStatusEnum(sgInCampo);
        TQXQuarter* quarter = game->GetCurrentQuarter();
        const int length = quarter->TempoMancanteInSecondi();
        game->ClockTick(0);
        game->SetTimer_active(true);
        game->ClockTick(1);
        int ticks = 0;
        // The limit ends the loop if the clock never stops. It lets one tick too many through, so
        // with a length of 600 a late stop gives 602 instead of the expected 601.
        while (game->Timer_active() && ticks <= length + 1) {
            game->ClockTick(-1);
            ++ticks;
        }
        QCOMPARE(ticks, length + 1);
        QCOMPARE(quarter->TempoMancanteInSecondi(), 0);
        QCOMPARE(player->PlayedSeconds(), length);
    }

    void aGameWithoutQuarterNeverFaults() {
        auto game = MakeGame(1, 0);
        game->Team()->Players(0)->SetStatusEnum(sgInCampo);
        game->ClockTick(0);
        game->SetTimer_active(true);
        QVERIFY(game->Timer_active());
        const int events = game->EventsCount();
        // Removes the quarters while the clock runs, so the calls below meet a running game with
        // no current quarter.
        game->ClearQuarters();
        game->ClockTick(-1);
        game->EndQuarter();
        QVERIFY(!game->CanStartTimer());
        // Time-outs and team rebounds are filed under a quarter; with none, the calls return null
        // and the totals stay at 0.
        QCOMPARE(game->Team()->NewTimeOut(), nullptr);
        QCOMPARE(game->Opponents()->NewTeamReb(), nullptr);
        QCOMPARE(game->Opponents()->Tot_TeamRebs(), 0);
        game->SetTimer_active(false);
        QVERIFY(!game->Timer_active());
        // The clock can still be stopped, but the stop leaves no event, and the events recorded
        // earlier outlive the quarters.
        QCOMPARE(game->EventsCount(), events);
        QCOMPARE(game->QuartersCount(), 0);
    }

    void endOfRegularQuarters_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("quarter");
        QTest::newRow("level: extra time") << 0 << "spIntervallo"
                                           << "1S";
        QTest::newRow("decided: the end") << 2 << "spTerminata"
                                          << "4T";
    }
    void endOfRegularQuarters() {
        QFETCH(int, points);
        QFETCH(QString, status);
        QFETCH(QString, quarter);
        auto game = MakeGame(1, 0);
        game->ClockTick(0);
        // Three calls lead from 1T to 4T. Quarters can be ended with time left on the clock, so no
        // ticks are needed.
        for (int q = 1; q < 4; ++q)
            game->EndQuarter();
        // Ends the break, so that the status event checked below comes from a game in progress.
        game->ClockTick(0);
        QCOMPARE(game->GetCurrentQuarter()->Id(), QStringLiteral("4T"));
        if (points) Record(game->Team()->Players(0), "OK_T2");
        game->EndQuarter();
        QCOMPARE(Properties(LastEvent(game.get())).last(), "NuovoStatus=str:" + status);
        QCOMPARE(game->GetCurrentQuarter()->Id(), quarter);
        // A decided game stays in its last quarter of 10 minutes; a level one moves to an extra
        // time of 5, both being the defaults.
        QCOMPARE(game->GetCurrentQuarter()->Durata_minuti(), points ? 10 : 5);
    }

    void extraTimeAfterTheEndAndReset() {
        auto game = MakeGame(1, 0);
        game->ClockTick(0);
        Record(game->Team()->Players(0), "OK_T2");
        // The lead of 2:0 makes the fourth call end the game instead of opening extra time.
        for (int q = 1; q <= 4; ++q)
            game->EndQuarter();
        QCOMPARE(game->StatusEnum(), spTerminata);
        const int events = game->EventsCount();
        // A length of 60 minutes is refused before anything changes: no event is added and there
        // are still four quarters, so a valid call can follow.
        QVERIFY_THROWS_EXCEPTION(EConvertError, game->StartExtraTime(60));
        QCOMPARE(game->EventsCount(), events);
        QCOMPARE(game->QuartersCount(), 4);

        game->StartExtraTime(5);
        QCOMPARE(game->GetCurrentQuarter()->Id(), QStringLiteral("5T"));
        QCOMPARE(game->GetCurrentQuarter()->Durata_minuti(), 5);
        QCOMPARE(game->GetCurrentQuarter()->TempoMancanteInSecondi(), 300);
        QVERIFY(!game->GetCurrentQuarter()->Extratime());
        QCOMPARE(game->Regular_quarter_count(), 5);
        QCOMPARE(game->StatusEnum(), spIntervallo);

        // Read before the reset and compared with the first event after it: the reset must neither
        // restart the sequence nor use up a number.
        const QString nextId = QString::number(game->IdSequence()->NextId());
        game->Reset();
        QCOMPARE(game->Regular_quarter_count(), 4);
        QCOMPARE(game->GetCurrentQuarter()->Id(), QStringLiteral("1T"));
        QCOMPARE(game->GetCurrentQuarter()->Durata_minuti(), 10);
        QCOMPARE(game->Team()->Players(0)->Counter("OK_T2"), 0);
        LineUp(game.get(), game->Team(), 1);
        QCOMPARE(LastEvent(game.get())->Id(), nextId);
    }

    // The count the scout set is the document's: a game extended, saved and opened again (in a later
    // run of the program) goes back to it on reset, in either document form. A document written before
    // the count was kept still opens, with nothing to go back to.
    void resetAfterReopeningRestoresTheRegularQuarters_data() {
        QTest::addColumn<bool>("binary");
        QTest::addColumn<bool>("older");
        QTest::addColumn<int>("afterReset");
        QTest::newRow("xml") << false << false << 4;
        QTest::newRow("binary") << true << false << 4;
        // Without the stored count the reset has no earlier value to return to and keeps the 5
        // found in the document.
        QTest::newRow("written before the count was kept") << false << true << 5;
    }
    void resetAfterReopeningRestoresTheRegularQuarters() {
        QFETCH(bool, binary);
        QFETCH(bool, older);
        QFETCH(int, afterReset);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("extended.qxgame"));
        {
            // The inner scope destroys the extended game before the file is opened, so the later
            // checks rest on the document alone.
            auto game = MakeGame(1, 0);
            game->ClockTick(0);
            Record(game->Team()->Players(0), "OK_T2");
            for (int q = 1; q <= 4; ++q)
                game->EndQuarter();
            game->StartExtraTime(5);
            if (binary)
                game->SaveToBinaryFile(file);
            else
                game->SaveToFile(file);
        }
        // Turns the saved text document into the older form by cutting out one element. This needs
        // the text form, so a row must not set both flags.
        if (older) {
            QFile document(file);
            QVERIFY(document.open(QIODevice::ReadWrite));
            QString text = QString::fromUtf8(document.readAll());
            text.remove(QRegularExpression(
                QStringLiteral("\\s*<Original_quarter_count>\\d*</Original_quarter_count>")));
            QVERIFY(!text.contains(QStringLiteral("Original_quarter_count")));
            // Reading left the position at the end of the old text. Emptying the file does not
            // move it, so without the seek the new text would begin after a gap.
            document.resize(0);
            document.seek(0);
            document.write(text.toUtf8());
        }
        // The same call opens the text and the binary form; the test does not say which one it is.
        const TVaultPtr<TQXGame> opened = TQXGame::OpenDocument(file);
        QCOMPARE(opened->Regular_quarter_count(), 5);
        QCOMPARE(opened->QuartersCount(), 5);
        opened->Reset();
        QCOMPARE(opened->Regular_quarter_count(), afterReset);
        QCOMPARE(opened->QuartersCount(), 1);
    }

    void suspensionAndReactivation() {
        auto game = MakeGame(1, 0);
        // One player on court and nobody on the bench counts as a complete line-up, so in this
        // test the status alone can refuse a start.
        game->Team()->Players(0)->SetStatusEnum(sgInCampo);
        game->ClockTick(0);
        game->SetTimer_active(true);
        game->SetTimer_active(false);
        QXEventi::CreaEventoPartitaCambiaStatus(spSospesa, game->GetCurrentQuarter());
        QVERIFY(!game->CanStartTimer());
        game->SetTimer_active(true);
        QVERIFY(!game->Timer_active());
        // Setting the status back is enough to allow a start, but the clock does not start by
        // itself.
        QXEventi::CreaEventoPartitaCambiaStatus(spInCorso, game->GetCurrentQuarter());
        game->SetTimer_active(true);
        QVERIFY(game->Timer_active());
    }
};

// Runs the tests with a core application and no windows, so no display is needed.
QTEST_GUILESS_MAIN(TestMScoringClock)
#include "tst_MScoringClock.moc"
