// Writes the sample documents the installation ships in Setup/Samples.zip: a recorded two-team game,
// its two teams and its scoring rules, through the model's own document writers. Run once by hand
// (`courtlog_samplegen data/Setup/Samples`); the documents are kept in the source tree.

#include "SampleGame.h"

#include "core/NVMultiLanguage.h"
#include "platform/FormatSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: courtlog_samplegen <folder>\n";
        return 2;
    }
    MScoring::RegisterClasses();
    NVMultiLanguage::SetCurrentLanguage(mlEnglish);
    const ScopedFormatSettings settings(FormatSettings::Invariant());
    const QDir folder(args[1]);
    if (!folder.mkpath(QStringLiteral("."))) return 1;

    const TVaultPtr<TQXGame> game = SampleGame::Record();
    const QString gameFile = QStringLiteral("Herons - Foxes.qxgame");
    game->SaveToFile(folder.filePath(gameFile));
    SampleGame::Roster(true)->SaveToFile(folder.filePath(QStringLiteral("Riverside Herons.qxteam")));
    SampleGame::Roster(false)->SaveToFile(folder.filePath(QStringLiteral("Harbour Foxes.qxteam")));
    game->Scoring_Rules()->SaveToFile(folder.filePath(QStringLiteral("Standard rules.qxscore")));
    QTextStream(stdout) << gameFile << ": " << game->EventsCount() << " events, " << game->Team()->Points()
                        << "-" << game->Opponents()->Points() << "\n";
    return 0;
}
