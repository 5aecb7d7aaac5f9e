// Writing a QTextDocument as RTF. Every run of text is a group of its own that states all of its
// attributes, and every paragraph starts from \pard, so a reader never depends on what came before.
#include "core/RichTextCodec.h"

#include "core/RichTextCodecInternal.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <cmath>

namespace {

using namespace RichTextCodecInternal;

// The 8-bit byte of a character of the code page, 0 for characters outside it.
uchar Cp1252Byte(QChar c) {
    static const QHash<char16_t, uchar> bytes = [] {
        QHash<char16_t, uchar> h;
        for (int b = 0x80; b < 0x100; ++b)
            h.insert(Cp1252Char(uchar(b)).unicode(), uchar(b));
        return h;
    }();
    return bytes.value(c.unicode(), 0);
}

void AppendNumber(QByteArray& out, const char* word, qint64 value) {
    out.append(word);
    out.append(QByteArray::number(value));
}

// Lengths no page could hold (or not numbers at all) are kept within what an int and RTF carry.
int Twips(qreal pixels) {
    const qreal twips = pixels * TwipsPerPixel;
    if (!std::isfinite(twips)) return 0;
    return int(std::lround(std::clamp(twips, -qreal(MaxTwips), qreal(MaxTwips))));
}

// Text escaped for RTF: 7-bit characters as they are, the code page's as \'hh, others as \u.
void AppendText(QByteArray& out, const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'\\':
        case u'{':
        case u'}':
            out.append('\\');
            out.append(char(u));
            continue;
        case u'\t':
            out.append("\\tab ");
            continue;
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator:
            out.append("\\line ");
            continue;
        case QChar::Nbsp:
            out.append("\\~");
            continue;
        case QChar::ObjectReplacementCharacter: // an embedded object (a picture) is not carried
            continue;
        default:
            break;
        }
        if (u < 0x20) continue;
        if (u < 0x80) {
            out.append(char(u));
        } else if (const uchar byte = Cp1252Byte(c)) {
            out.append("\\'");
            out.append(QByteArray::number(byte, 16).toUpper());
        } else {
            // A UTF-16 unit as RTF's signed 16-bit number, with "?" for readers without Unicode.
            AppendNumber(out, "\\u", qint16(u));
            out.append('?');
        }
    }
}

class Writer {
public:
    explicit Writer(const QTextDocument& document) : m_document(document) {}

    QByteArray Run();

private:
    void Paragraph(const QTextBlock& block);
    // The opening of a run's group: "{", every attribute it states, and the blank that ends them.
    QByteArray RunOpening(const QTextCharFormat& format);
    int FontIndex(const QString& family);
    int ColourIndex(const QColor& colour);

    const QTextDocument& m_document;
    QByteArray m_body;
    QStringList m_fonts;
    int m_symbolFont = -1;
    QList<QRgb> m_colours;
};

QByteArray Writer::Run() {
    const QFont defaultFont = m_document.defaultFont();
    FontIndex(defaultFont.family()); // \deff0
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        Paragraph(block);
        if (block.next().isValid()) m_body.append("\\par\n");
    }
    QByteArray out("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl");
    for (int i = 0; i < m_fonts.size(); ++i) {
        AppendNumber(out, "{\\f", i);
        out.append(i == m_symbolFont ? "\\ftech\\fcharset2 " : "\\fnil\\fcharset0 ");
        QString name = m_fonts[i];
        name.remove(u';'); // the separator of the table cannot be escaped
        AppendText(out, name);
        out.append(";}");
    }
    out.append("}\n");
    if (!m_colours.isEmpty()) {
        out.append("{\\colortbl ;");
        for (QRgb rgb : std::as_const(m_colours)) {
            AppendNumber(out, "\\red", qRed(rgb));
            AppendNumber(out, "\\green", qGreen(rgb));
            AppendNumber(out, "\\blue", qBlue(rgb));
            out.append(';');
        }
        out.append("}\n");
    }
    out.append(m_body);
    out.append("}\n");
    return out;
}

void Writer::Paragraph(const QTextBlock& block) {
    const QTextBlockFormat format = block.blockFormat();
    m_body.append("\\pard");
    if (block.textList()) {
        // The bullet as old and new readers both know it: the text to show, then the numbering.
        if (m_symbolFont < 0) m_symbolFont = FontIndex(QStringLiteral("Symbol"));
        AppendNumber(m_body, "{\\pntext\\f", m_symbolFont);
        m_body.append("\\'B7\\tab}");
        AppendNumber(m_body, "{\\*\\pn\\pnlvlblt\\pnf", m_symbolFont);
        m_body.append("\\pnindent0{\\pntxtb\\'B7}}");
    }
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter)
        m_body.append("\\qc");
    else if (alignment & (Qt::AlignRight | Qt::AlignTrailing))
        m_body.append("\\qr");
    else if (alignment & Qt::AlignJustify)
        m_body.append("\\qj");
    else
        m_body.append("\\ql");
    if (const int first = Twips(format.textIndent())) AppendNumber(m_body, "\\fi", first);
    if (const int left = Twips(format.leftMargin())) AppendNumber(m_body, "\\li", left);
    if (const int right = Twips(format.rightMargin())) AppendNumber(m_body, "\\ri", right);
    m_body.append('\n');
    // Runs break where what is written of them changes, not where the document's fragments do: a
    // reader joins neighbours that state the same attributes, so fragments that differ only in what
    // RTF does not carry, or that are parted by text it does not carry (an embedded object), would
    // come back as one run and be written differently the next time. A fragment with nothing to
    // write adds no run, nor a font or a colour to the tables.
    QByteArray opening;
    QByteArray text;
    const auto endRun = [&] {
        if (text.isEmpty()) return;
        m_body.append(opening);
        m_body.append(text);
        m_body.append('}');
        text.clear();
    };
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid()) continue;
        QByteArray escaped;
        AppendText(escaped, fragment.text());
        if (escaped.isEmpty()) continue;
        const QByteArray fragmentOpening = RunOpening(fragment.charFormat());
        if (fragmentOpening != opening) {
            endRun();
            opening = fragmentOpening;
        }
        text.append(escaped);
    }
    endRun();
}

QByteArray Writer::RunOpening(const QTextCharFormat& format) {
    const QFont font = format.font().resolve(m_document.defaultFont());
    qreal points = font.pointSizeF();
    if (points <= 0) points = font.pixelSize() > 0 ? font.pixelSize() * 0.75 : DefaultHalfPoints / 2.0;
    QByteArray opening;
    AppendNumber(opening, "{\\f", FontIndex(font.family()));
    AppendNumber(opening, "\\fs", std::clamp(int(std::lround(points * 2)), 1, MaxHalfPoints));
    if (font.bold()) opening.append("\\b");
    if (font.italic()) opening.append("\\i");
    if (font.underline()) opening.append("\\ul");
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        AppendNumber(opening, "\\cf", ColourIndex(format.foreground().color()));
    opening.append(' ');
    return opening;
}

int Writer::FontIndex(const QString& family) {
    const qsizetype found = m_fonts.indexOf(family);
    if (found >= 0) return int(found);
    m_fonts.append(family);
    return int(m_fonts.size() - 1);
}

int Writer::ColourIndex(const QColor& colour) {
    const QRgb rgb = colour.rgb() | 0xFF000000U;
    qsizetype found = m_colours.indexOf(rgb);
    if (found < 0) {
        m_colours.append(rgb);
        found = m_colours.size() - 1;
    }
    return int(found + 1); // entry 0 is the automatic colour
}

} // namespace

namespace RichTextCodec {

QByteArray WriteRtf(const QTextDocument& document) {
    return Writer(document).Run();
}

} // namespace RichTextCodec
