/*
 * Both functions walk the game's stored periods and compare the same flag, so every ordinal from 1
 * to Count has a period.
 */
#include "reports/common/ReportPeriods.h"

#include "model/MScoring.h"

namespace ReportPeriods {

const TQXQuarter* Period(const TQXGame& game, bool extratime, int ordinal) {
    if (ordinal < 1) return nullptr;
    for (int i = 0; i < game.QuartersCount(); ++i) {
        const TQXQuarter* quarter = game.Quarters(i);
        // The ordinal counts down on matching periods alone, because && skips the decrement for
        // others.
        if (quarter->Extratime() == extratime && --ordinal == 0) return quarter;
    }
    return nullptr;
}

int Count(const TQXGame& game, bool extratime) {
    int count = 0;
    for (int i = 0; i < game.QuartersCount(); ++i)
        count += game.Quarters(i)->Extratime() == extratime;
    return count;
}

} // namespace ReportPeriods
