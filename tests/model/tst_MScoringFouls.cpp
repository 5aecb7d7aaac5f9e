/*
 * Checks how fouls, points and rebounds move from a player's counters into the figures of the side
 * and of the current quarter, and what they set off: a stopped clock, a player sent out, a
 * scoreboard refresh. Record stands for one entry made by the scout; the tests then compare the
 * events it left in the game, in order, with the counters. Most of them run the clock or end a
 * quarter first, because a figure goes to whichever quarter is current at that moment. The side's
 * totals are read after ComputeTotals.
 */
#include "EngineFixture.h"

#include <QTest>

using namespace EngineFixture;

namespace {

// Counts how often the game asks for a refresh. What it would show does not matter here, so the
// game passed in is ignored.
class CountingScoreboard : public IQXScoreboardView {
public:
    void Assign(TQXGame*) override { ++assigned; }
    void SetVisible(bool) override {}
    int assigned = 0;
};

} // namespace

class TestMScoringFouls : public ModelFixture::ModelTest {
    Q_OBJECT

private slots:
    void percentages_data() {
        QTest::addColumn<int>("made");
        QTest::addColumn<int>("missed");
        QTest::addColumn<double>("percentage");
        QTest::addColumn<QString>("text");
        // 200.0 keeps the division in floating point; with 200 / 3 the expected value would be cut
        // to 66.
        QTest::newRow("2 of 3") << 2 << 1 << 200.0 / 3 << "66.7";
        // Without any attempt the number is -1 and the text is empty, which sets it apart from 0
        // of 3, a true 0.0.
        QTest::newRow("no shots") << 0 << 0 << -1.0 << "";
        QTest::newRow("4 of 4") << 4 << 0 << 100.0 << "100.0";
        QTest::newRow("0 of 3") << 0 << 3 << 0.0 << "0.0";
        // 6.25 must become 6.3. Rounding halves to even would give 6.2, and 1.2 for the 1.25 of
        // the last row.
        QTest::newRow("1 of 16: half rounds up") << 1 << 15 << 6.25 << "6.3";
        QTest::newRow("3 of 8: half rounds up") << 3 << 5 << 37.5 << "37.5";
        QTest::newRow("1 of 80") << 1 << 79 << 1.25 << "1.3";
    }
    void percentages() {
        QFETCH(int, made);
        QFETCH(int, missed);
        QFETCH(double, percentage);
        QFETCH(QString, text);
        auto game = MakeGame(1, 0);
        TQXPlayer* player = game->Team()->Players(0);
        player->SetCounter("OK_T1", made);
        player->SetCounter("KO_T1", missed);
        // QCOMPARE allows doubles a tiny relative difference, so 200.0 / 3 need not match to the
        // last bit.
        QCOMPARE(player->PERC_T1(), percentage);
        QCOMPARE(player->PER_T1(), text);
        QCOMPARE(player->TOT_T1(), made + missed);
        // The side has a single player, so once its totals are worked out they must equal his.
        game->Team()->ComputeTotals();
        QCOMPARE(game->Team()->CAvg_T1(), text);
        QCOMPARE(game->Team()->TOT_T1(), made + missed);
    }

    void quarterFoulsBySide_data() {
        QTest::addColumn<bool>("doubleTeam");
        QTest::addColumn<bool>("ownPlayer");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("teamFouls");
        QTest::addColumn<int>("opponentsFouls");
        QTest::newRow("own personal foul") << true << true << "KO_PF" << 1 << 0;
        QTest::newRow("own technical foul") << false << true << "KO_TF" << 1 << 0;
        QTest::newRow("opponent's personal foul") << true << false << "KO_PF" << 0 << 1;
        // With one team recorded, a foul drawn by an own player is the one sign of the opponent's
        // foul, so it counts for the other side.
        QTest::newRow("foul received, single team") << false << true << "OK_FA" << 0 << 1;
        // With both teams recorded the opponent's foul is entered for the opponent himself, as in
        // the third row; counting it here too would count it twice.
        QTest::newRow("foul received, both teams recorded") << true << true << "OK_FA" << 0 << 0;
    }
    void quarterFoulsBySide() {
        QFETCH(bool, doubleTeam);
        QFETCH(bool, ownPlayer);
        QFETCH(QString, code);
        QFETCH(int, teamFouls);
        QFETCH(int, opponentsFouls);
        auto game = MakeGame(1, 1);
        game->SetDoubleTeam(doubleTeam);
        TQXPlayer* player = (ownPlayer ? game->Team() : game->Opponents())->Players(0);
        QXEventi::CreaEventoPlayerIncProp(player, code, 1, game->GetCurrentQuarter());
        QCOMPARE(game->GetCurrentQuarter()->Team_Fouls(), teamFouls);
        QCOMPARE(game->GetCurrentQuarter()->Opponents_Fouls(), opponentsFouls);
    }

    void foulsStopTheClockWhenAsked_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("autoStop");
        QTest::addColumn<QStringList>("events");
        // The foul comes first and the clock event follows from it. The order is part of what is
        // checked.
        QTest::newRow("personal foul") << "KO_PF" << true << QStringList{"KO_PF", "TIMER_PARTITA"};
        QTest::newRow("technical foul") << "KO_TF" << true << QStringList{"KO_TF", "TIMER_PARTITA"};
        QTest::newRow("foul received") << "OK_FA" << true << QStringList{"OK_FA", "TIMER_PARTITA"};
        QTest::newRow("not asked") << "KO_PF" << false << QStringList{"KO_PF"};
        QTest::newRow("no foul") << "OK_ST" << true << QStringList{"OK_ST"};
    }
    void foulsStopTheClockWhenAsked() {
        QFETCH(QString, code);
        QFETCH(bool, autoStop);
        QFETCH(QStringList, events);
        auto game = MakeGame(1, 0);
        game->SetAutoStopTimeOnFouls(autoStop);
        TQXPlayer* player = game->Team()->Players(0);
        player->SetStatusEnum(sgInCampo);
        game->ClockTick(0);
        game->SetTimer_active(true);
        // Taken after the set-up, so that the events of the line-up and of the clock start stay
        // out of the comparison.
        const int from = game->EventsCount();
        Record(player, code);
        QCOMPARE(TypesFrom(game.get(), from), events);
        // A single event means that nothing stopped the clock, so it must still be running; a
        // second event is the stop itself.
        QCOMPARE(game->Timer_active(), events.size() == 1);
        QCOMPARE(player->Counter(code), 1);
    }

    void foulLimit() {
        auto game = MakeGame(6, 0);
        TQXPlayer* player = game->Team()->Players(0);
        LineUp(game.get(), game->Team(), 5);
        game->ClockTick(0);
        game->SetTimer_active(true);
        // Three personal fouls and the technical one below make four, one short of the default
        // limit of five. Nothing but the foul is recorded then and the clock runs on.
        for (int i = 0; i < 3; ++i)
            Record(player, "KO_PF");
        int from = game->EventsCount();
        Record(player, "KO_TF");
        QCOMPARE(TypesFrom(game.get(), from), QStringList{"KO_TF"});
        QVERIFY(game->Timer_active());

        from = game->EventsCount();
        Record(player, "KO_PF");
        // The fifth foul sets off two more events: the player's change of status and then the stop
        // of the clock. The automatic stop on fouls was not asked for here; it is reaching the
        // limit that stops play.
        QCOMPARE(TypesFrom(game.get(), from), (QStringList{"KO_PF", "STATUS_GIOCATORE", "TIMER_PARTITA"}));
        // The second of the three events is the change of status, and its last property holds the
        // new one.
        QCOMPARE(Properties(game->Events(from + 1)).last(), QStringLiteral("NuovoStatus=str:sgFuoriFouls"));
        QCOMPARE(player->StatusEnum(), sgFuoriFouls);
        // Personal and technical fouls count together: 4 + 1.
        QCOMPARE(player->GetTotalFouls(), 5);

        // A sixth foul: already out, the clock already stopped.
        from = game->EventsCount();
        Record(player, "KO_PF");
        QCOMPARE(TypesFrom(game.get(), from), QStringList{"KO_PF"});

        // Six less one is five, still at the limit, so the player stays out.
        Record(player, "KO_PF", -1);
        QCOMPARE(player->StatusEnum(), sgFuoriFouls);
        // Going from five to four lifts the exclusion. The player comes back to the bench, not to
        // the court, and no event starts the clock again.
        from = game->EventsCount();
        Record(player, "KO_PF", -1);
        QCOMPARE(TypesFrom(game.get(), from), (QStringList{"KO_PF", "STATUS_GIOCATORE"}));
        QCOMPARE(player->StatusEnum(), sgInBench);
        QCOMPARE(player->GetTotalFouls(), 4);
    }

    void countersIgnoreNegativeValues() {
        auto game = MakeGame(1, 0);
        TQXPlayer* player = game->Team()->Players(0);
        player->SetCounter("OK_T3", 2);
        player->SetCounter("KO_PF", 1);
        // A negative value is dropped as a whole: the counter keeps 2 and is not set to 0, so the
        // points stay 2 * 3 = 6 and the quarter's foul stays too.
        player->SetCounter("OK_T3", -1);
        player->SetCounter("KO_PF", -1);
        QCOMPARE(player->Counter("OK_T3"), 2);
        QCOMPARE(game->Team()->Points(), 6);
        QCOMPARE(game->GetCurrentQuarter()->Team_Fouls(), 1);
    }

    void pointsMoveTheQuarterScore() {
        auto game = MakeGame(1, 1);
        CountingScoreboard scoreboard;
        game->SetFrameTabellone(&scoreboard);
        game->ClockTick(0);
        // The opponents score in the first quarter and the own side in the second, so that running
        // and partial points differ.
        Record(game->Opponents()->Players(0), "OK_T2");
        game->EndQuarter();
        // Read after the quarter has ended, so that only refreshes caused by the three-pointer are
        // counted.
        const int refreshes = scoreboard.assigned;
        Record(game->Team()->Players(0), "OK_T3");
        const TQXQuarter* quarter = game->GetCurrentQuarter();
        QCOMPARE(game->Team()->Points(), 3);
        QCOMPARE(quarter->TeamPoints(), 3);
        QCOMPARE(quarter->Team_Partial_Points(), 3);
        // The first number is the running score and the one in brackets belongs to this quarter.
        // The opponents' 2 is carried over from the first quarter, so their partial is 0.
        QCOMPARE(quarter->TextTeamPoints(), QStringLiteral("3 (3)"));
        QCOMPARE(quarter->TextOpponents_Points(), QStringLiteral("2 (0)"));
        QVERIFY(scoreboard.assigned > refreshes);
        // The scoreboard is declared after the game and so destroyed before it; the link is cut
        // while both still exist.
        game->SetFrameTabellone(nullptr);
    }

    // Taken back in a quarter that has none of them yet: the own side's figures of that quarter go to
    // -1, so that the quarters add up to the game's; the opponents' stop at 0.
    void takenBackInALaterQuarter_data() {
        QTest::addColumn<bool>("ownTeam");
        QTest::addColumn<int>("later");
        QTest::newRow("own team") << true << -1;
        QTest::newRow("opponents") << false << 0;
    }
    void takenBackInALaterQuarter() {
        QFETCH(bool, ownTeam);
        QFETCH(int, later);
        auto game = MakeGame(1, 1);
        // The opponents need their own recorded players here, since the second row enters the foul
        // for one of them.
        game->SetDoubleTeam(true);
        TQXTeam* team = ownTeam ? game->Team() : game->Opponents();
        game->ClockTick(0);
        Record(team->Players(0), "KO_PF");
        team->NewTeamReb();
        game->EndQuarter();
        // The foul and the rebound were made in the first quarter but are taken back in the
        // second, where both figures start at 0.
        Record(team->Players(0), "KO_PF", -1);
        team->RemoveTeamReb(team->GeTQXTeamRebs(0));
        const TQXQuarter* first = game->Quarters(0);
        const TQXQuarter* quarter = game->GetCurrentQuarter();
        QCOMPARE(ownTeam ? quarter->Team_Fouls() : quarter->Opponents_Fouls(), later);
        QCOMPARE(ownTeam ? quarter->Team_TeamRebs() : quarter->Opponents_TeamRebs(), later);
        QCOMPARE(ownTeam ? quarter->Opponents_Fouls() : quarter->Team_Fouls(), 0);
        // The first quarter keeps what was recorded in it. For the own side 1 + -1 = 0 then agrees
        // with the player's counter.
        QCOMPARE(ownTeam ? first->Team_Fouls() : first->Opponents_Fouls(), 1);
        QCOMPARE(ownTeam ? first->Team_TeamRebs() : first->Opponents_TeamRebs(), 1);
        QCOMPARE(team->Players(0)->Counter("KO_PF"), 0);
        QCOMPARE(team->Tot_TeamRebs(), 0);
        // a foul recorded again afterwards counts from there
        Record(team->Players(0), "KO_PF");
        // From -1 the own side comes back to 0, while the opponents, held at 0, go to 1.
        QCOMPARE(ownTeam ? quarter->Team_Fouls() : quarter->Opponents_Fouls(), later + 1);
    }

    void teamTotals() {
        auto game = MakeGame(5, 0);
        TQXTeam* team = game->Team();
        team->Players(0)->SetCounter("OK_DEF", 4);
        // Rebounds credited to the team belong to no player: they raise the total to 4 + 2 = 6 but
        // leave the OK_DEF counter at 4.
        team->NewTeamReb();
        team->NewTeamReb();
        team->Players(1)->SetCounter("OK_T2", 3);
        team->Players(1)->SetCounter("KO_T2", 5);
        team->Players(2)->SetCounter("OK_T2", 1);
        for (int i = 0; i < 5; ++i)
            team->Players(i)->SetPlayedSeconds(40 * 60);
        team->ComputeTotals();
        QCOMPARE(team->Total_Rebounds(), 6);
        QCOMPARE(team->Counter("OK_DEF"), 4);
        QCOMPARE(team->Counter("OK_T2"), 4);
        // Made 3 + 1 and missed 5 give 9 attempts, and 4 of 9 is 44.4 per cent.
        QCOMPARE(team->TOT_T2(), 9);
        QCOMPARE(team->CAvg_T2(), QStringLiteral("44.4"));
        QCOMPARE(team->CAvg_T3(), QString());
        // Five players at 40 minutes each; the minutes run past 60 without turning into hours.
        QCOMPARE(team->TimeStr(), QStringLiteral("200:00"));
        // The most attempts by one player, 3 + 5 for the second one, not the side's 9.
        QCOMPARE(team->MaxShotAttempts(), 8);
        QCOMPARE(team->Points(), 8);
    }

    // The opponents of a one-team game are not recorded player by player: their fouls total is every
    // foul recorded for them, clicked on the scoreboard or drawn by a player of the scout's, in every
    // period; the scout's side still totals its players' fouls.
    void foulsOfASideWithoutPlayers() {
        auto game = MakeGame(5, 0);
        game->SetDoubleTeam(false);
        TQXTeam* opponents = game->Opponents();
        game->ClockTick(0);
        // This is what a click on the scoreboard does: it sets the running total one higher, and
        // the difference goes to the current quarter.
        opponents->SetTot_Fouls(opponents->Tot_Fouls() + 1);
        Record(game->Team()->Players(0), "OK_FA");
        Record(game->Team()->Players(1), "KO_PF");
        game->EndQuarter();
        opponents->SetTot_Fouls(opponents->Tot_Fouls() + 2);
        Record(game->Team()->Players(1), "KO_PF");
        // One clicked and one drawn in the first quarter, two clicked in the second.
        QCOMPARE(game->Quarters(0)->Opponents_Fouls(), 2);
        QCOMPARE(game->Quarters(1)->Opponents_Fouls(), 2);
        opponents->ComputeTotals();
        game->Team()->ComputeTotals();
        // The total is the sum of the quarters, 2 + 2, and it is all entered as personal fouls
        // because nothing tells the kinds apart. Tot_Fouls holds just the clicked ones, 1 + 2 = 3.
        QCOMPARE(opponents->Counter("KO_PF"), 4);
        QCOMPARE(opponents->Counter("KO_TF"), 0);
        QCOMPARE(game->Team()->Counter("KO_PF"), 2);
        // and nothing moved by working them out
        QCOMPARE(opponents->Tot_Fouls(), 3);
        QCOMPARE(game->Quarters(1)->Opponents_Fouls(), 2);
        QCOMPARE(game->Quarters(1)->Team_Fouls(), 1);
    }
};

// Needs no display: the test builds nothing visible, and its scoreboard is a plain object that
// counts.
QTEST_GUILESS_MAIN(TestMScoringFouls)
#include "tst_MScoringFouls.moc"
