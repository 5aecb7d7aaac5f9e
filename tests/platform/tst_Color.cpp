/*
 * Checks scaling with rounding, the byte order of a packed colour, and the look-ups between names
 * and colours. The look-ups return whether they found something and write the answer through a
 * reference, so the tests check both. One table holds bare keywords; the other holds names with a
 * "cl" prefix and takes in the keywords after its own names, leaving out those it already has.
 * Slots ending in _data supply the rows that the slot of the same name fetches one at a time.
 */
#include "platform/Color.h"

#include <QSet>
#include <QTest>

// The colour value, its rounding and its two name tables.
class TestColor : public QObject {
    Q_OBJECT
private slots:
    // Halves go away from zero, whatever the signs; a zero denominator answers -1.
    void mulDiv_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("numerator");
        QTest::addColumn<int>("denominator");
        QTest::addColumn<int>("result");
        QTest::newRow("exact") << 200 << 50 << 100 << 100;
        // 121 * 10 / 100 is 12.1 and gives 12; the next row is 12.6 and gives 13.
        QTest::newRow("below half") << 121 << 10 << 100 << 12;
        QTest::newRow("above half") << 126 << 10 << 100 << 13;
        QTest::newRow("half up") << 105 << 50 << 100 << 53;
        // The exact value is 72.5. Rounding halves to even would give 72, so this row tells the
        // two rules apart, which 52.5 in the row above can't: both rules make that... 53 only when
        // halves go away from zero.
        QTest::newRow("half, even below") << 145 << 50 << 100 << 73;
        QTest::newRow("negative half") << -105 << 50 << 100 << -53;
        QTest::newRow("negative denominator") << 105 << 50 << -100 << -53;
        QTest::newRow("both negative") << -105 << 50 << -100 << 53;
        // The product is 6000000000, more than a 32-bit int holds, though the quotient fits. The
        // multiplication therefore needs a wider type.
        QTest::newRow("product beyond int") << 2000000000 << 3 << 4 << 1500000000;
        // A quotient can also be -1, so a caller can't recognise a zero denominator by the result
        // alone.
        QTest::newRow("zero denominator") << 7 << 3 << 0 << -1;
        QTest::newRow("dpi 144") << 6 << 144 << 96 << 9;
    }
    void mulDiv() {
        QFETCH(int, number);
        QFETCH(int, numerator);
        QFETCH(int, denominator);
        QFETCH(int, result);
        QCOMPARE(MulDiv(number, numerator, denominator), result);
    }

    void layout() {
        // Red sits in the lowest byte and blue in the third, so the hexadecimal value reads in the
        // reverse order of the arguments.
        QCOMPARE(RGB(0x12, 0x34, 0x56), 0x563412);
        QCOMPARE(GetRValue(0x563412), 0x12);
        QCOMPARE(GetGValue(0x563412), 0x34);
        QCOMPARE(GetBValue(0x563412), 0x56);
        QVERIFY(IsSystemColor(clBtnFace));
        // A system colour has 0xFF in its top byte and its number in the low one, here 0x18. The
        // cast to unsigned keeps that top byte from reading as a sign.
        QCOMPARE(quint32(clInfoBk), 0xFF000018u);
        QCOMPARE(quint32(clMenuBar), 0xFF00001Eu);
        QVERIFY(!IsSystemColor(clNone));
        QVERIFY(!IsSystemColor(clDefault));
        QVERIFY(!IsSystemColor(clWhite));
    }

    // Keywords: capitalised, alphabetical, 147 of them, each once.
    void keywords() {
        const QList<TColorIdent>& keywords = SvgColorKeywords();
        QCOMPARE(keywords.size(), 147);
        QCOMPARE(keywords.first().Name, QStringLiteral("Aliceblue"));
        QCOMPARE(keywords.last().Name, QStringLiteral("Yellowgreen"));
        // A strict comparison of neighbours proves the order and the absence of duplicates in one
        // pass.
        for (qsizetype i = 1; i < keywords.size(); ++i)
            QVERIFY2(keywords[i - 1].Name < keywords[i].Name, qPrintable(keywords[i].Name));
        TColor color = clNone;
        // The table spells its names with one capital, so an all-capitals name is found only if
        // case is ignored.
        QVERIFY(SvgKeywordToColor(QStringLiteral("CORNFLOWERBLUE"), color));
        QCOMPARE(color, RGB(0x64, 0x95, 0xED));
        QVERIFY(!SvgKeywordToColor(QStringLiteral("Null"), color));
    }

    void idents_data() {
        QTest::addColumn<QString>("ident");
        QTest::addColumn<int>("color");
        QTest::newRow("basic") << "clBlue" << clBlue;
        QTest::newRow("any case") << "CLYELLOW" << clYellow;
        QTest::newRow("extra") << "clMoneyGreen" << clMoneyGreen;
        QTest::newRow("system") << "clBtnFace" << clBtnFace;
        QTest::newRow("none") << "clNone" << clNone;
        QTest::newRow("default") << "clDefault" << clDefault;
        // A keyword's identifier is "cl" followed by the keyword as its table spells it.
        QTest::newRow("keyword") << "clAliceblue" << RGB(0xF0, 0xF8, 0xFF);
        QTest::newRow("last keyword") << "clYellowgreen" << RGB(0x9A, 0xCD, 0x32);
    }
    void idents() {
        QFETCH(QString, ident);
        QFETCH(int, color);
        // Starts at a value that no row expects, so a look-up that returned true without writing a
        // colour would fail the comparison.
        TColor found = 0x123456;
        QVERIFY(IdentToColor(ident, found));
        QCOMPARE(found, color);
    }

    // The basic colours are keywords too: each name appears once, the basic one first.
    void identsAreUnique() {
        const QList<TColorIdent>& idents = ColorIdents();
        QSet<QString> seen;
        for (const TColorIdent& ident : idents) {
            // Names are compared in lower case because look-ups ignore case: two spellings
            // differing only in capitals would be one name.
            QVERIFY2(!seen.contains(ident.Name.toLower()), qPrintable(ident.Name));
            seen.insert(ident.Name.toLower());
        }
        QCOMPARE(idents.first().Name, QStringLiteral("clBlack"));
        QCOMPARE(idents.last().Name, QStringLiteral("clYellowgreen"));
        QString name;
        // The keywords aqua and cyan share this colour, so the answer depends on which name is
        // found first.
        QVERIFY(ColorToIdent(clAqua, name));
        QCOMPARE(name, QStringLiteral("clAqua"));
        QVERIFY(!ColorToIdent(0x010203, name));
        TColor color = clNone;
        QVERIFY(!IdentToColor(QStringLiteral("clNull"), color));
        // the keyword "skyblue" would name the extra colour again: the extra colour keeps the name
        QVERIFY(IdentToColor(QStringLiteral("clSkyblue"), color));
        // Only the capital B differs, so both spellings reach the same entry and give the extra
        // colour's value.
        QCOMPARE(color, clSkyBlue);
    }
};

QTEST_APPLESS_MAIN(TestColor)
#include "tst_Color.moc"
