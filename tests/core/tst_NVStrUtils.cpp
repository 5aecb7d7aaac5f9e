/*
 * Qt Test cases fix the exact results of the string, mask, date, number, identifier, path and
 * file-copy helpers in NVStrUtils. Most cases are tables: a slot ending in _data declares typed
 * columns and adds rows, and the slot of the same name runs once per row, fetching the columns by
 * name and comparing. Where a helper depends on the locale, the test first pins a FormatSettings
 * with ScopedFormatSettings and keeps that object alive through the calls. The path and copy tests
 * work on real files in a temporary folder that is removed when the test ends.
 */
#include "core/NVStrUtils.h"

#include "common/PinnedSettings.h"
#include "common/TestFiles.h"
#include "core/FixShortDateYear.h"

#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace NVStrUtils;

namespace {

// "." decimals, "," thousands, month first, "/" and ":" separators.
FormatSettings DotSettings() {
    // The date separator is left to the default argument. The pattern has single M and d on
    // purpose for the tests: masks and texts must still come out with two digits.
    return PinnedSettings(u'.', QStringLiteral("M/d/yyyy"));
}

// "," decimals, "." thousands, day first with a two-digit year, "." between date parts.
FormatSettings CommaSettings() {
    return PinnedSettings(u',', QStringLiteral("dd.MM.yy"), u'.');
}

// Separators that differ from every default: "-" between date parts, "." between time parts.
FormatSettings OddSeparatorSettings() {
    // Decimals and thousands stay as in the comma settings. The separators are set both as fields
    // and inside the pattern, so change them together: the "odd" mask row expects "-" in the blank
    // date as well as in the date format.
    FormatSettings fs = CommaSettings();
    fs.DateSeparator = u'-';
    fs.TimeSeparator = u'.';
    fs.ShortDateFormat = QStringLiteral("dd-MM-yy");
    return fs;
}

// Tables carry a short name instead of a FormatSettings value, and the test turns it into settings
// here. Any name other than "comma" or "odd" gives the dot settings, so a misspelt name in a row
// runs without complaint under the wrong locale.
FormatSettings SettingsNamed(const QString& name) {
    if (name == u"comma") return CommaSettings();
    if (name == u"odd") return OddSeparatorSettings();
    return DotSettings();
}

} // namespace

// QTest finds the private slots through the meta-object and calls a slot's _data partner first, so
// the two names must match exactly. No state is kept in members; each test builds what it needs.
class TestNVStrUtils : public QObject {
    Q_OBJECT
private slots:
    // --- characters and substrings --------------------------------------------------------

    void positions_data() {
        // Positions count from 1, for both the start and the result, and 0 means not found. In
        // "xxabab" the matches of "ab" therefore stand at 3 and 5.
        QTest::addColumn<QString>("sub");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("pos");
        QTest::newRow("first") << "ab"
                               << "xxabab" << true << 1 << 3;
        // Position 4 is the "b" of the first match, so that match is behind the start and the next
        // one, at 5, is found.
        QTest::newRow("from skips") << "ab"
                                    << "xxabab" << true << 4 << 5;
        // The start position itself is included in the search.
        QTest::newRow("from at match") << "ab"
                                       << "xxabab" << true << 5 << 5;
        // The text has 6 characters, so a start at 7 lies past the end and yields 0 instead of an
        // error.
        QTest::newRow("from past end") << "ab"
                                       << "xxabab" << true << 7 << 0;
        // A start below 1 is taken as the beginning of the text.
        QTest::newRow("from below 1") << "ab"
                                      << "abx" << true << 0 << 1;
        QTest::newRow("case differs") << "AB"
                                      << "xxab" << true << 1 << 0;
        QTest::newRow("ascii folded") << "AB"
                                      << "xxab" << false << 1 << 3;
        // Ignoring case covers ASCII letters, not accented ones. This is also the one row with a
        // single-character sub, so it is the row that reaches the CharPos check in the test.
        QTest::newRow("accents not folded")
            << QString::fromUtf8("É") << QString::fromUtf8("é") << false << 1 << 0;
        // An empty sub counts as not found, where QString::indexOf would report a match at the
        // start.
        QTest::newRow("empty sub") << ""
                                   << "abc" << true << 1 << 0;
        QTest::newRow("longer than text") << "abcd"
                                          << "abc" << true << 1 << 0;
    }
    void positions() {
        QFETCH(QString, sub);
        QFETCH(QString, text);
        QFETCH(bool, caseSensitive);
        QFETCH(int, from);
        QFETCH(int, pos);
        QCOMPARE(PosEx(sub, text, caseSensitive, from), pos);
        // CharPos takes one character, so it can be compared only for rows whose sub has length 1;
        // there it must agree with PosEx.
        if (sub.size() == 1) QCOMPARE(CharPos(sub.at(0), text, caseSensitive, from), pos);
    }

    void lastPos_data() {
        // The last match is also reported as a 1-based position with 0 for none, but there is no
        // start argument and no case switch.
        QTest::addColumn<QString>("sub");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pos");
        QTest::newRow("only at the start") << "ab"
                                           << "abxxxx" << 1;
        QTest::newRow("twice") << "ab"
                               << "abxab" << 4;
        QTest::newRow("at the end") << "b"
                                    << "aab" << 3;
        // "aa" fits "aaa" at 1 and at 2. The answer 2 requires overlapping matches to be
        // considered; a forward scan that jumps past each match would stop at 1.
        QTest::newRow("overlapping") << "aa"
                                     << "aaa" << 2;
        QTest::newRow("absent") << "zz"
                                << "abc" << 0;
        QTest::newRow("case-sensitive") << "AB"
                                        << "ab" << 0;
        QTest::newRow("empty sub") << ""
                                   << "abc" << 0;
    }
    void lastPos() {
        QFETCH(QString, sub);
        QFETCH(QString, text);
        QFETCH(int, pos);
        QCOMPARE(LastPos(sub, text), pos);
    }

    void strRPos() {
        const char16_t text[] = u"a/b/c";
        // The result is a pointer into the searched text, so the comparison is of addresses. The
        // slashes in "a/b/c" have offsets 1 and 3, and the last one is wanted.
        QCOMPARE(StrRPos(text, u"/"), text + 3);
        QCOMPARE(StrRPos(text, u"a/b"), text);
        QCOMPARE(StrRPos(text, u"x"), nullptr);
        // An empty search text gives nullptr, the same answer as an absent one, and not a pointer
        // to the end.
        QCOMPARE(StrRPos(text, u""), nullptr);
        QCOMPARE(StrRPos(text, u"c/"), nullptr);
    }

    void replaceAndRemove_data() {
        // Each row feeds the same input to two helpers: "replaced" is what ReplaceAll returns,
        // "firstRemoved" what RemoveFirst returns. The start position counts from 1 for both.
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<QString>("replaced");
        QTest::addColumn<QString>("firstRemoved");
        QTest::newRow("every") << "a"
                               << "xy"
                               << "banana" << 1 << true << "bxynxynxy"
                               << "bnana";
        // The letters "a" stand at 2, 4 and 6. Starting at 3 leaves the first alone, so 4 and 6
        // become "-", and RemoveFirst takes out the one at 4. The text before the start is still
        // part of the result.
        QTest::newRow("text before From kept") << "a"
                                               << "-"
                                               << "banana" << 3 << true << "ban-n-"
                                               << "banna";
        // Folding matches "an" at 2 and "An" at 4, which gives "b__a"; the removal takes the first
        // of them and leaves "bAna".
        QTest::newRow("folded") << "AN"
                                << "_"
                                << "banAna" << 1 << false << "b__a"
                                << "bAna";
        QTest::newRow("case-sensitive") << "AN"
                                        << "_"
                                        << "banAna" << 1 << true << "banAna"
                                        << "banAna";
        // The search has to go on behind the inserted text. Looking again at the new "aa" would
        // find "a" in it and never finish.
        QTest::newRow("replacement holds old") << "a"
                                               << "aa"
                                               << "aba" << 1 << true << "aabaa"
                                               << "ba";
        // An empty old text matches nothing, so both helpers hand the text back unchanged.
        QTest::newRow("empty old") << ""
                                   << "x"
                                   << "abc" << 1 << true << "abc"
                                   << "abc";
        QTest::newRow("From past end") << "a"
                                       << "x"
                                       << "abc" << 9 << true << "abc"
                                       << "abc";
    }
    void replaceAndRemove() {
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(bool, caseSensitive);
        QFETCH(QString, replaced);
        QFETCH(QString, firstRemoved);
        // The last two arguments are in opposite order in the two calls. Since int and bool
        // convert into each other silently, swapping them would still compile.
        QCOMPARE(ReplaceAll(oldText, newText, text, from, caseSensitive), replaced);
        QCOMPARE(RemoveFirst(oldText, text, caseSensitive, from), firstRemoved);
    }

    void characterHelpers() {
        // CountChar and CharCount give the same count and differ in the order of their parameters.
        QCOMPARE(CountChar(u'.', QStringLiteral("a.b.c")), 2);
        QCOMPARE(CharCount(QStringLiteral("a.b.c"), u'.'), 2);
        // The start counts from 1, so 3 means from "c" to the end; a start past the end gives an
        // empty text.
        QCOMPARE(CopyFrom(QStringLiteral("abcdef"), 3), QStringLiteral("cdef"));
        QCOMPARE(CopyFrom(QStringLiteral("abc"), 9), QString());
        QCOMPARE(ReplaceChar(u'\\', u'/', QStringLiteral("a\\b\\c")), QStringLiteral("a/b/c"));
        QCOMPARE(RemoveChar(QStringLiteral("a b c"), u' '), QStringLiteral("abc"));
        // Each minus goes, not just a leading sign, so "-12-3" becomes "123".
        QCOMPARE(RemoveMinus(QStringLiteral("-12-3")), QStringLiteral("123"));
        QCOMPARE(PadLeft(QStringLiteral("7"), 3, u'0'), QStringLiteral("007"));
        // The width is a minimum: a text that is already longer is returned whole, not cut to 3.
        QCOMPARE(PadLeft(QStringLiteral("1234"), 3, u'0'), QStringLiteral("1234"));
        QCOMPARE(StringOfChar(u'*', 3), QStringLiteral("***"));
        // A negative count is accepted and gives an empty text.
        QCOMPARE(StringOfChar(u'*', -1), QString());
    }

    void charSets() {
        // The text has one character on each side of the CharSet limit of 255: "é" has code 233
        // and "€" has code 8364.
        const QString text = QString::fromUtf8("a1-b2 é€");
        const CharSet digits("0123456789");
        // Removing and keeping with the same set split the text between them: what one drops is
        // exactly what the other returns.
        QCOMPARE(RemoveCharsInSet(text, digits), QString::fromUtf8("a-b é€"));
        QCOMPARE(KeepCharsInSet(text, digits), QStringLiteral("12"));
        // Characters above 255 are never members: removing keeps them, keeping drops them.
        const CharSet withEuro(QString::fromUtf8("€é"));
        // The set was built from both characters, yet only "é" is taken out; "€" stays in the text
        // and is missing from the kept characters in the next check.
        QCOMPARE(RemoveCharsInSet(text, withEuro), QString::fromUtf8("a1-b2 €"));
        QCOMPARE(KeepCharsInSet(text, withEuro), QString::fromUtf8("é"));
    }

    void thousandSeparators() {
        {
            // The inner block ends the dot pin before the comma pin is made, so the two do not
            // overlap.
            ScopedFormatSettings pin(DotSettings());
            QCOMPARE(RemoveThousandSeparators(QStringLiteral("1,234,567.5")), QStringLiteral("1234567.5"));
        }
        ScopedFormatSettings pin(CommaSettings());
        // With the roles of "." and "," exchanged, the points go and the decimal comma stays as it
        // is; it is not turned into a point.
        QCOMPARE(RemoveThousandSeparators(QStringLiteral("1.234.567,5")), QStringLiteral("1234567,5"));
    }

    void splitByChar_data() {
        // maxIndex is the highest index the result may have, so there is room for maxIndex + 1
        // parts. The return value counts the separators in the whole text, however many parts were
        // stored.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxIndex");
        QTest::addColumn<int>("separators");
        QTest::addColumn<QStringList>("parts");
        // Index 1 leaves room for two parts. "c" is dropped rather than joined to "b", while both
        // separators are still counted.
        QTest::newRow("three parts, room for two") << "a;b;c" << 1 << 2 << QStringList{"a", "b"};
        QTest::newRow("room for all") << "a;b;c" << 100 << 2 << QStringList{"a", "b", "c"};
        // Separators at the edges produce empty parts, so two separators give three parts here.
        QTest::newRow("empty parts") << ";x;" << 5 << 2 << QStringList{"", "x", ""};
        QTest::newRow("no separator") << "abc" << 0 << 0 << QStringList{"abc"};
        // With -1 there is no room at all: the list ends up empty, but the separator is still
        // counted.
        QTest::newRow("no room") << "a;b" << -1 << 1 << QStringList{};
    }
    void splitByChar() {
        QFETCH(QString, text);
        QFETCH(int, maxIndex);
        QFETCH(int, separators);
        QFETCH(QStringList, parts);
        // The list starts with an entry so that the comparison also proves the call clears old
        // content, even in the row where nothing is stored.
        QStringList got{QStringLiteral("stale")};
        QCOMPARE(SplitByChar(u';', text, got, maxIndex), separators);
        QCOMPARE(got, parts);
    }

    void joinStrings() {
        // Empty entries are skipped together with their separator, so there is no doubled or
        // trailing ", ".
        QCOMPARE(JoinStrings({"a", "", "b", "c", ""}, QStringLiteral(", ")), QStringLiteral("a, b, c"));
        QCOMPARE(JoinStrings({"", ""}, QStringLiteral(";")), QString());
    }

    void stripNumberSuffix_data() {
        // A suffix is an underscore followed by digits up to the end of the name. If either part
        // is missing, the name is returned unchanged.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stripped");
        QTest::newRow("number") << "fmMain_2"
                                << "fmMain";
        // The cut is made at the last underscore, so the one inside "fm_Main" survives.
        QTest::newRow("last underscore counts") << "fm_Main_12"
                                                << "fm_Main";
        QTest::newRow("letters") << "fmMain_ab"
                                 << "fmMain_ab";
        // An underscore with no digits behind it is not a suffix and stays.
        QTest::newRow("nothing after") << "fmMain_"
                                       << "fmMain_";
        QTest::newRow("no underscore") << "fmMain2"
                                       << "fmMain2";
    }
    void stripNumberSuffix() {
        QFETCH(QString, name);
        QFETCH(QString, stripped);
        QCOMPARE(StripNumberSuffix(name), stripped);
    }

    void yesNo() {
        QCOMPARE(BoolToYesNo(true), QStringLiteral("Yes"));
        QCOMPARE(BoolToYesNo(false), QStringLiteral("No"));
    }

    // --- masks and formats -----------------------------------------------------------------

    void masks_data() {
        // A row holds the expected texts of thirteen helpers in one list, so their order matters
        // more than usual: it must follow the order of the calls in the test.
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QStringList>("texts");
        // BlankDate, BlankShortTime, BlankLongTime, BlankShortDateTime, BlankLongDateTime, BlankTimeMs,
        // ZeroShortTime, ZeroLongTime, ShortTimeFormat, LongTimeFormat, DateFormat4, ShortDateTimeFormat,
        // LongDateTimeFormat
        QTest::newRow("dot") << "dot" << QStringList{"  /  /    ",
                                                     "  :  ",
                                                     "  :  :  ",
                                                     "  /  /       :  ",
                                                     "  /  /       :  :  ",
                                                     "  :  :  :   ",
                                                     "00:00",
                                                     "00:00:00",
                                                     "hh:mm",
                                                     "hh:mm:ss",
                                                     "mm/dd/yyyy",
                                                     "mm/dd/yyyy hh:mm",
                                                     "mm/dd/yyyy hh:mm:ss"};
        // The blank date masks keep four places for the year although the pinned pattern has two,
        // while DateFormat4 and the formats built with it follow the pattern and end in "yy".
        QTest::newRow("odd separators") << "odd" << QStringList{"  -  -    ",
                                                                "  .  ",
                                                                "  .  .  ",
                                                                "  -  -       .  ",
                                                                "  -  -       .  .  ",
                                                                "  .  .  .   ",
                                                                "00.00",
                                                                "00.00.00",
                                                                "hh.mm",
                                                                "hh.mm.ss",
                                                                "dd-mm-yy",
                                                                "dd-mm-yy hh.mm",
                                                                "dd-mm-yy hh.mm.ss"};
    }
    void masks() {
        QFETCH(QString, settings);
        QFETCH(QStringList, texts);
        ScopedFormatSettings pin(SettingsNamed(settings));
        // The calls are listed in the same order as the texts in the rows; a new helper has to be
        // added at the same place in both. On a mismatch QCOMPARE reports the first differing
        // index, which tells which helper is meant.
        const QStringList got{BlankDateMaskText(),      BlankShortTimeText(),    BlankLongTimeText(),
                              BlankShortDateTimeText(), BlankLongDateTimeText(), BlankTimeMsText(),
                              ZeroShortTimeText(),      ZeroLongTimeText(),      ShortTimeFormat(),
                              LongTimeFormat(),         DateFormat4(),           ShortDateTimeFormat(),
                              LongDateTimeFormat()};
        QCOMPARE(got, texts);
    }

    void dateFormat4_data() {
        // The result has two letters each for day and month, in lower case, with the year last.
        // The pattern decides just two things: whether day or month comes first, and how many
        // digits the year has.
        QTest::addColumn<QString>("shortDate");
        QTest::addColumn<QString>("format");
        QTest::newRow("day first") << "dd/MM/yyyy"
                                   << "dd/mm/yyyy";
        // Pattern letters are read without regard to case, and single letters are doubled:
        // "D/M/YY" becomes "dd/mm/yy".
        QTest::newRow("upper-case day first") << "D/M/YY"
                                              << "dd/mm/yy";
        QTest::newRow("month first") << "M/d/yy"
                                     << "mm/dd/yy";
        // A leading year moves to the end, and month before day is kept from the rest of the
        // pattern.
        QTest::newRow("year first") << "YYYY/MM/dd"
                                    << "mm/dd/yyyy";
    }
    void dateFormat4() {
        QFETCH(QString, shortDate);
        QFETCH(QString, format);
        // The rest of the settings, with "/" as the date separator, is the same for all rows, so a
        // difference in the result can come only from the pattern.
        FormatSettings fs = DotSettings();
        fs.ShortDateFormat = shortDate;
        ScopedFormatSettings pin(fs);
        QCOMPARE(DateFormat4(), format);
    }

    void fixShortDateYear_data() {
        // A run of one to three year letters is filled up to four; everything else in the pattern
        // is left as it stands.
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("fixed");
        QTest::newRow("two at the end") << "dd/MM/yy"
                                        << "dd/MM/yyyy";
        // The existing letter keeps its case and the added ones are lower case, hence "Yyyy".
        QTest::newRow("one, upper case") << "d.M.Y"
                                         << "d.M.Yyyy";
        QTest::newRow("three at the start") << "yyy-MM-dd"
                                            << "yyyy-MM-dd";
        QTest::newRow("already four") << "MM/dd/yyyy"
                                      << "MM/dd/yyyy";
        // Four is a lower limit: a longer run is not shortened.
        QTest::newRow("five stay") << "yyyyy/MM"
                                   << "yyyyy/MM";
        QTest::newRow("no year") << "dd/MM"
                                 << "dd/MM";
    }
    void fixShortDateYear() {
        QFETCH(QString, format);
        QFETCH(QString, fixed);
        FormatSettings fs = DotSettings();
        fs.ShortDateFormat = format;
        ScopedFormatSettings pin(fs);
        FixShortDateYear();
        // The function changes the current settings in place and has no result, so the check reads
        // FormatSettings::Current() while the pin is still alive.
        QCOMPARE(FormatSettings::Current().ShortDateFormat, fixed);
        FixShortDateYear(); // a second call changes nothing
        QCOMPARE(FormatSettings::Current().ShortDateFormat, fixed);
    }

    // --- date and time texts -----------------------------------------------------------------

    void dateTimeTexts_data() {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QStringList>("texts"); // short date-time, long date-time, short time, long time
        // The pinned pattern is "M/d/yyyy", yet March 7 comes out as "03/07/2024": the texts use
        // the two-digit form that DateFormat4 gives, not the raw short date pattern.
        QTest::newRow("dot") << "dot"
                             << QStringList{"03/07/2024 14:05", "03/07/2024 14:05:09", "14:05", "14:05:09"};
        QTest::newRow("comma") << "comma"
                               << QStringList{"07.03.24 14:05", "07.03.24 14:05:09", "14:05", "14:05:09"};
    }
    void dateTimeTexts() {
        QFETCH(QString, settings);
        QFETCH(QStringList, texts);
        ScopedFormatSettings pin(SettingsNamed(settings));
        // The 9 seconds separate the short texts from the long ones: 14:05 against 14:05:09.
        const TDateTime value = DateTime::EncodeDateTime(2024, 3, 7, 14, 5, 9, 0);
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // braced list at its commas into several macro arguments.
        QCOMPARE((QStringList{ShortDateTimeToText(value), LongDateTimeToText(value), ShortTimeToText(value),
                              LongTimeToText(value)}),
                 texts);
    }

    void fixedLayoutDates_data() {
        // The value is a QVariant because the helpers accept several types; rows for a day value,
        // QDateTime, QDate and text must lead to the same layout.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("dateTime");
        const TDateTime t = DateTime::EncodeDateTime(2024, 3, 7, 14, 5, 9, 0);
        QTest::newRow("days") << QVariant(t) << "20240307"
                              << "20240307140509";
        QTest::newRow("QDateTime") << QVariant(QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9))) << "20240307"
                                   << "20240307140509";
        // A QDate has no time of day, so the time part is filled with zeros.
        QTest::newRow("QDate") << QVariant(QDate(1999, 12, 31)) << "19991231"
                               << "19991231000000";
        // Text is read with the pinned settings, month first, so "3/7/2024" is March 7. A
        // day-first pin would turn it into July 3.
        QTest::newRow("text") << QVariant(QStringLiteral("3/7/2024")) << "20240307"
                              << "20240307000000";
        // A missing date still fills the fixed width, with 8 and 14 blanks, so columns after it in
        // a fixed layout do not shift.
        QTest::newRow("null") << QVariant() << "        "
                              << "              ";
        QTest::newRow("empty text") << QVariant(QString()) << "        "
                                    << "              ";
    }
    void fixedLayoutDates() {
        QFETCH(QVariant, value);
        QFETCH(QString, date);
        QFETCH(QString, dateTime);
        // Needed for the text row alone in its date order; the output layout itself has no
        // separators to take from the settings.
        ScopedFormatSettings pin(DotSettings());
        QCOMPARE(DateToYYYYMMDD(value), date);
        QCOMPARE(DateTimeToYYYYMMDDHHNNSS(value), dateTime);
    }

    void yyyymmddToDate() {
        // February 29 is valid because 2024 is a leap year.
        QCOMPARE(YYYYMMDDToDate(QStringLiteral("20240229")), QVariant(QDate(2024, 2, 29)));
        // Blanks and an empty text mean no date and give a null QVariant instead of an exception.
        // This is the counterpart of DateToYYYYMMDD, which writes a null date as blanks.
        QVERIFY(YYYYMMDDToDate(QStringLiteral("   ")).isNull());
        QVERIFY(YYYYMMDDToDate(QString()).isNull());
        // Round trip through the fixed layout.
        QCOMPARE(DateToYYYYMMDD(YYYYMMDDToDate(QStringLiteral("18991230"))), QStringLiteral("18991230"));
    }

    void yyyymmddToDateRejects_data() {
        // Both kinds of bad text raise EConvertError, but with different messages. A text that is
        // not eight digits is reported as having the wrong format; eight digits that form no
        // calendar date, such as February 30, give a message without the format name.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("namesFormat");
        QTest::newRow("letters for the month") << "2024AB01" << true;
        QTest::newRow("too short") << "202403" << true;
        QTest::newRow("impossible date") << "20240230" << false;
        QTest::newRow("month 13") << "20241301" << false;
    }
    void yyyymmddToDateRejects() {
        QFETCH(QString, text);
        QFETCH(bool, namesFormat);
        try {
            YYYYMMDDToDate(text);
            QFAIL("no exception");
        } catch (const EConvertError& e) {
            // The first message is compared word for word, including the quoted input, so
            // rewording it in the library means changing this test as well.
            if (namesFormat)
                QCOMPARE(e.Message(),
                         QStringLiteral("The string \"%1\" is not in the format \"AAAAMMGG\"").arg(text));
            else
                QVERIFY(!e.Message().contains(QStringLiteral("AAAAMMGG")));
        }
    }

    void clockTexts_data() {
        // Each row gives one time, one separator and the two texts expected from FormatMinSec and
        // FormatHourMinSec.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("sep");
        QTest::addColumn<QString>("minSec");
        QTest::addColumn<QString>("hourMinSec");
        QTest::newRow("9:05 colon") << QVariant(DateTime::EncodeTime(0, 9, 5, 0)) << ":"
                                    << "09:05"
                                    << "00:09:05";
        QTest::newRow("9:05 point") << QVariant(DateTime::EncodeTime(0, 9, 5, 0)) << "."
                                    << "09.05"
                                    << "00.09.05";
        // The short form drops the hour and does not add it to the minutes: 1:02:03 becomes
        // "02:03", not "62:03".
        QTest::newRow("hours drop in min-sec") << QVariant(DateTime::EncodeTime(1, 2, 3, 0)) << ":"
                                               << "02:03"
                                               << "01:02:03";
        // "h" is itself a letter in time patterns. It has to come out as a plain character, so it
        // must not reach a formatter as part of the pattern.
        QTest::newRow("format letter as separator") << QVariant(DateTime::EncodeTime(0, 9, 5, 0)) << "h"
                                                    << "09h05"
                                                    << "00h09h05";
        QTest::newRow("zero") << QVariant(0.0) << ":"
                              << "00:00"
                              << "00:00:00";
        // Null is shown as time zero here, unlike the fixed date layouts, which turn null into
        // blanks.
        QTest::newRow("null") << QVariant() << "."
                              << "00:00"
                              << "00:00:00";
    }
    void clockTexts() {
        QFETCH(QVariant, value);
        QFETCH(QString, sep);
        QFETCH(QString, minSec);
        QFETCH(QString, hourMinSec);
        ScopedFormatSettings pin(CommaSettings());
        // The separator comes from the caller, so the points and "h" in the rows must appear
        // although the pinned settings use ":" between time parts.
        QCOMPARE(FormatMinSec(value, sep.at(0)), minSec);
        QCOMPARE(FormatHourMinSec(value, sep.at(0)), hourMinSec);
    }

    // --- numbers -----------------------------------------------------------------------------

    void normalizeDecimalText_data() {
        // The text is read in one of two ways. Without a decimal character the last digits are the
        // decimals, as in amounts typed without a comma; with one, the value is kept and brought
        // to the wanted number of decimals. Thousands separators are dropped in both cases.
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("normalized");
        QTest::newRow("digits, comma") << "comma"
                                       << "12345" << 2 << "123,45";
        QTest::newRow("digits, dot") << "dot"
                                     << "12345" << 2 << "123.45";
        // The points are removed first, leaving 1234567, and the last two digits then become the
        // decimals: "12345,67".
        QTest::newRow("thousands go") << "comma"
                                      << "1.234.567" << 2 << "12345,67";
        // The comma is already there, so the value is padded to "12,50"; counting digits would
        // have given "1,25".
        QTest::newRow("decimals kept") << "comma"
                                       << "12,5" << 2 << "12,50";
        QTest::newRow("decimals kept, dot") << "dot"
                                            << "1,234.5" << 2 << "1234.50";
        QTest::newRow("already right") << "comma"
                                       << "1.234,56" << 2 << "1234,56";
        // Surplus decimals are rounded, not cut off: 2.346 becomes 2.35.
        QTest::newRow("extra decimals rounded") << "dot"
                                                << "2.346" << 2 << "2.35";
        // Missing places are filled with zeros from the left, so "5" means five hundredths.
        QTest::newRow("fewer digits than decimals") << "comma"
                                                    << "5" << 2 << "0,05";
        // The sign is not counted as a digit and stays in front of the added zeros.
        QTest::newRow("negative") << "comma"
                                  << "-5" << 2 << "-0,05";
        // With 0 decimals no digit is split off and no decimal character is written.
        QTest::newRow("no decimals") << "dot"
                                     << "1,234" << 0 << "1234";
        // Input without a usable number gives a bare "0", without the requested decimals. The same
        // holds for the next two rows, so bad input raises no exception here.
        QTest::newRow("empty") << "comma"
                               << "" << 2 << "0";
        QTest::newRow("only separators") << "comma"
                                         << ".," << 2 << "0";
        QTest::newRow("not a number") << "dot"
                                      << "12a" << 2 << "0";
    }
    void normalizeDecimalText() {
        QFETCH(QString, settings);
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QFETCH(QString, normalized);
        ScopedFormatSettings pin(SettingsNamed(settings));
        QCOMPARE(NormalizeDecimalText(text, decimals), normalized);
    }

    void dotTexts_data() {
        // The two rows differ in the pinned locale alone; the test expects identical results,
        // because these texts use "." whatever the settings say.
        QTest::addColumn<QString>("settings");
        QTest::newRow("dot") << "dot";
        QTest::newRow("comma") << "comma";
    }
    void dotTexts() {
        QFETCH(QString, settings);
        ScopedFormatSettings pin(SettingsNamed(settings));
        QCOMPARE(DotTextToFloat(QStringLiteral("1234.5")), 1234.5);
        QCOMPARE(DotTextToFloat(QStringLiteral("-0.25")), -0.25);
        // The raw value of a Currency counts ten-thousandths, so 12.3456 is 123456 and all four
        // decimals are kept exactly.
        QCOMPARE(DotTextToCurrency(QStringLiteral("12.3456")), Currency::FromRaw(123456));
        // The output has four decimals even when fewer are needed, and no thousands separator.
        QCOMPARE(FloatToDotText(1234.5), QStringLiteral("1234.5000"));
        // Written out, -0.00005 lies half way between two values of the fourth decimal, and it
        // comes out as -0.0001 rather than as zero.
        QCOMPARE(FloatToDotText(-0.00005), QStringLiteral("-0.0001"));
        // Unlike NormalizeDecimalText, these conversions report unreadable text with an exception.
        QVERIFY_THROWS_EXCEPTION(EConvertError, DotTextToFloat(QStringLiteral("1.2.3")));
        QVERIFY_THROWS_EXCEPTION(EConvertError, DotTextToCurrency(QStringLiteral("abc")));
    }

    void formatAmount_data() {
        // Amounts are given as raw ten-thousandths: 12345000 stands for 1234.5, shown with two
        // decimals as "1.234,50".
        QTest::addColumn<QString>("decimalChar");
        QTest::addColumn<QString>("thousandChar");
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<QString>("text");
        QTest::newRow("comma decimals") << ","
                                        << "." << qint64(12345000) << "1.234,50";
        QTest::newRow("dot decimals") << "."
                                      << "," << qint64(12345000) << "1,234.50";
        // A blank as the thousands character means no grouping; it is not written between the
        // digits.
        QTest::newRow("blank thousands") << ","
                                         << " " << qint64(12345000) << "1234,50";
        QTest::newRow("millions") << "."
                                  << "'" << qint64(12345678900) << "1'234'567.89";
        // Raw 51 is 0.0051, which rounds up to 0.01 when the amount is cut to two decimals.
        QTest::newRow("small") << "."
                               << "," << qint64(51) << "0.01";
        QTest::newRow("negative") << ","
                                  << "." << qint64(-12345000) << "-1.234,50";
    }
    void formatAmount() {
        QFETCH(QString, decimalChar);
        QFETCH(QString, thousandChar);
        QFETCH(qint64, raw);
        QFETCH(QString, text);
        // The locale must not leak into a text whose characters are given.
        ScopedFormatSettings pin(CommaSettings());
        // The columns are QStrings, so the first character is taken; a row must therefore give
        // both texts at least one character.
        QCOMPARE(FormatAmount(decimalChar.at(0), thousandChar.at(0), Currency::FromRaw(raw)), text);
    }

    // --- identifiers, paths and URLs ---------------------------------------------------------

    void guidKeys() {
        const QString a = NewGuidKey();
        const QString b = NewGuidKey();
        // A key is 32 upper-case hex digits without braces or hyphens, anchored at both ends so
        // that nothing else may be around them.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(a).hasMatch());
        QVERIFY(a != b);
        const QString guid = KeyToGuidString(a);
        // The 32 digits plus four hyphens and two braces make 38 characters.
        QCOMPARE(guid.size(), 38);
        // remove() changes the string it is called on, so a copy is stripped. What remains must be
        // the original key, digit for digit and in the same order.
        QCOMPARE(QString(guid).remove(u'-').remove(u'{').remove(u'}'), a);
        // A fixed key shows the grouping 8-4-4-4-12 and that no digits are reordered on the way.
        QCOMPARE(KeyToGuidString(QStringLiteral("0123456789ABCDEF0123456789ABCDEF")),
                 QStringLiteral("{01234567-89AB-CDEF-0123-456789ABCDEF}"));
    }

    void normalizePath_data() {
        // The result uses "/" throughout and ends in one, so a file name can be appended directly.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("normalized");
        QTest::newRow("backslashes") << "a\\b\\c"
                                     << "a/b/c/";
        // A slash already at the end is not doubled.
        QTest::newRow("mixed, trailing") << "/a\\b/"
                                         << "/a/b/";
        // Adding a slash to an empty path would turn it into the root folder, so it stays empty.
        QTest::newRow("empty stays empty") << ""
                                           << "";
    }
    void normalizePath() {
        QFETCH(QString, path);
        QFETCH(QString, normalized);
        QCOMPARE(NormalizePath(path), normalized);
    }

    void changeFileExt_data() {
        // The new extension is passed with its point, and a name without an extension gets it
        // appended.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("changed");
        QTest::newRow("replaced") << "/g/report.ott"
                                  << "/g/report.odt";
        QTest::newRow("last point only") << "a.b.ott"
                                         << "a.b.odt";
        QTest::newRow("none: appended") << "/g/report"
                                        << "/g/report.odt";
        // A point counts only behind the last folder separator. Cutting at the last point of the
        // whole path would give "/g.odt" here.
        QTest::newRow("point in a folder") << "/g.v1/report"
                                           << "/g.v1/report.odt";
        // A backslash also ends the folder part when the extension is looked for, but it is left
        // in the result and not changed to "/".
        QTest::newRow("point in a stored folder") << "c:\\g.v1\\report"
                                                  << "c:\\g.v1\\report.odt";
    }
    void changeFileExt() {
        QFETCH(QString, name);
        QFETCH(QString, changed);
        QCOMPARE(ChangeFileExt(name, QStringLiteral(".odt")), changed);
    }

    void sameFileName() {
        const QString cwd = QDir::currentPath();
        // A relative name is resolved against the current directory and its ".." step is folded,
        // so both sides name the same file. No file is created for this test; the comparison works
        // on the paths.
        QVERIFY(SameFileName(QStringLiteral("x/../f.txt"), cwd + QStringLiteral("/f.txt")));
        QVERIFY(SameFileName(QStringLiteral("/a/b/./c"), QStringLiteral("/a/b/c")));
        QVERIFY(SameFileName(QStringLiteral("\\a\\b"), QStringLiteral("/a/b")));
        // Upper and lower case are distinct in file names.
        QVERIFY(!SameFileName(QStringLiteral("/a/File.txt"), QStringLiteral("/a/file.txt")));
        QVERIFY(!SameFileName(QStringLiteral("/a/b"), QStringLiteral("/a/c")));
    }

    // A folder "game" with a picture, a sibling "secret" beside it, a link inside "game" that leads out
    // to "secret" and one that stays in. Names are given relative to the temporary root's "game"; the
    // expected path is relative to the root, empty for a refusal.
    void pathInsideFolder_data() {
        // "@" in a name stands for the temporary root, which is not known yet when the rows are
        // built; the test puts the real path in.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "pic.png"
                               << "game/pic.png";
        // The target need not exist, so the helper can be used for files that are about to be
        // written.
        QTest::newRow("below, not there yet") << "new/sub/file.txt"
                                              << "game/new/sub/file.txt";
        QTest::newRow("back-slashes") << "new\\file.txt"
                                      << "game/new/file.txt";
        // The step back is folded even though no folder "new" exists.
        QTest::newRow("steps that stay in") << "new/../pic.png"
                                            << "game/pic.png";
        QTest::newRow("dot steps") << "./new/./pic.png"
                                   << "game/new/pic.png";
        // Qt reads a path starting with ":" as a resource path. Here it must stay an ordinary file
        // name below the folder.
        QTest::newRow("colon is a plain name") << ":escaped.txt"
                                               << "game/:escaped.txt";
        QTest::newRow("colon folder") << ":dir/inner.txt"
                                      << "game/:dir/inner.txt";
        QTest::newRow("drive-like name stays below") << "C:/x.txt"
                                                     << "game/C:/x.txt";
        QTest::newRow("absolute inside") << "@/game/pic.png"
                                         << "game/pic.png";
        // "inner" leads back to "game", so the link disappears from the result: the returned path
        // is the resolved one.
        QTest::newRow("link that stays in") << "inner/pic.png"
                                            << "game/pic.png";
        QTest::newRow("parent step") << "../secret/key.txt"
                                     << "";
        QTest::newRow("parent step, back-slashes") << "..\\secret\\key.txt"
                                                   << "";
        // The first ".." cancels "new" and the second leaves "game", so the steps have to be
        // folded as a whole before judging where the path ends.
        QTest::newRow("parent steps after a folder") << "new/../../secret/key.txt"
                                                     << "";
        // Only something below the folder is accepted. The folder itself is refused, whether
        // written as "." or reached by "new/..".
        QTest::newRow("the folder itself") << "."
                                           << "";
        QTest::newRow("the folder by a step back") << "new/.."
                                                   << "";
        QTest::newRow("absolute outside") << "@/secret/key.txt"
                                          << "";
        QTest::newRow("absolute system file") << "/etc/passwd"
                                              << "";
        // The path of "game2" begins with the path of "game", so comparing plain prefixes would
        // accept it; the match has to end at a folder separator.
        QTest::newRow("a sibling sharing the prefix") << "@/game2/x.txt"
                                                      << "";
        // As written the name stays in "game", but the link puts the file in "secret", and the
        // resolved place decides.
        QTest::newRow("link that leads out") << "out/key.txt"
                                             << "";
        // The file does not exist, so it has no canonical path of its own. The link must still be
        // found in the part of the path that does exist.
        QTest::newRow("link that leads out, not there yet") << "out/new/file.txt"
                                                            << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void pathInsideFolder() {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QTemporaryDir temporary;
        QVERIFY(temporary.isValid());
        // the root itself may stand behind a link (/tmp often does): every expectation is canonical
        const QString root = QFileInfo(temporary.path()).canonicalFilePath();
        // All three folders really exist, so a refusal of "secret" or "game2" cannot simply come
        // from a missing target.
        QDir(root).mkpath(QStringLiteral("game"));
        QDir(root).mkpath(QStringLiteral("secret"));
        QDir(root).mkpath(QStringLiteral("game2"));
        WriteFile(root + QStringLiteral("/game/pic.png"), "png");
        WriteFile(root + QStringLiteral("/secret/key.txt"), "key");
        // QFile::link takes the target first and the name of the new link second.
        QVERIFY(QFile::link(root + QStringLiteral("/secret"), root + QStringLiteral("/game/out")));
        QVERIFY(QFile::link(root + QStringLiteral("/game"), root + QStringLiteral("/game/inner")));
        name.replace(QStringLiteral("@"), root);
        const QString found = PathInsideFolder(root + QStringLiteral("/game"), name);
        // A refusal is an empty result, not an exception; an accepted name gives an absolute path.
        QCOMPARE(found, expected.isEmpty() ? QString() : root + u'/' + expected);
        // a folder given by a link is the folder it leads to
        QVERIFY(QFile::link(root + QStringLiteral("/game"), root + QStringLiteral("/alias")));
        // The same name asked for through the alias must give the same answer, accepted or
        // refused. Accepted paths are reported under "game", not under "alias".
        QCOMPARE(PathInsideFolder(root + QStringLiteral("/alias"), name), found);
    }

    void replaceInvalidFileNameChars() {
        // Ten characters are to be replaced, the degree sign among them, plus one blank. Each
        // becomes one replacement character, so the length does not change.
        const QString text = QString::fromUtf8("a\\b/c:d*e?f\"g<h>i|j°k l");
        // The last argument decides about blanks: true keeps them, false replaces them as well.
        QCOMPARE(ReplaceInvalidFileNameChars(text, u'_', true), QStringLiteral("a_b_c_d_e_f_g_h_i_j_k l"));
        QCOMPARE(ReplaceInvalidFileNameChars(text, u'-', false), QStringLiteral("a-b-c-d-e-f-g-h-i-j-k-l"));
    }

    void queryStrings() {
        const QStringList names{"Id", "", "Name"};
        const QStringList values{"42", "skipped", "a b"};
        // An empty name drops its value too, and values are written as they are: the blank in "a
        // b" is not encoded.
        QCOMPARE(BuildQueryString(names, values, false), QStringLiteral("?Id=42&Name=a b"));
        // The flag changes the leading "?" to "&", which lets the result continue a URL that
        // already has a query.
        QCOMPARE(BuildQueryString(names, values, true), QStringLiteral("&Id=42&Name=a b"));
        // Without any pairs the result is empty, with no lone "?".
        QCOMPARE(BuildQueryString({}, {}, false), QString());
        // The flag stands before the values here, while BuildQueryString takes it last.
        QCOMPARE(BuildURL(QStringLiteral("model"), QStringLiteral("TQXGame"), names, false, values),
                 QStringLiteral("model://TQXGame/?Id=42&Name=a b"));
        // Names and values are paired by index, so lists of different length are refused.
        QVERIFY_THROWS_EXCEPTION(EAssertionFailed, BuildQueryString({"a", "b"}, {"1"}, false));
    }

    // --- copying files ------------------------------------------------------------------------

    void copyFileIfDifferent() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QDir(dir.path()).mkdir(QStringLiteral("dest"));
        const QString source = dir.filePath(QStringLiteral("logo.png"));
        const QString same = dir.filePath(QStringLiteral("dest/logo.png"));
        const QString other = dir.filePath(QStringLiteral("dest/other.png"));
        // All three files start with the same content, so in the first two calls only the name of
        // the destination makes a difference.
        WriteFile(source, "picture");
        WriteFile(same, "picture");
        WriteFile(other, "picture");

        // Same name and content: nothing to do, so the existing file is no obstacle.
        CopyFileIfDifferent(source, same, FailIfExists::Yes);

        // Same content under another name is still copied, and fails onto an existing file.
        try {
            // Copying is skipped only when name and content both match. "other.png" has another
            // name, so the copy is tried and meets the existing file.
            CopyFileIfDifferent(source, other, FailIfExists::Yes);
            QFAIL("no exception");
        } catch (const Exception& e) {
            QCOMPARE(e.Message(), QStringLiteral("Cannot copy file \"%1\" as \"%2\"").arg(source, other));
        }

        // Different content: refused onto an existing file, overwritten when allowed.
        WriteFile(same, "old picture");
        QVERIFY_THROWS_EXCEPTION(Exception, CopyFileIfDifferent(source, same, FailIfExists::Yes));
        // A refused copy must leave the old content in place.
        QCOMPARE(ReadFile(same), QByteArray("old picture"));
        CopyFileIfDifferent(source, same, FailIfExists::No);
        // The old file was longer (11 bytes against 7), so the exact comparison also shows that
        // nothing of it is left behind the new content.
        QCOMPARE(ReadFile(same), QByteArray("picture"));

        // A new destination is simply written.
        const QString fresh = dir.filePath(QStringLiteral("dest/fresh.png"));
        // FailIfExists::Yes is no hindrance when there is nothing at the destination.
        CopyFileIfDifferent(source, fresh, FailIfExists::Yes);
        QCOMPARE(ReadFile(fresh), QByteArray("picture"));

        // A missing source is a failed copy.
        QVERIFY_THROWS_EXCEPTION(Exception, CopyFileIfDifferent(dir.filePath(QStringLiteral("missing.png")),
                                                                fresh, FailIfExists::No));
    }

    // Names are compared as this system does: a name differing in case is another file.
    void copyFileIfDifferentComparesNamesExactly() {
        QTemporaryDir dir;
        QDir(dir.path()).mkdir(QStringLiteral("dest"));
        const QString source = dir.filePath(QStringLiteral("logo.png"));
        const QString dest = dir.filePath(QStringLiteral("dest/LOGO.png"));
        WriteFile(source, "picture");
        WriteFile(dest, "picture");
        // The contents are equal, so treating "logo.png" and "LOGO.png" as one name would skip the
        // copy and raise nothing. The exception shows that the copy was attempted.
        QVERIFY_THROWS_EXCEPTION(Exception, CopyFileIfDifferent(source, dest, FailIfExists::Yes));
    }
};

// This main creates a QCoreApplication, so the tests run without a display. The .moc file has to
// be included below because a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestNVStrUtils)
#include "tst_NVStrUtils.moc"
