/*
 * Formats a played time, handling a zero or negative one before the text is made.
 */
#include "reports/common/ReportTexts.h"

#include "model/MScoring.h"

namespace ReportTexts {

QString PlayedTime(TDateTime value) {
    if (MScoring::TimeToSeconds(value) <= 0) return QStringLiteral("\u2013");
    QString text = MScoring::PlayedTimeText(value);
    // "09:05" becomes "9:05"; a four-character "0:45" stays whole.
    if (text.size() > 4 && text.startsWith(QLatin1Char('0'))) text.remove(0, 1);
    return text;
}

} // namespace ReportTexts
