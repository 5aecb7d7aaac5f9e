#include "persistence/formats/NVVaultObjectFiles.h"

#include "persistence/formats/VaultReusedBytes.h"
#include "persistence/stream/VaultXMLConsts.h"
#include "platform/Exceptions.h"
#include "platform/SysConsts.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

#include <exception>

namespace {

[[noreturn]] void storeError(const NVVaultObject::DocumentOwner& owner, const QString& reason) {
    throw EWriteError(VaultXMLConsts::SErrorStoringObject().arg(owner.className, owner.id, owner.description),
                      std::make_exception_ptr(EWriteError(SysConsts::SystemReason(reason))));
}

// Writes the bytes the callback produces into a temporary file beside fileName and puts it in
// place only when all of them are stored; on any failure the temporary file is removed.
void saveFile(const QString& fileName, const std::function<void(QIODevice*)>& produce,
              const NVVaultObject::DocumentOwner& owner) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(SysConsts::FileError(SysConsts::SCannotCreateFile, fileName, file.errorString()));
    try {
        produce(&file);
    } catch (const EWriteError&) {
        file.cancelWriting();
        storeError(owner, file.errorString());
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!file.commit()) storeError(owner, file.errorString());
}

void openForReading(QFile& file) {
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(
            SysConsts::FileError(SysConsts::SCannotOpenFile, file.fileName(), file.errorString()));
}

} // namespace

namespace NVVaultObject {

QByteArray RenderXML(bool utf8, const VaultStreamFormats::RecordWriter& writeRecord) {
    // The text is handed out shared: the kept room is used again once the caller has let it go.
    struct RenderedBytes;
    TVaultReusedBytes<RenderedBytes> rendered;
    QBuffer rendering(&rendered.Bytes());
    rendering.open(QIODevice::WriteOnly);
    VaultStreamFormats::WriteObjectInFormat(&rendering, TVaultStreamFormat::sfXML, writeRecord);
    QByteArray bytes = rendering.data();
    if (!utf8) {
        // The 7-bit form: every byte that 7 bits cannot hold becomes '?'.
        for (char& byte : bytes)
            if (uchar(byte) > 127) byte = '?';
    }
    return bytes;
}

bool IsXMLDocument(const QByteArray& head) {
    static const QByteArray byteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");
    qsizetype i = head.startsWith(byteOrderMark) ? byteOrderMark.size() : 0;
    while (i < head.size() && (head[i] == ' ' || head[i] == '\t' || head[i] == '\r' || head[i] == '\n'))
        ++i;
    return i < head.size() && head[i] == '<';
}

bool IsXMLDocumentFile(const QString& fileName) {
    QFile file(fileName);
    openForReading(file);
    // Blanks before the first tag are rare and short; a few hundred bytes settle it.
    return IsXMLDocument(file.read(512));
}

void SaveToXMLFile(const QString& fileName, bool utf8, const VaultStreamFormats::RecordWriter& writeRecord,
                   const DocumentOwner& owner) {
    const QByteArray bytes = RenderXML(utf8, writeRecord);
    saveFile(
        fileName,
        [&bytes](QIODevice* device) {
            if (device->write(bytes) != bytes.size()) throw EWriteError(device->errorString());
        },
        owner);
}

void LoadFromXMLFile(const QString& fileName, const VaultStreamFormats::RecordReader& readRecord) {
    QFile file(fileName);
    openForReading(file);
    VaultStreamFormats::ReadObjectInFormat(&file, TVaultStreamFormat::sfXML, readRecord);
}

void SaveToBinaryFile(const QString& fileName, const VaultStreamFormats::RecordWriter& writeRecord,
                      const DocumentOwner& owner) {
    saveFile(
        fileName,
        [&writeRecord](QIODevice* device) {
            VaultStreamFormats::WriteObjectInFormat(device, TVaultStreamFormat::sfBinary, writeRecord);
        },
        owner);
}

void LoadFromBinaryFile(const QString& fileName, const VaultStreamFormats::RecordReader& readRecord) {
    QFile file(fileName);
    openForReading(file);
    VaultStreamFormats::ReadObjectInFormat(&file, TVaultStreamFormat::sfBinary, readRecord);
}

} // namespace NVVaultObject
