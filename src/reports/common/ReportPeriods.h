#pragma once

class TQXGame;
class TQXQuarter;

// The periods of a game as the printed reports lay them out: the regular quarters in one run of
// columns and the extra times in another, each counted within its own kind. A game of two quarters
// and an extra time thus fills the first two quarters' columns and the first extra time's, never the
// third quarter's.
namespace ReportPeriods {

// The game's ordinal-th (from 1) regular quarter, or its ordinal-th extra time, in the order they were
// played; null when the game has no such period.
const TQXQuarter* Period(const TQXGame& game, bool extratime, int ordinal);
// How many periods of the kind the game has.
int Count(const TQXGame& game, bool extratime);

} // namespace ReportPeriods
