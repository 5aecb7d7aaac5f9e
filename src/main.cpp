#include "ProgramSetup.h"
#include "app/shell/CourtlogApplication.h"
#include "app/main/CourtlogStartup.h"
#include "app/main/FMainModern.h"
#include "app/shell/FSplash.h"
#include "app/config/QXConfig.h"
#include "controls/dialogs/NVDialogs.h"
#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QLocale>
#include <QScreen>

int main(int argc, char* argv[]) {
    ProgramSetup::KeepFreedMemory();
    // every error that reaches the event loop is shown by the application's error handler
    TCourtlogApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Courtlog"));
    // the title the splash, the about box and the main form's caption show
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Courtlog"));
    // numbers and dates the user sees follow the system's regional settings
    CourtlogStartup::InitFormats(QLocale::system());
    // the field classes, the model, pictures, icons, exports and reports
    ProgramSetup::RegisterEverything();

    // the start in its order; a failure is told to the scout and ends the program
    CourtlogStartup::TStarted started;
    try {
        CourtlogStartup::TStartup startup;
        startup.Config = &QXConfig::GetConfig();
        startup.ExeFolder = QCoreApplication::applicationDirPath() + u'/';
        if (const QScreen* screen = QGuiApplication::primaryScreen()) startup.ScreenSize = screen->size();
        CourtlogStartup::Start(startup, started);
    } catch (const Exception& e) {
        NVDialogs::MessageDlg(e.Message(), mtError, {mbOK}, 0);
        delete started.Splash;
        return 1;
    }
    CourtlogStartup::ShowMainForm(started);
    const int exitCode = TCourtlogApplication::exec();
    // the main window goes before the settings and the libraries it used
    started.MainForm.reset();
    delete started.Splash;
    return exitCode;
}
