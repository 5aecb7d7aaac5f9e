#pragma once

#include "platform/DateTime.h"

#include <QString>

// Figures written the same way in every report of a game, whatever document it makes.
namespace ReportTexts {

// A played time as whole minutes and seconds, the minutes without a leading zero ("9:05", "63:05");
// a dash ("–") for a player who did not play, as the printed box scores show one.
QString PlayedTime(TDateTime value);

} // namespace ReportTexts
