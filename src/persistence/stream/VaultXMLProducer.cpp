#include "persistence/stream/VaultXMLProducer.h"

#include "platform/ValueStream.h"

#include <QScopeGuard>
#include <QIODevice>

#include <algorithm>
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

// The five marked characters' entities; null for every other character.
const char* entityOf(char16_t c) {
    switch (c) {
    case u'"':
        return "&quot;";
    case u'&':
        return "&amp;";
    case u'\'':
        return "&apos;";
    case u'<':
        return "&lt;";
    case u'>':
        return "&gt;";
    default:
        return nullptr;
    }
}

// Walks a value as it reads in a document: `entity` gets the entity of each marked character,
// `character` every other character, with U+FFFD in place of what XML 1.0 cannot carry. The text form
// and the producer's bytes are made by the same walk, so they never disagree.
template <class Entity, class Character>
void escapeEach(QStringView data, Entity&& entity, Character&& character) {
    const qsizetype n = data.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data.at(i).unicode();
        if (const char* name = entityOf(c)) {
            entity(name);
        } else if (QChar::isHighSurrogate(c) && i + 1 < n &&
                   QChar::isLowSurrogate(data.at(i + 1).unicode())) {
            character(QChar::surrogateToUcs4(c, data.at(++i).unicode()));
        } else if (QChar::isSurrogate(c) || !isXmlChar(c)) {
            character(char32_t(QChar::ReplacementCharacter));
        } else {
            character(char32_t(c));
        }
    }
}

} // namespace

QString VaultXMLEscape(const QString& data) {
    QString result;
    result.reserve(data.size() + data.size() / 8);
    escapeEach(
        data, [&result](const char* name) { result += QLatin1String(name); },
        [&result](char32_t c) {
            if (QChar::requiresSurrogates(c)) {
                result += QChar(QChar::highSurrogate(c));
                result += QChar(QChar::lowSurrogate(c));
            } else {
                result += QChar(char16_t(c));
            }
        });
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

TVaultXMLProducer::TVaultXMLProducer(QIODevice* stream) : m_stream(stream), m_pending(FlushSize + 256) {}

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
    if (m_used == 0) return;
    // Emptied however the write ends, so a failed write is not repeated by the destructor.
    const auto emptied = qScopeGuard([this] { m_used = 0; });
    writer().Write(m_pending.data(), qint64(m_used));
}

void TVaultXMLProducer::flushIfFull() {
    if (m_used >= FlushSize) Flush();
}

void TVaultXMLProducer::grow(qsizetype count) {
    m_pending.resize(std::max(m_pending.size() * 2, size_t(m_used + count)));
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
    // Tags and most values are ASCII and are copied as they are, in one pass; the rest is encoded.
    const char16_t* units = text.utf16();
    const qsizetype n = text.size();
    char* out = extend(n);
    qsizetype ascii = 0;
    for (; ascii < n && units[ascii] < 0x80; ++ascii)
        out[ascii] = char(units[ascii]);
    if (ascii < n) {
        m_used -= n - ascii;
        const QByteArray rest = text.mid(ascii).toUtf8();
        append(rest.constData(), rest.size());
    }
}

void TVaultXMLProducer::writeUtf8(char32_t c) {
    if (c < 0x80) {
        *extend(1) = char(c);
    } else if (c < 0x800) {
        char* out = extend(2);
        out[0] = char(0xC0 | (c >> 6));
        out[1] = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        char* out = extend(3);
        out[0] = char(0xE0 | (c >> 12));
        out[1] = char(0x80 | ((c >> 6) & 0x3F));
        out[2] = char(0x80 | (c & 0x3F));
    } else {
        char* out = extend(4);
        out[0] = char(0xF0 | (c >> 18));
        out[1] = char(0x80 | ((c >> 12) & 0x3F));
        out[2] = char(0x80 | ((c >> 6) & 0x3F));
        out[3] = char(0x80 | (c & 0x3F));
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
    // Escaped straight into the pending bytes: a text copy of every value would cost more than the
    // writing.
    escapeEach(
        data, [this](const char* name) { append(name, qsizetype(std::strlen(name))); },
        [this](char32_t c) { writeUtf8(c); });
    m_lastToken = xtData;
    flushIfFull();
}
