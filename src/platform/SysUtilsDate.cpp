// Date-times to text by the platform's format letters, and back by the short date order.
#include "platform/SysUtils.h"

#include "platform/SysUtilsInternal.h"

using namespace SysUtilsInternal;

namespace {

// Shifts only 'a' to 'z'; any other character comes back as it is, so an accented letter in a
// format cannot turn into a token.
char16_t UpperAscii(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') ? char16_t(u - 32) : u;
}

// mid() stops at the end of the text, so a remainder shorter than `what` compares unequal and
// callers need no length check of their own.
bool StartsWithNoCase(const QString& s, qsizetype at, QLatin1StringView what) {
    return s.mid(at, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

// True when an "am/pm", "a/p" or "ampm" follows position `from`, so hours show on a 12-hour clock.
bool HasAmPmAfter(const QString& fmt, qsizetype from) {
    // Only the text after the hour token is searched, so a marker standing before the hour leaves
    // it on the 24-hour clock.
    for (qsizetype i = from; i < fmt.size(); ++i) {
        const QChar c = fmt[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = fmt.indexOf(c, i + 1);
            // An unclosed quote makes the rest of the format literal, so no marker can follow.
            if (end < 0) return false;
            i = end;
        } else if (UpperAscii(c) == u'A') {
            if (StartsWithNoCase(fmt, i, QLatin1StringView("am/pm")) ||
                StartsWithNoCase(fmt, i, QLatin1StringView("a/p")) ||
                StartsWithNoCase(fmt, i, QLatin1StringView("ampm")))
                return true;
        }
    }
    return false;
}

// A date-time split once by Decode and handed unchanged to the nested AppendFormat calls.
// dayOfWeek counts from 1, hence the "- 1" when a day name is looked up.
struct DateParts {
    int year, month, day, hour, minute, second, msec, dayOfWeek;
};

// The width is a minimum: Pad(7, 2) gives "07", while a longer number keeps all its digits.
QString Pad(int v, int width) {
    return QString::number(v).rightJustified(width, u'0');
}

// An index outside the list gives an empty text, so a settings list with too few names shortens
// the output instead of reading past its end.
QString NameAt(const QStringList& names, int index) {
    return index >= 0 && index < names.size() ? names[index] : QString();
}

// Walks the format one token at a time, a token being a run of the same letter in either case, and
// appends the result to `out`. Tokens that stand for a whole settings format ("ddddd", "t", "c")
// call this method again with depth + 1 and write to the same `out`.
void AppendFormat(QString& out, const QString& fmt, const DateParts& p, const FormatSettings& fs, int depth) {
    if (depth > 2) return; // formats naming formats: the settings cannot loop us forever
    // Only letters update this, so it survives separators and quoted text: in "hh:mm" the ':' does
    // not hide the hour from the "mm". Each nested format starts with its own.
    char16_t lastToken = 0;
    const qsizetype n = fmt.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = fmt[i];
        char16_t token = UpperAscii(c);
        if (c == u'\'' || c == u'"') {
            const qsizetype end = fmt.indexOf(c, i + 1);
            // Without a closing quote everything up to the end of the format is literal text.
            const qsizetype stop = end < 0 ? n : end;
            out += fmt.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (token < u'A' || token > u'Z') {
            // '/' and ':' are placeholders for the settings' separators; when a separator is the
            // null character, the sign in the format is written as it stands.
            if (c == u'/' && !fs.DateSeparator.isNull())
                out += fs.DateSeparator;
            else if (c == u':' && !fs.TimeSeparator.isNull())
                out += fs.TimeSeparator;
            else
                out += c;
            ++i;
            continue;
        }
        // "m" right after an hour means minutes
        if (token == u'M' && lastToken == u'H') token = u'N';
        // Minutes are remembered as 'N', so only the first "m" run after an hour is minutes: in
        // "hh:mm mm" the second "mm" is the month.
        lastToken = token;
        qsizetype count = 1;
        // An 'A' is matched as a whole marker below, so it is not counted as a run. The run is
        // compared with the letter in the format and not with `token`, which may have changed from
        // 'M' to 'N'.
        if (token != u'A')
            while (i + count < n && UpperAscii(fmt[i + count]) == UpperAscii(c))
                ++count;
        switch (token) {
        case u'Y':
            // One or two letters give the year within its century, 2024 as "24"; three or more
            // give at least four digits.
            out += count <= 2 ? Pad(p.year % 100, 2) : Pad(p.year, 4);
            break;
        case u'M':
            // For March, "m" gives "3", "mm" gives "03", "mmm" the short name, and four or more
            // letters the long name.
            if (count <= 2)
                out += Pad(p.month, int(count));
            else
                out += NameAt(count == 3 ? fs.ShortMonthNames : fs.LongMonthNames, p.month - 1);
            break;
        case u'D':
            // One or two letters give the day number, three or four the day name. Five expand to
            // the settings' short date format and six or more to the long one.
            if (count <= 2)
                out += Pad(p.day, int(count));
            else if (count == 3)
                out += NameAt(fs.ShortDayNames, p.dayOfWeek - 1);
            else if (count == 4)
                out += NameAt(fs.LongDayNames, p.dayOfWeek - 1);
            else
                AppendFormat(out, count == 5 ? fs.ShortDateFormat : fs.LongDateFormat, p, fs, depth + 1);
            break;
        case u'H': {
            int h = p.hour;
            if (HasAmPmAfter(fmt, i + count)) {
                // On the 12-hour clock 0 and 12 both show as 12, and 13 shows as 1.
                h %= 12;
                if (h == 0) h = 12;
            }
            out += Pad(h, count >= 2 ? 2 : 1);
            break;
        }
        case u'N':
            out += Pad(p.minute, count >= 2 ? 2 : 1);
            break;
        case u'S':
            out += Pad(p.second, count >= 2 ? 2 : 1);
            break;
        case u'Z':
            // A single "z" writes the plain number, 7 as "7"; two or more write three digits,
            // "007".
            out += Pad(p.msec, count >= 2 ? 3 : 1);
            break;
        case u'T':
            AppendFormat(out, count == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, p, fs, depth + 1);
            break;
        case u'C':
            AppendFormat(out, fs.ShortDateFormat, p, fs, depth + 1);
            // A value at exactly midnight shows the date alone, without the blank and the time.
            if (p.hour != 0 || p.minute != 0 || p.second != 0 || p.msec != 0) {
                out += u' ';
                AppendFormat(out, fs.LongTimeFormat, p, fs, depth + 1);
            }
            break;
        case u'A': {
            const bool am = p.hour < 12;
            // "am/pm" and "a/p" copy their half from the format itself, so "AM/PM" gives "PM" and
            // "am/pm" gives "pm"; only "ampm" takes the settings' texts. Each branch sets `count`
            // to the marker's length so that the whole marker is skipped. Any other 'a' is copied
            // as one plain letter.
            if (StartsWithNoCase(fmt, i, QLatin1StringView("am/pm"))) {
                out += am ? fmt.mid(i, 2) : fmt.mid(i + 3, 2);
                count = 5;
            } else if (StartsWithNoCase(fmt, i, QLatin1StringView("a/p"))) {
                out += am ? fmt[i] : fmt[i + 2];
                count = 3;
            } else if (StartsWithNoCase(fmt, i, QLatin1StringView("ampm"))) {
                out += am ? fs.TimeAMString : fs.TimePMString;
                count = 4;
            } else {
                out += c;
            }
            break;
        }
        default:
            // Letters without a meaning here are copied as they are, the whole run at once.
            out += fmt.mid(i, count);
            break;
        }
        i += count;
    }
}

DateParts Decode(TDateTime value) {
    DateParts p{};
    DateTime::DecodeDateTime(value, p.year, p.month, p.day, p.hour, p.minute, p.second, p.msec);
    p.dayOfWeek = DateTime::DayOfWeek(value);
    return p;
}

// ---- parsing ----

enum class DateOrder { MDY, DMY, YMD };

// The first year, month or day letter outside quotes decides the order: "dd.mm.yyyy" gives DMY,
// "yyyy-mm-dd" gives YMD. A format with none of these letters counts as MDY. 'E' counts as a year
// here, although AppendFormat copies it as a plain letter.
DateOrder OrderOf(const QString& shortDateFormat) {
    for (qsizetype i = 0; i < shortDateFormat.size(); ++i) {
        const QChar c = shortDateFormat[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = shortDateFormat.indexOf(c, i + 1);
            if (end < 0) break;
            i = end;
            continue;
        }
        switch (UpperAscii(c)) {
        case u'Y':
        case u'E':
            return DateOrder::YMD;
        case u'M':
            return DateOrder::MDY;
        case u'D':
            return DateOrder::DMY;
        default:
            break;
        }
    }
    return DateOrder::MDY;
}

// A cursor over the input text. Each reader first skips blanks and moves on only over what it
// matched. date() and time() do not step back when they fail midway, so a caller that wants
// another attempt needs a new scanner.
class Scanner {
public:
    Scanner(const QString& s, const FormatSettings& fs) : m_s(s), m_fs(fs) {}

    qsizetype pos = 0;

    void blanks() {
        while (pos < m_s.size() && m_s[pos] == u' ')
            ++pos;
    }
    // Skips blanks first, so blanks at the end of the input are accepted.
    bool atEnd() {
        blanks();
        return pos >= m_s.size();
    }
    bool number(int& value, int& length) {
        blanks();
        const qsizetype start = pos;
        int v = 0;
        // Stops once the value reaches 1000, which keeps it at 9999 or less however long the input
        // is. From "20245" it takes 2024 and leaves the "5" for the next reader, where it normally
        // makes the conversion fail.
        while (pos < m_s.size() && m_s[pos] >= u'0' && m_s[pos] <= u'9' && v < 1000)
            v = v * 10 + (m_s[pos++].unicode() - u'0');
        // The length counts leading zeros too; date() needs it to tell the year "24" from "0024".
        length = int(pos - start);
        value = v;
        return length > 0;
    }
    bool character(QChar c) {
        blanks();
        if (pos < m_s.size() && m_s[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    bool text(const QString& t) {
        blanks();
        // An empty text must not match: an empty AM string in the settings would otherwise be
        // found in front of every time.
        if (t.isEmpty() || m_s.mid(pos, t.size()).compare(t, Qt::CaseInsensitive) != 0) return false;
        pos += t.size();
        return true;
    }

    bool date(TDateTime& value) {
        int n1, n2, n3, l1, l2, l3;
        if (!(number(n1, l1) && character(m_fs.DateSeparator) && number(n2, l2))) return false;
        int y, m, d;
        const DateOrder order = OrderOf(m_fs.ShortDateFormat);
        // The second separator decides whether a third number is expected. With the order MDY,
        // "3/4/24" is March 4 with a two-digit year, and "3/4" is March 4 without a year.
        if (character(m_fs.DateSeparator)) {
            if (!number(n3, l3)) return false;
            int yearLength;
            switch (order) {
            case DateOrder::MDY:
                y = n3, yearLength = l3, m = n1, d = n2;
                break;
            case DateOrder::DMY:
                y = n3, yearLength = l3, m = n2, d = n1;
                break;
            default:
                y = n1, yearLength = l1, m = n2, d = n3;
                break;
            }
            // The number of digits typed counts, not the value: "24" is moved into the window,
            // "0024" stays the year 24.
            if (yearLength <= 2) y = WindowedYear(y);
        } else {
            int dummy1, dummy2;
            DateTime::DecodeDate(DateTime::Date(), y, dummy1, dummy2);
            // The year comes from DateTime::Date(). Two numbers are day and month only for DMY;
            // for YMD they are month and day, as for MDY.
            if (order == DateOrder::DMY)
                d = n1, m = n2;
            else
                m = n1, d = n2;
        }
        character(m_fs.DateSeparator); // some layouts end the date with its separator
        return DateTime::TryEncodeDate(y, m, d, value);
    }

    bool time(TDateTime& value) {
        int baseHour = -1;
        // The AM or PM marker may stand before or after the time. If one was found in front, a
        // second one at the end is not read, and the caller's atEnd() check then rejects the text.
        if (amText())
            baseHour = 0;
        else if (pmText())
            baseHour = 12;
        int hour, minute = 0, second = 0, msec = 0, len;
        if (!number(hour, len)) return false;
        // Minutes, seconds and milliseconds are optional and default to 0, so "5 PM" is a complete
        // time; once a separator is read, though, a number must follow it.
        if (character(m_fs.TimeSeparator)) {
            if (!number(minute, len)) return false;
            if (character(m_fs.TimeSeparator)) {
                if (!number(second, len)) return false;
                // The digits here are a count of milliseconds, not a decimal fraction: ".5" means
                // 5 ms, just as a single "z" writes it.
                if (character(m_fs.DecimalSeparator) && !number(msec, len)) return false;
            }
        }
        if (baseHour < 0) {
            if (amText())
                baseHour = 0;
            else if (pmText())
                baseHour = 12;
        }
        if (baseHour >= 0) {
            // With a marker the hour must be 1 to 12. 12 becomes 0 before the base is added, so 12
            // AM is 0, 12 PM is 12 and 3 PM is 15.
            if (hour == 0 || hour > 12) return false;
            if (hour == 12) hour = 0;
            hour += baseHour;
        }
        return DateTime::TryEncodeTime(hour, minute, second, msec, value);
    }

private:
    bool amText() { return text(m_fs.TimeAMString) || text(QStringLiteral("AM")); }
    bool pmText() { return text(m_fs.TimePMString) || text(QStringLiteral("PM")); }

    // Two-digit years fall in the hundred years that start TwoDigitYearCenturyWindow years ago
    // (or in the current century when the window is 0).
    int WindowedYear(int y) const {
        int currentYear, m, d;
        DateTime::DecodeDate(DateTime::Date(), currentYear, m, d);
        if (m_fs.TwoDigitYearCenturyWindow <= 0) return y + currentYear / 100 * 100;
        // With the current year 2024 and a window of 50, the base is 1974: 80 becomes 1980 and
        // stays, while 30 becomes 1930, lies before the base and moves to 2030.
        const int base = currentYear - m_fs.TwoDigitYearCenturyWindow;
        y += base / 100 * 100;
        if (y < base) y += 100;
        return y;
    }

    // Both are references, so the text and the settings must outlive the scanner.
    const QString& m_s;
    const FormatSettings& m_fs;
};

// The whole text read by one part of the scanner (a date or a time); nothing may follow it.
bool ScanWhole(const QString& text, const FormatSettings& fs, bool (Scanner::*part)(TDateTime&),
               TDateTime& value) {
    Scanner sc(text, fs);
    // Parsed into a local, so the caller's value stays unchanged when the text is rejected.
    TDateTime v = 0;
    if (!(sc.*part)(v) || !sc.atEnd()) return false;
    value = v;
    return true;
}

// Before day 0 the time counts away from zero: day -2 at 6:00 is -2.25. Plain addition would give
// -1.75, which belongs to day -1.
TDateTime Combine(TDateTime date, TDateTime time) {
    return date >= 0 ? date + time : date - time;
}

} // namespace

QString SysUtilsInternal::InvalidDateTimeFormat() {
    return SysConsts::SInvalidDateTime();
}

QString FormatDateTime(const QString& format, TDateTime value) {
    return FormatDateTime(format, value, FormatSettings::Current());
}

QString FormatDateTime(const QString& format, TDateTime value, const FormatSettings& fs) {
    QString out;
    // An empty format means "c". The value is decoded once here, so date and time parts written by
    // nested formats come from the same split.
    AppendFormat(out, format.isEmpty() ? QStringLiteral("c") : format, Decode(value), fs, 0);
    return out;
}

QString DateToStr(TDateTime value) {
    return DateToStr(value, FormatSettings::Current());
}

// "ddddd" makes AppendFormat expand the settings' ShortDateFormat.
QString DateToStr(TDateTime value, const FormatSettings& fs) {
    return FormatDateTime(QStringLiteral("ddddd"), value, fs);
}

QString TimeToStr(TDateTime value) {
    return TimeToStr(value, FormatSettings::Current());
}

// "tt" expands to LongTimeFormat, so this uses the long time layout, not the short one.
QString TimeToStr(TDateTime value, const FormatSettings& fs) {
    return FormatDateTime(QStringLiteral("tt"), value, fs);
}

QString DateTimeToStr(TDateTime value) {
    return DateTimeToStr(value, FormatSettings::Current());
}

// "c" leaves out the time at midnight, so the text then looks the same as that of DateToStr.
QString DateTimeToStr(TDateTime value, const FormatSettings& fs) {
    return FormatDateTime(QStringLiteral("c"), value, fs);
}

bool TryStrToDate(const QString& text, TDateTime& value) {
    return TryStrToDate(text, value, FormatSettings::Current());
}

bool TryStrToDate(const QString& text, TDateTime& value, const FormatSettings& fs) {
    return ScanWhole(text, fs, &Scanner::date, value);
}

TDateTime StrToDate(const QString& text) {
    return StrToDate(text, FormatSettings::Current());
}

TDateTime StrToDate(const QString& text, const FormatSettings& fs) {
    return ConvertOrRaise<TDateTime>(TryStrToDate, text, fs, SysConsts::SInvalidDate);
}

TDateTime StrToDateDef(const QString& text, TDateTime defaultValue) {
    return ConvertOrDefault<TDateTime>(TryStrToDate, text, defaultValue);
}

bool TryStrToTime(const QString& text, TDateTime& value) {
    return TryStrToTime(text, value, FormatSettings::Current());
}

bool TryStrToTime(const QString& text, TDateTime& value, const FormatSettings& fs) {
    return ScanWhole(text, fs, &Scanner::time, value);
}

TDateTime StrToTime(const QString& text) {
    return StrToTime(text, FormatSettings::Current());
}

TDateTime StrToTime(const QString& text, const FormatSettings& fs) {
    return ConvertOrRaise<TDateTime>(TryStrToTime, text, fs, SysConsts::SInvalidTime);
}

TDateTime StrToTimeDef(const QString& text, TDateTime defaultValue) {
    return ConvertOrDefault<TDateTime>(TryStrToTime, text, defaultValue);
}

bool TryStrToDateTime(const QString& text, TDateTime& value) {
    return TryStrToDateTime(text, value, FormatSettings::Current());
}

bool TryStrToDateTime(const QString& text, TDateTime& value, const FormatSettings& fs) {
    // The scanner is kept after the date so that the time is read from where the date ended.
    Scanner sc(text, fs);
    TDateTime d = 0;
    // The fallback starts again from the beginning of the text, because the failed attempt has
    // already moved the scanner: for "12:30" the 12 is consumed before the missing date separator
    // is noticed.
    if (!sc.date(d)) return TryStrToTime(text, value, fs); // a time alone is a date-time on day 0
    if (sc.atEnd()) {
        value = d;
        return true;
    }
    TDateTime t = 0;
    // Once a date has been read, the rest must be a valid time with nothing after it; `value` is
    // not touched otherwise.
    if (!sc.time(t) || !sc.atEnd()) return false;
    value = Combine(d, t);
    return true;
}

TDateTime StrToDateTime(const QString& text) {
    return StrToDateTime(text, FormatSettings::Current());
}

TDateTime StrToDateTime(const QString& text, const FormatSettings& fs) {
    return ConvertOrRaise<TDateTime>(TryStrToDateTime, text, fs, SysConsts::SInvalidDateTime);
}

TDateTime StrToDateTimeDef(const QString& text, TDateTime defaultValue) {
    return ConvertOrDefault<TDateTime>(TryStrToDateTime, text, defaultValue);
}
