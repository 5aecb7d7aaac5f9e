#pragma once

#include "persistence/stream/VaultXMLProducer.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// Reads an XML text held as UTF-16LE (two bytes per character) tag by tag and value by value.
// Documents come back from other tools rewritten, so the reader takes what any well-formed document
// may hold between and inside the elements it knows: an empty element in its short form ("<Name/>",
// read as "<Name>" and "</Name>" with no data between), comments, processing instructions and a
// document type declaration (passed over), CDATA sections (their text taken as it stands), the five
// predefined entities and character references (decoded), blanks inside tags and attributes (dropped).
// Running out of text inside a tag or a value raises EReadError "Stream read error".
// The text is taken from the device in blocks: the device's own position runs ahead of the
// processor's while it reads and is set back to the processor's when the processor is destroyed.
class TVaultXMLProcessor {
public:
    // How many bytes of text are asked of the device at once.
    static constexpr qint64 BlockSize = qint64(64) << 10;

    explicit TVaultXMLProcessor(QIODevice* stream);
    ~TVaultXMLProcessor();
    TVaultXMLProcessor(const TVaultXMLProcessor&) = delete;
    TVaultXMLProcessor& operator=(const TVaultXMLProcessor&) = delete;

    QIODevice* Stream() const { return m_stream; }
    bool Eof() const;
    qint64 Position() const;
    void SetPosition(qint64 position);

    // xtAnyTag when a tag comes next after blanks, comments and processing instructions, else xtData
    // (a CDATA section is data); nothing is consumed.
    TVaultXMLToken Token();

    // "<name>", "</name>": the next tag with its attributes dropped, after the comments and processing
    // instructions before it. Data where a tag should be raises EVaultError "Invalid token 'xtData'"
    // and leaves the position unchanged.
    QString ReadTag();
    QString ReadTagName();
    QString PeekTag();
    QString PeekTagName();

    // The characters up to the next tag with their entities decoded and CDATA sections taken as they
    // stand; blanks are kept, comments and processing instructions left out.
    void ReadData(QString& text);
    // The same, written as UTF-16LE into a device; a tag instead of data raises "Invalid token".
    void ReadData(QIODevice* stream);

    // Reads the current element whole, nested elements of the same name included.
    void Skip();
    // Passes over what may come before a document's element: the XML declaration (once), processing
    // instructions and comments.
    void SkipProcessingInstruction();

    // Where the last tag or value that was begun starts: for naming it in an error.
    qint64 ItemPosition() const { return m_itemPosition; }
    // Line and column (both from 1) of a position in the text.
    void LineAndColumn(qint64 position, int& line, int& column) const;

private:
    QChar readChar() {
        if (m_index + 2 <= m_block.size()) {
            const auto* p = reinterpret_cast<const uchar*>(m_block.constData()) + m_index;
            m_index += 2;
            return QChar(char16_t(p[0] | (p[1] << 8)));
        }
        return readCharSlow();
    }
    QChar readCharSlow();
    // Reads the next tag; answers its name (what stands between '<' and '>', attributes dropped).
    const QString& readTag();
    bool fillBlock();
    QChar peekChar();
    void skipBlanks();
    QString readEntity();
    // Standing after a '<' followed by '!' or '?': passes over a comment, a processing instruction or
    // a document type declaration; before a CDATA section or an XML declaration, which the callers
    // take as data and as a tag, it does not move.
    enum class Markup { Skipped, CData, Declaration };
    Markup skipMarkup();
    // Standing after "<?": whether an XML declaration begins.
    bool atDeclaration();
    // Reads the characters of text when they come next; else leaves the position unchanged.
    bool readLiteral(QStringView text);
    // Standing after "<![CDATA[": appends the section's text up to its "]]>".
    template <class Buffer> void readCData(Buffer& data);

    QIODevice* m_stream;
    // The text from m_blockStart on as far as it was read; m_index is the position in it.
    QByteArray m_block;
    qint64 m_blockStart = 0;
    qsizetype m_index = 0;
    // The last tag read: its name, where reading it began, where the tag itself began and where it ended.
    QString m_lastTagName;
    qint64 m_lastTagStart = 0;
    qint64 m_lastTagItem = 0;
    qint64 m_lastTagEnd = 0;
    bool m_lastTagValid = false;
    qint64 m_itemPosition = 0;
    // The "/>" of the last element read in its short form, which reads as its end tag "/Name".
    qint64 m_emptyEnd = -1;
    QString m_emptyEndName;
};
