// Reading and writing a generated document of about 1 MB of RTF with mixed formatting (fonts, sizes,
// bold, italic, underline, colours, alignments, indents, bullets, accented and non-Western text),
// against QTextDocument's own HTML of the same content: RichTextCodec::WriteRtf beside toHtml and
// RichTextCodec::ReadRtf beside setHtml. Prints the least, median and greatest time of the rounds and
// the ratios.
#include "BenchRuns.h"

#include "core/RichTextCodec.h"

#include <QColor>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>

#include <array>

namespace {

// Every figure is taken over this many rounds. TargetBytes is a floor and not an exact size: 1 <<
// 20 is 1,048,576, and the document grows in whole batches until its RTF reaches it.
constexpr int Rounds = 5;
constexpr qsizetype TargetBytes = 1 << 20;

// Appends paragraphs of varied formatting; deterministic, so every run measures the same text.
void AddParagraphs(QTextCursor& cursor, int count, int& serial) {
    static const std::array<QString, 3> families{
        QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Sans Mono")};
    // Beside plain words there are accented, currency and Greek characters, and braces, which
    // delimit groups in RTF and so have to be escaped by the writer.
    static const std::array<QString, 6> words{QStringLiteral("rebound "),
                                              QStringLiteral("tiro libero "),
                                              QStringLiteral("caf\u00e9 "),
                                              QStringLiteral("\u20ac 12,50 "),
                                              QStringLiteral("\u0394\u03b5\u03bb\u03c4\u03b1 "),
                                              QStringLiteral("{assist}\t")};
    static const std::array<QColor, 3> colours{QColor(Qt::red), QColor(0, 0x80, 0), QColor(0x12, 0x34, 0xab)};
    // The serial belongs to the caller and runs on from batch to batch, so a later batch continues
    // the cycles below instead of repeating the first.
    for (int p = 0; p < count; ++p, ++serial) {
        QTextBlockFormat block;
        block.setAlignment(serial % 4 == 0   ? Qt::AlignLeft
                           : serial % 4 == 1 ? Qt::AlignHCenter
                           : serial % 4 == 2 ? Qt::AlignRight
                                             : Qt::AlignJustify);
        block.setLeftMargin(serial % 3 * 12);
        block.setTextIndent(serial % 5 == 0 ? -12 : 0);
        cursor.insertBlock(block);
        // createList starts a new list with the current block as its first item, so neighbouring
        // bulleted paragraphs are separate lists of one item.
        if (serial % 7 < 3) cursor.createList(QTextListFormat::ListDisc);
        for (int r = 0; r < 10; ++r) {
            // k numbers the runs through the whole document, and the remainders below pick the
            // format from it. Paragraph 3, run 4 gives k = 34: the second family, 9 + 2 * 2 = 13
            // points, no bold, italic, underline or colour, and the Greek word followed by the
            // braced one.
            const int k = serial * 10 + r;
            QTextCharFormat chars;
            chars.setFontFamilies({families[size_t(k % 3)]});
            chars.setFontPointSize(9 + k % 4 * 2);
            chars.setFontWeight(k % 2 ? QFont::Bold : QFont::Normal);
            chars.setFontItalic(k % 3 == 0);
            chars.setFontUnderline(k % 5 == 0);
            if (k % 4 == 0) chars.setForeground(colours[size_t(k / 4 % 3)]);
            cursor.insertText(words[size_t(k % 6)] + words[size_t((k + 1) % 6)], chars);
        }
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);

    QTextDocument document;
    QTextCursor cursor(&document);
    int serial = 0;
    QByteArray rtf;
    while (rtf.size() < TargetBytes) {
        AddParagraphs(cursor, 200, serial);
        // The whole document is written again after each batch, as the size of its RTF is known no
        // other way.
        rtf = RichTextCodec::WriteRtf(document);
    }

    const BenchRuns::Spread write =
        BenchRuns::timeRounds(Rounds, [&] { rtf = RichTextCodec::WriteRtf(document); });
    QString html;
    const BenchRuns::Spread toHtml = BenchRuns::timeRounds(Rounds, [&] { html = document.toHtml(); });

    // The target document is kept between rounds, so from the second round on a read also replaces
    // the content of the one before. The same holds for setHtml below.
    QTextDocument fromRtf;
    const BenchRuns::Spread read =
        BenchRuns::timeRounds(Rounds, [&] { RichTextCodec::ReadRtf(rtf, fromRtf); });
    QTextDocument fromHtml;
    const BenchRuns::Spread setHtml = BenchRuns::timeRounds(Rounds, [&] { fromHtml.setHtml(html); });

    // Compared after the timing, so it costs the figures nothing. It covers text and paragraph
    // count, not formatting.
    if (fromRtf.toPlainText() != document.toPlainText() || fromRtf.blockCount() != document.blockCount()) {
        out << "the document read back differs from the one written\n";
        return 1;
    }
    out << "document: " << document.blockCount() << " paragraphs, " << document.characterCount()
        << " characters; " << rtf.size() << " bytes of RTF, " << html.toUtf8().size() << " bytes of HTML\n";
    out << Rounds << " rounds, milliseconds\n";
    out << BenchRuns::ratioLine("write RTF", write, "toHtml ", toHtml);
    out << BenchRuns::ratioLine("read  RTF", read, "setHtml", setHtml);
    return 0;
}
