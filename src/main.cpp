#include "model/MScoring.h"
#include "platform/FormatSettings.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Courtlog"));
    // numbers and dates the user sees follow the system's regional settings
    FormatSettings::Current() = FormatSettings::FromLocale(QLocale::system());
    // the persistence framework reads the model, then the game model registers its classes
    MScoring::RegisterClasses();
    QTextStream(stderr) << "Courtlog: the libraries are built, but the application window is not there yet.\n"
                           "Run 'make test' to build and check what exists so far.\n";
    return 0;
}
