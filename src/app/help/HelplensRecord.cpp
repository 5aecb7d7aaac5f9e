/*
 * Turns a help request into bytes and back, and works out the name of the local socket that both
 * sides meet at. Encoder and decoder have to keep the same field order and integer format.
 * DecodeRecord keeps nothing between calls: after Incomplete, the caller passes all bytes from the
 * record's start again, with the newly received ones added.
 */
#include "app/help/HelplensRecord.h"

#include <QStringDecoder>
#include <QtEndian>

#include <unistd.h>

#include <utility>

namespace {

// The byte order is fixed whatever the machine's own is: 3232 (0x0CA0) is written as A0 0C 00 00.
void appendUInt32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void appendText(QByteArray& out, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // The length counts UTF-8 bytes, not characters: "è" counts as 2.
    appendUInt32(out, quint32(utf8.size()));
    out.append(utf8);
}

// A cursor over the bytes received so far.
class Reader {
public:
    explicit Reader(QByteArrayView data) : m_data(data) {}

    bool readUInt32(quint32& value) {
        // m_pos never passes the end, so the difference is never negative, and comparing it avoids
        // adding an untested length to the position.
        if (m_data.size() - m_pos < 4) return false;
        value = qFromLittleEndian<quint32>(m_data.data() + m_pos);
        m_pos += 4;
        return true;
    }

    // Reads a length-prefixed text; status tells why it could not.
    bool readText(QString& text, HelplensRecord::TDecodeStatus& status) {
        quint32 length = 0;
        if (!readUInt32(length)) {
            status = HelplensRecord::TDecodeStatus::Incomplete;
            return false;
        }
        // Tested before the bytes are counted; otherwise an oversized length would be reported as
        // Incomplete and the caller would go on waiting.
        if (length > HelplensRecord::MaxFieldBytes) {
            status = HelplensRecord::TDecodeStatus::Malformed;
            return false;
        }
        if (m_data.size() - m_pos < qsizetype(length)) {
            status = HelplensRecord::TDecodeStatus::Incomplete;
            return false;
        }
        // Stateless makes a character cut off at the field's end an error, where the decoder would
        // otherwise hold it back for a next call.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = decoder.decode(m_data.sliced(m_pos, length));
        m_pos += length;
        // decode() does its work when its result is converted to the QString above, so hasError()
        // means something only after that assignment.
        if (decoder.hasError() || text.contains(QChar(u'\0'))) {
            status = HelplensRecord::TDecodeStatus::Malformed;
            return false;
        }
        return true;
    }

    qsizetype position() const { return m_pos; }

private:
    QByteArrayView m_data;
    qsizetype m_pos = 0;
};

} // namespace

namespace HelplensRecord {

QByteArray EncodeRecord(const THelplensRecord& record) {
    QByteArray out;
    appendUInt32(out, RecordTag);
    appendText(out, record.Folder);
    appendText(out, record.FileName);
    appendUInt32(out, quint32(record.Context));
    return out;
}

TDecodeStatus DecodeRecord(QByteArrayView data, THelplensRecord& record, qsizetype& used) {
    Reader reader(data);
    quint32 tag = 0;
    if (!reader.readUInt32(tag)) {
        // a wrong first byte already shows this is no record
        for (qsizetype i = 0; i < data.size(); ++i)
            if (data[i] != char((RecordTag >> (8 * i)) & 0xFF)) return TDecodeStatus::Malformed;
        return TDecodeStatus::Incomplete;
    }
    if (tag != RecordTag) return TDecodeStatus::Malformed;
    // Filled apart from the caller's record, which therefore stays untouched on every early
    // return.
    THelplensRecord read;
    TDecodeStatus status = TDecodeStatus::Incomplete;
    if (!reader.readText(read.Folder, status)) return status;
    if (!reader.readText(read.FileName, status)) return status;
    // Checked before the context is read, so a bad name is refused without waiting for the last
    // four bytes.
    if (read.FileName.isEmpty() || read.FileName.contains(u'/')) return TDecodeStatus::Malformed;
    quint32 context = 0;
    if (!reader.readUInt32(context)) return TDecodeStatus::Incomplete;
    read.Context = qint32(context);
    record = std::move(read);
    // With folder "/h/" and name "a.md" this is 4 + 4 + 3 + 4 + 4 + 4 = 23.
    used = reader.position();
    return TDecodeStatus::Complete;
}

QString ServerName() {
    QString name = QStringLiteral("courtlog-helplens-%1").arg(::getuid());
    // each kind keeps its own letter: a Wayland display and an X display never share a name
    static constexpr std::pair<char, const char*> desktops[] = {
        {'w', "WAYLAND_DISPLAY"}, {'x', "DISPLAY"}, {'s', "XDG_SESSION_ID"}};
    // The first variable that is set and not empty decides, so the order of the table is the order
    // of preference. User 1000 on DISPLAY ":0" without a Wayland display gets
    // "courtlog-helplens-1000-x%3A0".
    for (const auto& [kind, variable] : desktops) {
        const QString desktop = qEnvironmentVariable(variable);
        if (desktop.isEmpty()) continue;
        // the server is a file: a display's name may hold any character ("localhost:10.0", a path)
        return name + u'-' + QLatin1Char(kind) + QString::fromLatin1(desktop.toUtf8().toPercentEncoding());
    }
    return name;
}

} // namespace HelplensRecord
