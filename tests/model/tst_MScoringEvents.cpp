/*
 * Checks the event side of the scoring model: how an event turns its ids into texts and objects,
 * how a shot hangs on an event, how court and picture coordinates convert, and how weights turn
 * counters into scores. Events and shots store ids that are looked up when read, so several tests
 * break a link on purpose and check what comes back. A shot finds its event through its map, the
 * map's player and that player's game, so the tests build game, player and event before the shot.
 * A slot whose name ends in _data fills the table of rows that Qt Test feeds to the slot of the
 * same name.
 */
#include "EngineFixture.h"
#include "ModelFixture.h"

#include "platform/ClassRegistry.h"
#include "platform/Exceptions.h"

#include <QTest>

using ModelFixture::AddEvent;
using ModelFixture::AddPlayer;
using ModelFixture::Make;

namespace {

// A game with both sides named and one player on the own side, the least that the team and player
// texts of an event need. player is a plain pointer that this struct never deletes.
struct GameWithPlayer {
    TVaultPtr<TQXGame> game = Make<TQXGame>();
    TQXPlayer* player = nullptr;
    GameWithPlayer() {
        game->Team()->SetDescription("Aquile");
        game->Team()->SetLable("AQU");
        game->Opponents()->SetDescription("Falchi");
        game->Opponents()->SetLable("FAL");
        player = AddPlayer(game->Team(), "4", "Luca", "Bianchi");
    }
};

// A shot of the player, counted by an event of that type.
TQXShoot* addShot(TQXGame* game, TQXPlayer* player, const QString& type, bool made) {
    // The number is the time played in the quarter, in seconds, so each shot falls half a minute
    // in.
    TQXEvent* event = AddEvent(game, type, 30, player);
    TVaultPtr<TQXShoot> shot = Make<TQXShoot>();
    shot->SetIdTipo("GENERICO");
    shot->SetMade(made);
    // The shot keeps the event's id and no pointer, so the event must already be in the game and
    // have its id by now.
    shot->SetIdEvent(event->Id());
    player->ShootingMap()->AddTiro(shot.get());
    // The release comes after AddTiro, so the local pointer holds the shot until the map has taken
    // it.
    return shot.release();
}

} // namespace

class TestMScoringEvents : public ModelFixture::ModelTest {
    Q_OBJECT

private slots:
    void playerEventTexts() {
        GameWithPlayer g;
        // 125 is the time played in seconds. The event text counts up and the timer counts down:
        // 125 s is 2 * 60 + 5, so 02:05, and the ten-minute quarter has 600 - 125 = 475 s left,
        // which is 07:55.
        TQXEvent* event = AddEvent(g.game.get(), "OK_T2", 125, g.player);
        QCOMPARE(event->Partita(), g.game.get());
        QCOMPARE(event->TempoDiGioco(), g.game->GetCurrentQuarter());
        QCOMPARE(event->Tipo(), g.game->FindEventType("OK_T2"));
        QCOMPARE(event->TempoAsString(), QString::fromUtf8("1\u00B0 Quarter 02:05"));
        QCOMPARE(event->TimerAsString(), QStringLiteral("07:55"));
        QCOMPARE(event->Timer(), DateTime::EncodeTime(0, 7, 55, 0));
        QCOMPARE(event->TipoEventoAsString(), QStringLiteral("Field goal"));
        QCOMPARE(event->TeamAsString(), QStringLiteral("Aquile"));
        QCOMPARE(event->PlayerAsString(), QStringLiteral("Luca Bianchi"));
        QCOMPARE(event->Description(), QString::fromUtf8("Field goal - 1\u00B0 Quarter 02:05"));
        // The same text must come out when it is read by property name, not just through the
        // method.
        QCOMPARE(GetPropValue(event, "TempoAsString").toString(), event->TempoAsString());

        // the description follows the type's description when that changes
        g.game->FindEventType("OK_T2")->SetDescription("Two");
        QCOMPARE(event->Description(), QString::fromUtf8("Two - 1\u00B0 Quarter 02:05"));
    }

    void gameEventsHaveNoPlayer() {
        GameWithPlayer g;
        TQXEvent* event = AddEvent(g.game.get(), "STATUS_PARTITA", 0);
        QCOMPARE(event->TeamPlayer(), nullptr);
        QCOMPARE(event->Player(), nullptr);
        QCOMPARE(event->TeamAsString(), QString());
        QCOMPARE(event->PlayerAsString(), QString());
        // With no seconds played the timer still shows the whole quarter.
        QCOMPARE(event->TimerAsString(), QStringLiteral("10:00"));
    }

    void unknownPlayerOrTeam() {
        GameWithPlayer g;
        TQXEvent* event = AddEvent(g.game.get(), "OK_T1", 5, g.player);
        // No player has this number. The team is looked up by its own id, so it is still found
        // while the player is null.
        event->SetIdPlayer("99");
        QCOMPARE(event->TeamPlayer(), g.game->Team());
        QCOMPARE(event->Player(), nullptr);
        // An unknown team id gives null and an empty text, not an error.
        event->SetIdTeamPlayer("NOBODY");
        QCOMPARE(event->TeamPlayer(), nullptr);
        QCOMPARE(event->TeamAsString(), QString());
    }

    void eventOfADeletedQuarter() {
        GameWithPlayer g;
        g.game->SetStatusEnum(spInCorso);
        g.game->NewQuarter();
        TQXEvent* event = AddEvent(g.game.get(), "OK_T1", 125, g.player);
        QCOMPARE(event->IdGameTime(), QStringLiteral("2T"));
        // DeleteQuarter takes an index from 0, so 1 removes the second quarter, the one the event
        // was recorded in. The event stays in the game and has to cope with an id that no longer
        // leads anywhere: the texts drop the quarter's name, and the timer reads 0 because there
        // is no length left to subtract from.
        g.game->DeleteQuarter(1);
        QCOMPARE(event->TempoDiGioco(), nullptr);
        QCOMPARE(event->TempoAsString(), QStringLiteral("02:05"));
        QCOMPARE(event->Timer(), 0.0);
        QCOMPARE(event->Description(), QStringLiteral("Free throw - 02:05"));
    }

    void eventOfAnUnknownType() {
        GameWithPlayer g;
        // Adding an event of an unknown type goes through. The error comes when a text that needs
        // the type is read.
        TQXEvent* event = AddEvent(g.game.get(), "OK_XX", 5, g.player);
        // The unary plus turns each lambda into a plain function pointer. Without it the two would
        // have different types and the braced list could not be deduced.
        for (auto read :
             {+[](TQXEvent* e) { e->Description(); }, +[](TQXEvent* e) { e->TipoEventoAsString(); }}) {
            try {
                read(event);
                QFAIL("no error");
            } catch (const Exception& e) {
                QCOMPARE(e.Message(), QStringLiteral("Internal Error: Event type OK_XX not found."));
            }
        }
    }

    void eventProperties() {
        auto event = Make<TQXEvent>();
        // Each Add call returns the index of the new property. A repeated name is not merged:
        // TimerAttivo is added twice and both entries stay, in the order of the calls.
        QCOMPARE(event->AddIntProperty("Incremento", -1), 0);
        QCOMPARE(event->AddStrProperty("NuovoStatus", "sgInCampo"), 1);
        QCOMPARE(event->AddBoolProperty("TimerAttivo", true), 2);
        QCOMPARE(event->AddBoolProperty("TimerAttivo", false), 3);
        QCOMPARE(event->EventPropertyCount(), 4);
        // Values are kept as text, and a boolean is written as -1 for true and 0 for false.
        const QStringList expected[] = {{"Incremento", "int", "-1"},
                                        {"NuovoStatus", "str", "sgInCampo"},
                                        {"TimerAttivo", "bool", "-1"},
                                        {"TimerAttivo", "bool", "0"}};
        for (int i = 0; i < 4; ++i) {
            const TQXProperty* p = event->EventProperty(i);
            // The extra parentheses keep the commas of the braced list from being read as separate
            // macro arguments.
            QCOMPARE((QStringList{p->PropName(), p->PropType(), p->PropValue()}), expected[i]);
        }
    }

    void removeLastShot_data() {
        QTest::addColumn<QStringList>("shots");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("lastLeft");
        // The search runs from the newest shot back. Here the shot at index 2 goes and the equal
        // one at index 0 stays, so KO_T2 becomes the last.
        QTest::newRow("newest match goes")
            << QStringList{"OK_T2", "KO_T2", "OK_T2"} << "OK_T2" << true << 2 << "KO_T2";
        // The match need not be the last shot: the one at index 0 is removed and the two after it
        // keep their order.
        QTest::newRow("older match") << QStringList{"KO_T2", "OK_T2", "OK_T3"} << "KO_T2" << true << 2
                                     << "OK_T3";
        QTest::newRow("no match") << QStringList{"OK_T2", "KO_T2"} << "OK_T3" << false << 2 << "KO_T2";
        QTest::newRow("empty map") << QStringList{} << "OK_T2" << false << 0 << "";
    }
    void removeLastShot() {
        QFETCH(QStringList, shots);
        QFETCH(QString, type);
        QFETCH(bool, removed);
        QFETCH(int, left);
        QFETCH(QString, lastLeft);
        GameWithPlayer g;
        for (const QString& shot : shots)
            addShot(g.game.get(), g.player, shot, shot.startsWith(u"OK"));
        TQXShootingMap* map = g.player->ShootingMap();
        QCOMPARE(map->RemoveLastTiro(type), removed);
        QCOMPARE(map->TiriCount(), left);
        // An empty map has no last shot, and left - 1 would be -1.
        if (left > 0) QCOMPARE(map->Tiri(left - 1)->Evento()->IdTipo(), lastLeft);
    }

    void shotLinks() {
        GameWithPlayer g;
        TQXShoot* shot = addShot(g.game.get(), g.player, "OK_T3", true);
        QCOMPARE(shot->ShootingMap(), g.player->ShootingMap());
        QCOMPARE(shot->ShootingMap()->Player(), g.player);
        QCOMPARE(shot->Evento(), g.game->Events(0));
        QCOMPARE(shot->Tipo(), g.game->ThrowType(0));
        QCOMPARE(shot->Description(), g.game->Events(0)->Description());
        shot->SetIdEvent(QString());
        shot->SetIdTipo("NOPE");
        // Unlike an event of an unknown type, a shot whose links lead nowhere answers with null
        // and an empty text and raises nothing.
        QCOMPARE(shot->Evento(), nullptr);
        QCOMPARE(shot->Tipo(), nullptr);
        QCOMPARE(shot->Description(), QString());

        // a map whose player is in no game finds nothing
        auto alone = Make<TQXShoot>();
        alone->SetIdEvent("0");
        QCOMPARE(alone->Evento(), nullptr);
    }

    void courtCoordinates_data() {
        QTest::addColumn<QPoint>("court");
        QTest::addColumn<QRect>("picture");
        QTest::addColumn<QPoint>("onPicture");
        // Court positions run from 0 to 10000 on both axes, whatever the picture's size, so a
        // pixel is court * size / 10000: 5000 * 400 / 10000 = 200 across and 5000 * 300 / 10000 =
        // 150 down.
        QTest::newRow("centre") << QPoint(5000, 5000) << QRect(0, 0, 400, 300) << QPoint(200, 150);
        QTest::newRow("corner") << QPoint(10000, 0) << QRect(0, 0, 400, 300) << QPoint(400, 0);
        QTest::newRow("quarter") << QPoint(2500, 7500) << QRect(0, 0, 800, 600) << QPoint(200, 450);
        // On a picture of 100 pixels, 50 gives 0.5 and 250 gives 2.5; the even neighbours are 0
        // and 2.
        QTest::newRow("half rounds to even, down")
            << QPoint(50, 250) << QRect(0, 0, 100, 100) << QPoint(0, 2);
        // Here 1.5 and 3.5 go up to 2 and 4. Rounding that always went down at a half would fail
        // this row, and one that always went up would fail the row before.
        QTest::newRow("half rounds to even, up") << QPoint(150, 350) << QRect(0, 0, 100, 100) << QPoint(2, 4);
    }
    void courtCoordinates() {
        QFETCH(QPoint, court);
        QFETCH(QRect, picture);
        QFETCH(QPoint, onPicture);
        QCOMPARE(TQXShoot::CoordsToMappa(court, picture), onPicture);
        // The way back is checked only where no precision was lost. On the 100-pixel picture a
        // pixel covers 100 court units, so (50, 250) becomes pixel (0, 2) and would come back as
        // (0, 200).
        if (court.x() % 100 == 0 && court.y() % 100 == 0)
            QCOMPARE(TQXShoot::MappaToCoords(onPicture, picture), court);
        auto shot = Make<TQXShoot>();
        shot->SetCoords(court);
        QCOMPARE(shot->CoordX(), court.x());
        QCOMPARE(shot->Coords(), court);
    }

    void emptyPictureGivesTheOrigin() {
        // a map that is not laid out yet has an empty picture: no division by zero, no wild coordinates
        QCOMPARE(TQXShoot::MappaToCoords(QPoint(12, 7), QRect(0, 0, 0, 0)), QPoint(0, 0));
        // The axes are handled apart: the width still gives 200 * 10000 / 400 = 5000, and just the
        // axis without a size falls to 0.
        QCOMPARE(TQXShoot::MappaToCoords(QPoint(200, 7), QRect(0, 0, 400, 0)), QPoint(5000, 0));
        QCOMPARE(TQXShoot::CoordsToMappa(QPoint(5000, 5000), QRect(0, 0, 0, 0)), QPoint(0, 0));
    }

    void pictureToCourt() {
        // One pixel is 10000 / 400 = 25 units across, and three are 3 * 10000 / 300 = 100 down.
        QCOMPARE(TQXShoot::MappaToCoords(QPoint(1, 3), QRect(0, 0, 400, 300)), QPoint(25, 100));
        QCOMPARE(TQXShoot::MappaToCoords(QPoint(400, 300), QRect(0, 0, 400, 300)), QPoint(10000, 10000));
    }

    void defaultWeights() {
        auto rules = Make<TQXScoring>();
        // The code of a weight is also the name of a published property, so both ways of reading
        // must agree for the whole table.
        for (const MScoring::TScoringWeight& w : MScoring::DefaultScoringWeights()) {
            QCOMPARE(rules->Weight(w.code), w.weight);
            QCOMPARE(GetPropValue(rules.get(), w.code).toInt(), w.weight);
        }
        QCOMPARE(rules->NomeFile(), QString());
        QCOMPARE(rules->Weight("Score"), 0);
    }

    void evaluationScore() {
        GameWithPlayer g;
        TQXPlayer* p = g.player;
        SetPropValue(p, "OK_T1", 3);
        SetPropValue(p, "OK_T2", 2);
        SetPropValue(p, "KO_T3", 1);
        SetPropValue(p, "KO_PF", 2);
        // The result fits weights of 1 and 2 for the made shots and -1 for the miss and for each
        // foul: 3 + 4 - 1 - 2 = 4.
        QCOMPARE(p->Score(), 4);
        SetPropValue(p, "KO_TF", 1);
        QCOMPARE(p->Score(), 3);

        // a new weight counts only once the scores are computed again
        SetPropValue(g.game->Scoring_Rules(), "KO_TF", 0);
        QCOMPARE(p->Score(), 3);
        g.game->ComputeAllScores();
        QCOMPARE(p->Score(), 4);
        QCOMPARE(g.game->Team()->Score(), 4);
        // Points come from the made shots alone, 3 * 1 + 2 * 2, and do not depend on the weights.
        QCOMPARE(g.game->Team()->Points(), 7);

        // The order matters: setting a counter works out the player's score again, so a weight
        // changed before it already counts, and 4 + 5 = 9 needs no ComputeAllScores.
        g.game->Scoring_Rules()->SetWeight("OK_AST", 5);
        SetPropValue(p, "OK_AST", 1);
        QCOMPARE(p->Score(), 9);
    }

    // What a save or a report runs first: every player's and side's score from the counters under the
    // current weights, however stale the stored ones were.
    void scoresAndTotalsFollowTheCurrentWeights() {
        const TVaultPtr<TQXGame> game = EngineFixture::MakeGame(3, 2);
        EngineFixture::SetSomeCounters(game.get());
        EngineFixture::MakeScoresStale(game.get());
        game->ComputeScoresAndTotals();
        for (const TQXTeam* team : {game->Team(), game->Opponents()}) {
            for (int i = 0; i < team->PlayersCount(); ++i)
                QCOMPARE(team->Players(i)->Score(), EngineFixture::ExpectedScore(team->Players(i)));
            QCOMPARE(team->Score(), EngineFixture::ExpectedScore(team));
        }
        // made two-pointers 1+2+3 and 1+2, an assist each at 4, turnovers 0+1+2 and 0+1
        QCOMPARE(game->Team()->Score(), 12 + 12 - 3);
        // The two totals are written out as numbers, 21 and 13, and do not go through
        // ExpectedScore, so a mistake shared by the fixture and the model would still show here.
        QCOMPARE(game->Opponents()->Score(), 6 + 8 - 1);
    }

    // The weights belong to the game, so without one the evaluation score stays 0. The player's
    // own points need just his counters, 4 * 3 = 12, but they do not reach the side's points.
    void scoreOutsideAGame() {
        auto team = Make<TQXTeam>();
        TQXPlayer* player = AddPlayer(team.get(), "1");
        player->SetCounter("OK_T3", 4);
        QCOMPARE(player->Score(), 0);
        QCOMPARE(player->Total_Points(), 12);
        QCOMPARE(team->Points(), 0);
    }
};

// No window is opened, so the tests run without a display. The moc output is included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestMScoringEvents)
#include "tst_MScoringEvents.moc"
