#pragma once

#include "model/MScoring.h"

// A whole two-team game recorded the way a scout records one: line-ups, the clock running second by
// second, shots (placed on the shot map), rebounds, assists, steals, turnovers, blocks, fouls, time-outs
// and substitutions, quarter after quarter until the game is decided. The same seed gives the same
// game. Needs the model registered (MScoring::RegisterClasses).
namespace SampleGame {

struct TOptions {
    unsigned Seed = 27;
    // Roughly how many statistic events both teams record in a regulation game; a long game for
    // measurements asks for thousands.
    int StatisticEvents = 420;
};

TVaultPtr<TQXGame> Record(const TOptions& options = {});
// The roster of the game's own team (true) or of its opponents, as a team document holds it: players
// and colours, no statistics.
TVaultPtr<TQXTeam> Roster(bool own);

} // namespace SampleGame
