/*
 * Exercises the text, number, id and date helpers of VaultUtils with fixed inputs and exact
 * results. Qt Test runs the private slots one after another, and dateTexts() once for each row of
 * dateTexts_data(). The date tests go both ways: a digit text is parsed to a TDateTime and the
 * value is formatted again, which holds parser and formatter to one layout.
 */
#include "persistence/stream/VaultClasses.h"
#include "persistence/stream/VaultUtils.h"
#include "platform/FormatSettings.h"

#include <QRegularExpression>
#include <QTest>

using namespace VaultUtils;

class TestVaultUtils : public QObject {
    Q_OBJECT
private slots:
    void strToListKeepsInnerEmptyPieces() {
        CharSet comma;
        comma.set(',');
        QStringList list{"kept"};
        // The pieces go behind what the list already holds. The blank before 'b' is dropped and
        // the two adjoining commas give an empty piece, but the comma at the end adds none.
        VaultStrToList(QStringLiteral("a, b,,c,"), list, comma);
        QCOMPARE(list, QStringList({"kept", "a", "b", "", "c"}));
    }

    void textHelpers() {
        // Positions count from 1 and 0 means not found: the last "ab" in "abcab" starts at the
        // fourth character.
        QCOMPARE(VaultRightPos(QStringLiteral("ab"), QStringLiteral("abcab"), false), 4);
        QCOMPARE(VaultRightPos(QStringLiteral("AB"), QStringLiteral("abcab"), true), 4);
        QCOMPARE(VaultRightPos(QStringLiteral("AB"), QStringLiteral("abcab"), false), 0);
        QCOMPARE(VaultRightPos(QString(), QStringLiteral("abc"), false), 0);
        QCOMPARE(VaultPartStr(QStringLiteral("one;two;three"), 2, u';'), QStringLiteral("two"));
        QCOMPARE(VaultPartStr(QStringLiteral("one;two;three"), 4, u';'), QString());
        // A pair of characters is split around the text, a single one goes on both sides, and an
        // empty one leaves the text alone. The last argument lowers the case.
        QCOMPARE(VaultEmbrace(QStringLiteral("Name"), QStringLiteral("[]"), true), QStringLiteral("[name]"));
        QCOMPARE(VaultEmbrace(QStringLiteral("Name"), QStringLiteral("\""), false),
                 QStringLiteral("\"Name\""));
        QCOMPARE(VaultEmbrace(QStringLiteral("Name"), QString(), false), QStringLiteral("Name"));
        QCOMPARE(VaultQuote(QStringLiteral("it's"), u'\''), QStringLiteral("'it''s'"));
        QVERIFY(VaultIsValidIdent(QStringLiteral("_Total_2")));
        QVERIFY(!VaultIsValidIdent(QStringLiteral("2nd")));
        QVERIFY(!VaultIsValidIdent(QStringLiteral("a.b")));
        QVERIFY(!VaultIsValidIdent(QString()));
        CharSet set;
        set.set('x');
        QVERIFY(VaultCharInSet(u'x', set));
        // 0x178 cut to eight bits is 0x78, so a lookup that narrows the character first would find
        // it in the set.
        QVERIFY(!VaultCharInSet(QChar(0x178), set)); // its low byte is 'x'
        QVERIFY(VaultCharsEqual(u'a', u'A', true));
        QVERIFY(!VaultCharsEqual(u'a', u'A', false));
    }

    void isNumericFollowsTheDecimalSeparator() {
        FormatSettings fs = FormatSettings::Invariant();
        fs.DecimalSeparator = u',';
        ScopedFormatSettings pinned(fs);
        QVERIFY(VaultIsNumeric(QStringLiteral("2,5")));
        QVERIFY(!VaultIsNumeric(QStringLiteral("2.5")));
        QVERIFY(!VaultIsNumeric(QStringLiteral("12a")));
    }

    void generatedIdsAreThirtyTwoHexDigits() {
        const QString a = VaultGenerateId();
        const QString b = VaultGenerateId();
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(a).hasMatch());
        QVERIFY(a != b);
    }

    void dateTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("msecOfDay");
        QTest::newRow("midnight of a day") << "20240229000000000" << 2024 << 2 << 29 << 0;
        QTest::newRow("date and time") << "19991231235959999" << 1999 << 12 << 31 << 86399999;
        QTest::newRow("date only") << "20230105" << 2023 << 1 << 5 << 0;
        // Without a date the value falls on day 0 of TDateTime, 30 December 1899. 07:15:30.250 is
        // 26130 seconds and 250 ms, so 26130250.
        QTest::newRow("time only") << "071530250" << 1899 << 12 << 30
                                   << (7 * 3600 + 15 * 60 + 30) * 1000 + 250;
    }

    void dateTexts() {
        QFETCH(QString, text);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, msecOfDay);
        const TDateTime expected =
            DateTime::EncodeDate(year, month, day) + double(msecOfDay) / DateTime::MSecsPerDay;
        const TDateTime value = VaultStrToDateTime(text);
        // Compared as text because the time is a binary fraction of a day, which need not come out
        // bit for bit the same on both paths.
        QCOMPARE(VaultDateTimeToStr(value), VaultDateTimeToStr(expected));
        if (text.size() == 17) QCOMPARE(VaultDateTimeToStr(value), text);
        if (text.size() == 8) QCOMPARE(VaultDateToStr(value), text);
        if (text.size() == 9) QCOMPARE(VaultTimeToStr(value), text);
    }

    void badDateTexts() {
        try {
            // Twelve digits match none of the accepted lengths 8, 9 and 17.
            VaultStrToDateTime(QStringLiteral("202401011200"));
            QFAIL("no exception");
        } catch (const EVaultConversionError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Invalid date/time: 202401011200"));
        }
        // Letters count as zero: month 0 is no date.
        QVERIFY_THROWS_EXCEPTION(EConvertError, VaultStrToDateTime(QStringLiteral("2024xx01")));
        // 2023 is no leap year, and the nine digits below start with hour 25.
        QVERIFY_THROWS_EXCEPTION(EConvertError, VaultStrToDateTime(QStringLiteral("20230229")));
        QVERIFY_THROWS_EXCEPTION(EConvertError, VaultStrToDateTime(QStringLiteral("250000000")));
    }

    void dateAndTimeParts() {
        QCOMPARE(VaultDatePart(45000.75), 45000.0);
        QCOMPARE(VaultTimePart(45000.75), 0.75);
    }
};

QTEST_GUILESS_MAIN(TestVaultUtils)
#include "tst_VaultUtils.moc"
