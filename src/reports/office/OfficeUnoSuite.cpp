#include "reports/office/OfficeUnoSuite.h"

#include "reports/office/OfficeUnoSuitePrivate.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QUuid>

#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/io/IOException.hpp>
#include <com/sun/star/lang/EventObject.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XEventListener.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/text/TableColumnSeparator.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/util/Date.hpp>
#include <com/sun/star/util/DateTime.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cppuhelper/implbase1.hxx>
#include <rtl/bootstrap.hxx>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#ifndef COURTLOG_OFFICE_PROGRAM_DIR
#define COURTLOG_OFFICE_PROGRAM_DIR "/usr/lib/libreoffice/program"
#endif

using namespace OfficeUno;
namespace lang = css::lang;

namespace {

constexpr int ConnectTimeoutMs = 60000;
constexpr int TerminateTimeoutMs = 10000;
constexpr int WaitingStepMs = 40;
constexpr int GroupPollMs = 10;
// The name the suite's watcher goes by among the processes of the suite's group.
constexpr char WatcherName[] = "courtlog-watch";

QString CannotStart(const QString& reason) {
    return QStringLiteral("The office suite cannot be started: %1").arg(reason);
}

// The suite's program: the one the environment names, else the installed one.
QString OfficeProgram() {
    QString named = qEnvironmentVariable("COURTLOG_OFFICE_PROGRAM");
    if (!named.isEmpty()) return named;
    for (const char* candidate : {"/usr/bin/soffice", COURTLOG_OFFICE_PROGRAM_DIR "/soffice"}) {
        const QFileInfo file(QString::fromLatin1(candidate));
        if (file.exists() && file.isExecutable()) return file.filePath();
    }
    return {};
}

// The installed suite's version ("7.4"), as its own configuration states it; empty when it cannot be
// read.
QString InstalledSuiteVersion() {
    static const QString version = [] {
        QFile file(QStringLiteral(COURTLOG_OFFICE_PROGRAM_DIR "/../share/registry/main.xcd"));
        if (!file.open(QIODevice::ReadOnly)) return QString();
        const QByteArray xcd = file.readAll();
        // the value, not the schema's declaration, which goes on with the property's type
        const QByteArrayView property = "oor:name=\"ooSetupVersion\">";
        const QByteArrayView open = "<value>";
        const qsizetype at = xcd.indexOf(property);
        const qsizetype start = at < 0 ? -1 : xcd.indexOf(open, at + property.size());
        const qsizetype end = start < 0 ? -1 : xcd.indexOf('<', start + open.size());
        if (end < 0) return QString();
        const QString value = QString::fromLatin1(xcd.mid(start + open.size(), end - start - open.size()));
        static const QRegularExpression versionNumber(QStringLiteral("^[0-9]+\\.[0-9]+$"));
        return versionNumber.match(value).hasMatch() ? value : QString();
    }();
    return version;
}

// A new profile says that the suite ran in it at this version before. Without it every headless start
// counts as the first of a new version (the suite records its version only when it shows a window)
// and runs the suite's graphics self-tests, which take most of the start: seconds on an idle machine,
// far more on a busy one. A profile that cannot be told so still works, only starts slower.
void PrepareProfile(const QString& profile) {
    const QString version = InstalledSuiteVersion();
    if (version.isEmpty() || !QDir(profile).mkpath(QStringLiteral("user"))) return;
    QFile settings(profile + QStringLiteral("/user/registrymodifications.xcu"));
    if (!settings.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return;
    settings.write(
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
            "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
            "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" "
            "oor:op=\"fuse\"><value>%1</value></prop></item>\n"
            "</oor:items>\n")
            .arg(version)
            .toUtf8());
}

// This process's own UNO context, which the bridge to the suite is made in. Its settings come from
// the suite's installation, whatever the caller's environment says; it lives as long as the process
// (the URE does not survive being torn down and set up again).
uno::Reference<uno::XComponentContext> LocalContext() {
    static auto* context = new uno::Reference<uno::XComponentContext>();
    if (!context->is()) {
        rtl::Bootstrap::set(OUString("URE_BOOTSTRAP"),
                            OUString("vnd.sun.star.pathname:" COURTLOG_OFFICE_PROGRAM_DIR "/fundamentalrc"));
        *context = cppu::defaultBootstrap_InitialComponentContext();
    }
    return *context;
}

// Marks the bridge's objects dead when the bridge goes (the suite closed, crashed or was killed).
class TBridgeListener : public cppu::WeakImplHelper1<lang::XEventListener> {
public:
    explicit TBridgeListener(std::shared_ptr<TBridgeState> state) : m_state(std::move(state)) {}
    void SAL_CALL disposing(const lang::EventObject&) override { m_state->Disposed = true; }

private:
    std::shared_ptr<TBridgeState> m_state;
};

// The suite must not outlive this process, however the process ends: our exit handler does not run
// when it is killed or crashes, and a death signal asked of the kernel reaches only the launcher,
// whose child (the suite proper) would be left running. So the suite's process group holds a watcher
// that reads a pipe whose only writing end is ours: the kernel closes that end when this process goes,
// whatever the way, and the watcher then kills the whole group. Being a member, it keeps the group's
// id from being reused by another group while the suite may still be running; it ignores the polite
// signal that ends the suite, so that it keeps the id, and keeps watching, until the suite is gone
// and the group is killed. It is forked from the launcher's child before the launcher starts, so
// there is no program of ours to find and install, and it calls only what is safe after a fork of a
// process with threads (no locks, no memory).
void WatchGroup(int readingEnd) {
    if (::_Fork() != 0) return; // the launcher goes on (a failed fork leaves the suite unwatched)
    // Holding none of the process's descriptors: a copy of another suite's writing end would keep
    // that suite alive, and one of the launcher's start pipe would make its start look unfinished.
    ::dup2(readingEnd, STDIN_FILENO);
    ::closefrom(STDIN_FILENO + 1);
    ::prctl(PR_SET_NAME, WatcherName, 0, 0, 0);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGTERM, &ignore, nullptr);
    char byte = 0;
    ssize_t got = 0;
    do
        got = ::read(STDIN_FILENO, &byte, 1);
    while (got > 0 || (got < 0 && errno == EINTR));
    ::kill(0, SIGKILL);
    ::_exit(0);
}

// Whether a process of the group `group` still runs, its watcher counted only when `watcherToo`. A
// process that has ended but waits to be reaped (the suite proper, once its launcher is gone, waits
// for the system) no longer runs.
bool GroupRuns(pid_t group, bool watcherToo) {
    DIR* processes = ::opendir("/proc");
    if (!processes) return false;
    const auto closed = qScopeGuard([processes] { ::closedir(processes); });
    while (const dirent* entry = ::readdir(processes)) {
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9') continue;
        QFile statFile(QStringLiteral("/proc/%1/stat").arg(QLatin1String(entry->d_name)));
        if (!statFile.open(QIODevice::ReadOnly)) continue; // it ended meanwhile
        // "pid (name) state parent group ...": the name may hold spaces and parentheses itself
        const QByteArray stat = statFile.readAll();
        const qsizetype nameStart = stat.indexOf('(');
        const qsizetype nameEnd = stat.lastIndexOf(')');
        if (nameStart < 0 || nameEnd < nameStart) continue;
        const QList<QByteArray> fields = stat.mid(nameEnd + 2).split(' ');
        if (fields.size() < 3 || fields[2].toLongLong() != group) continue;
        if (fields[0] == "Z" || fields[0] == "X") continue;
        if (!watcherToo && stat.mid(nameStart + 1, nameEnd - nameStart - 1) == WatcherName) continue;
        return true;
    }
    return false;
}

// Waits until no process of the group runs (as GroupRuns counts them); false when the time ran out.
bool WaitForGroupEnd(pid_t group, bool watcherToo, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (GroupRuns(group, watcherToo)) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(GroupPollMs);
    }
    return true;
}

// The socket file behind a pipe the suite names `name`: the suite's runtime makes it in /tmp (in
// /var/tmp when /tmp cannot be written), named with the user's id, and removes it only when it ends
// of itself.
QString PipeSocket(const QString& name) {
    const QLatin1String folder(::access("/tmp", W_OK) == 0 ? "/tmp" : "/var/tmp");
    return QStringLiteral("%1/OSL_PIPE_%2_%3").arg(folder).arg(::getuid()).arg(name);
}

// The pipe through which a suite hands a second start with the same profile over to itself, named as
// the suite names it: the MD5 of the profile's address in UTF-16, each byte in hexadecimal without a
// leading zero.
QString SingleInstancePipe(const QString& profileUrl) {
    const QByteArray digest =
        QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(profileUrl.utf16()),
                                                profileUrl.size() * qsizetype(sizeof(char16_t))),
                                 QCryptographicHash::Md5);
    QString name = QStringLiteral("SingleOfficeIPC_");
    for (const char byte : digest)
        name += QString::number(static_cast<uchar>(byte), 16);
    return name;
}

// Removes the file `path` when it is a socket: a file of another kind under that name is not the
// suite's.
void RemoveSocket(const QString& path) {
    const QByteArray file = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(file.constData(), &status) == 0 && S_ISSOCK(status.st_mode)) ::unlink(file.constData());
}

// Read by the exit handler, after the statics made later than it are gone: never destroyed.
std::vector<TOfficeUnoSuite::TConnection*>& LiveConnections() {
    static auto* connections = new std::vector<TOfficeUnoSuite::TConnection*>();
    return *connections;
}

} // namespace

struct TOfficeUnoSuite::TConnection {
    std::unique_ptr<QTemporaryDir> Profile;
    std::unique_ptr<QProcess> Process;
    qint64 Pid = 0;
    // The pipe the suite accepts the bridge on.
    QString PipeName;
    // Our end of the pipe the suite's watcher reads: closed when the suite is stopped or the process ends.
    int WatchedEnd = -1;
    std::shared_ptr<TBridgeState> State = std::make_shared<TBridgeState>();
    uno::Reference<lang::XComponent> Bridge;
    uno::Reference<uno::XComponentContext> RemoteContext;
    uno::Reference<uno::XInterface> ServiceManager;
    bool Starting = false;

    TConnection() {
        LiveConnections().push_back(this);
        State->Disposed = true;
    }

    ~TConnection() {
        Stop();
        auto& live = LiveConnections();
        live.erase(std::remove(live.begin(), live.end(), this), live.end());
    }
    TConnection(const TConnection&) = delete;
    TConnection& operator=(const TConnection&) = delete;

    // A round trip to the suite: the only sure sign that it still answers.
    bool Answers() {
        if (State->Disposed || !RemoteContext.is()) return false;
        try {
            RemoteContext->getServiceManager();
            return true;
        } catch (const uno::Exception&) {
            State->Disposed = true;
            return false;
        }
    }

    // False when `waiting` gave up (the suite started is stopped again).
    bool Start(const std::function<bool()>& waiting) {
        Stop();
        const QString program = OfficeProgram();
        if (program.isEmpty())
            throw EOfficeException(CannotStart(QStringLiteral("its program was not found")));
        if (!Profile) {
            Profile =
                std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/courtlog-office-XXXXXX"));
            if (!Profile->isValid())
                throw EOfficeException(
                    CannotStart(QStringLiteral("no profile folder: %1").arg(Profile->errorString())));
            PrepareProfile(Profile->path());
        }
        // The suite keeps its temporary files in its profile: ended by a signal, it cannot remove them
        // itself, and the folder goes when the suite is stopped.
        if (!QDir(Profile->path()).mkpath(QStringLiteral("tmp")))
            throw EOfficeException(CannotStart(QStringLiteral("no folder for its temporary files")));
        const QString pipe = QStringLiteral("courtlog_office_%1_%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(QUuid::createUuid().toString(QUuid::Id128));
        PipeName = pipe;
        Process = std::make_unique<QProcess>();
        Process->setProgram(program);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), TemporaryFolder());
        Process->setProcessEnvironment(environment);
        Process->setArguments({QStringLiteral("--headless"), QStringLiteral("--invisible"),
                               QStringLiteral("--nologo"), QStringLiteral("--norestore"),
                               QStringLiteral("--nodefault"), QStringLiteral("--nolockcheck"),
                               QStringLiteral("-env:UserInstallation=") + ProfileUrl(),
                               QStringLiteral("--accept=pipe,name=%1;urp;").arg(pipe)});
        Process->setStandardOutputFile(QProcess::nullDevice());
        Process->setStandardErrorFile(QProcess::nullDevice());
        // Both ends are closed at every exec, so that only this process and the watcher hold them.
        int watch[2] = {-1, -1};
        if (::pipe2(watch, O_CLOEXEC) != 0)
            throw EOfficeException(CannotStart(
                QStringLiteral("no pipe to watch it: %1").arg(QString::fromLocal8Bit(std::strerror(errno)))));
        WatchedEnd = watch[1];
        // A process group of its own: the suite's launcher starts the suite proper as its child, and
        // both must go when the suite is stopped.
        Process->setChildProcessModifier([readingEnd = watch[0]] {
            ::setsid();
            WatchGroup(readingEnd);
        });
        Process->start();
        ::close(watch[0]);
        if (!Process->waitForStarted(ConnectTimeoutMs)) {
            const QString error = Process->errorString();
            Process.reset();
            ReleaseWatch();
            throw EOfficeException(CannotStart(QStringLiteral("%1: %2").arg(program, error)));
        }
        Pid = Process->processId();
        // A suite that dies (killed, crashed) closes its end of the pipe while the bridge may still be
        // writing to it: the write must fail as an error the caller is told of, not end the program.
        static const bool brokenPipesIgnored = [] { return std::signal(SIGPIPE, SIG_IGN) != SIG_ERR; }();
        Q_UNUSED(brokenPipesIgnored);
        try {
            if (Connect(pipe, waiting)) return true;
            Stop();
            return false;
        } catch (const uno::Exception& e) {
            const QString message = ToQString(e.Message);
            Stop();
            throw EOfficeException(CannotStart(message));
        } catch (...) {
            Stop();
            throw;
        }
    }

    bool Connect(const QString& pipe, const std::function<bool()>& waiting) {
        const uno::Reference<uno::XComponentContext> local = LocalContext();
        const auto connector = css::connection::Connector::create(local);
        const auto factory = css::bridge::BridgeFactory::create(local);
        const QDeadlineTimer deadline(ConnectTimeoutMs);
        for (;;) {
            try {
                const auto connection = connector->connect(ToOUString(QStringLiteral("pipe,name=") + pipe));
                const auto bridge = factory->createBridge(OUString(), OUString("urp"), connection, nullptr);
                uno::Reference<uno::XComponentContext> context(
                    bridge->getInstance(OUString("StarOffice.ComponentContext")), uno::UNO_QUERY_THROW);
                State = std::make_shared<TBridgeState>();
                State->RemoteContext = context;
                Bridge.set(bridge, uno::UNO_QUERY_THROW);
                Bridge->addEventListener(new TBridgeListener(State));
                RemoteContext = context;
                ServiceManager = context->getServiceManager();
                if (!ServiceManager.is())
                    throw uno::RuntimeException(OUString("the suite has no service manager"));
                StopAtExit();
                return true;
            } catch (const css::connection::NoConnectException&) {
                // Still starting: its pipe is not there yet.
            }
            // A caller that waits with its windows open gets the hand back often enough to paint them.
            if (Process->waitForFinished(waiting ? WaitingStepMs : 250))
                throw EOfficeException(CannotStart(QStringLiteral("%1 ended with exit code %2")
                                                       .arg(Process->program())
                                                       .arg(Process->exitCode())));
            if (deadline.hasExpired())
                throw EOfficeException(CannotStart(
                    QStringLiteral("it did not answer within %1 s").arg(ConnectTimeoutMs / 1000)));
            if (waiting && !waiting()) return false;
        }
    }

    // The suites this process started end with it. Registered once the first connection stands, so
    // that the handler runs before the URE's own statics (the bridge's proxies among them) are gone.
    static void StopAtExit() {
        static const bool registered = [] {
            std::atexit([] {
                for (TConnection* connection : LiveConnections()) {
                    connection->Stop();
                    connection->Profile.reset();
                }
            });
            return true;
        }();
        Q_UNUSED(registered);
    }

    // Ends the suite and releases what came from it; objects handed out before answer IsAlive false
    // from now on. Nothing is asked of the suite on its way out: a call in flight while the suite
    // ends (the desktop asked to terminate) has the suite close the connection under the bridge,
    // which the bridge does not always survive. So the bridge goes first, while the suite is idle:
    // disposing it closes our end and joins its threads, so that none of them is left to touch the
    // connection later, the program's static destructors included; the suite's objects still held
    // are let go of without a word to it. Then the suite's processes are ended by signals.
    void Stop() {
        State->Disposed = true;
        if (Bridge.is()) {
            try {
                Bridge->dispose();
            } catch (const uno::Exception&) {
            }
        }
        State->RemoteContext.clear();
        ServiceManager.clear();
        RemoteContext.clear();
        Bridge.clear();
        EndProcesses();
        ReleaseWatch();
        RemoveLeftovers();
    }

    // The polite signal ends the suite at once: it has nothing to save (every document it made was
    // stored, or is given up). What ignores it, the watcher among them, is killed. Either way this
    // returns once none of the group runs: the suite's files are removed next, and a process still
    // writing among them would leave them half removed.
    void EndProcesses() {
        if (!Process) return;
        const auto pid = static_cast<pid_t>(Pid);
        // A group whose launcher was reaped and whose members are all gone may have given its id to
        // another: it is not signalled.
        if (pid > 0 && (Process->state() != QProcess::NotRunning || GroupRuns(pid, true))) {
            ::kill(-pid, SIGTERM);
            WaitForGroupEnd(pid, false, TerminateTimeoutMs);
            ::kill(-pid, SIGKILL);
            WaitForGroupEnd(pid, true, TerminateTimeoutMs);
        }
        Process->waitForFinished(TerminateTimeoutMs);
        Process.reset();
        Pid = 0;
    }

    // What a suite ended by a signal leaves behind: its temporary files (kept in its profile, see
    // Start) and the sockets of its pipes, the bridge's and the one it finds its running self by.
    void RemoveLeftovers() {
        if (!PipeName.isEmpty()) RemoveSocket(PipeSocket(PipeName));
        PipeName.clear();
        if (!Profile) return;
        RemoveSocket(PipeSocket(SingleInstancePipe(ProfileUrl())));
        QDir(TemporaryFolder()).removeRecursively();
    }

    QString ProfileUrl() const { return QUrl::fromLocalFile(Profile->path()).toString(QUrl::FullyEncoded); }
    QString TemporaryFolder() const { return Profile->path() + QStringLiteral("/tmp"); }

    void ReleaseWatch() {
        if (WatchedEnd < 0) return;
        ::close(WatchedEnd);
        WatchedEnd = -1;
    }

    TOfficeRef Wrap(const uno::Reference<uno::XInterface>& object) const {
        if (!object.is()) return nullptr;
        return std::make_shared<TUnoObject>(object, State);
    }
};

// ---------------------------------------------------------------------------------------------------
// values and errors

namespace OfficeUno {

const TUnoObject& Unwrap(const TOfficeRef& object) {
    const auto* unoObject = dynamic_cast<const TUnoObject*>(object.get());
    if (!unoObject || !unoObject->Object.is())
        throw uno::RuntimeException(object ? OUString("the object belongs to no running office suite")
                                           : OUString("no object was given"));
    return *unoObject;
}

void RaiseCallError() {
    const uno::Any caught = cppu::getCaughtException();
    const auto* error = static_cast<const uno::Exception*>(caught.getValue());
    QString message = error ? ToQString(error->Message) : QString();
    QString type = ToQString(caught.getValueTypeName());
    // A failed load or store arrives as one of the many kinds of input/output error; callers tell
    // that family apart by its common name, the exact kind stays in the explanation.
    static const uno::Type io = cppu::UnoType<css::io::IOException>::get();
    if (io.isAssignableFrom(caught.getValueType()) && caught.getValueType() != io) {
        message = type + QStringLiteral(": ") + message;
        type = ToQString(io.getTypeName());
    }
    throw EOfficeCallError(type, std::make_exception_ptr(Exception(message)));
}

namespace {

css::util::DateTime ToUnoDateTime(TDateTime value) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    DateTime::DecodeDateTime(value, year, month, day, hour, minute, second, msec);
    return css::util::DateTime(static_cast<sal_uInt32>(msec) * 1000000, static_cast<sal_uInt16>(second),
                               static_cast<sal_uInt16>(minute), static_cast<sal_uInt16>(hour),
                               static_cast<sal_uInt16>(day), static_cast<sal_uInt16>(month),
                               static_cast<sal_Int16>(year), false);
}

} // namespace

bool IsNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Bool:
        return true;
    default:
        return value.typeId() == qMetaTypeId<TOfficeDateTime>();
    }
}

double NumberOf(const QVariant& value) {
    if (value.typeId() == qMetaTypeId<TOfficeDateTime>()) return value.value<TOfficeDateTime>().Value;
    return value.toDouble();
}

namespace {

template <class T> T Clamped(const QVariant& value) {
    const qint64 n = value.typeId() == qMetaTypeId<TOfficeDateTime>()
                         ? static_cast<qint64>(value.value<TOfficeDateTime>().Value)
                         : value.toLongLong();
    return static_cast<T>(
        std::clamp<qint64>(n, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

} // namespace

uno::Any ToAny(const QVariant& value) {
    if (!value.isValid() || value.typeId() == QMetaType::Nullptr) return {};
    const int type = value.typeId();
    if (type == qMetaTypeId<TOfficeRef>()) {
        const TOfficeRef object = value.value<TOfficeRef>();
        if (!object) return uno::Any(uno::Reference<uno::XInterface>());
        return uno::Any(Unwrap(object).Object);
    }
    if (type == qMetaTypeId<TOfficeDateTime>())
        return uno::Any(ToUnoDateTime(value.value<TOfficeDateTime>().Value));
    switch (type) {
    case QMetaType::Bool:
        return uno::Any(value.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return uno::Any(static_cast<sal_Int32>(value.toInt()));
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong: {
        const qint64 n = value.toLongLong();
        if (n >= std::numeric_limits<sal_Int32>::min() && n <= std::numeric_limits<sal_Int32>::max())
            return uno::Any(static_cast<sal_Int32>(n));
        return uno::Any(static_cast<sal_Int64>(n));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return uno::Any(value.toDouble());
    case QMetaType::QStringList: {
        const QStringList list = value.toStringList();
        uno::Sequence<OUString> strings(static_cast<sal_Int32>(list.size()));
        auto* out = strings.getArray();
        for (qsizetype i = 0; i < list.size(); ++i)
            out[i] = ToOUString(list[i]);
        return uno::Any(strings);
    }
    default:
        return uno::Any(ToOUString(value.toString()));
    }
}

uno::Any ToAny(const QVariant& value, const uno::Type& type) {
    if (!value.isValid() || value.typeId() == QMetaType::Nullptr) return {};
    const bool number = IsNumber(value);
    switch (type.getTypeClass()) {
    case uno::TypeClass_BOOLEAN:
        if (number) return uno::Any(NumberOf(value) != 0);
        break;
    case uno::TypeClass_BYTE:
        if (number) return uno::Any(Clamped<sal_Int8>(value));
        break;
    case uno::TypeClass_SHORT:
    case uno::TypeClass_UNSIGNED_SHORT:
        if (number) return uno::Any(Clamped<sal_Int16>(value));
        break;
    case uno::TypeClass_LONG:
    case uno::TypeClass_UNSIGNED_LONG:
        if (number) return uno::Any(Clamped<sal_Int32>(value));
        break;
    case uno::TypeClass_HYPER:
    case uno::TypeClass_UNSIGNED_HYPER:
        if (number) return uno::Any(Clamped<sal_Int64>(value));
        break;
    case uno::TypeClass_FLOAT:
        if (number) return uno::Any(static_cast<float>(NumberOf(value)));
        break;
    case uno::TypeClass_DOUBLE:
        if (number) return uno::Any(NumberOf(value));
        break;
    case uno::TypeClass_ENUM:
        if (number) {
            const sal_Int32 ordinal = Clamped<sal_Int32>(value);
            return uno::Any(&ordinal, type);
        }
        break;
    case uno::TypeClass_STRING:
        if (value.typeId() == QMetaType::QString || number) return uno::Any(ToOUString(value.toString()));
        break;
    case uno::TypeClass_STRUCT:
        if (value.typeId() == qMetaTypeId<TOfficeDateTime>() &&
            type == cppu::UnoType<css::util::Date>::get()) {
            const css::util::DateTime full = ToUnoDateTime(value.value<TOfficeDateTime>().Value);
            return uno::Any(css::util::Date(full.Day, full.Month, full.Year));
        }
        break;
    default:
        break;
    }
    return ToAny(value);
}

QVariant FromAny(const uno::Any& value, const std::shared_ptr<TBridgeState>& bridge) {
    switch (value.getValueTypeClass()) {
    case uno::TypeClass_VOID:
        return {};
    case uno::TypeClass_BOOLEAN:
        return value.get<bool>();
    case uno::TypeClass_BYTE:
        return static_cast<int>(value.get<sal_Int8>());
    case uno::TypeClass_SHORT:
        return static_cast<int>(value.get<sal_Int16>());
    case uno::TypeClass_UNSIGNED_SHORT:
        // unsigned short and a character share their C++ type: read the stored value
        return static_cast<int>(*static_cast<const sal_uInt16*>(value.getValue()));
    case uno::TypeClass_LONG:
        return static_cast<int>(value.get<sal_Int32>());
    case uno::TypeClass_UNSIGNED_LONG:
        return static_cast<qint64>(value.get<sal_uInt32>());
    case uno::TypeClass_HYPER:
        return static_cast<qint64>(value.get<sal_Int64>());
    case uno::TypeClass_UNSIGNED_HYPER:
        return static_cast<qint64>(value.get<sal_uInt64>());
    case uno::TypeClass_FLOAT:
        return static_cast<double>(value.get<float>());
    case uno::TypeClass_DOUBLE:
        return value.get<double>();
    case uno::TypeClass_CHAR:
        return QString(QChar(*static_cast<const sal_Unicode*>(value.getValue())));
    case uno::TypeClass_STRING:
        return ToQString(value.get<OUString>());
    case uno::TypeClass_ENUM:
        return static_cast<int>(*static_cast<const sal_Int32*>(value.getValue()));
    case uno::TypeClass_TYPE:
        return ToQString(value.get<uno::Type>().getTypeName());
    case uno::TypeClass_INTERFACE: {
        const auto object = value.get<uno::Reference<uno::XInterface>>();
        if (!object.is()) return QVariant::fromValue(TOfficeRef());
        return QVariant::fromValue<TOfficeRef>(std::make_shared<TUnoObject>(object, bridge));
    }
    case uno::TypeClass_STRUCT: {
        css::util::DateTime dateTime;
        if (value >>= dateTime)
            return QVariant::fromValue(TOfficeDateTime{DateTime::EncodeDateTime(
                dateTime.Year, dateTime.Month, dateTime.Day, dateTime.Hours, dateTime.Minutes,
                dateTime.Seconds, static_cast<int>(dateTime.NanoSeconds / 1000000))});
        css::util::Date date;
        if (value >>= date)
            return QVariant::fromValue(
                TOfficeDateTime{DateTime::EncodeDate(date.Year, date.Month, date.Day)});
        return {};
    }
    case uno::TypeClass_SEQUENCE: {
        uno::Sequence<OUString> strings;
        if (value >>= strings) {
            QStringList list;
            for (const OUString& s : std::as_const(strings))
                list.append(ToQString(s));
            return list;
        }
        // a text table's columns, by where each ends
        uno::Sequence<css::text::TableColumnSeparator> separators;
        if (value >>= separators) {
            QVariantList positions;
            for (const css::text::TableColumnSeparator& separator : std::as_const(separators))
                positions.append(static_cast<int>(separator.Position));
            return positions;
        }
        return {};
    }
    default:
        return {};
    }
}

uno::Sequence<css::beans::PropertyValue> ToPropertyValues(const TOfficeProperties& properties) {
    uno::Sequence<css::beans::PropertyValue> values(static_cast<sal_Int32>(properties.size()));
    auto* out = values.getArray();
    for (qsizetype i = 0; i < properties.size(); ++i) {
        out[i].Name = ToOUString(properties[i].Name);
        out[i].Value = ToAny(properties[i].Value);
    }
    return values;
}

} // namespace OfficeUno

// ---------------------------------------------------------------------------------------------------
// the connection

TOfficeUnoSuite::TOfficeUnoSuite() : d(std::make_unique<TConnection>()) {}

TOfficeUnoSuite::~TOfficeUnoSuite() = default;

qint64 TOfficeUnoSuite::ProcessId() const {
    return d->Process && d->Process->state() != QProcess::NotRunning ? d->Pid : 0;
}

void TOfficeUnoSuite::Shutdown() {
    d->Stop();
}

TOfficeRef TOfficeUnoSuite::ServiceManager() {
    Start({});
    return d->Wrap(d->ServiceManager);
}

bool TOfficeUnoSuite::Start(const std::function<bool()>& waiting) {
    if (d->Answers()) return true;
    // While a caller waits, its window's events run: one of them asking for the suite must not stop
    // the start under way to make another.
    if (d->Starting) throw EOfficeException(CannotStart(QStringLiteral("it is being started already")));
    d->Starting = true;
    const auto started = qScopeGuard([this] { d->Starting = false; });
    try {
        return d->Start(waiting);
    } catch (const EOfficeException&) {
        throw;
    } catch (const Exception& e) {
        throw EOfficeException(CannotStart(e.Message()));
    } catch (const uno::Exception& e) {
        throw EOfficeException(CannotStart(ToQString(e.Message)));
    }
}

bool TOfficeUnoSuite::IsAlive(const TOfficeRef& object) {
    const auto* unoObject = dynamic_cast<const TUnoObject*>(object.get());
    if (!unoObject || !unoObject->Object.is()) return false;
    const std::shared_ptr<TBridgeState>& bridge = unoObject->Bridge;
    if (!bridge || bridge->Disposed || !bridge->RemoteContext.is()) return false;
    try {
        bridge->RemoteContext->getServiceManager();
        return true;
    } catch (const uno::Exception&) {
        bridge->Disposed = true;
        return false;
    }
}
