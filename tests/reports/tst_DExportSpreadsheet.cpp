// The spreadsheet export of a game through the shipped template: the seven tables, each sheet of the
// workbook read back from its XML, the previous workbook kept when an export fails, and the office suite
// opening the result.

#include "reports/spreadsheet/DExportSpreadsheet.h"

#include "app/config/QXConfig.h"
#include "model/EngineFixture.h"
#include "model/MScoring.h"
#include "platform/DateTime.h"
#include "common/TestFiles.h"
#include "SampleGame.h"

// moc reads no raw string: the fixture's XML texts would look like comments to it
#ifndef Q_MOC_RUN
#include "XlsxFixture.h"
#endif

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

#include <limits>

using namespace XlsxFixture;

namespace {

const QString kItaly = QStringLiteral(COURTLOG_TEST_DATA "/../../../data/Templates/ITA/");

// A game of three own players and two opponents, with a made two-pointer and a long played time.
TVaultPtr<TQXGame> makeGame(int opponents) {
    TVaultPtr<TQXGame> game = EngineFixture::MakeGame(3, opponents);
    game->SetSeason(QStringLiteral("2026"));
    game->SetCompetition(QStringLiteral("League"));
    game->SetTurn(QStringLiteral("7"));
    game->SetPlace(QStringLiteral("Arena"));
    game->SetDate_Time(DateTime::EncodeDateTime(2026, 3, 1, 20, 30, 0, 0));
    game->Team()->SetCoach(QStringLiteral("Rossi"));
    game->Scoring_Rules()->SetDescription(QStringLiteral("Standard"));
    EngineFixture::Record(game->Team()->Players(1), QStringLiteral("OK_T2"));
    game->Team()->Players(0)->SetPlayed_Time(MScoring::SecondsToTime(63 * 60 + 5));
    return game;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestDExportSpreadsheet : public ModelFixture::ModelTest {
    Q_OBJECT

    QTemporaryDir dir;

    QString gameFile() const { return dir.filePath(QStringLiteral("Final.qxgame")); }

    QString exportItalian(TQXGame& game) {
        const auto templates = TQXTemplateList::Open(kItaly);
        return DExportSpreadsheet::ExportPartitaSpreadsheet(game, gameFile(), 0, *templates);
    }

private slots:
    // The tables the template sees, by their names: one record of the game, of each side and of the
    // rules, a record per player in roster order and per quarter. The played time is computed as total
    // minutes and seconds.
    void tablesOfTheGame() {
        const TVaultPtr<TQXGame> game = makeGame(2);
        TdmExportSpreadsheet module;
        const XlsxTemplate::TTemplate tables = module.Tables(*game);
        const QList<std::pair<QString, qsizetype>> counts{
            {QStringLiteral("Partita"), 1},
            {QStringLiteral("Team"), 1},
            {QStringLiteral("TeamDetail"), 3},
            {QStringLiteral("Opponents"), 1},
            {QStringLiteral("OpponentsDetail"), 2},
            {QStringLiteral("Scoring"), 1},
            {QStringLiteral("Quarters"), game->QuartersCount()}};
        for (const auto& [name, count] : counts) {
            QVERIFY2(tables.Table(name), qPrintable(name));
            QCOMPARE(tables.Table(name)->Records.size(), count);
        }
        const XlsxTemplate::TTable* players = tables.Table(QStringLiteral("TeamDetail"));
        const qsizetype played = players->Fields.indexOf(QStringLiteral("Played_Time_str"));
        const qsizetype points = players->Fields.indexOf(QStringLiteral("Total_Points"));
        QVERIFY(played >= 0 && points >= 0);
        QCOMPARE(players->Records[0][played].Value.toString(), QStringLiteral("63:05"));
        // a player who did not play: the dash every report prints
        QCOMPARE(players->Records[1][played].Value.toString(), QStringLiteral("–"));
        QCOMPARE(players->Records[1][points].Value.toInt(), 2);
        // a date stays a date: days since 1899-12-30
        const XlsxTemplate::TTable* partita = tables.Table(QStringLiteral("Partita"));
        const qsizetype date = partita->Fields.indexOf(QStringLiteral("Date_Time"));
        QCOMPARE(partita->Records[0][date].Value.typeId(), QMetaType::Double);
        QCOMPARE(partita->Records[0][date].Value.toDouble(), game->Date_Time());
    }

    // The shipped template filled over the game, sheet by sheet: the game's header and its quarters, the
    // box score of each side with a row per player and the side's totals (its points as the score has
    // them, its team rebounds, from the quarters, on the line below and among the rebounds), the rules;
    // no tag is left.
    void shippedTemplateSheetBySheet() {
        const TVaultPtr<TQXGame> game = makeGame(2);
        const QString output = exportItalian(*game);
        QCOMPARE(output, dir.filePath(QStringLiteral("Tabellino_Final.xlsx")));
        const QByteArray zip = readAll(output);
        // to look at the workbook: COURTLOG_KEEP_WORKBOOK=/some/folder
        if (const QString keep = qEnvironmentVariable("COURTLOG_KEEP_WORKBOOK"); !keep.isEmpty())
            WriteFile(QDir(keep).filePath(QFileInfo(output).fileName()), zip);

        const TSheetContent partita = sheet(zip, 1);
        QCOMPARE(partita.Cells.value(QStringLiteral("A1")), QStringLiteral("s:Lions - Tigers"));
        QCOMPARE(partita.Cells.value(QStringLiteral("B3")), QStringLiteral("s:League"));
        QCOMPARE(partita.Cells.value(QStringLiteral("B7")),
                 QStringLiteral("n:%1").arg(game->Date_Time(), 0, 'g', 17));
        QCOMPARE(partita.Cells.value(QStringLiteral("B10")), QStringLiteral("n:2"));
        QCOMPARE(partita.Cells.value(QStringLiteral("A11")), QStringLiteral("s:Tigers"));
        const int quarters = game->QuartersCount();
        QVERIFY(quarters > 0);
        QCOMPARE(partita.Cells.value(QStringLiteral("A16")),
                 QStringLiteral("s:") + game->Quarters(0)->Description());
        QCOMPARE(partita.Cells.value(QStringLiteral("B16")),
                 QStringLiteral("n:%1").arg(game->Quarters(0)->Durata_minuti()));
        const QString totals = QString::number(16 + quarters);
        QCOMPARE(partita.Cells.value(u'B' + totals), QStringLiteral("f:SUM(B15:B%1)").arg(15 + quarters));
        // each side's points of the quarter, score, fouls and team rebounds under its name
        QCOMPARE(partita.Cells.value(QStringLiteral("F16")),
                 QStringLiteral("n:%1").arg(game->Quarters(0)->Team_TeamRebs()));
        QCOMPARE(partita.Cells.value(QStringLiteral("I16")),
                 QStringLiteral("n:%1").arg(game->Quarters(0)->Opponents_Fouls()));
        QCOMPARE(partita.Cells.value(u'J' + totals), QStringLiteral("f:SUM(J15:J%1)").arg(15 + quarters));
        // the team rebounds of a side: its column of the quarters' band on the game sheet, summed
        const auto teamRebounds = [quarters](QChar column) {
            return QStringLiteral("f:SUM(Partita!%1%2:%1%3)").arg(column).arg(16).arg(15 + quarters);
        };

        const TSheetContent team = sheet(zip, 2);
        QCOMPARE(team.Cells.value(QStringLiteral("A1")), QStringLiteral("s:Lions"));
        QCOMPARE(team.Cells.value(QStringLiteral("A3")), QStringLiteral("s:Allenatore: Rossi"));
        for (int i = 0; i < 3; ++i) {
            const QString r = QString::number(6 + i);
            QCOMPARE(team.Cells.value(u'A' + r), QStringLiteral("n:%1").arg(4 + i));
            QCOMPARE(team.Cells.value(u'B' + r), QStringLiteral("s:Player %1").arg(i + 1));
            QCOMPARE(team.Cells.value(u'H' + r), QStringLiteral("f:IF(G%1>0,F%1/G%1,\"\")").arg(r));
        }
        QCOMPARE(team.Cells.value(QStringLiteral("D6")), QStringLiteral("s:63:05"));
        QCOMPARE(team.Cells.value(QStringLiteral("E7")), QStringLiteral("n:2"));
        QCOMPARE(team.Cells.value(QStringLiteral("E9")), QStringLiteral("n:2"));
        QCOMPARE(team.Cells.value(QStringLiteral("F9")), QStringLiteral("f:SUM(F5:F8)"));
        QVERIFY(team.Merges.contains(QStringLiteral("A9:D9")));
        QCOMPARE(team.Cells.value(QStringLiteral("Q9")), QStringLiteral("f:SUM(Q5:Q8)+Q10"));
        QCOMPARE(team.Cells.value(QStringLiteral("A10")), QStringLiteral("s:Rimbalzi di squadra"));
        QCOMPARE(team.Cells.value(QStringLiteral("Q10")), teamRebounds(u'F'));

        const TSheetContent opponents = sheet(zip, 3);
        QCOMPARE(opponents.Cells.value(QStringLiteral("A1")), QStringLiteral("s:Tigers"));
        QCOMPARE(opponents.Cells.value(QStringLiteral("A7")), QStringLiteral("n:11"));
        QCOMPARE(opponents.Cells.value(QStringLiteral("E8")), QStringLiteral("n:0"));
        QCOMPARE(opponents.Cells.value(QStringLiteral("F8")), QStringLiteral("f:SUM(F5:F7)"));
        QCOMPARE(opponents.Cells.value(QStringLiteral("Q9")), teamRebounds(u'J'));

        const TSheetContent rules = sheet(zip, 4);
        QVERIFY2(rules.Cells.value(QStringLiteral("A1")).endsWith(QStringLiteral(": Standard")),
                 qPrintable(rules.Cells.value(QStringLiteral("A1"))));
        QCOMPARE(rules.Cells.value(QStringLiteral("B3")),
                 QStringLiteral("n:%1").arg(game->Regular_quarter_count()));

        for (const XlsxTemplatePackage::TPart& p : XlsxTemplatePackage::Read(zip, output))
            QVERIFY2(!p.Data.contains("&lt;#"), qPrintable(p.Name));
    }

    // Scores stored out of step with the counters (weights changed after the events, a document written
    // elsewhere) are not reported as stored: the players' records the template is given and each
    // player's row of the workbook hold the counters' scores under the game's current weights.
    void storedScoresAreNotTrusted() {
        const TVaultPtr<TQXGame> game = makeGame(2);
        EngineFixture::SetSomeCounters(game.get());
        EngineFixture::MakeScoresStale(game.get());
        TdmExportSpreadsheet module;
        const XlsxTemplate::TTemplate tables = module.Tables(*game);
        for (const auto& [name, team] : {std::pair{QStringLiteral("TeamDetail"), game->Team()},
                                         std::pair{QStringLiteral("OpponentsDetail"), game->Opponents()}}) {
            const XlsxTemplate::TTable* players = tables.Table(name);
            const qsizetype score = players->Fields.indexOf(QStringLiteral("Score"));
            QVERIFY(score >= 0);
            for (int i = 0; i < team->PlayersCount(); ++i)
                QCOMPARE(players->Records[i][score].Value.toInt(),
                         EngineFixture::ExpectedScore(team->Players(i)));
        }

        EngineFixture::MakeScoresStale(game.get());
        const QByteArray zip = readAll(exportItalian(*game));
        for (const auto& [number, team] : {std::pair{2, game->Team()}, std::pair{3, game->Opponents()}}) {
            const TSheetContent box = sheet(zip, number);
            // the score's column, by its heading
            const QString heading = box.Cells.key(QStringLiteral("s:Val"));
            QVERIFY2(heading.endsWith(u'5'), qPrintable(heading));
            const QString column = heading.chopped(1);
            for (int i = 0; i < team->PlayersCount(); ++i)
                QCOMPARE(box.Cells.value(column + QString::number(6 + i)),
                         QStringLiteral("n:%1").arg(EngineFixture::ExpectedScore(team->Players(i))));
        }
    }

    // Opponents without players, whose points the scoreboard keeps (a one-team game), give an empty box
    // score whose totals still add up, and total the points as the score does.
    void opponentsWithoutPlayers() {
        const TVaultPtr<TQXGame> game = makeGame(0);
        game->Opponents()->SetPoints(game->Opponents()->Points() + 5);
        const QByteArray zip = readAll(exportItalian(*game));
        QCOMPARE(sheet(zip, 1).Cells.value(QStringLiteral("B11")), QStringLiteral("n:5"));
        const TSheetContent opponents = sheet(zip, 3);
        QCOMPARE(opponents.Rows.last(), 7);
        QCOMPARE(opponents.Cells.value(QStringLiteral("A6")), QStringLiteral("s:Totali"));
        QCOMPARE(opponents.Cells.value(QStringLiteral("E6")), QStringLiteral("n:5"));
        QCOMPARE(opponents.Cells.value(QStringLiteral("F6")), QStringLiteral("f:SUM(F5:F5)"));
        QCOMPARE(opponents.Cells.value(QStringLiteral("Q6")), QStringLiteral("f:SUM(Q5:Q5)+Q7"));
    }

    // A second export replaces the first workbook.
    void exportingTwiceOverwrites() {
        const TVaultPtr<TQXGame> game = makeGame(2);
        exportItalian(*game);
        game->Team()->SetDescription(QStringLiteral("Bears"));
        const QString output = exportItalian(*game);
        QCOMPARE(sheet(readAll(output), 2).Cells.value(QStringLiteral("A1")), QStringLiteral("s:Bears"));
    }

    // An export that fails leaves the previous workbook as it was, and no half-written file beside it.
    // A workbook that cannot be replaced (here a folder of its name, which not even the superuser
    // overwrites) is reported by its name.
    void failedExportKeepsThePreviousWorkbook_data() {
        QTest::addColumn<QString>("templateFile");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<QString>("message");
        QTest::newRow("template with a bad tag") << "Broken.xlsx" << false << "names no table";
        QTest::newRow("missing template") << "Missing.xlsx" << false << "Missing.xlsx";
        QTest::newRow("bands past the sheet's last row")
            << "TooLong.xlsx" << false << "past the last row of a sheet";
        QTest::newRow("workbook that cannot be replaced") << "Good.xlsx" << true << "Good_Final.xlsx";
    }
    void failedExportKeepsThePreviousWorkbook() {
        QFETCH(QString, templateFile);
        QFETCH(bool, blocked);
        QFETCH(QString, message);
        QTemporaryDir folder;
        WriteFile(folder.filePath(QStringLiteral("TemplateList.ini")),
                  QStringLiteral("[Spreadsheet]\r\n1=T\r\n\r\n[T]\r\nDesc=T\r\nFileName={Template}/%1\r\n")
                      .arg(templateFile)
                      .toUtf8());
        WriteFile(folder.filePath(QStringLiteral("Broken.xlsx")),
                  workbook({{row(1, str("A1", QStringLiteral("<#Nope.X>")))}}));
        // a row per player of the own side pushes the row below past the sheet's end
        WriteFile(
            folder.filePath(QStringLiteral("TooLong.xlsx")),
            workbook({{row(2, str("A2", QStringLiteral("<#band TeamDetail><#TeamDetail.Number><#endband>"))) +
                       row(1048575, num("A1048575", 1))}}));
        WriteFile(folder.filePath(QStringLiteral("Good.xlsx")),
                  workbook({{row(1, str("A1", QStringLiteral("<#Team.Description>")))}}));
        QTemporaryDir games;
        const QString output =
            games.filePath(QFileInfo(templateFile).completeBaseName() + QStringLiteral("_Final.xlsx"));
        const QString previous = blocked ? output + QStringLiteral("/inside") : output;
        if (blocked) QVERIFY(QDir().mkpath(output));
        WriteFile(previous, "previous");

        const TVaultPtr<TQXGame> game = makeGame(2);
        const auto templates = TQXTemplateList::Open(folder.path() + u'/');
        try {
            DExportSpreadsheet::ExportPartitaSpreadsheet(
                *game, games.filePath(QStringLiteral("Final.qxgame")), 0, *templates);
            QFAIL("the export succeeded");
        } catch (const Exception& error) {
            QVERIFY2(error.Message().contains(message), qPrintable(error.Message()));
        }
        QCOMPARE(readAll(previous), QByteArray("previous"));
        QCOMPARE(QDir(games.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(output).fileName()});
    }

    // A template as a spreadsheet program saves it (shared texts, its own styles and attributes) fills
    // like the one made by hand.
    void templateSavedByTheOfficeSuite() {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty()) QSKIP("no office suite on this machine");
        QTemporaryDir folder;
        QProcess office;
        office.start(soffice,
                     {profileOption(folder), QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                      QStringLiteral("xlsx:Calc MS Excel 2007 XML"), QStringLiteral("--outdir"),
                      folder.path(), kItaly + QStringLiteral("Spreadsheet/Tabellino.xlsx")});
        QVERIFY(office.waitForFinished(180000));
        QCOMPARE(office.exitCode(), 0);
        QVERIFY(readAll(folder.filePath(QStringLiteral("Tabellino.xlsx"))).contains("sharedStrings"));
        WriteFile(folder.filePath(QStringLiteral("TemplateList.ini")),
                  "[Spreadsheet]\r\n1=T\r\n\r\n[T]\r\nDesc=T\r\nFileName={Template}/Tabellino.xlsx\r\n");
        const TVaultPtr<TQXGame> game = makeGame(2);
        const auto templates = TQXTemplateList::Open(folder.path() + u'/');
        const QByteArray zip =
            readAll(DExportSpreadsheet::ExportPartitaSpreadsheet(*game, gameFile(), 0, *templates));
        const TSheetContent team = sheet(zip, 2);
        QCOMPARE(team.Cells.value(QStringLiteral("A1")), QStringLiteral("s:Lions"));
        QCOMPARE(team.Cells.value(QStringLiteral("A8")), QStringLiteral("n:6"));
        QCOMPARE(team.Cells.value(QStringLiteral("D6")), QStringLiteral("s:63:05"));
        QCOMPARE(team.Cells.value(QStringLiteral("E9")), QStringLiteral("n:2"));
        QCOMPARE(team.Cells.value(QStringLiteral("F9")), QStringLiteral("f:SUM(F5:F8)"));
        for (const XlsxTemplatePackage::TPart& p : XlsxTemplatePackage::Read(zip, QStringLiteral("result")))
            QVERIFY2(!p.Name.endsWith(QStringLiteral(".xml")) || !p.Data.contains("&lt;#"),
                     qPrintable(p.Name));
    }

    // The office suite opens the workbook and computes it: every sheet as text, the percentages among it.
    void officeSuiteOpensTheWorkbook() {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty()) QSKIP("no office suite on this machine");
        const TVaultPtr<TQXGame> game = makeGame(2);
        const QString output = exportItalian(*game);
        QTemporaryDir converted;
        QVERIFY(convertToCsv(soffice, output, converted));
        const QString base = converted.filePath(QStringLiteral("Tabellino_Final-"));
        const QString partita = QString::fromUtf8(readAll(base + QStringLiteral("Partita.csv")));
        QVERIFY2(partita.contains(QStringLiteral("Lions - Tigers")), qPrintable(partita));
        QVERIFY2(partita.contains(QStringLiteral("League")), qPrintable(partita));
        const QString team = QString::fromUtf8(readAll(base + QStringLiteral("Squadra.csv")));
        QVERIFY2(team.contains(QStringLiteral("63:05")), qPrintable(team));
        // the made two-pointer of one attempt: its percentage computed when the workbook opened, with
        // the one decimal every report shows
        QVERIFY2(team.contains(QStringLiteral("100.0%")), qPrintable(team));
        QVERIFY2(!team.contains(QStringLiteral("#")), qPrintable(team));
    }

    // A number wider than its column shows as "###" in a spreadsheet. The valuation's column of each
    // side's box score in every country's shipped workbook holds a player's largest evaluation within
    // the scoring rules and the side's sum of them, as long as a whole number gets.
    void shippedWorkbooksHoldTheLargestValuation_data() {
        QTest::addColumn<QString>("workbook");
        QTest::newRow("EUR") << "EUR/Spreadsheet/BoxScore.xlsx";
        QTest::newRow("ITA") << "ITA/Spreadsheet/Tabellino.xlsx";
        QTest::newRow("USA") << "USA/Spreadsheet/BoxScore.xlsx";
    }
    void shippedWorkbooksHoldTheLargestValuation() {
        QFETCH(QString, workbook);
        const QByteArray zip =
            readAll(QStringLiteral(COURTLOG_TEST_DATA "/../../../data/Templates/") + workbook);
        QVERIFY(!zip.isEmpty());
        // "-2147483648" in characters of the width of a digit, a column's unit
        const int largest = int(QString::number(std::numeric_limits<int>::min()).size());
        for (const int number : {2, 3}) {
            const TSheetContent box = sheet(zip, number);
            QString column;
            for (auto cell = box.Cells.cbegin(); cell != box.Cells.cend(); ++cell)
                if (cell.value().contains(QStringLiteral("Detail.Score>")))
                    column = cell.key().left(cell.key().indexOf(QRegularExpression(QStringLiteral("\\d"))));
            QVERIFY2(!column.isEmpty(), qPrintable(QString::number(number)));
            int index = 0;
            for (const QChar letter : column)
                index = index * 26 + (letter.unicode() - 'A' + 1);
            double width = 0;
            QXmlStreamReader reader(part(zip, QStringLiteral("xl/worksheets/sheet%1.xml").arg(number)));
            while (!reader.atEnd()) {
                reader.readNext();
                if (!reader.isStartElement() || reader.name() != u"col") continue;
                const auto at = reader.attributes();
                if (at.value(QLatin1String("min")).toInt() <= index &&
                    index <= at.value(QLatin1String("max")).toInt())
                    width = at.value(QLatin1String("width")).toDouble();
            }
            QVERIFY2(width >= largest,
                     qPrintable(
                         QStringLiteral("sheet %1, column %2: %3 wide").arg(number).arg(column).arg(width)));
        }
    }

    // The sample game, with long names, through each country's shipped workbook: the names wrap in their
    // cells (the sides', the coaches', the players'), never shrunk past reading, and their rows grow to
    // them; the percentages have one decimal; and as the office suite computes it, a side's totals are the
    // side's own figures: 37 rebounds, the team rebound among them, as the game counts them.
    void sampleGameInEveryCountry_data() {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("teamSheet");
        QTest::addColumn<QString>("totals");
        QTest::newRow("EUR") << "EUR"
                             << "Team"
                             << "Totals";
        QTest::newRow("ITA") << "ITA"
                             << "Squadra"
                             << "Totali";
        QTest::newRow("USA") << "USA"
                             << "Team"
                             << "Totals";
    }
    void sampleGameInEveryCountry() {
        QFETCH(QString, country);
        QFETCH(QString, teamSheet);
        QFETCH(QString, totals);
        const TVaultPtr<TQXGame> game = SampleGame::LoadWithLongNames();
        const TQXPlayer* benched = SampleGame::GiveRareCounters(*game);
        QVERIFY(benched);
        const auto templates = TQXTemplateList::Open(
            QStringLiteral(COURTLOG_TEST_DATA "/../../../data/Templates/") + country + u'/');
        const QString output = DExportSpreadsheet::ExportPartitaSpreadsheet(*game, gameFile(), 0, *templates);
        const QByteArray zip = readAll(output);
        // to look at the workbook: COURTLOG_KEEP_WORKBOOK=/some/folder
        if (const QString keep = qEnvironmentVariable("COURTLOG_KEEP_WORKBOOK"); !keep.isEmpty())
            WriteFile(QDir(keep).filePath(country + u'_' + QFileInfo(output).fileName()), zip);
        const QList<TCellFormat> formats = cellFormats(zip);
        const auto formatOf = [&formats](const TSheetContent& sheet, const QString& cell) {
            return formats.value(sheet.Styles.value(cell));
        };

        const TSheetContent partita = sheet(zip, 1);
        for (const char* name : {"A1", "A10", "A11", "C10", "G10", "C14", "G14"}) {
            const QStringList alignment = formatOf(partita, QLatin1String(name)).Alignment;
            QVERIFY2(alignment.contains(QStringLiteral("wrapText=1")) &&
                         !alignment.contains(QStringLiteral("shrinkToFit=1")),
                     name);
        }
        QCOMPARE(partita.Cells.value(QStringLiteral("G14")), QStringLiteral("s:") + SampleGame::kLongTeam);

        const TSheetContent team = sheet(zip, 2);
        const int players = game->Team()->PlayersCount();
        for (int row = 6; row < 6 + players; ++row)
            for (const QChar column : {u'B', u'C'})
                QVERIFY(formatOf(team, column + QString::number(row))
                            .Alignment.contains(QStringLiteral("wrapText=1")));
        for (const char* percent : {"H6", "K6", "N6"})
            QCOMPARE(formatOf(team, QLatin1String(percent)).NumberFormat, QStringLiteral("0.0%"));
        QCOMPARE(formatOf(team, QStringLiteral("H%1").arg(6 + players)).NumberFormat, QStringLiteral("0.0%"));

        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty()) QSKIP("no office suite on this machine");
        QTemporaryDir converted;
        QVERIFY(convertToCsv(soffice, output, converted));
        const QList<QStringList> lines = csvLines(converted.filePath(
            QFileInfo(output).completeBaseName() + u'-' + teamSheet + QStringLiteral(".csv")));
        const auto lineOf = [&lines](int column, const QString& text) {
            for (const QStringList& line : lines)
                if (line.value(column) == text) return line;
            return QStringList();
        };
        const QStringList sums = lineOf(0, totals);
        QVERIFY2(!sums.isEmpty(), qPrintable(totals));
        const TQXTeam& side = *game->Team();
        QVERIFY(side.Tot_TeamRebs() > 0);
        QCOMPARE(sums.value(4), QString::number(side.Points()));
        QCOMPARE(sums.value(16), QString::number(side.Total_Rebounds()));
        QCOMPARE(sums.value(16), QStringLiteral("37"));
        QCOMPARE(sums.value(22), QString::number(side.Counter(QStringLiteral("KO_PF"))));
        QCOMPARE(sums.value(25), QString::number(side.Score()));
        // every statistic the valuation weighs has a column, which the totals add up: the bench player's
        // rare counters, each in a column of its own
        const QStringList bench = lineOf(1, benched->PlayerSurname());
        for (const auto& [code, value] : SampleGame::kRareCounters) {
            const qsizetype column = bench.indexOf(QString::number(value), 1);
            QVERIFY2(column > 0, qPrintable(code + u' ' + bench.join(u',')));
            QCOMPARE(sums.value(column), QString::number(side.Counter(code)));
        }
        // one decimal, as the side's own percentage ("89.5")
        QCOMPARE(sums.value(7), side.CAvg_T1() + u'%');
        // the line below: the team rebounds
        QCOMPARE(lines.value(lines.indexOf(sums) + 1).value(16), QString::number(side.Tot_TeamRebs()));
        // the long name whole, and a player who did not play shown with the dash
        QCOMPARE(lineOf(1, SampleGame::kLongSurname).value(2), SampleGame::kLongName);
        for (int i = 0; i < side.PlayersCount(); ++i)
            if (side.Players(i)->PlayedSeconds() == 0)
                QCOMPARE(lineOf(1, side.Players(i)->PlayerSurname()).value(3), QStringLiteral("–"));
    }
};

QTEST_GUILESS_MAIN(TestDExportSpreadsheet)
#include "tst_DExportSpreadsheet.moc"
