// How the document components lay out what a report filled in, against the recording office suite: a
// word wider than its cell set smaller (as the suite sets the type of a sheet's cell, or writes a table
// cell's text anew at that size), and a block of rows kept on one printed page.
#include "reports/office/OfficeComponents.h"

#include "OfficeFakeSuite.h"

#include "reports/common/ReportTextFit.h"

#include <QTemporaryDir>
#include <QTest>

using namespace OfficeFake;

namespace {

const QString kLongWord = QStringLiteral("Gypsophilequiquemjacquardpégny");
const QString kWords = QStringLiteral("Fernández de Córdoba y Álvarez");

// A column this wide (1/100 mm) holds the word at that size of the family (the fake's sheet cells are
// set in 10 points of the sans-serif, its text cursors in 12 of the serif).
int columnFor(const QString& word, double size, const QString& family = QStringLiteral("Liberation Sans")) {
    const double points = ReportTextFit::WidestPiece(word, {family, size, false});
    return int(std::ceil(points * 1.03 * 2540 / 72)) + 1;
}

} // namespace

class TestOfficeComponentsLayout : public QObject {
    Q_OBJECT

    std::shared_ptr<TOfficeFakeSuite> m_suite;
    std::unique_ptr<QTemporaryDir> m_dir;

    std::shared_ptr<Document> Held(const TOfficeDocument& component) const {
        return m_suite->DocumentOf(component.Document());
    }
    // A sheet of a box score from row `top` on (from 0): its heading, its titles, a row per player, its
    // totals (from the titles to the totals, the range "Players"), a line under them; all of it the
    // range "Box".
    void LoadSheet(TOfficeCalc& calc, const QStringList& names, int top = 0) {
        auto document = m_suite->NewDocument(QStringLiteral("scalc"));
        auto sheet = document->Sheets.first();
        const QString prefix = "$" + sheet->Name;
        for (int i = 0; i < names.size(); ++i) {
            sheet->At(QStringLiteral("A%1").arg(top + i + 3)).Formula = names[i];
            sheet->At(QStringLiteral("B%1").arg(top + i + 3)).Formula = QString::number(10 + i);
        }
        sheet->At(QStringLiteral("A%1").arg(top + names.size() + 3)).Formula = QStringLiteral("Team totals");
        document->AddNamedRange(QStringLiteral("Players"),
                                prefix +
                                    QStringLiteral(".$A$%1:$B$%2").arg(top + 2).arg(top + names.size() + 3));
        document->AddNamedRange(QStringLiteral("Box"),
                                prefix +
                                    QStringLiteral(".$A$%1:$B$%2").arg(top + 1).arg(top + names.size() + 4));
        const QString file = m_dir->filePath(QStringLiteral("box.ods"));
        TOfficeFakeSuite::WriteDocument(*document, file);
        calc.SetFileName(file);
        calc.LoadDocument();
    }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        m_suite = std::make_shared<TOfficeFakeSuite>();
        OfficeSuite::Install(m_suite);
    }
    void cleanup() { OfficeSuite::Install(nullptr); }

    // pageScale: the page's, in percent; paperWidth: a page fitted to a paper of that width (1/100 mm,
    // margins of 2 cm each side, the range's columns 10 cm wide); expected: the size the long word's
    // cell is set at ("keeps" its 10 points, "fits" at 7, or that size), never one the page prints
    // under 6 points.
    void rangeTextsFitTheirColumns_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("pageScale");
        QTest::addColumn<int>("paperWidth");
        QTest::addColumn<QString>("expected");
        QTest::newRow("wide enough") << columnFor(kLongWord, 10) << 100 << 0 << "keeps";
        QTest::newRow("set down") << columnFor(kLongWord, 7) << 100 << 0 << "fits";
        QTest::newRow("too narrow for 6 pt") << columnFor(kLongWord, 4) << 100 << 0 << "6";
        QTest::newRow("page printed smaller") << columnFor(kLongWord, 7) << 80 << 0 << "7.5";
        QTest::newRow("page fitted to a narrower paper") << columnFor(kLongWord, 7) << 100 << 12000 << "7.5";
        QTest::newRow("page fitted to a wider paper") << columnFor(kLongWord, 7) << 100 << 16000 << "fits";
        // a type the page prints under 6 points would need no less: it keeps its size, and breaks
        QTest::newRow("page printed at half size") << columnFor(kLongWord, 7) << 50 << 0 << "keeps";
    }
    void rangeTextsFitTheirColumns() {
        QFETCH(int, column);
        QFETCH(int, pageScale);
        QFETCH(int, paperWidth);
        QFETCH(QString, expected);
        TOfficeCalc calc;
        LoadSheet(calc, {kWords, kLongWord, QStringLiteral("Pierluigi")});
        const auto document = Held(calc);
        const auto sheet = document->Sheets.first();
        sheet->ColumnWidths[0] = column;
        document->PageStyle.Set(QStringLiteral("PageScale"), pageScale);
        if (paperWidth) {
            sheet->ColumnWidths[1] = 10000 - column;
            document->PageStyle.Set(QStringLiteral("ScaleToPagesX"), 1);
            document->PageStyle.Set(QStringLiteral("Width"), paperWidth);
        }
        // a pass that changes nothing: the texts as the template has them
        calc.PerformTableValueAction([](const QString&, int, int, QVariant&) {}, QStringLiteral("Players"), 2,
                                     1, {}, true);
        const auto sizeAt = [&](const char* cell) {
            return LookValue(sheet->Value(QLatin1String(cell)), QStringLiteral("CharHeight")).toDouble();
        };
        // the names whose words fit, the numbers and the totals as they were
        for (const char* cell : {"A3", "A5", "B4", "A6"})
            QCOMPARE(sizeAt(cell), 10.0);
        const double size = sizeAt("A4");
        if (expected == QLatin1String("keeps")) {
            QCOMPARE(size, 10.0);
        } else if (expected == QLatin1String("fits")) {
            QVERIFY2(size < 10 && size >= 6.9 && size <= 7.1, qPrintable(QString::number(size)));
        } else {
            QCOMPARE(size, expected.toDouble());
        }
    }

    // A sheet of rows 1 cm high whose printed page holds `page` of them: a heading in rows 0 to 2 (0 to
    // 2 start pages by hand as `breaks` say), the box score "Box" from row 3 to 9 (its players' rows 5
    // to 7, its totals row 8 and the line under it row 9); expected: the rows that start a page by hand
    // after the report kept the box score on its page.
    void rangeKeptOnItsPage_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QList<int>>("breaks");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("on its page") << 10 << 100 << QList<int>{} << QList<int>{};
        QTest::newRow("its page starting above it") << 8 << 100 << QList<int>{2} << QList<int>{2};
        QTest::newRow("a page ending among its players") << 7 << 100 << QList<int>{} << QList<int>{3};
        QTest::newRow("its totals alone") << 8 << 100 << QList<int>{} << QList<int>{3};
        QTest::newRow("its last line alone") << 9 << 100 << QList<int>{} << QList<int>{3};
        // the page printed at half size holds twice the rows
        QTest::newRow("printed smaller") << 5 << 50 << QList<int>{} << QList<int>{};
        // taller than a page: it goes on over the next, its totals with the last player
        QTest::newRow("taller than a page") << 6 << 100 << QList<int>{3} << QList<int>{3, 7};
        QTest::newRow("taller, its last line alone") << 5 << 100 << QList<int>{} << QList<int>{3, 7};
        QTest::newRow("taller, parted among its players") << 4 << 100 << QList<int>{} << QList<int>{3};
    }
    void rangeKeptOnItsPage() {
        QFETCH(int, page);
        QFETCH(int, scale);
        QFETCH(QList<int>, breaks);
        QFETCH(QList<int>, expected);
        TOfficeCalc calc;
        LoadSheet(calc, {kWords, kLongWord, QStringLiteral("Pierluigi")}, 3);
        const auto document = Held(calc);
        const auto sheet = document->Sheets.first();
        for (int r = 0; r < 20; ++r)
            sheet->RowHeights[r] = 1000;
        sheet->PageBreaks = breaks;
        // a header and a footer of 7.5 mm each
        document->PageStyle.Set(QStringLiteral("Height"), page * 1000 + 4000 + 1500);
        document->PageStyle.Set(QStringLiteral("HeaderIsOn"), true);
        document->PageStyle.Set(QStringLiteral("FooterIsOn"), true);
        document->PageStyle.Set(QStringLiteral("PageScale"), scale);
        calc.KeepRangeOnPage(QStringLiteral("Box"), 2);
        QCOMPARE(sheet->PageBreaks, expected);
    }

    // A table cell with a word too wide is written anew, its text unchanged, at the size the word fits;
    // the others are left as they are.
    void tableTextsFitTheirColumns() {
        auto document = m_suite->NewDocument(QStringLiteral("swriter"));
        document->AddTable(QStringLiteral("Rows"), {{"Number", "Description"},
                                                    {"4", kWords},
                                                    {"5", kLongWord},
                                                    {"6", QStringLiteral("Saint-Étienne")}});
        const QString file = m_dir->filePath(QStringLiteral("rows.odt"));
        TOfficeFakeSuite::WriteDocument(*document, file);
        TOfficeWriter writer;
        writer.SetFileName(file);
        writer.LoadDocument();
        // the second column holds the word at 9 points of the fake's 12, and its padding
        const auto table = Held(writer)->Table(QStringLiteral("Rows"));
        table->Separators = {5000};
        table->Width = 2 * (columnFor(kLongWord, 9, QStringLiteral("Liberation Serif")) + 200);
        m_suite->ClearCalls();
        writer.PerformTableTextAction([](const QString&, int, int, QString&) {}, QStringLiteral("Rows"), 1, 4,
                                      2);
        const QStringList sizes = m_suite->CallTexts({"setPropertyValue"});
        QCOMPARE(sizes.size(), 1);
        QVERIFY2(sizes.first().contains(QLatin1String("cursor(Rows.B3), CharHeight, 9")),
                 qPrintable(sizes.first()));
        QCOMPARE(table->Texts(), (QList<QStringList>{{"Number", "Description"},
                                                     {"4", kWords},
                                                     {"5", kLongWord},
                                                     {"6", QStringLiteral("Saint-Étienne")}}));
    }
};

QTEST_MAIN(TestOfficeComponentsLayout)
#include "tst_OfficeComponentsLayout.moc"
