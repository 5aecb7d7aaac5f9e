// Path macros, special folders and the library's folder settings.
#include "core/NVWin32.h"

#include "core/NVStrUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace NVWin32 {

namespace {

// The folders are kept as they were set; separators are only normalised when ExpandPathMacros puts
// a value into a path.
struct FolderSettings {
    QString dictionary;
    QString storage;
    QString defaultInitialDir;
    QString defaultImages;
    ExpandPathHook hook;
};

FolderSettings& Settings() {
    static FolderSettings settings;
    return settings;
}

// The position in this table is the macro's index everywhere: MacroValue switches on it, and 5 and
// up select ShellFolderIds[index - 5], so both must change along with it. The closing brace is
// part of the name, which keeps "{Dictionary}" from matching inside "{DictionaryPath}".
const char* const MacroNames[PathMacroCount] = {
    "{app}",
    "{Dictionary}",
    "{DictionaryPath}",
    "{UserTemp}",
    "{StoragePath}",
    "{userdesktop}",
    "{internet}",
    "{userprograms}",
    "{controls}",
    "{printers}",
    "{userdocs}",
    "{userfavorites}",
    "{userstartup}",
    "{userrecent}",
    "{usersendto}",
    "{bitbucket}",
    "{userstartmenu}",
    "{desktopdir}",
    "{drives}",
    "{network}",
    "{nethood}",
    "{fonts}",
    "{templates}",
    "{commonstartmenu}",
    "{commonprograms}",
    "{commonstartup}",
    "{commondesktop}",
    "{commondocs}",
    "{userappdata}",
    "{localappdata}",
    "{printhood}",
    "{altstartup}",
    "{commonaltstartup}",
    "{commonfavorites}",
    "{internalcache}",
    "{cookies}",
    "{history}",
    "{programfiles}",
    "{commonprogramfiles}",
    "{system}",
};

// The shell folder numbers of the macros 5..39, as the stored settings know them.
const int ShellFolderIds[PathMacroCount - 5] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 46, 26,
                                                28, 27, 29, 30, 31, 32, 33, 34, 38, 43, 37};

QString Writable(QStandardPaths::StandardLocation location) {
    return QStandardPaths::writableLocation(location);
}

// The system-wide folder of a kind: the last of the standard locations (the user's own comes
// first, the system's last).
QString SystemWide(QStandardPaths::StandardLocation location) {
    const QStringList all = QStandardPaths::standardLocations(location);
    return all.isEmpty() ? QString() : all.last();
}

// An empty folder stays empty; joining it anyway would give a path at the root, such as
// "/autostart".
QString WithSub(const QString& folder, const char* sub) {
    return folder.isEmpty() ? QString() : folder + u'/' + QLatin1String(sub);
}

// The folders of the desktop that stand in for the shell's special folders. Virtual folders
// (network, printers, recycle bin...) and those this system lacks have none.
QString ShellFolder(int id) {
    // The id is a value from ShellFolderIds, not a macro index: "{fonts}" is macro 21, entry 16 of
    // that table, and so id 20 here. "{commondocs}" is macro 27, entry 22, id 46, which has no
    // case and gives an empty path.
    switch (id) {
    case 0:  // desktop
    case 16: // desktop directory
        return Writable(QStandardPaths::DesktopLocation);
    case 2:  // the user's programs menu
    case 11: // the user's start menu
        return Writable(QStandardPaths::ApplicationsLocation);
    case 5: // documents
        return Writable(QStandardPaths::DocumentsLocation);
    case 7: // the user's start-up programs
        return WithSub(Writable(QStandardPaths::GenericConfigLocation), "autostart");
    case 20:
        return Writable(QStandardPaths::FontsLocation);
    case 22: // the common start menu and programs menu
    case 23:
        return SystemWide(QStandardPaths::ApplicationsLocation);
    case 24: // the common start-up programs
        return WithSub(SystemWide(QStandardPaths::GenericConfigLocation), "autostart");
    case 26: // application data, roaming and local: one folder here
    case 28:
        return Writable(QStandardPaths::GenericDataLocation);
    case 32:
        return Writable(QStandardPaths::GenericCacheLocation);
    default:
        return QString();
    }
}

QString MacroValue(WindowHandle parentHandle, int index) {
    switch (index) {
    case 0:
        return QCoreApplication::applicationDirPath();
    case 1:
    case 2:
        return Settings().dictionary;
    case 3:
        return GetUserTempPath();
    case 4:
        return Settings().storage;
    default: {
        // GetSpecialFolderPath leaves its result alone when there is no folder, so the value must
        // start out empty.
        QString value;
        GetSpecialFolderPath(parentHandle, index, value);
        return value;
    }
    }
}

} // namespace

void ExpandPathMacros(WindowHandle parentHandle, const QString& path, QString& result) {
    result = path;
    bool found = false;
    for (int i = 0; i < PathMacroCount && !found; ++i) {
        const QString macro = QLatin1String(MacroNames[i]);
        // The position counts from 1, with 0 for no match, hence the pos - 1 below.
        const int pos = NVStrUtils::PosEx(macro, path, false, 1);
        if (pos == 0) continue;
        QString value = MacroValue(parentHandle, i);
        // The text after the macro normally brings its own separator. With a value of "/tmp/",
        // "{UserTemp}/a.txt" becomes "/tmp" + "/a.txt" and not "/tmp//a.txt".
        if (value.endsWith(u'/') || value.endsWith(u'\\')) value.chop(1);
        result = path.left(pos - 1) + value + path.mid(pos - 1 + macro.size());
        found = true;
    }
    // The hook gets the path as it came in, and the result already holds a copy of it, so a hook
    // that does nothing leaves the path standing. What it answers still goes through the two steps
    // below.
    if (!found && Settings().hook) Settings().hook(parentHandle, path, result);
    result.replace(u'\\', u'/');
    // A relative path is resolved against the current directory here.
    if (result.contains(QLatin1String(".."))) result = FullPathName(result);
}

void CollapsePathMacros(WindowHandle parentHandle, QString& path) {
    // Each macro is expanded on its own to learn its folder. The "/" added to it gives the form
    // the prefixes below are built in, so whole folder names are compared: "/tmp/" does not match
    // "/tmpfiles/".
    QStringList macroFolders;
    for (int i = 0; i < PathMacroCount; ++i) {
        QString value;
        ExpandPathMacros(parentHandle, QLatin1String(MacroNames[i]), value);
        macroFolders.append(value.isEmpty() ? QString() : value + u'/');
    }

    // With "/tmp" as the temporary folder and no other macro matching, "/tmp/a/b" splits into "",
    // "tmp", "a", "b". The prefix grows from "/" to "/tmp/", turns into "{UserTemp}/", and ends as
    // "{UserTemp}/a/b/".
    const QStringList parts = QString(path).replace(u'\\', u'/').split(u'/');
    QString prefix;
    bool matched = false;
    for (qsizetype k = 0; k < parts.size(); ++k) {
        // An empty first part is the root; later empty parts are doubled or trailing separators.
        if (k > 0 && parts.at(k).isEmpty()) continue;
        prefix += parts.at(k) + u'/';
        // Once a macro has matched, this loop is skipped and the remaining parts are just
        // appended, so no second macro gets in.
        for (int i = 0; i < PathMacroCount && !matched; ++i) {
            if (!macroFolders.at(i).isEmpty() && macroFolders.at(i) == prefix) {
                prefix = QLatin1String(MacroNames[i]) + u'/';
                matched = true;
            }
        }
    }
    // The prefix has its separators rewritten, so it is only taken over after a match; otherwise
    // the caller's text stays exactly as it was.
    if (matched) path = prefix;
}

void GetSpecialFolderPath(WindowHandle, int macroIndex, QString& result) {
    // Macros 0 to 4 have no shell folder, and the check also keeps the index below within the
    // table.
    if (macroIndex < 5 || macroIndex >= PathMacroCount) return;
    const QString folder = ShellFolder(ShellFolderIds[macroIndex - 5]);
    if (!folder.isEmpty()) result = folder;
}

QString GetUserTempPath() {
    QString path = QDir::tempPath();
    if (!path.endsWith(u'/')) path += u'/';
    return path;
}

QString GetDefaultInitialDir() {
    return Settings().defaultInitialDir;
}
QString GetDefaultImagesPath() {
    return Settings().defaultImages;
}
void SetDefaultInitialDir(const QString& path) {
    Settings().defaultInitialDir = path;
}
void SetDefaultImagesPath(const QString& path) {
    Settings().defaultImages = path;
}
void SetDictionaryPath(const QString& path) {
    Settings().dictionary = path;
}
void SetStoragePath(const QString& path) {
    Settings().storage = path;
}
void SetExpandPathHook(ExpandPathHook hook) {
    Settings().hook = std::move(hook);
}

QString FullPathName(const QString& name) {
    if (name.isEmpty()) return name;
    // On this system "\" is an ordinary character in a file name, so it has to be converted before
    // QFileInfo and cleanPath look for separators.
    const QString slashed = QString(name).replace(u'\\', u'/');
    QString full = QDir::cleanPath(QFileInfo(slashed).absoluteFilePath());
    // cleanPath drops a trailing "/", so it is put back: in "/home", "a\..\b\" first becomes
    // "/home/b" and then "/home/b/". The root already ends with one and gets no second.
    if (slashed.endsWith(u'/') && !full.endsWith(u'/')) full += u'/';
    return full;
}

} // namespace NVWin32
