#include "PanelFixture.h"
#include "ShippedTemplates.h"
#include "common/ScriptedDialogs.h"
#include "common/TestFiles.h"
#include "reports/LongestNamesGame.h"
#include "reports/PeriodGames.h"

#include "app/shell/FProgress.h"
#include "app/config/QXConfig.h"
#include "app/main/QXGameExports.h"
#include "controls/base/NVXModalResult.h"
#include "core/NVMultiLanguage.h"
#include "core/NVLibMessages.h"
#include "model/QXConsts.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QMap>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <tuple>

namespace {

// A page that names the two sides, for the templates of the list below.
const QByteArray PlainXsl =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
    "<xsl:output method=\"html\" encoding=\"UTF-8\"/>"
    "<xsl:template match=\"/\"><html><body>"
    "<h1><xsl:value-of select=\"TQXGame/Team/TQXTeam/Description\"/></h1>"
    "<p><xsl:value-of select=\"TQXGame/Opponents/TQXTeam/Description\"/></p>"
    "</body></html></xsl:template></xsl:stylesheet>";

// A template that tries to leave a file of its own beside the page.
QByteArray writerXsl(const QString& target) {
    return "<xsl:stylesheet version=\"1.1\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
           "<xsl:template match=\"/\"><xsl:document href=\"" +
           target.toUtf8() +
           "\" method=\"text\">stolen</xsl:document><html/></xsl:template></xsl:stylesheet>";
}

// The template list of these tests: the HTML templates by position (1 no options, 2 team maps, 3 player
// maps, 4 a missing file, 5 a template that writes a file, then the installation's own templates of
// every country), and an FO template with its single- and double-team files.
enum TFixtureTemplate { tpPlain, tpTeamMaps, tpPlayerMaps, tpMissing, tpWriter, tpShipped };

void postEsc(QWidget* target) {
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
}

} // namespace

class tst_QXGameExports : public PanelFixture::PanelTest {
    Q_OBJECT
    QTemporaryDir m_templates;
    std::unique_ptr<QTemporaryDir> m_folder;
    TVaultPtr<TQXGame> m_game;
    QString m_nomeFile;
    QList<ShippedTemplates::TShippedTemplate> m_shipped;

    QString inFolder(const QString& name) const { return m_folder->filePath(name); }
    QString templateFile(const QString& name) const { return m_templates.filePath(name); }

    TQXExportRequest request(int templateIndex) const {
        return {nullptr, m_game.get(), m_nomeFile, templateIndex};
    }

    // The export as the main window runs it after the template choice; the page is opened at the end.
    void exportHtml(int templateIndex, const QString& page) {
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenUrl(page);
        QXGameExports::ExportHtml(request(templateIndex));
        QVERIFY(dialogs.VerifyDone());
    }

    // The files of the game's folder, beside what the test put there.
    QStringList written(const QStringList& inputs = {}) const {
        QStringList names = QDir(m_folder->path()).entryList(QDir::Files, QDir::Name);
        for (const QString& input : inputs)
            names.removeAll(input);
        return names;
    }

    // The one page the export of the template writes beside the game document, which it opens at the
    // end; nothing when it writes none or more than one.
    QByteArray exportedPage(int templateIndex) {
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenUrl(QStringLiteral(".htm"));
        QXGameExports::ExportHtml(request(templateIndex));
        // a page that was not opened fails the test here
        dialogs.VerifyDone();
        const QStringList pages = written().filter(QStringLiteral(".htm"));
        return pages.size() == 1 ? ReadFile(inFolder(pages[0])) : QByteArray();
    }

    void writeTemplateList() {
        QString list = QStringLiteral("[HTML]\n1=Plain\n2=Teams\n3=Players\n4=Missing\n5=Writer\n");
        QString sections = QStringLiteral(
            "[Plain]\nDesc=Plain\nFileName={Template}/Plain.xsl\nFileNameDoubleTeam={Template}/Plain.xsl\n"
            "StyleFileName={Template}/Plain.css\n"
            "[Teams]\nDesc=Teams\nFileName={Template}/Plain.xsl\nFileNameDoubleTeam={Template}/Plain.xsl\n"
            "UseTeamMap=1\n"
            "[Players]\nDesc=Players\nFileName={Template}/Plain.xsl\nFileNameDoubleTeam={Template}/"
            "Plain.xsl\n"
            "StyleFileName={Template}/Plain.css\nUsePlayerMap=1\n"
            "[Missing]\nDesc=Missing\nFileName={Template}/Nowhere.xsl\nFileNameDoubleTeam={Template}/"
            "Nowhere.xsl\n"
            "[Writer]\nDesc=Writer\nFileName={Template}/Writer.xsl\nFileNameDoubleTeam={Template}/"
            "Writer.xsl\n");
        m_shipped = ShippedTemplates::AppendHtmlTemplates(list, sections, tpShipped + 1);
        list += QStringLiteral("[FO]\n1=Fo\n");
        sections += QStringLiteral("[Fo]\nDesc=Fo\nFileName={Template}/Single.fo.xsl\n"
                                   "FileNameDoubleTeam={Template}/Double.fo.xsl\nUseTeamMap=1\n");
        WriteFile(templateFile(QStringLiteral("TemplateList.ini")), (list + sections).toUtf8());
    }

private slots:
    void initTestCase() {
        QVERIFY(m_templates.isValid());
        writeTemplateList();
        WriteFile(templateFile(QStringLiteral("Plain.xsl")), PlainXsl);
        WriteFile(templateFile(QStringLiteral("Plain.css")), "h1 { color: navy; }\n");
        WriteFile(templateFile(QStringLiteral("Writer.xsl")),
                  writerXsl(templateFile(QStringLiteral("stolen.txt"))));
        TQXConfig& config = QXConfig::GetConfig();
        config.WriteString(config.GetCountrySection(), QStringLiteral("TemplatesPath"), m_templates.path());
        QCOMPARE(QXConfig::GetTemplateList().TemplatePathDelim(), m_templates.path() + u'/');
    }

    // Two sides of three and two players, both recorded player by player; the own side's shot map in
    // use, the opponents' not.
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        m_nomeFile = inFolder(QStringLiteral("Final.qxgame"));
        m_game = EngineFixture::MakeGame(3, 2);
        m_game->SetId(QStringLiteral("Cup/Final 2026"));
        m_game->Team()->SetId(QStringLiteral("LIO"));
        m_game->Opponents()->SetId(QStringLiteral("TIG"));
        m_game->SetDoubleTeam(true);
        m_game->SetUseShootingMap(true);
    }
    void cleanup() {
        m_game.reset();
        FProgress::EndProgress();
        NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish);
    }

    // What each kind of template leaves beside the game document, and nothing more.
    void filesPerOption_data() {
        QTest::addColumn<int>("templateIndex");
        QTest::addColumn<bool>("ownMap");
        QTest::addColumn<bool>("opponentsMap");
        QTest::addColumn<QString>("opponentsLogo");
        QTest::addColumn<QStringList>("expected");
        const QString own = QStringLiteral("ShootingMap_CUP_FINAL_2026_LIO");
        const QString opp = QStringLiteral("ShootingMap_CUP_FINAL_2026_TIG");
        const QStringList placeholders{QStringLiteral("F-NoImage.svg"), QStringLiteral("M-NoImage.svg"),
                                       QStringLiteral("X-NoImage.svg")};
        const QString page = QStringLiteral("Plain_Final.htm");
        const QString style = QStringLiteral("Plain.css");
        QTest::newRow("no options") << int(tpPlain) << true << true << "tigers.png"
                                    << QStringList{page, style};
        QTest::newRow("team maps, the opponents' logo in place of theirs")
            << int(tpTeamMaps) << true << false << "tigers.png"
            << QStringList{page, own + ".jpg", opp + ".jpg"};
        QTest::newRow("team maps, opponents without map, background or logo")
            << int(tpTeamMaps) << true << false << "" << QStringList{page, own + ".jpg"};
        QTest::newRow("team maps, a logo that is not there")
            << int(tpTeamMaps) << true << false << "gone.png" << QStringList{page, own + ".jpg"};
        QTest::newRow("player maps on both sides")
            << int(tpPlayerMaps) << true << true << ""
            << QStringList{page,           style,          own + "_1.jpg", own + "_2.jpg",
                           own + "_3.jpg", opp + "_1.jpg", opp + "_2.jpg"} +
                   placeholders;
        QTest::newRow("player maps of the own side")
            << int(tpPlayerMaps) << true << false << ""
            << QStringList{page, style, own + "_1.jpg", own + "_2.jpg", own + "_3.jpg"} + placeholders;
        QTest::newRow("player maps, no shot map in use")
            << int(tpPlayerMaps) << false << false << "" << QStringList{page, style} + placeholders;
    }
    void filesPerOption() {
        QFETCH(int, templateIndex);
        QFETCH(bool, ownMap);
        QFETCH(bool, opponentsMap);
        QFETCH(QString, opponentsLogo);
        QFETCH(QStringList, expected);
        m_game->SetUseShootingMap(ownMap);
        m_game->SetUseShootingMap_Opponents(opponentsMap);
        WriteFile(inFolder(QStringLiteral("tigers.png")), "logo bytes");
        m_game->Opponents()->SetLogo(opponentsLogo);

        exportHtml(templateIndex, QStringLiteral("Plain_Final.htm"));

        expected.sort();
        QCOMPARE(written({QStringLiteral("tigers.png")}), expected);
        for (const QString& name : expected)
            if (name.endsWith(QStringLiteral(".jpg")) && !name.contains(QStringLiteral("_TIG")))
                QVERIFY2(!QImage(inFolder(name), "JPG").isNull(), qPrintable(name));
        if (expected.contains(QStringLiteral("ShootingMap_CUP_FINAL_2026_TIG.jpg")) && !opponentsMap)
            QCOMPARE(ReadFile(inFolder(QStringLiteral("ShootingMap_CUP_FINAL_2026_TIG.jpg"))), "logo bytes");
        if (expected.contains(QStringLiteral("Plain.css")))
            QCOMPARE(ReadFile(inFolder(QStringLiteral("Plain.css"))), ReadFile(templateFile("Plain.css")));
    }

    // A side without a shot map is shown by its background, else by its logo.
    void pictureInPlaceOfTheMap_data() {
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("logo");
        QTest::addColumn<QByteArray>("picture");
        QTest::newRow("background before logo") << "court.jpg"
                                                << "logo.png" << QByteArray("court");
        QTest::newRow("logo alone") << ""
                                    << "logo.png" << QByteArray("logo");
        QTest::newRow("a background that is not there, the logo") << "gone.jpg"
                                                                  << "logo.png" << QByteArray("logo");
        QTest::newRow("logo by its full name") << ""
                                               << "FULL/logo.png" << QByteArray("logo");
        QTest::newRow("neither") << ""
                                 << "" << QByteArray("<missing>");
    }
    void pictureInPlaceOfTheMap() {
        QFETCH(QString, background);
        QFETCH(QString, logo);
        QFETCH(QByteArray, picture);
        WriteFile(inFolder(QStringLiteral("court.jpg")), "court");
        WriteFile(inFolder(QStringLiteral("logo.png")), "logo");
        m_game->Opponents()->SetBackground(background);
        m_game->Opponents()->SetLogo(logo.replace(QStringLiteral("FULL"), m_folder->path()));
        exportHtml(tpTeamMaps, QStringLiteral("Plain_Final.htm"));
        QCOMPARE(ReadFile(inFolder(QStringLiteral("ShootingMap_CUP_FINAL_2026_TIG.jpg"))), picture);
    }

    // The page is UTF-8 without a byte-order mark: an accented name is its UTF-8 bytes, not an entity.
    void pageIsUtf8WithoutBom() {
        const QString name = QStringLiteral("Pallacanestro Città di Ålesund");
        m_game->Team()->SetDescription(name);
        exportHtml(tpPlain, QStringLiteral("Plain_Final.htm"));
        const QByteArray page = ReadFile(inFolder(QStringLiteral("Plain_Final.htm")));
        QVERIFY2(page.startsWith("<html>") || page.startsWith("<!DOCTYPE"), page.left(20).constData());
        QVERIFY(!page.startsWith("\xEF\xBB\xBF"));
        QVERIFY(page.contains(name.toUtf8()));
        QVERIFY(page.contains("<p>Tigers</p>"));
    }

    // A page no program opens is written all the same, and the scout is told where it is.
    void aPageNoProgramOpensIsNamed() {
        const QString page = inFolder(QStringLiteral("Plain_Final.htm"));
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenUrl(page, false)
            .ExpectMessage(mrOk, QStringLiteral("No program could open the file. It was written to:\r\n") +
                                     QDir::toNativeSeparators(page));
        QXGameExports::ExportHtml(request(tpPlain));
        QVERIFY(dialogs.VerifyDone());
        QCOMPARE(dialogs.Messages().last().DlgType, mtInformation);
        QVERIFY(ReadFile(page).contains("<p>Tigers</p>"));
    }

    // A second export writes the page again; a placeholder or style file that is identical to the
    // template's stays as it is, one that differs (an older installation's, edited by hand) is replaced.
    void exportingTwice() {
        exportHtml(tpPlayerMaps, QStringLiteral("Plain_Final.htm"));
        const QDateTime old = QDateTime::currentDateTime().addYears(-3);
        QFile identical(inFolder(QStringLiteral("F-NoImage.svg")));
        QVERIFY(identical.open(QIODevice::ReadWrite));
        QVERIFY(identical.setFileTime(old, QFileDevice::FileModificationTime));
        identical.close();
        WriteFile(inFolder(QStringLiteral("M-NoImage.svg")), "<svg>older</svg>");
        WriteFile(inFolder(QStringLiteral("Plain.css")), "h1 { color: red; }\n");
        m_game->Team()->SetDescription(QStringLiteral("Lions Reserve"));

        exportHtml(tpPlayerMaps, QStringLiteral("Plain_Final.htm"));

        QVERIFY(ReadFile(inFolder(QStringLiteral("Plain_Final.htm"))).contains("Lions Reserve"));
        QCOMPARE(ReadFile(inFolder(QStringLiteral("Plain.css"))), ReadFile(templateFile("Plain.css")));
        QCOMPARE(ReadFile(inFolder(QStringLiteral("M-NoImage.svg"))),
                 ReadFile(PanelFixture::SourceImagesPath() + QStringLiteral("M-NoImage.svg")));
        QCOMPARE(QFileInfo(inFolder(QStringLiteral("F-NoImage.svg"))).lastModified().toSecsSinceEpoch(),
                 old.toSecsSinceEpoch());
    }

    // A template that is not there, or one that tries to write a file of its own, ends the export with
    // the error, without a page and without opening one.
    void refusedTemplates_data() {
        QTest::addColumn<int>("templateIndex");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << int(tpMissing)
                                 << Format(NVLibMessages::MsgFileNotFound(), {templateFile("Nowhere.xsl")});
        QTest::newRow("writes a file") << int(tpWriter) << " in file " + templateFile("Writer.xsl");
    }
    void refusedTemplates() {
        QFETCH(int, templateIndex);
        QFETCH(QString, message);
        try {
            QXGameExports::ExportHtml(request(templateIndex));
            QFAIL("the export went on");
        } catch (const Exception& e) {
            QVERIFY2(e.Message().contains(message), qPrintable(e.Message()));
        }
        QVERIFY(!QFile::exists(templateFile(QStringLiteral("stolen.txt"))));
        QVERIFY(written().filter(QStringLiteral(".htm")).isEmpty());
    }

    // Esc during a map generation: the scout is told, the progress form goes, and nothing follows.
    void stopDuringMaps_data() {
        QTest::addColumn<bool>("fo");
        QTest::addColumn<int>("templateIndex");
        QTest::newRow("HTML, team maps") << false << int(tpTeamMaps);
        QTest::newRow("HTML, player maps") << false << int(tpPlayerMaps);
        QTest::newRow("FO data, team maps") << true << 0;
    }
    void stopDuringMaps() {
        QFETCH(bool, fo);
        QFETCH(int, templateIndex);
        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(mrOk, QXConsts::MsgOperationAborted());
        QTimer::singleShot(0, [] {
            if (TfmProgressForm* form = FProgress::ProgressForm()) postEsc(form);
        });
        if (fo) {
            const QXGameExports::TFoData data = QXGameExports::ExportFoData(request(templateIndex));
            QVERIFY(!data.Done);
        } else {
            QXGameExports::ExportHtml(request(templateIndex));
        }
        QVERIFY(dialogs.VerifyDone());
        QCOMPARE(FProgress::ProgressForm(), nullptr);
        QVERIFY(written().filter(QRegularExpression(QStringLiteral("\\.(htm|xml|svg)$"))).isEmpty());
    }

    // The FO data: the maps and the game's XML beside the document, and the stylesheet of the game's kind.
    void foData_data() {
        QTest::addColumn<bool>("doubleTeam");
        QTest::addColumn<QString>("stylesheet");
        QTest::newRow("single team") << false << "Single.fo.xsl";
        QTest::newRow("double team") << true << "Double.fo.xsl";
    }
    void foData() {
        QFETCH(bool, doubleTeam);
        QFETCH(QString, stylesheet);
        m_game->SetDoubleTeam(doubleTeam);
        EngineFixture::Record(m_game->Team()->Players(0), QStringLiteral("OK_T2"));
        const QXGameExports::TFoData data = QXGameExports::ExportFoData(request(0));
        QVERIFY(data.Done);
        QCOMPARE(data.XmlFile, inFolder(QStringLiteral("Final.xml")));
        QCOMPARE(data.XslTemplateFile, templateFile(stylesheet));
        QVERIFY(written().contains(QStringLiteral("ShootingMap_CUP_FINAL_2026_LIO.jpg")));
        const TVaultPtr<TQXGame> saved = TQXGame::OpenDocument(data.XmlFile);
        QCOMPARE(saved->Team()->Description(), QStringLiteral("Lions"));
        QCOMPARE(saved->Team()->Players(0)->Total_Points(), 2);
        QCOMPARE(saved->Team()->TOT_T2(), 1); // the side's totals were computed before the save
    }

    // Scores stored out of step with the counters (weights changed after the events, a document written
    // elsewhere) are not reported as stored: each player's row and each side's totals row of the game
    // report end with the counters' score under the game's current weights.
    void storedScoresAreNotTrusted_data() {
        QTest::addColumn<int>("templateIndex");
        for (const ShippedTemplates::TShippedTemplate& shipped : m_shipped)
            if (!shipped.Section.endsWith(QStringLiteral("PlayerCards")))
                QTest::newRow(qPrintable(shipped.Section)) << shipped.Index;
    }
    void storedScoresAreNotTrusted() {
        QFETCH(int, templateIndex);
        EngineFixture::SetSomeCounters(m_game.get());
        EngineFixture::MakeScoresStale(m_game.get());
        const QString page = QString::fromUtf8(exportedPage(templateIndex));
        QVERIFY(!page.isEmpty());
        // the last cell of a row
        const auto lastCell = [](const QString& row) {
            QString last;
            for (const QRegularExpressionMatch& cell :
                 QRegularExpression(QStringLiteral("<td[^>]*>([^<]*)</td>")).globalMatch(row))
                last = cell.captured(1);
            return last;
        };
        QStringList totals;
        for (const QRegularExpressionMatch& row :
             QRegularExpression(QStringLiteral("<tr class=\"totals\">(.*?)</tr>"),
                                QRegularExpression::DotMatchesEverythingOption)
                 .globalMatch(page))
            totals << lastCell(row.captured(1));
        QCOMPARE(totals, (QStringList{QString::number(EngineFixture::ExpectedScore(m_game->Team())),
                                      QString::number(EngineFixture::ExpectedScore(m_game->Opponents()))}));
        for (const TQXTeam* team : {m_game->Team(), m_game->Opponents()})
            for (int i = 0; i < team->PlayersCount(); ++i) {
                const TQXPlayer* player = team->Players(i);
                const QRegularExpressionMatch row =
                    QRegularExpression(QStringLiteral("<th[^>]*>") +
                                           QRegularExpression::escape(player->Description()) +
                                           QStringLiteral("</th>(.*?)</tr>"),
                                       QRegularExpression::DotMatchesEverythingOption)
                        .match(page);
                QVERIFY2(row.hasMatch(), qPrintable(player->Description()));
                QCOMPARE(lastCell(row.captured(1)), QString::number(EngineFixture::ExpectedScore(player)));
            }
    }

    // The team totals' minutes: the side's minutes on court, as the stamped sheet and the workbooks
    // show them (10:00 for five players through two quarters of a minute), in a one-team game and under
    // both box scores of a two-team game, in every country's game report.
    void teamTotalsShowTheSidesMinutes_data() {
        QTest::addColumn<int>("templateIndex");
        QTest::addColumn<bool>("doubleTeam");
        for (const ShippedTemplates::TShippedTemplate& shipped : m_shipped)
            if (!shipped.Section.endsWith(QStringLiteral("PlayerCards")))
                for (const bool doubleTeam : {false, true})
                    QTest::addRow("%s, %s", qPrintable(shipped.Section),
                                  doubleTeam ? "two teams" : "one team")
                        << shipped.Index << doubleTeam;
    }
    void teamTotalsShowTheSidesMinutes() {
        QFETCH(int, templateIndex);
        QFETCH(bool, doubleTeam);
        // two quarters of a minute with five on court, recorded as the scout records them
        m_game = EngineFixture::MakeGame(7, doubleTeam ? 6 : 0);
        m_game->SetDoubleTeam(doubleTeam);
        m_game->SetUseShootingMap(false);
        m_game->SetRegular_quarter_count(2);
        m_game->SetRegular_Quarter_Duration(1);
        QList<TQXTeam*> sides{m_game->Team()};
        if (doubleTeam) sides << m_game->Opponents();
        for (TQXTeam* side : sides)
            EngineFixture::LineUp(m_game.get(), side, 5);
        for (int quarter = 0; quarter < 2; ++quarter) {
            m_game->ClockTick(0);
            m_game->SetTimer_active(true);
            EngineFixture::Record(m_game->Team()->Players(quarter), QStringLiteral("OK_T2"));
            EngineFixture::Ticks(m_game.get(), 61);
            m_game->EndQuarter();
        }
        QVERIFY(m_game->IsTerminata());

        const QString page = QString::fromUtf8(exportedPage(templateIndex));
        QVERIFY(!page.isEmpty());
        // the first cell after the totals' label: the minutes' column
        QStringList minutes;
        for (const QRegularExpressionMatch& row :
             QRegularExpression(QStringLiteral("<tr class=\"totals\">.*?</th>\\s*<td[^>]*>([^<]*)</td>"),
                                QRegularExpression::DotMatchesEverythingOption)
                 .globalMatch(page))
            minutes << row.captured(1);
        QCOMPARE(minutes, QStringList(sides.size(), QStringLiteral("10:00")));
        // a player's minutes stay his own
        QVERIFY(page.contains(QStringLiteral("<td>2:00</td>")));
    }

    // Every player's jersey number in his row of the box score, or on his card: a player numbered 0 on
    // each side gets his 0 as every other player his number.
    void jerseyNumbersPrinted_data() {
        QTest::addColumn<int>("templateIndex");
        for (const ShippedTemplates::TShippedTemplate& shipped : m_shipped)
            QTest::newRow(qPrintable(shipped.Section)) << shipped.Index;
    }
    void jerseyNumbersPrinted() {
        QFETCH(int, templateIndex);
        m_game = LongestNamesGame::Write(m_nomeFile);
        QVERIFY(m_game);
        const QString page = QString::fromUtf8(exportedPage(templateIndex));
        QVERIFY(!page.isEmpty());
        // the row, or the card, of each player: the innermost one that names him
        static const QRegularExpression part(
            QStringLiteral("<(tr|article)\\b[^>]*>((?:(?!<\\1\\b).)*?)</\\1>"),
            QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression number(QStringLiteral("class=\"number\">\\s*([^<]*?)\\s*<"));
        QMap<QString, QStringList> shown;
        for (const QRegularExpressionMatch& match : part.globalMatch(page))
            for (const QRegularExpressionMatch& figure : number.globalMatch(match.captured(2)))
                shown[match.captured(2)] << figure.captured(1);
        int zeros = 0;
        for (const TQXTeam* team : {m_game->Team(), m_game->Opponents()})
            for (int i = 0; i < team->PlayersCount(); ++i) {
                const TQXPlayer* player = team->Players(i);
                QStringList numbers;
                for (auto it = shown.cbegin(); it != shown.cend(); ++it)
                    if (it.key().contains(u'>' + player->Description() + u'<')) numbers << it.value();
                QCOMPARE(numbers, QStringList{QString::number(player->Number())});
                zeros += player->Number() == 0;
            }
        QCOMPARE(zeros, 2);
    }

    // Each side's jersey colour in a square beside its name, ringed in its numbers' colour, in every
    // country's game report: black, which the document leaves out as it leaves out every 0, as any
    // other colour (colours are stored blue, green, red from the high byte down).
    void jerseyColoursShown_data() {
        QTest::addColumn<int>("templateIndex");
        QTest::addColumn<int>("jersey");
        QTest::addColumn<int>("numbers");
        QTest::addColumn<QString>("swatch");
        const QList<std::tuple<const char*, int, int, const char*>> colours = {
            {"black, white numbers", 0x000000, 0xFFFFFF, "rgb(0, 0, 0); border-color: rgb(255, 255, 255)"},
            {"white, black numbers", 0xFFFFFF, 0x000000, "rgb(255, 255, 255); border-color: rgb(0, 0, 0)"},
            {"yellow, blue numbers", 0x00FFFF, 0xFF0000, "rgb(255, 255, 0); border-color: rgb(0, 0, 255)"},
        };
        for (const ShippedTemplates::TShippedTemplate& shipped : m_shipped)
            if (!shipped.Section.endsWith(QStringLiteral("PlayerCards")))
                for (const auto& [name, jersey, numbers, swatch] : colours)
                    QTest::addRow("%s, %s", qPrintable(shipped.Section), name)
                        << shipped.Index << jersey << numbers << QString::fromLatin1(swatch);
    }
    void jerseyColoursShown() {
        QFETCH(int, templateIndex);
        QFETCH(int, jersey);
        QFETCH(int, numbers);
        QFETCH(QString, swatch);
        m_game = EngineFixture::MakeGame(5, 5);
        m_game->Team()->SetJersey_Color(jersey);
        m_game->Team()->SetNumber_Color(numbers);
        // the opponents in grey, which tells where a side's square is
        m_game->Opponents()->SetJersey_Color(0x808080);
        m_game->Opponents()->SetNumber_Color(0x808080);
        const QString page = QString::fromUtf8(exportedPage(templateIndex));
        QVERIFY(!page.isEmpty());
        QStringList shown;
        for (const QRegularExpressionMatch& square :
             QRegularExpression(
                 QStringLiteral("<span class=\"swatch\"[^>]*style=\"background-color: ([^\"]*)\""))
                 .globalMatch(page))
            shown << square.captured(1);
        const QString grey = QStringLiteral("rgb(128, 128, 128); border-color: rgb(128, 128, 128)");
        QVERIFY2(shown.contains(grey), qPrintable(shown.join(u'\n')));
        QCOMPARE(shown.count(swatch), shown.count(grey));
        QCOMPARE(shown.size(), 2 * shown.count(grey));
    }

    // The game report's status and period names in the scout's language, in the words of the program's
    // other exports: the European templates are the pages of German, Spanish, French and Portuguese
    // scouts too.
    void pageWordsInTheScoutsLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("extraTime");
        QTest::newRow("French") << int(mlFrench) << "Match terminé"
                                << "Pr1";
        QTest::newRow("German") << int(mlGerman) << "Spiel beendet"
                                << "1.VL";
        QTest::newRow("Spanish") << int(mlSpanish) << "Partido finalizado"
                                 << "1ªPr";
        QTest::newRow("Portuguese") << int(mlPortuguese) << "Jogo terminado"
                                    << "1ºPr";
    }
    void pageWordsInTheScoutsLanguage() {
        QFETCH(int, language);
        QFETCH(QString, status);
        QFETCH(QString, extraTime);
        NVMultiLanguage::InitMultiLanguage(ShippedTemplates::SourceData(QStringLiteral("TrxRepository/")),
                                           TAppLanguage(language), false, mlEnglish);
        // two quarters and an extra time, played to the end
        m_game = PeriodGames::Record(PeriodGames::Shapes().first());
        QVERIFY(m_game->IsTerminata());
        const auto shipped = std::find_if(m_shipped.begin(), m_shipped.end(), [](const auto& t) {
            return t.Section == QStringLiteral("EURHTMLGameReport");
        });
        QVERIFY(shipped != m_shipped.end());
        const QString page = QString::fromUtf8(exportedPage(shipped->Index));
        QVERIFY(!page.isEmpty());
        QVERIFY2(page.contains(QStringLiteral("<p class=\"status\">") + status + QStringLiteral("</p>")),
                 qPrintable(page.section(QStringLiteral("<header"), 1, 1).left(3000)));
        const QString heads = page.section(QStringLiteral("<table class=\"by-quarter\">"), 1, 1)
                                  .section(QStringLiteral("</thead>"), 0, 0);
        QStringList periods;
        for (const QRegularExpressionMatch& head :
             QRegularExpression(QStringLiteral("<th scope=\"col\">\\s*([^<]*?)\\s*</th>")).globalMatch(heads))
            periods << head.captured(1);
        QCOMPARE(periods, (QStringList{QStringLiteral("1"), QStringLiteral("2"), extraTime}));
    }

    // The installation's templates over a recorded game: a page for a browser whose every picture and
    // style file lies beside it, with each side's box score.
    void shippedTemplates_data() {
        QTest::addColumn<int>("templateIndex");
        QTest::addColumn<QString>("section");
        QVERIFY(!m_shipped.isEmpty());
        for (const ShippedTemplates::TShippedTemplate& shipped : m_shipped)
            QTest::newRow(qPrintable(shipped.Section)) << shipped.Index << shipped.Section;
    }
    void shippedTemplates() {
        QFETCH(int, templateIndex);
        QFETCH(QString, section);
        const QString sample = QFileInfo(ShippedTemplates::SampleGame()).fileName();
        QVERIFY(QFile::copy(ShippedTemplates::SampleGame(), inFolder(sample)));
        m_game = TQXGame::OpenDocument(inFolder(sample));
        // a player whose identifier cannot be part of a file name as it is
        m_game->Team()->Players(0)->SetId(QStringLiteral("4/A"));
        m_nomeFile = inFolder(sample);

        // a technical foul besides the personal ones: the fouls column counts the personal ones, as the
        // player's panel and every other report do
        TQXPlayer* fouling = m_game->Team()->Players(1);
        const int personal = fouling->GetTotalFouls(); // the sample has no technical fouls
        EngineFixture::Record(fouling, QStringLiteral("KO_TF"));
        QCOMPARE(fouling->GetTotalFouls(), personal + 1);
        // every statistic the valuation weighs has a column: a player who did not play is given the ones
        // the sample records for nobody, and personal fouls, each a figure no other column of his shows
        TQXPlayer* benched = nullptr;
        for (int i = 0; i < m_game->Team()->PlayersCount() && !benched; ++i)
            if (m_game->Team()->Players(i)->PlayedSeconds() == 0) benched = m_game->Team()->Players(i);
        QVERIFY(benched);
        const QList<std::pair<QString, int>> weighed = {{QStringLiteral("KO_TF"), 1},
                                                        {QStringLiteral("KO_BA"), 2},
                                                        {QStringLiteral("OK_FA"), 3},
                                                        {QStringLiteral("KO_PF"), 4}};
        for (const auto& [code, value] : weighed)
            benched->SetCounter(code, value);

        const QByteArray bytes = exportedPage(templateIndex);
        QVERIFY(!bytes.isEmpty());
        const QString page = QString::fromUtf8(bytes);

        QVERIFY(bytes.startsWith("<!DOCTYPE html>"));
        QVERIFY(page.contains(QStringLiteral("charset=UTF-8")));
        QVERIFY(page.contains(QStringLiteral("Riverside Herons")) &&
                page.contains(QStringLiteral("Harbour Foxes")));
        for (const TQXTeam* team : {m_game->Team(), m_game->Opponents()})
            for (int i = 0; i < team->PlayersCount(); ++i)
                QVERIFY2(page.contains(team->Players(i)->Description()),
                         qPrintable(team->Players(i)->Description()));
        const QRegularExpression reference(QStringLiteral("(?:src|href)=\"([^\"]+)\""));
        int pictures = 0;
        for (const QRegularExpressionMatch& match : reference.globalMatch(page)) {
            const QString file = QUrl::fromPercentEncoding(match.captured(1).toUtf8());
            QVERIFY2(QFile::exists(inFolder(file)), qPrintable(file));
            pictures += file.endsWith(QStringLiteral(".jpg"));
        }
        if (!section.endsWith(QStringLiteral("PlayerCards"))) {
            // a row's cells after its heading: a player's after his name, the totals' after their label
            const auto cellsAfter = [&page](const QString& heading) {
                const QRegularExpression row(QStringLiteral("<th[^>]*>") +
                                                 QRegularExpression::escape(heading) +
                                                 QStringLiteral("</th>(.*?)</tr>"),
                                             QRegularExpression::DotMatchesEverythingOption);
                QStringList cells;
                for (const QRegularExpressionMatch& cell :
                     QRegularExpression(QStringLiteral("<td[^>]*>([^<]*)</td>"))
                         .globalMatch(row.match(page).captured(1)))
                    cells << cell.captured(1);
                return cells;
            };
            const QStringList bench = cellsAfter(benched->Description());
            // the own side's totals: the first table's footer, under the same columns
            const QString footer = page.section(QStringLiteral("<tr class=\"totals\">"), 1, 1);
            const QStringList totals = cellsAfter(footer.section(u'>', 1, 1).section(u'<', 0, 0));
            QCOMPARE(totals.size(), bench.size());
            QList<qsizetype> columns;
            for (const auto& [code, value] : weighed) {
                columns << bench.indexOf(QString::number(value));
                QVERIFY2(columns.last() >= 0, qPrintable(code + u' ' + bench.join(u'|')));
                QCOMPARE(totals.at(columns.last()), QString::number(m_game->Team()->Counter(code)));
            }
            const QStringList fouler = cellsAfter(fouling->Description());
            QCOMPARE(fouler.at(columns.at(3)), QString::number(personal));
            QCOMPARE(fouler.at(columns.at(0)), QStringLiteral("1"));
        }
        // the team maps, or a map for every player of both sides
        QCOMPARE(pictures, section.endsWith(QStringLiteral("PlayerCards"))
                               ? m_game->Team()->PlayersCount() + m_game->Opponents()->PlayersCount()
                               : 2);

        // the page as a person sees it, for whoever wants to look
        const QString render = qEnvironmentVariable("COURTLOG_RENDER_DIR");
        if (!render.isEmpty()) {
            QDir(render).mkpath(section);
            for (const QString& name : written())
                QFile::copy(inFolder(name), render + u'/' + section + u'/' + name);
        }
    }
};

QTEST_MAIN(tst_QXGameExports)
#include "tst_QXGameExports.moc"
