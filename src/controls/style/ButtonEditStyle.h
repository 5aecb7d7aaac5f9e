#pragma once

// What the button of a button edit does; the date and time styles open the pickers.
enum TButtonEditStyle {
    besEllipsis,
    besDate,
    besDateHHMM,
    besDateHHMMSS,
    besTime,
    besTimeHHMMSS,
    besFind,
    besCalc,
    besFolder,
    besFile,
    besColor
};
