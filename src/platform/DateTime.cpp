/*
 * Converts between day-count doubles, calendar fields and Qt's date types, and supplies the clock.
 * Encoding counts whole days from year 1 and shifts them by DateDelta. Decoding first rounds to
 * whole milliseconds and checks the range, then splits the result into a TimeStamp and works on
 * integers, so floating-point noise can't shift a field. Before 1899-12-30 the day number is
 * negative while the time still counts forward, which is why sums and splits treat the sign
 * separately. Now, Date and Time share one optional pinned value.
 */
#include "platform/DateTime.h"

#include "platform/Exceptions.h"
#include "platform/SysConsts.h"
#include "platform/SysUtilsInternal.h"

#include <cmath>
#include <optional>

namespace DateTime {

namespace {
// The first index is 1 for a leap year, the second is the month less one.
constexpr int MonthDays[2][12] = {{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                                  {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};
}

bool IsLeapYear(int year) {
    return (year % 4 == 0) && ((year % 100 != 0) || (year % 400 == 0));
}

int DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) return 0;
    return MonthDays[IsLeapYear(year) ? 1 : 0][month - 1];
}

// On failure result is left as it was.
bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    qint64 d = day;
    for (int m = 1; m < month; ++m)
        d += DaysInMonth(year, m);
    const qint64 y = year - 1;
    // Adds the full years before this one, with their leap days. For 1899-12-30, d is 334 + 30 =
    // 364 and y is 1898, giving 692770 + 474 - 18 + 4 + 364 = 693594, which is DateDelta, so the
    // result is 0.
    d += y * 365 + y / 4 - y / 100 + y / 400;
    result = double(d - DateDelta);
    return true;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& result) {
    if (hour < 0 || hour >= 24 || min < 0 || min >= 60 || sec < 0 || sec >= 60 || msec < 0 || msec >= 1000)
        return false;
    result = double(((hour * 60 + min) * 60 + sec) * 1000 + msec) / double(MSecsPerDay);
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime r = 0;
    if (!TryEncodeDate(year, month, day, r)) throw EConvertError(SysConsts::SDateEncodeError());
    return r;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
    TDateTime r = 0;
    if (!TryEncodeTime(hour, min, sec, msec, r)) throw EConvertError(SysConsts::STimeEncodeError());
    return r;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec) {
    const TDateTime d = EncodeDate(year, month, day);
    const TDateTime t = EncodeTime(hour, min, sec, msec);
    // The time moves a negative value away from zero: 1899-12-29 06:00 is -1 - 0.25 = -1.25.
    return d >= 0 ? d + t : d - t;
}

namespace {
// The value in whole milliseconds, or nothing when it is no date of the range.
std::optional<qint64> RangeMilliseconds(TDateTime value) {
    // the coarse bounds keep the product below 2^63 (and refuse NaN) before it is converted
    if (!(value > MinDate - 2 && value < MaxDate + 2)) return std::nullopt;
    // A value a hair below midnight rounds up into the next day: 0.9999999999 becomes 86400000 ms,
    // day 1 at 00:00.
    const qint64 ms = qint64(std::nearbyint(value * double(MSecsPerDay)));
    // One millisecond further would be -693594.0, the midnight before the first day.
    constexpr qint64 lowest = qint64(MinDate - 1) * MSecsPerDay + 1;  // 0001-01-01 23:59:59.999
    constexpr qint64 highest = qint64(MaxDate + 1) * MSecsPerDay - 1; // 9999-12-31 23:59:59.999
    if (ms < lowest || ms > highest) return std::nullopt;
    return ms;
}

[[noreturn]] void RaiseNoDate(TDateTime value) {
    SysUtilsInternal::RaiseConvertError(SysUtilsInternal::InvalidDateTimeFormat(), FloatToStr(value));
}
} // namespace

bool IsInDateRange(TDateTime value) {
    return RangeMilliseconds(value).has_value();
}

TDateTime CheckDateRange(TDateTime value) {
    if (!IsInDateRange(value)) RaiseNoDate(value);
    return value;
}

TimeStamp DateTimeToTimeStamp(TDateTime value) {
    const std::optional<qint64> inRange = RangeMilliseconds(value);
    if (!inRange) RaiseNoDate(value);
    const qint64 ms = *inRange;
    TimeStamp s;
    // Division truncates toward zero, which suits the negative form: -1.25 is -108000000 ms, so
    // the day is -1 and the remainder of the absolute value is 21600000 ms, 06:00. Rounding down
    // would give day -2. Values between -1 and 0 fall on day 0, so -0.25 reads the same as 0.25.
    s.date = qint32(DateDelta + ms / MSecsPerDay);
    s.time = qint32(std::llabs(ms) % MSecsPerDay);
    return s;
}

// Reverses DateTimeToTimeStamp with the same sign rule, but doesn't check the stamp's range.
TDateTime TimeStampToDateTime(const TimeStamp& stamp) {
    const double days = double(stamp.date - DateDelta);
    const double t = double(stamp.time) / double(MSecsPerDay);
    return days >= 0 ? days + t : days - t;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
    qint64 d = DateTimeToTimeStamp(value).date;
    if (d <= 0) {
        year = month = day = 0;
        return;
    }
    // d is days since 0001-01-01 counted from 1
    qint64 n = d - 1;
    // Days in 1, 4, 100 and 400 years: 365, 1461, 36524 and 146097. A century loses one leap day,
    // and four centuries get one back.
    constexpr qint64 D1 = 365, D4 = D1 * 4 + 1, D100 = D4 * 25 - 1, D400 = D100 * 4 + 1;
    qint64 y = 1;
    y += (n / D400) * 400;
    n %= D400;
    qint64 i = n / D100;
    n %= D100;
    // The last day of a 400-year cycle divides into a fifth century that doesn't exist, so it goes
    // back to the fourth. For 2000-12-31, n is 146096 here, i becomes 3 and n 36524; the year step
    // below corrects the same way and ends at day index 365 of 2000.
    if (i == 4) {
        --i;
        n += D100;
    }
    y += i * 100;
    y += (n / D4) * 4;
    n %= D4;
    i = n / D1;
    n %= D1;
    if (i == 4) {
        --i;
        n += D1;
    }
    y += i;
    year = int(y);
    const int leap = IsLeapYear(year) ? 1 : 0;
    int m = 0;
    // n is the zero-based day of the year. In a common year 59 drops to 28, then 0, giving March
    // 1; in a leap year it stops at 28, February 29.
    while (n >= MonthDays[leap][m]) {
        n -= MonthDays[leap][m];
        ++m;
    }
    month = m + 1;
    day = int(n) + 1;
}

void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec) {
    qint32 t = DateTimeToTimeStamp(value).time;
    msec = t % 1000;
    t /= 1000;
    sec = t % 60;
    t /= 60;
    min = t % 60;
    hour = t / 60;
}

// Both calls round alike, so a time that rounds up to midnight comes with the next day's date.
void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& min, int& sec,
                    int& msec) {
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, min, sec, msec);
}

int DayOfWeek(TDateTime value) {
    // Date 1 is a Monday and gives 2; 693594 leaves remainder 6 and gives 7, Saturday.
    return int(DateTimeToTimeStamp(value).date % 7) + 1;
}

TDateTime DateOf(TDateTime value) {
    TimeStamp s = DateTimeToTimeStamp(value);
    s.time = 0;
    return TimeStampToDateTime(s);
}

TDateTime TimeOf(TDateTime value) {
    TimeStamp s = DateTimeToTimeStamp(value);
    // Day zero leaves just the positive fraction: -1.25 becomes 0.25.
    s.date = qint32(DateDelta);
    return TimeStampToDateTime(s);
}

QDate ToQDate(TDateTime value) {
    int y, m, d;
    DecodeDate(value, y, m, d);
    return QDate(y, m, d);
}

QTime ToQTime(TDateTime value) {
    int h, n, s, ms;
    DecodeTime(value, h, n, s, ms);
    return QTime(h, n, s, ms);
}

QDateTime ToQDateTime(TDateTime value) {
    return QDateTime(ToQDate(value), ToQTime(value));
}

TDateTime FromQDate(const QDate& value) {
    // An invalid date gives 0, the same value as 1899-12-30, so callers that must tell them apart
    // check first.
    if (!value.isValid()) return 0;
    return EncodeDate(value.year(), value.month(), value.day());
}

TDateTime FromQTime(const QTime& value) {
    if (!value.isValid()) return 0;
    return EncodeTime(value.hour(), value.minute(), value.second(), value.msec());
}

TDateTime FromQDateTime(const QDateTime& value) {
    if (!value.isValid()) return 0;
    // Values in another time zone are turned into local wall-clock time before the fields are
    // read.
    const QDateTime local = value.toLocalTime();
    const TDateTime d = FromQDate(local.date());
    const TDateTime t = FromQTime(local.time());
    return d >= 0 ? d + t : d - t;
}

namespace {
std::optional<TDateTime>& pinnedNow() {
    static std::optional<TDateTime> pinned;
    return pinned;
}
} // namespace

// Takes date and time from one clock reading; separate calls to Date and Time could fall on either
// side of midnight.
TDateTime Now() {
    if (const auto& pinned = pinnedNow()) return *pinned;
    return FromQDateTime(QDateTime::currentDateTime());
}
TDateTime Date() {
    if (const auto& pinned = pinnedNow()) return DateOf(*pinned);
    return FromQDate(QDate::currentDate());
}
TDateTime Time() {
    if (const auto& pinned = pinnedNow()) return TimeOf(*pinned);
    return FromQTime(QTime::currentTime());
}

// The earlier pin is saved before it is overwritten, so scopes can nest, provided they end in
// reverse order.
ScopedNow::ScopedNow(TDateTime now) : m_saved(pinnedNow()) {
    pinnedNow() = now;
}

ScopedNow::~ScopedNow() {
    pinnedNow() = m_saved;
}

} // namespace DateTime
