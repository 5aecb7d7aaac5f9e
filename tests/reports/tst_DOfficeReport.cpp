// The office report of a game against the office suite in memory: where the document goes, every named
// cell of a spreadsheet template over the sample game, the player rows of both ranges and of both text
// tables, the text template's user fields, played times and decimals as the report's language writes
// them, the generic fill through the text producer and the structure editor, and what an error leaves.

#include "reports/office/DOfficeReport.h"

#include "app/config/QXConfig.h"
#include "app/main/QXExports.h"
#include "databinding/exposers/NVVaultPresentation.h"
#include "model/EngineFixture.h"
#include "model/MScoring.h"
#include "platform/FormatSettings.h"
#include "platform/SysUtils.h"
#include "reports/office/FStructureEditor.h"
#include "reports/office/OfficeSuite.h"
#include "reports/registration/ReportsRegistration.h"
#include "common/ModalCloser.h"
#include "common/ScriptedDialogs.h"
#include "common/TestFiles.h"
#include "reports/OfficeFakeSuite.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <QUrl>

#include <memory>

using OfficeFake::Document;

namespace {

const QString kSample =
    QStringLiteral(COURTLOG_TEST_DATA "/../../../data/Setup/Samples/Herons - Foxes.qxgame");

// The named cells a spreadsheet template can hold.
const QStringList kCellNames = {"Partita.Season",
                                "Partita.Competition",
                                "Partita.Turn",
                                "Partita.Place",
                                "Partita.Date_Time",
                                "Partita.Regular_quarter_count",
                                "Partita.Regular_Quarter_Duration",
                                "Partita.Durata_tempo_supplementare",
                                "Partita.Bonus_fouls",
                                "Partita.Num_Players_Available",
                                "Partita.Num_Players",
                                "Partita.Fouls_for_expulsion",
                                "Partita.Status",
                                "Partita.Tempo",
                                "Partita.Timer",
                                "Team.Description",
                                "Team.Description_Top",
                                "Team.Points",
                                "Team.Coach",
                                "Team.Team_manager",
                                "Opponents.Description",
                                "Opponents.Description_Top",
                                "Opponents.Points",
                                "Opponents.Coach",
                                "Team.1Q",
                                "Team.2Q",
                                "Team.3Q",
                                "Team.4Q",
                                "Team.1ts",
                                "Team.2ts",
                                "Team.3ts",
                                "Team.4ts",
                                "Opponents.1Q",
                                "Opponents.2Q",
                                "Opponents.3Q",
                                "Opponents.4Q",
                                "Opponents.1ts",
                                "Opponents.2ts",
                                "Opponents.3ts",
                                "Opponents.4ts",
                                "Team.1Q_Partial",
                                "Team.2Q_Partial",
                                "Team.3Q_Partial",
                                "Team.4Q_Partial",
                                "Team.1ts_Partial",
                                "Team.2ts_Partial",
                                "Team.3ts_Partial",
                                "Team.4ts_Partial",
                                "Opponents.1Q_Partial",
                                "Opponents.2Q_Partial",
                                "Opponents.3Q_Partial",
                                "Opponents.4Q_Partial",
                                "Opponents.1ts_Partial",
                                "Opponents.2ts_Partial",
                                "Opponents.3ts_Partial",
                                "Opponents.4ts_Partial",
                                "Scoring.OK_T1",
                                "Scoring.OK_T2",
                                "Scoring.OK_T3",
                                "Scoring.KO_T1",
                                "Scoring.KO_T2",
                                "Scoring.KO_T3",
                                "Scoring.RO",
                                "Scoring.RD",
                                "Scoring.PR",
                                "Scoring.A",
                                "Scoring.F",
                                "Scoring.FT",
                                "Scoring.PP",
                                "Scoring.OK_BS",
                                "Scoring.KO_BA",
                                "Scoring.OK_FA"};

// What each named cell of a sheet shows over the game, worked out from the model's own values.
QMap<QString, QString> expectedCells(const TQXGame& game) {
    QMap<QString, QString> cells;
    const auto number = [](int value) { return QString::number(value); };
    cells["Partita.Season"] = game.Season();
    cells["Partita.Competition"] = game.Competition();
    cells["Partita.Turn"] = game.Turn();
    cells["Partita.Place"] = game.Place();
    // the date itself, for the cell's format to show
    cells["Partita.Date_Time"] = FloatToStr(game.Date_Time(), FormatSettings::Invariant());
    cells["Partita.Regular_quarter_count"] = number(game.Regular_quarter_count());
    cells["Partita.Regular_Quarter_Duration"] = number(game.Regular_Quarter_Duration());
    cells["Partita.Durata_tempo_supplementare"] = number(game.Extratime_Duration());
    cells["Partita.Bonus_fouls"] = number(game.Bonus_Fouls());
    cells["Partita.Num_Players_Available"] = number(game.Num_Players_Available());
    cells["Partita.Num_Players"] = number(game.Num_Players());
    cells["Partita.Fouls_for_expulsion"] = number(game.Fouls_for_expulsion());
    cells["Partita.Status"] = MScoring::StatusPartitaToStr(game.StatusEnum());
    const TQXQuarter* quarter = game.GetCurrentQuarter();
    cells["Partita.Tempo"] = quarter->Description();
    cells["Partita.Timer"] =
        QTime(0, 0).addSecs(MScoring::TimeToSeconds(quarter->Timer())).toString(QStringLiteral("hh:mm:ss"));
    for (const TQXTeam* team : {game.Team(), game.Opponents()}) {
        const bool own = team == game.Team();
        const QString side = own ? QStringLiteral("Team.") : QStringLiteral("Opponents.");
        cells[side + "Description"] = team->Description();
        cells[side + "Description_Top"] = team->Description();
        cells[side + "Points"] = number(team->Points());
        cells[side + "Coach"] = team->Coach();
        if (own) cells[side + "Team_manager"] = team->Team_manager();
        // the running score at the end of each regular quarter and of each extra time, counted within its
        // kind, and the points of that period; nothing for one not played
        QList<const TQXQuarter*> periods[2];
        for (int i = 0; i < game.QuartersCount(); ++i)
            periods[game.Quarters(i)->Extratime()] << game.Quarters(i);
        for (int n = 1; n <= 8; ++n) {
            const bool extratime = n > 4;
            const int ordinal = extratime ? n - 4 : n;
            const QString name = side + QString::number(ordinal) + (extratime ? "ts" : "Q");
            const TQXQuarter* q = periods[extratime].value(ordinal - 1);
            cells[name] = !q ? QString() : number(own ? q->TeamPoints() : q->Opponents_Points());
            cells[name + "_Partial"] =
                !q ? QString() : number(own ? q->Team_Partial_Points() : q->Opponents_Partial_Points());
        }
    }
    const TQXScoring* rules = game.Scoring_Rules();
    const QList<std::pair<QString, QString>> weights = {
        {"OK_T1", "OK_T1"}, {"OK_T2", "OK_T2"}, {"OK_T3", "OK_T3"}, {"KO_T1", "KO_T1"},
        {"KO_T2", "KO_T2"}, {"KO_T3", "KO_T3"}, {"RO", "OK_OFF"},   {"RD", "OK_DEF"},
        {"PR", "OK_ST"},    {"A", "OK_AST"},    {"F", "KO_PF"},     {"FT", "KO_TF"},
        {"PP", "KO_TO"},    {"OK_BS", "OK_BS"}, {"KO_BA", "KO_BA"}, {"OK_FA", "OK_FA"}};
    for (const auto& [cell, code] : weights)
        cells["Scoring." + cell] = number(rules->Weight(code));
    return cells;
}

// "$Sheet1.$A$100:$E$102" -> first and last row (1-based).
std::pair<int, int> rangeRows(const QString& content) {
    static const QRegularExpression rows(QStringLiteral("\\$(\\d+):\\$[A-Z]+\\$(\\d+)$"));
    const QRegularExpressionMatch match = rows.match(content);
    return {match.captured(1).toInt(), match.captured(2).toInt()};
}

// A played time in the text: minutes and seconds, the dash for a player who did not play.
QString playedText(int seconds) {
    if (seconds == 0) return QStringLiteral("–");
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

class TestDOfficeReport : public ModelFixture::ModelTest {
    Q_OBJECT

    std::shared_ptr<TOfficeFakeSuite> suite;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<TQXTemplateList> templates;
    std::unique_ptr<TScriptedDialogs> dialogs;
    TVaultPtr<TQXGame> game;

    QString path(const QString& name) const { return folder->filePath(name); }
    QString gameFile() const { return path(QStringLiteral("games/Final.qxgame")); }

    // The list of the folder's templates: 1 a spreadsheet, 2 a text document, both filled by the report
    // itself; 3 a text document filled by the producer.
    void writeTemplateList() {
        WriteFile(path("TemplateList.ini"), "[Office]\n1=Sheet\n2=Text\n3=Generic\n"
                                            "[Sheet]\nDesc=Sheet\nFileName={Template}/Game.ots\n"
                                            "FileNameDoubleTeam={Template}/Game.ots\nCustomProducer=1\n"
                                            "[Text]\nDesc=Text\nFileName={Template}/Game.ott\n"
                                            "FileNameDoubleTeam={Template}/Game.ott\nCustomProducer=1\n"
                                            "[Generic]\nDesc=Generic\nFileName={Template}/Report.ott\n"
                                            "FileNameDoubleTeam={Template}/Report.ott\n");
        templates = TQXTemplateList::Open(folder->path() + QLatin1Char('/'));
    }

    // A spreadsheet template with the named cells (all of them unless some are left out) in column B,
    // and both player ranges: titles whose comments name the attributes, the model row, a totals row.
    // Column E has no title: its formula stays what the template made it.
    static void addRange(Document& sheet, const QString& name, int firstRow) {
        auto& cells = *sheet.Sheets.first();
        const QStringList titles = {"Number", "PlayerSurname", "Played_Time", "Total_Points", ""};
        for (int c = 0; c < titles.size(); ++c) {
            const QString column(QChar('A' + c));
            cells.At(column + QString::number(firstRow)).Annotation = titles[c];
            cells.At(column + QString::number(firstRow)).Formula = QStringLiteral("Title %1").arg(c);
            cells.At(column + QString::number(firstRow + 1)).Formula = QStringLiteral("model");
        }
        cells.At(QStringLiteral("E%1").arg(firstRow + 1)).Formula = QStringLiteral("=2*2");
        cells.At(QStringLiteral("D%1").arg(firstRow + 2)).Formula = QStringLiteral("=SUM(totals)");
        sheet.AddNamedRange(name, QStringLiteral("$Sheet1.$A$%1:$E$%2").arg(firstRow).arg(firstRow + 2));
    }

    void writeSheetTemplate(const QStringList& leftOut = {}) {
        const auto document = suite->NewDocument(QStringLiteral("scalc"));
        document->AddSheet(QStringLiteral("Sheet1"));
        int row = 1;
        for (const QString& name : kCellNames) {
            if (leftOut.contains(name)) continue;
            document->AddNamedRange(name, QStringLiteral("$Sheet1.$B$%1").arg(row));
            document->Sheets.first()->At(QStringLiteral("B%1").arg(row)).Formula = QStringLiteral("template");
            ++row;
        }
        addRange(*document, QStringLiteral("TeamDetailRows"), 100);
        addRange(*document, QStringLiteral("OpponentsDetailRows"), 110);
        TOfficeFakeSuite::WriteDocument(*document, path("Game.ots"));
    }

    // A text template: user fields named after game attributes, like the spreadsheet's cells, and one
    // named after nothing; both player tables with the attribute names in row 1 and an empty data row.
    void writeTextTemplate() {
        const auto document = suite->NewDocument(QStringLiteral("swriter"));
        for (const char* name : {"Season", "Place", "Regular_quarter_count", "Team.Points", "Team.1Q",
                                 "Team.4ts", "Opponents.Description", "Partita.Timer", "Scoring.RO"})
            document->AddUserField(name, QStringLiteral("template"));
        document->AddUserField(QStringLiteral("Remarks"), QStringLiteral("kept"));
        for (const char* table : {"TeamDetailRows", "OpponentsDetailRows"})
            document->AddTable(table,
                               {{"Number", "PlayerSurname", "Played_Time", "Weight"}, {"", "", "", ""}});
        TOfficeFakeSuite::WriteDocument(*document, path("Game.ott"));
    }

    QString report(int templateIndex) {
        return DOfficeReport::StampaPartitaOffice(*game, gameFile(), templateIndex, *templates);
    }

    static std::shared_ptr<Document> read(const QString& file) {
        auto document = TOfficeFakeSuite::ReadDocument(file);
        if (!document) QTest::qFail(qPrintable("no document " + file), __FILE__, __LINE__);
        return document;
    }

private slots:
    void initTestCase() {
        suite = std::make_shared<TOfficeFakeSuite>();
        OfficeSuite::Install(suite);
    }
    void cleanupTestCase() {
        DOfficeReport::DestroyModule();
        OfficeSuite::Install(nullptr);
    }

    void init() {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir(folder->path()).mkpath(QStringLiteral("games")));
        writeTemplateList();
        game = ModelFixture::Make<TQXGame>();
        game->LoadFromFile(kSample);
        QVERIFY(game->Team()->PlayersCount() > 1);
        QVERIFY(game->Opponents()->PlayersCount() > 1);
        suite->ClearCalls();
        dialogs = std::make_unique<TScriptedDialogs>();
    }
    void cleanup() {
        // whatever a report did, it let go of the game
        QVERIFY(!DOfficeReport::Module().exPartita->Subject());
        QVERIFY(!DOfficeReport::Module().Partita);
        dialogs.reset();
        game.reset();
    }

    // The document goes beside the game document, named after the template and the game, with the
    // extension of what the template makes; the scout sees it opened.
    void outputBesideTheGame_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("output");
        QTest::newRow("spreadsheet") << 0 << "games/Game_Final.ods";
        QTest::newRow("text") << 1 << "games/Game_Final.odt";
    }
    void outputBesideTheGame() {
        QFETCH(int, index);
        QFETCH(QString, output);
        writeSheetTemplate();
        writeTextTemplate();
        dialogs->ExpectOpenUrl(path(output));
        QCOMPARE(report(index), path(output));
        QVERIFY(read(path(output)));
        QVERIFY(dialogs->VerifyDone());
        // the suite runs hidden: the report lets go of the document it made once it is stored
        QCOMPARE(suite->CountOf("dispose"), suite->CountOf("loadComponentFromURL"));
    }

    // Over the sample game every named cell is written, cell by cell; the template's own cells are
    // replaced even where the game has nothing (an extra time not played).
    void spreadsheetNamedCells() {
        writeSheetTemplate();
        dialogs->ExpectOpenUrl();
        report(0);
        const auto document = read(path("games/Game_Final.ods"));
        const auto& sheet = *document->Sheets.first();
        const QMap<QString, QString> expected = expectedCells(*game);
        QCOMPARE(expected.size(), kCellNames.size());
        for (const QString& name : kCellNames) {
            const QString content = document->NamedRangeContent(name);
            const QString cell = content.mid(content.lastIndexOf('.') + 1).remove('$');
            QVERIFY2(
                sheet.Formula(cell) == expected[name],
                qPrintable(
                    QStringLiteral("%1: %2 instead of %3").arg(name, sheet.Formula(cell), expected[name])));
        }
        QVERIFY(!expected["Team.4Q"].isEmpty());
        QVERIFY(expected["Team.1ts"].isEmpty());
    }

    // A template without some named cells (here the timer) is filled without them.
    void spreadsheetWithoutTimer() {
        writeSheetTemplate({"Partita.Timer"});
        dialogs->ExpectOpenUrl();
        report(0);
        const auto document = read(path("games/Game_Final.ods"));
        QVERIFY(document->NamedRangeContent("Partita.Timer").isEmpty());
        const QString season = document->NamedRangeContent("Partita.Season").section('.', 1).remove('$');
        QCOMPARE(document->Sheets.first()->Formula(season), game->Season());
    }

    // Each range gets one data row per player in roster order, valued by the attribute its title's
    // comment names; the titles and the totals row stay as the template made them, and a column without a
    // title keeps its formula.
    void spreadsheetPlayerRanges() {
        writeSheetTemplate();
        dialogs->ExpectOpenUrl();
        report(0);
        const auto document = read(path("games/Game_Final.ods"));
        const auto& sheet = *document->Sheets.first();
        for (const TQXTeam* team : {game->Team(), game->Opponents()}) {
            const QString name = team == game->Team() ? "TeamDetailRows" : "OpponentsDetailRows";
            const auto [first, last] = rangeRows(document->NamedRangeContent(name));
            const int players = team->PlayersCount();
            QCOMPARE(last - first + 1, players + 2);
            QCOMPARE(sheet.Formula(QStringLiteral("A%1").arg(first)), QStringLiteral("Title 0"));
            for (int i = 0; i < players; ++i) {
                const TQXPlayer* player = team->Players(i);
                const int row = first + 1 + i;
                const int seconds = player->PlayedSeconds();
                // a player who did not play shows the dash, a text the sums pass over
                QCOMPARE(
                    sheet.Formulas(row - 1, 0, 1, 4).first(),
                    QStringList({QString::number(player->Number()), player->PlayerSurname(),
                                 seconds == 0
                                     ? QStringLiteral("–")
                                     : QStringLiteral("=TIME(0;%1;%2)").arg(seconds / 60).arg(seconds % 60),
                                 QString::number(player->Total_Points())}));
            }
            QCOMPARE(sheet.Formula(QStringLiteral("E%1").arg(first + 1)), QStringLiteral("=2*2"));
            QCOMPARE(sheet.Formula(QStringLiteral("D%1").arg(last)), QStringLiteral("=SUM(totals)"));
        }
        // each range's rows are read and written as one block, not a cell at a time; the first sheet
        // is looked up once
        QCOMPARE(suite->CountOf("getFormulaArray"), 2);
        QCOMPARE(suite->CountOf("setFormulaArray"), 2);
        QCOMPARE(suite->CountOf("getSheets"), 1);
        QCOMPARE(suite->CountOf("setFormula"), suite->CountOf("getCellRangeByName") - 2);
    }

    // Opponents without players: their range is left exactly as the template has it.
    void opponentsWithoutPlayers() {
        game = EngineFixture::MakeGame(3, 0);
        writeSheetTemplate();
        dialogs->ExpectOpenUrl();
        report(0);
        const auto document = read(path("games/Game_Final.ods"));
        const auto& sheet = *document->Sheets.first();
        const auto [teamFirst, teamLast] = rangeRows(document->NamedRangeContent("TeamDetailRows"));
        QCOMPARE(teamLast - teamFirst + 1, 5);
        const auto [first, last] = rangeRows(document->NamedRangeContent("OpponentsDetailRows"));
        QCOMPARE(last - first + 1, 3);
        QCOMPARE(sheet.Formulas(first, 0, 1, 5).first(),
                 QStringList({"model", "model", "model", "model", "=2*2"}));
        QCOMPARE(suite->CallTexts({"getCellRangeByName"}).filter("OpponentsDetailRows"), QStringList());
    }

    // Nine minutes five seconds on court: "9:05" in text, a time of 9:05 in a sheet; a player who did
    // not play: the dash in both, as every report prints it; numbers in the text carry the report
    // language's decimal separator, and stay numbers in a sheet.
    void playedTimeAndDecimals_data() {
        QTest::addColumn<bool>("forSheet");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("text, played time") << false << "Played_Time" << QVariant("9:05");
        QTest::newRow("sheet, played time") << true << "Played_Time" << QVariant("=TIME(0;9;5)");
        QTest::newRow("text, an hour and more") << false << "played_time" << QVariant("63:05");
        QTest::newRow("text, did not play") << false << "Played_Time" << QVariant("–");
        QTest::newRow("sheet, did not play") << true << "Played_Time" << QVariant("–");
        QTest::newRow("text, weight") << false << "Weight" << QVariant("82,5");
        QTest::newRow("sheet, weight") << true << "Weight" << QVariant(82.5);
        QTest::newRow("sheet, number") << true << "Number" << QVariant(7);
        // a sheet reads the formula's number, which its cell's format shows in the sheet's language
        QTest::newRow("text, percentage") << false << "PER_T2" << QVariant("66,7");
        QTest::newRow("sheet, percentage") << true << "PER_T2" << QVariant("66.7");
        QTest::newRow("text, number") << false << "Number" << QVariant("7");
        QTest::newRow("untitled column") << true << " " << QVariant();
    }
    void playedTimeAndDecimals() {
        QFETCH(bool, forSheet);
        QFETCH(QString, attribute);
        QFETCH(QVariant, value);
        FormatSettings italian = FormatSettings::Invariant();
        italian.DecimalSeparator = u',';
        italian.ThousandSeparator = u'.';
        const ScopedFormatSettings scoped(italian);
        TQXPlayer* player = game->Team()->Players(0);
        player->SetNumber(7);
        player->SetWeight(82.5);
        player->SetCounter(QStringLiteral("OK_T2"), 2);
        player->SetCounter(QStringLiteral("KO_T2"), 1);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        player->SetPlayedSeconds(tag.contains("hour")       ? 63 * 60 + 5
                                 : tag.contains("not play") ? 0
                                                            : 9 * 60 + 5);
        QCOMPARE(TdmOfficeReport::PlayerValue(*player, attribute, forSheet), value);
    }

    // The text template: user fields named after game attributes and like the named cells get the game's
    // values, any other keeps its content; both tables get one row per player from row 2.
    void textTemplate() {
        writeTextTemplate();
        dialogs->ExpectOpenUrl();
        report(1);
        const auto document = read(path("games/Game_Final.odt"));
        const QMap<QString, QString> cells = expectedCells(*game);
        const QMap<QString, QString> fields = {
            {"Season", game->Season()},
            {"Place", game->Place()},
            {"Regular_quarter_count", QString::number(game->Regular_quarter_count())},
            {"Team.Points", cells["Team.Points"]},
            {"Team.1Q", cells["Team.1Q"]},
            {"Team.4ts", ""},
            {"Opponents.Description", game->Opponents()->Description()},
            {"Partita.Timer", cells["Partita.Timer"]},
            {"Scoring.RO", cells["Scoring.RO"]},
            {"Remarks", "kept"}};
        for (auto field = fields.begin(); field != fields.end(); ++field) {
            QVERIFY2(document->Master(field.key()), qPrintable(field.key()));
            QCOMPARE(document->Master(field.key())->Content, field.value());
        }
        for (const TQXTeam* team : {game->Team(), game->Opponents()}) {
            QList<QStringList> rows = {{"Number", "PlayerSurname", "Played_Time", "Weight"}};
            for (int i = 0; i < team->PlayersCount(); ++i) {
                const TQXPlayer* player = team->Players(i);
                rows.append({QString::number(player->Number()), player->PlayerSurname(),
                             playedText(player->PlayedSeconds()), QString::number(player->Weight())});
            }
            QCOMPARE(
                document->Table(team == game->Team() ? "TeamDetailRows" : "OpponentsDetailRows")->Texts(),
                rows);
        }
        // each table is read once and written once as one block, not a cell at a time (the type of its
        // names read from one cell, and none written anew: they fit); the fields are found, read and
        // written in one call each
        QCOMPARE(suite->CountOf("getDataArray"), 2);
        QCOMPARE(suite->CountOf("setDataArray"), 2);
        QCOMPARE(suite->CountOf("getCellByName"), 2);
        for (const char* perObject : {"getString", "setString", "insertString", "setPropertyValue"})
            QCOMPARE(suite->CountOf(perObject), 0);
        QCOMPARE(suite->CountOf("setPropertyValues"), 1);
    }

    // A text report writes its numbers as its document's language writes them, whatever the computer's
    // regional settings (here those of no country): the percentages and the weights with a comma in an
    // Italian template, with a point in an English one, as the computer does in one that names no
    // language.
    void textNumbersInTheDocumentsLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("separator");
        QTest::newRow("Italian") << "it-IT"
                                 << ",";
        QTest::newRow("English") << "en-GB"
                                 << ".";
        QTest::newRow("none") << ""
                              << ".";
    }
    void textNumbersInTheDocumentsLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, separator);
        const ScopedFormatSettings computer(FormatSettings::Invariant());
        TQXPlayer* player = game->Team()->Players(0);
        player->SetWeight(82.5);
        player->SetCounter(QStringLiteral("OK_T2"), 2);
        player->SetCounter(QStringLiteral("KO_T2"), 1);
        game->ComputeScoresAndTotals();
        const QString side = game->Team()->CAvg_T2();
        QVERIFY2(side.contains(u'.'), qPrintable(side));
        const auto document = suite->NewDocument(QStringLiteral("swriter"));
        document->Language = language;
        document->AddUserField(QStringLiteral("Team.CAvg_T2"), QStringLiteral("template"));
        document->AddTable(QStringLiteral("TeamDetailRows"), {{"PER_T2", "Weight"}, {"", ""}});
        TOfficeFakeSuite::WriteDocument(*document, path("Game.ott"));
        dialogs->ExpectOpenUrl();
        const auto result = read(report(1));
        QCOMPARE(result->Master(QStringLiteral("Team.CAvg_T2"))->Content,
                 QString(side).replace(u'.', separator));
        const QList<QStringList> rows = result->Table(QStringLiteral("TeamDetailRows"))->Texts();
        QVERIFY(rows.size() > 1);
        QCOMPARE(rows[1], (QStringList{"66" + separator + "7", "82" + separator + "5"}));
    }

    // A side's totals under its box score: a user field or a named cell called after a side and one of
    // its team's attributes shows the side's own figure (its rebounds with the team rebound: 37 in the
    // sample, against 36 for its players); a name that is no team attribute keeps the template's text.
    void sideFigures_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        for (const int index : {0, 1}) {
            const char* kind = index == 0 ? "sheet" : "text";
            QTest::addRow("%s, rebounds", kind) << index << "Team.Total_Rebounds"
                                                << "37";
            QTest::addRow("%s, team rebounds", kind) << index << "Team.Tot_TeamRebs"
                                                     << "1";
            QTest::addRow("%s, opponents' assists", kind) << index << "Opponents.OK_AST"
                                                          << "13";
            QTest::addRow("%s, percentage", kind) << index << "Team.CAvg_T2"
                                                  << "57.1";
            QTest::addRow("%s, no attribute", kind) << index << "Team.Shoe_Size"
                                                    << "template";
        }
        QTest::newRow("text, minutes") << 1 << "Team.Played_Time"
                                       << "200:00";
        QTest::newRow("sheet, minutes") << 0 << "Team.Played_Time"
                                        << "=TIME(0;200;0)";
    }
    void sideFigures() {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        int players = 0;
        for (int i = 0; i < game->Team()->PlayersCount(); ++i)
            players += game->Team()->Players(i)->Total_Rebounds();
        QCOMPARE(players, 36);
        const auto document =
            suite->NewDocument(index == 0 ? QStringLiteral("scalc") : QStringLiteral("swriter"));
        if (index == 0) {
            document->AddSheet(QStringLiteral("Sheet1"));
            document->AddNamedRange(name, QStringLiteral("$Sheet1.$B$2"));
            document->Sheets.first()->At(QStringLiteral("B2")).Formula = QStringLiteral("template");
            TOfficeFakeSuite::WriteDocument(*document, path("Game.ots"));
        } else {
            document->AddUserField(name, QStringLiteral("template"));
            TOfficeFakeSuite::WriteDocument(*document, path("Game.ott"));
        }
        dialogs->ExpectOpenUrl();
        const auto result = read(report(index));
        const QString shown = index == 0 ? result->Sheets.first()->Formula(QStringLiteral("B2"))
                                         : result->Master(name)->Content;
        QCOMPARE(shown, expected);
    }

    // A title naming no attribute of the player is the persistence framework's error; nothing is written
    // and the game is let go.
    void unknownAttribute_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("spreadsheet") << 0;
        QTest::newRow("text") << 1;
    }
    void unknownAttribute() {
        QFETCH(int, index);
        if (index == 0) {
            const auto document = suite->NewDocument(QStringLiteral("scalc"));
            document->AddSheet(QStringLiteral("Sheet1"));
            document->Sheets.first()->At("A1").Annotation = QStringLiteral("Shoe_Size");
            document->AddNamedRange(QStringLiteral("TeamDetailRows"), QStringLiteral("$Sheet1.$A$1:$A$3"));
            TOfficeFakeSuite::WriteDocument(*document, path("Game.ots"));
        } else {
            const auto document = suite->NewDocument(QStringLiteral("swriter"));
            document->AddTable(QStringLiteral("TeamDetailRows"), {{"Number", "Shoe_Size"}, {"", ""}});
            TOfficeFakeSuite::WriteDocument(*document, path("Game.ott"));
        }
        QString message;
        try {
            report(index);
        } catch (const Exception& error) {
            message = error.Message();
        }
        QCOMPARE(message, QStringLiteral("Attribute 'Shoe_Size' not found for class TQXPlayer "));
        QVERIFY(QDir(path("games")).isEmpty());
    }

    // Without CustomProducer the text producer fills the template over the whole game: it is made from
    // the template, stored as the output and opened.
    void genericFillWithTemplate() {
        const auto document = suite->NewDocument(QStringLiteral("swriter"));
        document->AddUserField(QStringLiteral("TQXGame.Season"), QStringLiteral("TQXGame.Season"));
        document->AddUserField(QStringLiteral("TQXGame.Place"), QStringLiteral("TQXGame.Place"));
        TOfficeFakeSuite::WriteDocument(*document, path("Report.ott"));
        dialogs->ExpectOpenUrl(path("games/Report_Final.odt"));
        QCOMPARE(report(2), path("games/Report_Final.odt"));
        const QString templateUrl = QUrl::fromLocalFile(path("Report.ott")).toString();
        QCOMPARE(suite->CallTexts({"loadComponentFromURL"}).filter(templateUrl).size(), 1);
        QCOMPARE(suite->LastCall("storeAsURL").Arguments.value(1),
                 QUrl::fromLocalFile(path("games/Report_Final.odt")).toString());
        const auto output = read(path("games/Report_Final.odt"));
        QCOMPARE(output->Master("TQXGame.Season")->Content, game->Season());
        QCOMPARE(output->Master("TQXGame.Place")->Content, game->Place());
        // the template itself is untouched
        QCOMPARE(read(path("Report.ott"))->Master("TQXGame.Season")->Content,
                 QStringLiteral("TQXGame.Season"));
    }

    // A missing template is chosen field by field in the structure editor; cancelled, the report ends
    // there without a word and without a file.
    void genericFillCancelledEditor() {
        TModalCloser closer([](QDialog& editor) { editor.reject(); });
        QCOMPARE(report(2), QString());
        QVERIFY(closer.Acted());
        QVERIFY(!QFileInfo::exists(path("Report.ott")));
        QVERIFY(QDir(path("games")).isEmpty());
        QCOMPARE(suite->CountOf("loadComponentFromURL"), 0);
        QVERIFY(dialogs->Log().isEmpty());
    }

    // Confirmed, the template is written with the fields chosen (from the default template beside it)
    // and the report is made from it.
    void genericFillNewTemplate() {
        const auto base = suite->NewDocument(QStringLiteral("swriter"));
        TOfficeFakeSuite::WriteDocument(*base, path("DefaultTemplate.ott"));
        DOfficeReport::Module().UserFieldList.clear();
        // The scout ticks two of the game's fields and creates the template.
        TModalCloser closer([](QDialog& editor) {
            auto* lbFields = editor.findChild<QListWidget*>(QStringLiteral("lbFields"));
            QVERIFY(lbFields);
            for (const QString& name : {QStringLiteral("Season"), QStringLiteral("Turn")}) {
                lbFields->setCurrentItem(lbFields->findItems(name, Qt::MatchExactly).value(0));
                lbFields->setFocus();
                QTest::keyClick(lbFields, Qt::Key_Space);
            }
            QTest::mouseClick(editor.findChild<QWidget*>(QStringLiteral("btCreateTemplate")), Qt::LeftButton);
        });
        dialogs->ExpectOpenUrl(path("games/Report_Final.odt"));
        QCOMPARE(report(2), path("games/Report_Final.odt"));
        QVERIFY(closer.Acted());
        const auto templateFile = read(path("Report.ott"));
        QVERIFY(templateFile->Master("TQXGame.Season"));
        QVERIFY(templateFile->Master("TQXGame.Turn"));
        QVERIFY(!templateFile->Master("TQXGame.Place"));
        const auto output = read(path("games/Report_Final.odt"));
        QCOMPARE(output->Master("TQXGame.Season")->Content, game->Season());
        QCOMPARE(output->Master("TQXGame.Turn")->Content, game->Turn());
        DOfficeReport::Module().UserFieldList.clear();
    }

    // A failing store reaches the caller, the report is not opened, and the game is let go (checked after
    // every test).
    void failedStore_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("spreadsheet") << 0;
        QTest::newRow("text") << 1;
        QTest::newRow("generic") << 2;
    }
    void failedStore() {
        QFETCH(int, index);
        writeSheetTemplate();
        writeTextTemplate();
        TOfficeFakeSuite::WriteDocument(*suite->NewDocument(QStringLiteral("swriter")), path("Report.ott"));
        suite->FailNext(QStringLiteral("storeAsURL"), QStringLiteral("com.sun.star.io.IOException"));
        QVERIFY_THROWS_EXCEPTION(Exception, report(index));
        QVERIFY(QDir(path("games")).isEmpty());
        QCOMPARE(suite->CountOf("dispose"), suite->CountOf("loadComponentFromURL"));
    }

    // The main window finds the report among the exports, under the neutral title of its choice.
    void registration() {
        ReportsRegistration::RegisterAll();
        QVERIFY(QXExports::HasExport(TQXExportKind::Office));
        QCOMPARE(QXExports::ChoiceTitle(TQXExportKind::Office), QStringLiteral("Choose office template"));
    }
};

QTEST_MAIN(TestDOfficeReport)
#include "tst_DOfficeReport.moc"
