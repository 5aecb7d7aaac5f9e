// The samples archive: any bytes as "Samples.zip", unpacked into a folder under bounds small enough
// for a fuzzer's pace. An archive may be refused (only with our error); whatever happens, nothing is
// written beside the folder nor in the folder the program runs from, and what is written stays within
// the bounds.
//
// The first byte chooses how the rest makes the archive: even, the rest is the archive's bytes as they
// stand; odd, the rest is a list "name NUL content NUL name NUL content ..." made into a well-formed
// archive, so that the fuzzer spends its time on the names rather than on the archive's checksums.
#include "FuzzSupport.h"

#include "app/shell/QXUtils.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <zip.h>

using namespace FuzzSupport;

namespace {

constexpr QXUtils::TZipLimits Limits{64, qint64(1024) * 1024};

qint64 bytesBelow(const QString& folder) {
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        total += QFileInfo(it.next()).size();
    return total;
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// The listed entries as an archive; a name libzip will not take is left out.
void writeBuiltArchive(const QString& fileName, const QByteArray& list) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(fileName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) Fault("cannot create the archive");
    const QList<QByteArray> parts = list.split('\0');
    for (qsizetype i = 0; i + 1 < parts.size() && i < 2 * Limits.MaxEntries; i += 2) {
        const QByteArray& name = parts[i];
        const QByteArray& content = parts[i + 1];
        if (name.endsWith('/')) {
            zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        zip_source_t* source =
            zip_source_buffer(archive, content.constData(), zip_uint64_t(content.size()), 0);
        if (source && zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8) < 0)
            zip_source_free(source);
    }
    if (zip_close(archive) != 0) zip_discard(archive);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // a root of its own for every input, and the program running from an empty folder in it
    QTemporaryDir root;
    if (!root.isValid()) Fault("no temporary folder");
    const QString work = root.filePath(QStringLiteral("work"));
    if (!QDir().mkpath(work)) Fault("no working folder");
    const QString started = QDir::currentPath();
    if (!QDir::setCurrent(work)) Fault("cannot enter the working folder");
    const auto back = qScopeGuard([&started] { QDir::setCurrent(started); });

    const QString archive = root.filePath(QStringLiteral("Samples.zip"));
    // the target sits two levels down, so that a ".." step has somewhere to land and be seen
    const QString target = root.filePath(QStringLiteral("docs/Courtlog"));
    const QByteArray rest = Bytes(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        QFile file(archive);
        if (!file.open(QIODevice::WriteOnly) || file.write(rest) != rest.size())
            Fault("cannot write the archive");
    } else {
        writeBuiltArchive(archive, rest);
    }
    Refusing([&] { QXUtils::ExtractZipArchive(archive, target, Limits); });

    if (!entriesOf(work).isEmpty()) Fault("something was written in the folder the program runs from");
    QStringList beside = entriesOf(root.path());
    for (const QString& ours :
         {QStringLiteral("Samples.zip"), QStringLiteral("docs"), QStringLiteral("work")})
        beside.removeOne(ours);
    if (!beside.isEmpty() || entriesOf(root.filePath(QStringLiteral("docs"))).size() > 1)
        Fault("something was written beside the folder");
    if (bytesBelow(target) > Limits.MaxTotalBytes) Fault("more unpacked than the bounds allow");
    return 0;
}
