#include "persistence/stream/VaultXMLProcessor.h"

#include "persistence/stream/VaultClasses.h"
#include "persistence/stream/VaultMessages.h"
#include "platform/SysUtils.h"
#include "platform/ValueStream.h"

#include <QIODevice>
#include <QVarLengthArray>
#include <QtEndian>

namespace {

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

TVaultXMLProcessor::TVaultXMLProcessor(QIODevice* stream) : m_stream(stream), m_blockStart(stream->pos()) {}

TVaultXMLProcessor::~TVaultXMLProcessor() {
    // Whoever reads the device next finds it where the processor stopped.
    if (m_stream->pos() != Position()) m_stream->seek(Position());
}

bool TVaultXMLProcessor::Eof() const {
    return Position() >= m_stream->size();
}

qint64 TVaultXMLProcessor::Position() const {
    return m_blockStart + m_index;
}

void TVaultXMLProcessor::SetPosition(qint64 position) {
    if (position >= m_blockStart && position <= m_blockStart + m_block.size()) {
        m_index = qsizetype(position - m_blockStart);
        return;
    }
    TReader(m_stream).SetPosition(position);
    m_blockStart = position;
    m_block.clear();
    m_index = 0;
}

bool TVaultXMLProcessor::fillBlock() {
    const qint64 end = m_blockStart + m_block.size();
    if (m_stream->pos() != end && !m_stream->seek(end)) return false;
    // What was read is dropped; going back before the block seeks the device again.
    m_block.remove(0, m_index);
    m_blockStart += m_index;
    m_index = 0;
    while (m_block.size() < 2) {
        const QByteArray more = m_stream->read(BlockSize);
        if (more.isEmpty()) return false;
        m_block += more;
    }
    return true;
}

QChar TVaultXMLProcessor::readCharSlow() {
    if (fillBlock()) return readChar();
    // Less than a character is left: the device's own read fails with the stream's read error,
    // having taken what there was.
    const qint64 position = Position();
    m_block.clear();
    m_index = 0;
    try {
        TReader reader(m_stream);
        reader.SetPosition(position);
        char bytes[2];
        reader.Read(bytes, 2);
        m_blockStart = m_stream->pos();
        return QChar(qFromLittleEndian<quint16>(bytes));
    } catch (...) {
        m_blockStart = m_stream->pos();
        throw;
    }
}

QChar TVaultXMLProcessor::peekChar() {
    const qint64 position = Position();
    const QChar c = readChar();
    SetPosition(position);
    return c;
}

void TVaultXMLProcessor::skipBlanks() {
    for (;;) {
        // Within the block the characters are looked at in place.
        const auto* units = reinterpret_cast<const uchar*>(m_block.constData());
        while (m_index + 2 <= m_block.size() && units[m_index + 1] == 0 && isBlank(QChar(units[m_index])))
            m_index += 2;
        if (m_index + 2 <= m_block.size()) return;
        const qint64 position = Position();
        if (!isBlank(readChar())) {
            SetPosition(position);
            return;
        }
    }
}

TVaultXMLToken TVaultXMLProcessor::Token() {
    PositionGuard guard(*this);
    if (Position() == m_emptyEnd) return xtAnyTag;
    for (;;) {
        skipBlanks();
        if (readChar() != u'<') return xtData;
        const QChar next = peekChar();
        if (next != u'!' && next != u'?') return xtAnyTag;
        switch (skipMarkup()) {
        case Markup::Skipped:
            continue;
        case Markup::CData:
            return xtData;
        case Markup::Declaration:
            return xtAnyTag;
        }
    }
}

bool TVaultXMLProcessor::readLiteral(QStringView text) {
    const qint64 start = Position();
    for (const QChar c : text) {
        if (readChar() != c) {
            SetPosition(start);
            return false;
        }
    }
    return true;
}

bool TVaultXMLProcessor::atDeclaration() {
    // Standing after "<?": the target "xml" in any case, then a blank or the end.
    const qint64 start = Position();
    bool declaration = true;
    for (const char16_t letter : {u'x', u'm', u'l'})
        if (readChar().toLower() != QChar(letter)) declaration = false;
    if (declaration) {
        const QChar after = readChar();
        declaration = isBlank(after) || after == u'?';
    }
    SetPosition(start);
    return declaration;
}

TVaultXMLProcessor::Markup TVaultXMLProcessor::skipMarkup() {
    const qint64 start = Position();
    if (readChar() == u'?') {
        if (atDeclaration()) {
            SetPosition(start);
            return Markup::Declaration;
        }
        QChar previous;
        for (QChar c = readChar(); previous != u'?' || c != u'>'; c = readChar())
            previous = c;
        return Markup::Skipped;
    }
    if (readLiteral(u"--")) {
        // A comment ends at the first "-->".
        int dashes = 0;
        for (;;) {
            const QChar c = readChar();
            if (c == u'>' && dashes >= 2) return Markup::Skipped;
            dashes = c == u'-' ? dashes + 1 : 0;
        }
    }
    if (readLiteral(u"[CDATA[")) {
        SetPosition(start);
        return Markup::CData;
    }
    // A document type declaration: up to its '>', over quoted literals and an internal subset in
    // brackets, which may hold '>' of its own.
    int depth = 0;
    QChar quote;
    for (;;) {
        const QChar c = readChar();
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'[') {
            ++depth;
        } else if (c == u']') {
            --depth;
        } else if (c == u'>' && depth <= 0) {
            return Markup::Skipped;
        }
    }
}

template <class Buffer> void TVaultXMLProcessor::readCData(Buffer& data) {
    const qsizetype first = data.size();
    for (;;) {
        const char16_t c = readChar().unicode();
        data.append(c);
        const qsizetype size = data.size();
        if (c == u'>' && size - first >= 3 && data[size - 2] == u']' && data[size - 3] == u']') {
            data.resize(size - 3);
            return;
        }
    }
}

const QString& TVaultXMLProcessor::readTag() {
    const qint64 start = Position();
    if (start == m_emptyEnd) {
        // The "/>" of an element in its short form reads as the element's end tag.
        m_itemPosition = start;
        SetPosition(start + 4);
        m_lastTagName = m_emptyEndName;
        m_lastTagStart = start;
        m_lastTagItem = start;
        m_lastTagEnd = Position();
        m_lastTagValid = true;
        return m_lastTagName;
    }
    // A tag is usually looked at before it is read: the last one is kept with where it ends.
    if (m_lastTagValid && start == m_lastTagStart) {
        m_itemPosition = m_lastTagItem;
        SetPosition(m_lastTagEnd);
        return m_lastTagName;
    }
    for (;;) {
        skipBlanks();
        m_itemPosition = Position();
        if (peekChar() != u'<') {
            SetPosition(start);
            throw EVaultError(
                Format(VaultMessages::MsgSInvalidToken(), {VaultXMLProducer::TokenName(xtData)}));
        }
        readChar();
        const QChar next = peekChar();
        if (next != u'!' && next != u'?') break;
        // Comments and processing instructions between the elements are passed over; a CDATA section
        // is data where a tag should be; an XML declaration reads as a tag "?xml", which no element
        // answers.
        const Markup markup = skipMarkup();
        if (markup == Markup::Declaration) break;
        if (markup == Markup::CData) {
            SetPosition(start);
            throw EVaultError(
                Format(VaultMessages::MsgSInvalidToken(), {VaultXMLProducer::TokenName(xtData)}));
        }
    }
    m_lastTagValid = false;
    // A tag that lies whole within the block is taken from it in place; one that crosses its end is
    // gathered character by character. The name ends at a blank, at '>' or at the '/' of a short form.
    const auto endsName = [](char16_t c, bool atFirst) {
        return c == u'>' || c <= u' ' || (c == u'/' && !atFirst);
    };
    const qsizetype first = m_index;
    qsizetype end = first;
    while (end + 2 <= m_block.size()) {
        const char16_t c = qFromLittleEndian<quint16>(m_block.constData() + end);
        if (endsName(c, end == first)) break;
        end += 2;
    }
    if (end + 2 <= m_block.size()) {
        m_lastTagName = QString((end - first) / 2, Qt::Uninitialized);
        qFromLittleEndian<quint16>(m_block.constData() + first, (end - first) / 2, m_lastTagName.data());
        m_index = end;
    } else {
        QVarLengthArray<char16_t, 64> name;
        for (;;) {
            const QChar c = peekChar();
            if (endsName(c.unicode(), name.isEmpty())) break;
            name.append(readChar().unicode());
        }
        m_lastTagName = QString(reinterpret_cast<const QChar*>(name.constData()), name.size());
    }
    // Attributes of the tag are read and dropped; a '>' inside a quoted value does not end the tag.
    char16_t quote = 0;
    char16_t previous = 0;
    for (char16_t c = readChar().unicode(); quote != 0 || c != u'>'; c = readChar().unicode()) {
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        }
        previous = c;
    }
    if (previous == u'/' && !m_lastTagName.startsWith(u'/')) {
        // The short form of an empty element: its "/>" is read next, as the end tag.
        m_emptyEnd = Position() - 4;
        m_emptyEndName = u'/' + m_lastTagName;
        SetPosition(m_emptyEnd);
    }
    m_lastTagStart = start;
    m_lastTagItem = m_itemPosition;
    m_lastTagEnd = Position();
    m_lastTagValid = true;
    return m_lastTagName;
}

QString TVaultXMLProcessor::ReadTag() {
    return u'<' + readTag() + u'>';
}

QString TVaultXMLProcessor::ReadTagName() {
    return readTag();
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
        if (c == u'<') throw EVaultError(Format(VaultMessages::MsgSUnterminatedEntity(), {name}));
        name += c;
    }
    if (name == QLatin1String("quot")) return QStringLiteral("\"");
    if (name == QLatin1String("amp")) return QStringLiteral("&");
    if (name == QLatin1String("apos")) return QStringLiteral("'");
    if (name == QLatin1String("lt")) return QStringLiteral("<");
    if (name == QLatin1String("gt")) return QStringLiteral(">");
    if (name.startsWith(u'#')) {
        const QString number = name.mid(1);
        const int code = StrToInt(number);
        if (code < 0 || code > 0x10FFFF)
            throw EConvertError(Format(VaultMessages::MsgSInvalidCharRef(), {number}));
        // Characters beyond the 16-bit range become their surrogate pair, so they survive.
        const char32_t ucs4 = char32_t(code);
        return QString::fromUcs4(&ucs4, 1);
    }
    return QStringLiteral(";");
}

void TVaultXMLProcessor::ReadData(QString& text) {
    m_itemPosition = Position();
    // An element in its short form holds no data.
    if (m_itemPosition == m_emptyEnd) {
        text.clear();
        return;
    }
    QVarLengthArray<char16_t, 128> data;
    const auto take = [&text, &data] {
        text = QString(reinterpret_cast<const QChar*>(data.constData()), data.size());
    };
    try {
        for (;;) {
            const qint64 position = Position();
            const QChar c = readChar();
            if (c == u'<') {
                // Comments and processing instructions within the text are left out and a CDATA
                // section is text; a tag (or a declaration, read as one) ends the text.
                const QChar next = peekChar();
                if (next == u'!' || next == u'?') {
                    const Markup markup = skipMarkup();
                    if (markup == Markup::Skipped) continue;
                    if (markup == Markup::CData) {
                        readLiteral(u"![CDATA[");
                        readCData(data);
                        continue;
                    }
                }
                SetPosition(position);
                break;
            }
            if (c == u'&') {
                const QString entity = readEntity();
                data.append(reinterpret_cast<const char16_t*>(entity.utf16()), entity.size());
            } else {
                data.append(c.unicode());
            }
        }
    } catch (...) {
        // What was read before the failure is kept, as when it is read piece by piece.
        take();
        throw;
    }
    take();
}

void TVaultXMLProcessor::ReadData(QIODevice* stream) {
    if (Position() == m_emptyEnd) return;
    if (Token() != xtData) {
        skipBlanks();
        m_itemPosition = Position();
        throw EVaultError(Format(VaultMessages::MsgSInvalidToken(), {VaultXMLProducer::TokenName(xtAnyTag)}));
    }
    QString text;
    ReadData(text);
    TWriter writer(stream);
    for (const QChar c : std::as_const(text)) {
        const quint16 unit = qToLittleEndian<quint16>(c.unicode());
        writer.Write(&unit, 2);
    }
}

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
    // One declaration belongs to a document; a second one is read as a tag, and refused there.
    bool declarationRead = false;
    for (;;) {
        const qint64 position = Position();
        skipBlanks();
        if (readChar() == u'<' && (peekChar() == u'!' || peekChar() == u'?')) {
            const Markup markup = skipMarkup();
            if (markup == Markup::Skipped) continue;
            if (markup == Markup::Declaration && !declarationRead) {
                declarationRead = true;
                SetPosition(position);
                readTag();
                continue;
            }
        }
        SetPosition(position);
        return;
    }
}

void TVaultXMLProcessor::LineAndColumn(qint64 position, int& line, int& column) const {
    line = 1;
    column = 1;
    const qint64 saved = m_stream->pos();
    if (!m_stream->seek(0)) return;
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
