/*
 * Pins down how dates and times are turned into text and back, and how the settings that steer
 * both are derived from a locale. Most checks are tables: a slot ending in _data fills rows, and
 * Qt Test runs the slot of the same name once for each row. Calls without a settings argument read
 * the global FormatSettings::Current(), which is put back before every run, while other calls get
 * a local copy passed in. The parsers are checked through both their Try form and their throwing
 * form, so that the two cannot drift apart.
 */
#include "ConvertErrorOf.h"

#include "common/PinnedSettings.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

// Day first, as the scouts' own machines are set up.
FormatSettings Italian() {
    // Index 2 is March in the month list and Tuesday in the day list, because both count from 0
    // and the days start with Sunday. Sample falls on a Tuesday in March, so these two names are
    // enough for the long date.
    FormatSettings fs = PinnedSettings();
    fs.LongDateFormat = QStringLiteral("dddd d mmmm yyyy");
    fs.LongMonthNames[2] = QStringLiteral("marzo");
    fs.LongDayNames[2] = QStringLiteral("martedì");
    return fs;
}

// Dates typed without a year are expected to get the running year, so the expected values have to
// follow the clock too.
int CurrentYear() {
    return QDate::currentDate().year();
}

// 2024-03-05 (a Tuesday) 14:07:09.045
const TDateTime Sample = DateTime::EncodeDateTime(2024, 3, 5, 14, 7, 9, 45);

} // namespace

class TestSysUtilsDate : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and again before every data row. Without it,
    // settings changed by one test could alter the results of the next.
    void init() { FormatSettings::Current() = FormatSettings::Invariant(); }

    void formatDateTime_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all numbers") << "yyyy-mm-dd hh:nn:ss.zzz" << Sample << "2024-03-05 14:07:09.045";
        // A single letter gives the number without padding, so 45 milliseconds come out as 45 here
        // and as 045 with zzz.
        QTest::newRow("short numbers") << "d/m/yy h:n:s z" << Sample << "5/3/24 14:7:9 45";
        QTest::newRow("m after h is minutes") << "dd/mm/yyyy hh:mm:ss" << Sample << "05/03/2024 14:07:09";
        // The meaning of mm depends on what came before it: the first follows hours and gives
        // minutes 07, the second follows minutes and gives month 03.
        QTest::newRow("m after minutes is month") << "hh:mm mm" << Sample << "14:07 03";
        QTest::newRow("upper case letters") << "YYYYMMDDHHNNSSZZZ" << Sample << "20240305140709045";
        // The quoted colon is copied as it stands. The unquoted one in the next row stands for
        // TimeSeparator and changes with the settings.
        QTest::newRow("clock") << "NN':'SS" << DateTime::EncodeTime(0, 12, 34, 0) << "12:34";
        QTest::newRow("clock with colon") << "nn:ss" << DateTime::EncodeTime(0, 9, 5, 0) << "09:05";
        QTest::newRow("hours clock") << "HH':'NN':'SS" << DateTime::EncodeTime(1, 2, 3, 0) << "01:02:03";
        QTest::newRow("names") << "ddd dddd mmm mmmm" << Sample << "Tue Tuesday Mar March";
        QTest::newRow("short date") << "ddddd" << Sample << "03/05/2024";
        QTest::newRow("long date") << "dddddd" << Sample << "Tuesday, 05 March 2024";
        QTest::newRow("c") << "c" << Sample << "03/05/2024 14:07:09";
        // The value has no time part, so c leaves the time out instead of writing 00:00:00.
        QTest::newRow("c at midnight") << "c" << DateTime::EncodeDate(2024, 3, 5) << "03/05/2024";
        QTest::newRow("empty is c") << "" << Sample << "03/05/2024 14:07:09";
        QTest::newRow("t and tt") << "t|tt" << Sample << "14:07|14:07:09";
        QTest::newRow("am/pm") << "h:nn am/pm" << Sample << "2:07 pm";
        // The marker stands after the hours yet changes them: 14 becomes 02. The formatter has to
        // know about the marker before it writes hh.
        QTest::newRow("AM/PM") << "hh:nn AM/PM" << Sample << "02:07 PM";
        QTest::newRow("a/p") << "h A/P" << Sample << "2 P";
        QTest::newRow("ampm") << "h ampm" << Sample << "2 PM";
        // On the twelve-hour clock hour 0 is written as 12, so 00:30 gives 12:30 am.
        QTest::newRow("midnight is 12 am") << "h:nn am/pm" << DateTime::EncodeTime(0, 30, 0, 0) << "12:30 am";
        QTest::newRow("noon is 12 pm") << "h:nn am/pm" << DateTime::EncodeTime(12, 0, 0, 0) << "12:00 pm";
        // The doubled quote ends one quoted piece and starts the next, so o and clock are joined
        // and no apostrophe is written.
        QTest::newRow("quoted") << "\"at\" h 'o''clock'" << Sample << "at 14 oclock";
        QTest::newRow("quoted letters stay") << "'dd mm' yyyy" << Sample << "dd mm 2024";
        QTest::newRow("other letters copied") << "yyyy x" << Sample << "2024 x";
        QTest::newRow("year 1") << "yyyy yy" << DateTime::EncodeDate(1, 1, 1) << "0001 01";
        // Days before 30 December 1899 are negative, but the fraction still counts forward from
        // midnight. This value is -1.25: one day back, then a quarter of a day, which is 06:00.
        QTest::newRow("before 1899") << "yyyy-mm-dd hh:nn"
                                     << DateTime::EncodeDateTime(1899, 12, 29, 6, 0, 0, 0)
                                     << "1899-12-29 06:00";
    }
    void formatDateTime() {
        QFETCH(QString, format);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatDateTime(format, value), expected);
    }

    void formatDateTimeRefusesWhatIsNoDate_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("NaN") << std::nan("") << "'NAN' is not a valid date and time";
        QTest::newRow("infinity") << -std::numeric_limits<double>::infinity()
                                  << "'-INF' is not a valid date and time";
        // 2958465 is 31 December 9999, the last day with a four-digit year, so this is the first
        // whole day to be refused.
        QTest::newRow("year 10000") << 2958466.0 << "'2958466' is not a valid date and time";
        QTest::newRow("1e300") << 1e300 << "'1E300' is not a valid date and time";
    }
    void formatDateTimeRefusesWhatIsNoDate() {
        QFETCH(double, value);
        QFETCH(QString, message);
        // The number is refused even though the format asks for the year alone, and the message is
        // the same as from DateTimeToStr.
        QCOMPARE(ConvertErrorOf([&] { FormatDateTime(QStringLiteral("yyyy"), value); }), message);
        QCOMPARE(ConvertErrorOf([&] { DateTimeToStr(value); }), message);
    }

    void formatDateTimeUsesTheSettings() {
        FormatSettings fs = Italian();
        QCOMPARE(FormatDateTime(QStringLiteral("c"), Sample, fs), QStringLiteral("05/03/2024 14:07:09"));
        QCOMPARE(FormatDateTime(QStringLiteral("dddddd"), Sample, fs),
                 QStringLiteral("martedì 5 marzo 2024"));
        // In a format, / and : are placeholders. Changing the separators changes the output below
        // while the format text still has / and : in it.
        fs.DateSeparator = u'-';
        fs.TimeSeparator = u'.';
        QCOMPARE(FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), Sample, fs),
                 QStringLiteral("05-03-2024 14.07"));
        // a format that names itself does not recurse for ever
        fs.ShortDateFormat = QStringLiteral("ddddd");
        // The inner ddddd expands to nothing, so the whole result is an empty string.
        QCOMPARE(FormatDateTime(QStringLiteral("ddddd"), Sample, fs), QString());
        // The three calls below take no settings, so the global ones must be Italian here. The
        // object needs a name: an unnamed one would be destroyed at the end of this statement,
        // before those calls.
        const ScopedFormatSettings pinned(Italian());
        QCOMPARE(DateToStr(Sample), QStringLiteral("05/03/2024"));
        QCOMPARE(TimeToStr(Sample), QStringLiteral("14:07:09"));
        QCOMPARE(DateTimeToStr(Sample), QStringLiteral("05/03/2024 14:07:09"));
    }

    void strToDate_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("italian");
        // A default QDate is not valid, so a single column holds both the wanted date and the mark
        // for refused text.
        QTest::addColumn<QDate>("expected"); // invalid: the text is refused
        QTest::newRow("month first") << "03/05/2024" << false << QDate(2024, 3, 5);
        QTest::newRow("no leading zeros") << "3/5/2024" << false << QDate(2024, 3, 5);
        QTest::newRow("blanks around") << " 3/5/2024 " << false << QDate(2024, 3, 5);
        QTest::newRow("day first") << "05/03/2024" << true << QDate(2024, 3, 5);
        QTest::newRow("last day") << "31/12/9999" << true << QDate(9999, 12, 31);
        QTest::newRow("leap day") << "29/02/2024" << true << QDate(2024, 2, 29);
        QTest::newRow("no leap day") << "29/02/2023" << true << QDate();
        QTest::newRow("31 February") << "31/02/2024" << true << QDate();
        QTest::newRow("month 13") << "01/13/2024" << true << QDate();
        QTest::newRow("day 0") << "0/1/2024" << true << QDate();
        // Four digits are taken literally. Just 99 would be a short year and would be moved into a
        // century, as twoDigitYears() shows.
        QTest::newRow("four-digit 0099 is year 99") << "1/1/0099" << true << QDate(99, 1, 1);
        QTest::newRow("missing year") << "5/3" << true << QDate(CurrentYear(), 3, 5);
        QTest::newRow("missing year, month first") << "3/5" << false << QDate(CurrentYear(), 3, 5);
        QTest::newRow("single number") << "5" << true << QDate();
        QTest::newRow("trailing text") << "5/3/2024x" << true << QDate();
        // The date parser refuses a time after the date, while StrToDateTime accepts such text.
        QTest::newRow("time is not a date") << "5/3/2024 10:00" << true << QDate();
        QTest::newRow("other separator") << "5-3-2024" << true << QDate();
        QTest::newRow("empty") << "" << true << QDate();
    }
    void strToDate() {
        QFETCH(QString, text);
        QFETCH(bool, italian);
        QFETCH(QDate, expected);
        const FormatSettings fs = italian ? Italian() : FormatSettings::Invariant();
        // -7 is a marker that no row expects as a result. A refused text must leave the variable
        // untouched, which the failure branch checks.
        TDateTime v = -7;
        QCOMPARE(TryStrToDate(text, v, fs), expected.isValid());
        if (expected.isValid()) {
            QCOMPARE(DateTime::ToQDate(v), expected);
            QCOMPARE(StrToDate(text, fs), v);
        } else {
            QCOMPARE(v, -7.0);
            QCOMPARE(ConvertErrorOf([&] { StrToDate(text, fs); }),
                     QStringLiteral("'%1' is not a valid date").arg(text));
        }
    }

    void yearFirstFormats() {
        FormatSettings fs = FormatSettings::Invariant();
        fs.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
        fs.DateSeparator = u'-';
        // The order of the numbers follows ShortDateFormat, so the same three numbers are read
        // year first here and day first with the Italian settings.
        QCOMPARE(DateTime::ToQDate(StrToDate(QStringLiteral("2024-03-05"), fs)), QDate(2024, 3, 5));
        // without a year the two numbers are month and day
        QCOMPARE(DateTime::ToQDate(StrToDate(QStringLiteral("03-05"), fs)), QDate(CurrentYear(), 3, 5));
        QCOMPARE(FormatDateTime(QStringLiteral("ddddd"), Sample, fs), QStringLiteral("2024-03-05"));
    }

    void twoDigitYears() {
        FormatSettings fs = Italian();
        const int now = CurrentYear();
        // the hundred years starting TwoDigitYearCenturyWindow years ago
        fs.TwoDigitYearCenturyWindow = 50;
        // The window covers exactly one hundred years, so each pair of digits fits one year. In
        // 2024 it would run from 1974 to 2073: 74 is read as 1974 and 73 as 2073. Testing both
        // ends catches a window that is off by one.
        const int first = now - 50, last = now + 49;
        QCOMPARE(
            DateTime::ToQDate(StrToDate(QStringLiteral("1/1/%1").arg(first % 100, 2, 10, QChar(u'0')), fs))
                .year(),
            first);
        QCOMPARE(
            DateTime::ToQDate(StrToDate(QStringLiteral("1/1/%1").arg(last % 100, 2, 10, QChar(u'0')), fs))
                .year(),
            last);
        // no window: the current century
        fs.TwoDigitYearCenturyWindow = 0;
        // Integer division cuts the year down to its century: 2024 / 100 * 100 is 2000, so 99
        // means 2099, even though that lies far ahead.
        QCOMPARE(DateTime::ToQDate(StrToDate(QStringLiteral("1/1/99"), fs)).year(), now / 100 * 100 + 99);
        QCOMPARE(DateTime::ToQDate(StrToDate(QStringLiteral("1/1/0"), fs)).year(), now / 100 * 100);
    }

    void strToTime_data() {
        QTest::addColumn<QString>("text");
        // A default QTime is not valid, whereas QTime(0, 0) is, so midnight cannot be mistaken for
        // refused text.
        QTest::addColumn<QTime>("expected"); // invalid: the text is refused
        QTest::newRow("hours and minutes") << "14:07" << QTime(14, 7);
        QTest::newRow("seconds") << "14:07:09" << QTime(14, 7, 9);
        QTest::newRow("milliseconds") << "14:07:09.045" << QTime(14, 7, 9, 45);
        // An hour may stand alone, but once a separator is typed the minutes must follow, as the
        // row with 14: shows.
        QTest::newRow("hour only") << "10" << QTime(10, 0);
        QTest::newRow("pm") << "2:07 PM" << QTime(14, 7);
        QTest::newRow("pm lower") << "2:07 pm" << QTime(14, 7);
        QTest::newRow("12 am is midnight") << "12:00 AM" << QTime(0, 0);
        QTest::newRow("12 pm is noon") << "12:30 PM" << QTime(12, 30);
        QTest::newRow("pm first") << "PM 2:07" << QTime(14, 7);
        QTest::newRow("blanks") << " 9:05 " << QTime(9, 5);
        // With a marker the hour must lie between 1 and 12, so both 13 PM and 0 AM are refused
        // even though 13:00 and 0:10 name real hours.
        QTest::newRow("13 pm") << "13:00 PM" << QTime();
        QTest::newRow("0 am") << "0:10 AM" << QTime();
        QTest::newRow("24 hours") << "24:00" << QTime();
        QTest::newRow("60 minutes") << "14:60" << QTime();
        QTest::newRow("missing minutes") << "14:" << QTime();
        QTest::newRow("letters") << "abc" << QTime();
        QTest::newRow("empty") << "" << QTime();
    }
    void strToTime() {
        QFETCH(QString, text);
        QFETCH(QTime, expected);
        TDateTime v = -7;
        QCOMPARE(TryStrToTime(text, v), expected.isValid());
        if (expected.isValid()) {
            QCOMPARE(DateTime::ToQTime(v), expected);
            QCOMPARE(v, DateTime::FromQTime(expected));
        } else {
            QCOMPARE(v, -7.0);
            QCOMPARE(ConvertErrorOf([&] { StrToTime(text); }),
                     QStringLiteral("'%1' is not a valid time").arg(text));
            // The Def form hands back the caller's value where StrToTime would throw. Here 0.5 is
            // noon, which none of the refused texts could yield.
            QCOMPARE(StrToTimeDef(text, 0.5), 0.5);
        }
    }

    void strToTimeUsesTheSettings() {
        FormatSettings fs = Italian();
        fs.TimeSeparator = u'.';
        // These markers end in the same dot that separates hours and minutes, so in 2.07 p. the
        // last dot has to be read as part of the marker.
        fs.TimeAMString = QStringLiteral("m.");
        fs.TimePMString = QStringLiteral("p.");
        QCOMPARE(DateTime::ToQTime(StrToTime(QStringLiteral("2.07 p."), fs)), QTime(14, 7));
        // The number after the decimal separator counts whole milliseconds and is not a decimal
        // fraction: 5 means 5 ms, not half a second.
        QCOMPARE(DateTime::ToQTime(StrToTime(QStringLiteral("14.07.09,5"), fs)), QTime(14, 7, 9, 5));
        QVERIFY_THROWS_EXCEPTION(EConvertError, StrToTime(QStringLiteral("14:07"), fs));
    }

    void strToDateTime_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("date and time")
            << "05/03/2024 14:07:09" << true << DateTime::EncodeDateTime(2024, 3, 5, 14, 7, 9, 0);
        QTest::newRow("date only") << "05/03/2024" << true << DateTime::EncodeDate(2024, 3, 5);
        // Without a date the result is the bare fraction of a day, which as a date belongs to day
        // 0, 30 December 1899.
        QTest::newRow("time only") << "14:07" << true << DateTime::EncodeTime(14, 7, 0, 0);
        QTest::newRow("before 1899 keeps the time") << "29/12/1899 06:00" << true << -1.25;
        QTest::newRow("pm") << "05/03/2024 2:07 PM" << true
                            << DateTime::EncodeDateTime(2024, 3, 5, 14, 7, 0, 0);
        // One bad part spoils the whole text. The 0.0 in the refused rows merely fills the column
        // and is not compared.
        QTest::newRow("bad time") << "05/03/2024 25:00" << false << 0.0;
        QTest::newRow("bad date") << "31/02/2024 10:00" << false << 0.0;
        QTest::newRow("trailing text") << "05/03/2024 10:00 x" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
    }
    void strToDateTime() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, value);
        // init() has just set the invariant settings for this row, so the day-first order has to
        // be put in place again each time.
        const ScopedFormatSettings pinned(Italian());
        TDateTime v = -7;
        QCOMPARE(TryStrToDateTime(text, v), valid);
        if (valid) {
            QCOMPARE(v, value);
            QCOMPARE(StrToDateTime(text), value);
        } else {
            QCOMPARE(ConvertErrorOf([&] { StrToDateTime(text); }),
                     QStringLiteral("'%1' is not a valid date and time").arg(text));
            QCOMPARE(StrToDateTimeDef(text, 3.0), 3.0);
        }
    }

    void textRoundTrips() {
        const ScopedFormatSettings pinned(Italian());
        // DateTimeToStr writes whole seconds, so the 45 ms are taken off Sample first. Otherwise
        // the value read back would differ from the one written.
        for (TDateTime v : {Sample - DateTime::EncodeTime(0, 0, 0, 45), DateTime::EncodeDate(1999, 12, 31),
                            DateTime::EncodeDateTime(2000, 2, 29, 23, 59, 59, 0)})
            QCOMPARE(StrToDateTime(DateTimeToStr(v)), v);
        // Each text carries half of the value: the date comes back at midnight, and the time comes
        // back without its day and its milliseconds.
        QCOMPARE(StrToDate(DateToStr(Sample)), DateTime::EncodeDate(2024, 3, 5));
        QCOMPARE(StrToTime(TimeToStr(Sample)), DateTime::EncodeTime(14, 7, 9, 0));
    }

    void settingsFromItalianLocale() {
        // Naming language and country makes Qt use its own locale tables, so the result does not
        // depend on how the machine is set up.
        const FormatSettings fs = FormatSettings::FromLocale(QLocale(QLocale::Italian, QLocale::Italy));
        QCOMPARE(fs.DecimalSeparator, QChar(u','));
        QCOMPARE(fs.ThousandSeparator, QChar(u'.'));
        QCOMPARE(fs.ListSeparator, QChar(u';'));
        QCOMPARE(fs.DateSeparator, QChar(u'/'));
        QCOMPARE(fs.TimeSeparator, QChar(u':'));
        QCOMPARE(fs.ShortDateFormat, QStringLiteral("dd/mm/yy"));
        QCOMPARE(fs.ShortTimeFormat, QStringLiteral("hh:nn"));
        QCOMPARE(fs.LongTimeFormat, QStringLiteral("hh:nn:ss"));
        QCOMPARE(fs.CurrencyString, QStringLiteral("€"));
        QCOMPARE(fs.CurrencyFormat, 3);
        QCOMPARE(fs.NegCurrFormat, 8);
        QCOMPARE(fs.CurrencyDecimals, 2);
        QCOMPARE(fs.LongMonthNames.value(0), QStringLiteral("gennaio"));
        QCOMPARE(fs.ShortMonthNames.size(), 12);
        // The day list starts with Sunday for every locale, even where the week begins on Monday.
        // Formatting picks names by position, so a shifted list would print the wrong day.
        QCOMPARE(fs.LongDayNames.value(0), QStringLiteral("domenica"));
        QCOMPARE(fs.LongDayNames.value(1), QStringLiteral("lunedì"));
        QCOMPARE(FormatDateTime(QStringLiteral("dddddd"), Sample, fs),
                 QStringLiteral("martedì 5 marzo 2024"));
        // Puts the values above to work together: sign first, dot for thousands, comma for
        // decimals, two decimals, and the symbol after a blank.
        QCOMPARE(FloatToStrF(-1234.5, FloatFormat::Currency, 15, 2, fs), QStringLiteral("-1.234,50 €"));
    }

    void settingsFromOtherLocales() {
        const FormatSettings us =
            FormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(us.DecimalSeparator, QChar(u'.'));
        QCOMPARE(us.ShortDateFormat, QStringLiteral("m/d/yy"));
        QCOMPARE(us.CurrencyString, QStringLiteral("$"));
        QCOMPARE(us.CurrencyFormat, 0);
        QCOMPARE(us.NegCurrFormat, 0); // "($1)"
        // The short time taken from this locale carries its own marker, so t gives the twelve-hour
        // clock here and 14:07 with the invariant settings.
        QCOMPARE(FormatDateTime(QStringLiteral("t"), Sample, us), QStringLiteral("2:07 PM"));
        const FormatSettings de = FormatSettings::FromLocale(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(de.DateSeparator, QChar(u'.'));
        QCOMPARE(FormatDateTime(QStringLiteral("ddddd"), Sample, de), QStringLiteral("05.03.24"));
        // A short format with a two-digit year does not stop the parser from accepting a year
        // typed in full.
        QCOMPARE(DateTime::ToQDate(StrToDate(QStringLiteral("05.03.2024"), de)), QDate(2024, 3, 5));
        // literal words stay literal, the time zone is left out
        const FormatSettings es = FormatSettings::FromLocale(QLocale(QLocale::Spanish, QLocale::Spain));
        // The word de begins with a format letter. Unless it is kept as quoted text when the
        // locale's pattern is converted, its d would be replaced by the day number.
        QCOMPARE(FormatDateTime(QStringLiteral("dddddd"), Sample, es),
                 QStringLiteral("martes, 5 de marzo de 2024"));
        QCOMPARE(es.LongTimeFormat, QStringLiteral("h:nn:ss"));
    }
};

// Creates a main() without a GUI application, so the tests run on machines without a display. The
// moc output is included below because a class with Q_OBJECT is defined in this source file rather
// than in a header.
QTEST_GUILESS_MAIN(TestSysUtilsDate)
#include "tst_SysUtilsDate.moc"
