/*
 * Resolves a help keyword, topic or context number to a Markdown page beside the configured help
 * file and shows that page in a separate viewer program. GetHelpFile leads through FindTopicFile
 * to TryExtensions, which test for real files; ShowHelpFile then offers the page to a running
 * viewer over a local socket and starts a new one only when no connection is made. The settings
 * are shared by the whole process, and the help file has to be set before the first request,
 * because GetHelpFile raises without it.
 */
#include "app/help/Helplens.h"

#include "app/help/HelplensRecord.h"
#include "model/QXConsts.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>

namespace {

// How long a running viewer may take to accept the connection and then to answer the record. A
// viewer on this machine answers at once; the limits only keep a hung one from freezing the program.
constexpr int kConnectMs = 1000;
constexpr int kAnswerMs = 5000;

struct HelplensState {
    QString viewerPath;
    Helplens::TContextHook contextHook;
    QString helpFile;
    QString serverName;
};

// Built on the first call, so a setter can run at any point of start-up without depending on the
// order in which globals are initialized.
HelplensState& state() {
    static HelplensState instance;
    return instance;
}

// The name's extension with its dot (".md"), or empty; a dot that starts the name is no extension.
qsizetype extensionStart(const QString& name) {
    // The result is the dot's index, or -1 for none. "Help.md" has no slash (-1) and its dot at 4,
    // so 4 > 0 returns 4; in "/a/.md" the slash is at 2 and the dot at 3, and 3 > 3 fails. A dot
    // in a folder's name lies before the slash and fails the same test.
    const qsizetype slash = name.lastIndexOf(u'/');
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > slash + 1 ? dot : -1;
}

bool isExistingFile(const QString& name) {
    return QFileInfo(name).isFile(); // follows links
}

// Paths from settings may be written with "\".
QString settingsPath(QString path) {
    return path.replace(u'\\', u'/');
}

QString requiredHelpFile() {
    QString file = Helplens::HelpFile();
    if (file.isEmpty())
        throw EHelpSystemException(QStringLiteral("Help file not assigned into Application.HelpFile"));
    return file;
}

} // namespace

QString THelplens::GetViewerName() const {
    return QStringLiteral("Helplens");
}

int THelplens::UnderstandsKeyword(const QString& helpString) const {
    return GetHelpFile(helpString).isEmpty() ? 0 : 1;
}

QStringList THelplens::GetHelpStrings(const QString& helpString) const {
    Q_UNUSED(helpString);
    QStringList patterns;
    for (const QString& extension : Helplens::MarkdownExtensions())
        patterns << QLatin1Char('*') + extension;
    // The help file matches these patterns as well when it has a Markdown extension, so the index
    // page can be among the names returned.
    const QDir folder = QFileInfo(requiredHelpFile()).absoluteDir();
    return folder.entryList(patterns, QDir::Files, QDir::Name);
}

void THelplens::ShowHelp(const QString& helpString) {
    ShowHelpFile(GetHelpFile(helpString), 0);
}

bool THelplens::UnderstandsTopic(const QString& topic) const {
    return !GetHelpFile(topic).isEmpty();
}

void THelplens::DisplayTopic(const QString& topic) {
    ShowHelpFile(GetHelpFile(topic), 0);
}

bool THelplens::UnderstandsContext(int contextId, const QString& helpFileName) const {
    Q_UNUSED(helpFileName);
    return !GetHelpFile(contextId).isEmpty();
}

void THelplens::DisplayHelpByContext(int contextId, const QString& helpFileName) {
    Q_UNUSED(helpFileName);
    ShowHelpFile(GetHelpFile(contextId), contextId);
}

QString THelplens::GetHelpFile(const QString& helpKeyword) const {
    // The help file is demanded before the keyword is looked at, so even an empty keyword raises
    // when none is set.
    const QString helpFile = requiredHelpFile();
    return helpKeyword.isEmpty() ? QString() : Helplens::FindTopicFile(helpFile, 0, helpKeyword);
}

QString THelplens::GetHelpFile(int helpContext) const {
    const QString helpFile = requiredHelpFile();
    return helpContext == 0 ? QString() : Helplens::FindTopicFile(helpFile, helpContext, QString());
}

void THelplens::ShowHelpFile(const QString& fileName, int context) {
    // A topic without a page arrives here as an empty name, and ShowHelpFile can also be called
    // directly with any name, so both cases are tested.
    if (fileName.isEmpty() || !isExistingFile(fileName))
        throw EInOutError(Format(QStringLiteral("File \"%s\" not found!"), {fileName}));
    // False means that no viewer took the connection. A viewer that connects but does not accept
    // the page raises instead, and the code below is not reached.
    if (Helplens::SendToRunningViewer(fileName, context)) return;

    const QString viewer = Helplens::ViewerPath();
    // Tested before the start, so that a missing program gets its own message and not the general
    // one for a failed start.
    if (!isExistingFile(viewer))
        throw EHelpSystemException(Format(QXConsts::MsgHelpViewerMissing(), {viewer, fileName}));
    const QFileInfo page(fileName);
    // The viewer runs with the page's folder as its working directory, so the page is passed as an
    // absolute path: a relative one would be resolved against that folder. The context is not
    // passed on; only the socket record carries it.
    if (!QProcess::startDetached(viewer, Helplens::ViewerArguments(page.absoluteFilePath()),
                                 page.absolutePath()))
        throw EHelpSystemException(Format(QXConsts::MsgHelpViewerNotStarted(), {viewer}));
}

namespace Helplens {

QStringList ViewerArguments(const QString& page) {
    // After the page, each option is followed directly by its text, so the two have to be added or
    // removed as a pair.
    return {page,
            QStringLiteral("--navigation"),
            QXConsts::MsgHelpNavigation(),
            QStringLiteral("--back"),
            QXConsts::MsgHelpBack(),
            QStringLiteral("--forward"),
            QXConsts::MsgHelpForward(),
            QStringLiteral("--not-found"),
            QXConsts::MsgHelpPageNotFound(),
            QStringLiteral("--missing"),
            QXConsts::MsgHelpPageMissing()};
}

THelplens& Viewer() {
    static THelplens viewer;
    return viewer;
}

void SetViewerPath(const QString& path) {
    state().viewerPath = settingsPath(path);
}

QString ViewerPath() {
    if (!state().viewerPath.isEmpty()) return state().viewerPath;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/helplens");
}

void SetContextHook(TContextHook hook) {
    state().contextHook = std::move(hook);
}

void SetHelpFile(const QString& fileName) {
    state().helpFile = settingsPath(fileName);
}

QString HelpFile() {
    return state().helpFile;
}

void SetServerName(const QString& name) {
    state().serverName = name;
}

QString ServerName() {
    return state().serverName.isEmpty() ? HelplensRecord::ServerName() : state().serverName;
}

const QStringList& MarkdownExtensions() {
    static const QStringList extensions{
        QStringLiteral(".md"),       QStringLiteral(".mkd"),   QStringLiteral(".mdwn"),
        QStringLiteral(".mdown"),    QStringLiteral(".mdtxt"), QStringLiteral(".mdtext"),
        QStringLiteral(".markdown"), QStringLiteral(".txt"),   QStringLiteral(".text"),
    };
    return extensions;
}

QString FindTopicFile(const QString& helpFile, int context, const QString& keyword) {
    QString topic;
    // A keyword wins over a context when both are given.
    if (!keyword.isEmpty()) {
        topic = keyword;
    } else if (context != 0) {
        topic = QString::number(context);
        // The hook may replace the number or leave it. If it empties the topic, the search ends
        // without a page.
        if (state().contextHook) state().contextHook(context, topic);
    }
    if (topic.isEmpty()) return {};

    const QFileInfo info(helpFile);
    const QString name = info.fileName();
    const qsizetype dot = extensionStart(name);
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    const QString base = dot < 0 ? name : name.left(dot);
    const QString folder = info.path() + QLatin1Char('/');
    // For "/help/Help.md" and topic "12" the candidates are "/help/12.md", "/help/Help12.md" and
    // "/help/Help_12.md". TryExtensions runs through every extension for one candidate before the
    // next is tried, so "/help/12.txt" is preferred to "/help/Help12.md".
    for (const QString& candidate : {folder + topic + extension, folder + base + topic + extension,
                                     folder + base + QLatin1Char('_') + topic + extension}) {
        QString hit = TryExtensions(candidate);
        if (!hit.isEmpty()) return hit;
    }
    return {};
}

QString TryExtensions(const QString& candidate) {
    const qsizetype dot = extensionStart(candidate);
    QString tested = dot < 0 ? candidate + QStringLiteral(".md") : candidate;
    if (isExistingFile(tested)) return tested;
    // The old extension is cut off before another is added: "12.md" is next tried as "12.mkd", not
    // as "12.md.mkd".
    const QString stem = dot < 0 ? candidate : candidate.left(dot);
    for (const QString& extension : MarkdownExtensions()) {
        QString other = stem + extension;
        if (isExistingFile(other)) return other;
    }
    return {};
}

bool SendToRunningViewer(const QString& fileName, int context) {
    QLocalSocket socket;
    socket.connectToServer(ServerName());
    // The only way to return false; it tells ShowHelpFile that it may start a viewer.
    if (!socket.waitForConnected(kConnectMs)) return false;

    const QFileInfo page(fileName);
    HelplensRecord::THelplensRecord record;
    record.Folder = page.absolutePath() + QLatin1Char('/');
    record.FileName = page.fileName();
    record.Context = context;
    socket.write(HelplensRecord::EncodeRecord(record));
    // Ends when everything is written, or when a wait fails or times out. The limit applies to
    // each wait, not to the whole transfer. A failed write is not reported here: it shows as a
    // missing answer below.
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(kAnswerMs)) {
    }
    while (socket.bytesAvailable() < 1 && socket.waitForReadyRead(kAnswerMs)) {
    }
    // The zero differs from RecordAccepted, and the count returned by read() has to be 1 as well,
    // so silence is not taken for consent.
    char answer = 0;
    if (socket.read(&answer, 1) == 1 && answer == HelplensRecord::RecordAccepted) return true;
    // a viewer is there but refused or never answered: starting another would not show the page either
    throw EHelpSystemException(Format(QXConsts::MsgHelpViewerRefused(), {page.absoluteFilePath()}));
}

void ApplicationHelpContext(int context) {
    THelplens& viewer = Viewer();
    // Asked first so that an unknown context is reported by its number; DisplayHelpByContext alone
    // would complain about a file with an empty name. The page is looked up again when it is
    // displayed.
    if (!viewer.UnderstandsContext(context, HelpFile()))
        throw EHelpSystemException(Format(QXConsts::MsgHelpContextNotFound(), {context}));
    viewer.DisplayHelpByContext(context, HelpFile());
}

void ApplicationHelpKeyword(const QString& keyword) {
    THelplens& viewer = Viewer();
    if (viewer.UnderstandsKeyword(keyword) == 0)
        throw EHelpSystemException(Format(QXConsts::MsgHelpKeywordNotFound(), {keyword}));
    viewer.ShowHelp(keyword);
}

} // namespace Helplens
