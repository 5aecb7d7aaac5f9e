#include "app/main/CourtlogStartup.h"

#include "app/main/FMainModern.h"
#include "app/shell/FSplash.h"
#include "app/help/Helplens.h"
#include "app/config/QXConfig.h"
#include "app/shell/QXUtils.h"
#include "controls/style/NVXTypes.h"
#include "controls/dialogs/StyledTaskDialog.h"
#include "core/NVErrorReporter.h"
#include "core/NVFormTranslator.h"
#include "databinding/fields/NVFields.h"
#include "model/QXConsts.h"
#include "model/QXHelpContexts.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

#include <memory>
#include <utility>
#include <vector>

namespace {

// The component classes whose texts the translation lists name, with the classes that stand for them
// here; a name the translator already knows keeps its class.
void registerTranslatedClasses() {
    static const std::pair<const char*, const char*> classes[] = {
        {"TAction", "QAction"},
        {"TComponent", "QObject"},
        {"TTabSheet", "QWidget"},
        {"TLabel", "QLabel"},
        {"TActionManager", "QObject"},
        {"TRadioGroup", "TNVXRadioGroup"},
        {"TCheckBox", "QCheckBox"},
        {"TField", "TField"},
        {"TListBox", "QListWidget"},
        {"TMemo", "QPlainTextEdit"},
        {"TComboBox", "QComboBox"},
        {"TCheckListBox", "QListWidget"},
        {"TCategoryButtons", "TCategoryButtons"},
        {"TLabeledEdit", "QLineEdit"},
        {"TTabControl", "QTabBar"},
        {"TRichEdit", "QTextEdit"},
        {"TListView", "QTreeWidget"},
        {"TStatusBar", "QStatusBar"},
        {"TDBGrid", "QAbstractItemView"},
        {"TDBNavigator", "QWidget"},
        {"TToggleSwitch", "TNVXToggleSwitch"},
    };
    for (const auto& [name, qtClass] : classes)
        if (NVTrxClasses::QtClassName(QLatin1String(name)).isEmpty())
            NVTrxClasses::Register(QLatin1String(name), qtClass);
}

void initHelp(const QString& exeFolder, TAppLanguage language) {
    // empty: the "helplens" viewer beside the program
    Helplens::SetViewerPath(QString());
    Helplens::SetContextHook(QXHelpContexts::HelpPageForContext);
    Helplens::SetHelpFile(CourtlogStartup::HelpFileName(exeFolder, language));
    RegisterTaskDialogHelpHook([](const QString&, int helpContext) {
        // a page that cannot be shown is said to the scout, never lost
        try {
            Helplens::ApplicationHelpContext(helpContext);
        } catch (...) {
            NVErrorReporter::ReportCurrent();
        }
    });
}

// Qt's own words (the file dialogs, the standard buttons, the edits' menus) in the program's language,
// from the translations the system's Qt ships; English needs none. Where Qt's catalogue of the language
// lacks words its file dialogs show (a folder's type in Italian), the repository's "<code>/Qt/qtbase.qm"
// supplies them. Qt asks the translator installed last first: the supplement goes in before Qt's
// catalogue, so that a word Qt translates stays Qt's. A language Qt has only in another country's
// variant takes that one (Portuguese, which Qt has as Brazil writes it): there the supplement speaks as
// the program's country does ("Guardar", "ficheiro") and goes in after Qt's catalogue, so that its
// words win and Qt's fill in only what it lacks. The previous language's translators are given up first.
void installQtTranslations(TAppLanguage language) {
    // plain pointers, which nothing frees at exit: Qt refers to the installed ones to its end
    static QTranslator* supplement = nullptr;
    static QTranslator* catalogue = nullptr;
    for (QTranslator** installed : {&supplement, &catalogue}) {
        if (!*installed) continue;
        QCoreApplication::removeTranslator(*installed);
        delete *installed;
        *installed = nullptr;
    }
    const auto load = [](const QString& name, const QString& folder) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(name, folder)) translator.reset();
        return translator;
    };
    const auto install = [](QTranslator*& installed, std::unique_ptr<QTranslator> translator) {
        if (!translator) return;
        installed = translator.release();
        QCoreApplication::installTranslator(installed);
    };

    // per language Qt's catalogues, the language's own country's first; false: another country's
    struct TQtCatalogue {
        QString Name;
        bool OwnCountry;
    };
    static const std::pair<TAppLanguage, std::vector<TQtCatalogue>> files[] = {
        {mlItalian, {{QStringLiteral("qtbase_it"), true}}},
        {mlGerman, {{QStringLiteral("qtbase_de"), true}}},
        {mlSpanish, {{QStringLiteral("qtbase_es"), true}}},
        {mlFrench, {{QStringLiteral("qtbase_fr"), true}}},
        {mlPortuguese,
         {{QStringLiteral("qtbase_pt_PT"), true},
          {QStringLiteral("qtbase_pt"), true},
          {QStringLiteral("qtbase_pt_BR"), false}}},
    };
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    std::unique_ptr<QTranslator> qtWords;
    bool anotherCountry = false;
    for (const auto& [fileLanguage, names] : files) {
        if (fileLanguage != language) continue;
        for (const auto& [name, ownCountry] : names) {
            qtWords = load(name, folder);
            if (!qtWords) continue;
            anotherCountry = !ownCountry;
            break;
        }
    }
    const QString repository = NVMultiLanguage::GetRepositoryPath();
    std::unique_ptr<QTranslator> ourWords;
    if (!repository.isEmpty())
        ourWords = load(QStringLiteral("qtbase"),
                        repository + NVMultiLanguage::AppLanguageCode(language) + QStringLiteral("/Qt"));
    if (anotherCountry) {
        install(catalogue, std::move(qtWords));
        install(supplement, std::move(ourWords));
    } else {
        install(supplement, std::move(ourWords));
        install(catalogue, std::move(qtWords));
    }
}

} // namespace

namespace CourtlogStartup {

void CheckScreen(const QSize& screen) {
    if (screen.width() < MinScreenWidth && screen.height() < MinScreenHeight)
        throw Exception(QXConsts::MsgResolutionTooSmall());
}

QString HelpFileName(const QString& exeFolder, TAppLanguage language) {
    const QString folder = language == mlItalian ? QStringLiteral("ITA") : QStringLiteral("ENG");
    return exeFolder + QStringLiteral("../MarkDownHelp/") + folder + QStringLiteral("/Help.md");
}

void InitFormats(const QLocale& system) {
    FormatSettings::Current() = FormatSettings::FromLocale(system);
    NVFields::Initialize();
}

QLocale LanguageLocale(TAppLanguage language, const QLocale& system) {
    static const std::pair<TAppLanguage, QLocale> homes[] = {
        {mlItalian, QLocale(QLocale::Italian, QLocale::Italy)},
        {mlEnglish, QLocale(QLocale::English, QLocale::UnitedStates)},
        {mlGerman, QLocale(QLocale::German, QLocale::Germany)},
        {mlSpanish, QLocale(QLocale::Spanish, QLocale::Spain)},
        {mlFrench, QLocale(QLocale::French, QLocale::France)},
        // the translation writes as Portugal does ("ficheiro")
        {mlPortuguese, QLocale(QLocale::Portuguese, QLocale::Portugal)},
    };
    for (const auto& [homeLanguage, home] : homes)
        if (homeLanguage == language) return system.language() == home.language() ? system : home;
    return system;
}

void InitTranslation(const QString& repositoryPath, TAppLanguage language, bool collectMode) {
    NVMultiLanguage::InitMultiLanguage(repositoryPath, language, collectMode, mlEnglish);
    registerTranslatedClasses();
    installQtTranslations(language);
    // Qt words its dates in its default locale, which is the system's until told otherwise: a program
    // in Italian on an English system would show "15 Dec" in its file dialogs and calendars.
    const QLocale locale = LanguageLocale(language, QLocale::system());
    QLocale::setDefault(locale);
    // the program's own dates keep the system's formats, with the language's names in them
    FormatSettings::Current().SetNamesFrom(locale);
}

TAppLanguage InitLanguage(TQXConfig& config, const QString& exeFolder) {
    const TAppLanguage language = config.AppLanguage();
    InitTranslation(exeFolder + QStringLiteral("../TrxRepository"), language, false);
    return language;
}

void Start(const TStartup& startup, TStarted& started) {
    // the program's panels and edit panels are drawn without bevels, whatever a form sets
    NVXTypes::SetFlatBevels(true);
    InitLanguage(*startup.Config, startup.ExeFolder);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Courtlog"));
    initHelp(startup.ExeFolder, NVMultiLanguage::GetCurrentLanguage());

    // the splash reads the version numbers the main window's caption shows
    started.Splash = new TfmSplash;
    started.Splash->show();
    started.Splash->repaint();

    CheckScreen(startup.ScreenSize);
    started.MainForm = std::make_unique<TfmMain>();
    // from here on an error that reaches the event loop is shown to the scout
    QXUtils::InstallErrorHandler();
}

void ShowMainForm(TStarted& started) {
    started.MainForm->show();
    if (started.Splash) {
        started.Splash->raise();
        started.Splash->Timer()->start();
    }
}

} // namespace CourtlogStartup
