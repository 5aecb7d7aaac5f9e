// Every export of a game puts each regular quarter and each extra time in its own column, whatever the
// game's count of regular quarters: games of two quarters and an extra time, of four quarters, of four
// and two extra times, and of more of each than the printed sheets have columns for, recorded through
// the model, through each country's shipped templates: the stamped game sheet, the HTML page, the
// workbook, the XSL-FO report and the values the office reports fill their cells and fields with (the
// office suite's own reading of the shipped templates is checked with the suite, tst_DOfficeReportSuite).

#include "PeriodGames.h"

#include "app/PanelFixture.h"
#include "app/ShippedTemplates.h"
#include "app/config/QXConfig.h"
#include "app/main/QXGameExports.h"
#include "common/ScriptedDialogs.h"
#include "model/MScoringRules.h"
#include "reports/office/DOfficeReport.h"
#include "reports/spreadsheet/DExportSpreadsheet.h"
#include "reports/PdfFixture.h"
#include "reports/ShippedPdfReports.h"

// moc reads no raw string: the fixture's XML texts would look like comments to it
#ifndef Q_MOC_RUN
#include "XlsxFixture.h"
#endif

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using PdfFixture::Word;

namespace {

const QString kTemplates = QStringLiteral(COURTLOG_TEST_DATA "/../../../data/Templates/");

// What a country's templates call the periods: the stamped sheet's headings over its columns (four
// quarters, two extra times, the total), the extra time's short name in the XSL-FO report, and the
// words over the names and the totals there. The HTML page names the periods in the program's words,
// in the language of the country's scout: an extra time's name is made of its number.
struct TCountry {
    const char* Code;
    QStringList SheetHeadings;
    QString Extra, Team, Total;
    TAppLanguage Language;
    QString PageExtra;
};

const QList<TCountry>& countries() {
    static const QList<TCountry> all = {
        {"EUR", {"1", "2", "3", "4", "OT 1", "OT 2", "Total"}, "OT", "Team", "Total", mlEnglish, "OT%1"},
        {"ITA",
         {"1", "2", "3", "4", "TS 1", "TS 2", "Totale"},
         "TS",
         "Squadra",
         "Totale",
         mlItalian,
         "%1°TS"},
        {"USA", {"1", "2", "3", "4", "OT 1", "OT 2", "Total"}, "OT", "Team", "Total", mlEnglish, "OT%1"},
    };
    return all;
}

const TCountry& country(const QString& code) {
    return *std::find_if(countries().begin(), countries().end(),
                         [&](const TCountry& c) { return code == QLatin1String(c.Code); });
}

const PeriodGames::TShape& shape(const QString& name) {
    const QList<PeriodGames::TShape>& shapes = PeriodGames::Shapes();
    return *std::find_if(shapes.begin(), shapes.end(),
                         [&](const PeriodGames::TShape& s) { return name == QLatin1String(s.Name); });
}

// The words of a page in its lines, top down, each line's words left to right; words closer than a
// blank's width make one phrase ("OT 1").
struct TPhrase {
    QString Text;
    double Left = 0, Right = 0;
    double Centre() const { return (Left + Right) / 2; }
};
QList<QList<TPhrase>> phraseLines(QList<Word> words) {
    std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
        return qAbs(a.YMax - b.YMax) > 1.5 ? a.YMax < b.YMax : a.XMin < b.XMin;
    });
    QList<QList<TPhrase>> lines;
    double lineY = -100;
    for (const Word& word : words) {
        if (qAbs(word.YMax - lineY) > 1.5) {
            lines.append(QList<TPhrase>());
            lineY = word.YMax;
        }
        QList<TPhrase>& line = lines.last();
        if (!line.isEmpty() && word.XMin - line.last().Right < 4) {
            line.last().Text += u' ' + word.Text;
            line.last().Right = word.XMax;
        } else {
            line.append(TPhrase{word.Text, word.XMin, word.XMax});
        }
    }
    return lines;
}

// The cells of a line under the headings: for each heading the phrase standing under it, or empty.
QStringList cellsUnder(const QList<TPhrase>& headings, const QList<TPhrase>& line) {
    QStringList cells(headings.size());
    for (const TPhrase& phrase : line)
        for (qsizetype h = 0; h < headings.size(); ++h)
            if (qAbs(phrase.Centre() - headings[h].Centre()) < 12) cells[h] = phrase.Text;
    return cells;
}

// The cells of the rows of an HTML table of the page (its class given), the heading row first; tags
// inside a cell are left out.
QList<QStringList> htmlTable(const QString& page, const QString& tableClass) {
    const QRegularExpression table(QStringLiteral("<table class=\"%1\">(.*?)</table>").arg(tableClass),
                                   QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression row(QStringLiteral("<tr[^>]*>(.*?)</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(QStringLiteral("<t[hd][^>]*>(.*?)</t[hd]>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QList<QStringList> rows;
    for (const QRegularExpressionMatch& r : row.globalMatch(table.match(page).captured(1))) {
        QStringList cells;
        for (const QRegularExpressionMatch& c : cell.globalMatch(r.captured(1)))
            cells << c.captured(1).remove(tag).trimmed();
        rows << cells;
    }
    return rows;
}

// The labels a report that shows only the periods played heads them with: the regular quarters by
// their number with the prefix, the extra times by theirs with the extra time's name.
QStringList playedHeadings(const PeriodGames::TShape& game, const QString& quarter, const QString& extra) {
    QStringList headings;
    for (int i = 1; i <= game.Regular(); ++i)
        headings << quarter + QString::number(i);
    for (int i = 1; i <= game.Extra(); ++i)
        headings << extra + QString::number(i);
    return headings;
}

} // namespace

class TestPeriodColumns : public PanelFixture::PanelTest {
    Q_OBJECT

    QTemporaryDir m_templates;
    std::unique_ptr<QTemporaryDir> m_folder;
    QList<ShippedTemplates::TShippedTemplate> m_html;
    TVaultPtr<TQXGame> m_game;

    QString gameFile() const { return m_folder->filePath(QStringLiteral("Final.qxgame")); }

    // The game of the shape, as recorded; it ended after its last period.
    void record(const PeriodGames::TShape& shape) {
        m_game = PeriodGames::Record(shape);
        QVERIFY(m_game->IsTerminata());
        QCOMPARE(m_game->QuartersCount(), shape.Regular() + shape.Extra());
        QCOMPARE(m_game->Team()->Points(), shape.Total(true));
        QCOMPARE(m_game->Opponents()->Points(), shape.Total(false));
    }

    // The shape and the country of every row of a table of each game in each country.
    static void gamesInCountries() {
        QTest::addColumn<QString>("shapeName");
        QTest::addColumn<QString>("code");
        for (const PeriodGames::TShape& shape : PeriodGames::Shapes())
            for (const TCountry& country : countries())
                QTest::addRow("%s, %s", shape.Name, country.Code)
                    << QString::fromLatin1(shape.Name) << QString::fromLatin1(country.Code);
    }

    // To look at what an export made: COURTLOG_RENDER_DIR=/some/folder.
    static void keep(const QString& file, const QString& name) {
        if (const QString folder = qEnvironmentVariable("COURTLOG_RENDER_DIR"); !folder.isEmpty())
            QFile::copy(file, QDir(folder).filePath(name));
    }

private slots:
    void initTestCase() {
        QVERIFY(m_templates.isValid());
        m_html = ShippedTemplates::InstallHtmlTemplates(m_templates.path());
    }
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
    }
    void cleanup() {
        m_game.reset();
        NVMultiLanguage::SetCurrentLanguage(mlEnglish);
    }

    // The stamped game sheet: under each quarter's heading the points of that regular quarter, under
    // each extra time's those of that extra time; nothing under a period not played, and a period the
    // sheet has no column for nowhere.
    void stampedGameSheet_data() { gamesInCountries(); }
    void stampedGameSheet() {
        QFETCH(QString, shapeName);
        QFETCH(QString, code);
        const PeriodGames::TShape& game = shape(shapeName);
        const TCountry& where = country(code);
        record(game);
        const std::unique_ptr<TQXTemplateList> list = TQXTemplateList::Open(kTemplates + code + u'/');
        const QString pdf = m_folder->filePath(QStringLiteral("sheet.pdf"));
        ShippedPdfReports::StampGameSheet(*m_game, *list, pdf);
        keep(pdf, QStringLiteral("periods-sheet-%1-%2.pdf")
                      .arg(code, QString::number(game.Regular()) + u'+' + QString::number(game.Extra())));

        const QList<QList<TPhrase>> lines = phraseLines(PdfFixture::Words(pdf));
        const auto heading = std::find_if(lines.begin(), lines.end(), [&](const QList<TPhrase>& line) {
            QStringList texts;
            for (const TPhrase& phrase : line)
                texts << phrase.Text;
            return texts.size() > where.SheetHeadings.size() &&
                   texts.mid(texts.size() - where.SheetHeadings.size()) == where.SheetHeadings;
        });
        QVERIFY2(heading != lines.end(), "no heading row of the score by period");
        const QList<TPhrase> headings = heading->mid(heading->size() - where.SheetHeadings.size());
        // the two lines of figures below the headings, the own side's first (the sides' names, set in
        // boxes of their own, may stand a little higher or lower)
        QList<QStringList> rows;
        for (auto line = heading + 1; line != lines.end() && rows.size() < 2; ++line)
            if (const QStringList cells = cellsUnder(headings, *line); cells.join(QString()).size() > 0)
                rows << cells;
        QCOMPARE(rows.size(), 2);
        for (const bool own : {true, false})
            QCOMPARE(rows[own ? 0 : 1], game.Row(own, 4, 2) << QString::number(game.Total(own)));
    }

    // The HTML page's score by quarter: a column for every period played, headed by its number within
    // its kind (an extra time's in the words of the country's scout), each side's points of that period
    // under it.
    void htmlPage_data() { gamesInCountries(); }
    void htmlPage() {
        QFETCH(QString, shapeName);
        QFETCH(QString, code);
        const PeriodGames::TShape& game = shape(shapeName);
        const TCountry& where = country(code);
        NVMultiLanguage::SetCurrentLanguage(where.Language);
        record(game);
        const auto shipped = std::find_if(m_html.begin(), m_html.end(), [&](const auto& t) {
            return t.Section == code + QStringLiteral("HTMLGameReport");
        });
        QVERIFY(shipped != m_html.end());
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenUrl(QStringLiteral(".htm"));
        QXGameExports::ExportHtml({nullptr, m_game.get(), gameFile(), shipped->Index});
        QVERIFY(dialogs.VerifyDone());
        QFile file(m_folder->filePath(QStringLiteral("GameReport_Final.htm")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(file.readAll());

        const QList<QStringList> rows = htmlTable(page, QStringLiteral("by-quarter"));
        QCOMPARE(rows.size(), 3);
        QStringList headings;
        for (int i = 1; i <= game.Regular(); ++i)
            headings << QString::number(i);
        for (int i = 1; i <= game.Extra(); ++i)
            headings << where.PageExtra.arg(i);
        QCOMPARE(rows[0], QStringList{where.Team} + headings + QStringList{where.Total});
        for (const bool own : {true, false})
            QCOMPARE(rows[own ? 1 : 2],
                     QStringList{own ? m_game->Team()->Description() : m_game->Opponents()->Description()} +
                         game.Row(own, game.Regular(), game.Extra()) +
                         QStringList{QString::number(game.Total(own))});
    }

    // The workbook's quarters: a row for each period played, in the order played, named after its kind
    // and its number within it, with each side's points of that period (the first of its side's columns).
    void workbook_data() { gamesInCountries(); }
    void workbook() {
        QFETCH(QString, shapeName);
        QFETCH(QString, code);
        const PeriodGames::TShape& game = shape(shapeName);
        record(game);
        const auto list = TQXTemplateList::Open(kTemplates + code + u'/');
        const QString output = DExportSpreadsheet::ExportPartitaSpreadsheet(*m_game, gameFile(), 0, *list);
        QFile file(output);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const XlsxFixture::TSheetContent sheet = XlsxFixture::sheet(file.readAll(), 1);
        const QStringList own = game.Row(true, game.Regular(), game.Extra());
        const QStringList opponents = game.Row(false, game.Regular(), game.Extra());
        for (int i = 0; i < game.Regular() + game.Extra(); ++i) {
            const bool extratime = i >= game.Regular();
            const int ordinal = extratime ? i - game.Regular() + 1 : i + 1;
            const QString row = QString::number(16 + i);
            QCOMPARE(sheet.Cells.value(u'A' + row),
                     QStringLiteral("s:") + MScoring::QuarterDescription(ordinal, extratime, 0));
            QCOMPARE(sheet.Cells.value(u'C' + row), QStringLiteral("n:") + own[i]);
            QCOMPARE(sheet.Cells.value(u'G' + row), QStringLiteral("n:") + opponents[i]);
        }
    }

    // The XSL-FO report laid out by the formatting engine: its score by quarter has a column for every
    // period played ("Q1", "Q2", "OT1"), each side's points of that period under it. The countries'
    // style sheets share their layout and the engine takes its time: each game goes through one
    // country's, every country's through one game at least.
    void xslFoReport_data() {
        QTest::addColumn<QString>("shapeName");
        QTest::addColumn<QString>("code");
        for (qsizetype i = 0; i < PeriodGames::Shapes().size(); ++i) {
            const char* shape = PeriodGames::Shapes()[i].Name;
            const char* code = countries()[i % countries().size()].Code;
            QTest::addRow("%s, %s", shape, code) << QString::fromLatin1(shape) << QString::fromLatin1(code);
        }
    }
    void xslFoReport() {
        QFETCH(QString, shapeName);
        QFETCH(QString, code);
        if (!ShippedPdfReports::HasFoEngine()) QSKIP("the formatting engine is not installed");
        const PeriodGames::TShape& game = shape(shapeName);
        const TCountry& where = country(code);
        record(game);
        const QString pdf = ShippedPdfReports::LayOutFoReport(
            *m_game, kTemplates + code + QStringLiteral("/FO/GameReport.xsl"),
            m_folder->filePath(QStringLiteral("Final.xml")));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        QStringList shown = QString::fromUtf8(text.readAllStandardOutput()).split(u'\n');
        for (QString& line : shown)
            line = line.simplified();
        const QString heading =
            (QStringList{where.Team} + playedHeadings(game, QStringLiteral("Q"), where.Extra) +
             QStringList{where.Total})
                .join(u' ');
        const auto found = std::find_if(shown.begin(), shown.end(),
                                        [&](const QString& line) { return line.startsWith(heading + u' '); });
        QVERIFY2(found != shown.end(),
                 qPrintable(heading + QStringLiteral(" not in:\n") + shown.join(u'\n')));
        for (const bool own : {true, false}) {
            const QString row =
                (QStringList{own ? m_game->Team()->Description() : m_game->Opponents()->Description()} +
                 game.Row(own, game.Regular(), game.Extra()) + QStringList{QString::number(game.Total(own))})
                    .join(u' ');
            QVERIFY2(std::any_of(shown.begin(), shown.end(),
                                 [&](const QString& line) { return line.startsWith(row + u' '); }),
                     qPrintable(row + QStringLiteral(" not in:\n") + shown.join(u'\n')));
        }
    }

    // The values the office reports fill the cells and fields of their templates with: "Team.2Q" is
    // the running score at the end of the second regular quarter, "Team.1ts" at the end of the first
    // extra time, each with the period's own points ("Team.1ts_Partial"); empty for a period not played.
    // A game of more periods than the templates' four of each kind has names for the others, which no
    // shipped template holds.
    void officeValues_data() {
        QTest::addColumn<QString>("shapeName");
        for (const PeriodGames::TShape& shape : PeriodGames::Shapes())
            QTest::newRow(shape.Name) << QString::fromLatin1(shape.Name);
    }
    void officeValues() {
        QFETCH(QString, shapeName);
        const PeriodGames::TShape& game = shape(shapeName);
        record(game);
        for (const bool forSheet : {true, false}) {
            QMap<QString, QString> values;
            for (const TdmOfficeReport::TNamedValue& value : TdmOfficeReport::NamedValues(*m_game, forSheet))
                values.insert(value.Name, value.Value.isNull() ? QString() : value.Value.toString());
            const int regular = qMax(4, game.Regular());
            const int extra = qMax(4, game.Extra());
            for (const bool own : {true, false}) {
                const QString side = own ? QStringLiteral("Team.") : QStringLiteral("Opponents.");
                QStringList running, points;
                for (int i = 1; i <= regular + extra; ++i) {
                    const QString name = side + (i <= regular ? QStringLiteral("%1Q").arg(i)
                                                              : QStringLiteral("%1ts").arg(i - regular));
                    QVERIFY2(values.contains(name) && values.contains(name + QStringLiteral("_Partial")),
                             qPrintable(name));
                    running << values.value(name);
                    points << values.value(name + QStringLiteral("_Partial"));
                }
                QCOMPARE(running, game.Row(own, regular, extra, true));
                QCOMPARE(points, game.Row(own, regular, extra));
            }
        }
    }
};

QTEST_MAIN(TestPeriodColumns)
#include "tst_PeriodColumns.moc"
