#include "persistence/formats/VaultStreamFormats.h"

#include "persistence/stream/VaultClasses.h"
#include "persistence/formats/VaultConverters.h"
#include "persistence/formats/VaultJSON.h"
#include "persistence/formats/VaultReusedBytes.h"
#include "persistence/stream/VaultObjectStream.h"
#include "persistence/stream/VaultXMLConsts.h"
#include "platform/Exceptions.h"

#include <QBuffer>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QSysInfo>

namespace {

// Large documents are taken in pieces, never asking the device for more than this at once.
constexpr qint64 CopyChunkSize = qint64(1) << 20;

QByteArray readToEnd(QIODevice* stream) {
    QByteArray bytes;
    QByteArray chunk;
    for (;;) {
        chunk = stream->read(CopyChunkSize);
        if (chunk.isEmpty()) break;
        bytes += chunk;
    }
    return bytes;
}

// JSON is made from the object itself: a record holds nothing it could be made from.
[[noreturn]] void jsonNotFromRecord() {
    throw EVaultStreamError(VaultXMLConsts::SFormatNotSupported().arg(QStringLiteral("sfJSON")));
}

QString readXMLText(QIODevice* stream) {
    // Editors and other programs put a byte-order mark before the declaration. It only says that the
    // text is UTF-8, which it is anyway: the decoder drops a leading one, so the document reads as it
    // does without it. A mark further on is a character of the text and stays.
    return QStringDecoder(QStringDecoder::Utf8)(readToEnd(stream));
}

QByteArray xmlTextBytes(const QString& text) {
    // The reader takes UTF-16LE, which is the text's own layout on a little-endian machine: there it is
    // read in place instead of copied.
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian)
        return QByteArray::fromRawData(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::ConvertInitialBom)(text);
}

} // namespace

namespace VaultStreamFormats {

XMLTextInput::XMLTextInput(QIODevice* stream)
    : m_text(readXMLText(stream)), m_bytes(xmlTextBytes(m_text)), m_device(&m_bytes) {
    m_device.open(QIODevice::ReadOnly);
}

bool XMLTextInput::More() const {
    for (qsizetype i = m_device.pos() / 2; i < m_text.size(); ++i)
        if (!m_text.at(i).isSpace()) return true;
    return false;
}

void WriteObjectInFormat(QIODevice* stream, TVaultStreamFormat format, const RecordWriter& writeRecord) {
    if (!stream) return;
    switch (format) {
    case TVaultStreamFormat::sfBinary:
        writeRecord(stream);
        return;
    case TVaultStreamFormat::sfXML: {
        // The record only lives until it is converted: its room is kept for the next rendering.
        struct RecordBytes;
        TVaultReusedBytes<RecordBytes> record;
        QBuffer binary(&record.Bytes());
        binary.open(QIODevice::ReadWrite);
        writeRecord(&binary);
        binary.seek(0);
        VaultConverters::ConvertBinaryToXML(&binary, stream);
        return;
    }
    case TVaultStreamFormat::sfJSON:
        jsonNotFromRecord();
    }
}

bool ReadObjectInFormat(QIODevice* stream, TVaultStreamFormat format, const RecordReader& readRecord) {
    if (!stream) return false;
    switch (format) {
    case TVaultStreamFormat::sfBinary:
        readRecord(stream);
        return true;
    case TVaultStreamFormat::sfXML: {
        QBuffer binary;
        binary.open(QIODevice::ReadWrite);
        {
            XMLTextInput text(stream);
            VaultConverters::ConvertXMLToBinary(text.Device(), &binary);
        }
        // The text, twice the size of the file, is let go before the objects are made.
        binary.seek(0);
        readRecord(&binary);
        return true;
    }
    case TVaultStreamFormat::sfJSON:
        jsonNotFromRecord();
    }
    return false;
}

void WriteObjectInFormat(QIODevice* stream, TVaultStreamFormat format, TObject* object) {
    if (format == TVaultStreamFormat::sfJSON) {
        VaultJSON::WriteObjectAsJSON(object, stream);
        return;
    }
    WriteObjectInFormat(stream, format, RecordWriter([object](QIODevice* s) {
                            VaultObjectStream::WriteObjectToStream(s, object);
                        }));
}

TObject* ReadObjectInFormat(QIODevice* stream, TVaultStreamFormat format, TObject* object) {
    if (format == TVaultStreamFormat::sfJSON) {
        if (!stream) return nullptr;
        return VaultJSON::ReadObjectFromJSONText(QString::fromUtf8(readToEnd(stream)), object);
    }
    TObject* read = nullptr;
    ReadObjectInFormat(stream, format, RecordReader([object, &read](QIODevice* s) {
                           read = VaultObjectStream::ReadObjectFromStream(s, object);
                       }));
    return read;
}

} // namespace VaultStreamFormats
