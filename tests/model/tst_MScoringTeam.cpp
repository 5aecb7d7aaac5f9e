#include "ModelFixture.h"

#include "persistence/object/VaultAttributes.h"
#include "platform/ClassRegistry.h"
#include "platform/Exceptions.h"

#include <QTest>

using ModelFixture::AddPlayer;
using ModelFixture::Make;

namespace {

class FakeOnCourt : public IQXPlayerView {
public:
    void AssignPlayer(TQXPlayer*, TRefreshModes m) override {
        ++assigned;
        modes = m;
    }
    void SetVisible(bool v) override {
        if (failToHide && !v) throw EInvalidOperation(QStringLiteral("view gone"));
        visible = v;
    }
    int assigned = 0;
    TRefreshModes modes;
    bool visible = false;
    bool failToHide = false;
};

class FakeBench : public IQXBenchView {
public:
    void Assign(TQXPlayer*) override { ++assigned; }
    void SetVisible(bool v) override { visible = v; }
    int assigned = 0;
    bool visible = true;
};

class FakeScoreboard : public IQXScoreboardView {
public:
    void Assign(TQXGame*) override { ++assigned; }
    void SetVisible(bool) override {}
    int assigned = 0;
};

// A started game in its second quarter with four minutes and thirty-one seconds left.
TVaultPtr<TQXGame> gameInSecondQuarter() {
    auto game = Make<TQXGame>();
    game->Team()->SetLable("OWN");
    game->Opponents()->SetLable("OPP");
    game->SetStatusEnum(spInCorso);
    game->NewQuarter()->SetTimer(DateTime::EncodeTime(0, 4, 31, 0));
    return game;
}

} // namespace

class TestMScoringTeam : public ModelFixture::ModelTest {
    Q_OBJECT

private slots:
    void cleanupTestCase() {
        MScoring::SetImagesPathProvider({});
        MScoring::SetWorkingPathProvider({});
    }

    void labelSetsTheId() {
        auto team = Make<TQXTeam>();
        team->SetLable("Abc ");
        QCOMPARE(team->Lable(), QStringLiteral("Abc"));
        QCOMPARE(team->Id(), QStringLiteral("ABC "));
        QCOMPARE(team->Jersey_Color(), 0);
        QCOMPARE(team->Number_Color(), 0);
    }

    void sex_data() {
        QTest::addColumn<bool>("team");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("team lower f") << true << "f"
                                      << "F";
        QTest::newRow("team mixed") << true << "x"
                                    << "X";
        QTest::newRow("team other letter keeps") << true << "Q"
                                                 << "M";
        QTest::newRow("team empty clears") << true << ""
                                           << "";
        QTest::newRow("player mixed") << false << "x"
                                      << "X";
        QTest::newRow("player other letter keeps") << false << "Q"
                                                   << "M";
        QTest::newRow("player lower f") << false << "f"
                                        << "F";
        QTest::newRow("player empty clears") << false << ""
                                             << "";
    }
    void sex() {
        QFETCH(bool, team);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        TVaultPtr<TNVVaultObject> object(team ? static_cast<TNVVaultObject*>(Make<TQXTeam>().release())
                                              : Make<TQXPlayer>().release());
        SetPropValue(object.get(), "Sex", "M");
        SetPropValue(object.get(), "Sex", text);
        QCOMPARE(GetPropValue(object.get(), "Sex").toString(), stored);
    }

    void allowedSexValues() {
        auto team = Make<TQXTeam>();
        QStringList values{"kept"}, captions;
        team->GetAttributeValues("sex", values);
        team->GetAttributeValueCaptions("SEX", captions);
        QCOMPARE(values, (QStringList{"kept", "M", "F", "X"}));
        QCOMPARE(captions.size(), 3);
        QStringList none;
        team->GetAttributeValues("Lable", none);
        QVERIFY(none.isEmpty());
    }

    void pictures() {
        MScoring::SetImagesPathProvider([] { return QStringLiteral("/opt/courtlog/Images/"); });
        MScoring::SetWorkingPathProvider([] { return QStringLiteral("/home/scout/Courtlog/"); });
        auto player = Make<TQXPlayer>();
        QCOMPARE(player->PictureNoImage(), QStringLiteral("X-NoImage.svg"));
        QCOMPARE(player->AttributeByName("PictureNoImage")->AsString(), QStringLiteral("X-NoImage.svg"));
        player->SetSex("F");
        QCOMPARE(player->PictureNoImage(), QStringLiteral("F-NoImage.svg"));
        QCOMPARE(player->GetNoImageFullPath(), QStringLiteral("/opt/courtlog/Images/F-NoImage.svg"));
        player->SetPicture("rossi.jpg");
        QCOMPARE(player->PictureNoImage(), QStringLiteral("rossi.jpg"));
        player->SetPicture(QString());
        QCOMPARE(player->AttributeByName("PictureNoImage")->AsString(), QStringLiteral("F-NoImage.svg"));

        auto team = Make<TQXTeam>();
        team->SetLogo("logo.png");
        team->SetLogoFullPath("ignored");
        QCOMPARE(team->LogoFullPath(), QStringLiteral("/home/scout/Courtlog/logo.png"));
    }

    void newPlayer() {
        auto player = Make<TQXPlayer>();
        QCOMPARE(player->StatusEnum(), sgInBench);
        QCOMPARE(player->AttributeByName("TOT_T1")->AsInteger(), 0);
        QCOMPARE(player->AttributeByName("TOT_T3")->AsInteger(), 0);
        QVERIFY(player->IsIdEditable());
        QCOMPARE(player->Team(), nullptr);
        QVERIFY(!player->CanRecordEvents());
    }

    void descriptions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<QString>("description");
        QTest::newRow("full") << " Marco\t"
                              << "Rossi"
                              << "Rox"
                              << "Marco Rossi (Rox)";
        QTest::newRow("surname only") << ""
                                      << "Rossi"
                                      << ""
                                      << "Rossi";
    }
    void descriptions() {
        QFETCH(QString, name);
        QFETCH(QString, surname);
        QFETCH(QString, nickname);
        QFETCH(QString, description);
        auto player = Make<TQXPlayer>();
        player->SetPlayerName(name);
        player->SetPlayerSurname(surname);
        player->SetPlayerNickname(nickname);
        QCOMPARE(player->PlayerName(), name.trimmed());
        QCOMPARE(player->Description(), description);
    }

    void roster() {
        auto team = Make<TQXTeam>();
        QCOMPARE(team->NextPlayerId(), QStringLiteral("1"));
        TQXPlayer* seven = AddPlayer(team.get(), "7");
        AddPlayer(team.get(), "a");
        TQXPlayer* twelve = AddPlayer(team.get(), "12");
        QCOMPARE(team->NextPlayerId(), QStringLiteral("13"));
        QCOMPARE(team->FindPlayer("A"), team->Players(1));
        QCOMPARE(team->FindPlayer("12"), twelve);
        QCOMPARE(seven->Team(), team.get());
        QCOMPARE(seven->GetPartita(), nullptr);

        seven->SetNumber(9);
        twelve->SetNumber(4);
        team->Players(1)->SetNumber(6);
        team->SortPlayersByNumber();
        QCOMPARE(team->Players(0), twelve);
        QCOMPARE(team->Players(2), seven);
        QCOMPARE(TQXTeam::ComparePlayersByNumber(seven, twelve), 1);
        QCOMPARE(TQXTeam::ComparePlayersByNumber(twelve, seven), -1);
        QCOMPARE(TQXTeam::ComparePlayersByNumber(seven, seven), 0);

        seven->SetStatusEnum(sgInCampo);
        team->SetStartingFive();
        QVERIFY(seven->SF());
        QVERIFY(!twelve->SF());

        TVaultPtr<TVaultObject> clone(team->Clone());
        QCOMPARE(clone->Id(), team->Id());
    }

    void recordsAreStampedWithQuarterAndClock_data() {
        QTest::addColumn<bool>("own");
        QTest::newRow("own team") << true;
        QTest::newRow("opponents") << false;
    }
    void recordsAreStampedWithQuarterAndClock() {
        QFETCH(bool, own);
        auto game = gameInSecondQuarter();
        FakeScoreboard scoreboard;
        game->SetFrameTabellone(&scoreboard);
        TQXTeam* team = own ? game->Team() : game->Opponents();
        TQXQuarter* quarter = game->GetCurrentQuarter();
        auto rebounds = [&] { return own ? quarter->Team_TeamRebs() : quarter->Opponents_TeamRebs(); };

        TQXTeamReb* rebound = team->NewTeamReb();
        QCOMPARE(rebound->Quarter_Num(), 2);
        QCOMPARE(rebound->TimerStr(), QStringLiteral("04:31"));
        QCOMPARE(rebound->Description(), QString::fromUtf8("2\u00B0 Quarter - 04:31"));
        QCOMPARE(rebound->Id(), QString::fromUtf8("2\u00B0 QUARTER - 04:31"));
        QCOMPARE(rebound->Team(), team);
        QCOMPARE(team->Tot_TeamRebs(), 1);
        QCOMPARE(rebounds(), 1);
        QVERIFY(scoreboard.assigned > 0);

        const int refreshes = scoreboard.assigned;
        TQXTimeOut* timeOut = team->NewTimeOut();
        TQXFoul* foul = team->NewFoul();
        QVERIFY(scoreboard.assigned >= refreshes + 2);
        QCOMPARE(timeOut->Description(), rebound->Description());
        QCOMPARE(foul->Quarter_Num(), 2);
        QCOMPARE(team->TimeOutCount(), 1);
        QCOMPARE(team->FoulsCount(), 1);
        QCOMPARE(team->GeTQXFouls(0), foul);

        team->RemoveTeamReb(rebound);
        QCOMPARE(team->TeamRebsCount(), 0);
        QCOMPARE(team->Tot_TeamRebs(), 0);
        QCOMPARE(rebounds(), 0);
        team->RemoveTimeOut(timeOut);
        team->RemoveFoul(foul);
        QCOMPARE(team->TimeOutCount() + team->FoulsCount(), 0);
    }

    void teamFoulsAndReboundsMoveTheQuarter() {
        auto game = gameInSecondQuarter();
        TQXQuarter* quarter = game->GetCurrentQuarter();
        game->Opponents()->SetTot_Fouls(3);
        QCOMPARE(quarter->Opponents_Fouls(), 3);
        game->Opponents()->SetTot_Fouls(-1);
        QCOMPARE(game->Opponents()->Tot_Fouls(), 3);
        game->Team()->SetTot_Fouls(2);
        QCOMPARE(quarter->Team_Fouls(), 2);
        game->Team()->SetTot_TeamRebs(4);
        QCOMPARE(quarter->Team_TeamRebs(), 4);
        QCOMPARE(game->Quarters(0)->Team_TeamRebs(), 0);
    }

    void statusStopsTheClockAndSwapsTheViews() {
        auto game = gameInSecondQuarter();
        // Started while the roster is still empty, so nobody is missing from the line-up.
        game->SetTimer_active(true);
        TQXPlayer* player = AddPlayer(game->Team(), "4", "Luca", "Bianchi");
        FakeOnCourt onCourt;
        FakeBench bench;
        player->SetFrameInCampo(&onCourt);
        player->SetFrameInBench(&bench);

        player->SetStatusEnum(sgInBench);
        QVERIFY(game->Timer_active());
        QCOMPARE(onCourt.assigned, 0);

        player->SetStatusEnum(sgInCampo);
        QVERIFY(!game->Timer_active());
        QVERIFY(onCourt.visible);
        QVERIFY(!bench.visible);
        QCOMPARE(onCourt.modes, TRefreshModes(rmUpdatePhoto | rmUpdateMap));
        QCOMPARE(bench.assigned, 1);
        QCOMPARE(player->StatusStr(), MScoring::StatusPlayerToStr(sgInCampo));
        QVERIFY(player->CanRecordEvents());

        player->SetDisableUpdate(true);
        player->RefreshFrames(rmUpdatePhoto);
        QCOMPARE(onCourt.assigned, 1);
        player->SetDisableUpdate(false);

        player->SetStatusEnum(sgEspulso);
        QVERIFY(!player->CanRecordEvents());
        QVERIFY(!onCourt.visible);
        QVERIFY(bench.visible);
    }

    void viewsThatGoAwayAreForgotten() {
        auto player = Make<TQXPlayer>();
        auto bench = std::make_unique<FakeBench>();
        {
            FakeOnCourt onCourt;
            player->SetFrameInCampo(&onCourt);
            player->SetFrameInBench(bench.get());
            QCOMPARE(player->FrameInCampo(), &onCourt);
        }
        QCOMPARE(player->FrameInCampo(), nullptr);
        player->RefreshFrames(rmUpdateMap);
        player->SetStatusEnum(sgInCampo); // with one view gone nothing is swapped
        QCOMPARE(bench->assigned, 1);
        player.reset(); // the player leaves the bench view alone
        QCOMPARE(bench->assigned, 1);
    }

    void everyCounterIsReachableByName() {
        auto game = Make<TQXGame>();
        TQXPlayer* player = AddPlayer(game->Team(), "1");
        for (const QString& code : MScoring::StatisticCodes()) {
            SetPropValue(player, code, 2);
            QCOMPARE(GetPropValue(player, code).toInt(), 2);
            QCOMPARE(player->Counter(code), 2);
            QVERIFY(FindPropInfo(game->Team(), code)->IsReadOnly());
            QCOMPARE(GetPropValue(game->Scoring_Rules(), code).toInt(), game->Scoring_Rules()->Weight(code));
        }
        QVERIFY_THROWS_EXCEPTION(EPropertyError, SetPropValue(game->Team(), "OK_T1", 1));
    }

    void counterSettersByName_data() {
        QTest::addColumn<bool>("opponent");
        QTest::addColumn<bool>("doubleTeam");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("teamPoints");
        QTest::addColumn<int>("ownFouls");
        QTest::addColumn<int>("opponentsFouls");
        QTest::addColumn<int>("score");
        QTest::newRow("three pointer") << false << false << "OK_T3" << 1 << 3 << 0 << 0 << 3;
        QTest::newRow("two made twice") << false << false << "OK_T2" << 2 << 4 << 0 << 0 << 4;
        QTest::newRow("missed free throw") << false << false << "KO_T1" << 1 << 0 << 0 << 0 << -1;
        QTest::newRow("personal foul") << false << false << "KO_PF" << 1 << 0 << 1 << 0 << -1;
        QTest::newRow("technical foul") << false << false << "KO_TF" << 2 << 0 << 2 << 0 << -2;
        QTest::newRow("opponent's foul") << true << true << "KO_PF" << 1 << 0 << 0 << 1 << -1;
        QTest::newRow("foul received, single team") << false << false << "OK_FA" << 1 << 0 << 0 << 1 << 1;
        QTest::newRow("foul received, double team") << false << true << "OK_FA" << 1 << 0 << 0 << 0 << 1;
        QTest::newRow("negative is ignored") << false << false << "OK_T2" << -1 << 0 << 0 << 0 << 0;
        QTest::newRow("assist") << false << false << "OK_AST" << 3 << 0 << 0 << 0 << 3;
    }
    void counterSettersByName() {
        QFETCH(bool, opponent);
        QFETCH(bool, doubleTeam);
        QFETCH(QString, code);
        QFETCH(int, value);
        QFETCH(int, teamPoints);
        QFETCH(int, ownFouls);
        QFETCH(int, opponentsFouls);
        QFETCH(int, score);
        auto game = gameInSecondQuarter();
        game->SetDoubleTeam(doubleTeam);
        TQXTeam* team = opponent ? game->Opponents() : game->Team();
        TQXPlayer* player = AddPlayer(team, "5");
        TQXQuarter* quarter = game->GetCurrentQuarter();
        FakeScoreboard scoreboard;
        game->SetFrameTabellone(&scoreboard);

        SetPropValue(player, code, value);
        QCOMPARE(player->Counter(code), qMax(0, value));
        QCOMPARE(team->Points(), teamPoints);
        QCOMPARE(opponent ? quarter->Opponents_Points() : quarter->TeamPoints(), teamPoints);
        QCOMPARE(opponent ? quarter->Opponents_Partial_Points() : quarter->Team_Partial_Points(), teamPoints);
        QCOMPARE(quarter->Team_Fouls(), ownFouls);
        QCOMPARE(quarter->Opponents_Fouls(), opponentsFouls);
        QCOMPARE(player->Score(), score);
        if (teamPoints + ownFouls + opponentsFouls > 0) QVERIFY(scoreboard.assigned > 0);

        // taking the value back undoes what it moved
        SetPropValue(player, code, 0);
        QCOMPARE(team->Points(), 0);
        QCOMPARE(quarter->Team_Fouls() + quarter->Opponents_Fouls(), 0);
        QCOMPARE(player->Score(), 0);
    }

    void derivedValues_data() {
        QTest::addColumn<int>("made");
        QTest::addColumn<int>("missed");
        QTest::addColumn<double>("percentage");
        QTest::addColumn<QString>("text");
        QTest::newRow("2 of 3") << 2 << 1 << 200.0 / 3 << "66.7";
        QTest::newRow("none") << 0 << 0 << -1.0 << "";
        QTest::newRow("4 of 4") << 4 << 0 << 100.0 << "100.0";
        QTest::newRow("0 of 2") << 0 << 2 << 0.0 << "0.0";
    }
    void derivedValues() {
        QFETCH(int, made);
        QFETCH(int, missed);
        QFETCH(double, percentage);
        QFETCH(QString, text);
        auto player = Make<TQXPlayer>();
        player->SetCounter("OK_T1", made);
        player->SetCounter("KO_T1", missed);
        QCOMPARE(player->PERC_T1(), percentage);
        QCOMPARE(player->PER_T1(), text);
        QCOMPARE(GetPropValue(player.get(), "PER_T1").toString(), text);
        QCOMPARE(player->TOT_T1(), made + missed);
        QCOMPARE(player->AttributeByName("PER_T1")->AsString(), text);
        QCOMPARE(player->Total_Points(), made);
        QCOMPARE(player->Score(), 0); // no game, no rules
    }

    void playedTime() {
        auto player = Make<TQXPlayer>();
        player->SetPlayed_Time(-DateTime::EncodeTime(0, 1, 0, 0));
        QCOMPARE(player->Played_Time(), 0.0);
        for (int i = 0; i < 754; ++i)
            player->SetPlayedSeconds(player->PlayedSeconds() + 1);
        QCOMPARE(player->Played_Time(), DateTime::EncodeTime(0, 12, 34, 0));
        QCOMPARE(player->TimeStr(), QStringLiteral("12:34"));
        QCOMPARE(player->AttributeByName("TimeStr")->AsString(), QStringLiteral("12:34"));
    }

    void totals() {
        auto game = gameInSecondQuarter();
        TQXTeam* team = game->Team();
        TQXPlayer* a = AddPlayer(team, "1");
        TQXPlayer* b = AddPlayer(team, "2");
        a->SetCounter("OK_DEF", 4);
        a->SetCounter("OK_T1", 2);
        b->SetCounter("KO_T1", 1);
        b->SetCounter("OK_T3", 1);
        b->SetPlayedSeconds(90);
        a->SetPlayedSeconds(30);
        team->NewTeamReb();
        team->NewTeamReb();
        team->ComputeTotals();
        QCOMPARE(team->Total_Rebounds(), 6);
        QCOMPARE(team->Counter("OK_DEF"), 4);
        QCOMPARE(team->TOT_T1(), 3);
        QCOMPARE(team->CAvg_T1(), QStringLiteral("66.7"));
        QCOMPARE(team->CAvg_T2(), QString());
        QCOMPARE(team->TimeStr(), QStringLiteral("02:00"));
        QCOMPARE(team->Score(), a->Score() + b->Score());
        QCOMPARE(team->Points(), 5);
        QCOMPARE(team->MaxShotAttempts(), 2);
    }

    void resetStatistics() {
        auto game = gameInSecondQuarter();
        TQXTeam* team = game->Team();
        TQXPlayer* player = AddPlayer(team, "8");
        player->SetStatusEnum(sgInCampo);
        player->SetCounter("OK_T2", 3);
        player->SetCounter("KO_PF", 2);
        player->SetPlayedSeconds(100);
        TVaultPtr<TQXShoot> shot = Make<TQXShoot>();
        player->ShootingMap()->AddTiro(shot.release());
        team->NewTimeOut();
        team->NewTeamReb();
        team->SetTot_Fouls(1);

        team->ResetStatistics();
        for (const QString& code : MScoring::StatisticCodes())
            QCOMPARE(player->Counter(code), 0);
        QCOMPARE(player->StatusEnum(), sgInBench);
        QCOMPARE(player->PlayedSeconds(), 0);
        QCOMPARE(player->ShootingMap()->TiriCount(), 0);
        QVERIFY(!player->DisableUpdate());
        QCOMPARE(team->Points(), 0);
        QCOMPARE(team->TimeOutCount() + team->TeamRebsCount(), 0);
        QCOMPARE(team->Tot_Fouls() + team->Tot_TeamRebs(), 0);
        const TQXQuarter* quarter = game->GetCurrentQuarter();
        QCOMPARE(quarter->TeamPoints() + quarter->Team_Fouls() + quarter->Team_TeamRebs(), 0);

        // a team outside a game (a roster read alone) is cleared too
        auto alone = Make<TQXTeam>();
        alone->AttributeByName("Points")->SetAsInteger(12);
        alone->ResetStatistics();
        QCOMPARE(alone->Points(), 0);
    }

    // A view that fails while the player is sent to the bench does not leave the player's views
    // switched off.
    void resetThatFailsLeavesUpdatesOn() {
        auto game = gameInSecondQuarter();
        TQXPlayer* player = AddPlayer(game->Team(), "8");
        FakeOnCourt onCourt;
        FakeBench bench;
        player->SetFrameInCampo(&onCourt);
        player->SetFrameInBench(&bench);
        player->SetStatusEnum(sgInCampo);
        onCourt.failToHide = true;
        QVERIFY_THROWS_EXCEPTION(EInvalidOperation, player->Reset());
        QVERIFY(!player->DisableUpdate());
        const int assigned = bench.assigned;
        player->RefreshFrames(rmUpdatePhoto);
        QCOMPARE(bench.assigned, assigned + 1);
    }

    void renamingKeepsEventsAttached() {
        auto game = gameInSecondQuarter();
        TQXPlayer* player = AddPlayer(game->Team(), "7", "Anna", "Neri");
        TQXPlayer* opponent = AddPlayer(game->Opponents(), "7", "Eva", "Blu");
        TQXEvent* own = ModelFixture::AddEvent(game.get(), "OK_T2", 10, player);
        TQXEvent* theirs = ModelFixture::AddEvent(game.get(), "OK_T2", 20, opponent);

        SetPropValue(player, "Id", "70");
        QCOMPARE(own->IdPlayer(), QStringLiteral("70"));
        QCOMPARE(own->Player(), player);
        QCOMPARE(theirs->IdPlayer(), QStringLiteral("7"));
        QCOMPARE(theirs->Player(), opponent);

        game->Team()->SetLable("new");
        QCOMPARE(own->IdTeamPlayer(), QStringLiteral("NEW"));
        QCOMPARE(own->TeamPlayer(), game->Team());
        QCOMPARE(theirs->TeamPlayer(), game->Opponents());
    }

    void renamingWhenBothTeamsShareTheId() {
        auto game = Make<TQXGame>();
        game->Team()->SetLable("X");
        game->Opponents()->SetLable("X");
        TQXPlayer* player = AddPlayer(game->Team(), "1");
        TQXPlayer* opponent = AddPlayer(game->Opponents(), "2");
        TQXEvent* own = ModelFixture::AddEvent(game.get(), "OK_T1", 1, player);
        TQXEvent* theirs = ModelFixture::AddEvent(game.get(), "OK_T1", 2, opponent);
        QCOMPARE(theirs->TeamPlayer(), game->Team()); // same Id: the own team is found first

        game->Opponents()->SetLable("Y");
        QCOMPARE(own->IdTeamPlayer(), QStringLiteral("X"));
        QCOMPARE(theirs->IdTeamPlayer(), QStringLiteral("Y"));
        QCOMPARE(theirs->Player(), opponent);
    }
};

QTEST_GUILESS_MAIN(TestMScoringTeam)
#include "tst_MScoringTeam.moc"
