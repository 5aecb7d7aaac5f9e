// The office report of the sample game in the installed office suite, through the shipped templates of
// each country: the text report read back field by field and row by row, the spreadsheet cell by cell,
// from the packages the suite wrote.

#include "reports/office/DOfficeReport.h"

#include "model/ModelFixture.h"
#include "model/MScoring.h"
#include "model/QXSchema.h"
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"
#include "reports/office/OfficeSuite.h"
#include "reports/office/OfficeUnoSuite.h"
#include "reports/OfficeFakeSuite.h"
#include "reports/OdfContent.h"
#include "reports/PdfFixture.h"
#include "reports/ShippedPdfReports.h"
#include "PeriodGames.h"
#include "SampleGame.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using OdfContent::TAddress;
using OdfContent::TOdfContent;

namespace {

const QString kTemplates = QStringLiteral(COURTLOG_TEST_DATA "/../../../data/Templates/");

// A played time as the reports show it; the dash for a player who did not play.
QString minutesSeconds(int seconds) {
    if (seconds == 0) return QStringLiteral("–");
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Whether the box score's columns, by the player attributes they show, let one read off every statistic
// the valuation weighs (a missed shot as the attempts less the made); the first one missing is warned of.
bool showsEveryWeighedStatistic(const QStringList& columns) {
    for (const auto& counter : QXSchema::Counters) {
        QString shown = counter.Name();
        static const QRegularExpression missedShot(QStringLiteral("^KO_T[123]$"));
        if (missedShot.match(shown).hasMatch()) shown.replace(0, 2, QStringLiteral("TOT"));
        if (!columns.contains(shown)) {
            qWarning("no column shows %s", qPrintable(counter.Name()));
            return false;
        }
    }
    return true;
}

// To look at a document the suite made: COURTLOG_KEEP_REPORTS=/some/folder.
void keep(const QString& document) {
    if (const QString folder = qEnvironmentVariable("COURTLOG_KEEP_REPORTS"); !folder.isEmpty())
        QFile::copy(document, QDir(folder).filePath(QFileInfo(document).fileName()));
}

} // namespace

class TestDOfficeReportSuite : public ModelFixture::ModelTest {
    Q_OBJECT

    TVaultPtr<TQXGame> game;
    QTemporaryDir folder;
    std::shared_ptr<TOfficeUnoSuite> bridge;

private slots:
    void initTestCase() {
        bridge = std::make_shared<TOfficeUnoSuite>();
        OfficeSuite::Install(bridge);
        // long names, as real ones get: the templates show them whole
        game = SampleGame::LoadWithLongNames();
        QVERIFY(game->Team()->PlayersCount() > 0 && game->Opponents()->PlayersCount() > 0);
        QVERIFY(SampleGame::GiveRareCounters(*game));
    }
    void cleanupTestCase() {
        DOfficeReport::DestroyModule();
        game.reset();
        OfficeFake::ReleaseInstalledSuite();
        bridge->Shutdown();
        bridge.reset();
    }

    void textReport_data() {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QChar>("decimalPoint");
        QTest::newRow("EUR") << "EUR" << QChar(u'.');
        QTest::newRow("ITA") << "ITA" << QChar(u',');
        QTest::newRow("USA") << "USA" << QChar(u'.');
    }
    // The user fields named after the game's attributes and like the named cells, and both box scores
    // row by row, each column valued by the attribute its first row names, its numbers written as the
    // country writes them; under each, the side's totals: its own figures, the team rebound among the
    // rebounds (37 for the sample's own side).
    void textReport() {
        QFETCH(QString, country);
        QFETCH(QChar, decimalPoint);
        const QString templateFile = kTemplates + country + QStringLiteral("/Office/GameReport.ott");
        const QString output = folder.filePath(country + QStringLiteral("_GameReport_Final.odt"));
        DOfficeReport::Module().Stampa(*game, templateFile, output, true);
        keep(output);
        const TOdfContent document(output);
        QVERIFY(document.IsValid());

        const QList<std::pair<QString, QString>> fields = {
            {"Season", game->Season()},
            {"Place", game->Place()},
            {"Regular_quarter_count", QString::number(game->Regular_quarter_count())},
            {"Team.Description", game->Team()->Description()},
            {"Team.Points", QString::number(game->Team()->Points())},
            {"Opponents.Points", QString::number(game->Opponents()->Points())},
            {"Team.1Q", QString::number(game->Quarters(0)->TeamPoints())},
            {"Opponents.4Q", QString::number(game->Quarters(3)->Opponents_Points())},
            {"Scoring.RO", QString::number(game->Scoring_Rules()->Weight(QStringLiteral("OK_OFF")))}};
        for (const auto& [name, value] : fields) {
            QVERIFY2(document.UserField(name).has_value(), qPrintable(name));
            QCOMPARE(*document.UserField(name), value);
        }

        for (const TQXTeam* team : {game->Team(), game->Opponents()}) {
            const QList<QStringList> rows =
                document.Table(team == game->Team() ? QStringLiteral("TeamDetailRows")
                                                    : QStringLiteral("OpponentsDetailRows"));
            QCOMPARE(rows.size(), team->PlayersCount() + 1);
            const QStringList& titles = rows.first();
            QVERIFY(showsEveryWeighedStatistic(titles));
            for (int i = 0; i < team->PlayersCount(); ++i) {
                const TQXPlayer& player = *team->Players(i);
                const QStringList& cells = rows.at(i + 1);
                QCOMPARE(cells.size(), titles.size());
                for (int c = 0; c < titles.size(); ++c) {
                    const QString& title = titles.at(c);
                    QString expected =
                        TdmOfficeReport::PlayerValue(player, title, false, decimalPoint).toString();
                    if (title == QStringLiteral("Number")) expected = QString::number(player.Number());
                    if (title == QStringLiteral("Played_Time"))
                        expected = minutesSeconds(player.PlayedSeconds());
                    QVERIFY2(cells.at(c) == expected, qPrintable(QStringLiteral("%1 row %2: %3 instead of %4")
                                                                     .arg(title)
                                                                     .arg(i + 1)
                                                                     .arg(cells.at(c), expected)));
                }
            }
            // the label stands under the number and the name, the side's figures under the rest
            const QList<QStringList> totals = document.Table(
                team == game->Team() ? QStringLiteral("TeamTotals") : QStringLiteral("OpponentsTotals"));
            QCOMPARE(totals.size(), 1);
            const QStringList& sums = totals.first();
            QCOMPARE(sums.size(), titles.size() - 1);
            for (int c = 2; c < titles.size(); ++c) {
                QString attribute = titles.at(c);
                if (attribute == QStringLiteral("Total_Points")) attribute = QStringLiteral("Points");
                if (attribute.startsWith(QStringLiteral("PER_T")))
                    attribute.replace(0, 5, QStringLiteral("CAvg_T"));
                const QString expected =
                    TdmOfficeReport::AttributeValue(*team, attribute, false, decimalPoint).toString();
                QVERIFY2(sums.at(c - 1) == expected,
                         qPrintable(QStringLiteral("totals %1: %2 instead of %3")
                                        .arg(attribute, sums.at(c - 1), expected)));
            }
            QCOMPARE(sums.at(titles.indexOf(QStringLiteral("Played_Time")) - 1), QStringLiteral("200:00"));
            if (team == game->Team())
                QCOMPARE(sums.at(titles.indexOf(QStringLiteral("Total_Rebounds")) - 1), QStringLiteral("37"));
        }
        QCOMPARE(*document.UserField(QStringLiteral("Team.Tot_TeamRebs")), QStringLiteral("1"));
    }

    // On the printed page every shooting percentage of the box scores stands on one line, a hundred
    // per cent in bold among the totals too, and so do the sides' minutes, on A4 as on Letter: the text
    // report laid out by the suite.
    void percentagesOnOneLine() {
        QFETCH(QString, country);
        QFETCH(QChar, decimalPoint);
        const TVaultPtr<TQXGame> sure = SampleGame::LoadWithLongNames();
        // every free throw of the own side made: 100.0 for its players and its total
        for (int i = 0; i < sure->Team()->PlayersCount(); ++i) {
            TQXPlayer* player = sure->Team()->Players(i);
            const int freeThrows =
                player->Counter(QStringLiteral("OK_T1")) + player->Counter(QStringLiteral("KO_T1"));
            player->SetCounter(QStringLiteral("OK_T1"), freeThrows);
            player->SetCounter(QStringLiteral("KO_T1"), 0);
        }
        const QString text = folder.filePath(country + QStringLiteral("_Percentages.odt"));
        DOfficeReport::Module().Stampa(*sure, kTemplates + country + QStringLiteral("/Office/GameReport.ott"),
                                       text, true);
        keep(text);
        const QString pdf = ShippedPdfReports::PrintedBySuite(text, false);
        keep(pdf);
        // each hundred per cent of the box scores, a player's or a side's, is one word on the page
        const auto isHundred = [](QString value) { return value.replace(u',', u'.') == u"100.0"; };
        qsizetype hundreds = 0;
        for (const TQXTeam* team : {sure->Team(), sure->Opponents()}) {
            hundreds += isHundred(team->CAvg_T1()) + isHundred(team->CAvg_T2()) + isHundred(team->CAvg_T3());
            for (int i = 0; i < team->PlayersCount(); ++i) {
                const TQXPlayer* player = team->Players(i);
                hundreds +=
                    isHundred(player->PER_T1()) + isHundred(player->PER_T2()) + isHundred(player->PER_T3());
            }
        }
        QVERIFY(hundreds > sure->Team()->PlayersCount() / 2);
        const QString hundred = QStringLiteral("100") + decimalPoint + u'0';
        const QList<PdfFixture::Word> words = PdfFixture::Words(pdf);
        const auto whole = std::count_if(words.begin(), words.end(),
                                         [&](const PdfFixture::Word& word) { return word.Text == hundred; });
        QCOMPARE(qsizetype(whole), hundreds);
        // and so are the sides' minutes among their totals
        QCOMPARE(std::count_if(words.begin(), words.end(),
                               [](const PdfFixture::Word& word) { return word.Text == u"200:00"; }),
                 2);
    }
    void percentagesOnOneLine_data() { textReport_data(); }

    // Each regular quarter and each extra time in its own column, through both templates of every
    // country, for games of two quarters and an extra time, of four quarters, of four and two extra
    // times and of more of each than the templates have columns for: the text report's score by period
    // (the running score at the end of each), the sheet's points of each period and its running score,
    // each under its heading; a period not played leaves its column empty, one without a column shows
    // nowhere.
    void periodsInTheirColumns_data() {
        QTest::addColumn<QString>("shapeName");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QStringList>("headings");
        const QStringList english{"Q1", "Q2", "Q3", "Q4", "OT1", "OT2", "OT3", "OT4"};
        const QStringList italian{"1Q", "2Q", "3Q", "4Q", "1TS", "2TS", "3TS", "4TS"};
        for (const PeriodGames::TShape& shape : PeriodGames::Shapes())
            for (const char* country : {"EUR", "ITA", "USA"})
                QTest::addRow("%s, %s", shape.Name, country) << QString::fromLatin1(shape.Name) << country
                                                             << (qstrcmp(country, "ITA") ? english : italian);
    }
    void periodsInTheirColumns() {
        QFETCH(QString, shapeName);
        QFETCH(QString, country);
        QFETCH(QStringList, headings);
        const PeriodGames::TShape& shape =
            *std::find_if(PeriodGames::Shapes().begin(), PeriodGames::Shapes().end(),
                          [&](const PeriodGames::TShape& s) { return shapeName == QLatin1String(s.Name); });
        const TVaultPtr<TQXGame> played = PeriodGames::Record(shape);
        QVERIFY(played->IsTerminata());
        QCOMPARE(played->QuartersCount(), shape.Regular() + shape.Extra());
        const QString name =
            QStringLiteral("%1_Periods%2+%3").arg(country).arg(shape.Regular()).arg(shape.Extra());
        const QString templates = kTemplates + country + QStringLiteral("/Office/GameReport.");

        const QString text = folder.filePath(name + QStringLiteral(".odt"));
        DOfficeReport::Module().Stampa(*played, templates + QStringLiteral("ott"), text, true);
        keep(text);
        const QList<QStringList> byPeriod = TOdfContent(text).Table(QStringLiteral("ScoreByPeriod"));
        QCOMPARE(byPeriod.size(), 3);
        QCOMPARE(byPeriod[0].mid(1, 8), headings);
        for (const bool own : {true, false}) {
            const TQXTeam& team = own ? *played->Team() : *played->Opponents();
            QCOMPARE(byPeriod[own ? 1 : 2], QStringList{team.Description()} + shape.Row(own, 4, 4, true) +
                                                QStringList{QString::number(shape.Total(own))});
        }

        const QString sheet = folder.filePath(name + QStringLiteral(".ods"));
        DOfficeReport::Module().Stampa(*played, templates + QStringLiteral("ots"), sheet, true);
        keep(sheet);
        const TOdfContent document(sheet);
        // the rows of the score by period, found by the first quarter's cells; the headings above
        const TAddress points = OdfContent::Address(*document.NamedRange(QStringLiteral("Team.1Q_Partial")));
        const TAddress running = OdfContent::Address(*document.NamedRange(QStringLiteral("Team.1Q")));
        const int first = OdfContent::ColumnOf(points.Cell);
        const auto row = [&](const TAddress& at, int below) {
            QStringList cells;
            for (int column = first; column < first + 8; ++column)
                cells << document.Cell(at.Sheet, column, OdfContent::RowOf(at.Cell) - 1 + below);
            return cells;
        };
        QCOMPARE(row(points, -1), headings);
        for (const bool own : {true, false}) {
            QCOMPARE(row(points, own ? 0 : 1), shape.Row(own, 4, 4));
            QCOMPARE(row(running, own ? 0 : 1), shape.Row(own, 4, 4, true));
        }
    }

    void weightsShown_data() {
        QTest::addColumn<QString>("country");
        for (const char* country : {"EUR", "ITA", "USA"})
            QTest::newRow(country) << country;
    }
    // Under the box scores, the rules' weights are every weight the valuation uses, so that a player's
    // valuation can be worked out from the report: the text's paragraph of weights and the sheet's row of
    // weights show each one.
    void weightsShown() {
        QFETCH(QString, country);
        // a weight of its own for each statistic, within the scoring rules, none of them a figure the report
        // shows elsewhere
        const TVaultPtr<TQXGame> weighed = SampleGame::Load();
        QStringList weights;
        for (const auto& counter : QXSchema::Counters) {
            weights << QString::number(-MScoring::MaxWeight + int(weights.size()));
            weighed->Scoring_Rules()->SetWeight(counter.Name(), weights.last().toInt());
        }
        const QString templates = kTemplates + country + QStringLiteral("/Office/GameReport.");

        const QString text = folder.filePath(country + QStringLiteral("_Weights.odt"));
        DOfficeReport::Module().Stampa(*weighed, templates + QStringLiteral("ott"), text, true);
        keep(text);
        QStringList paragraphs = TOdfContent(text).BodyText().split(u'\n');
        paragraphs = paragraphs.filter(weights.first());
        QCOMPARE(paragraphs.size(), 1);
        for (const QString& weight : weights)
            QVERIFY2(paragraphs.first().contains(weight), qPrintable(weight + u' ' + paragraphs.first()));

        const QString sheet = folder.filePath(country + QStringLiteral("_Weights.ods"));
        DOfficeReport::Module().Stampa(*weighed, templates + QStringLiteral("ots"), sheet, true);
        keep(sheet);
        const TOdfContent document(sheet);
        const TAddress first = OdfContent::Address(*document.NamedRange(QStringLiteral("Scoring.OK_T1")));
        QStringList row;
        for (int column = 0; column < 40; ++column)
            row << document.Cell(first.Sheet, column, OdfContent::RowOf(first.Cell) - 1);
        for (const QString& weight : weights)
            QVERIFY2(row.contains(weight), qPrintable(weight + u' ' + row.join(u'|')));
    }

    void datesInTheReportsLanguage_data() {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("date");
        QTest::newRow("EUR") << "EUR"
                             << "5 March 2026, 20:30";
        QTest::newRow("ITA") << "ITA"
                             << "5 marzo 2026, ore 20:30";
        QTest::newRow("USA") << "USA"
                             << "March 5, 2026, 8:30 PM";
    }
    // The game's date reads in the report's language and to the minute, as the country's HTML page writes
    // it, whatever the computer's regional settings: here those of no country, with English month names,
    // seconds and the day first, in whose text of 5 March a sheet would read 3 May.
    void datesInTheReportsLanguage() {
        QFETCH(QString, country);
        QFETCH(QString, date);
        ScopedFormatSettings computer(FormatSettings::FromLocale(QLocale::c()));
        const TVaultPtr<TQXGame> dated = SampleGame::Load();
        dated->SetDate_Time(DateTime::EncodeDateTime(2026, 3, 5, 20, 30, 0, 0));
        const QString templates = kTemplates + country + QStringLiteral("/Office/GameReport.");

        const QString text = folder.filePath(country + QStringLiteral("_Dated.odt"));
        DOfficeReport::Module().Stampa(*dated, templates + QStringLiteral("ott"), text, true);
        keep(text);
        const QString body = TOdfContent(text).BodyText();
        QVERIFY2(body.contains(date), qPrintable(body.left(200)));

        const QString sheet = folder.filePath(country + QStringLiteral("_Dated.ods"));
        DOfficeReport::Module().Stampa(*dated, templates + QStringLiteral("ots"), sheet, true);
        keep(sheet);
        const TOdfContent document(sheet);
        const TAddress at = OdfContent::Address(*document.NamedRange(QStringLiteral("Partita.Date_Time")));
        QCOMPARE(document.Cell(at.Sheet, at.Cell), date);
    }

    void spreadsheetReport_data() {
        QTest::addColumn<QString>("country");
        for (const char* country : {"EUR", "ITA", "USA"})
            if (QFileInfo::exists(kTemplates + country + QStringLiteral("/Office/GameReport.ots")))
                QTest::newRow(country) << country;
    }
    // The named cells show the game's values; each range has a row per player between its titles and its
    // totals, the played time shown as minutes and seconds by the template's own format (the dash for a
    // player who did not play); the totals are the side's own figures, the team rebounds (the line
    // below) among the rebounds, and its percentages have one decimal.
    void spreadsheetReport() {
        QFETCH(QString, country);
        const QString templateFile = kTemplates + country + QStringLiteral("/Office/GameReport.ots");
        const QString output = folder.filePath(country + QStringLiteral("_GameReport_Final.ods"));
        DOfficeReport::Module().Stampa(*game, templateFile, output, true);
        keep(output);
        const TOdfContent document(output);
        QVERIFY(document.IsValid());

        const QList<std::pair<QString, QString>> cells = {
            {"Partita.Season", game->Season()},
            {"Partita.Competition", game->Competition()},
            {"Team.Description", game->Team()->Description()},
            {"Opponents.Description_Top", game->Opponents()->Description()},
            {"Team.Points", QString::number(game->Team()->Points())},
            {"Opponents.Points", QString::number(game->Opponents()->Points())},
            {"Team.2Q", QString::number(game->Quarters(1)->TeamPoints())},
            {"Opponents.3Q", QString::number(game->Quarters(2)->Opponents_Points())},
            {"Scoring.OK_T2", QString::number(game->Scoring_Rules()->Weight(QStringLiteral("OK_T2")))}};
        for (const auto& [name, value] : cells) {
            const std::optional<QString> content = document.NamedRange(name);
            QVERIFY2(content.has_value(), qPrintable(name));
            const TAddress at = OdfContent::Address(*content);
            QCOMPARE(document.Cell(at.Sheet, at.Cell), value);
        }

        // every title cell of both ranges carries the attribute it stands for, the team's first
        const QStringList titles = document.Annotations();
        QVERIFY(titles.size() % 2 == 0);
        const int columns = int(titles.size() / 2);
        for (const TQXTeam* team : {game->Team(), game->Opponents()}) {
            const bool own = team == game->Team();
            const TAddress range = OdfContent::Address(*document.NamedRange(
                own ? QStringLiteral("TeamDetailRows") : QStringLiteral("OpponentsDetailRows")));
            const int titleRow = OdfContent::RowOf(range.Cell);
            const int firstColumn = OdfContent::ColumnOf(range.Cell);
            QCOMPARE(range.LastRow - titleRow + 1, team->PlayersCount() + 2);
            for (int i = 0; i < team->PlayersCount(); ++i) {
                const TQXPlayer& player = *team->Players(i);
                for (int c = 0; c < columns; ++c) {
                    const QString& title = titles.at(own ? c : columns + c);
                    QString expected;
                    if (title == QStringLiteral("Number"))
                        expected = QString::number(player.Number());
                    else if (title == QStringLiteral("PlayerSurname"))
                        expected = player.PlayerSurname();
                    else if (title == QStringLiteral("Total_Points"))
                        expected = QString::number(player.Total_Points());
                    else if (title == QStringLiteral("Played_Time"))
                        expected = minutesSeconds(player.PlayedSeconds());
                    else if (std::any_of(SampleGame::kRareCounters.begin(), SampleGame::kRareCounters.end(),
                                         [&](const auto& rare) { return rare.first == title; }))
                        expected = QString::number(player.Counter(title));
                    else
                        continue;
                    // rows are 1-based in the range's address and 0-based in the reading
                    QCOMPARE(document.Cell(range.Sheet, firstColumn + c, titleRow + i), expected);
                }
            }
            const QStringList sideTitles = titles.mid(own ? 0 : columns, columns);
            QVERIFY(showsEveryWeighedStatistic(sideTitles));
            const auto total = [&](const char* title, int below = 0) {
                return document.Cell(range.Sheet, firstColumn + int(sideTitles.indexOf(QLatin1String(title))),
                                     range.LastRow - 1 + below);
            };
            QCOMPARE(total("Total_Rebounds"), QString::number(team->Total_Rebounds()));
            QCOMPARE(total("Total_Rebounds", 1), QString::number(team->Tot_TeamRebs()));
            QCOMPARE(total("Total_Points"), QString::number(team->Points()));
            QCOMPARE(total("KO_PF"), QString::number(team->Counter(QStringLiteral("KO_PF"))));
            QCOMPARE(total("PER_T1"), team->CAvg_T1());
            if (own) QCOMPARE(total("Total_Rebounds"), QStringLiteral("37"));
        }
    }
};

QTEST_MAIN(TestDOfficeReportSuite)
#include "tst_DOfficeReportSuite.moc"
