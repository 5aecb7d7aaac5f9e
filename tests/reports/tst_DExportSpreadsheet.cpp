// The spreadsheet export of a game through the shipped template: the seven tables, each sheet of the
// workbook read back from its XML, the previous workbook kept when an export fails, and the office suite
// opening the result.

#include "reports/DExportSpreadsheet.h"

#include "app/QXConfig.h"
#include "model/EngineFixture.h"
#include "model/MScoring.h"
#include "platform/DateTime.h"
#include "common/TestFiles.h"

// moc reads no raw string: the fixture's XML texts would look like comments to it
#ifndef Q_MOC_RUN
#include "XlsxFixture.h"
#endif

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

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

// A profile of the office suite's own in the folder, so that suites started by other tests never share one.
QString profileOption(const QTemporaryDir& folder) {
    return QStringLiteral("-env:UserInstallation=") +
           QUrl::fromLocalFile(folder.filePath(QStringLiteral("profile"))).toString(QUrl::FullyEncoded);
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
        QCOMPARE(players->Records[1][played].Value.toString(), QStringLiteral("00:00"));
        QCOMPARE(players->Records[1][points].Value.toInt(), 2);
        // a date stays a date: days since 1899-12-30
        const XlsxTemplate::TTable* partita = tables.Table(QStringLiteral("Partita"));
        const qsizetype date = partita->Fields.indexOf(QStringLiteral("Date_Time"));
        QCOMPARE(partita->Records[0][date].Value.typeId(), QMetaType::Double);
        QCOMPARE(partita->Records[0][date].Value.toDouble(), game->Date_Time());
    }

    // The shipped template filled over the game, sheet by sheet: the game's header and its quarters, the
    // box score of each side with a row per player and totals over them, the rules; no tag is left.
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
        QCOMPARE(team.Cells.value(QStringLiteral("E9")), QStringLiteral("f:SUM(E5:E8)"));
        QVERIFY(team.Merges.contains(QStringLiteral("A9:D9")));

        const TSheetContent opponents = sheet(zip, 3);
        QCOMPARE(opponents.Cells.value(QStringLiteral("A1")), QStringLiteral("s:Tigers"));
        QCOMPARE(opponents.Cells.value(QStringLiteral("A7")), QStringLiteral("n:11"));
        QCOMPARE(opponents.Cells.value(QStringLiteral("E8")), QStringLiteral("f:SUM(E5:E7)"));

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

    // Opponents without players give an empty box score whose totals still add up.
    void opponentsWithoutPlayers() {
        const TVaultPtr<TQXGame> game = makeGame(0);
        const TSheetContent opponents = sheet(readAll(exportItalian(*game)), 3);
        QCOMPARE(opponents.Rows.last(), 6);
        QCOMPARE(opponents.Cells.value(QStringLiteral("A6")), QStringLiteral("s:Totali"));
        QCOMPARE(opponents.Cells.value(QStringLiteral("E6")), QStringLiteral("f:SUM(E5:E5)"));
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
        QCOMPARE(team.Cells.value(QStringLiteral("E9")), QStringLiteral("f:SUM(E5:E8)"));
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
        QProcess office;
        office.start(
            soffice,
            {profileOption(converted), QStringLiteral("--headless"), QStringLiteral("--convert-to"),
             QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1"),
             QStringLiteral("--outdir"), converted.path(), output});
        QVERIFY(office.waitForFinished(180000));
        QCOMPARE(office.exitCode(), 0);
        const QString base = converted.filePath(QStringLiteral("Tabellino_Final-"));
        const QString partita = QString::fromUtf8(readAll(base + QStringLiteral("Partita.csv")));
        QVERIFY2(partita.contains(QStringLiteral("Lions - Tigers")), qPrintable(partita));
        QVERIFY2(partita.contains(QStringLiteral("League")), qPrintable(partita));
        const QString team = QString::fromUtf8(readAll(base + QStringLiteral("Squadra.csv")));
        QVERIFY2(team.contains(QStringLiteral("63:05")), qPrintable(team));
        // the made two-pointer of one attempt: its percentage computed when the workbook opened
        QVERIFY2(team.contains(QStringLiteral("100%")), qPrintable(team));
        QVERIFY2(!team.contains(QStringLiteral("#")), qPrintable(team));
    }
};

QTEST_GUILESS_MAIN(TestDExportSpreadsheet)
#include "tst_DExportSpreadsheet.moc"
