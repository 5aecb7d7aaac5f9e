/*
 * Reads tags and character data from a seekable stream of little-endian 16-bit units, one unit at
 * a time. Looking ahead means reading on and then moving the stream back, so the stream's position
 * is the parser's whole reading state. ReadData stops in front of the next '<', where ReadTag
 * takes over, and ReadTag leaves the position just after '>'. m_itemPosition remembers where the
 * latest item began, and LineAndColumn turns such a byte position into a place in the text.
 */
#include "persistence/VaultXMLProcessor.h"

#include "persistence/VaultClasses.h"
#include "persistence/VaultXMLConsts.h"
#include "platform/SysUtils.h"
#include "platform/ValueStream.h"

#include <QIODevice>
#include <QtEndian>

namespace {

// Every control character counts as blank along with the space, but a no-break space (160) is
// data.
bool isBlank(QChar c) {
    return c.unicode() <= 32;
}

// Restores the processor's position when a look-ahead ends, also by an exception.
class PositionGuard {
public:
    explicit PositionGuard(TVaultXMLProcessor& processor)
        : m_processor(processor), m_position(processor.Position()) {}
    ~PositionGuard() { m_processor.SetPosition(m_position); }
    PositionGuard(const PositionGuard&) = delete;
    PositionGuard& operator=(const PositionGuard&) = delete;

private:
    TVaultXMLProcessor& m_processor;
    qint64 m_position;
};

} // namespace

TVaultXMLProcessor::TVaultXMLProcessor(QIODevice* stream) : m_stream(stream) {}

TVaultXMLProcessor::~TVaultXMLProcessor() = default;

TReader& TVaultXMLProcessor::reader() {
    if (!m_reader) m_reader = std::make_unique<TReader>(m_stream);
    return *m_reader;
}

bool TVaultXMLProcessor::Eof() const {
    return m_stream->pos() >= m_stream->size();
}

qint64 TVaultXMLProcessor::Position() const {
    return m_stream->pos();
}

void TVaultXMLProcessor::SetPosition(qint64 position) {
    reader().SetPosition(position);
}

QChar TVaultXMLProcessor::readChar() {
    char bytes[2];
    reader().Read(bytes, 2);
    // Low byte first whatever the machine: the bytes 3C 00 give '<'.
    return QChar(qFromLittleEndian<quint16>(bytes));
}

QChar TVaultXMLProcessor::peekChar() {
    const qint64 position = Position();
    const QChar c = readChar();
    SetPosition(position);
    return c;
}

void TVaultXMLProcessor::skipBlanks() {
    for (;;) {
        // Taken before each read, so that the first character that is not blank can be read again.
        const qint64 position = Position();
        if (!isBlank(readChar())) {
            SetPosition(position);
            return;
        }
    }
}

TVaultXMLToken TVaultXMLProcessor::Token() {
    // The guard goes back to before the blanks, so a ReadData that follows still gets them as part
    // of the text.
    PositionGuard guard(*this);
    skipBlanks();
    return readChar() == u'<' ? xtAnyTag : xtData;
}

QString TVaultXMLProcessor::ReadTag() {
    // Data instead of a tag raises an error with the position put back here, while m_itemPosition
    // stays on the offending character after the blanks.
    const qint64 start = Position();
    skipBlanks();
    m_itemPosition = Position();
    if (peekChar() != u'<') {
        SetPosition(start);
        throw EVaultError(VaultXMLConsts::SInvalidToken().arg(VaultXMLProducer::TokenName(xtData)));
    }
    QString tag;
    for (;;) {
        const QChar c = readChar();
        // <item id="1"> therefore comes back as <item>.
        if (c == u' ') {
            // Attributes of the tag are read and dropped.
            tag += u'>';
            while (readChar() != u'>') {
            }
            break;
        }
        tag += c;
        if (c == u'>') break;
    }
    return tag;
}

QString TVaultXMLProcessor::ReadTagName() {
    const QString tag = ReadTag();
    // Only the angle brackets go: "</item>" gives "/item", the form in which callers compare end
    // tags.
    return tag.mid(1, tag.size() - 2);
}

QString TVaultXMLProcessor::PeekTag() {
    PositionGuard guard(*this);
    return ReadTag();
}

QString TVaultXMLProcessor::PeekTagName() {
    PositionGuard guard(*this);
    return ReadTagName();
}

QString TVaultXMLProcessor::readEntity() {
    // After the '&': the name up to ';'. Only the five predefined names and character
    // references mean something; any other name stands for ';'.
    QString name;
    for (;;) {
        const QChar c = readChar();
        if (c == u';') break;
        // A tag starting before the ';' means the reference was never closed; reading on would
        // swallow markup.
        if (c == u'<') throw EVaultError(VaultXMLConsts::SUnterminatedEntity().arg(name));
        name += c;
    }
    if (name == QLatin1String("quot")) return QStringLiteral("\"");
    if (name == QLatin1String("amp")) return QStringLiteral("&");
    if (name == QLatin1String("apos")) return QStringLiteral("'");
    if (name == QLatin1String("lt")) return QStringLiteral("<");
    if (name == QLatin1String("gt")) return QStringLiteral(">");
    if (name.startsWith(u'#')) {
        const QString number = name.mid(1);
        // For "&#65;" the name is "#65" and the number 65, which gives "A".
        const int code = StrToInt(number);
        if (code < 0 || code > 0x10FFFF) throw EConvertError(VaultXMLConsts::SInvalidCharRef().arg(number));
        // Characters beyond the 16-bit range become their surrogate pair, so they survive.
        const char32_t ucs4 = char32_t(code);
        return QString::fromUcs4(&ucs4, 1);
    }
    return QStringLiteral(";");
}

void TVaultXMLProcessor::ReadData(QString& text) {
    m_itemPosition = Position();
    text.clear();
    for (;;) {
        const qint64 position = Position();
        const QChar c = readChar();
        // Steps back so that the next ReadTag finds its '<'.
        if (c == u'<') {
            SetPosition(position);
            return;
        }
        // A decoded character goes straight into the text, so "a&lt;b" yields "a<b" and does not
        // end the data.
        if (c == u'&')
            text += readEntity();
        else
            text += c;
    }
}

void TVaultXMLProcessor::ReadData(QIODevice* stream) {
    // Blanks followed by a tag count as no data and raise the error; blanks in front of real text
    // are kept and written.
    if (Token() != xtData) {
        skipBlanks();
        m_itemPosition = Position();
        throw EVaultError(VaultXMLConsts::SInvalidToken().arg(VaultXMLProducer::TokenName(xtAnyTag)));
    }
    QString text;
    ReadData(text);
    TWriter writer(stream);
    for (const QChar c : std::as_const(text)) {
        // The output has the same little-endian 16-bit form that readChar expects.
        const quint16 unit = qToLittleEndian<quint16>(c.unicode());
        writer.Write(&unit, 2);
    }
}

// Only tags of the same name change the depth, so nested elements of that name are passed
// correctly: <a><b><a></a></b></a> counts 1, 2, 1, 0.
void TVaultXMLProcessor::Skip() {
    const QString name = ReadTagName();
    const QString endName = u'/' + name;
    int depth = 1;
    QString data;
    while (depth > 0) {
        if (Token() == xtAnyTag) {
            const QString tag = ReadTagName();
            if (tag == name)
                ++depth;
            else if (tag == endName)
                --depth;
        } else {
            ReadData(data);
        }
    }
}

void TVaultXMLProcessor::SkipProcessingInstruction() {
    // Peeking first leaves an ordinary tag unread; for <?xml ...?> the name is "?xml".
    if (PeekTagName().startsWith(u'?')) ReadTag();
}

void TVaultXMLProcessor::LineAndColumn(qint64 position, int& line, int& column) const {
    line = 1;
    column = 1;
    const qint64 saved = m_stream->pos();
    if (!m_stream->seek(0)) return;
    // Reads everything before the position, which suits error messages rather than frequent calls.
    const QByteArray text = m_stream->read(position);
    m_stream->seek(saved);
    for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
        if (qFromLittleEndian<quint16>(text.constData() + i) == u'\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}
