/*
 * Text goes character by character through WriteChar, which fills in the margin before the text
 * writer stores it, so a text holding several lines comes out indented throughout. The origin
 * shifts stream positions equally when read and set.
 */
#include "modeltools/VaultCodeWriter.h"

#include <QBuffer>

void TVaultCodeWriter::SetOrigin(const TVaultTextPos& origin) {
    m_origin = origin;
    SetPosition(origin);
}

// Offset counts characters, the stream bytes: an origin offset of 10 adds 20.
qint64 TVaultCodeWriter::GetStreamPos() const {
    return TVaultTextWriter::GetStreamPos() + 2 * m_origin.Offset;
}

void TVaultCodeWriter::SetStreamPos(qint64 bytePosition) {
    TVaultTextWriter::SetStreamPos(bytePosition - 2 * m_origin.Offset);
}

void TVaultCodeWriter::WriteChar(QChar ch) {
    if (ch != QChar(10)) WriteMargin();
    TVaultTextWriter::WriteChar(ch);
}

void TVaultCodeWriter::Write(const QString& text) {
    for (const QChar ch : text)
        WriteChar(ch);
}

void TVaultCodeWriter::WriteLn(const QString& text) {
    Write(text);
    Write(QStringLiteral("\r\n"));
}

void TVaultCodeWriter::WriteMargin() {
    // Calls the base class, since this class's WriteChar would come back here without end.
    while (m_position.Column <= m_margin)
        TVaultTextWriter::WriteChar(u' ');
}

void TVaultCodeWriter::WriteFlags(quint32 flags, const QStringList& names, const QString& prefix) {
    // Bit i selects name i, so flags 5 writes names 0 and 2.
    for (int i = 0; i < names.size(); ++i)
        if (flags & (quint32(1) << i)) Write(u' ' + names.at(i).mid(prefix.size()) + u';');
}

namespace VaultCodeWriter {

QString QuotedValue(const QString& value) {
    QString doubled = value;
    doubled.replace(QStringLiteral("'"), QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

QString BufferText(const QIODevice& buffer) {
    const auto* qbuffer = qobject_cast<const QBuffer*>(&buffer);
    if (!qbuffer) return {};
    const QByteArray& bytes = qbuffer->data();
    // An odd last byte is dropped by the division.
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
}

} // namespace VaultCodeWriter
