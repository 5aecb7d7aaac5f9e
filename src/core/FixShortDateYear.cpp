/*
 * Finds the year letters of the program-wide short date format in one pass and pads it in place.
 */
#include "core/FixShortDateYear.h"

#include "platform/FormatSettings.h"

void FixShortDateYear() {
    QString& format = FormatSettings::Current().ShortDateFormat;
    int count = 0;
    qsizetype afterLast = -1;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format.at(i) == u'y' || format.at(i) == u'Y') {
            ++count;
            afterLast = i + 1;
        }
    }
    // "d/M/y" has one letter ending at 5, so three go in there; with none, afterLast stays -1 and
    // is not used.
    if (count >= 1 && count <= 3) format.insert(afterLast, QString(4 - count, u'y'));
}
