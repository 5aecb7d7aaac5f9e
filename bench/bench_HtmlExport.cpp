// Publishing a game of 5,000 events as an HTML page, as "Export in HTML..." does it with the installed
// game report (the teams' totals, the game rendered to XML in memory, the transformation with the
// rendering's security preferences, the page and its style file written), against the bare libxslt
// transform of the same game's saved XML with the same stylesheet (read the document and the
// stylesheet, transform, write the page), measured in the same run. The export with the two team shot
// maps drawn is printed too, for scale: the maps are pictures, not part of the comparison; so is the
// game's XML rendering in memory alone, the share of the export that the bare transform does not have.

#include "BenchRuns.h"
#include "WidgetBenchMain.h"
#include "RecordedGame.h"

#include "app/config/QXConfig.h"
#include "app/main/QXGameExports.h"
#include "controls/inputdialogs/NVXStandardDialogService.h"
#include "model/MScoringViews.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <libxml/parser.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <memory>

namespace {

constexpr int Rounds = 15;
constexpr int Events = 5000;

const QString Data = QStringLiteral(COURTLOG_SOURCE_DATA "/");

// The page is opened nowhere: a benchmark waits for no browser.
class TNoBrowser : public TNVXStandardDialogService {
public:
    void OpenUrl(const QString&, std::function<void()> = {}) override {}
};

// The installed game report, once as a page alone and once with its team maps.
void writeTemplateList(const QString& folder) {
    const QString xsl = Data + QStringLiteral("Templates/EUR/HTML/GameReport.xsl");
    const QString css = Data + QStringLiteral("Templates/Common/HTML/GameReport.css");
    QFile list(folder + QStringLiteral("/TemplateList.ini"));
    if (!list.open(QIODevice::WriteOnly)) std::exit(1);
    list.write(QStringLiteral("[HTML]\n1=Page\n2=Maps\n"
                              "[Page]\nFileName=%1\nFileNameDoubleTeam=%1\nStyleFileName=%2\n"
                              "[Maps]\nFileName=%1\nFileNameDoubleTeam=%1\nStyleFileName=%2\nUseTeamMap=1\n")
                   .arg(xsl, css)
                   .toUtf8());
}

// What xsltproc does with a saved document.
void bareTransform(const QByteArray& xmlFile, const QByteArray& xslFile, const QByteArray& pageFile) {
    xsltStylesheetPtr style = xsltParseStylesheetFile(reinterpret_cast<const xmlChar*>(xslFile.constData()));
    xmlDocPtr document = xmlReadFile(xmlFile.constData(), nullptr, XML_PARSE_NONET);
    xmlDocPtr page = xsltApplyStylesheet(style, document, nullptr);
    if (!style || !document || !page || xsltSaveResultToFilename(pageFile.constData(), page, style, 0) < 0)
        std::exit(1);
    xmlFreeDoc(page);
    xmlFreeDoc(document);
    xsltFreeStylesheet(style);
}

int run() {
    QTemporaryDir home;
    // the benchmark's own preferences: the scout's are never touched
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       home.filePath(QStringLiteral("settings")));
    QTextStream out(stdout);
    MScoring::SetImagesPathProvider([] { return Data + QStringLiteral("Images/"); });
    TNVXDialogService::SetCurrent(std::make_shared<TNoBrowser>());

    writeTemplateList(home.path());
    TQXConfig& config = QXConfig::GetConfig();
    config.WriteString(config.GetCountrySection(), QStringLiteral("TemplatesPath"), home.path());

    const TVaultPtr<TQXGame> game = RecordedGame::newGame();
    game->Team()->SetDescription(QStringLiteral("Lions"));
    game->Opponents()->SetDescription(QStringLiteral("Tigers"));
    RecordedGame::recordEvents(game.get(), Events);
    const QString nomeFile = home.filePath(QStringLiteral("Long.qxgame"));

    const TQXExportRequest page{nullptr, game.get(), nomeFile, 0};
    const TQXExportRequest maps{nullptr, game.get(), nomeFile, 1};
    // one of each first: the libraries' first use is no part of either figure
    QXGameExports::ExportHtml(page);
    const BenchRuns::Spread exported =
        BenchRuns::timeRounds(Rounds, [&] { QXGameExports::ExportHtml(page); });
    const BenchRuns::Spread withMaps =
        BenchRuns::timeRounds(Rounds, [&] { QXGameExports::ExportHtml(maps); });

    // the same game (its totals and file ids as the export left them) as a saved document, the same
    // stylesheet
    game->SaveToFile(nomeFile);
    const QByteArray xmlFile = nomeFile.toLocal8Bit();
    const QByteArray xslFile = (Data + QStringLiteral("Templates/EUR/HTML/GameReport.xsl")).toLocal8Bit();
    const QByteArray pageFile = home.filePath(QStringLiteral("bare.htm")).toLocal8Bit();
    bareTransform(xmlFile, xslFile, pageFile);
    const BenchRuns::Spread bare =
        BenchRuns::timeRounds(Rounds, [&] { bareTransform(xmlFile, xslFile, pageFile); });

    QByteArray xml;
    const BenchRuns::Spread render = BenchRuns::timeRounds(Rounds, [&] { xml = game->SaveToXMLData(); });

    out << "game: " << game->EventsCount() << " events, " << QFile(nomeFile).size() << " bytes of XML\n";
    out << Rounds << " rounds, milliseconds\n";
    out << BenchRuns::ratioLine("HTML export (page)", exported, "bare libxslt transform", bare);
    out << BenchRuns::ratioLine("HTML export (team maps)", withMaps, "bare libxslt transform", bare);
    out << BenchRuns::ratioLine("game's XML in memory", render, "bare libxslt transform", bare);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    return WidgetBenchMain::exec(argc, argv, run);
}
