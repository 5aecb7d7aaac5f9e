// Identifiers, paths, URLs and the file copy of NVStrUtils.
#include "core/NVStrUtils.h"

#include "core/NVCommonMessages.h"
#include "core/NVUMd5.h"
#include "core/NVWin32.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>

namespace NVStrUtils {

// Id128 writes the 32 hexadecimal digits without braces and hyphens, the shape that
// KeyToGuidString cuts into groups.
QString NewGuidKey() {
    return QUuid::createUuid().toString(QUuid::Id128).toUpper();
}

// The key must have all 32 characters, which become groups of 8, 4, 4, 4 and 12; a shorter one
// gives short or empty groups.
QString KeyToGuidString(const QString& key) {
    return u'{' + key.mid(0, 8) + u'-' + key.mid(8, 4) + u'-' + key.mid(12, 4) + u'-' + key.mid(16, 4) +
           u'-' + key.mid(20, 12) + u'}';
}

QString ChangeFileExt(const QString& fileName, const QString& extension) {
    // A dot counts only behind the last separator of either kind: with ".xml", "a/list.txt" gives
    // "a/list.xml" and "a.b/list" gives "a.b/list.xml". The extension brings its own dot.
    const qsizetype point = fileName.lastIndexOf(u'.');
    const qsizetype separator = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
    return (point > separator ? fileName.left(point) : fileName) + extension;
}

QString NormalizePath(const QString& path) {
    // An empty path stays empty, for with a slash added it would name the root.
    if (path.isEmpty()) return path;
    QString result = ReplaceChar(u'\\', u'/', path);
    if (!result.endsWith(u'/')) result += u'/';
    return result;
}

namespace {

// The path with every link on it followed: the longest part that exists is resolved by the file
// system, the rest (not there yet, so no link) is kept as it stands.
QString resolvedPath(const QString& cleanAbsolute) {
    QString existing = cleanAbsolute;
    QString rest;
    // Each round moves the last step of the path from existing to rest. If /a/link leads to /b and
    // /a/link/new/x is not there yet, "/x" and "/new" move over and the answer is "/b/new/x".
    while (!existing.isEmpty()) {
        const QString canonical = QFileInfo(existing).canonicalFilePath();
        if (!canonical.isEmpty()) return canonical == u'/' ? u'/' + rest : canonical + rest;
        const qsizetype slash = existing.lastIndexOf(u'/');
        if (slash < 0) break;
        rest = existing.mid(slash) + rest;
        existing.truncate(slash);
    }
    return cleanAbsolute;
}

} // namespace

QString PathInsideFolder(const QString& folder, const QString& name) {
    if (folder.isEmpty() || name.isEmpty()) return {};
    // Folder and name are cleaned and resolved in the same way before they are compared, so that
    // ".." steps and links count by where they lead.
    const QString base = resolvedPath(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    const QString slashed = ReplaceChar(u'\\', u'/', name);
    // Qt's own test for an absolute path takes ":x" for one; here only a leading "/" makes it so
    const QString joined = slashed.startsWith(u'/') ? slashed : base + u'/' + slashed;
    const QString path = resolvedPath(QDir::cleanPath(joined));
    // The closing slash keeps out a neighbour whose name begins alike: /data/in2/x does not start
    // with "/data/in/". The folder itself is not inside either, hence the test on the size.
    const QString inside = base.endsWith(u'/') ? base : base + u'/';
    return path.startsWith(inside) && path.size() > inside.size() ? path : QString();
}

bool SameFileName(const QString& name1, const QString& name2) {
    return NVWin32::FullPathName(name1) == NVWin32::FullPathName(name2);
}

QString ReplaceInvalidFileNameChars(const QString& text, QChar replacementChar, bool keepBlanks) {
    static const QString invalid = QStringLiteral("\\/:*?\"<>|\u00B0");
    QString result = text;
    // One character replaces one, so the length stays. Slashes and colons are replaced too, which
    // makes this fit for a single name and not for a path.
    for (QChar& c : result)
        if (invalid.contains(c) || (!keepBlanks && c == u' ')) c = replacementChar;
    return result;
}

QString BuildQueryString(const QStringList& names, const QStringList& values, bool continueQuery) {
    if (names.size() != values.size())
        throw EAssertionFailed(QStringLiteral("Query names and values differ in number"));
    QString result;
    bool first = true;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names.at(i).isEmpty()) continue;
        result += (first && !continueQuery) ? u'?' : u'&';
        result += names.at(i) + u'=' + values.at(i);
        // Cleared only once a pair is written, so that a skipped name does not use up the "?":
        // names "", "a", "b" with values 1, 2, 3 give "?a=2&b=3".
        first = false;
    }
    return result;
}

QString BuildURL(const QString& protocol, const QString& host, const QStringList& names, bool continueQuery,
                 const QStringList& values) {
    return protocol + QStringLiteral("://") + host + u'/' + BuildQueryString(names, values, continueQuery);
}

void CopyFileIfDifferent(const QString& source, const QString& dest, FailIfExists failIfExists) {
    const QFileInfo src(source);
    const QFileInfo dst(dest);
    // Equal content under the same file name counts as done, even when failIfExists is set. The
    // digests come last because they need both files read.
    if (src.isFile() && dst.isFile() && src.fileName() == dst.fileName() &&
        NVUMd5::FileMD5(source) == NVUMd5::FileMD5(dest))
        return;
    if (!NVWin32::CopyFileTo(source, dest, failIfExists == FailIfExists::No))
        throw Exception(Format(NVCommonMessages::MsgErrCopyFile(), {source, dest}));
}

} // namespace NVStrUtils
