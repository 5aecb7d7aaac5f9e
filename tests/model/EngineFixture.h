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

} // namespace EngineFixture
