/*
 * Formats a PDF date; the offset is only appended, so dateTime must already be local to it.
 */
#include "reports/pdf/PDFStamper.h"

#include "platform/DateTime.h"
#include "platform/SysUtils.h"

#include <cstdlib>

namespace PDFStamper {

QString PDFDateString(double dateTime, int utcOffsetSeconds) {
    QString result = QStringLiteral("D:") + FormatDateTime(QStringLiteral("yyyymmddhhnnss"), dateTime);
    if (utcOffsetSeconds == 0) return result + u'Z';
    // Sign dropped here and written separately below: -5400 gives 90, then "-01'30'"; leftover
    // seconds are cut.
    const int minutes = std::abs(utcOffsetSeconds) / 60;
    return result + (utcOffsetSeconds > 0 ? u'+' : u'-') +
           QStringLiteral("%1'%2'")
               .arg(minutes / 60, 2, 10, QChar(u'0'))
               .arg(minutes % 60, 2, 10, QChar(u'0'));
}

} // namespace PDFStamper
