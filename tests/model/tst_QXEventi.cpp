#include "EngineFixture.h"

#include "platform/Exceptions.h"

#include <QTest>

using namespace EngineFixture;
using ModelFixture::Make;

namespace {

// An agent whose change fails after it was filed, optionally after recording an event of its own.
class FailingAgent : public TQXAgenteEventoPlayerIncProp {
public:
    TQXPlayer* nestedPlayer = nullptr;

protected:
    void ApplicaEvento(TQXEvent*) override {
        if (nestedPlayer) QXEventi::CreaEventoPlayerIncProp(nestedPlayer, "OK_AST", 1, TempoDiGioco);
        throw EInvalidOperation(QStringLiteral("the change failed"));
    }
};

} // namespace

class TestQXEventi : public ModelFixture::ModelTest {
    Q_OBJECT

private slots:
    void checksRaiseBeforeAnythingIsRecorded_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("no quarter (nor player)") << "quarter"
                                                 << "Internal Error: timing not set";
        QTest::newRow("quarter outside a game") << "loose quarter"
                                                << "Internal Error: timing not set";
        QTest::newRow("no player") << "player"
                                   << "Internal error: Player not set.";
        QTest::newRow("player without team") << "team"
                                             << "Internal error: Player without team.";
        QTest::newRow("no increment") << "increment"
                                      << "Internal error: increment not set";
        QTest::newRow("no event type") << "type"
                                       << "Internal error: Event type Id not set";
        QTest::newRow("no such counter") << "unknown"
                                         << "Property XX does not exist";
        QTest::newRow("text property") << "text"
                                       << "Property PlayerName is not an integer property";
        QTest::newRow("derived value") << "derived"
                                       << "Property Total_Points is read-only";
    }
    void checksRaiseBeforeAnythingIsRecorded() {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        auto game = MakeGame(1, 0);
        auto loose = Make<TQXPlayer>();
        auto looseQuarter = Make<TQXQuarter>();
        const int nextId = game->IdSequence()->NextId();
        TQXAgenteEventoPlayerIncProp agent;
        agent.TempoDiGioco = game->GetCurrentQuarter();
        agent.Player = game->Team()->Players(0);
        agent.IdTipoEvento = "OK_T2";
        agent.Incremento = 1;
        if (fault == "quarter") {
            agent.TempoDiGioco = nullptr;
            agent.Player = nullptr;
        }
        if (fault == "loose quarter") agent.TempoDiGioco = looseQuarter.get();
        if (fault == "player") agent.Player = nullptr;
        if (fault == "team") agent.Player = loose.get();
        if (fault == "increment") agent.Incremento = 0;
        if (fault == "type") agent.IdTipoEvento.clear();
        if (fault == "unknown") agent.IdTipoEvento = "XX";
        if (fault == "text") agent.IdTipoEvento = "PlayerName";
        if (fault == "derived") agent.IdTipoEvento = "Total_Points";
        try {
            agent.CreaEvento();
            QFAIL("no error");
        } catch (const Exception& e) {
            QCOMPARE(e.Message(), message);
        }
        QCOMPARE(game->EventsCount(), 0);
        QCOMPARE(game->IdSequence()->NextId(), nextId);
        QCOMPARE(game->Team()->Players(0)->Counter("OK_T2"), 0);
    }

    void cancelledChangesRecordNothing_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("lowering a counter at 0") << "lower";
        QTest::newRow("player status already held") << "player status";
        QTest::newRow("game status already held") << "game status";
    }
    void cancelledChangesRecordNothing() {
        QFETCH(QString, change);
        auto game = MakeGame(1, 0);
        TQXPlayer* player = game->Team()->Players(0);
        TQXQuarter* quarter = game->GetCurrentQuarter();
        if (change == "lower") QXEventi::CreaEventoPlayerIncProp(player, "OK_T2", -1, quarter);
        if (change == "player status") QXEventi::CreaEventoPlayerCambiaStatus(player, sgInBench, quarter);
        if (change == "game status") QXEventi::CreaEventoPartitaCambiaStatus(spDaSvolgere, quarter);
        QCOMPARE(game->EventsCount(), 0);
        QCOMPARE(game->IdSequence()->NextId(), 0);
        QCOMPARE(player->Counter("OK_T2"), 0);
        QCOMPARE(player->StatusEnum(), sgInBench);
    }

    void statisticEvent() {
        auto game = MakeGame(1, 0);
        TQXPlayer* player = game->Team()->Players(0);
        TQXQuarter* quarter = game->GetCurrentQuarter();
        quarter->SetTimer(MScoring::SecondsToTime(600 - 83));
        const TDateTime before = DateTime::Now();
        QXEventi::CreaEventoPlayerIncProp(player, "KO_PF", 1, quarter);
        QCOMPARE(game->EventsCount(), 1);
        const TQXEvent* event = game->Events(0);
        QCOMPARE(event->Id(), QStringLiteral("0"));
        QCOMPARE(event->IdTipo(), QStringLiteral("KO_PF"));
        QCOMPARE(Properties(event), QStringList{"Incremento=int:1"});
        QCOMPARE(event->IdGameTime(), QStringLiteral("1T"));
        QCOMPARE(event->EventTime(), 83);
        QCOMPARE(event->IdPlayer(), QStringLiteral("1"));
        QCOMPARE(event->IdTeamPlayer(), game->Team()->Id());
        QVERIFY(event->EventDateTime() >= before && event->EventDateTime() <= DateTime::Now());
        QCOMPARE(player->Counter("KO_PF"), 1);
        QCOMPARE(quarter->Team_Fouls(), 1);

        QXEventi::CreaEventoPlayerIncProp(player, "KO_PF", -1, quarter);
        QCOMPARE(Properties(LastEvent(game.get())), QStringList{"Incremento=int:-1"});
        QCOMPARE(player->Counter("KO_PF"), 0);
        QCOMPARE(quarter->Team_Fouls(), 0);
    }

    void statusAndClockEvents() {
        auto game = MakeGame(1, 0);
        TQXPlayer* player = game->Team()->Players(0);
        TQXQuarter* quarter = game->GetCurrentQuarter();
        QXEventi::CreaEventoPlayerCambiaStatus(player, sgInCampo, quarter);
        QCOMPARE(LastEvent(game.get())->IdTipo(), QStringLiteral("STATUS_GIOCATORE"));
        QCOMPARE(Properties(LastEvent(game.get())),
                 (QStringList{"StatusPrecedente=str:sgInBench", "NuovoStatus=str:sgInCampo"}));
        QCOMPARE(player->StatusEnum(), sgInCampo);
        QXEventi::CreaEventoPlayerCambiaStatus(player, sgInCampo, quarter);
        QCOMPARE(game->EventsCount(), 1);

        QXEventi::CreaEventoPartitaCambiaStatus(spSospesa, quarter);
        QCOMPARE(LastEvent(game.get())->IdTipo(), QStringLiteral("STATUS_PARTITA"));
        QCOMPARE(Properties(LastEvent(game.get())),
                 (QStringList{"StatusPrecedente=str:spDaSvolgere", "NuovoStatus=str:spSospesa"}));
        QCOMPARE(game->StatusEnum(), spSospesa);

        // The clock event only records: the flag is the caller's to set.
        QXEventi::CreaEventoPartitaTimer(true, quarter);
        QCOMPARE(Properties(LastEvent(game.get())), QStringList{"TimerAttivo=bool:-1"});
        QVERIFY(!game->Timer_active());
        QCOMPARE(LastEvent(game.get())->IdPlayer(), QString());
    }

    void identifiersFollowRecordingOrderAcrossNestedAgents() {
        auto game = MakeGame(5, 0);
        LineUp(game.get(), game->Team(), 5);
        game->SetTimer_active(true);
        QVERIFY(game->Timer_active());
        // Leaving the court stops the running clock: the status event comes first, its clock event next.
        QXEventi::CreaEventoPlayerCambiaStatus(game->Team()->Players(0), sgInBench,
                                               game->GetCurrentQuarter());
        QCOMPARE(TypesFrom(game.get(), 5),
                 (QStringList{"TIMER_PARTITA", "STATUS_GIOCATORE", "TIMER_PARTITA"}));
        for (int i = 0; i < game->EventsCount(); ++i)
            QCOMPARE(game->Events(i)->Id(), QString::number(i));
        QCOMPARE(Properties(LastEvent(game.get())), QStringList{"TimerAttivo=bool:0"});
        QVERIFY(!game->Timer_active());
    }

    void aFailedChangeTakesItsEventBack() {
        auto game = MakeGame(2, 0);
        TQXPlayer* player = game->Team()->Players(0);
        FailingAgent agent;
        agent.TempoDiGioco = game->GetCurrentQuarter();
        agent.Player = player;
        agent.IdTipoEvento = "OK_T2";
        agent.Incremento = 1;
        QVERIFY_THROWS_EXCEPTION(EInvalidOperation, agent.CreaEvento());
        QCOMPARE(game->EventsCount(), 0);
        QCOMPARE(game->IdSequence()->NextId(), 0);

        // An event recorded by the failing change itself stays, with its own identifier.
        agent.nestedPlayer = game->Team()->Players(1);
        QVERIFY_THROWS_EXCEPTION(EInvalidOperation, agent.CreaEvento());
        QCOMPARE(TypesFrom(game.get(), 0), QStringList{"OK_AST"});
        QCOMPARE(game->Events(0)->Id(), QStringLiteral("1"));
        QCOMPARE(game->Team()->Players(1)->Counter("OK_AST"), 1);
        QXEventi::CreaEventoPlayerIncProp(player, "OK_T2", 1, game->GetCurrentQuarter());
        QCOMPARE(LastEvent(game.get())->Id(), QStringLiteral("2"));
        QCOMPARE(game->Team()->Points(), 2);
    }
};

QTEST_GUILESS_MAIN(TestQXEventi)
#include "tst_QXEventi.moc"
