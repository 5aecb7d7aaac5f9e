/*
 * Checks the conversions between calendar dates, times of day and a double that counts days from
 * 1899-12-30, with the time as its fraction. Most tests convert one way and back and ask for the
 * same value. Values outside the years 1 to 9999 must be refused by the conversions with one
 * common message. The last test replaces the clock for a while and checks that the real one
 * returns.
 */
#include "ConvertErrorOf.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

class TestDateTime : public QObject {
    Q_OBJECT
private slots:
    void encodeDecode_data() {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("d");
        QTest::addColumn<double>("value");
        QTest::newRow("epoch") << 1899 << 12 << 30 << 0.0;
        // Whole days before the epoch are negative; the first and last rows mark the ends of the
        // accepted range.
        QTest::newRow("day before") << 1899 << 12 << 29 << -1.0;
        QTest::newRow("1900-01-01") << 1900 << 1 << 1 << 2.0;
        QTest::newRow("leap day 2000") << 2000 << 2 << 29 << 36585.0;
        QTest::newRow("2024-03-01") << 2024 << 3 << 1 << 45352.0;
        QTest::newRow("first day") << 1 << 1 << 1 << -693593.0;
        QTest::newRow("last day") << 9999 << 12 << 31 << 2958465.0;
    }
    void encodeDecode() {
        QFETCH(int, y);
        QFETCH(int, m);
        QFETCH(int, d);
        QFETCH(double, value);
        QCOMPARE(DateTime::EncodeDate(y, m, d), value);
        // Left unset on purpose of the call: DecodeDate has to fill all three before they are
        // compared.
        int yy, mm, dd;
        DateTime::DecodeDate(value, yy, mm, dd);
        QCOMPARE(yy, y);
        QCOMPARE(mm, m);
        QCOMPARE(dd, d);
        QCOMPARE(DateTime::ToQDate(value), QDate(y, m, d));
        QCOMPARE(DateTime::FromQDate(QDate(y, m, d)), value);
    }

    void invalidDates() {
        // 2023 is not a leap year, so the day must be checked against its own month and year and
        // not against 31.
        QVERIFY_THROWS_EXCEPTION(EConvertError, DateTime::EncodeDate(2023, 2, 29));
        QVERIFY_THROWS_EXCEPTION(EConvertError, DateTime::EncodeDate(2023, 13, 1));
        QVERIFY_THROWS_EXCEPTION(EConvertError, DateTime::EncodeTime(24, 0, 0, 0));
        QCOMPARE(ConvertErrorOf([] { DateTime::EncodeDate(0, 1, 1); }),
                 QStringLiteral("Invalid argument to date encode"));
    }

    void dateRange_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("inRange");
        QTest::newRow("epoch") << 0.0 << true;
        QTest::newRow("first day") << -693593.0 << true;
        // The fraction of a negative value counts forward within its day, so this is about 2
        // milliseconds before midnight at the end of 0001-01-01, still inside the range.
        QTest::newRow("last moment of the first day") << -693593.99999998 << true;
        // The remaining 1e-10 of a day is under a hundredth of a millisecond. It rounds to
        // -693594, which is no longer a valid day.
        QTest::newRow("rounds into the day before") << -693593.9999999999 << false;
        QTest::newRow("day before the first") << -693594.0 << false;
        QTest::newRow("last moment of 9999") << 2958465.99999998 << true;
        QTest::newRow("rounds into year 10000") << 2958465.9999999999 << false;
        QTest::newRow("year 10000") << 2958466.0 << false;
        QTest::newRow("1e20") << 1e20 << false;
        QTest::newRow("-1e300") << -1e300 << false;
        QTest::newRow("NaN") << std::nan("") << false;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false;
    }
    // Outside the range of dates no arithmetic on days holds: every conversion refuses the value.
    void dateRange() {
        QFETCH(double, value);
        QFETCH(bool, inRange);
        QCOMPARE(DateTime::IsInDateRange(value), inRange);
        int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, z = 0;
        const QString error = ConvertErrorOf([&] { DateTime::DecodeDateTime(value, y, m, d, h, n, s, z); });
        // ConvertErrorOf gives a null string when nothing was raised, so a null error has to go
        // with a value in range.
        QCOMPARE(error.isNull(), inRange);
        if (inRange) {
            QVERIFY(y >= 1 && y <= 9999);
            return;
        }
        // The message starts with the refused value, which differs from row to row, so just its
        // ending is compared.
        QVERIFY2(error.endsWith(QStringLiteral("' is not a valid date and time")), qPrintable(error));
        // The lambdas have different types and need std::function to share a list. Each must fail
        // with the very text that DecodeDateTime gave.
        for (const auto& convert : std::initializer_list<std::function<void()>>{
                 [&] { DateTime::DateTimeToTimeStamp(value); }, [&] { DateTime::ToQDateTime(value); },
                 [&] { DateTime::DateOf(value); }, [&] { DateTime::TimeOf(value); },
                 [&] { DateTime::DayOfWeek(value); }})
            QCOMPARE(ConvertErrorOf(convert), error);
    }

    void timesAreExactToTheMillisecond() {
        // Takes both ends of the day, values around half a second and the last millisecond before
        // noon: 43199999 splits into 11:59:59.999.
        for (int ms : {0, 1, 499, 500, 999, 43200000 - 1, 86399999}) {
            const int h = ms / 3600000, n = ms / 60000 % 60, s = ms / 1000 % 60, z = ms % 1000;
            const TDateTime t = DateTime::EncodeTime(h, n, s, z);
            QCOMPARE(DateTime::ToQTime(t), QTime(h, n, s, z));
            const TDateTime dt = DateTime::EncodeDateTime(2025, 10, 26, h, n, s, z);
            QCOMPARE(DateTime::ToQDateTime(dt), QDateTime(QDate(2025, 10, 26), QTime(h, n, s, z)));
            // Most milliseconds have no exact binary fraction, so this equality holds only if both
            // directions arrive at the same double.
            QCOMPARE(DateTime::FromQDateTime(DateTime::ToQDateTime(dt)), dt);
        }
    }

    void negativeValuesKeepTheirTimeOfDay() {
        // 1899-12-29 06:00 is -1.25: the time is the absolute fraction
        const TDateTime v = DateTime::EncodeDateTime(1899, 12, 29, 6, 0, 0, 0);
        QCOMPARE(v, -1.25);
        // Read as a plain sum, -1.25 would be 18:00 on 28 December. Day and fraction have to be
        // taken apart before the sign is applied.
        QCOMPARE(DateTime::ToQDateTime(v), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
        QCOMPARE(DateTime::TimeOf(v), 0.25);
        QCOMPARE(DateTime::DateOf(v), -1.0);
    }

    void dayOfWeek() {
        QCOMPARE(DateTime::DayOfWeek(DateTime::EncodeDate(2026, 12, 12)), 7); // a Saturday
        // The week runs from Sunday as 1 to Saturday as 7.
        QCOMPARE(DateTime::DayOfWeek(DateTime::EncodeDate(2026, 12, 13)), 1);
    }

    // A pinned clock answers the pin, nested pins give the outer one back, and the real clock returns.
    void pinnedClock() {
        const TDateTime evening = DateTime::EncodeDateTime(2025, 3, 9, 18, 30, 15, 250);
        const TDateTime morning = DateTime::EncodeDateTime(2024, 1, 2, 9, 5, 0, 0);
        {
            DateTime::ScopedNow pin(evening);
            QCOMPARE(DateTime::Now(), evening);
            // Date and Time are cut from the same pinned moment, so the three always agree while a
            // pin is in place.
            QCOMPARE(DateTime::Date(), DateTime::EncodeDate(2025, 3, 9));
            QCOMPARE(DateTime::Time(), DateTime::EncodeTime(18, 30, 15, 250));
            {
                DateTime::ScopedNow inner(morning);
                QCOMPARE(DateTime::Now(), morning);
            }
            QCOMPARE(DateTime::Now(), evening);
        }
        const TDateTime before = DateTime::FromQDateTime(QDateTime::currentDateTime());
        const TDateTime now = DateTime::Now();
        // The real clock is read twice, so the second reading may be later. An hour, 1/24 of a
        // day, leaves room for a slow machine.
        QVERIFY(now >= before && now < before + 1.0 / 24);
    }
};

QTEST_GUILESS_MAIN(TestDateTime)
#include "tst_DateTime.moc"
