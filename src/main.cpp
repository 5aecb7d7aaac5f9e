#include "core/NVWin32.h"
#include "model/MScoring.h"
#include "platform/FormatSettings.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextStream>

namespace {

// The installation keeps its pictures (the players' placeholders among them) in Images/ beside bin/.
QString installedImagesPath() {
    static const QString images = [] {
        QString path;
        NVWin32::ExpandPathMacros(0, QStringLiteral("{app}\\..\\Images"), path);
        return path + QLatin1Char('/');
    }();
    return images;
}

// Where team logos are looked for until the scout can choose a working folder: the application's folder
// among the user's documents, where the documents are kept.
QString documentsWorkingPath() {
    QString path;
    NVWin32::ExpandPathMacros(0, QStringLiteral("{userdocs}\\Courtlog"), path);
    return path + QLatin1Char('/');
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Courtlog"));
    // numbers and dates the user sees follow the system's regional settings
    FormatSettings::Current() = FormatSettings::FromLocale(QLocale::system());
    // the persistence framework reads the model, then the game model registers its classes
    MScoring::RegisterClasses();
    MScoring::SetImagesPathProvider(installedImagesPath);
    MScoring::SetWorkingPathProvider(documentsWorkingPath);
    QTextStream(stderr) << "Courtlog: the libraries are built, but the application window is not there yet.\n"
                           "Run 'make test' to build and check what exists so far.\n";
    return 0;
}
