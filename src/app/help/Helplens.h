#pragma once

#include "platform/Exceptions.h"

#include <QString>
#include <QStringList>

#include <functional>

// A help request the application cannot serve: no help file, no page for the request, or a viewer
// that can be neither reached nor started. Help never fails silently.
COURTLOG_DECLARE_EXCEPTION(EHelpSystemException, Exception)

// The help viewer: every help request of the application (a dialog's help context, a form's help
// keyword, the help command) finds its Markdown page here and shows it in the separate viewer
// program "helplens": a viewer already running receives the page through its local server (see
// HelplensRecord), otherwise one is started with the page.
class THelplens {
public:
    QString GetViewerName() const;
    // 1 when a page exists for the keyword, else 0.
    int UnderstandsKeyword(const QString& helpString) const;
    // The names (without folder) of the pages in the help file's folder, any of the Markdown extensions.
    QStringList GetHelpStrings(const QString& helpString) const;
    bool CanShowTableOfContents() const { return false; }
    void ShowTableOfContents() {}
    void ShowHelp(const QString& helpString);
    bool UnderstandsTopic(const QString& topic) const;
    void DisplayTopic(const QString& topic);
    bool UnderstandsContext(int contextId, const QString& helpFileName) const;
    void DisplayHelpByContext(int contextId, const QString& helpFileName);

    // The page of a keyword or of a context; empty for an empty keyword, context 0 or no page. Raises
    // EHelpSystemException when no help file is set (Helplens::SetHelpFile).
    QString GetHelpFile(const QString& helpKeyword) const;
    QString GetHelpFile(int helpContext) const;

    // Shows the page: raises EInOutError "File "%s" not found!" when it does not exist, and
    // EHelpSystemException when no viewer could be reached or started.
    void ShowHelpFile(const QString& fileName, int context);
};

namespace Helplens {

// Turns a help context into a page name; the caller presets the name to the context's number.
using TContextHook = std::function<void(int context, QString& topic)>;

// The one viewer of the application.
THelplens& Viewer();

// Paths given to the settings below may use "\" for "/".

// The viewer program; empty (the default) means "helplens" beside the running executable.
void SetViewerPath(const QString& path);
QString ViewerPath();
// What the viewer is started with: the page, then its own words in the current language.
QStringList ViewerArguments(const QString& page);
// The function that maps context numbers to page names; none (the default) keeps the numbers.
void SetContextHook(TContextHook hook);
// The application's help file, the index page whose folder holds every page and whose extension
// pages are first looked for with ("…/MarkDownHelp/ENG/Help.md"); empty (the default) means none.
void SetHelpFile(const QString& fileName);
QString HelpFile();
// The local server a running viewer is reached at; HelplensRecord::ServerName() unless set.
void SetServerName(const QString& name);
QString ServerName();

// The Markdown extensions pages may have, in the order they are tried.
const QStringList& MarkdownExtensions();

// The page of a keyword (when not empty) or else of a context (when not 0) beside helpFile: the
// topic alone, then the help file's name followed by the topic, then by "_" and the topic, each with
// the help file's extension and then with each Markdown extension. Empty when none exists.
QString FindTopicFile(const QString& helpFile, int context, const QString& keyword);
// The candidate itself (".md" added when it has no extension) when it is an existing file, else the
// first existing file made by giving it one of the Markdown extensions; empty when none exists.
QString TryExtensions(const QString& candidate);

// Hands the page to a viewer listening on ServerName(); true when one accepted it.
bool SendToRunningViewer(const QString& fileName, int context);

// The application's help requests, as its forms and dialogs make them: the page is shown, or
// EHelpSystemException says why it cannot be.
void ApplicationHelpContext(int context);
void ApplicationHelpKeyword(const QString& keyword);

} // namespace Helplens
