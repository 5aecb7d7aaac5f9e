/*
 * Unpacks a workbook's zip into a list of named parts held in memory, and packs such a list back
 * into a zip, with libzip working on memory buffers both ways. ReadFile checks the file and passes
 * its bytes to Read, which walks the entries in directory order and has readEntry unpack each one
 * under a budget shared by the whole package. Write mirrors this and takes its result back out of
 * the buffer once the archive is closed. Find gives access to one part for editing in place
 * between the two.
 */
#include "reports/spreadsheet/XlsxTemplatePackage.h"

#include "app/shell/QXUtils.h"
#include "app/shell/QXZipArchive.h"
#include "core/NVLibMessages.h"
#include "platform/SysUtils.h"

#include <QFile>
#include <QSet>

namespace XlsxTemplatePackage {

namespace {

using QXZipArchive::ErrorText;

[[noreturn]] void refuse(const QString& source, const QString& reason) {
    throw EXlsxTemplateError(Format(QStringLiteral("Cannot read the workbook \"%s\": %s"), {source, reason}));
}

QByteArray readEntry(zip_t* archive, zip_uint64_t index, const QString& name, qint64 budget,
                     const QString& source) {
    const QXZipArchive::TFile file(zip_fopen_index(archive, index, 0));
    if (!file) refuse(source, ErrorText(archive));
    // The tighter limit wins: with 250 MiB already unpacked, the caller passes 6 MiB as the
    // budget, and that replaces the 64 MiB allowed for a single part.
    const qint64 limit = qMin(kMaxPartSize, budget);
    QByteArray data;
    char buffer[65536];
    zip_int64_t read = 0;
    // the sizes the directory declares may lie: what counts is what comes out
    while ((read = zip_fread(file.get(), buffer, sizeof buffer)) > 0) {
        // Checked before the append, so the data held never grows past the limit, not even by one
        // buffer.
        if (data.size() + read > limit)
            refuse(source, Format(QStringLiteral("the part \"%s\" is too large"), {name}));
        data.append(buffer, qsizetype(read));
    }
    if (read < 0) refuse(source, ErrorText(file.get()));
    return data;
}

} // namespace

QList<TPart> Read(const QByteArray& zip, const QString& source) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the bytes: they stay the caller's, and must live as long as
    // the archive that reads them.
    QXZipArchive::TSource buffer(
        zip_source_buffer_create(zip.constData(), zip_uint64_t(zip.size()), 0, &error));
    if (!buffer) refuse(source, ErrorText(&error));
    QXZipArchive::TArchive archive(zip_open_from_source(buffer.get(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        // The text is taken first, because zip_error_fini releases what the error holds.
        const QString reason = ErrorText(&error);
        zip_error_fini(&error);
        refuse(source, reason);
    }
    // the archive owns its source from now on
    (void)buffer.release();
    zip_error_fini(&error);

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    // Folder entries count here too, although they yield no part.
    if (count > kMaxEntries) refuse(source, QStringLiteral("too many entries"));
    QList<TPart> parts;
    QSet<QString> names;
    qint64 total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = zip_uint64_t(i);
        const char* rawName = zip_get_name(archive.get(), index, ZIP_FL_ENC_GUESS);
        if (!rawName) refuse(source, ErrorText(archive.get()));
        const QString name = QString::fromUtf8(rawName);
        // This runs before folders are skipped, so a folder with a refused name stops the reading
        // as well.
        if (!QXUtils::IsSafeZipEntryName(name) || name.contains(u'\\'))
            refuse(source, Format(QStringLiteral("the entry \"%s\" is refused"), {name}));
        if (name.endsWith(u'/')) continue;
        // Names are compared in lower case because Find ignores case: of two parts differing only
        // in case, it could reach just the first.
        if (names.contains(name.toLower()))
            refuse(source, Format(QStringLiteral("the entry \"%s\" is repeated"), {name}));
        names.insert(name.toLower());
        QByteArray data = readEntry(archive.get(), index, name, kMaxTotalSize - total, source);
        total += data.size();
        parts.append({name, std::move(data)});
    }
    return parts;
}

QList<TPart> ReadFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.exists()) throw EXlsxTemplateError(Format(NVLibMessages::MsgFileNotFound(), {fileName}));
    // The limit for unpacked data is applied to the packed file before it is loaded into memory.
    if (file.size() > kMaxTotalSize) refuse(fileName, QStringLiteral("the file is too large"));
    if (!file.open(QIODevice::ReadOnly)) refuse(fileName, file.errorString());
    return Read(file.readAll(), fileName);
}

QByteArray Write(const QList<TPart>& parts) {
    zip_error_t error;
    zip_error_init(&error);
    const QXZipArchive::TSource target(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!target) throw EXlsxTemplateError(ErrorText(&error));
    // the archive frees its source when it closes: this reference keeps it for reading the result
    zip_source_keep(target.get());
    zip_t* archive = zip_open_from_source(target.get(), ZIP_TRUNCATE, &error);
    if (!archive) {
        // No archive took over the reference added by zip_source_keep, so it is given back here.
        zip_source_free(target.get());
        const QString reason = ErrorText(&error);
        zip_error_fini(&error);
        throw EXlsxTemplateError(reason);
    }
    zip_error_fini(&error);
    // The message has to be read before zip_discard frees the archive; the pointer is dead
    // afterwards, which is why this always throws.
    const auto fail = [archive] {
        const QString reason = ErrorText(archive);
        zip_discard(archive);
        throw EXlsxTemplateError(reason);
    };
    for (const TPart& part : parts) {
        // the parts outlive the archive, which reads them only when it closes
        zip_source_t* data =
            zip_source_buffer(archive, part.Data.constData(), zip_uint64_t(part.Data.size()), 0);
        if (!data) fail();
        // Only a successful add hands the data source to the archive; after a failure it still
        // belongs to this function.
        if (zip_file_add(archive, part.Name.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(data);
            fail();
        }
    }
    // A failed close leaves the archive allocated, so fail can still read its error and discard
    // it.
    if (zip_close(archive) != 0) fail();

    zip_stat_t stat;
    if (zip_source_open(target.get()) != 0 || zip_source_stat(target.get(), &stat) != 0)
        throw EXlsxTemplateError(ErrorText(zip_source_error(target.get())));
    QByteArray zip(qsizetype(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_source_read(target.get(), zip.data(), stat.size);
    zip_source_close(target.get());
    // A short read and the -1 of a failed one both differ from the size and end here.
    if (read != zip_int64_t(stat.size)) throw EXlsxTemplateError(QStringLiteral("Cannot write the workbook"));
    return zip;
}

// The pointer leads into the list itself, so adding or removing parts may invalidate it.
TPart* Find(QList<TPart>& parts, const QString& name) {
    for (TPart& part : parts)
        if (part.Name.compare(name, Qt::CaseInsensitive) == 0) return &part;
    return nullptr;
}

} // namespace XlsxTemplatePackage
