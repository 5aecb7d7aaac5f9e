// The unpacking of zip archives (libzip) for the sample documents.
#include "app/shell/QXUtils.h"

#include "app/shell/QXZipArchive.h"
#include "core/NVLibMessages.h"
#include "core/NVStrUtils.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

namespace {

using QXZipArchive::ErrorText;

[[noreturn]] void raiseArchiveError(const QString& archiveFileName, const QString& reason) {
    throw EInOutError(Format(QStringLiteral("Cannot unpack \"%s\": %s"), {archiveFileName, reason}));
}

[[noreturn]] void refuseEntry(const QString& archiveFileName, const QString& entryName) {
    raiseArchiveError(
        archiveFileName,
        Format(QStringLiteral("the entry \"%s\" would be written outside the folder"), {entryName}));
}

bool isLinkEntry(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
    return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

struct TEntry {
    zip_uint64_t Index = 0;
    QString Name;
    // where it is written
    QString Path;
    bool IsFolder = false;
};

// Whether a step of the entry's name below the folder is a link already there, which could lead the
// entry out of the folder.
bool passesLink(const QDir& folder, const QString& entryName) {
    QString path = folder.absolutePath();
    const QStringList steps = entryName.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& step : steps) {
        path += QLatin1Char('/') + step;
        if (QFileInfo(path).isSymLink()) return true;
    }
    return false;
}

[[noreturn]] void refuseSize(const QString& archiveFileName, qint64 maxTotalBytes) {
    throw EInOutError(Format(NVLibMessages::MsgErrZipTooLarge(), {archiveFileName, maxTotalBytes}));
}

// Writes the entry; `budget` is what the archive may still unpack to, and shrinks by what is written.
void writeEntry(zip_t* archive, const TEntry& entry, const QString& target, const QString& archiveFileName,
                const QXUtils::TZipLimits& limits, qint64& budget) {
    const QXZipArchive::TFile file(zip_fopen_index(archive, entry.Index, 0));
    if (!file) raiseArchiveError(archiveFileName, ErrorText(archive));
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly)) raiseArchiveError(archiveFileName, output.errorString());
    char buffer[16384];
    zip_int64_t read = 0;
    while ((read = zip_fread(file.get(), buffer, sizeof buffer)) > 0) {
        budget -= read;
        if (budget < 0) refuseSize(archiveFileName, limits.MaxTotalBytes);
        if (output.write(buffer, read) != read) raiseArchiveError(archiveFileName, output.errorString());
    }
    if (read < 0) raiseArchiveError(archiveFileName, ErrorText(file.get()));
    if (!output.commit()) raiseArchiveError(archiveFileName, output.errorString());
}

} // namespace

namespace QXUtils {

bool IsSafeZipEntryName(const QString& name) {
    // ":name" too: Qt reads it as a path of its own resources, which would leave the folder
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) ||
        name.startsWith(QLatin1Char(':')))
        return false;
    if (name.size() >= 2 && name[1] == QLatin1Char(':')) return false;
    const QStringList steps =
        QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return !steps.contains(QStringLiteral(".."));
}

void ExtractZipArchive(const QString& archiveFileName, const QString& folder, const TZipLimits& limits) {
    if (!QFileInfo(archiveFileName).isFile())
        throw EInOutError(Format(NVLibMessages::MsgFileNotFound(), {archiveFileName}));
    int errorCode = 0;
    const QXZipArchive::TArchive archive(
        zip_open(QFile::encodeName(archiveFileName).constData(), ZIP_RDONLY, &errorCode));
    if (!archive) raiseArchiveError(archiveFileName, ErrorText(errorCode));

    // every entry is checked before the first is written
    const QDir target(folder);
    QList<TEntry> entries;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count > limits.MaxEntries)
        throw EInOutError(
            Format(NVLibMessages::MsgErrZipTooManyEntries(), {archiveFileName, limits.MaxEntries}));
    qint64 declared = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = zip_uint64_t(i);
        const char* rawName = zip_get_name(archive.get(), index, ZIP_FL_ENC_GUESS);
        if (!rawName) raiseArchiveError(archiveFileName, ErrorText(archive.get()));
        const QString name = QString::fromUtf8(rawName);
        if (!QXUtils::IsSafeZipEntryName(name) || isLinkEntry(archive.get(), index))
            refuseEntry(archiveFileName, name);
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
            if (stat.size > zip_uint64_t(limits.MaxTotalBytes - declared))
                refuseSize(archiveFileName, limits.MaxTotalBytes);
            declared += qint64(stat.size);
        }
        // the name checks above are a first filter; where the entry really lands is what counts, links
        // already in the folder followed (the archive itself may hold none)
        const QString path = NVStrUtils::PathInsideFolder(target.absolutePath(), name);
        if (path.isEmpty() || passesLink(target, name)) refuseEntry(archiveFileName, name);
        entries << TEntry{index, name, path, name.endsWith(QLatin1Char('/'))};
    }

    if (!target.mkpath(QStringLiteral("."))) raiseArchiveError(archiveFileName, folder);
    qint64 budget = limits.MaxTotalBytes;
    for (const TEntry& entry : entries) {
        if (!target.mkpath(entry.IsFolder ? entry.Path : QFileInfo(entry.Path).path()))
            raiseArchiveError(archiveFileName, entry.Name);
        if (!entry.IsFolder) writeEntry(archive.get(), entry, entry.Path, archiveFileName, limits, budget);
    }
}

} // namespace QXUtils
