#pragma once

#include "core/NVMultiLanguage.h"

#include <QLocale>
#include <QPointer>
#include <QSize>
#include <QString>

#include <memory>

class TQXConfig;
class TfmMain;
class TfmSplash;

// The program's start, in its order: the flat bevels, the language of the installation's settings and its
// translations, the title, the help, the splash, the screen check, the main window, the application's error
// handler. Everything the start depends on outside the program (the settings, the program's folder, the
// screen) is handed in, so that the order can be followed with any of them.
namespace CourtlogStartup {

// The smallest screen the live screen fits on: a screen below it in both directions is refused.
constexpr int MinScreenWidth = 1024;
constexpr int MinScreenHeight = 768;

// Raises the "RESOLUTION_TOO_SMALL" message for a screen narrower than 1024 and at the same time lower
// than 768 pixels; a screen small in only one direction passes.
void CheckScreen(const QSize& screen);

// The help file of the interface's language under the program's folder (ending with "/"): the Italian
// help for Italian, the English help for every other language.
QString HelpFileName(const QString& exeFolder, TAppLanguage language);

// The regional settings numbers and dates follow, taken from the system's locale (on Linux the one
// LC_ALL, LC_TIME or LANG names), with four-digit years in the short dates.
void InitFormats(const QLocale& system);

// The locale Qt's own dates, sizes and names (its file dialogs, calendars) take in the language: the
// system's locale when it speaks the language, else the language as the country of its translation
// writes it.
QLocale LanguageLocale(TAppLanguage language, const QLocale& system);

// The translation engine over a repository folder in a language, the forms designed in English; in
// collect mode the forms record their texts into the repository's files instead of translating. Qt's
// own dialogs speak the language: Qt's translations of it, completed by the words they lack from the
// repository's "<code>/Qt" folder. The language's locale becomes Qt's default, and the names of months
// and days the program writes are the language's.
void InitTranslation(const QString& repositoryPath, TAppLanguage language, bool collectMode);

// The interface's language: the current country's "AppLanguage" of the settings ("ENG" when none) with
// the translations of "../TrxRepository" beside the program's folder. An unknown code raises.
TAppLanguage InitLanguage(TQXConfig& config, const QString& exeFolder);

struct TStartup {
    // The installation's settings.
    TQXConfig* Config = nullptr;
    // The program's folder, ending with "/".
    QString ExeFolder;
    // The size of the screen the program starts on.
    QSize ScreenSize;
};

struct TStarted {
    // Shown from the start until its timer closes it; it deletes itself then.
    QPointer<TfmSplash> Splash;
    std::unique_ptr<TfmMain> MainForm;
};

// Runs the start up to the main window, which is made but not shown. A failure raises; what was shown by
// then (the splash) stays in started.Splash for the caller to close after telling the failure.
void Start(const TStartup& startup, TStarted& started);

// Shows the main window with the splash in front of it and lets the splash's timer run.
void ShowMainForm(TStarted& started);

} // namespace CourtlogStartup
