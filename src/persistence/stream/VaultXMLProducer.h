#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QIODevice;
class TWriter;

// What a producer wrote last, and what a processor finds next.
enum TVaultXMLToken { xtNone, xtStartTag, xtEndTag, xtAnyTag, xtData };

namespace VaultXMLProducer {

// Spaces per nesting level of every rendering; 0 would put the whole document on one line.
constexpr int IndentationSize = 2;

QString VaultStartTag(const QString& name); // <name>
QString VaultEndTag(const QString& name);   // </name>
// The five entities for " & ' < >; characters that XML 1.0 cannot carry at all (the C0 controls
// other than tab, line feed and carriage return, U+FFFE, U+FFFF and unpaired surrogates) become
// U+FFFD, so every rendering stays a well-formed document for any XML parser.
QString VaultXMLEscape(const QString& data);
// The token's enumeration name ("xtData").
QString TokenName(TVaultXMLToken token);

} // namespace VaultXMLProducer

// Writes an XML document to a device as UTF-8, one element at a time: a start tag on its own line
// indented by its depth, a value on the start tag's line, end tags of elements with children on a
// line of their own, every line ending with CR LF.
// The text is gathered and handed to the device in blocks: Flush() hands over what is pending (a
// device that takes less raises EWriteError); asking for the position or moving it flushes first,
// and so does destroying the producer (a failure there is not reported).
class TVaultXMLProducer {
public:
    explicit TVaultXMLProducer(QIODevice* stream);
    ~TVaultXMLProducer();
    TVaultXMLProducer(const TVaultXMLProducer&) = delete;
    TVaultXMLProducer& operator=(const TVaultXMLProducer&) = delete;

    QIODevice* Stream() const { return m_stream; }
    // The innermost open tag; empty when none is open.
    QString CurrentTag() const;
    bool Eof() const;
    qint64 Position() const;
    void SetPosition(qint64 position);

    // The XML declaration and its line break; the last token stays as it was.
    void WritePrologue();
    void WriteStartTag(const QString& tag);
    // Closes the innermost open tag.
    void WriteEndTag();
    void WriteData(const QString& data);
    void WriteEscapedData(const QString& data);
    void Flush();

private:
    TWriter& writer();
    // Room for count more bytes at the end of the pending text: the room is made once and grows only
    // for a value longer than it; bytes are written into it, never cleared first. Called for every
    // piece of a document, so it stays inline.
    char* extend(qsizetype count) {
        if (m_used + count > qsizetype(m_pending.size())) grow(count);
        char* at = m_pending.data() + m_used;
        m_used += count;
        return at;
    }
    void grow(qsizetype count);
    void append(const char* bytes, qsizetype count);
    void write(QStringView text);
    // One character as UTF-8.
    void writeUtf8(char32_t c);
    void flushIfFull();
    void writeLineBreak();
    void writeIndentation();

    QIODevice* m_stream;
    // UTF-8 not yet written to the device: the first m_used bytes of the room.
    std::vector<char> m_pending;
    qsizetype m_used = 0;
    QStringList m_tagStack;
    std::unique_ptr<TWriter> m_writer;
    int m_indentationSize = VaultXMLProducer::IndentationSize;
    TVaultXMLToken m_lastToken = xtNone;
};
