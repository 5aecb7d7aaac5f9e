#pragma once

#include "ModelFixture.h"

#include "model/QXEventi.h"
#include "persistence/library/NVVaultObject.h"

#include <QString>
#include <QStringList>

// What the engine, clock, foul and validation tests share: a game with numbered players on both sides,
// and short readings of its recorded events.
namespace EngineFixture {

// A game whose own team has `own` players ("1".."n", jersey numbers 4, 5, ...) and whose opponents have
// `opponents` players ("1".."n", numbers 10, 11, ...); both teams complete and distinct.
inline TVaultPtr<TQXGame> MakeGame(int own, int opponents) {
    TVaultPtr<TQXGame> game = ModelFixture::Make<TQXGame>();
    game->Team()->SetDescription("Lions");
    game->Team()->SetLable("LIO");
    game->Team()->SetJersey_Color(1);
    game->Opponents()->SetDescription("Tigers");
    game->Opponents()->SetLable("TIG");
    game->Opponents()->SetJersey_Color(2);
    game->Opponents()->SetNumber_Color(1);
    for (int i = 0; i < own; ++i)
        ModelFixture::AddPlayer(game->Team(), QString::number(i + 1), "Own",
                                "Player " + QString::number(i + 1))
            ->SetNumber(4 + i);
    for (int i = 0; i < opponents; ++i)
        ModelFixture::AddPlayer(game->Opponents(), QString::number(i + 1), "Opp",
                                "Player " + QString::number(i + 1))
            ->SetNumber(10 + i);
    return game;
}

// Puts the first `count` players of the team on court (a set-up step, recorded like the scout's).
inline void LineUp(TQXGame* game, TQXTeam* team, int count) {
    for (int i = 0; i < count; ++i)
        QXEventi::CreaEventoPlayerCambiaStatus(team->Players(i), sgInCampo, game->GetCurrentQuarter());
}

// The scout's click on a player's counter: `increment` (1 or -1) recorded in the player's game's current
// quarter, with whatever the engine does on it.
inline void Record(TQXPlayer* player, const QString& code, int increment = 1) {
    QXEventi::CreaEventoPlayerIncProp(player, code, increment, player->GetPartita()->GetCurrentQuarter());
}

// `count` one-second ticks of the game clock.
inline void Ticks(TQXGame* game, int count) {
    for (int i = 0; i < count; ++i)
        game->ClockTick(-1);
}

inline TQXEvent* LastEvent(const TQXGame* game) {
    return game->EventsCount() > 0 ? game->Events(game->EventsCount() - 1) : nullptr;
}

// "name=type:value" of every property of the event, in order.
inline QStringList Properties(const TQXEvent* event) {
    QStringList result;
    for (int i = 0; i < event->EventPropertyCount(); ++i) {
        const TQXProperty* p = event->EventProperty(i);
        result << p->PropName() + "=" + p->PropType() + ":" + p->PropValue();
    }
    return result;
}

// The types of the events from index `from` on, in order.
inline QStringList TypesFrom(const TQXGame* game, int from) {
    QStringList result;
    for (int i = from; i < game->EventsCount(); ++i)
        result << game->Events(i)->IdTipo();
    return result;
}

inline int Seconds(TDateTime value) {
    return MScoring::TimeToSeconds(value);
}

// The evaluation the counters give under the game's current weights, worked out here from the sixteen
// counters named one by one.
inline int ExpectedScore(const TQXPlayer* player) {
    static const char* const codes[] = {"OK_T1",  "OK_T2", "OK_T3", "OK_AST", "OK_ST", "OK_DEF",
                                        "OK_OFF", "OK_FA", "OK_BS", "KO_TO",  "KO_T1", "KO_T2",
                                        "KO_T3",  "KO_BA", "KO_PF", "KO_TF"};
    const TQXScoring* rules = player->GetPartita()->Scoring_Rules();
    int score = 0;
    for (const char* code : codes)
        score += player->Counter(QLatin1String(code)) * rules->Weight(QLatin1String(code));
    return score;
}
inline int ExpectedScore(const TQXTeam* team) {
    int score = 0;
    for (int i = 0; i < team->PlayersCount(); ++i)
        score += ExpectedScore(team->Players(i));
    return score;
}

// Counters on every player of both sides, as a recorded game has them: made two-pointers, an assist and
// turnovers, each player's own.
inline void SetSomeCounters(TQXGame* game) {
    for (TQXTeam* team : {game->Team(), game->Opponents()})
        for (int i = 0; i < team->PlayersCount(); ++i) {
            TQXPlayer* player = team->Players(i);
            player->SetCounter(QStringLiteral("OK_T2"), i + 1);
            player->SetCounter(QStringLiteral("OK_AST"), 1);
            player->SetCounter(QStringLiteral("KO_TO"), i);
        }
}

// Every weight of the player's game at `weight` and every counter of the player at `count`: with the
// most either way the rules allow (MScoring::MaxWeight) and the most a game counts, the largest
// evaluation a game reaches.
inline void WeighEveryCount(TQXPlayer* player, int weight, int count = MScoring::MaxCount) {
    for (const QString& code : MScoring::StatisticCodes()) {
        player->GetPartita()->Scoring_Rules()->SetWeight(code, weight);
        player->SetCounter(code, count);
    }
}

// Stored scores that no longer agree with the counters, as a document written elsewhere or kept from
// before the weights changed holds them: the assists' weight changed after the events, every player's
// score falsified and each side's score summed over the false ones.
inline void MakeScoresStale(TQXGame* game) {
    game->Scoring_Rules()->SetWeight(QStringLiteral("OK_AST"), 4);
    for (TQXTeam* team : {game->Team(), game->Opponents()}) {
        for (int i = 0; i < team->PlayersCount(); ++i)
            team->Players(i)->SetScore(-50 - i);
        team->ComputeTotals();
    }
}

} // namespace EngineFixture
