#include "app/CourtlogApplication.h"
#include "app/FAboutCourtlog.h"
#include "app/FSplash.h"
#include "app/Helplens.h"
#include "app/QXConfig.h"
#include "app/QXUtils.h"
#include "controls/FRichEditor.h"
#include "controls/FTextEditor.h"
#include "controls/NVXIconResources.h"
#include "controls/StyledTaskDialog.h"
#include "core/NVCommonMessages.h"
#include "core/NVErrorReporter.h"
#include "core/NVMultiLanguage.h"
#include "controls/SVGPicto.h"
#include "core/NVWin32.h"
#include "databinding/NVFields.h"
#include "databinding/NVXDBCtrlsMemo.h"
#include "model/MScoring.h"
#include "model/QXHelpContexts.h"
#include "modeltools/VaultCodeMetadata.h"
#include "platform/FormatSettings.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QTextStream>
#include <QTimer>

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

// The language the interface speaks (the current country's "AppLanguage" of "Courtlog.ini" beside the
// program, English when there is none), with its translations from "../TrxRepository".
void initLanguage() {
    const TAppLanguage language = QXConfig::GetConfig().AppLanguage();
    NVMultiLanguage::InitMultiLanguage(QCoreApplication::applicationDirPath() +
                                           QStringLiteral("/../TrxRepository"),
                                       language, false, mlEnglish);
}

// Help comes from the current country's help folder ("Help.md" in it), shown by "helplens" beside the
// program; the Help button of every dialog asks for it too.
void initHelp() {
    Helplens::SetHelpFile(QXConfig::GetConfig().HelpPathDelim() + QStringLiteral("Help.md"));
    Helplens::SetViewerPath(QString());
    Helplens::SetContextHook(QXHelpContexts::HelpPageForContext);
    RegisterTaskDialogHelpHook([](const QString&, int helpContext) {
        // a page that cannot be shown is said to the scout, never lost
        try {
            Helplens::ApplicationHelpContext(helpContext);
        } catch (...) {
            NVErrorReporter::ReportCurrent();
        }
    });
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
    try {
        initLanguage();
        initHelp();
        initContentEditors();
    } catch (const Exception& e) {
        QTextStream(stderr) << e.Message() << '\n';
        return 1;
    }
    QTextStream(stderr) << "Courtlog ("
                        << NVMultiLanguage::AppLanguageCode(NVMultiLanguage::GetCurrentLanguage())
                        << "): " << NVCommonMessages::MsgStrYes() << " / " << NVCommonMessages::MsgStrNo()
                        << " / " << NVCommonMessages::MsgStrCancel() << " / "
                        << NVCommonMessages::MsgStrHelp() << '\n';

    // the splash shows the title and the version (read as it is shown) while the program starts
    QPointer<TfmSplash> splash = new TfmSplash;
    splash->show();
    splash->repaint();
    // from here on every error that reaches the event loop is shown to the scout
    QXUtils::InstallErrorHandler();
    QTextStream(stderr) << "Courtlog: the libraries are built, but the application window is not there yet.\n"
                           "Run 'make test' to build and check what exists so far.\n";
    // the splash closes itself at its timer's first tick (or at a click); with no main window yet,
    // the program ends with it
    QObject::connect(splash, &QObject::destroyed, &app, &QCoreApplication::quit);
    splash->Timer()->start();
    const int exitCode = TCourtlogApplication::exec();
    delete splash;
    return exitCode;
}
