#include "app/CourtlogApplication.h"
#include "app/CourtlogStartup.h"
#include "app/FMainModern.h"
#include "app/FAboutCourtlog.h"
#include "app/FSplash.h"
#include "app/QXGameExports.h"
#include "app/QXConfig.h"
#include "controls/FRichEditor.h"
#include "controls/FTextEditor.h"
#include "controls/NVDialogs.h"
#include "controls/NVXIconResources.h"
#include "controls/SVGPicto.h"
#include "core/NVWin32.h"
#include "databinding/NVFields.h"
#include "databinding/NVXDBCtrlsMemo.h"
#include "model/MScoring.h"
#include "modeltools/VaultCodeMetadata.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "reports/ReportsRegistration.h"

#include <QCoreApplication>
#include <QLocale>
#include <QScreen>

namespace {

// The installation keeps its pictures (the players' placeholders among them) in Images/ beside bin/.
QString installedImagesPath() {
    static const QString images = QXConfig::GetConfig().ImagesPathDelim();
    return images;
}

// Where team logos are looked for until the scout can choose a working folder: the application's folder
// among the user's documents, where the documents are kept.
QString documentsWorkingPath() {
    QString path;
    NVWin32::ExpandPathMacros(0, QStringLiteral("{userdocs}\\Courtlog"), path);
    return path + QLatin1Char('/');
}

// A bound memo's or rich edit's "Show content" opens the library's editor forms.
void initContentEditors() {
    NVXDBCtrls::SetTextEditor([](QString& text, const QFont& font, const QString& caption) {
        return FTextEditor::EditTextModal(text, font, caption);
    });
    NVXDBCtrls::SetRichTextEditor(
        [](QString& rtf, const QString& caption) { return FRichEditor::EditRichTextModal(rtf, caption); });
}

} // namespace

int main(int argc, char* argv[]) {
    // every error that reaches the event loop is shown by the application's error handler
    TCourtlogApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Courtlog"));
    // the title the splash, the about box and the main form's caption show
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Courtlog"));
    // numbers and dates the user sees follow the system's regional settings
    FormatSettings::Current() = FormatSettings::FromLocale(QLocale::system());
    // dates are shown and typed with four-digit years, whatever the locale's short format says
    NVFields::Initialize();
    // the persistence framework reads the model, then the game model registers its classes
    MScoring::RegisterClasses();
    MScoring::SetImagesPathProvider(installedImagesPath);
    MScoring::SetWorkingPathProvider(documentsWorkingPath);
    // SVG files open wherever a picture is read
    SVGPicto::RegisterFormat();
    // the icon font is in the font database before any window names its family
    NVXIconResources::EnsureLoaded();
    // of the model source tools only the table of attribute-type processors is made at start-up
    VaultCodeMetadata::InitializeTypeProcessors();
    // the about box the library shows is the program's own
    FAboutCourtlog::RegisterAboutForm();
    // the game's HTML page and XSL-FO data, which the main window offers; the report subsystem's
    // exports and game views come after them and may stand in for the FO one
    QXGameExports::RegisterAppExports();
    ReportsRegistration::RegisterAll();
    initContentEditors();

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
