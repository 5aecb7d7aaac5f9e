#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// The operating-system services of the library: path macros, file copy, starting programs and
// opening documents. What each one means on this (Linux) system is said at its declaration.
//
// Paths: "/" is the separator inside the program; "\" is accepted wherever a path comes from a
// stored value and is turned into "/" when the path is expanded.
namespace NVWin32 {

// The native id of the window a service works for (0 for none). Nothing here opens a window,
// so it is only passed on; it keeps the callers' signatures whole.
using WindowHandle = quintptr;

// --- path macros ---------------------------------------------------------------------------
// Macros in table order (which decides the one tried first), matched without regard to case:
//   0 "{app}"              the executable's folder
//   1 "{Dictionary}", 2 "{DictionaryPath}"   the dictionary folder setting
//   3 "{UserTemp}"         GetUserTempPath()
//   4 "{StoragePath}"      the storage folder setting
//   5..39 the shell folders "{userdesktop}", "{internet}", ... "{system}", each mapped to the
//         matching XDG/Qt standard folder; a folder this system has no counterpart for (the
//         printers, the recycle bin, the network...) has no path and expands to nothing.
constexpr int PathMacroCount = 40;

// Replaces the first macro of the table that occurs in the path (one occurrence only) by its
// value without a trailing separator; without a macro, the expansion hook (when set) computes
// the result. Then "\" becomes "/", and a result holding ".." is made an absolute, clean path.
void ExpandPathMacros(WindowHandle parentHandle, const QString& path, QString& result);
// For a folder path: its shortest leading folder that equals a macro's value (macros tried in
// table order, folders compared exactly) is replaced by the macro, and the result ends with
// "/". A path under no macro's folder is left unchanged; a macro without a value never matches
// (it would otherwise stand for the root of every path).
void CollapsePathMacros(WindowHandle parentHandle, QString& path);
// The folder of the shell-folder macro at macroIndex (5..39); result is left as it was when
// the folder has no path here (or the index is no shell folder).
void GetSpecialFolderPath(WindowHandle parentHandle, int macroIndex, QString& result);
// The temporary folder (QDir::tempPath()), ending with "/".
QString GetUserTempPath();

// The library's folder settings; all empty unless the application sets them.
QString GetDefaultInitialDir();
QString GetDefaultImagesPath();
void SetDefaultInitialDir(const QString& path);
void SetDefaultImagesPath(const QString& path);
void SetDictionaryPath(const QString& path);
void SetStoragePath(const QString& path);

// Asked by ExpandPathMacros for a path that holds no macro; none is set unless the application
// sets one (an empty function removes it).
using ExpandPathHook = std::function<void(WindowHandle parentHandle, const QString& path, QString& result)>;
void SetExpandPathHook(ExpandPathHook hook);

// The absolute, clean form of a path ("\" read as "/"); a trailing "/" is kept and an empty
// name stays empty. How file names are compared and ".." resolved throughout the library.
QString FullPathName(const QString& name);

// --- files and programs --------------------------------------------------------------------
// The system file copy; with overwrite false an existing dest makes it fail. Answers whether
// the file was copied; it never raises.
bool CopyFileTo(const QString& source, const QString& dest, bool overwrite);

// Whether a started program's console is seen: a hidden program's output and errors are
// discarded, a shown one writes to the program's own output.
enum class ShowWindowMode { Hide, Show };

// What became of a program ExecuteProgram was asked to run. A program that could not be
// started is told apart from one that ran and ended with any exit code.
struct ProgramRun {
    enum Status {
        NotStarted, // the program could not be started (missing, not executable, bad folder...)
        Started,    // started and not waited for
        Finished,   // ran to its end; exitCode holds its code
        Crashed,    // ended by a signal; it has no exit code
    };
    Status status = NotStarted;
    int exitCode = 0;

    bool succeeded() const { return status == Started || (status == Finished && exitCode == 0); }
};

// Starts the command line (program and arguments, quoted as a shell would) in currentDir (the
// caller's folder when empty). With wait and without keepHandle it waits, with no time limit,
// for the end. With keepHandle, processHandle receives the process id and the call does not
// wait; otherwise processHandle is 0. No length limit applies to the texts.
ProgramRun ExecuteProgram(const QString& commandLine, ShowWindowMode showWindow, bool wait, bool keepHandle,
                          qint64& processHandle, const QString& currentDir);
// Expands the macros of the file name and opens it with the desktop's program for it
// ("xdg-open"); a failure to open is not reported.
void ShellOpen(WindowHandle parentHandle, const QString& fileName);

// --- file openers --------------------------------------------------------------------------
// Something that may open a file for a control; answers true when it handled the file.
class IFileOpener {
public:
    virtual ~IFileOpener() = default;
    virtual bool OpenFile(QObject* control, WindowHandle parentHandle, QObject* component,
                          const QString& fileName) = 0;
};

// The opener registered at start: opens an existing file (macros expanded) with ShellOpen and
// still answers false, so openers after it are asked too.
class TFileOpenerByShellExecute : public IFileOpener {
public:
    bool OpenFile(QObject* control, WindowHandle parentHandle, QObject* component,
                  const QString& fileName) override;
};

// addLast appends; otherwise the opener goes just before the last one (the shell opener stays
// last), or is appended to an empty list.
void RegisterFileOpener(std::shared_ptr<IFileOpener> opener, bool addLast);
// Asks the openers in order until one answers true; false when none did.
bool OpenFileWithOpeners(QObject* control, WindowHandle parentHandle, const QString& fileName,
                         QObject* component);

} // namespace NVWin32
