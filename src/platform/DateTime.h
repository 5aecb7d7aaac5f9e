#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QtGlobal>

#include <optional>

// A date-time is the number of days since 1899-12-30 00:00; the fraction is the time of day.
// Stored documents and the model keep this representation, so conversions must be exact.
using TDateTime = double;

namespace DateTime {

constexpr qint64 MSecsPerDay = 86400000;
constexpr qint64 SecsPerDay = 86400;
// Days from 0001-01-01 to 1899-12-30, as the platform's time stamps count them.
constexpr qint64 DateDelta = 693594;

// The range of dates: 0001-01-01 00:00:00.000 up to 9999-12-31 23:59:59.999. Negative values keep
// their time of day as a positive fraction, so the first day runs from -693593 down to -693594.
constexpr TDateTime MinDate = -693593.0;
constexpr TDateTime MaxDate = 2958465.0;

// True for a value that is a date of the range above once rounded to the millisecond. Every reader
// that takes a date-time from outside refuses any other value (NaN, infinities, years beyond four
// digits): no date arithmetic holds for them.
bool IsInDateRange(TDateTime value);
// The value itself when it is in the range; otherwise EConvertError "'%s' is not a valid date and time".
TDateTime CheckDateRange(TDateTime value);

struct TimeStamp {
    qint32 time = 0; // milliseconds since midnight
    qint32 date = 0; // days since 0001-01-01, plus one
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Encoders raise EConvertError ("Invalid argument to date encode" / "... time encode").
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& result);

void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec);
void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& min, int& sec,
                    int& msec);
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime value);

// A value outside the range of dates raises EConvertError "'%s' is not a valid date and time";
// so do the decoders and the conversions below, which all go through it.
TimeStamp DateTimeToTimeStamp(TDateTime value);
TDateTime TimeStampToDateTime(const TimeStamp& stamp);

// The date part (whole days) and the time part of a value, the platform's way (negative values
// keep their time as a positive fraction).
TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);

QDateTime ToQDateTime(TDateTime value); // local time, milliseconds exact
QDate ToQDate(TDateTime value);
QTime ToQTime(TDateTime value);
TDateTime FromQDateTime(const QDateTime& value);
TDateTime FromQDate(const QDate& value);
TDateTime FromQTime(const QTime& value);

// The clock: the local date and time, or what a ScopedNow pins.
TDateTime Now();
TDateTime Date();
TDateTime Time();

// Pins what Now, Date and Time answer for its lifetime, so that what is stamped with the time (a
// document's store time, an event's) comes out the same on every run; the pin before it comes back
// when it ends.
class ScopedNow {
public:
    explicit ScopedNow(TDateTime now);
    ~ScopedNow();
    ScopedNow(const ScopedNow&) = delete;
    ScopedNow& operator=(const ScopedNow&) = delete;

private:
    std::optional<TDateTime> m_saved;
};

} // namespace DateTime
