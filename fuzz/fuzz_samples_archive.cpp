// The samples archive: any bytes as "Samples.zip", unpacked into a folder under bounds small enough
// for a fuzzer's pace. An archive may be refused (only with our error); whatever happens, nothing is
// written beside the folder, and what is written stays within the bounds.
#include "FuzzSupport.h"

#include "app/shell/QXUtils.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir root;
    if (!root.isValid()) Fault("no temporary folder");
    const QString archive = root.filePath(QStringLiteral("Samples.zip"));
    // the target sits two levels down, so that a ".." step has somewhere to land and be seen
    const QString target = root.filePath(QStringLiteral("docs/Courtlog"));
    {
        QFile file(archive);
        if (!file.open(QIODevice::WriteOnly) || file.write(Bytes(data, size)) != qint64(size))
            Fault("cannot write the archive");
    }
    Refusing([&] { QXUtils::ExtractZipArchive(archive, target, Limits); });
    const QDir::Filters everything = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    QStringList beside = QDir(root.path()).entryList(everything);
    beside.removeOne(QStringLiteral("Samples.zip"));
    beside.removeOne(QStringLiteral("docs"));
    if (!beside.isEmpty() || QDir(root.filePath(QStringLiteral("docs"))).entryList(everything).size() > 1)
        Fault("something was written beside the folder");
    if (bytesBelow(target) > Limits.MaxTotalBytes) Fault("more unpacked than the bounds allow");
    QDir(root.filePath(QStringLiteral("docs"))).removeRecursively();
    return 0;
}
