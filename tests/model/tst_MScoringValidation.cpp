#include "EngineFixture.h"

#include "platform/Exceptions.h"
#include "platform/StringList.h"

#include <QTest>

#include <functional>

Q_DECLARE_METATYPE(std::function<void(TQXGame*)>)

using namespace EngineFixture;
using ModelFixture::Make;

namespace {

// A game that passes every check: settings filled, ten players a side, distinct teams.
TVaultPtr<TQXGame> completeGame() {
    auto game = MakeGame(10, 10);
    game->SetSeason("2026");
    game->SetCompetition("League");
    game->SetTurn("3");
    game->SetPlace("Arena");
    return game;
}

QStringList check(TNVVaultObject* object) {
    TStringList list;
    object->CheckValues(&list);
    for (int i = 0; i < list.Count(); ++i)
        if (list.Objects(i) != object) return {"line without its object"};
    return list.ToStringList();
}

} // namespace

class TestMScoringValidation : public ModelFixture::ModelTest {
    Q_OBJECT

private slots:
    void gameValues_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("complete") << "" << 0 << QStringList();
        QTest::newRow("no date") << "Date_Time" << 0 << QStringList{"Field \"Date-Time\" is required!"};
        QTest::newRow("no regular quarters")
            << "Regular_quarter_count" << 0
            << QStringList{"Field \"N° of regular quarters\" must be greater than zero!"};
        QTest::newRow("no roster") << "Num_Players_Available" << 0
                                   << QStringList{
                                          "Field \"N° of substitutes\" must be greater than zero!",
                                          "Value of field \"N° of players on court\" cannot be greater than "
                                          "value of field \"N° of substitutes\"!"};
        QTest::newRow("nobody on court")
            << "Num_Players" << 0
            << QStringList{"Field \"N° of players on court\" must be greater than zero!"};
        QTest::newRow("quarters of no time")
            << "Regular_Quarter_Duration" << 0
            << QStringList{"Field \"Duration of Regular quarter\" must be greater than zero!"};
        QTest::newRow("extra time of no time")
            << "Extratime_Duration" << 0
            << QStringList{"Field \"Extra time duration\" must be greater than zero!"};
        QTest::newRow("more on court than in the roster")
            << "Num_Players" << 11
            << QStringList{
                   "Value of field \"N° of players on court\" cannot be greater than value of field \"N° of "
                   "substitutes\"!"};
    }
    void gameValues() {
        QFETCH(QString, field);
        QFETCH(int, value);
        QFETCH(QStringList, messages);
        auto game = completeGame();
        if (!field.isEmpty())
            SetPropValue(game.get(), field, field == "Date_Time" ? QVariant(0.0) : QVariant(value));
        QCOMPARE(check(game.get()), messages);
    }

    void newObjectsMissEverything() {
        auto game = Make<TQXGame>();
        QCOMPARE(check(game.get()),
                 (QStringList{"Field \"Season\" is required!", "Field \"Competition\" is required!",
                              "Field \"Turn/Day\" is required!", "Field \"Location\" is required!"}));
        auto team = Make<TQXTeam>();
        team->SetDescription(" ");
        QCOMPARE(check(team.get()),
                 (QStringList{"Field \"Team name\" is required!", "Field \"Team label\" is required!",
                              "Fields \"Jersey color\" and \"Jersey Number\" must have different values!"}));
        team->SetNumber_Color(5);
        team->SetDescription("Lions");
        team->SetLable("LIO");
        QCOMPARE(check(team.get()), QStringList());
        auto player = Make<TQXPlayer>();
        player->SetNumber(-1);
        QCOMPARE(
            check(player.get()),
            (QStringList{"Field \"Id\" is required!", "Field \"Jersey Number\" is required!",
                         "Field \"Player surname\" is required!", "Field \"Player name\" is required!"}));
        auto rules = Make<TQXScoring>();
        rules->SetId("STD");
        rules->SetDescription("Standard");
        TStringList list;
        rules->CheckValues(&list);
        QCOMPARE(list.Count(), 0);
    }

    void checkBeforePlay_data() {
        using Setup = std::function<void(TQXGame*)>;
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<bool>("skipWarnings");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("context");
        const auto own = [](TQXGame* g, int i) { return g->Team()->Players(i); };
        const QString confirm = " Go on?";
        QTest::newRow("playable") << Setup([](TQXGame*) {}) << false << "" << int(cxScoring);
        QTest::newRow("game data first") << Setup([](TQXGame* g) {
            g->SetSeason("");
            g->Team()->SetLable("");
        }) << false << "Error in game data:\r\nField \"Season\" is required!\r\n"
                                         << int(cxGame);
        QTest::newRow("own team") << Setup([](TQXGame* g) { g->Team()->SetLable(" "); }) << false
                                  << "Error in own team data:\r\nField \"Team label\" is required!\r\n"
                                  << int(cxOwnTeam);
        QTest::newRow("same code") << Setup([=](TQXGame* g) {
            own(g, 1)->SetId("1");
        }) << true << "Error in players data:\r\n\"Own Player 1\" and \"Own Player 2\" have the same code\r\n"
                                   << int(cxOwnPlayers);
        QTest::newRow("same name in another case") << Setup([=](TQXGame* g) {
            own(g, 2)->SetPlayerName("OWN");
            own(g, 2)->SetPlayerSurname("player 1");
        }) << false << "Error in players data:\r\nPlayers with code \"1\" and \"3\" have the same name\r\n"
                                                   << int(cxOwnPlayers);
        QTest::newRow("errors prevail over warnings")
            << Setup([=](TQXGame* g) {
                   own(g, 1)->SetId("1");
                   own(g, 3)->SetNumber(4);
                   g->SetNum_Players_Available(12);
               })
            << false
            << "Error in players data:\r\n\"Own Player 1\" and \"Own Player 2\" have the same code\r\n"
            << int(cxOwnPlayers);
        QTest::newRow("same jersey is a warning")
            << Setup([=](TQXGame* g) { own(g, 3)->SetNumber(4); }) << false
            << "Error in players data:\r\nPlayers \"Own Player 1\" and \"Own Player 4\" have the same number "
               "(4)\r\n" +
                   confirm
            << int(cxOwnPlayers);
        QTest::newRow("same jersey, warnings skipped")
            << Setup([=](TQXGame* g) { own(g, 3)->SetNumber(4); }) << true << "" << int(cxScoring);
        QTest::newRow("roster too long")
            << Setup([](TQXGame* g) {
                   ModelFixture::AddPlayer(g->Team(), "11", "A", "B")->SetNumber(30);
                   ModelFixture::AddPlayer(g->Team(), "12", "C", "D")->SetNumber(31);
               })
            << false
            << "The team \"Lions\" has 12 players, more than the 10 set in \"N° of substitutes\"." + confirm
            << int(cxOwnPlayers);
        QTest::newRow("roster too long, warnings skipped")
            << Setup([](TQXGame* g) { ModelFixture::AddPlayer(g->Team(), "11", "A", "B")->SetNumber(30); })
            << true << "" << int(cxScoring);
        QTest::newRow("roster too short")
            << Setup([](TQXGame* g) { g->SetNum_Players_Available(11); }) << false
            << "The team \"Lions\" has 10 players, fewer than the 11 set in \"N° of substitutes\"." + confirm
            << int(cxOwnPlayers);
        QTest::newRow("the opponents share a number and are short")
            << Setup([=](TQXGame* g) {
                   g->SetDoubleTeam(true);
                   g->SetNum_Players_Available(11);
                   ModelFixture::AddPlayer(g->Team(), "11", "A", "B")->SetNumber(30);
                   g->Opponents()->Players(2)->SetNumber(10);
               })
            << false
            << "Error in players data:\r\nPlayers \"Opp Player 1\" and \"Opp Player 3\" have the same number "
               "(10)\r\nThe team \"Tigers\" has 10 players, fewer than the 11 set in \"N° of substitutes\"." +
                   confirm
            << int(cxOppPlayers);
        QTest::newRow("both rosters share a number: the own first, on its page")
            << Setup([=](TQXGame* g) {
                   g->SetDoubleTeam(true);
                   own(g, 3)->SetNumber(4);
                   g->Opponents()->Players(2)->SetNumber(10);
               })
            << false
            << "Error in players data:\r\nPlayers \"Own Player 1\" and \"Own Player 4\" have the same number "
               "(4)\r\nError in players data:\r\nPlayers \"Opp Player 1\" and \"Opp Player 3\" have the "
               "same number (10)\r\n" +
                   confirm
            << int(cxOwnPlayers);
        QTest::newRow("own warning replaced by a later failure") << Setup([=](TQXGame* g) {
            own(g, 3)->SetNumber(4);
            g->Opponents()->SetDescription("");
        }) << false << "Error: incomplete opponent team data:\r\nField \"Team name\" is required!\r\n"
                                                                 << int(cxOpponent);
        QTest::newRow("opponents' roster when both teams are recorded")
            << Setup([](TQXGame* g) {
                   g->SetDoubleTeam(true);
                   g->Opponents()->Players(1)->SetId("1");
               })
            << false
            << "Error in players data:\r\n\"Opp Player 1\" and \"Opp Player 2\" have the same code\r\n"
            << int(cxOppPlayers);
        QTest::newRow("opponents' roster unchecked for a single team")
            << Setup([](TQXGame* g) { g->Opponents()->Players(1)->SetId("1"); }) << false << ""
            << int(cxScoring);
        QTest::newRow("same label in another case")
            << Setup([](TQXGame* g) { g->Opponents()->SetLable("lio"); }) << false
            << "Error in game data non compatibiles\r\nThe labels of the two teams must be different!\r\n"
            << int(cxOpponent);
        QTest::newRow("teams alike in everything")
            << Setup([](TQXGame* g) {
                   g->Opponents()->SetDescription("LIONS");
                   g->Opponents()->SetJersey_Color(1);
                   g->Opponents()->SetNumber_Color(2);
                   g->Opponents()->SetLable("LIO");
               })
            << false
            << "Error in game data non compatibiles\r\nThe names of the two teams must be different!\r\nThe "
               "colors of "
               "the jerseys of the two teams must be different!\r\nThe labels of the two teams must be "
               "different!\r\n"
            << int(cxOpponent);
    }
    void checkBeforePlay() {
        using Setup = std::function<void(TQXGame*)>;
        QFETCH(Setup, setup);
        QFETCH(bool, skipWarnings);
        QFETCH(QString, message);
        QFETCH(int, context);
        auto game = completeGame();
        setup(game.get());
        QString text = "left over";
        TContext page = cxScoring;
        game->CheckBeforePlay(text, page, skipWarnings);
        QCOMPARE(text, message);
        QCOMPARE(int(page), context);
    }

    // An event naming a player its side's roster does not hold is told as the chronology shows it: the
    // side (by the code the document gives it when neither team has that code), the time and the kind,
    // a correction and a change of status as such; a type the game does not make by its code. Events
    // of players on their rosters and events of the game are not told; no event goes.
    void eventsOfPlayersMissingFromTheRoster_data() {
        QTest::addColumn<std::function<void(TQXGame*)>>("setup");
        QTest::addColumn<QStringList>("lines");
        using ModelFixture::AddEvent;
        QTest::newRow("everyone on the rosters") << std::function([](TQXGame* game) {
            AddEvent(game, "OK_T2", 30, game->Team()->Players(0));
            AddEvent(game, "KO_PF", 40, game->Opponents()->Players(9));
            AddEvent(game, "STATUS_PARTITA", 0);
            AddEvent(game, "TIMER_PARTITA", 0);
        }) << QStringList();
        QTest::newRow("own player taken off the roster") << std::function([](TQXGame* game) {
            TQXPlayer* gone = game->Team()->Players(1);
            AddEvent(game, "OK_T2", 125, game->Team()->Players(0));
            AddEvent(game, "OK_T2", 125, gone);
            game->Team()->RemovePlayer(gone);
        }) << QStringList{QString::fromUtf8("Lions, 1° Quarter 02:05: Field goal")};
        QTest::newRow("opponent's status and correction")
            << std::function([](TQXGame* game) {
                   TQXPlayer* gone = game->Opponents()->Players(2);
                   AddEvent(game, "STATUS_GIOCATORE", 0, gone)->AddStrProperty("NuovoStatus", "sgInCampo");
                   AddEvent(game, "KO_T1", 65, gone)->AddIntProperty("Incremento", -1);
                   game->Opponents()->RemovePlayer(gone);
               })
            << QStringList{QString::fromUtf8("Tigers, 1° Quarter 00:00: On court"),
                           QString::fromUtf8("Tigers, 1° Quarter 01:05: Missed free throw (corr. -1)")};
        QTest::newRow("a side neither team is") << std::function([](TQXGame* game) {
            AddEvent(game, "OK_T1", 7, game->Team()->Players(0))->SetIdTeamPlayer("VISITORS");
        }) << QStringList{QString::fromUtf8("VISITORS, 1° Quarter 00:07: Free throw")};
        QTest::newRow("a type the game does not make") << std::function([](TQXGame* game) {
            AddEvent(game, "OK_XX", 9, game->Team()->Players(0))->SetIdPlayer("99");
        }) << QStringList{QString::fromUtf8("Lions, 1° Quarter 00:09: OK_XX")};
    }
    void eventsOfPlayersMissingFromTheRoster() {
        QFETCH(std::function<void(TQXGame*)>, setup);
        QFETCH(QStringList, lines);
        auto game = completeGame();
        setup(game.get());
        const int events = game->EventsCount();
        const QString expected =
            lines.isEmpty() ? QString()
                            : "These events are of players who are not on their team's roster: they stay in "
                              "the game, without a player.\r\n" +
                                  lines.join("\r\n");
        QCOMPARE(game->CheckEventPlayers(), expected);
        QCOMPARE(game->EventsCount(), events);
    }

    void uniquePlayerCode() {
        auto game = MakeGame(2, 1);
        game->Team()->Players(1)->CheckUniqueId();
        game->Opponents()->Players(0)->CheckUniqueId();
        game->Team()->Players(1)->SetId("1");
        try {
            game->Team()->Players(1)->CheckUniqueId();
            QFAIL("no error");
        } catch (const EDatabaseError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Already exists 1 as \"Own Player 1\""));
        }
    }
};

QTEST_GUILESS_MAIN(TestMScoringValidation)
#include "tst_MScoringValidation.moc"
