/*
 * Checks the conversions between values and text in both directions: floating numbers,
 * four-decimal Currency amounts, integers, booleans and variants, along with patterns, "%" formats
 * and small text helpers. init() puts the invariant settings in force before each run, and tests
 * that need a decimal comma pass Italian() or pin it for their own scope. The table-driven parsing
 * tests call the Try form first and, for refused text, compare the message of the throwing form
 * through ConvertErrorOf(). Double and Currency have separate tables because a double is rounded
 * from its binary value while a Currency is exact.
 */
#include "ConvertErrorOf.h"

#include "common/PinnedSettings.h"
#include "platform/SysUtils.h"

#include <QTest>

#include <cmath>
#include <limits>

// QTest::addColumn and QFETCH carry values in a QVariant, so the type has to be registered. The
// macro must stand at global scope and before the first use.
Q_DECLARE_METATYPE(FloatFormat)

namespace {

// Decimal comma, dot for thousands, the euro after the amount.
FormatSettings Italian() {
    FormatSettings fs = PinnedSettings();
    fs.CurrencyString = QStringLiteral("€");
    // In the layouts listed by currencyLayouts_data(), 3 is "2 $" and the negative 8 below is "-2
    // $": the symbol follows the number after a space, and the minus comes first.
    fs.CurrencyFormat = 3;
    fs.NegCurrFormat = 8;
    return fs;
}

// A Currency counts ten-thousandths in a qint64, so this raw value is the amount
// 922337203685477.5807.
constexpr qint64 Int64Max = std::numeric_limits<qint64>::max();
constexpr qint64 Int64Min = std::numeric_limits<qint64>::min();

} // namespace

// Qt Test calls a "_data" function before init() runs for its rows. Formatting done while a table
// is being built therefore happens under the settings in force at that moment.
class TestSysUtils : public QObject {
    Q_OBJECT
private slots:
    // Without this the expected texts would depend on the settings the program starts with.
    void init() { FormatSettings::Current() = FormatSettings::Invariant(); }

    void floatToStr_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << "0";
        // The sign of a zero is dropped.
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("integer") << 100.0 << "100";
        QTest::newRow("fraction") << -1.5 << "-1.5";
        // The sum is slightly above 0.3 in binary; rounding to 15 significant digits hides the
        // difference.
        QTest::newRow("binary noise hidden") << 0.1 + 0.2 << "0.3";
        QTest::newRow("third") << 1.0 / 3 << "0.333333333333333";
        QTest::newRow("two thirds rounds up") << 2.0 / 3 << "0.666666666666667";
        QTest::newRow("15 integer digits") << 999999999999999.0 << "999999999999999";
        // Fixed notation ends at 15 integer digits. This value has 16 and switches to an exponent,
        // although a single significant digit would describe it.
        QTest::newRow("16 integer digits") << 1e15 << "1E15";
        QTest::newRow("large") << 1e20 << "1E20";
        // Eighteen digits are rounded to 15 significant ones, so the mantissa ends in 346 instead
        // of 345678.
        QTest::newRow("rounded mantissa") << 123456789012345678.0 << "1.23456789012346E17";
        QTest::newRow("smallest fixed") << 0.0001 << "0.0001";
        // One step below 0.0001 the exponent form begins, with no padding zeros in the exponent.
        QTest::newRow("below 1E-4") << 0.00001 << "1E-5";
        QTest::newRow("small with digits") << 0.000015 << "1.5E-5";
        QTest::newRow("tiny") << -1.5e-300 << "-1.5E-300";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "INF";
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << "-INF";
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << "NAN";
    }
    void floatToStr() {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FloatToStr(value), expected);
    }

    void floatToStrUsesTheSettings() {
        // Only the decimal separator is used; the thousands are not grouped.
        QCOMPARE(FloatToStr(1234.5, Italian()), QStringLiteral("1234,5"));
        // From here to the end of the slot, calls without a settings argument read the Italian
        // ones.
        const ScopedFormatSettings pinned(Italian());
        QCOMPARE(FloatToStr(-0.25), QStringLiteral("-0,25"));
        QCOMPARE(FloatToStr(1.5e-7), QStringLiteral("1,5E-7"));
    }

    // Precision is the number of significant digits. The meaning of digits depends on the format:
    // decimals for Fixed, Number and Currency, but the least number of exponent digits for
    // Exponent and General.
    void floatToStrF_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<FloatFormat>("format");
        QTest::addColumn<int>("precision");
        QTest::addColumn<int>("digits");
        QTest::addColumn<bool>("italian");
        QTest::addColumn<QString>("expected");
        // 6.25 is exact in binary, so this is a real tie; rounding half to even would give 6.2.
        QTest::newRow("half away from zero") << 6.25 << FloatFormat::Fixed << 15 << 1 << false << "6.3";
        QTest::newRow("negative half") << -6.25 << FloatFormat::Fixed << 15 << 1 << false << "-6.3";
        QTest::newRow("exact half to integer") << 2.5 << FloatFormat::Fixed << 15 << 0 << false << "3";
        // The double nearest to 1.005 lies just below it, so there is no tie and the value rounds
        // down. Rounding works on the stored value, not on its short decimal text.
        QTest::newRow("binary just below half") << 1.005 << FloatFormat::Fixed << 15 << 2 << false << "1.00";
        // The sign is decided after rounding, so a negative value that becomes zero loses its
        // minus.
        QTest::newRow("rounds to zero, no sign")
            << -0.001 << FloatFormat::Fixed << 15 << 2 << false << "0.00";
        QTest::newRow("carry into new digit") << 9.996 << FloatFormat::Fixed << 15 << 2 << false << "10.00";
        // Four significant digits turn 123.456 into 123.5, and the second decimal is then filled
        // with a zero.
        QTest::newRow("precision limits digits")
            << 123.456 << FloatFormat::Fixed << 4 << 2 << false << "123.50";
        QTest::newRow("number") << 1234567.891 << FloatFormat::Number << 15 << 2 << false << "1,234,567.89";
        QTest::newRow("number negative") << -1234.0 << FloatFormat::Number << 15 << 0 << false << "-1,234";
        QTest::newRow("number italian")
            << 1234567.891 << FloatFormat::Number << 15 << 2 << true << "1.234.567,89";
        // The invariant settings use "¤" as the currency string and put a negative amount in
        // parentheses.
        QTest::newRow("currency") << 1234.5 << FloatFormat::Currency << 15 << 2 << false << "¤1,234.50";
        QTest::newRow("currency negative")
            << -1234.5 << FloatFormat::Currency << 15 << 2 << false << "(¤1,234.50)";
        QTest::newRow("currency italian")
            << 1234.5 << FloatFormat::Currency << 15 << 2 << true << "1.234,50 €";
        QTest::newRow("currency italian neg")
            << -0.5 << FloatFormat::Currency << 15 << 2 << true << "-0,50 €";
        // Precision 15 gives one digit before the point and 14 after it; digits 3 pads the
        // exponent to "003".
        QTest::newRow("exponent") << 1000.0 << FloatFormat::Exponent << 15 << 3 << false
                                  << "1.00000000000000E+003";
        QTest::newRow("exponent small") << 0.00123 << FloatFormat::Exponent << 4 << 2 << false << "1.230E-03";
        // Four digits round 9.9996 up to 10.00, so the mantissa goes back to 1.000 and the
        // exponent grows from 0 to 1.
        QTest::newRow("exponent rounds")
            << -9.9996 << FloatFormat::Exponent << 4 << 0 << false << "-1.000E+1";
        QTest::newRow("general precision")
            << 1234.5678 << FloatFormat::General << 6 << 0 << false << "1234.57";
        // Seven integer digits exceed the precision of 4, which forces the exponent form. It is
        // padded to two digits but, unlike in the Exponent format, has no plus sign.
        QTest::newRow("general exponent")
            << 1234567.0 << FloatFormat::General << 4 << 2 << false << "1.235E06";
    }
    void floatToStrF() {
        QFETCH(double, value);
        QFETCH(FloatFormat, format);
        QFETCH(int, precision);
        QFETCH(int, digits);
        QFETCH(bool, italian);
        QFETCH(QString, expected);
        const FormatSettings fs = italian ? Italian() : FormatSettings::Invariant();
        QCOMPARE(FloatToStrF(value, format, precision, digits, fs), expected);
    }

    // Every layout of an amount, the currency string standing for "$".
    void currencyLayouts_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("expected");
        // The index in each array is the layout number handed to the settings, so the order of the
        // strings is part of the test.
        const char* const positive[] = {"$2", "2$", "$ 2", "2 $"};
        const char* const negative[] = {"($2)", "-$2",  "$-2",  "$2-",  "(2$)", "-2$",  "2-$",   "2$-",
                                        "-2 $", "-$ 2", "2 $-", "$ 2-", "$ -2", "2- $", "($ 2)", "(2 $)"};
        // The bounds here and in the next loop must equal the lengths of the two arrays.
        for (int i = 0; i < 4; ++i)
            QTest::addRow("positive %d", i) << 2.0 << i << QString::fromLatin1(positive[i]);
        for (int i = 0; i < 16; ++i)
            QTest::addRow("negative %d", i) << -2.0 << i << QString::fromLatin1(negative[i]);
        // A number outside the valid range falls back to layout 0, for positive and negative
        // amounts alike.
        QTest::newRow("positive out of range") << 2.0 << 4 << "$2";
        QTest::newRow("positive below range") << 2.0 << -1 << "$2";
        QTest::newRow("negative out of range") << -2.0 << 16 << "($2)";
    }
    void currencyLayouts() {
        QFETCH(double, value);
        QFETCH(int, layout);
        QFETCH(QString, expected);
        FormatSettings fs = FormatSettings::Invariant();
        fs.CurrencyString = QStringLiteral("$");
        // Both fields get the same number; the sign of the value decides which of them is used.
        fs.CurrencyFormat = layout;
        fs.NegCurrFormat = layout;
        QCOMPARE(FloatToStrF(value, FloatFormat::Currency, 15, 0, fs), expected);
    }

    void formatFloat_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("rounds up on the dropped digit") << "0.0" << 0.0625 << "0.1";
        // 2.25 is exact in binary, so the tie goes away from zero, as in FloatToStrF().
        QTest::newRow("exact half away") << "0.0" << 2.25 << "2.3";
        QTest::newRow("negative half away") << "0.0" << -2.25 << "-2.3";
        // The stored double is slightly less than 2.675, so the second decimal stays 7.
        QTest::newRow("binary below half") << "0.00" << 2.675 << "2.67";
        // The comma in the pattern asks for grouping in threes; the "#" places add no zeros when
        // the number is short, as the row for 5.0 shows.
        QTest::newRow("thousands") << "#,##0.00" << 1234567.891 << "1,234,567.89";
        QTest::newRow("thousands negative") << "#,##0.00" << -1234.5 << "-1,234.50";
        QTest::newRow("thousands zero") << "#,##0.00" << 0.0 << "0.00";
        QTest::newRow("thousands small") << "#,##0.00" << 5.0 << "5.00";
        QTest::newRow("thousands big") << "#,##0" << 123456789012.0 << "123,456,789,012";
        // A "#" shows nothing for a missing digit, so even the zero before the point disappears.
        QTest::newRow("optional digits") << "#.##" << 0.5 << ".5";
        // When no decimals remain, the decimal point goes with them.
        QTest::newRow("optional decimals dropped") << "0.##" << 3.0 << "3";
        QTest::newRow("optional decimals kept") << "0.0#" << 3.14159 << "3.14";
        QTest::newRow("hash zero is empty") << "#" << 0.0 << "";
        QTest::newRow("leading zeros") << "000" << 7.0 << "007";
        // Integer digits beyond the placeholders are still written, so a short pattern does not
        // cut the number.
        QTest::newRow("more digits than placeholders") << "00" << 12345.0 << "12345";
        QTest::newRow("rounds to zero has no sign") << "0" << -0.4 << "0";
        // A negative section of its own replaces the automatic minus, so -5 appears as "(5)" with
        // no sign.
        QTest::newRow("negative section") << "0;(0)" << -5.0 << "(5)";
        // An empty negative section falls back to the first one, and the minus returns.
        QTest::newRow("empty negative section") << "0;" << -3.0 << "-3";
        QTest::newRow("zero section") << "0.0;-0.0;'zero'" << 0.0 << "zero";
        QTest::newRow("negative zero is zero") << "0.0;;'z'" << -0.0 << "z";
        // The section is chosen after rounding: -0.04 becomes 0.0 with one decimal and so takes
        // the third section.
        QTest::newRow("rounded to zero takes zero section") << "0.0;(0.0);'nil'" << -0.04 << "nil";
        // Without a third section a value rounded to zero takes the first one, not the negative
        // one it started in.
        QTest::newRow("positive section for 2 sections") << "0.0;(0.0)" << -0.04 << "0.0";
        // 12345 is 1.2345 times ten to the fourth; two decimals leave 1.23, and the two zeros
        // after "E+" pad the exponent to "04".
        QTest::newRow("scientific") << "0.00E+00" << 12345.0 << "1.23E+04";
        QTest::newRow("scientific lower") << "0.00e-00" << 0.0012345 << "1.23e-03";
        // "E-" writes a sign for negative exponents only, while "E+" always writes one.
        QTest::newRow("scientific minus hides plus") << "0.0E-0" << 1500.0 << "1.5E3";
        QTest::newRow("scientific optional") << "0.##E+0" << 1500.0 << "1.5E+3";
        // Two integer placeholders take two digits of the number, so the mantissa is 12.3 and the
        // exponent drops from 4 to 3.
        QTest::newRow("scientific two integer digits") << "00.0E+0" << 12345.0 << "12.3E+3";
        QTest::newRow("scientific zero") << "0.00E+00" << 0.0 << "0.00E+00";
        QTest::newRow("quoted literal") << "'Total: '0.0" << 3.14159 << "Total: 3.1";
        QTest::newRow("double-quoted literal") << "\"x\"0\" y\"" << 5.0 << "x5 y";
        // Inside quotes "E+" and "0" are plain text, so no exponent is formed.
        QTest::newRow("literal keeps format letters") << "0' E+0'" << 5.0 << "5 E+0";
        QTest::newRow("four decimals") << "0.0000" << 1.0 / 3 << "0.3333";
        QTest::newRow("tiny to fixed") << "0.0" << 1e-20 << "0.0";
        // A pattern without an exponent stays in fixed notation at this size, where FloatToStr()
        // would already write "1E18".
        QTest::newRow("huge to fixed") << "0" << 1e18 << "1000000000000000000";
        QTest::newRow("empty format is general") << "" << 1.5 << "1.5";
        QTest::newRow("percentage") << "0.0" << 66.66666 << "66.7";
        // The mantissa takes only the placeholders in front of the exponent; after the exponent's own
        // zeros a "0" or "#" has no digit left and shows nothing, and a second "E+" is plain text.
        QTest::newRow("hash after exponent") << "#E+0##" << 1234.5 << "1E+3";
        // The space after the exponent is kept while the last "0" shows nothing, which leaves a
        // trailing blank in the expected text.
        QTest::newRow("zero after exponent") << "0.0E+00 0" << 1234.5 << "1.2E+03 ";
        QTest::newRow("exponent after exponent") << "0E+0E+0" << 1234.5 << "1E+3E+";
        // Six zeros are asked for, but the exponent 3 is padded to four digits only.
        QTest::newRow("exponent digits cut to four") << "0E+000000" << 1234.5 << "1E+0003";
    }
    void formatFloat() {
        QFETCH(QString, format);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatFloat(format, value), expected);
    }

    // Patterns a user may type: whatever they hold, the result is a text (never a read out of bounds).
    void formatCurrOddPatterns_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<QString>("expected");
        // The second "+" is plain text, and the "0" after it has no digit left to show, so the
        // zero exponent stands in front of that "+".
        QTest::newRow("exponent without mantissa zero") << "E++0" << qint64(0) << "E+0+";
        // The raw value is 1234. With no integer placeholder the mantissa is read as 0.1234, which
        // makes the exponent 4 instead of 3, and no mantissa digits are shown.
        QTest::newRow("exponent without mantissa") << "E+0" << qint64(12340000) << "E+4";
        QTest::newRow("hash after exponent") << "#E+0##" << qint64(12345000) << "1E+3";
        // The value is -1, read as -0.1 times ten: the minus is kept, and "E-" hides the plus of
        // the exponent 1.
        QTest::newRow("only an exponent sign") << "E-" << qint64(-10000) << "-E1";
    }
    void formatCurrOddPatterns() {
        QFETCH(QString, format);
        QFETCH(qint64, raw);
        QFETCH(QString, expected);
        QCOMPARE(FormatCurr(format, Currency::FromRaw(raw)), expected);
    }

    void formatFloatItalian() {
        const ScopedFormatSettings pinned(Italian());
        QCOMPARE(FormatFloat(QStringLiteral("#,##0.00"), 1234567.891), QStringLiteral("1.234.567,89"));
        QCOMPARE(FormatFloat(QStringLiteral("0.0"), 12.34), QStringLiteral("12,3"));
        // an explicit setting wins over the program-wide one
        QCOMPARE(FormatFloat(QStringLiteral("0.0000"), 0.5, FormatSettings::Invariant()),
                 QStringLiteral("0.5000"));
    }

    void formatFloatWithoutThousandSeparator() {
        FormatSettings fs = FormatSettings::Invariant();
        // A null character switches grouping off, even though the pattern has a comma.
        fs.ThousandSeparator = QChar();
        QCOMPARE(FormatFloat(QStringLiteral("#,##0.00"), 1234567.891, fs), QStringLiteral("1234567.89"));
    }

    void currencyIsExact_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<QString>("expected");
        QTest::newRow("pattern") << "#,##0.00" << qint64(12345678) << "1,234.57";
        // All 19 digits must survive; a double keeps about 16, so a detour through floating point
        // would show here.
        QTest::newRow("max") << "0.0000" << Int64Max << "922337203685477.5807";
        // The absolute value of the smallest qint64 does not fit in a qint64, so simply negating
        // the raw value would overflow.
        QTest::newRow("min grouped") << "#,##0.00" << Int64Min << "-922,337,203,685,477.58";
        // The raw value -5 is -0.0005, which two decimals round to zero, so the sign goes.
        QTest::newRow("rounds to zero") << "0.00" << qint64(-5) << "0.00";
        // With three decimals the same amount is an exact half and rounds away from zero.
        QTest::newRow("half away") << "0.000" << qint64(-5) << "-0.001";
        QTest::newRow("general") << "" << qint64(125000) << "12.5";
    }
    void currencyIsExact() {
        QFETCH(QString, format);
        QFETCH(qint64, raw);
        QFETCH(QString, expected);
        QCOMPARE(FormatCurr(format, Currency::FromRaw(raw)), expected);
    }

    void currToStr() {
        QCOMPARE(CurrToStr(Currency::FromRaw(125000)), QStringLiteral("12.5"));
        QCOMPARE(CurrToStr(Currency()), QStringLiteral("0"));
        QCOMPARE(CurrToStr(Currency::FromRaw(Int64Max)), QStringLiteral("922337203685477.5807"));
        QCOMPARE(CurrToStr(Currency::FromRaw(Int64Min)), QStringLiteral("-922337203685477.5808"));
        QCOMPARE(CurrToStr(Currency::FromRaw(-1), Italian()), QStringLiteral("-0,0001"));
        // 125000 is 12.5, and the last number asks for two decimals.
        QCOMPARE(CurrToStrF(Currency::FromRaw(125000), FloatFormat::Currency, 2), QStringLiteral("¤12.50"));
        // The amount 2.5 is a tie at zero decimals and goes up to 3.
        QCOMPARE(CurrToStrF(Currency::FromRaw(25000), FloatFormat::Fixed, 0), QStringLiteral("3"));
        QCOMPARE(CurrToStrF(Currency::FromRaw(-12345000), FloatFormat::Number, 2, Italian()),
                 QStringLiteral("-1.234,50"));
        // Digits beyond the four stored decimals are filled with zeros.
        QCOMPARE(CurrToStrF(Currency::FromRaw(10000), FloatFormat::Fixed, 6), QStringLiteral("1.000000"));
    }

    void format_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("actual");
        const FormatSettings it = Italian();
        // An arbitrary address that is only printed as a number and not dereferenced.
        const void* pointer = reinterpret_cast<const void*>(quintptr(0x1234));
        // each row formats right here, so the arguments keep their own types
        QTest::newRow("d") << "%d"
                           << "42" << Format("%d", {42});
        QTest::newRow("width") << "%5d"
                               << "   42" << Format("%5d", {42});
        QTest::newRow("left") << "%-5d|"
                              << "42   |" << Format("%-5d|", {42});
        // A width is a minimum and does not cut a longer number.
        QTest::newRow("width too small") << "%3d"
                                         << "12345" << Format("%3d", {12345});
        // For integers the precision is the least number of digits, and the minus is not counted
        // among them.
        QTest::newRow("precision pads zeros") << "%.3d"
                                              << "-005" << Format("%.3d", {-5});
        QTest::newRow("int64 min") << "%d"
                                   << "-9223372036854775808" << Format("%d", {Int64Min});
        QTest::newRow("x upper") << "%x"
                                 << "FF" << Format("%x", {255});
        QTest::newRow("x precision") << "%.4x"
                                     << "00FF" << Format("%.4x", {255});
        // A negative int is written as its 32 bits, which gives eight digits; IntToHex() below
        // gives sixteen for the same number.
        QTest::newRow("x negative int") << "%x"
                                        << "FFFFFFFF" << Format("%x", {-1});
        QTest::newRow("u negative int") << "%u"
                                        << "4294967295" << Format("%u", {-1});
        QTest::newRow("s") << "%s and %s"
                           << "a and b" << Format("%s and %s", {"a", QStringLiteral("b")});
        // An index also moves the running position: after "%0:s" the next plain "%s" takes
        // argument 1, so "b" appears again.
        QTest::newRow("index") << "%1:s %0:s %s"
                               << "b a b" << Format("%1:s %0:s %s", {"a", "b"});
        QTest::newRow("index with width") << "%1:-3s|"
                                          << "b  |" << Format("%1:-3s|", {"a", "b"});
        // For text the precision is a maximum length.
        QTest::newRow("s precision cuts") << "%.2s"
                                          << "ab" << Format("%.2s", {"abc"});
        QTest::newRow("s char") << "[%s]"
                                << "[x]" << Format("[%s]", {QChar(u'x')});
        // The star takes its width from the argument list before the value itself is taken, so 5
        // is the width and 42 the number.
        QTest::newRow("star") << "%*d"
                              << "   42" << Format("%*d", {5, 42});
        QTest::newRow("star precision") << "%.*f"
                                        << "3.142" << Format("%.*f", {3, 3.14159});
        QTest::newRow("percent") << "100%%"
                                 << "100%" << Format("100%%", {});
        QTest::newRow("e default") << "%e"
                                   << "1.00000000000000E+003" << Format("%e", {1000.0});
        // For "%e" the precision counts all significant digits, not decimals as in C's printf, so
        // 3 leaves two decimals.
        QTest::newRow("e precision") << "%.3e"
                                     << "-1.23E-003" << Format("%.3e", {-0.00123});
        QTest::newRow("g large") << "%g"
                                 << "1E20" << Format("%g", {1e20});
        QTest::newRow("g") << "%g"
                           << "0.1" << Format("%g", {0.1});
        // Without a precision "%f" writes two decimals, where C's printf writes six.
        QTest::newRow("f default 2") << "%f"
                                     << "3.14" << Format("%f", {3.14159});
        QTest::newRow("f half away") << "%.1f"
                                     << "6.3" << Format("%.1f", {6.25});
        QTest::newRow("f no decimals") << "%.0f"
                                       << "3" << Format("%.0f", {2.5});
        QTest::newRow("f width") << "%8.2f"
                                 << "   -3.14" << Format("%8.2f", {-3.14159});
        // 41.5 rounds away from zero to 42, and the width of 3 adds one blank to the one already
        // in the format.
        QTest::newRow("f chart label") << "%s: %3.0f"
                                       << "Home:  42" << Format("%s: %3.0f", {"Home", 41.5});
        QTest::newRow("n") << "%n"
                           << "1,234,567.89" << Format("%n", {1234567.891});
        QTest::newRow("m") << "%m"
                           << "¤1,234.50" << Format("%m", {1234.5});
        QTest::newRow("m negative") << "%m"
                                    << "(¤1,234.50)" << Format("%m", {-1234.5});
        QTest::newRow("m currency arg") << "%.1m"
                                        << "¤12.5" << Format("%.1m", {Currency::FromRaw(125000)});
        // A Currency argument is formatted from its exact value, so the last digits are not lost
        // to a double.
        QTest::newRow("f currency arg exact")
            << "%.4f"
            << "922337203685477.5807" << Format("%.4f", {Currency::FromRaw(Int64Max)});
        // The address is padded with zeros to two digits per byte of a pointer, so the expected
        // length follows the platform.
        QTest::newRow("p") << "%p" << QString("1234").rightJustified(int(sizeof(void*) * 2), u'0')
                           << Format("%p", {pointer});
        QTest::newRow("n italian") << "%n"
                                   << "1.234.567,89" << Format("%n", {1234567.891}, it);
        QTest::newRow("f italian") << "%.2f"
                                   << "1,50" << Format("%.2f", {1.5}, it);
        QTest::newRow("m italian") << "%m"
                                   << "1.234,50 €" << Format("%m", {1234.5}, it);
        QTest::newRow("messages") << "Linea: %3d   Colonna: %3d"
                                  << "Linea:   7   Colonna:  12"
                                  << Format("Linea: %3d   Colonna: %3d", {7, 12});
    }
    void format() {
        // The "format" column is not fetched, because the formatting was done when the row was
        // built.
        QFETCH(QString, expected);
        QFETCH(QString, actual);
        QCOMPARE(actual, expected);
    }

    // However a width or a precision is given, beyond a million characters it is cut to a million.
    void widthsAreBounded_data() {
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("actual");
        // The limit is 1048576, a power of two, not a round million.
        constexpr int million = 1 << 20;
        QTest::newRow("digit width") << million << int(Format("%1100000000d", {1}).size());
        QTest::newRow("star width") << million << int(Format("%*d", {1100000000, 1}).size());
        // This width does not fit in an int, so the limit has to apply before the value is
        // narrowed.
        QTest::newRow("star width int64") << million << int(Format("%*d", {Int64Max, 1}).size());
        QTest::newRow("star precision") << million << int(Format("%.*d", {1100000000, 1}).size());
        QTest::newRow("star left width") << million << int(Format("%-*s", {1100000000, "a"}).size());
        // A negative star width is ignored, whereas C's printf would read it as left alignment.
        QTest::newRow("negative star width is none") << 1 << int(Format("%*d", {-5, 1}).size());
        // Even the smallest qint64 counts as no precision, so the three digits stay as they are.
        QTest::newRow("negative star precision is none") << 3 << int(Format("%.*d", {Int64Min, 123}).size());
    }
    void widthsAreBounded() {
        QFETCH(int, expected);
        QFETCH(int, actual);
        QCOMPARE(actual, expected);
    }

    void formatErrors_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("actual");
        // Runs Format() only for the exception it throws and returns the message text. The braces
        // at the call create a list that lives until the call ends, long enough for the lambda
        // that refers to it.
        auto raised = [](const QString& f, std::initializer_list<FormatArg> args) {
            return ConvertErrorOf([&] { Format(f, args); });
        };
        QTest::newRow("d with text") << "%d"
                                     << "Format '%d' invalid or incompatible with argument"
                                     << raised("%d", {"x"});
        // Arguments are not converted to fit the letter: a number is no text for "%s", and below
        // an integer is no float for "%f".
        QTest::newRow("s with number")
            << "%s"
            << "Format '%s' invalid or incompatible with argument" << raised("%s", {1});
        QTest::newRow("f with integer")
            << "%f"
            << "Format '%f' invalid or incompatible with argument" << raised("%f", {1});
        QTest::newRow("x with float")
            << "%x"
            << "Format '%x' invalid or incompatible with argument" << raised("%x", {1.0});
        QTest::newRow("unknown letter")
            << "%y"
            << "Format '%y' invalid or incompatible with argument" << raised("%y", {1});
        // A "%" with nothing after it is an error, not a literal percent sign.
        QTest::newRow("trailing percent")
            << "abc %"
            << "Format 'abc %' invalid or incompatible with argument" << raised("abc %", {});
        // The first "%d" uses up the only argument, so the second one fails; the message quotes
        // the whole format, not the failing part.
        QTest::newRow("missing argument") << "%d %d"
                                          << "No argument for format '%d %d'" << raised("%d %d", {1});
        QTest::newRow("index past the end") << "%2:s"
                                            << "No argument for format '%2:s'" << raised("%2:s", {"a"});
        // Only the first 31 characters of the format are quoted. The first column is left empty
        // because formatErrors() does not read it.
        QTest::newRow("long format is cut")
            << ""
            << "Format 'The value %d is not a number at' invalid or incompatible with argument"
            << raised("The value %d is not a number at all", {"x"});
    }
    void formatErrors() {
        QFETCH(QString, message);
        QFETCH(QString, actual);
        QCOMPARE(actual, message);
    }

    void intToStr() {
        QCOMPARE(IntToStr(0), QStringLiteral("0"));
        QCOMPARE(IntToStr(-42), QStringLiteral("-42"));
        QCOMPARE(IntToStr(Int64Min), QStringLiteral("-9223372036854775808"));
        QCOMPARE(IntToHex(255, 4), QStringLiteral("00FF"));
        // The second argument is a minimum number of digits, so six digits are not cut to two.
        QCOMPARE(IntToHex(0xABCDEF, 2), QStringLiteral("ABCDEF"));
        // The value is taken as 64 bits, which gives sixteen digits.
        QCOMPARE(IntToHex(-1, 2), QStringLiteral("FFFFFFFFFFFFFFFF"));
    }

    void strToInt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("zero") << "0" << true << 0;
        QTest::newRow("negative") << "-12" << true << -12;
        QTest::newRow("plus") << "+7" << true << 7;
        QTest::newRow("leading zeros") << "007" << true << 7;
        QTest::newRow("dollar hex") << "$FF" << true << 255;
        QTest::newRow("0x hex") << "0x1F" << true << 31;
        QTest::newRow("x hex") << "x10" << true << 16;
        // The sign stands before the prefix and negates the hexadecimal number.
        QTest::newRow("negative hex") << "-$10" << true << -16;
        // Hexadecimal text may use all 32 bits and is read as a bit pattern, so this is -1, while
        // a decimal number above 2147483647 is refused.
        QTest::newRow("hex fills the bits") << "$FFFFFFFF" << true << -1;
        QTest::newRow("max") << "2147483647" << true << 2147483647;
        QTest::newRow("min") << "-2147483648" << true << std::numeric_limits<int>::min();
        QTest::newRow("overflow") << "2147483648" << false << 0;
        // One bit more than an int holds.
        QTest::newRow("hex overflow") << "$100000000" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        // Integers accept no blanks at either end, unlike the floating point parser.
        QTest::newRow("leading blank") << " 1" << false << 0;
        QTest::newRow("trailing blank") << "1 " << false << 0;
        QTest::newRow("decimal") << "1.0" << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        QTest::newRow("prefix only") << "0x" << false << 0;
        QTest::newRow("bad hex digit") << "$G" << false << 0;
        QTest::newRow("letters") << "12a" << false << 0;
    }
    void strToInt() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        // A marker that none of the rows has as its value, so the failing branch can prove that
        // the variable was left alone.
        int v = 99;
        QCOMPARE(TryStrToInt(text, v), valid);
        if (valid) {
            QCOMPARE(v, value);
            QCOMPARE(StrToInt(text), value);
        } else {
            QCOMPARE(v, 99);
            QCOMPARE(StrToIntDef(text, -3), -3);
            QCOMPARE(ConvertErrorOf([&] { StrToInt(text); }),
                     QStringLiteral("'%1' is not a valid integer value").arg(text));
        }
    }

    void strToInt64() {
        QCOMPARE(StrToInt64(QStringLiteral("9223372036854775807")), Int64Max);
        QCOMPARE(StrToInt64(QStringLiteral("-9223372036854775808")), Int64Min);
        QCOMPARE(StrToInt64(QStringLiteral("$7FFFFFFFFFFFFFFF")), Int64Max);
        // As with 32 bits, hexadecimal digits that fill all 64 bits give a negative number.
        QCOMPARE(StrToInt64(QStringLiteral("$FFFFFFFFFFFFFFFF")), qint64(-1));
        QCOMPARE(StrToInt64(QStringLiteral("4294967296")), qint64(4294967296));
        // One above the largest qint64, so the default is returned.
        QCOMPARE(StrToInt64Def(QStringLiteral("9223372036854775808"), 5), qint64(5));
        // An exponent is not part of an integer, even where the result would be a whole number.
        QCOMPARE(ConvertErrorOf([] { StrToInt64(QStringLiteral("1e3")); }),
                 QStringLiteral("'1e3' is not a valid integer value"));
    }

    void strToFloat_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("italian");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "1.5" << false << true << 1.5;
        // Blanks and tabs around the number are skipped, but the row with a blank inside is
        // refused.
        QTest::newRow("blanks around") << " \t1.5 " << false << true << 1.5;
        // Digits may be missing on one side of the decimal separator, but not on both, as the row
        // with a lone point shows.
        QTest::newRow("no integer part") << "-.5" << false << true << -0.5;
        QTest::newRow("no fraction") << "5." << false << true << 5.0;
        QTest::newRow("plus") << "+2" << false << true << 2.0;
        QTest::newRow("exponent") << "1e3" << false << true << 1000.0;
        QTest::newRow("negative exponent") << "1.5E-2" << false << true << 0.015;
        QTest::newRow("correctly rounded") << "0.1" << false << true << 0.1;
        // A value too small for a double becomes zero and is still valid; one too large is refused
        // further down.
        QTest::newRow("underflow is zero") << "1e-400" << false << true << 0.0;
        // Thousand separators are not accepted on input, so formatted numbers from "#,##0.00"
        // cannot be read back directly.
        QTest::newRow("thousands rejected") << "1,000" << false << false << 0.0;
        QTest::newRow("comma is not the separator") << "1,5" << false << false << 0.0;
        QTest::newRow("empty") << "" << false << false << 0.0;
        QTest::newRow("point only") << "." << false << false << 0.0;
        QTest::newRow("exponent only") << "e3" << false << false << 0.0;
        QTest::newRow("exponent without digits") << "1e" << false << false << 0.0;
        QTest::newRow("overflow") << "1e400" << false << false << 0.0;
        QTest::newRow("two points") << "1.5.2" << false << false << 0.0;
        QTest::newRow("blank inside") << "1 5" << false << false << 0.0;
        QTest::newRow("word") << "abc" << false << false << 0.0;
        QTest::newRow("italian comma") << "1,5" << true << true << 1.5;
        // The point is the Italian thousand separator and is refused instead of skipped; skipping
        // it would turn "1.5" into 15.
        QTest::newRow("italian point rejected") << "1.5" << true << false << 0.0;
        QTest::newRow("italian thousands rejected") << "1.000,5" << true << false << 0.0;
    }
    void strToFloat() {
        QFETCH(QString, text);
        QFETCH(bool, italian);
        QFETCH(bool, valid);
        QFETCH(double, value);
        const FormatSettings fs = italian ? Italian() : FormatSettings::Invariant();
        // The marker shows whether a failed call changes its output variable.
        double v = 99;
        QCOMPARE(TryStrToFloat(text, v, fs), valid);
        if (valid) {
            QCOMPARE(v, value);
            QCOMPARE(StrToFloat(text, fs), value);
        } else {
            QCOMPARE(v, 99.0);
            QCOMPARE(StrToFloatDef(text, -3, fs), -3.0);
            QCOMPARE(ConvertErrorOf([&] { StrToFloat(text, fs); }),
                     QStringLiteral("'%1' is not a valid floating point value").arg(text));
        }
    }

    void floatTextRoundTrips() {
        for (double v : {0.1, 1.0 / 3, 123456.789, 1e-10, 9.87654321e20, -2.5}) {
            // Seventeen significant digits are enough to tell any two doubles apart; the usual 15
            // would lose the end of a value such as one third.
            const QString text = FloatToStrF(v, FloatFormat::General, 17, 0, Italian());
            QCOMPARE(StrToFloat(text, Italian()), v);
        }
    }

    void strToCurr_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("raw");
        QTest::newRow("four decimals") << "12.3456" << true << qint64(123456);
        // The raw value counts ten-thousandths, so 0.1 is exactly 1000.
        QTest::newRow("decimal fraction exact") << "0.1" << true << qint64(1000);
        // Parsing sends a tie to the even neighbour, unlike formatting, which goes away from zero.
        // Here half a unit gives 0, and in the next row one and a half give 2.
        QTest::newRow("half to even down") << "0.00005" << true << qint64(0);
        QTest::newRow("half to even up") << "0.00015" << true << qint64(2);
        // 0.51 of a unit is past the half, so digits beyond the fifth decimal still count.
        QTest::newRow("above half") << "0.000051" << true << qint64(1);
        QTest::newRow("negative half") << "-0.00015" << true << qint64(-2);
        QTest::newRow("many decimals") << "1.23456789" << true << qint64(12346);
        QTest::newRow("exponent") << "1.5e2" << true << qint64(1500000);
        QTest::newRow("max") << "922337203685477.5807" << true << Int64Max;
        // The negative range reaches one unit further than the positive one; the same digits
        // without the minus are refused in the next row.
        QTest::newRow("min") << "-922337203685477.5808" << true << Int64Min;
        QTest::newRow("over max") << "922337203685477.5808" << false << qint64(0);
        QTest::newRow("far over") << "1e30" << false << qint64(0);
        QTest::newRow("blanks") << " 7 " << true << qint64(70000);
        // Leading zeros and a minus on zero are accepted, and the result is plain zero.
        QTest::newRow("zeros") << "-000.000" << true << qint64(0);
        QTest::newRow("thousands rejected") << "1,000.00" << false << qint64(0);
        QTest::newRow("word") << "ten" << false << qint64(0);
    }
    void strToCurr() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, raw);
        // Raw value 99 is the marker here, checked again when parsing fails.
        Currency c = Currency::FromRaw(99);
        QCOMPARE(TryStrToCurr(text, c), valid);
        if (valid) {
            QCOMPARE(c.Raw(), raw);
        } else {
            QCOMPARE(c.Raw(), qint64(99));
            // A Currency shares the wording of the floating point error.
            QCOMPARE(ConvertErrorOf([&] { StrToCurr(text); }),
                     QStringLiteral("'%1' is not a valid floating point value").arg(text));
        }
    }

    void strToCurrItalian() {
        QCOMPARE(StrToCurr(QStringLiteral("12,5"), Italian()).Raw(), qint64(125000));
        // With the Italian settings a point is no decimal separator, so the default, raw value 1,
        // comes back.
        QCOMPARE(StrToCurrDef(QStringLiteral("12.5"), Currency::FromRaw(1), Italian()).Raw(), qint64(1));
    }

    void booleans_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("value");
        QTest::newRow("True") << "True" << true << true;
        QTest::newRow("upper") << "TRUE" << true << true;
        QTest::newRow("false") << "false" << true << false;
        QTest::newRow("one") << "1" << true << true;
        QTest::newRow("zero") << "0" << true << false;
        // Any number other than zero is true, which also covers the "-1" that BoolToStr() writes.
        QTest::newRow("minus one") << "-1" << true << true;
        // The text is read as a fraction and not cut to an integer, which would make it false.
        QTest::newRow("fraction") << "0.5" << true << true;
        QTest::newRow("yes") << "yes" << false << false;
        QTest::newRow("empty") << "" << false << false;
    }
    void booleans() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(bool, value);
        bool v = false;
        QCOMPARE(TryStrToBool(text, v), valid);
        if (valid) {
            QCOMPARE(v, value);
            QCOMPARE(StrToBool(text), value);
        } else {
            QCOMPARE(StrToBoolDef(text, true), true);
            QCOMPARE(ConvertErrorOf([&] { StrToBool(text); }),
                     QStringLiteral("'%1' is not a valid boolean value").arg(text));
        }
    }

    void boolToStr() {
        // The plain form is numeric, with -1 for true; the words appear only when the second
        // argument asks for them.
        QCOMPARE(BoolToStr(true), QStringLiteral("-1"));
        QCOMPARE(BoolToStr(false), QStringLiteral("0"));
        QCOMPARE(BoolToStr(true, true), QStringLiteral("True"));
        QCOMPARE(BoolToStr(false, true), QStringLiteral("False"));
    }

    void textHelpers() {
        QCOMPARE(Trim(QStringLiteral("\t a b \r\n")), QStringLiteral("a b"));
        // A no-break space lies above the ordinary blank in character order and is not trimmed.
        QCOMPARE(Trim(QStringLiteral("\u00A0a")),
                 QStringLiteral("\u00A0a")); // only control characters and blanks
        QCOMPARE(TrimLeft(QStringLiteral("  a ")), QStringLiteral("a "));
        QCOMPARE(TrimRight(QStringLiteral("  a ")), QStringLiteral("  a"));
        // Only the letters A to Z change case; accented letters stay as they are, here and in
        // LowerCase().
        QCOMPARE(UpperCase(QStringLiteral("àbz")), QStringLiteral("àBZ"));
        QCOMPARE(LowerCase(QStringLiteral("ÀBZ")), QStringLiteral("Àbz"));
        QVERIFY(SameText(QStringLiteral("Courtlog"), QStringLiteral("COURTLOG")));
        // The comparison ignores case for the same plain letters only, so two accented letters of
        // different case are not equal.
        QVERIFY(!SameText(QStringLiteral("è"), QStringLiteral("È")));
        QVERIFY(!SameText(QStringLiteral("ab"), QStringLiteral("abc")));
        // Only the sign of the result is checked, so the tests do not depend on its size.
        QVERIFY(CompareText(QStringLiteral("a"), QStringLiteral("B")) < 0);
        QVERIFY(CompareText(QStringLiteral("b"), QStringLiteral("A")) > 0);
        // When one text begins with the other, the longer one comes later.
        QVERIFY(CompareText(QStringLiteral("ab"), QStringLiteral("A")) > 0);
        QCOMPARE(CompareText(QStringLiteral("Id"), QStringLiteral("iD")), 0);
        // A quote inside the text is doubled, which lets DequotedStr() below restore it.
        QCOMPARE(QuotedStr(QStringLiteral("it's")), QStringLiteral("'it''s'"));
        QCOMPARE(QuotedStr(QStringLiteral("a\"b"), u'"'), QStringLiteral("\"a\"\"b\""));
        QCOMPARE(DequotedStr(QStringLiteral("'it''s'")), QStringLiteral("it's"));
        QCOMPARE(DequotedStr(QStringLiteral("''")), QString());
        QCOMPARE(DequotedStr(QStringLiteral("abc")), QStringLiteral("abc"));
        // Without a closing quote the text counts as unquoted and comes back unchanged, including
        // the opening quote.
        QCOMPARE(DequotedStr(QStringLiteral("'abc")), QStringLiteral("'abc"));
    }

    void varToStr() {
        const ScopedFormatSettings pinned(Italian());
        // An invalid variant and one holding a null pointer both give an empty text instead of an
        // error.
        QCOMPARE(VarToStr(QVariant()), QString());
        QCOMPARE(VarToStr(QVariant::fromValue(nullptr)), QString());
        QCOMPARE(VarToStr(QVariant(1.5)), QStringLiteral("1,5"));
        QCOMPARE(VarToStr(QVariant(42)), QStringLiteral("42"));
        QCOMPARE(VarToStr(QVariant(Int64Min)), QStringLiteral("-9223372036854775808"));
        // A boolean becomes a word here, while BoolToStr() writes a number by default.
        QCOMPARE(VarToStr(QVariant(true)), QStringLiteral("True"));
        QCOMPARE(VarToStr(QVariant(QStringLiteral("text"))), QStringLiteral("text"));
        // The amount must be recognised as a Currency inside the variant, since its raw integer
        // would give 125000.
        QCOMPARE(VarToStr(QVariant::fromValue(Currency::FromRaw(125000))), QStringLiteral("12,5"));
        // The date follows the pinned settings, with the day before the month: 5 March appears as
        // 05/03.
        QCOMPARE(VarToStr(QVariant(QDate(2024, 3, 5))), QStringLiteral("05/03/2024"));
        // An explicit settings argument wins over the pinned ones.
        QCOMPARE(VarToStr(QVariant(1.5), FormatSettings::Invariant()), QStringLiteral("1.5"));
    }
};

QTEST_GUILESS_MAIN(TestSysUtils)
#include "tst_SysUtils.moc"
