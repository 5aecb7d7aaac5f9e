// Date and time masks, formats and texts of NVStrUtils.
#include "core/NVStrUtils.h"

#include "core/NVCommonMessages.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "platform/SysUtils.h"

#include <QRegularExpression>

#include <algorithm>

namespace NVStrUtils {

namespace {

// Read from the current settings at each call, so the masks, formats and texts built on DateSep
// and TimeSep follow a change of separator at once.
QChar DateSep() {
    return FormatSettings::Current().DateSeparator;
}
QChar TimeSep() {
    return FormatSettings::Current().TimeSeparator;
}

// The platform reads the parts of a date in the order of the short date format it is given.
FormatSettings readingSettings(const QString& format) {
    // A copy is changed and handed on, so the short date format set here reaches the one reading
    // that asked for it and not the settings the rest of the program shares.
    FormatSettings reading = FormatSettings::Current();
    reading.ShortDateFormat = format;
    return reading;
}

// Date, time and text variants go through their own conversions, text without a format of its own.
// Whatever else turns into a number is taken as a TDateTime in days, so that 1.5 is one day and a
// half; a value that does not raises EVariantError. The functions below test HasNoText first, so a
// value without text does not get here from them.
TDateTime VariantToDateTime(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return DateTime::FromQDateTime(value.toDateTime());
    case QMetaType::QDate:
        return DateTime::FromQDate(value.toDate());
    case QMetaType::QTime:
        return DateTime::FromQTime(value.toTime());
    case QMetaType::QString:
        return StrToDateTime(value.toString());
    default:
        break;
    }
    bool ok = false;
    const double days = value.toDouble(&ok);
    if (!ok)
        throw EVariantError(Format(QStringLiteral("Could not convert variant of type (%s) into type (Date)"),
                                   {QString::fromLatin1(value.typeName())}));
    return days;
}

bool HasNoText(const QVariant& value) {
    return VarToStr(value).isEmpty();
}

// A format that ends in minutes is formatted with seconds' worth of "00" behind them and cut back,
// so that its last "mm" is read as minutes and the text still ends with them.
QString formatEndingInMinutes(const QString& format, TDateTime value) {
    // With "hh:mm" and five past nine the text is first "09:05:00". The three characters cut off
    // are the separator, which is a single QChar, and the two zeros.
    QString text = FormatDateTime(format + TimeSep() + QStringLiteral("00"), value);
    text.chop(3);
    return text;
}
} // namespace

// Two, two and four blanks around the date separators, ten characters in all. The blank texts of
// date and time below start with it, so a change of width here moves their time part too.
QString BlankDateMaskText() {
    return QStringLiteral("  ") + DateSep() + QStringLiteral("  ") + DateSep() + QStringLiteral("    ");
}

QString BlankShortTimeText() {
    return QStringLiteral("  ") + TimeSep() + QStringLiteral("  ");
}

QString BlankLongTimeText() {
    return BlankShortTimeText() + TimeSep() + QStringLiteral("  ");
}

QString BlankShortDateTimeText() {
    return BlankDateMaskText() + u' ' + BlankShortTimeText();
}

QString BlankLongDateTimeText() {
    return BlankDateMaskText() + u' ' + BlankLongTimeText();
}

// The last group has three places instead of two, so the text is 8 + 1 + 3 = 12 characters long.
QString BlankTimeMsText() {
    return BlankLongTimeText() + TimeSep() + QStringLiteral("   ");
}

QString ZeroShortTimeText() {
    return QStringLiteral("00") + TimeSep() + QStringLiteral("00");
}

QString ZeroLongTimeText() {
    return ZeroShortTimeText() + TimeSep() + QStringLiteral("00");
}

// The format ends in "mm", so ShortTimeToText makes its text through formatEndingInMinutes and not
// by FormatDateTime alone.
QString ShortTimeFormat() {
    return QStringLiteral("hh") + TimeSep() + QStringLiteral("mm");
}

QString LongTimeFormat() {
    return ShortTimeFormat() + TimeSep() + QStringLiteral("ss");
}

// Takes from the short date format the order of day and month and the length of the year:
// "d/M/yyyy" gives "dd/mm/yyyy" and "M/d/yy" gives "mm/dd/yy", with the current separator and two
// figures for day and month.
QString DateFormat4() {
    const QString& shortDate = FormatSettings::Current().ShortDateFormat;
    const bool dayFirst = shortDate.startsWith(u'd') || shortDate.startsWith(u'D');
    QString result = dayFirst ? QStringLiteral("dd") + DateSep() + QStringLiteral("mm")
                              : QStringLiteral("mm") + DateSep() + QStringLiteral("dd");
    result += DateSep();
    result += shortDate.contains(QLatin1String("yyyy"), Qt::CaseInsensitive) ? QStringLiteral("yyyy")
                                                                             : QStringLiteral("yy");
    return result;
}

QString ShortDateTimeFormat() {
    return DateFormat4() + u' ' + ShortTimeFormat();
}

QString LongDateTimeFormat() {
    return DateFormat4() + u' ' + LongTimeFormat();
}

bool IsFigureDateFormat(const QString& format) {
    // each of day, month and year once, in one or two figures (the year in two or four), then the
    // hours with the minutes and perhaps the seconds; "m" after the hours is the minutes
    static const QRegularExpression figures(
        QStringLiteral("^(d{1,2}|m{1,2}|yy|yyyy)/(d{1,2}|m{1,2}|yy|yyyy)/(d{1,2}|m{1,2}|yy|yyyy)"
                       "( hh?(:(nn?|mm?)(:ss?)?)?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = figures.match(format);
    if (!match.hasMatch()) return false;
    // The pattern alone would let "dd/dd/yyyy" through. The first letters of the three parts,
    // sorted, give "ddy" for it, but "dmy" for one day, one month and one year in whatever order.
    // A match leaves none of the three captures empty, so at(0) has a character to read.
    QString parts;
    for (int i = 1; i <= 3; ++i)
        parts += match.captured(i).at(0).toLower();
    std::sort(parts.begin(), parts.end());
    return parts == QStringLiteral("dmy");
}

// The format settles which figures are the day: "03/04/2024" is 3 April under "dd/mm/yyyy" and 4
// March under "mm/dd/yyyy". The outcome is the returned bool; FormattedTextToDateTime reads the
// same way but leaves errors to StrToDateTime.
bool TryFormattedTextToDateTime(const QString& text, const QString& format, TDateTime& value) {
    return TryStrToDateTime(text, value, readingSettings(format));
}

TDateTime FormattedTextToDateTime(const QString& text, const QString& format) {
    return StrToDateTime(text, readingSettings(format));
}

QString ShortDateTimeToText(TDateTime value) {
    return formatEndingInMinutes(ShortDateTimeFormat(), value);
}

// The seconds behind the minutes make the detour of formatEndingInMinutes unnecessary here.
QString LongDateTimeToText(TDateTime value) {
    return FormatDateTime(LongDateTimeFormat(), value);
}

QString ShortTimeToText(TDateTime value) {
    return formatEndingInMinutes(ShortTimeFormat(), value);
}

QString LongTimeToText(TDateTime value) {
    return FormatDateTime(LongTimeFormat(), value);
}

QString DateToYYYYMMDD(const QVariant& value) {
    // Eight blanks keep the fixed width of the field when there is no date, and YYYYMMDDToDate
    // turns them back into an empty variant.
    if (HasNoText(value)) return StringOfChar(u' ', 8);
    return FormatDateTime(QStringLiteral("yyyymmdd"), VariantToDateTime(value));
}

QString DateTimeToYYYYMMDDHHNNSS(const QVariant& value) {
    if (HasNoText(value)) return StringOfChar(u' ', 14);
    // "nn" means the minutes wherever it stands, which keeps them apart from the "mm" of the month
    // in a format without separators.
    return FormatDateTime(QStringLiteral("yyyymmddhhnnss"), VariantToDateTime(value));
}

QVariant YYYYMMDDToDate(const QString& text) {
    if (Trim(text).isEmpty()) return QVariant();
    // The parts are cut out by position: "20240315" gives 2024, 3 and 15. A part that is missing
    // or is no number raises EConvertError, naming the text and the expected pattern.
    int year = 0, month = 0, day = 0;
    if (!TryStrToInt(text.mid(0, 4), year) || !TryStrToInt(text.mid(4, 2), month) ||
        !TryStrToInt(text.mid(6, 2), day))
        throw EConvertError(
            Format(NVCommonMessages::MsgStringaXNonNelFormatoY(), {text, QStringLiteral("AAAAMMGG")}));
    return DateTime::ToQDate(DateTime::EncodeDate(year, month, day));
}

QString FormatMinSec(const QVariant& value, QChar sepChar) {
    if (HasNoText(value)) return QStringLiteral("00:00");
    // The quotes have sepChar copied as it stands, so that a ":" or "/" is not taken for a place
    // holder of the current separator. Hours are left out: 1:02:03 gives "02:03" when sepChar is
    // ":".
    return FormatDateTime(QStringLiteral("NN'") + sepChar + QStringLiteral("'SS"), VariantToDateTime(value));
}

QString FormatHourMinSec(const QVariant& value, QChar sepChar) {
    if (HasNoText(value)) return QStringLiteral("00:00:00");
    return FormatDateTime(QStringLiteral("HH'") + sepChar + QStringLiteral("'NN'") + sepChar +
                              QStringLiteral("'SS"),
                          VariantToDateTime(value));
}

} // namespace NVStrUtils
