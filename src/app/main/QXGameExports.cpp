#include "app/main/QXGameExports.h"

#include "app/live/FMappaTiro.h"
#include "app/shell/FProgress.h"
#include "app/config/QXConfig.h"
#include "app/shell/QXUtils.h"
#include "controls/dialogs/NVDialogs.h"
#include "core/NVStrUtils.h"
#include "core/NVXXslUtils.h"
#include "model/MScoring.h"
#include "model/MScoringViews.h"
#include "model/QXConsts.h"
#include "platform/Exceptions.h"
#include "platform/SysConsts.h"
#include "platform/SysUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace QXGameExports {

namespace {

// What the chosen template of a list gives: its switches and its files, "{Template}" expanded.
struct TTemplateChoice {
    TTemplateOptions Options;
    QString StyleFile;
    QString XslFile;
};

TTemplateChoice chosenTemplate(TTemplateType type, const TQXExportRequest& request) {
    TTemplateChoice choice;
    QXConfig::GetTemplateList().GetTemplateFileOptions(type, request.TemplateIndex + 1, choice.Options,
                                                       choice.StyleFile, choice.XslFile,
                                                       request.Game->DoubleTeam());
    return choice;
}

// The folder of the game document, ending with "/": every output file goes there.
QString documentFolder(const QString& nomeFile) {
    return QFileInfo(nomeFile).absolutePath() + u'/';
}

void computeTotals(TQXGame* game) {
    game->ComputeScoresAndTotals();
}

// The scout stopped a map generation: told once, after the progress form has gone.
void tellStopped() {
    NVDialogs::MessageDlg(QXConsts::MsgOperationAborted(), mtInformation, {mbOK}, 0);
}

// The file replaced in one step: a failed write leaves the previous one as it was.
void writeWholeFile(const QString& fileName, const QByteArray& bytes) {
    QSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw EFCreateError(SysConsts::FileError(SysConsts::SCannotCreateFile, fileName, out.errorString()));
}

// A picture or style file beside the page: an identical copy is left as it is (a page opened in a
// browser keeps its files), any other one is replaced, so a page never shows a stale style or
// picture beside a new template. False when the source cannot be read.
bool copyUnlessIdentical(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = in.readAll();
    QFile existing(target);
    if (existing.open(QIODevice::ReadOnly) && existing.size() == bytes.size() && existing.readAll() == bytes)
        return true;
    existing.close();
    writeWholeFile(target, bytes);
    return true;
}

// The file names of the maps, as the pages name them. A player's identifier is the scout's free text:
// it is made safe for a file name as the game's and the team's are.
QString teamMapFileName(const TQXTeam* team) {
    return QStringLiteral("ShootingMap_") + team->GetPartita()->IdFileName() + u'_' + team->IdFileName() +
           QStringLiteral(".jpg");
}

QString playerMapFileName(const TQXPlayer* player) {
    const TQXTeam* team = player->Team();
    return QStringLiteral("ShootingMap_") + team->GetPartita()->IdFileName() + u'_' + team->IdFileName() +
           u'_' + NVStrUtils::ReplaceInvalidFileNameChars(player->Id(), u'_', false) + QStringLiteral(".jpg");
}

// A team without a map of its own is shown by its background picture, or else its logo, both named
// relative to the game document's folder; a team with neither gets no picture.
void copyTeamPicture(const TQXTeam* team, const QString& folder) {
    const QDir documents(folder);
    for (const QString& name : {team->Background(), team->Logo()})
        if (!name.isEmpty() && copyUnlessIdentical(documents.filePath(name), folder + teamMapFileName(team)))
            return;
}

// The two sides' map pictures into the folder; false when the scout stopped.
bool saveTeamMaps(TQXGame* game, const QString& folder) {
    FProgress::TProgressScope progress(Format(QXConsts::MsgGenerazioneMappePartita(), {game->Description()}),
                                       2, true, 1);
    for (TQXTeam* team : {game->Team(), game->Opponents()}) {
        if (!FProgress::StepProgress(1,
                                     Format(QXConsts::MsgGenerazioneMappeSquadra(), {team->Description()})))
            return false;
        if (team->UsesShootingMap())
            FMappaTiro::SaveTeamMapPicture(team, folder, teamMapFileName(team));
        else
            copyTeamPicture(team, folder);
    }
    return true;
}

bool savePlayerMaps(TQXTeam* team, const QString& folder) {
    FProgress::TProgressScope progress(Format(QXConsts::MsgGenerazioneMappeSquadra(), {team->Description()}),
                                       team->PlayersCount(), true, 1);
    for (int i = 0; i < team->PlayersCount(); ++i) {
        TQXPlayer* player = team->Players(i);
        if (!FProgress::StepProgress(
                1, Format(QXConsts::MsgGenerazioneMappaGiocatore(), {player->Description()})))
            return false;
        FMappaTiro::SavePlayerMapPicture(player, folder, playerMapFileName(player));
    }
    return true;
}

// The maps the template's options ask for; false (after telling the scout) when a generation was
// stopped. The files written until then stay.
bool saveMaps(TQXGame* game, TTemplateOptions options, const QString& folder) {
    bool done = true;
    if (options.Contains(tsTeam)) done = saveTeamMaps(game, folder);
    if (done && options.Contains(tsPlayer) && game->UseShootingMap())
        done = savePlayerMaps(game->Team(), folder);
    if (done && options.Contains(tsPlayer) && game->DoubleTeam() && game->UseShootingMap_Opponents())
        done = savePlayerMaps(game->Opponents(), folder);
    if (!done) tellStopped();
    return done;
}

// The file ids are derived values the XML rendering carries once they have been read: the pages
// build the maps' names from them.
void noteFileIds(const TQXGame* game) {
    game->IdFileName();
    game->Team()->IdFileName();
    game->Opponents()->IdFileName();
}

// The words a page prints that the program has in the scout's language, as its other exports print
// them: the game's status, and each period's short name ("1" ... for the regular quarters, "OT1" ... for
// the extra times), in the order played, each followed by "|". The templates of a collection are
// written in one language, which need not be the scout's.
TXslParams pageWords(const TQXGame* game) {
    QString periods;
    for (int i = 0; i < game->QuartersCount(); ++i) {
        const TQXQuarter* quarter = game->Quarters(i);
        periods += MScoring::QuarterShortName(quarter->Number(), quarter->Extratime(),
                                              game->Regular_quarter_count(), !quarter->Extratime()) +
                   u'|';
    }
    return {{QByteArrayLiteral("StatusText"), MScoring::StatusPartitaToStr(game->StatusEnum())},
            {QByteArrayLiteral("PeriodNames"), periods}};
}

} // namespace

void ExportHtml(const TQXExportRequest& request) {
    TQXGame* game = request.Game;
    const TTemplateChoice choice = chosenTemplate(ttHTML, request);
    const QString folder = documentFolder(request.NomeFile);
    computeTotals(game);
    noteFileIds(game);
    const QByteArray xml = game->SaveToXMLData();
    const QString outputFile =
        QXUtils::GetOutputFileName(request.NomeFile, choice.XslFile, QStringLiteral("htm"));

    if (!saveMaps(game, choice.Options, folder)) return;
    if (choice.Options.Contains(tsPlayer))
        for (const char* sex : {"M", "F", "X"}) {
            const QString name = QLatin1String(sex) + QStringLiteral("-NoImage.svg");
            copyUnlessIdentical(MScoring::ImagesPath() + name, folder + name);
        }

    // a template may share pieces with the others of the collection, never read beyond it
    const QString templates = QXConfig::GetTemplateList().TemplatePathDelim();
    const bool inCollection = !NVStrUtils::PathInsideFolder(templates, choice.XslFile).isEmpty();
    writeWholeFile(outputFile,
                   NVXXslUtils::XslRendering().ApplyXslFileToXmlUtf8(
                       xml, choice.XslFile, xoXML, inCollection ? templates : QString(), pageWords(game)));
    if (!choice.StyleFile.isEmpty() && QFileInfo(choice.StyleFile).isFile())
        copyUnlessIdentical(choice.StyleFile, folder + QFileInfo(choice.StyleFile).fileName());
    QXUtils::ShowWrittenFile(outputFile);
}

TFoData ExportFoData(const TQXExportRequest& request) {
    TQXGame* game = request.Game;
    const TTemplateChoice choice = chosenTemplate(ttFO, request);
    const QString folder = documentFolder(request.NomeFile);
    computeTotals(game);

    TFoData data;
    data.XslTemplateFile = choice.XslFile;
    if (!saveMaps(game, choice.Options, folder)) return data;
    data.XmlFile = folder + QFileInfo(request.NomeFile).completeBaseName() + QStringLiteral(".xml");
    noteFileIds(game);
    game->SaveToFile(data.XmlFile);
    data.Done = true;
    return data;
}

void RegisterAppExports() {
    QXExports::RegisterExport(TQXExportKind::HTML, ExportHtml);
    QXExports::RegisterExport(TQXExportKind::FO,
                              [](const TQXExportRequest& request) { ExportFoData(request); });
}

} // namespace QXGameExports
