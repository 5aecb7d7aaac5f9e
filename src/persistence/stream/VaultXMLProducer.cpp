#include "persistence/stream/VaultXMLProducer.h"

#include "platform/ValueStream.h"

#include <QScopeGuard>
#include <QIODevice>

#include <cstring>

namespace VaultXMLProducer {

QString VaultStartTag(const QString& name) {
    return u'<' + name + u'>';
}

QString VaultEndTag(const QString& name) {
    return QStringLiteral("</") + name + u'>';
}

namespace {

bool isXmlChar(char16_t c) {
    if (c < 0x20) return c == u'\t' || c == u'\n' || c == u'\r';
    return c != 0xFFFE && c != 0xFFFF;
}

} // namespace

QString VaultXMLEscape(const QString& data) {
    QString result;
    result.reserve(data.size() + data.size() / 8);
    const qsizetype n = data.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data.at(i).unicode();
        switch (c) {
        case u'"':
            result += QLatin1String("&quot;");
            continue;
        case u'&':
            result += QLatin1String("&amp;");
            continue;
        case u'\'':
            result += QLatin1String("&apos;");
            continue;
        case u'<':
            result += QLatin1String("&lt;");
            continue;
        case u'>':
            result += QLatin1String("&gt;");
            continue;
        default:
            break;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(data.at(i + 1).unicode())) {
            result += data.at(i);
            result += data.at(++i);
        } else if (QChar::isSurrogate(c) || !isXmlChar(c)) {
            result += QChar(QChar::ReplacementCharacter);
        } else {
            result += QChar(c);
        }
    }
    return result;
}

QString TokenName(TVaultXMLToken token) {
    switch (token) {
    case xtNone:
        return QStringLiteral("xtNone");
    case xtStartTag:
        return QStringLiteral("xtStartTag");
    case xtEndTag:
        return QStringLiteral("xtEndTag");
    case xtAnyTag:
        return QStringLiteral("xtAnyTag");
    case xtData:
        return QStringLiteral("xtData");
    }
    return QString::number(int(token));
}

} // namespace VaultXMLProducer

using namespace VaultXMLProducer;

// How much text is gathered before it is handed to the device.
constexpr qsizetype FlushSize = qsizetype(64) << 10;

TVaultXMLProducer::TVaultXMLProducer(QIODevice* stream) : m_stream(stream) {
    m_pending.reserve(FlushSize + 256);
}

TVaultXMLProducer::~TVaultXMLProducer() {
    try {
        Flush();
    } catch (...) {
        // Whoever needs to know that the text arrived flushes before.
    }
}

TWriter& TVaultXMLProducer::writer() {
    if (!m_writer) m_writer = std::make_unique<TWriter>(m_stream);
    return *m_writer;
}

void TVaultXMLProducer::Flush() {
    if (m_pending.empty()) return;
    // Emptied however the write ends, so a failed write is not repeated by the destructor; the buffer
    // keeps its room for what comes next.
    const auto emptied = qScopeGuard([this] { m_pending.clear(); });
    writer().Write(m_pending.data(), qint64(m_pending.size()));
}

void TVaultXMLProducer::flushIfFull() {
    if (qsizetype(m_pending.size()) >= FlushSize) Flush();
}

char* TVaultXMLProducer::extend(qsizetype count) {
    const size_t size = m_pending.size();
    m_pending.resize(size + size_t(count));
    return m_pending.data() + size;
}

void TVaultXMLProducer::append(const char* bytes, qsizetype count) {
    std::memcpy(extend(count), bytes, size_t(count));
}

QString TVaultXMLProducer::CurrentTag() const {
    return m_tagStack.isEmpty() ? QString() : m_tagStack.last();
}

bool TVaultXMLProducer::Eof() const {
    const_cast<TVaultXMLProducer*>(this)->Flush();
    return m_stream->pos() >= m_stream->size();
}

qint64 TVaultXMLProducer::Position() const {
    const_cast<TVaultXMLProducer*>(this)->Flush();
    return m_stream->pos();
}

void TVaultXMLProducer::SetPosition(qint64 position) {
    Flush();
    writer().SetPosition(position);
}

void TVaultXMLProducer::write(QStringView text) {
    // Tags and most values are ASCII and are copied as they are; the rest is encoded.
    const char16_t* units = text.utf16();
    const qsizetype n = text.size();
    qsizetype ascii = 0;
    while (ascii < n && units[ascii] < 0x80)
        ++ascii;
    char* out = extend(ascii);
    for (qsizetype i = 0; i < ascii; ++i)
        out[i] = char(units[i]);
    if (ascii < n) {
        const QByteArray rest = text.mid(ascii).toUtf8();
        append(rest.constData(), rest.size());
    }
}

void TVaultXMLProducer::writeLineBreak() {
    append("\r\n", 2);
}

void TVaultXMLProducer::writeIndentation() {
    const qsizetype count = qsizetype(m_tagStack.size()) * m_indentationSize;
    if (count > 0) std::memset(extend(count), ' ', size_t(count));
}

void TVaultXMLProducer::WritePrologue() {
    static const char prologue[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    append(prologue, qsizetype(sizeof prologue - 1));
    flushIfFull();
}

void TVaultXMLProducer::WriteStartTag(const QString& tag) {
    if (m_indentationSize > 0) {
        if (m_lastToken == xtStartTag) writeLineBreak();
        writeIndentation();
    }
    *extend(1) = '<';
    write(tag);
    *extend(1) = '>';
    m_tagStack.append(tag);
    m_lastToken = xtStartTag;
    flushIfFull();
}

void TVaultXMLProducer::WriteEndTag() {
    const QString tag = m_tagStack.isEmpty() ? QString() : m_tagStack.takeLast();
    if (m_indentationSize > 0) {
        if (m_lastToken == xtStartTag) writeLineBreak();
        if (m_lastToken == xtStartTag || m_lastToken == xtEndTag) writeIndentation();
    }
    append("</", 2);
    write(tag);
    *extend(1) = '>';
    if (m_indentationSize > 0) writeLineBreak();
    m_lastToken = xtEndTag;
    flushIfFull();
}

void TVaultXMLProducer::WriteData(const QString& data) {
    write(data);
    m_lastToken = xtData;
    flushIfFull();
}

void TVaultXMLProducer::WriteEscapedData(const QString& data) {
    write(VaultXMLEscape(data));
    m_lastToken = xtData;
    flushIfFull();
}
