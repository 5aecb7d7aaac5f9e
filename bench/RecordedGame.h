#pragma once

// A game of two sides of ten players each, as the benchmarks record events into it: through the event
// agent, cycling through eight kinds of event and the players of both sides in turn.

#include "model/MScoring.h"
#include "model/QXEventi.h"
#include "model/QXFakeConnector.h"

#include <QElapsedTimer>

#include <vector>

namespace RecordedGame {

inline TVaultPtr<TQXGame> newGame() {
    TVaultPtr<TQXGame> game(TVaultObject::Create<TQXGame>(QXFakeConnector::FakeConnector()));
    game->SetSeason("2026");
    game->SetCompetition("League");
    game->SetTurn("1");
    game->SetPlace("Arena");
    for (TQXTeam* team : {game->Team(), game->Opponents()})
        for (int i = 0; i < 10; ++i) {
            TVaultPtr<TQXPlayer> player(TVaultObject::Create<TQXPlayer>(QXFakeConnector::FakeConnector()));
            player->SetId(QString::number(i + 1));
            player->SetPlayerName("Player");
            player->SetPlayerSurname(QString::number(i + 1));
            player->SetNumber(i + 4);
            team->AddPlayer(player.get());
            player.release();
        }
    game->SetDoubleTeam(true);
    return game;
}

// Records the events one by one; answers the cost of each in nanoseconds.
inline std::vector<qint64> recordEvents(TQXGame* game, int count) {
    static const char* const codes[] = {"OK_T2", "KO_T2", "OK_AST", "OK_DEF",
                                        "OK_T1", "KO_TO", "OK_ST",  "OK_T3"};
    std::vector<qint64> costs;
    costs.reserve(size_t(count));
    QElapsedTimer timer;
    for (int i = 0; i < count; ++i) {
        TQXTeam* team = i % 2 ? game->Opponents() : game->Team();
        TQXPlayer* player = team->Players((i / 2) % team->PlayersCount());
        timer.start();
        QXEventi::CreaEventoPlayerIncProp(player, codes[i % 8], 1, game->GetCurrentQuarter());
        costs.push_back(timer.nsecsElapsed());
    }
    return costs;
}

} // namespace RecordedGame
