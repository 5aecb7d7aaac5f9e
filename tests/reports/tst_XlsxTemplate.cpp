// The spreadsheet template engine on small workbooks made here: field tags typed as their values, detail
// bands of none, one and several records, and everything that names rows following the rows as they move.

#include "reports/spreadsheet/XlsxTemplate.h"
#include "reports/spreadsheet/XlsxTemplateRefs.h"

// moc reads no raw string: the fixture's XML texts would look like comments to it
#ifndef Q_MOC_RUN
#include "XlsxFixture.h"
#endif

#include <QDateTime>
#include <QSet>
#include <QTest>

using namespace XlsxFixture;
using XlsxTemplate::TTable;
using XlsxTemplate::TTemplate;

namespace {

TTemplate tables(int players) {
    TTemplate t;
    TTable game;
    game.Fields = {QStringLiteral("Name"),
                   QStringLiteral("Points"),
                   QStringLiteral("Played"),
                   QStringLiteral("Date"),
                   QStringLiteral("Empty"),
                   QStringLiteral("Ratio"),
                   QStringLiteral("Team.Description")};
    game.Records.append(record({QStringLiteral("Final"), 78, true, QDateTime(QDate(2026, 3, 1), QTime(12, 0)),
                                QVariant(), 0.5, QStringLiteral("Lions")}));
    t.AddTable(QStringLiteral("Game"), game);
    TTable list;
    list.Fields = {QStringLiteral("Number"), QStringLiteral("Name")};
    for (int i = 0; i < players; ++i)
        list.Records.append(record({4 + i, QStringLiteral("Player %1").arg(i + 1)}));
    t.AddTable(QStringLiteral("Players"), list);
    return t;
}

QByteArray run(const TTemplate& t, const QByteArray& zip) {
    return t.Run(zip, QStringLiteral("test.xlsx"));
}

// The workbook of the sheet with a styles part: the cell formats 0 (10-point, not wrapped), 1 (10-point,
// wrapped), 2 (14-point bold, not wrapped) and 3 (14-point bold, wrapped); the sheet's columns as cols
// says, ten digits wide unless told; its page set-up fitted to pages where fitToPage.
QByteArray styledWorkbook(const QString& rows, const QString& after = {},
                          const QString& cols = QStringLiteral(R"(<col min="1" max="4" width="10"/>)"),
                          bool fitToPage = false) {
    QList<TPart> parts = workbookParts({{rows, after}});
    for (TPart& part : parts) {
        if (part.Name == u"xl/worksheets/sheet1.xml") {
            part.Data.replace("<sheetData>", "<cols>" + cols.toUtf8() + "</cols><sheetData>");
            if (fitToPage)
                part.Data.replace("<dimension",
                                  R"(<sheetPr><pageSetUpPr fitToPage="1"/></sheetPr><dimension)");
        }
        if (part.Name == u"xl/_rels/workbook.xml.rels")
            part.Data.replace(
                "</Relationships>",
                R"(<Relationship Id="rIdT" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>)");
    }
    parts.append(
        {QStringLiteral("xl/styles.xml"),
         QByteArray(
             R"(<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
             R"(<fonts count="2"><font><sz val="10"/><name val="Arial"/></font><font><b/><sz val="14"/><name val="Arial"/></font></fonts>)"
             R"(<cellXfs count="4"><xf fontId="0"/><xf fontId="0" applyAlignment="1"><alignment wrapText="1"/></xf><xf fontId="1"/>)"
             R"(<xf fontId="1" applyFont="1" applyAlignment="1"><alignment vertical="center" wrapText="1"/></xf></cellXfs>)"
             R"(</styleSheet>)")});
    return XlsxTemplatePackage::Write(parts);
}

// A cell of a format holding a text.
QString styled(const char* ref, int format, const QString& text) {
    return QStringLiteral(R"(<c r="%1" s="%2" t="inlineStr"><is><t>%3</t></is></c>)")
        .arg(QLatin1String(ref))
        .arg(format)
        .arg(escaped(text));
}

} // namespace

class TestXlsxTemplate : public QObject {
    Q_OBJECT

private slots:
    // A field alone in its cell gives the cell the value's type; among other text it becomes text.
    void fieldTags_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");
        QTest::newRow("text") << "<#Game.Name>"
                              << "s:Final";
        QTest::newRow("names without regard to case") << "<#game.POINTS>"
                                                      << "n:78";
        QTest::newRow("Boolean") << "<#Game.Played>"
                                 << "b:1";
        QTest::newRow("date and time as a serial day") << "<#Game.Date>"
                                                       << "n:46082.5";
        QTest::newRow("fraction") << "<#Game.Ratio>"
                                  << "n:0.5";
        QTest::newRow("no value leaves the cell empty") << "<#Game.Empty>"
                                                        << "";
        QTest::newRow("field path with a dot") << "<#Game.Team.Description>"
                                               << "s:Lions";
        QTest::newRow("among text") << "Score: <#Game.Points> pts"
                                    << "s:Score: 78 pts";
        QTest::newRow("two tags") << "<#Game.Name>/<#Game.Points>"
                                  << "s:Final/78";
        QTest::newRow("markup-like text kept") << "a <b> & <#Game.Name>"
                                               << "s:a <b> & Final";
        QTest::newRow("no tag") << "plain"
                                << "s:plain";
    }
    void fieldTags() {
        QFETCH(QString, text);
        QFETCH(QString, cell);
        const QByteArray result = run(tables(0), workbook({{row(1, str("B1", text))}}));
        QCOMPARE(sheet(result).Cells.value(QStringLiteral("B1")), cell);
    }

    // Tags stored in the workbook's shared texts are filled too; a cell whose shared text has no tag
    // keeps it.
    void sharedTexts() {
        const QString cells =
            QStringLiteral("<c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>");
        const QStringList shared{QStringLiteral("<#Game.Points>"), QStringLiteral("Title")};
        const QByteArray result = run(tables(0), workbook({{row(1, cells)}}, shared));
        const TSheetContent content =
            readSheet(part(result, QStringLiteral("xl/worksheets/sheet1.xml")), shared);
        QCOMPARE(content.Cells.value(QStringLiteral("A1")), QStringLiteral("n:78"));
        QCOMPARE(content.Cells.value(QStringLiteral("B1")), QStringLiteral("s:Title"));
        // the tag's text, no one's any more, is not left behind
        const QByteArray texts = part(result, QStringLiteral("xl/sharedStrings.xml"));
        QVERIFY2(!texts.contains("&lt;#") && texts.contains("Title"), texts.constData());
    }

    // A value no workbook can hold is cleaned: characters XML cannot carry go, an overlong text is cut.
    void valuesAreMadeSafe() {
        TTemplate t;
        TTable table;
        table.Fields = {QStringLiteral("Name"), QStringLiteral("Long")};
        table.Records.append(record({QStringLiteral("Bad\x01Name\x1f"), QString(40000, u'x')}));
        t.AddTable(QStringLiteral("T"), table);
        const QByteArray result = run(t, workbook({{row(1, str("A1", QStringLiteral("<#T.Name>")) +
                                                               str("B1", QStringLiteral("<#T.Long>")))}}));
        const TSheetContent content = sheet(result);
        QCOMPARE(content.Cells.value(QStringLiteral("A1")), QStringLiteral("s:BadName"));
        QCOMPARE(content.Cells.value(QStringLiteral("B1")).size(), 2 + 32767);
    }

    // The office suite opens a workbook with the row heights it stores: a row whose height the template
    // left automatic grows to the lines its wrapped names take in their cell's width (a merge's on one
    // row), and to its largest type; a row of a set height, a row under a merge over rows and a row
    // whose texts fit keep their heights.
    void rowsGrowToTheirNames() {
        TTemplate t;
        TTable names;
        names.Fields = {QStringLiteral("Long"), QStringLiteral("Short")};
        names.Records.append(
            record({QStringLiteral(
                        "Associazione Sportiva Dilettantistica Pallacanestro Sesto San Giovanni Rossoblù"),
                    QStringLiteral("Lions")}));
        t.AddTable(QStringLiteral("T"), names);
        TTable players;
        players.Fields = {QStringLiteral("Name")};
        players.Records.append(record({QStringLiteral("Jean-Étienne Marie-Théophile Lefèvre-Delacroix")}));
        players.Records.append(record({QStringLiteral("Udo Alt")}));
        t.AddTable(QStringLiteral("P"), players);
        const QString longName = QStringLiteral("<#T.Long>");
        const QString rows =
            row(1, styled("A1", 1, longName)) + row(2, styled("A2", 1, QStringLiteral("<#T.Short>"))) +
            row(3, styled("A3", 0, longName)) +
            QStringLiteral(R"(<row r="4" ht="15" customHeight="1">%1</row>)").arg(styled("A4", 1, longName)) +
            row(5, styled("A5", 1, longName)) + row(6, styled("A6", 1, longName)) + row(7, QString()) +
            row(8, styled("A8", 2, QStringLiteral("<#T.Short>"))) +
            row(9, styled("A9", 1, QStringLiteral("<#band P><#P.Name><#endband>")));
        const QByteArray result =
            run(t, styledWorkbook(rows, QStringLiteral(R"(<mergeCells count="2"><mergeCell ref="A5:D5"/>)"
                                                       R"(<mergeCell ref="A6:A7"/></mergeCells>)")));
        const QMap<int, double> heights = sheet(result).Heights;
        // the name over lines of 10-point type in a column ten digits wide: at least four
        QVERIFY2(heights.value(1) >= 4 * 10, qPrintable(QString::number(heights.value(1))));
        for (const int kept : {2, 3, 6, 7})
            QVERIFY2(!heights.contains(kept), qPrintable(QString::number(kept)));
        QCOMPARE(heights.value(4), 15.0);
        // four columns wide: fewer lines than in one, more than one
        QVERIFY2(heights.value(5) >= 2 * 10 && heights.value(5) < heights.value(1),
                 qPrintable(QString::number(heights.value(5))));
        QVERIFY2(heights.value(8) >= 14 && heights.value(8) < 2 * 14,
                 qPrintable(QString::number(heights.value(8))));
        // each copy of the band's row as its own record's name takes it
        QVERIFY2(heights.value(9) >= 3 * 10, qPrintable(QString::number(heights.value(9))));
        QVERIFY(!heights.contains(10));
    }

    // A wrapped cell breaks its text at blanks and after hyphens, and inside a word only where the word
    // alone is wider than the cell, which would print it nowhere whole: such a cell is set smaller, as far
    // as its widest unbreakable piece needs (to a tenth of a point) and no further than prints at 6 points
    // at the scale the sheet's page set-up prints it; a word too wide even so goes on over lines at that
    // size. The row's height follows the lines of the smaller type. Column A of the cases is as wide as
    // said, column B 97 digits: 117 digits in all, which a page of A4 upright fits at 80%, of Letter at 83%.
    void wideWordsSetSmaller_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width"); // digits
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("fitToPage");
        QTest::addColumn<QString>("page");
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("height"); // 0: the row keeps the sheet's own
        const QString gypsophile = QStringLiteral("Gypsophilequiquemjacquardpégny");
        const QString margins = QStringLiteral(
            R"(<pageMargins left="0.5" right="0.5" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>)");
        const auto paper = [&margins](const char* setup) {
            return margins + QStringLiteral("<pageSetup %1/>").arg(QLatin1String(setup));
        };
        QTest::newRow("names that fit keep their type")
            << "Udo Alt" << 20 << 1 << false << QString() << 10.0 << 0.0;
        QTest::newRow("a word wider than its cell")
            << gypsophile << 20 << 1 << false << QString() << 6.3 << 0.0;
        QTest::newRow("a hyphenated name wraps after its hyphen")
            << "Ratsimandresy-Rakotondrabeloha" << 20 << 1 << false << QString() << 10.0 << 24.5;
        QTest::newRow("the part after the hyphen wider than the cell")
            << "Ratsimandresy-Rakotondrabeloha" << 15 << 1 << false << QString() << 8.9 << 22.0;
        QTest::newRow("a hyphen before a figure holds")
            << "Rakotondrabeloha-2026" << 20 << 1 << false << QString() << 9.1 << 0.0;
        QTest::newRow("the widest of the words, on the lines of the smaller type")
            << "Êmeric " + gypsophile + " Zéphyrin" << 20 << 1 << false << QString() << 6.3 << 22.75;
        QTest::newRow("bold type") << "Hinterobermüllerschwaighoferin" << 20 << 3 << false << QString() << 6.3
                                   << 0.0;
        QTest::newRow("a word too wide at 6 points goes on over lines at 6")
            << QString(46, u'M') << 10 << 1 << false << QString() << 6.0 << 35.5;
        QTest::newRow("a cell that does not wrap is left as it is")
            << gypsophile << 20 << 0 << false << QString() << 10.0 << 0.0;
        QTest::newRow("fitted to a page of A4 wide at 80%")
            << gypsophile << 20 << 1 << true << paper(R"(paperSize="9" fitToWidth="1" fitToHeight="0")")
            << 7.5 << 18.5;
        QTest::newRow("fitted to a page of Letter wide at 83%")
            << gypsophile << 20 << 1 << true << paper(R"(paperSize="1" fitToWidth="1" fitToHeight="0")")
            << 7.3 << 18.0;
        QTest::newRow("fitted to a page of A4 across, whole")
            << gypsophile << 20 << 1 << true
            << paper(R"(paperSize="9" orientation="landscape" fitToWidth="1" fitToHeight="0")") << 6.3 << 0.0;
        QTest::newRow("printed at half its size: broken in its own type")
            << gypsophile << 20 << 1 << false << paper(R"(paperSize="9" scale="50")") << 10.0 << 24.5;
    }
    void wideWordsSetSmaller() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, format);
        QFETCH(bool, fitToPage);
        QFETCH(QString, page);
        QFETCH(double, size);
        QFETCH(double, height);
        TTemplate t;
        TTable names;
        names.Fields = {QStringLiteral("Name")};
        names.Records.append(record({text}));
        t.AddTable(QStringLiteral("T"), names);
        const QString rows = row(1, styled("A1", format, QStringLiteral("<#T.Name>")) +
                                        QStringLiteral(R"(<c r="B1" s="0"/>)"));
        const QByteArray result =
            run(t, styledWorkbook(
                       rows, page,
                       QStringLiteral(R"(<col min="1" max="1" width="%1"/><col min="2" max="2" width="97"/>)")
                           .arg(width),
                       fitToPage));
        const TSheetContent content = sheet(result);
        QCOMPARE(content.Cells.value(QStringLiteral("A1")), QStringLiteral("s:") + text);
        const QList<TCellFormat> formats = cellFormats(result);
        const TCellFormat shown = formats.value(content.Styles.value(QStringLiteral("A1")));
        QCOMPARE(shown.FontSize, size);
        // the same format but for the size
        const TCellFormat own = formats.value(format);
        QCOMPARE(shown.Bold, own.Bold);
        QCOMPARE(shown.FontName, own.FontName);
        QCOMPARE(shown.Alignment, own.Alignment);
        QCOMPARE(content.Heights.value(1), height);
    }

    // Every cell set smaller keeps its own format but for the size, and the cells of one format and size
    // share one new format and one new font; a cell of the format that fits keeps it, as do the formats
    // and fonts the template has.
    void smallerTypeAddsFormats() {
        TTemplate t;
        TTable players;
        players.Fields = {QStringLiteral("Name")};
        for (const char* name : {"Gypsophilequiquemjacquardpégny", "Udo Alt",
                                 "Gypsophilequiquemjacquardpégny", "Hinterobermüllerschwaighoferin"})
            players.Records.append(record({QString::fromUtf8(name)}));
        t.AddTable(QStringLiteral("P"), players);
        const QString rows = row(1, styled("A1", 1, QStringLiteral("<#band P><#P.Name>")) +
                                        styled("B1", 3, QStringLiteral("<#P.Name><#endband>")));
        const QByteArray result =
            run(t, styledWorkbook(rows, {}, QStringLiteral(R"(<col min="1" max="2" width="20"/>)")));
        const TSheetContent content = sheet(result);
        const QList<TCellFormat> formats = cellFormats(result);
        QCOMPARE(content.Styles.value(QStringLiteral("A2")), 1);
        QCOMPARE(content.Styles.value(QStringLiteral("A1")), content.Styles.value(QStringLiteral("A3")));
        QCOMPARE(content.Styles.value(QStringLiteral("B1")), content.Styles.value(QStringLiteral("B3")));
        QSet<int> added;
        for (const char* cell : {"A1", "A4", "B1", "B4"})
            added.insert(content.Styles.value(QLatin1String(cell)));
        QCOMPARE(added.size(), 4);
        // the template's four formats as they were, and one for each cell set smaller
        QCOMPARE(formats.size(), 8);
        QCOMPARE(formats.value(1).FontSize, 10.0);
        QCOMPARE(formats.value(3).FontSize, 14.0);
        for (const int index : added) {
            QVERIFY2(index >= 4, qPrintable(QString::number(index)));
            QVERIFY(formats.value(index).FontSize < 10);
            QVERIFY(formats.value(index).Alignment.contains(QStringLiteral("wrapText=1")));
        }
        const QByteArray styles = part(result, QStringLiteral("xl/styles.xml"));
        QVERIFY2(styles.contains(R"(<cellXfs count="8">)"), styles.constData());
        // the sizes: 6.3 and 6.9 in the regular type, 6 and 6.3 in the bold
        QVERIFY2(styles.contains(R"(<fonts count="6">)"), styles.constData());
    }

    // A one-row band between a header and a total: repeated once per record, the total's range and the
    // rows below following it; no record takes the row away.
    void oneRowBand_data() {
        QTest::addColumn<int>("players");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("dimension");
        QTest::newRow("none") << 0 << QList<int>{1, 2, 3} << "f:SUM(#REF!)"
                              << "A1:C3";
        QTest::newRow("one") << 1 << QList<int>{1, 2, 3, 4} << "f:SUM(A2:A2)"
                             << "A1:C4";
        QTest::newRow("three") << 3 << QList<int>{1, 2, 3, 4, 5, 6} << "f:SUM(A2:A4)"
                               << "A1:C6";
    }
    void oneRowBand() {
        QFETCH(int, players);
        QFETCH(QList<int>, rows);
        QFETCH(QString, total);
        QFETCH(QString, dimension);
        const QString sheetRows =
            row(1, str("A1", QStringLiteral("N")) + str("B1", QStringLiteral("<#Game.Name>"))) +
            row(2, str("A2", QStringLiteral("<#band Players><#Players.Number>")) +
                       str("B2", QStringLiteral("<#Players.Name> of <#Game.Name>")) +
                       str("C2", QStringLiteral("<#endband>"))) +
            row(3, formula("A3", QStringLiteral("SUM(A2:A2)"))) + row(4, str("A4", QStringLiteral("end")));
        const QByteArray result = run(
            tables(players), workbook({{sheetRows, {}, QStringLiteral("Sheet1"), QStringLiteral("A1:C4")}}));
        const TSheetContent content = sheet(result);
        QCOMPARE(content.Rows, rows);
        for (int i = 0; i < players; ++i) {
            const QString r = QString::number(2 + i);
            QCOMPARE(content.Cells.value(u'A' + r), QStringLiteral("n:%1").arg(4 + i));
            QCOMPARE(content.Cells.value(u'B' + r), QStringLiteral("s:Player %1 of Final").arg(i + 1));
            // the end marker alone leaves its cell empty
            QCOMPARE(content.Cells.value(u'C' + r), QString());
        }
        QCOMPARE(content.Cells.value(QStringLiteral("A%1").arg(2 + players)), total);
        QCOMPARE(content.Cells.value(QStringLiteral("A%1").arg(3 + players)), QStringLiteral("s:end"));
        QCOMPARE(content.Dimension, dimension);
    }

    // A band of two rows: its merges are merged again in every copy, its formulas refer to their own
    // copy, and a merge and a formula below it move down; a merge over the whole band stretches.
    void multiRowBand() {
        const QString sheetRows = row(1, str("A1", QStringLiteral("<#Game.Name>"))) +
                                  row(2, str("A2", QStringLiteral("<#band Players><#Players.Name>"))) +
                                  row(3, num("A3", 1) + formula("B3", QStringLiteral("A3*$A$6+COUNTA(A2)")) +
                                             str("C3", QStringLiteral("<#endband>"))) +
                                  row(5, formula("A5", QStringLiteral("SUM(A3:A3)"))) + row(6, num("A6", 2));
        const QString merges = QStringLiteral("<mergeCells count=\"3\"><mergeCell ref=\"A2:C2\"/><mergeCell "
                                              "ref=\"D2:D3\"/><mergeCell ref=\"A5:C6\"/></mergeCells>");
        const QByteArray result = run(tables(3), workbook({{sheetRows, merges}}));
        const TSheetContent content = sheet(result);
        QCOMPARE(content.Rows, (QList<int>{1, 2, 3, 4, 5, 6, 7, 9, 10}));
        QCOMPARE(content.Cells.value(QStringLiteral("A2")), QStringLiteral("s:Player 1"));
        QCOMPARE(content.Cells.value(QStringLiteral("A4")), QStringLiteral("s:Player 2"));
        QCOMPARE(content.Cells.value(QStringLiteral("A6")), QStringLiteral("s:Player 3"));
        QCOMPARE(content.Cells.value(QStringLiteral("B3")), QStringLiteral("f:A3*$A$10+COUNTA(A2)"));
        QCOMPARE(content.Cells.value(QStringLiteral("B5")), QStringLiteral("f:A5*$A$10+COUNTA(A4)"));
        QCOMPARE(content.Cells.value(QStringLiteral("B7")), QStringLiteral("f:A7*$A$10+COUNTA(A6)"));
        QCOMPARE(content.Cells.value(QStringLiteral("A9")), QStringLiteral("f:SUM(A3:A7)"));
        QCOMPARE(content.Merges,
                 (QStringList{QStringLiteral("A2:C2"), QStringLiteral("A4:C4"), QStringLiteral("A6:C6"),
                              QStringLiteral("D2:D3"), QStringLiteral("D4:D5"), QStringLiteral("D6:D7"),
                              QStringLiteral("A9:C10")}));
    }

    // Two bands on one sheet move the second by what the first grew; another sheet's formulas, the
    // workbook's names, links and conditional formats follow the rows too.
    void referencesAcrossTheWorkbook() {
        TTemplate t = tables(3);
        TTable two;
        two.Fields = {QStringLiteral("V")};
        two.Records = {record({1}), record({2})};
        t.AddTable(QStringLiteral("Two"), two);
        const QString first =
            row(1, str("A1", QStringLiteral("<#band Players><#Players.Number><#endband>"))) +
            row(2, str("A2", QStringLiteral("mid"))) +
            row(3, str("A3", QStringLiteral("<#band Two><#Two.V><#endband>"))) +
            row(4, formula("A4", QStringLiteral("SUM(A3)")));
        const QString after =
            QStringLiteral("<conditionalFormatting sqref=\"A1 A4\"><cfRule type=\"expression\" "
                           "priority=\"1\"><formula>A4&gt;0</formula></cfRule></conditionalFormatting>"
                           "<hyperlinks><hyperlink ref=\"A2\" location=\"'Other sheet'!A1\"/></hyperlinks>");
        const QString second =
            row(1, formula("A1", QStringLiteral("Sheet1!A4+'Sheet1'!A2+SUM(Sheet1!A1:A3)+A4")));
        const QString names = QStringLiteral(
            "<definedName name=\"_xlnm.Print_Area\" localSheetId=\"0\">Sheet1!$A$1:$C$4</definedName>");
        const QByteArray result =
            run(t, workbook({{first, after}, {second, {}, QStringLiteral("Other sheet")}}, {}, false, names));
        const TSheetContent one = sheet(result, 1);
        QCOMPARE(one.Rows, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(one.Cells.value(QStringLiteral("A4")), QStringLiteral("s:mid"));
        QCOMPARE(one.Cells.value(QStringLiteral("A6")), QStringLiteral("n:2"));
        // a single reference into a band from outside it names its first copy
        QCOMPARE(one.Cells.value(QStringLiteral("A7")), QStringLiteral("f:SUM(A5)"));
        QCOMPARE(sheet(result, 2).Cells.value(QStringLiteral("A1")),
                 QStringLiteral("f:Sheet1!A7+'Sheet1'!A4+SUM(Sheet1!A1:A6)+A4"));
        const QByteArray sheetXml = part(result, QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY2(sheetXml.contains("sqref=\"A1:A3 A7\""), sheetXml.constData());
        QVERIFY2(sheetXml.contains("<formula>A7&gt;0</formula>"), sheetXml.constData());
        QVERIFY2(sheetXml.contains("<hyperlink ref=\"A4\""), sheetXml.constData());
        const QByteArray workbookXml = part(result, QStringLiteral("xl/workbook.xml"));
        QVERIFY2(workbookXml.contains("Sheet1!$A$1:$C$7"), workbookXml.constData());
    }

    // Formulas shared by a block of cells are written out cell by cell before the rows move.
    void sharedFormulas() {
        const QString rows =
            row(2, str("A2", QStringLiteral("<#band Players><#Players.Number><#endband>")) +
                       QStringLiteral(
                           "<c r=\"B2\"><f t=\"shared\" ref=\"B2:B3\" si=\"0\">A2*2</f><v>8</v></c>")) +
            row(3, num("A3", 7) + QStringLiteral("<c r=\"B3\"><f t=\"shared\" si=\"0\"/><v>14</v></c>"));
        const QByteArray result = run(tables(3), workbook({{rows}}));
        const TSheetContent content = sheet(result);
        QCOMPARE(content.Cells.value(QStringLiteral("B2")), QStringLiteral("f:A2*2"));
        QCOMPARE(content.Cells.value(QStringLiteral("B4")), QStringLiteral("f:A4*2"));
        QCOMPARE(content.Cells.value(QStringLiteral("B5")), QStringLiteral("f:A5*2"));
        QVERIFY(!part(result, QStringLiteral("xl/worksheets/sheet1.xml")).contains("shared"));
    }

    // The calculation chain goes with its relationship and content type; formulas lose the values the
    // author last saw and the workbook asks to be computed when it opens. Whatever the package's order
    // of parts: another tool may store the chain ahead of the workbook's relationships.
    void workbookIsComputedAfresh_data() {
        QTest::addColumn<bool>("chainFirst");
        QTest::newRow("chain last") << false;
        QTest::newRow("chain ahead of the relationships") << true;
    }
    void workbookIsComputedAfresh() {
        QFETCH(bool, chainFirst);
        QList<XlsxTemplatePackage::TPart> template_ =
            workbookParts({{row(1, formula("A1", QStringLiteral("1+1")))}}, {}, true);
        if (chainFirst) template_.prepend(template_.takeLast());
        const QByteArray result = run(tables(1), XlsxTemplatePackage::Write(template_));
        QVERIFY(part(result, QStringLiteral("xl/_rels/workbook.xml.rels")).contains("worksheets/sheet1.xml"));
        const QList<XlsxTemplatePackage::TPart> parts =
            XlsxTemplatePackage::Read(result, QStringLiteral("result"));
        for (const auto& p : parts) {
            QVERIFY(!p.Name.contains(QStringLiteral("calcChain")));
            QVERIFY2(!p.Data.contains("calcChain"), qPrintable(p.Name));
        }
        QCOMPARE(sheet(result).Cells.value(QStringLiteral("A1")), QStringLiteral("f:1+1"));
        QVERIFY(part(result, QStringLiteral("xl/workbook.xml")).contains("<calcPr fullCalcOnLoad=\"1\"/>"));
    }

    // References in formulas, under a band of row 2 repeated three times: only real cell references
    // move, whatever stands around them.
    void formulaReferences_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("moved");
        QTest::newRow("below the band") << "A5+B1"
                                        << "A7+B1";
        QTest::newRow("absolute") << "$A$5*C$5"
                                  << "$A$7*C$7";
        QTest::newRow("range over the band") << "SUM(A1:A2)"
                                             << "SUM(A1:A4)";
        QTest::newRow("range written upwards") << "SUM(A5:A1)"
                                               << "SUM(A7:A1)";
        QTest::newRow("into the band from outside") << "A2"
                                                    << "A2";
        QTest::newRow("text in quotes") << "A5&\"A5\"\"B5\""
                                        << "A7&\"A5\"\"B5\"";
        QTest::newRow("function names") << "LOG10(A5)+ATAN2(1,2)"
                                        << "LOG10(A7)+ATAN2(1,2)";
        QTest::newRow("names and constants") << "TRUE+Total+ABC12345678+XFE5"
                                             << "TRUE+Total+ABC12345678+XFE5";
        QTest::newRow("structured reference") << "SUM(T[[#This Row],[A5]])+A5"
                                              << "SUM(T[[#This Row],[A5]])+A7";
        QTest::newRow("sheet whose rows stay") << "Other!A5+'Other'!A5"
                                               << "Other!A5+'Other'!A5";
        QTest::newRow("quoted sheet whose rows move") << "'It''s'!A5:B5"
                                                      << "'It''s'!A7:B7";
        // no reference may name a row past the sheet's last: a range that ran to the end still does,
        // what is pushed off the sheet is lost
        QTest::newRow("range to the sheet's end") << "SUM(A5:A1048576)"
                                                  << "SUM(A7:A1048576)";
        QTest::newRow("cell pushed off the sheet") << "A1048575+A1048574"
                                                   << "#REF!+A1048576";
        QTest::newRow("range pushed off the sheet") << "SUM(B1048575:B1048576)"
                                                    << "SUM(#REF!)";
    }
    void formulaReferences() {
        QFETCH(QString, formula);
        QFETCH(QString, moved);
        const XlsxTemplateRefs::TRowMap map({{2, 2, 3}});
        const auto others = [&map](const QString& sheet) -> const XlsxTemplateRefs::TRowMap* {
            return sheet == u"It's" ? &map : nullptr;
        };
        QCOMPARE(XlsxTemplateRefs::MoveFormula(formula, {&map, -1, 0}, others), moved);
    }

    // A shared formula's relative parts shift with the cell; one shifted off the sheet is lost.
    void sharedFormulaShift() {
        QCOMPARE(XlsxTemplateRefs::ShiftFormula(QStringLiteral("A1+$B$2+C$3+$D4"), 2, 1),
                 QStringLiteral("B3+$B$2+D$3+$D6"));
        QCOMPARE(XlsxTemplateRefs::ShiftFormula(QStringLiteral("SUM(A1:A3)"), -1, 0),
                 QStringLiteral("SUM(#REF!)"));
    }

    // Rows around three bands given out of order (rows 2-3 twice, row 5 taken away, rows 7-8 three
    // times): each row's band, where its first and last copy go, and the range it ends.
    void rowMap_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("firstCopy");
        QTest::addColumn<int>("lastCopy");
        QTest::addColumn<int>("rangeFirst");
        QTest::addColumn<int>("rangeLast");
        QTest::newRow("above the bands") << 1 << -1 << 1 << 1 << 1 << 1;
        QTest::newRow("first band, top") << 2 << 0 << 2 << 4 << 2 << 4;
        QTest::newRow("first band, bottom") << 3 << 0 << 3 << 5 << 3 << 5;
        QTest::newRow("between") << 4 << -1 << 6 << 6 << 6 << 6;
        QTest::newRow("band taken away") << 5 << 1 << 7 << 7 << 7 << 6;
        QTest::newRow("after it") << 6 << -1 << 7 << 7 << 7 << 7;
        QTest::newRow("third band, top") << 7 << 2 << 8 << 12 << 8 << 12;
        QTest::newRow("third band, bottom") << 8 << 2 << 9 << 13 << 9 << 13;
        QTest::newRow("below the bands") << 9 << -1 << 14 << 14 << 14 << 14;
    }
    void rowMap() {
        QFETCH(int, row);
        QFETCH(int, band);
        const XlsxTemplateRefs::TRowMap map({{7, 8, 3}, {2, 3, 2}, {5, 5, 0}});
        QCOMPARE(map.BandOf(row), band);
        const int copies = band < 0 ? 1 : qMax(1, map.Bands()[band].Count);
        QTEST(map.Row(row, 0), "firstCopy");
        QTEST(map.Row(row, copies - 1), "lastCopy");
        QTEST(map.RangeFirst(row), "rangeFirst");
        QTEST(map.RangeLast(row), "rangeLast");
    }

    // The ranges a sheet keeps (its used range, merges, validations) follow the rows as far as the
    // sheet's last row and no farther.
    void rangesStopAtTheSheetsEnd() {
        const XlsxTemplateRefs::TRowMap map({{2, 2, 3}});
        QCOMPARE(XlsxTemplateRefs::MoveRange(QStringLiteral("A2:A1048576"), map),
                 QStringLiteral("A2:A1048576"));
        QCOMPARE(XlsxTemplateRefs::MoveRange(QStringLiteral("A5:C9"), map), QStringLiteral("A7:C11"));
        QCOMPARE(XlsxTemplateRefs::MoveRange(QStringLiteral("B1048575:C1048576"), map), QString());
    }

    // Bands whose copies would carry rows past the sheet's last row (1048576) make a workbook no program
    // opens: the template is refused instead. Here a band in row 2 and a last row below it; the
    // players' table decides how far the last row goes.
    void bandsPastTheLastRow_data() {
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("bandLast");
        QTest::addColumn<int>("lastRow");
        QTest::addColumn<bool>("refused");
        QTest::newRow("ends on the last row") << 3 << 2 << 1048574 << false;
        QTest::newRow("one row past it") << 3 << 2 << 1048575 << true;
        QTest::newRow("the band itself past it") << 2 << 1048576 << 0 << true;
        QTest::newRow("a band taken away") << 0 << 2 << 1048576 << false;
        // more rows than an int counts: 3000 copies of a band a million rows high
        QTest::newRow("copies beyond counting") << 3000 << 1000000 << 0 << true;
    }
    void bandsPastTheLastRow() {
        QFETCH(int, players);
        QFETCH(int, bandLast);
        QFETCH(int, lastRow);
        QFETCH(bool, refused);
        const QString start = str("A2", QStringLiteral("<#band Players><#Players.Name>"));
        const QString end =
            QStringLiteral(R"(<c r="B%1" t="inlineStr"><is><t>&lt;#endband&gt;</t></is></c>)").arg(bandLast);
        QString sheetRows = bandLast == 2 ? row(2, start + end) : row(2, start) + row(bandLast, end);
        if (lastRow > 0) sheetRows += row(lastRow, QStringLiteral(R"(<c r="A%1"><v>7</v></c>)").arg(lastRow));
        const QByteArray zip = workbook({{sheetRows}});
        try {
            const TSheetContent content = sheet(run(tables(players), zip));
            QVERIFY2(!refused, "the template was accepted");
            QVERIFY(!content.Rows.isEmpty());
            QVERIFY(content.Rows.last() <= 1048576);
            QCOMPARE(content.Cells.value(QStringLiteral("A%1").arg(content.Rows.last())),
                     QStringLiteral("n:7"));
        } catch (const EXlsxTemplateError& error) {
            QVERIFY2(refused, qPrintable(error.Message()));
            QVERIFY2(error.Message().contains(QStringLiteral("The bands of the sheet Sheet1")) &&
                         error.Message().contains(QStringLiteral("past the last row of a sheet (1048576)")),
                     qPrintable(error.Message()));
        }
    }

    // Faults of the template are reported with the cell they are in; a package from anywhere is checked
    // before it is used.
    void refusedTemplates_data() {
        QTest::addColumn<QByteArray>("zip");
        QTest::addColumn<QString>("message");
        const auto one = [](const QString& text) { return workbook({{row(3, str("B3", text))}}); };
        QTest::newRow("unknown table") << one(QStringLiteral("<#Nope.Name>")) << "names no table";
        QTest::newRow("unknown field")
            << one(QStringLiteral("<#Game.Nope>")) << "names no field of the table Game";
        QTest::newRow("not a tag") << one(QStringLiteral("<#nonsense>")) << "Sheet1!B3";
        QTest::newRow("band of no table")
            << one(QStringLiteral("<#band Nope><#endband>")) << "names no table";
        QTest::newRow("band without end") << one(QStringLiteral("<#band Players>")) << "has no end";
        QTest::newRow("end without band") << one(QStringLiteral("<#endband>")) << "has not started";
        QTest::newRow("band in a band")
            << one(QStringLiteral("<#band Players><#band Game>")) << "inside another band";
        QTest::newRow("band where another ends")
            << one(QStringLiteral("<#band Players><#endband><#band Players><#endband>"))
            << "starts in the row where another ends";
        QTest::newRow("rows out of order")
            << workbook({{row(3, num("A3", 1)) + row(2, num("A2", 1))}}) << "has a row numbered 2";
        QList<XlsxTemplatePackage::TPart> parts = workbookParts({{row(1, num("A1", 1))}});
        parts[4].Data.replace(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>",
            "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>");
        QTest::newRow("document type") << XlsxTemplatePackage::Write(parts) << "declares a document type";
        parts = workbookParts({{QString()}});
        parts.append({QStringLiteral("../evil.xml"), "x"});
        QTest::newRow("entry outside") << XlsxTemplatePackage::Write(parts) << "\"../evil.xml\" is refused";
        parts = workbookParts({{QString()}});
        parts.append({QStringLiteral("/etc/evil.xml"), "x"});
        QTest::newRow("absolute entry")
            << XlsxTemplatePackage::Write(parts) << "\"/etc/evil.xml\" is refused";
        parts = workbookParts({{QString()}});
        parts.append(
            {QStringLiteral("xl/media/big.bin"), QByteArray(XlsxTemplatePackage::kMaxPartSize + 1, '\0')});
        QTest::newRow("part too large") << XlsxTemplatePackage::Write(parts) << "is too large";
        // one sheet part named by several sheets would be read and filled once per name: a few bytes of
        // the workbook would cost a whole sheet each
        parts = workbookParts({{row(1, num("A1", 1))}});
        XlsxTemplatePackage::Find(parts, QStringLiteral("xl/workbook.xml"))
            ->Data.replace("</sheets>", "<sheet name=\"Again\" sheetId=\"2\" r:id=\"rId1\"/></sheets>");
        QTest::newRow("sheet named twice")
            << XlsxTemplatePackage::Write(parts) << "serves more than one sheet";
        parts = workbookParts({{row(1, num("A1", 1))}});
        XlsxTemplatePackage::Find(parts, QStringLiteral("xl/_rels/workbook.xml.rels"))
            ->Data.replace(
                "</Relationships>",
                "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>");
        QTest::newRow("relationship twice")
            << XlsxTemplatePackage::Write(parts) << "serves more than one sheet";
        QTest::newRow("not a zip") << QByteArray("PK not really") << "Cannot read the workbook";
        QTest::newRow("not a workbook")
            << XlsxTemplatePackage::Write({{QStringLiteral("a.txt"), "a"}}) << "not a workbook";
    }
    void refusedTemplates() {
        QFETCH(QByteArray, zip);
        QFETCH(QString, message);
        try {
            run(tables(1), zip);
            QFAIL("the template was accepted");
        } catch (const EXlsxTemplateError& error) {
            QVERIFY2(error.Message().contains(message), qPrintable(error.Message()));
        }
    }
};

QTEST_GUILESS_MAIN(TestXlsxTemplate)
#include "tst_XlsxTemplate.moc"
