/*
 * Computes MD5 digests as data streams through a QIODevice. Both writeData and AddByte feed one
 * hash and one byte counter; Digest copies the result out and resets both, so one object can serve
 * several inputs in turn. FileMD5 uses such a stream to digest a file in chunks.
 */
#include "core/NVUMd5.h"

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString ToHex(const TMd5Digest& digest) {
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(digest.data()), qsizetype(digest.size())).toHex().toUpper());
}

} // namespace

TNVMd5Stream::TNVMd5Stream(QObject* parent) : QIODevice(parent) {
    // QIODevice::write() refuses data on a device that is not open, so the constructor opens it.
    open(QIODevice::WriteOnly);
}

void TNVMd5Stream::AddByte(quint8 value) {
    const char c = char(value);
    m_hash.addData(QByteArrayView(&c, 1));
    ++m_written;
}

TMd5Digest TNVMd5Stream::Digest() {
    const QByteArray bytes = m_hash.result();
    TMd5Digest digest{};
    std::copy_n(reinterpret_cast<const quint8*>(bytes.constData()), digest.size(), digest.begin());
    Reset();
    return digest;
}

QString TNVMd5Stream::DigestString() {
    return ToHex(Digest());
}

void TNVMd5Stream::Reset() {
    m_hash.reset();
    m_written = 0;
}

qint64 TNVMd5Stream::writeData(const char* data, qint64 len) {
    if (len <= 0) return 0;
    m_hash.addData(QByteArrayView(data, len));
    m_written += len;
    return len;
}

namespace NVUMd5 {

QString FileMD5(const QString& fileName) {
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) return QString();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(Format(QStringLiteral("%s (%s)"), {file.errorString(), fileName}));
    TNVMd5Stream md5;
    QByteArray chunk;
    for (;;) {
        chunk = file.read(1048576);
        // read() gives an empty array at the end and on failure alike; the error() check after the
        // loop tells them apart.
        if (chunk.isEmpty()) break;
        md5.write(chunk);
    }
    if (file.error() != QFileDevice::NoError)
        throw Exception(Format(QStringLiteral("%s (%s)"), {file.errorString(), fileName}));
    return md5.DigestString();
}

} // namespace NVUMd5
