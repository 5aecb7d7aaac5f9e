// File copy, programs, opening documents and the file openers.
#include "core/NVWin32.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <filesystem>
#include <system_error>
#include <vector>

namespace NVWin32 {

namespace {

// encodeName gives the bytes Qt itself uses for file names, so the copy reaches the same files as
// QFile would.
std::filesystem::path ToFsPath(const QString& name) {
    return std::filesystem::path(QFile::encodeName(name).toStdString());
}

// Configures the process to run the command line; false when the line names no program.
bool Prepare(QProcess& process, const QString& commandLine, ShowWindowMode showWindow,
             const QString& currentDir) {
    QStringList args = QProcess::splitCommand(commandLine);
    // An empty or blank command line splits into nothing, and takeFirst() below needs at least one
    // entry.
    if (args.isEmpty()) return false;
    process.setProgram(args.takeFirst());
    process.setArguments(args);
    if (!currentDir.isEmpty()) process.setWorkingDirectory(currentDir);
    if (showWindow == ShowWindowMode::Hide) {
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
    } else {
        // Without forwarding, QProcess would capture the output in its own buffers, which nothing
        // here reads.
        process.setProcessChannelMode(QProcess::ForwardedChannels);
    }
    return true;
}

std::vector<std::shared_ptr<IFileOpener>>& Openers() {
    // The list starts out with the shell opener, so it is there before the first registration.
    static std::vector<std::shared_ptr<IFileOpener>> openers{std::make_shared<TFileOpenerByShellExecute>()};
    return openers;
}

} // namespace

bool CopyFileTo(const QString& source, const QString& dest, bool overwrite) {
    // The overload taking an error code reports file system failures through it instead of
    // throwing.
    std::error_code error;
    const auto options =
        overwrite ? std::filesystem::copy_options::overwrite_existing : std::filesystem::copy_options::none;
    return std::filesystem::copy_file(ToFsPath(source), ToFsPath(dest), options, error) && !error;
}

ProgramRun ExecuteProgram(const QString& commandLine, ShowWindowMode showWindow, bool wait, bool keepHandle,
                          qint64& processHandle, const QString& currentDir) {
    // Cleared first, so every return that keeps no handle leaves 0 behind.
    processHandle = 0;
    ProgramRun run;
    QProcess process;
    if (!Prepare(process, commandLine, showWindow, currentDir)) return run;

    // keepHandle wins over wait. The program is started detached because the QProcess is destroyed
    // on return, and its destructor kills a child that is still running.
    if (!wait || keepHandle) {
        qint64 pid = 0;
        if (!process.startDetached(&pid)) return run;
        if (keepHandle) processHandle = pid;
        run.status = ProgramRun::Started;
        return run;
    }

    process.start();
    // The -1 lifts the default time limit of both waits.
    if (!process.waitForStarted(-1)) return run;
    process.waitForFinished(-1);
    // The exit code means something only after a normal exit, so the crash is sorted out first.
    if (process.exitStatus() == QProcess::CrashExit) {
        run.status = ProgramRun::Crashed;
        return run;
    }
    run.status = ProgramRun::Finished;
    run.exitCode = process.exitCode();
    return run;
}

void ShellOpen(WindowHandle parentHandle, const QString& fileName) {
    QString expanded;
    ExpandPathMacros(parentHandle, fileName, expanded);
    // The path is passed as one argument with no shell in between, so spaces in it need no
    // quoting.
    QProcess::startDetached(QStringLiteral("xdg-open"), {expanded});
}

bool TFileOpenerByShellExecute::OpenFile(QObject*, WindowHandle parentHandle, QObject*,
                                         const QString& fileName) {
    QString expanded;
    ExpandPathMacros(parentHandle, fileName, expanded);
    if (QFileInfo(expanded).isFile()) ShellOpen(parentHandle, expanded);
    return false;
}

void RegisterFileOpener(std::shared_ptr<IFileOpener> opener, bool addLast) {
    auto& openers = Openers();
    if (addLast || openers.empty())
        openers.push_back(std::move(opener));
    else
        openers.insert(openers.end() - 1, std::move(opener));
}

bool OpenFileWithOpeners(QObject* control, WindowHandle parentHandle, const QString& fileName,
                         QObject* component) {
    // A copy, so an opener that registers another while it runs does not disturb the walk.
    const auto openers = Openers();
    for (const auto& opener : openers)
        if (opener && opener->OpenFile(control, parentHandle, component, fileName)) return true;
    // This is also the answer when the shell opener did open the file, since it reports false in
    // either case.
    return false;
}

} // namespace NVWin32
