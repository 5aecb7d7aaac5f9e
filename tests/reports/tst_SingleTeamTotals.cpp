// A one-team game as the scout records it, through every export of every country's shipped templates:
// the own side scores player by player, the opponents through the scoreboard alone, with no player of
// theirs recorded. Each export is read back as a person reads it (the workbook as the office suite
// computes it, the office reports from the packages the suite wrote, the PDF files from their words):
// wherever a side's totals are printed their points are the side's score and their minutes its time
// on court, which the opponents have none of, and their personal fouls every foul recorded for the side
// (the opponents' on the scoreboard, period by period); an export that leaves the opponents' empty box
// score out prints no totals of theirs at all. It starts the office suite.

#include "PeriodGames.h"

#include "app/PanelFixture.h"
#include "app/ShippedTemplates.h"
#include "app/config/QXConfig.h"
#include "app/live/FTabellone.h"
#include "app/main/QXGameExports.h"
#include "common/ScriptedDialogs.h"
#include "controls/base/NVXModalResult.h"
#include "model/QXConsts.h"
#include "reports/office/DOfficeReport.h"
#include "reports/office/OfficeSuite.h"
#include "reports/office/OfficeUnoSuite.h"
#include "reports/OdfContent.h"
#include "reports/OfficeFakeSuite.h"
#include "reports/PdfFixture.h"
#include "reports/ShippedPdfReports.h"
#include "reports/spreadsheet/DExportSpreadsheet.h"

// moc reads no raw string: the fixture's XML texts would look like comments to it
#ifndef Q_MOC_RUN
#include "XlsxFixture.h"
#endif

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>

namespace {

const QString kTemplates = QStringLiteral(COURTLOG_TEST_DATA "/../../../data/Templates/");

// What a country's templates call a side's totals: the label of the totals line of the printed reports
// (the stamped sheet and the XSL-FO report) and of the workbook, the heading of the points' column in
// the printed reports (in capitals or not; the minutes' is "MIN" in every country), and the heading of
// the personal fouls' column on the stamped sheet and in the workbook.
struct TCountry {
    const char* Code;
    QString Totals, WorkbookTotals, Points, SheetFouls, WorkbookFouls;
};

const QList<TCountry>& countries() {
    static const QList<TCountry> all = {
        {"EUR", "Team totals", "Totals", "PTS", "PF", "PF"},
        {"ITA", "Totali squadra", "Totali", "PT", "F", "FC"},
        {"USA", "Team totals", "Totals", "PTS", "PF", "PF"},
    };
    return all;
}

const TCountry& country(const QString& code) {
    return *std::find_if(countries().begin(), countries().end(),
                         [&](const TCountry& c) { return code == QLatin1String(c.Code); });
}

enum TExport { exHtmlPage, exWorkbook, exStampedSheet, exTextReport, exSheetReport, exFoReport };

// The figures of each side's totals line, the own side's first: its minutes and its points as the export
// prints them, and its personal fouls where asked; no figures for a side whose totals the export leaves
// out.
using TTotals = QList<QStringList>;

// The totals lines of a PDF's box scores, top down: the words under the minutes', the points' and,
// when it is named, the fouls' headings (the nearest ones above the line) beside the totals' label.
TTotals printedTotals(const QString& pdf, const TCountry& where, const QString& fouls = QString()) {
    const QList<PdfFixture::Word> words = PdfFixture::Words(pdf);
    const QStringList label = where.Totals.split(u' ');
    const QStringList titles{QStringLiteral("MIN"), where.Points, fouls};
    const int columns = fouls.isEmpty() ? 2 : 3;
    QList<PdfFixture::Word> labels;
    QList<PdfFixture::Word> headings[3];
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        if (words[i].Text == label[0] && words[i + 1].Text == label[1] &&
            qAbs(words[i].YMax - words[i + 1].YMax) < 2)
            labels << words[i];
        for (int column = 0; column < columns; ++column)
            if (words[i].Text.compare(titles[column], Qt::CaseInsensitive) == 0) headings[column] << words[i];
    }
    std::sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a.YMax < b.YMax; });
    TTotals totals;
    for (const PdfFixture::Word& line : labels) {
        QStringList figures;
        for (int column = 0; column < columns; ++column) {
            const PdfFixture::Word* heading = nullptr;
            for (const PdfFixture::Word& h : headings[column])
                if (h.YMax < line.YMin && (!heading || h.YMax > heading->YMax)) heading = &h;
            QString figure;
            const double middle = (line.YMin + line.YMax) / 2;
            for (const PdfFixture::Word& word : words) {
                const double centre = (word.XMin + word.XMax) / 2;
                if (heading && centre > heading->XMin - 6 && centre < heading->XMax + 6 &&
                    qAbs((word.YMin + word.YMax) / 2 - middle) < 4)
                    figure = word.Text;
            }
            figures << figure;
        }
        totals << figures;
    }
    return totals;
}

} // namespace

class TestSingleTeamTotals : public PanelFixture::PanelTest {
    Q_OBJECT

    QTemporaryDir m_templates;
    std::unique_ptr<QTemporaryDir> m_folder;
    QList<ShippedTemplates::TShippedTemplate> m_html;
    std::shared_ptr<TOfficeUnoSuite> m_bridge;
    TVaultPtr<TQXGame> m_game;

    QString gameFile() const { return m_folder->filePath(QStringLiteral("Final.qxgame")); }
    const TQXTeam& side(bool own) const { return own ? *m_game->Team() : *m_game->Opponents(); }

    // To look at what an export made: COURTLOG_RENDER_DIR=/some/folder.
    static void keep(const QString& file, const QString& code) {
        if (const QString folder = qEnvironmentVariable("COURTLOG_RENDER_DIR"); !folder.isEmpty())
            QFile::copy(file, QDir(folder).filePath(code + u'_' + QFileInfo(file).fileName()));
    }

    // Two quarters of a minute with five of the own side on court: the own side's baskets recorded on
    // its players, the opponents' points clicked on the scoreboard as the scout clicks them (a right
    // click takes a point back), each quarter ended on the scoreboard once its clock has run out.
    void record() {
        m_game = EngineFixture::MakeGame(7, 0);
        m_game->SetDoubleTeam(false);
        m_game->SetUseShootingMap(false);
        m_game->SetRegular_quarter_count(2);
        m_game->SetRegular_Quarter_Duration(1);
        EngineFixture::LineUp(m_game.get(), m_game->Team(), 5);
        TfmTabellone board(nullptr, m_game.get());
        m_game->SetFrameTabellone(&board);
        board.Assign(m_game.get());
        board.show();
        QWidget* opponentsPoints = board.findChild<QWidget*>(QStringLiteral("stOpponentsPoints"));
        QVERIFY(opponentsPoints);
        const auto press = [&board](const char* name) {
            QToolButton* button = board.findChild<QToolButton*>(QLatin1String(name));
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        };
        QWidget* opponentsFouls = board.findChild<QWidget*>(QStringLiteral("stFoulsOpponents"));
        QVERIFY(opponentsFouls);
        // the opponents' fouls of each quarter as the scout clicks them (a right click takes one back)
        const QList<std::tuple<int, int, int>> quarters = {{14, 9, 2}, {13, 10, 3}};
        for (const auto& [own, opponents, fouls] : quarters) {
            press("tbStart");
            QVERIFY(m_game->Timer_active());
            EngineFixture::Ticks(m_game.get(), 20);
            PeriodGames::Score(m_game->Team(), own);
            for (int i = 0; i <= opponents; ++i)
                QTest::mouseClick(opponentsPoints, Qt::LeftButton);
            QTest::mouseClick(opponentsPoints, Qt::RightButton);
            for (int i = 0; i <= fouls; ++i)
                QTest::mouseClick(opponentsFouls, Qt::LeftButton);
            QTest::mouseClick(opponentsFouls, Qt::RightButton);
            EngineFixture::Ticks(m_game.get(), 41);
            TScriptedDialogs dialogs;
            if (m_game->IsDecided()) dialogs.ExpectMessage(mrYes, QXConsts::MsgConfermaTerminePartita());
            press("tbNext");
            QVERIFY(dialogs.VerifyDone());
        }
        m_game->SetFrameTabellone(nullptr);
        QVERIFY(m_game->IsTerminata());
        QCOMPARE(m_game->Team()->Points(), 27);
        QCOMPARE(m_game->Opponents()->Points(), 19);
        QCOMPARE(m_game->Opponents()->PlayersCount(), 0);
        QCOMPARE(m_game->Quarters(0)->Opponents_Fouls(), 2);
        QCOMPARE(m_game->Quarters(1)->Opponents_Fouls(), 3);
    }

    // The totals lines of the export of the kind made with the country's templates for the game.
    TTotals totalsOf(TExport kind, const TCountry& where) {
        const QString code = QString::fromLatin1(where.Code);
        const auto list = TQXTemplateList::Open(kTemplates + code + u'/');
        switch (kind) {
        case exHtmlPage:
            return htmlTotals(code);
        case exWorkbook: {
            const QString workbook =
                DExportSpreadsheet::ExportPartitaSpreadsheet(*m_game, gameFile(), 0, *list);
            keep(workbook, code);
            return workbookTotals(workbook, where);
        }
        case exStampedSheet: {
            const QString pdf = m_folder->filePath(QStringLiteral("GameSheet_Final.pdf"));
            ShippedPdfReports::StampGameSheet(*m_game, *list, pdf);
            keep(pdf, code);
            return printedTotals(pdf, where, where.SheetFouls);
        }
        case exTextReport:
        case exSheetReport:
            return officeTotals(kind == exSheetReport, *list, code);
        case exFoReport:
            return foTotals(*list, where);
        }
        return {};
    }

    // The page of the country's game report: each box score's heading names its side, its footer's
    // first line is the side's totals.
    TTotals htmlTotals(const QString& code) {
        const auto shipped = std::find_if(m_html.begin(), m_html.end(), [&](const auto& t) {
            return t.Section == code + QStringLiteral("HTMLGameReport");
        });
        if (shipped == m_html.end()) return {{QStringLiteral("no template")}};
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenUrl(QStringLiteral(".htm"));
        QXGameExports::ExportHtml({nullptr, m_game.get(), gameFile(), shipped->Index});
        dialogs.VerifyDone();
        const QString file = m_folder->filePath(QStringLiteral("GameReport_Final.htm"));
        keep(file, code);
        const QString page = QString::fromUtf8(ReadFile(file));
        static const QRegularExpression box(
            QStringLiteral(
                "<section class=\"box-score\">\\s*<h2>(.*?)</h2>.*?<tr class=\"totals\">\\s*"
                "<th[^>]*>[^<]*</th>\\s*<td[^>]*>([^<]*)</td>\\s*<td class=\"points\">([^<]*)</td>"),
            QRegularExpression::DotMatchesEverythingOption);
        TTotals totals(2);
        for (const QRegularExpressionMatch& match : box.globalMatch(page))
            for (const bool own : {true, false})
                if (match.captured(1).contains(side(own).Description()))
                    totals[own ? 0 : 1] = QStringList{match.captured(2), match.captured(3)};
        return totals;
    }

    // The box score sheets, the workbook's second and third, as the office suite computes them; the
    // totals' label stands over the number, the names and the minutes. The fouls' figure stands under
    // its heading.
    TTotals workbookTotals(const QString& workbook, const TCountry& where) {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty()) return {{QStringLiteral("no office suite")}};
        QTemporaryDir computed;
        if (!XlsxFixture::convertToCsv(soffice, workbook, computed))
            return {{QStringLiteral("not computed")}};
        static const QRegularExpression sheetName(QStringLiteral("<sheet name=\"([^\"]*)\""));
        QStringList sheets;
        for (const QRegularExpressionMatch& match : sheetName.globalMatch(
                 QString::fromUtf8(XlsxFixture::part(ReadFile(workbook), QStringLiteral("xl/workbook.xml")))))
            sheets << match.captured(1);
        TTotals totals;
        for (const int sheet : {1, 2}) {
            QStringList figures;
            const QString csv = computed.filePath(QFileInfo(workbook).completeBaseName() + u'-' +
                                                  sheets.value(sheet) + QStringLiteral(".csv"));
            qsizetype fouls = -1;
            for (const QStringList& line : XlsxFixture::csvLines(csv)) {
                if (fouls < 0) fouls = line.indexOf(where.WorkbookFouls);
                if (line.value(0) == where.WorkbookTotals)
                    figures = QStringList{line.value(3), line.value(4), line.value(fouls)};
            }
            totals << figures;
        }
        return totals;
    }

    // The office report of the country's text or spreadsheet template, as the main window makes it (the
    // one-team game's template file), read back from the package the suite wrote: the text's tables of
    // the sides' totals, the last row of each side's range of the sheet.
    TTotals officeTotals(bool spreadsheet, const TQXTemplateList& list, const QString& code) {
        const QString extension = spreadsheet ? QStringLiteral(".ots") : QStringLiteral(".ott");
        const int index = ShippedPdfReports::OfficeTemplateIndex(list, extension, m_game->DoubleTeam());
        if (index < 0) return {{QStringLiteral("no template") + extension}};
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenUrl(QStringLiteral("GameReport_Final"));
        const QString document = DOfficeReport::StampaPartitaOffice(*m_game, gameFile(), index, list);
        dialogs.VerifyDone();
        keep(document, code);
        const OdfContent::TOdfContent content(document);
        const QStringList columns{QStringLiteral("Played_Time"), QStringLiteral("Total_Points"),
                                  QStringLiteral("KO_PF")};
        TTotals totals;
        if (!spreadsheet) {
            // the totals' label stands under the number and the name, the side's figures under the rest
            const QStringList titles = content.Table(QStringLiteral("TeamDetailRows")).value(0);
            for (const char* table : {"TeamTotals", "OpponentsTotals"}) {
                const QStringList line = content.Table(QLatin1String(table)).value(0);
                QStringList figures;
                for (const QString& column : columns)
                    figures << line.value(titles.indexOf(column) - 1);
                totals << figures;
            }
            return totals;
        }
        // every title cell of both ranges names its attribute in its comment, the team's first
        const QStringList titles = content.Annotations();
        for (const char* range : {"TeamDetailRows", "OpponentsDetailRows"}) {
            const OdfContent::TAddress at =
                OdfContent::Address(content.NamedRange(QLatin1String(range)).value_or(QString()));
            QStringList figures;
            for (const QString& column : columns)
                figures << content.Cell(at.Sheet, OdfContent::ColumnOf(at.Cell) + int(titles.indexOf(column)),
                                        at.LastRow - 1);
            totals << figures;
        }
        return totals;
    }

    // The XSL-FO export's data through the country's style sheet, laid out by the formatting engine.
    TTotals foTotals(const TQXTemplateList& list, const TCountry& where) {
        if (!ShippedPdfReports::HasFoEngine()) return {{QStringLiteral("no formatting engine")}};
        TTemplateOptions options;
        QString style, xsl;
        list.GetTemplateFileOptions(ttFO, 1, options, style, xsl, m_game->DoubleTeam());
        const QString pdf =
            ShippedPdfReports::LayOutFoReport(*m_game, xsl, m_folder->filePath(QStringLiteral("Final.xml")));
        keep(pdf, QString::fromLatin1(where.Code) + QStringLiteral("_FO"));
        TTotals totals = printedTotals(pdf, where);
        while (totals.size() < 2)
            totals << QStringList();
        return totals;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_templates.isValid());
        m_html = ShippedTemplates::InstallHtmlTemplates(m_templates.path());
        m_bridge = std::make_shared<TOfficeUnoSuite>();
        OfficeSuite::Install(m_bridge);
        record();
    }
    void cleanupTestCase() {
        DOfficeReport::DestroyModule();
        m_game.reset();
        OfficeFake::ReleaseInstalledSuite();
        m_bridge->Shutdown();
        m_bridge.reset();
    }
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
    }

    // Every export of the game in every country: the own side's totals, under its players, are its
    // minutes on court, its score and its players' fouls (none); the opponents', where the export prints
    // their box score, are their score beside no time played (the dash, as for a player who did not
    // play) and the fouls the scout recorded for them, and nothing where it leaves the box out. The
    // workbook's totals line has no minutes: its label spans their column. The reports that leave the
    // opponents' box out are read for the minutes and the points alone.
    void eachSideTotalledAsTheScore_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("opponentsBox");
        QTest::addColumn<bool>("minutes");
        const QList<std::tuple<const char*, TExport, bool, bool>> exports = {
            {"HTML page", exHtmlPage, false, true},        {"workbook", exWorkbook, true, false},
            {"stamped sheet", exStampedSheet, true, true}, {"text report", exTextReport, true, true},
            {"sheet report", exSheetReport, true, true},   {"XSL-FO report", exFoReport, false, true}};
        for (const TCountry& where : countries())
            for (const auto& [name, kind, opponentsBox, minutes] : exports)
                QTest::addRow("%s, %s", where.Code, name)
                    << QString::fromLatin1(where.Code) << int(kind) << opponentsBox << minutes;
    }
    void eachSideTotalledAsTheScore() {
        QFETCH(QString, code);
        QFETCH(int, kind);
        QFETCH(bool, opponentsBox);
        QFETCH(bool, minutes);
        const TTotals totals = totalsOf(TExport(kind), country(code));
        TTotals score{{minutes ? QStringLiteral("10:00") : QString(), QString::number(side(true).Points())},
                      opponentsBox ? QStringList{minutes ? QStringLiteral("–") : QString(),
                                                 QString::number(side(false).Points())}
                                   : QStringList()};
        if (opponentsBox) {
            score[0] << QStringLiteral("0");
            score[1] << QStringLiteral("5");
        }
        QCOMPARE(totals, score);
    }
};

QTEST_MAIN(TestSingleTeamTotals)
#include "tst_SingleTeamTotals.moc"
