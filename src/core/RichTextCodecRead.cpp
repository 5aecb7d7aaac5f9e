// Reading RTF into a QTextDocument. A single pass over the text with an explicit stack of group
// states (never recursion), so neither deep nesting nor a long input can exhaust the call stack, and
// every step moves forward, so no input can make it loop.
#include "core/RichTextCodec.h"

#include "core/RichTextCodecInternal.h"
#include "platform/Exceptions.h"

#include <QColor>
#include <QHash>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <map>
#include <vector>

namespace {

using namespace RichTextCodecInternal;

// What the text of a group is: document text, a table being read, or something shown nowhere.
enum class Destination { Text, FontTable, ColourTable, Skip };

struct CharState {
    int font = -1; // -1: the default font (\deff)
    int halfPoints = DefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int colour = 0; // 0: the automatic colour

    bool operator==(const CharState&) const = default;
};

struct ParaState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int firstTwips = 0;
    int leftTwips = 0;
    int rightTwips = 0;
    bool bullet = false;
};

struct GroupState {
    CharState chars;
    ParaState para;
    Destination destination = Destination::Text;
    int unicodeSkip = 1; // characters that follow a \u escape for readers without Unicode
};

enum class Word {
    Unknown,
    // destinations
    FontTable,
    ColourTable,
    BulletText,
    BulletDestination,
    SkippedDestination,
    // characters
    Font,
    FontSize,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Plain,
    Colour,
    // paragraphs
    ParagraphDefault,
    AlignLeft,
    AlignCentre,
    AlignRight,
    AlignJustify,
    FirstIndent,
    LeftIndent,
    RightIndent,
    ListOverride,
    // text
    Paragraph,
    Line,
    Tab,
    Unicode,
    UnicodeSkip,
    DefaultFont,
    Red,
    Green,
    Blue,
    Binary,
    Character
};

struct WordEntry {
    Word word;
    char16_t character = 0; // for Word::Character
};

const QHash<QString, WordEntry>& Words() {
    static const QHash<QString, WordEntry> words = [] {
        QHash<QString, WordEntry> w;
        const auto add = [&w](const char* name, Word word, char16_t c = 0) {
            w.insert(QString::fromLatin1(name), {word, c});
        };
        add("fonttbl", Word::FontTable);
        add("colortbl", Word::ColourTable);
        add("pntext", Word::BulletText);
        add("listtext", Word::BulletText);
        add("pn", Word::BulletDestination);
        // Destinations whose text is no part of the document's text, even for a reader that does not
        // know the \* mark.
        for (const char* name : {"stylesheet",   "info",
                                 "pict",         "object",
                                 "header",       "headerl",
                                 "headerr",      "headerf",
                                 "footer",       "footerl",
                                 "footerr",      "footerf",
                                 "footnote",     "annotation",
                                 "listtable",    "listoverridetable",
                                 "revtbl",       "rsidtbl",
                                 "generator",    "xmlnstbl",
                                 "themedata",    "colorschememapping",
                                 "latentstyles", "datastore",
                                 "filetbl",      "fldinst",
                                 "pntxta",       "pntxtb",
                                 "author",       "operator",
                                 "title",        "subject",
                                 "keywords",     "comment",
                                 "doccomm",      "company",
                                 "creatim",      "revtim",
                                 "printim",      "buptim",
                                 "nonshppict",   "shpinst",
                                 "bkmkstart",    "bkmkend"})
            add(name, Word::SkippedDestination);
        add("f", Word::Font);
        add("fs", Word::FontSize);
        add("b", Word::Bold);
        add("i", Word::Italic);
        for (const char* name : {"ul", "uld", "uldb", "ulw", "ulth", "uldash"})
            add(name, Word::Underline);
        add("ulnone", Word::UnderlineNone);
        add("plain", Word::Plain);
        add("cf", Word::Colour);
        add("pard", Word::ParagraphDefault);
        add("ql", Word::AlignLeft);
        add("qc", Word::AlignCentre);
        add("qr", Word::AlignRight);
        add("qj", Word::AlignJustify);
        add("fi", Word::FirstIndent);
        add("li", Word::LeftIndent);
        add("ri", Word::RightIndent);
        add("ls", Word::ListOverride);
        add("par", Word::Paragraph);
        add("sect", Word::Paragraph);
        add("line", Word::Line);
        add("tab", Word::Tab);
        add("u", Word::Unicode);
        add("uc", Word::UnicodeSkip);
        add("deff", Word::DefaultFont);
        add("red", Word::Red);
        add("green", Word::Green);
        add("blue", Word::Blue);
        add("bin", Word::Binary);
        add("emdash", Word::Character, u'\u2014');
        add("endash", Word::Character, u'\u2013');
        add("bullet", Word::Character, u'\u2022');
        add("lquote", Word::Character, u'\u2018');
        add("rquote", Word::Character, u'\u2019');
        add("ldblquote", Word::Character, u'\u201C');
        add("rdblquote", Word::Character, u'\u201D');
        add("emspace", Word::Character, u'\u2003');
        add("enspace", Word::Character, u'\u2002');
        return w;
    }();
    return words;
}

// A control word's letters are at most this long; longer runs of letters are read and ignored.
constexpr qsizetype MaxWordLength = 32;
// Parameters beyond this magnitude mean nothing in a document; they are clamped, never overflowed.
constexpr qint64 MaxParameter = 1 << 30;
constexpr int MaxUnicodeSkip = 16;

bool IsLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
int HexValue(QChar c) {
    if (IsDigit(c)) return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}

[[noreturn]] void Refuse(const QString& what, qsizetype position) {
    throw EConvertError(QStringLiteral("%1 at position %2 of the RTF text").arg(what).arg(position));
}

class Reader {
public:
    Reader(const QString& text, QTextDocument& document) : m_text(text), m_document(document) {}

    // Raises when the text is not RTF; reads nothing yet.
    void CheckHeader();
    void Run();

private:
    void OpenGroup();
    void CloseGroup();
    void ControlWord();
    void ControlSymbol(QChar symbol);
    void Apply(Word word, char16_t character, bool hasParameter, int parameter);
    void MarkBullet();
    // A text character of the current destination (after the skip of a \u escape).
    void Character(QChar c);
    void Flush();
    void EndParagraph(bool startNext);
    QTextCharFormat FormatOf(const CharState& chars) const;
    // True when the item is the fallback of a \u escape and is dropped.
    bool Skipped() {
        if (m_unicodeSkipLeft == 0) return false;
        --m_unicodeSkipLeft;
        return true;
    }

    const QString& m_text;
    qsizetype m_pos = 0;
    QTextDocument& m_document;
    QTextCursor m_cursor;
    GroupState m_state;
    std::vector<GroupState> m_saved;
    bool m_rootClosed = false;
    bool m_ignorable = false; // a \* asks to skip the destination that follows when unknown
    int m_unicodeSkipLeft = 0;
    QString m_word;

    std::map<int, QString> m_fonts;
    int m_defaultFont = 0;
    int m_tableFont = 0;
    QString m_fontName;
    std::vector<QColor> m_colours{QColor()};
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colourGiven = false;
    bool m_colourTableStarted = false;

    QString m_pending;
    CharState m_pendingChars;
    QTextList* m_list = nullptr;
};

void Reader::Run() {
    m_cursor = QTextCursor(&m_document);
    const qsizetype n = m_text.size();
    while (m_pos < n && !m_rootClosed) {
        const QChar c = m_text[m_pos];
        switch (c.unicode()) {
        case u'{':
            ++m_pos;
            OpenGroup();
            break;
        case u'}':
            ++m_pos;
            CloseGroup();
            break;
        case u'\\':
            ++m_pos;
            if (m_pos >= n) break;
            if (IsLetter(m_text[m_pos]))
                ControlWord();
            else
                ControlSymbol(m_text[m_pos++]);
            break;
        case u'\r':
        case u'\n':
            ++m_pos;
            break;
        default:
            ++m_pos;
            if (!Skipped() && c.unicode() >= 0x20) Character(c);
        }
    }
    Flush();
    EndParagraph(false);
}

void Reader::CheckHeader() {
    while (m_pos < m_text.size() && m_text[m_pos].isSpace())
        ++m_pos;
    static const QString header = QStringLiteral("{\\rtf");
    for (qsizetype i = 0; i < header.size(); ++i, ++m_pos)
        if (m_pos >= m_text.size() || m_text[m_pos] != header[i])
            Refuse(QStringLiteral("Not RTF: \"{\\rtf\" expected"), m_pos);
    m_pos -= header.size() - 1; // the root group is open; "\rtf" is read next as a word
    m_state = GroupState();
    m_saved.clear();
    m_saved.push_back(m_state); // the root group's entry; its closing brace ends the reading
}

void Reader::OpenGroup() {
    m_unicodeSkipLeft = 0;
    if (qsizetype(m_saved.size()) >= RichTextCodec::MaxGroupDepth)
        Refuse(QStringLiteral("Groups nested deeper than %1").arg(RichTextCodec::MaxGroupDepth), m_pos - 1);
    m_saved.push_back(m_state);
}

void Reader::CloseGroup() {
    m_unicodeSkipLeft = 0;
    if (m_state.destination == Destination::FontTable && !m_fontName.isEmpty()) {
        m_fonts[m_tableFont] = m_fontName.trimmed();
        m_fontName.clear();
    }
    // The root's closing brace ends the reading; the last paragraph keeps the properties it had.
    if (m_saved.size() == 1) {
        m_rootClosed = true;
        return;
    }
    m_state = m_saved.back();
    m_saved.pop_back();
}

void Reader::ControlWord() {
    const qsizetype n = m_text.size();
    const qsizetype start = m_pos;
    while (m_pos < n && IsLetter(m_text[m_pos]))
        ++m_pos;
    const bool tooLong = m_pos - start > MaxWordLength;
    if (!tooLong) {
        m_word.resize(0);
        m_word.append(m_text.constData() + start, m_pos - start);
    }
    bool hasParameter = false;
    bool negative = false;
    qint64 value = 0;
    if (m_pos < n && m_text[m_pos] == u'-' && m_pos + 1 < n && IsDigit(m_text[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    while (m_pos < n && IsDigit(m_text[m_pos])) {
        hasParameter = true;
        value = std::min(value * 10 + (m_text[m_pos].unicode() - u'0'), MaxParameter);
        ++m_pos;
    }
    if (m_pos < n && m_text[m_pos] == u' ') ++m_pos;
    const bool ignorable = std::exchange(m_ignorable, false);
    if (Skipped()) return;
    const WordEntry entry = tooLong ? WordEntry{Word::Unknown} : Words().value(m_word, {Word::Unknown});
    if (m_state.destination == Destination::Skip) {
        if (entry.word == Word::Binary && hasParameter) m_pos += std::min(qsizetype(value), n - m_pos);
        return;
    }
    const bool destination = entry.word == Word::FontTable || entry.word == Word::ColourTable ||
                             entry.word == Word::BulletText || entry.word == Word::BulletDestination ||
                             entry.word == Word::SkippedDestination;
    if (ignorable && !destination) {
        m_state.destination = Destination::Skip;
        return;
    }
    Apply(entry.word, entry.character, hasParameter, int(negative ? -value : value));
}

void Reader::ControlSymbol(QChar symbol) {
    const qsizetype n = m_text.size();
    if (symbol == u'*') {
        m_ignorable = true;
        return;
    }
    if (symbol == u'\'') {
        // Two hex digits; an escape with fewer (a cut text) is dropped along with its digit.
        int value = 0;
        int digits = 0;
        while (digits < 2 && m_pos < n && HexValue(m_text[m_pos]) >= 0) {
            value = value * 16 + HexValue(m_text[m_pos++]);
            ++digits;
        }
        if (digits == 2 && !Skipped()) Character(Cp1252Char(uchar(value)));
        return;
    }
    if (Skipped()) return;
    switch (symbol.unicode()) {
    case u'\\':
    case u'{':
    case u'}':
        Character(symbol);
        break;
    case u'~':
        Character(QChar(0x00A0));
        break;
    case u'_':
        Character(QChar(0x2011));
        break;
    case u'\r':
    case u'\n':
        Apply(Word::Paragraph, 0, false, 0);
        break;
    default: // \- (optional hyphen), \| \: (index marks) and unknown symbols show nothing
        break;
    }
}

void Reader::MarkBullet() {
    // The bullet's own group ends before the paragraph does: the mark belongs to the enclosing group.
    m_state.para.bullet = true;
    if (m_saved.size() > 1) m_saved.back().para.bullet = true;
}

void Reader::Apply(Word word, char16_t character, bool hasParameter, int parameter) {
    CharState& chars = m_state.chars;
    ParaState& para = m_state.para;
    const bool on = !hasParameter || parameter != 0;
    switch (word) {
    case Word::Unknown:
        break;
    case Word::FontTable:
        m_state.destination = Destination::FontTable;
        m_fontName.clear();
        break;
    case Word::ColourTable:
        m_state.destination = Destination::ColourTable;
        if (!m_colourTableStarted) m_colours.clear();
        m_colourTableStarted = true;
        break;
    case Word::BulletText:
    case Word::BulletDestination:
        if (m_state.destination == Destination::Text) MarkBullet();
        m_state.destination = Destination::Skip;
        break;
    case Word::SkippedDestination:
        m_state.destination = Destination::Skip;
        break;
    case Word::Font:
        if (m_state.destination == Destination::FontTable) {
            m_tableFont = parameter;
            m_fontName.clear();
        } else {
            chars.font = parameter;
        }
        break;
    case Word::FontSize:
        chars.halfPoints =
            hasParameter && parameter > 0 ? std::min(parameter, MaxHalfPoints) : DefaultHalfPoints;
        break;
    case Word::Bold:
        chars.bold = on;
        break;
    case Word::Italic:
        chars.italic = on;
        break;
    case Word::Underline:
        chars.underline = on;
        break;
    case Word::UnderlineNone:
        chars.underline = false;
        break;
    case Word::Plain:
        chars = CharState();
        break;
    case Word::Colour:
        chars.colour = parameter;
        break;
    case Word::ParagraphDefault:
        para = ParaState();
        break;
    case Word::AlignLeft:
        para.alignment = Qt::AlignLeft;
        break;
    case Word::AlignCentre:
        para.alignment = Qt::AlignHCenter;
        break;
    case Word::AlignRight:
        para.alignment = Qt::AlignRight;
        break;
    case Word::AlignJustify:
        para.alignment = Qt::AlignJustify;
        break;
    case Word::FirstIndent:
        para.firstTwips = parameter;
        break;
    case Word::LeftIndent:
        para.leftTwips = parameter;
        break;
    case Word::RightIndent:
        para.rightTwips = parameter;
        break;
    case Word::ListOverride:
        para.bullet = parameter != 0;
        break;
    case Word::Paragraph:
        if (m_state.destination == Destination::Text) EndParagraph(true);
        break;
    case Word::Line:
        Character(QChar::LineSeparator);
        break;
    case Word::Tab:
        Character(u'\t');
        break;
    case Word::Character:
        Character(QChar(character));
        break;
    case Word::Unicode:
        if (hasParameter && parameter >= -0x8000 && parameter <= 0xFFFF)
            Character(QChar(char16_t(parameter & 0xFFFF)));
        m_unicodeSkipLeft = m_state.unicodeSkip;
        break;
    case Word::UnicodeSkip:
        m_state.unicodeSkip = std::clamp(parameter, 0, MaxUnicodeSkip);
        break;
    case Word::DefaultFont:
        m_defaultFont = parameter;
        break;
    case Word::Red:
        m_red = std::clamp(parameter, 0, 255);
        m_colourGiven = true;
        break;
    case Word::Green:
        m_green = std::clamp(parameter, 0, 255);
        m_colourGiven = true;
        break;
    case Word::Blue:
        m_blue = std::clamp(parameter, 0, 255);
        m_colourGiven = true;
        break;
    case Word::Binary:
        if (hasParameter) m_pos += std::min(qsizetype(std::max(parameter, 0)), m_text.size() - m_pos);
        break;
    }
}

void Reader::Character(QChar c) {
    // Control characters, paragraph separators and the document's own frame marks would break
    // the paragraph structure if they went into the text as characters. The mark of an embedded
    // object stands for an object only the document's own formats describe: from RTF it would be a
    // mark with nothing behind it, which the writer leaves out.
    if (c == QChar::ParagraphSeparator) c = QChar::LineSeparator;
    if ((c.unicode() < 0x20 && c != u'\t') || c == QChar(0xFDD0) || c == QChar(0xFDD1) ||
        c == QChar::ObjectReplacementCharacter)
        return;
    switch (m_state.destination) {
    case Destination::Text:
        if (!(m_state.chars == m_pendingChars)) {
            Flush();
            m_pendingChars = m_state.chars;
        }
        m_pending.append(c);
        break;
    case Destination::FontTable:
        if (c == u';') {
            m_fonts[m_tableFont] = m_fontName.trimmed();
            m_fontName.clear();
        } else {
            m_fontName.append(c);
        }
        break;
    case Destination::ColourTable:
        if (c == u';') {
            m_colours.push_back(m_colourGiven ? QColor(m_red, m_green, m_blue) : QColor());
            m_red = m_green = m_blue = 0;
            m_colourGiven = false;
        }
        break;
    case Destination::Skip:
        break;
    }
}

QTextCharFormat Reader::FormatOf(const CharState& chars) const {
    QTextCharFormat format;
    const auto font = m_fonts.find(chars.font < 0 ? m_defaultFont : chars.font);
    if (font != m_fonts.end() && !font->second.isEmpty()) format.setFontFamilies({font->second});
    format.setFontPointSize(chars.halfPoints / 2.0);
    format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(chars.italic);
    format.setFontUnderline(chars.underline);
    if (chars.colour > 0 && size_t(chars.colour) < m_colours.size() &&
        m_colours[size_t(chars.colour)].isValid())
        format.setForeground(m_colours[size_t(chars.colour)]);
    return format;
}

void Reader::Flush() {
    if (m_pending.isEmpty()) return;
    m_cursor.insertText(m_pending, FormatOf(m_pendingChars));
    m_pending.clear();
}

// The paragraph takes the properties in force at its end, as in RTF; consecutive bullet paragraphs
// form one list.
void Reader::EndParagraph(bool startNext) {
    Flush();
    const ParaState& para = m_state.para;
    QTextBlockFormat format;
    format.setAlignment(para.alignment);
    format.setTextIndent(para.firstTwips / TwipsPerPixel);
    format.setLeftMargin(para.leftTwips / TwipsPerPixel);
    format.setRightMargin(para.rightTwips / TwipsPerPixel);
    m_cursor.setBlockFormat(format);
    if (!para.bullet)
        m_list = nullptr;
    else if (m_list)
        m_list->add(m_cursor.block());
    else
        m_list = m_cursor.createList(QTextListFormat::ListDisc);
    if (startNext) m_cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
}

void Read(const QString& rtf, QTextDocument& document) {
    // Like setHtml, reading replaces the content and starts a new undo history; building the content
    // without undo steps also keeps a large text fast.
    Reader reader(rtf, document);
    reader.CheckHeader(); // what is not RTF leaves the document as it was
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    const auto restore = qScopeGuard([&document, undo] { document.setUndoRedoEnabled(undo); });
    document.clear();
    try {
        reader.Run();
    } catch (...) {
        document.clear();
        throw;
    }
}

} // namespace

namespace RichTextCodec {

void ReadRtf(const QByteArray& rtf, QTextDocument& document) {
    Read(ValueStream::DecodeCp1252(rtf), document);
}

void ReadRtf(const QString& rtf, QTextDocument& document) {
    Read(rtf, document);
}

} // namespace RichTextCodec
