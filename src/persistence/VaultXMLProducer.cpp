/*
 * Writes XML as UTF-8 to a stream, tag by tag. The stack of open tags supplies both the name for
 * WriteEndTag and the depth of the indentation, and m_lastToken tells whether a line break or
 * blanks may go before the next tag. With an indentation size of 0, tags and data follow each
 * other with nothing in between. Free functions build the tags and escape text.
 */
#include "persistence/VaultXMLProducer.h"

#include "platform/ValueStream.h"

#include <QIODevice>

namespace VaultXMLProducer {

QString VaultStartTag(const QString& name) {
    return u'<' + name + u'>';
}

QString VaultEndTag(const QString& name) {
    return QStringLiteral("</") + name + u'>';
}

namespace {

// Below 0x20, XML 1.0 allows only tab, line feed and carriage return. Surrogates pass here, so the
// caller has to deal with them first.
bool isXmlChar(char16_t c) {
    if (c < 0x20) return c == u'\t' || c == u'\n' || c == u'\r';
    return c != 0xFFFE && c != 0xFFFF;
}

} // namespace

QString VaultXMLEscape(const QString& data) {
    QString result;
    // Leaves an eighth of extra room for escapes; the string still grows if that is not enough.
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
        // A valid pair is copied whole, and ++i steps over its second half. A lone surrogate or a
        // forbidden control character becomes U+FFFD, which keeps the text's length but loses the
        // character.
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
    // Reached only by a value outside the enumeration, which is shown as its number.
    return QString::number(int(token));
}

} // namespace VaultXMLProducer

using namespace VaultXMLProducer;

TVaultXMLProducer::TVaultXMLProducer(QIODevice* stream) : m_stream(stream) {}

TVaultXMLProducer::~TVaultXMLProducer() = default;

TWriter& TVaultXMLProducer::writer() {
    if (!m_writer) m_writer = std::make_unique<TWriter>(m_stream);
    return *m_writer;
}

QString TVaultXMLProducer::CurrentTag() const {
    return m_tagStack.isEmpty() ? QString() : m_tagStack.last();
}

bool TVaultXMLProducer::Eof() const {
    return m_stream->pos() >= m_stream->size();
}

qint64 TVaultXMLProducer::Position() const {
    return m_stream->pos();
}

void TVaultXMLProducer::SetPosition(qint64 position) {
    writer().SetPosition(position);
}

void TVaultXMLProducer::write(const QString& text) {
    writer().Write(text.toUtf8());
}

void TVaultXMLProducer::writeLineBreak() {
    writer().Write("\r\n", 2);
}

void TVaultXMLProducer::writeIndentation() {
    // One step per open tag: with a size of 2 and two tags open, the next start tag gets 4 spaces.
    const qsizetype count = qsizetype(m_tagStack.size()) * m_indentationSize;
    if (count > 0) writer().Write(QByteArray(count, ' '));
}

void TVaultXMLProducer::WritePrologue() {
    // Ends its own line and leaves m_lastToken alone, so the root tag adds no break of its own.
    writer().Write(QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
}

void TVaultXMLProducer::WriteStartTag(const QString& tag) {
    if (m_indentationSize > 0) {
        // After an end tag the line is already broken, so only a preceding start tag calls for a
        // break.
        if (m_lastToken == xtStartTag) writeLineBreak();
        writeIndentation();
    }
    write(VaultStartTag(tag));
    // Pushed after writing, so the tag is indented by the depth of its parent.
    m_tagStack.append(tag);
    m_lastToken = xtStartTag;
}

void TVaultXMLProducer::WriteEndTag() {
    // Popped before the indentation is written, so the end tag lines up with its start tag.
    const QString tag = m_tagStack.isEmpty() ? QString() : m_tagStack.takeLast();
    if (m_indentationSize > 0) {
        if (m_lastToken == xtStartTag) writeLineBreak();
        // After data neither a break nor blanks are written, because a reader would take them as
        // part of the text: <a>text</a> stays on one line.
        if (m_lastToken == xtStartTag || m_lastToken == xtEndTag) writeIndentation();
    }
    write(VaultEndTag(tag));
    if (m_indentationSize > 0) writeLineBreak();
    m_lastToken = xtEndTag;
}

void TVaultXMLProducer::WriteData(const QString& data) {
    // Goes out as it is, so '<' or '&' in the data acts as markup; WriteEscapedData is for plain
    // text.
    write(data);
    m_lastToken = xtData;
}

void TVaultXMLProducer::WriteEscapedData(const QString& data) {
    write(VaultXMLEscape(data));
    m_lastToken = xtData;
}
