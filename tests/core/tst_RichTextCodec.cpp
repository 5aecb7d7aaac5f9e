/*
 * Checks an RTF reader and writer against Qt text documents. Inputs are either raw RTF bytes with
 * the expected result beside them, or documents built through a cursor, written out and read back.
 * Both kinds are reduced to one comparable line of text by a describing helper, so a mismatch
 * shows which run, indent or list differs. Other tests look at the bytes written, at the positions
 * named when input is refused, and at nesting and truncation limits. The last one hands a written
 * file to an external word processor if one is installed.
 */
#include "core/RichTextCodec.h"

#include "common/TestFiles.h"
#include "platform/ConvertErrorOf.h"

#include <QFont>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QtTest>

namespace {

// The document as a line a test can compare: paragraphs split by "¶", each its alignment (l c r j),
// its non-zero indents in pixels, "•n" for an item of the n-th list, then its runs of equal
// attributes as "{attributes}text". Attributes are the effective ones, so a run that states the
// document's default font and one that inherits it read alike; the default family and 12 points are
// left out.
QString Describe(const QTextDocument& document) {
    QStringList paragraphs;
    QList<const QTextList*> lists;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        // The mask drops the vertical bits; what is neither centred, right nor justified reads as
        // "l".
        const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
        QString line = alignment & Qt::AlignHCenter   ? QStringLiteral("c")
                       : alignment & Qt::AlignRight   ? QStringLiteral("r")
                       : alignment & Qt::AlignJustify ? QStringLiteral("j")
                                                      : QStringLiteral("l");
        if (format.textIndent() != 0) line += QStringLiteral(" fi%1").arg(format.textIndent());
        if (format.leftMargin() != 0) line += QStringLiteral(" li%1").arg(format.leftMargin());
        if (format.rightMargin() != 0) line += QStringLiteral(" ri%1").arg(format.rightMargin());
        if (const QTextList* list = block.textList()) {
            // Lists are numbered by first appearance, counted from 1, so the result depends on how
            // paragraphs are grouped and not on object identity.
            if (!lists.contains(list)) lists.append(list);
            line += QStringLiteral(" •%1").arg(lists.indexOf(list) + 1);
        }
        QString lastAttributes;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // Resolving fills in what the run leaves unset from the default font, which is what
            // makes inherited and stated attributes compare equal.
            const QFont font = format.font().resolve(document.defaultFont());
            QStringList attributes;
            if (font.family() != document.defaultFont().family()) attributes << font.family();
            // The size is compared with a literal 12 and not with the document's default, so under
            // a 9 point default font a run that inherits its size shows "9".
            if (font.pointSizeF() != 12) attributes << QString::number(font.pointSizeF());
            if (font.bold()) attributes << QStringLiteral("b");
            if (font.italic()) attributes << QStringLiteral("i");
            if (font.underline()) attributes << QStringLiteral("u");
            // Asks whether a colour is set, not which one: text in the automatic colour shows
            // nothing, while text set to black explicitly would show "#000000".
            if (format.hasProperty(QTextFormat::ForegroundBrush))
                attributes << format.foreground().color().name();
            const QString joined = attributes.join(u' ');
            // The test for the first fragment is needed because lastAttributes starts out empty: a
            // first run in default attributes would equal it and lose its "{}". A paragraph
            // without fragments gets no braces at all, so an empty one reads "l".
            if (joined != lastAttributes || it == block.begin()) line += u'{' + joined + u'}';
            lastAttributes = joined;
            line += it.fragment().text();
        }
        paragraphs << line;
    }
    return paragraphs.join(QStringLiteral("¶"));
}

// Reads into a fresh document, so the default family that Describe leaves out is the one the test
// program starts with.
QString Read(const QByteArray& rtf) {
    QTextDocument document;
    RichTextCodec::ReadRtf(rtf, document);
    return Describe(document);
}

// A document of every kind of content the editor makes, built as the editor builds it.
struct Sample {
    // The document must be declared before the cursor: the cursor is initialised from it and is
    // destroyed first.
    QTextDocument document;
    QTextCursor cursor{&document};

    // Without a format the text gets an empty one, not that of the text before it, so bold or
    // colour does not run on into the next call.
    void Text(const QString& text, const QTextCharFormat& format = QTextCharFormat()) {
        cursor.insertText(text, format);
    }
    void Paragraph(const QTextBlockFormat& format = QTextBlockFormat()) { cursor.insertBlock(format); }
};

// An empty family, a size of 0 and an invalid colour leave their property unset, so the run
// inherits it. Weight, italic and underline are set even when false.
QTextCharFormat Chars(const QString& family, qreal points, bool bold, bool italic, bool underline,
                      const QColor& colour = QColor()) {
    QTextCharFormat format;
    if (!family.isEmpty()) format.setFontFamilies({family});
    if (points > 0) format.setFontPointSize(points);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(italic);
    format.setFontUnderline(underline);
    if (colour.isValid()) format.setForeground(colour);
    return format;
}

// Lengths are in pixels, as Qt keeps them; a negative first-line value gives a hanging indent.
QTextBlockFormat Block(Qt::Alignment alignment, qreal first = 0, qreal left = 0, qreal right = 0) {
    QTextBlockFormat format;
    format.setAlignment(alignment);
    format.setTextIndent(first);
    format.setLeftMargin(left);
    format.setRightMargin(right);
    return format;
}

} // namespace

// Functions ending in _data supply the rows for the test of the same name. The tests share no
// state: each builds its own documents.
class TestRichTextCodec : public QObject {
    Q_OBJECT

private slots:
    void readsDocument_data();
    void readsDocument();
    void readingReplacesContentAndHistory();
    void refusesWhatIsNotRtf_data();
    void refusesWhatIsNotRtf();
    void boundsNesting();
    void readsTruncatedTextAsFarAsItGoes();
    void roundTrips_data();
    void roundTrips();
    void writesRunsOnlyWhereAttributesChange_data();
    void writesRunsOnlyWhereAttributesChange();
    void writesSevenBitText();
    void writesLengthsWithinBounds();
    void rewritingWhatWasReadIsStable();
    void wordProcessorOpensWhatIsWritten();
};

// Expected values are in the notation of Describe: "l{}a{b}b" is a left-aligned paragraph with a
// plain "a" and a bold "b".
void TestRichTextCodec::readsDocument_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("document");
    // The root group is left open here, so rows that use this header must close it themselves. The
    // nested \panose group checks that its digits do not end up in the font name.
    const QByteArray fonts = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman "
                             "{\\*\\panose 02020603050405020304}Times New Roman;}}";
    QTest::newRow("plain text") << QByteArray("{\\rtf1 Hello world}") << "l{}Hello world";
    QTest::newRow("line ends in the source are not text") << QByteArray("{\\rtf1 Hel\r\nlo}") << "l{}Hello";
    QTest::newRow("bold italic underline and their 0 forms")
        << QByteArray("{\\rtf1 a\\b b\\i c\\ul d\\b0 e\\i0 f\\ul0 g\\ul h\\ulnone i}")
        << "l{}a{b}b{b i}c{b i u}d{i u}e{u}f{}g{u}h{}i";
    QTest::newRow("groups restore the character state")
        << QByteArray("{\\rtf1 a{\\b b{\\i c}d}e}") << "l{}a{b}b{b i}c{b}d{}e";
    // \fs counts half-points, so \fs40 gives 20. After \plain the size is 12, which Describe
    // leaves out.
    QTest::newRow("plain resets characters")
        << QByteArray("{\\rtf1\\b\\i\\fs40 a\\plain b}") << "l{20 b i}a{}b";
    // \fs31 gives 15.5 points. \f7 is not in the table, so "d" falls back to the default family
    // but keeps its size.
    QTest::newRow("font table, default font and sizes")
        << QByteArray(fonts + "a\\f1\\fs20 b\\f0\\fs31 c\\f7 d}")
        << "l{Arial}a{Times New Roman 10}b{Arial 15.5}c{15.5}d";
    // The empty entry before the first ";" is number 0, the automatic colour. \cf0 and the
    // undefined \cf9 both mean no colour, so "d" and "e" join into one run.
    QTest::newRow("colour table with the automatic entry")
        << QByteArray("{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}"
                      "a\\cf1 b\\cf2 c\\cf0 d\\cf9 e}")
        << "l{}a{#ff0000}b{#008000}c{}de";
    QTest::newRow("alignments apply to the paragraph they end")
        << QByteArray("{\\rtf1\\qc a\\par\\qr b\\par\\qj c\\par\\ql d}") << "c{}a¶r{}b¶j{}c¶l{}d";
    // A pixel is 15 twips: -300 gives -20, 600 gives 40 and 150 gives 10. \par carries the
    // settings on to "b"; only \pard clears them.
    QTest::newRow("indents in twips become pixels, pard resets them")
        << QByteArray("{\\rtf1\\fi-300\\li600\\ri150\\qc a\\par b\\par\\pard c}")
        << "c fi-20 li40 ri10{}a¶c fi-20 li40 ri10{}b¶l{}c";
    // \~ and \_ become the no-break space and hyphen, whereas the optional hyphen \- leaves no
    // character, giving "ef".
    QTest::newRow("line, tab and special characters")
        << QByteArray("{\\rtf1 a\\line b\\tab c\\~d\\_e\\-f\\\\\\{\\}\\emdash\\bullet}")
        << QString::fromUtf8("l{}a\u2028b\tc\u00a0d\u2011ef\\{}—•");
    QTest::newRow("code page 1252 escapes and bytes")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252 caf\\'e9 \\'80 \\'93q\\'94 \xe0}")
        << QString::fromUtf8("l{}café € “q” à");
    QTest::newRow("unicode with its fallback skipped")
        << QByteArray("{\\rtf1 \\u945?\\u-3913\\'3f x\\uc2\\u8364\\'80\\'80y\\uc0\\u8364 z}")
        << QString::fromUtf8("l{}α\uf0b7 x€y€z");
    // Three characters are due to be skipped, but the group closes after "a". The remaining count
    // must lapse there, or "b" and "c" would be lost.
    QTest::newRow("unicode skip ends with its group")
        << QByteArray("{\\rtf1{\\uc3\\u948 a}bc}") << QString::fromUtf8("l{}δbc");
    // Five breaks written as characters leave a single line separator and no new paragraph. -560
    // and -559 are U+FDD0 and U+FDD1, which Qt uses inside a document to mark frames; they are
    // dropped, as is the null.
    QTest::newRow("characters that would split paragraphs or frames")
        << QByteArray("{\\rtf1 a\\u10?\\u13?\\'0a\\'0d\\u8233?b\\u-560?\\u-559?\\u0?c}")
        << QString::fromUtf8("l{}a\u2028bc");
    // -4 and 65532 are two spellings of U+FFFC, the character Qt puts in place of an embedded
    // object. It is dropped, and the bold group that holds nothing else leaves no run.
    QTest::newRow("object mark without its object")
        << QByteArray("{\\rtf1 a\\u-4?b{\\b\\u-4?}\\par\\u65532?}") << "l{}ab¶l";
    // -10179 and -8704 are the halves D83D and DE00, which together make U+1F600.
    QTest::newRow("surrogate pairs") << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}")
                                     << QString::fromUtf8("l{}😀");
    // \bin3 takes the next three bytes "{}}" as raw data. Counting them as braces would close the
    // root group early and lose "b" and "c".
    QTest::newRow("skipped destinations and unknown words")
        << QByteArray("{\\rtf1{\\info{\\title T}{\\author A}}{\\stylesheet{\\s0 Normal;}}{\\*\\generator W;}"
                      "{\\*\\unknowndest hidden}\\unknownword42 a\\bin3 {}}b{\\pict\\wmetafile8 0102}c}")
        << "l{}abc";
    // The bullet text in \pntext is not kept as text; it makes the paragraph a list item. "three"
    // has none and ends the list, so "four" begins list 2. The \f1 inside the group does not leak
    // into the item, which stays Arial.
    QTest::newRow("old-style bullets")
        << QByteArray(fonts + "{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"
                              "\\fi-360\\li720 one\\par{\\pntext\\f1\\'B7\\tab}two\\par\\pard three\\par"
                              "{\\pntext\\f1\\'B7\\tab}four}")
        << "l fi-24 li48 •1{Arial}one¶l fi-24 li48 •1{Arial}two¶l{Arial}three¶l •2{Arial}four";
    QTest::newRow("list-text bullets")
        << QByteArray("{\\rtf1{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext "
                      "\\'01\\u-3913 ?;}}}}\\pard{\\listtext\\pard\\plain\\'b7\\tab}\\ls1 one\\par"
                      "{\\listtext\\pard\\plain\\'b7\\tab}two\\par\\pard three}")
        << "l •1{}one¶l •1{}two¶l{}three";
    QTest::newRow("text after the root group is ignored") << QByteArray("{\\rtf1 a} trailing {b}") << "l{}a";
    QTest::newRow("empty document") << QByteArray("{\\rtf1}") << "l";
    QTest::newRow("leading white space") << QByteArray("\r\n {\\rtf1 a}") << "l{}a";
    // The indent stops at 2^30 twips, and 1073741824 / 15 is about 7.15828e+07 pixels. The size
    // stops at 1638 points. The character number out of range is dropped together with its "?"
    // fallback.
    QTest::newRow("huge parameters are clamped")
        << QByteArray("{\\rtf1\\fs99999999999999999999 a\\fi-99999999999999999999 \\u99999999?b}")
        << "l fi-7.15828e+07{1638}ab";
}

void TestRichTextCodec::readsDocument() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, document);
    QCOMPARE(Read(rtf), document);
}

void TestRichTextCodec::readingReplacesContentAndHistory() {
    QTextDocument document;
    QTextCursor(&document).insertText(QStringLiteral("old"));
    // Makes sure there is a history to lose; otherwise the check after reading would prove
    // nothing.
    QVERIFY(document.isUndoAvailable());
    // Passes a QString instead of bytes, with a letter outside code page 1252 that must come
    // through unchanged.
    RichTextCodec::ReadRtf(QStringLiteral("{\\rtf1 new \u03b1}"), document);
    QCOMPARE(document.toPlainText(), QStringLiteral("new \u03b1"));
    QVERIFY(!document.isUndoAvailable());
    // The history is emptied, but recording must be on again so that later edits can be undone.
    QVERIFY(document.isUndoRedoEnabled());
}

// Positions are zero-based offsets of the first byte that does not fit. In "{\rtx1" that is the
// "x" at 4; in input cut short it is the length. Leading white space is passed over, a byte order
// mark is not.
void TestRichTextCodec::refusesWhatIsNotRtf_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("position");
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("plain text") << QByteArray("Hello") << 0;
    QTest::newRow("HTML") << QByteArray("<html>{\\rtf1}</html>") << 0;
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf{\\rtf1 a}") << 0;
    QTest::newRow("wrong word") << QByteArray("{\\rtx1 a}") << 4;
    QTest::newRow("no backslash") << QByteArray("  {rtf1 a}") << 3;
    QTest::newRow("cut in the header") << QByteArray("{\\rt") << 4;
}

void TestRichTextCodec::refusesWhatIsNotRtf() {
    QFETCH(QByteArray, input);
    QFETCH(int, position);
    QTextDocument document;
    QTextCursor(&document).insertText(QStringLiteral("kept"));
    const QString message = ConvertErrorOf([&] { RichTextCodec::ReadRtf(input, document); });
    // The blank after the number keeps position 4 from matching 40.
    QVERIFY2(message.contains(QStringLiteral("at position %1 ").arg(position)), qPrintable(message));
    // A refused input must leave the document as it was, so the old content may not be cleared
    // before the header is accepted.
    QCOMPARE(document.toPlainText(), QStringLiteral("kept"));
}

void TestRichTextCodec::boundsNesting() {
    const int depth = RichTextCodec::MaxGroupDepth;
    // The root group counts: depth - 1 groups inside it are read.
    const QByteArray deepest = "{\\rtf1" + QByteArray(depth - 1, '{') + "x" + QByteArray(depth, '}');
    QCOMPARE(Read(deepest), QStringLiteral("l{}x"));

    // One group more than allowed, and none of them closed: the refusal has to come from the depth
    // itself.
    const QByteArray tooDeep = "{\\rtf1" + QByteArray(depth, '{') + "x";
    QTextDocument document;
    const QString message = ConvertErrorOf([&] { RichTextCodec::ReadRtf(tooDeep, document); });
    // "{\rtf1" fills offsets 0 to 5, so the inner braces start at 6 and the last of them, the
    // first one too many, stands at 5 + depth.
    QVERIFY2(message.contains(QStringLiteral("at position %1 ").arg(5 + depth)), qPrintable(message));
    QVERIFY(document.isEmpty());

    // A flood of groups far beyond the bound is refused just as quickly.
    QVERIFY(!ConvertErrorOf([&] {
                 RichTextCodec::ReadRtf("{\\rtf1" + QByteArray(1 << 20, '{'), document);
             }).isEmpty());
}

void TestRichTextCodec::readsTruncatedTextAsFarAsItGoes() {
    const QByteArray full = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red9\\green8\\blue7;}"
                            "\\pard\\qc\\li300 caf\\'e9 {\\b bold\\cf1  red}\\par"
                            "{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt}item\\line two\\tab end\\par}";
    QTextDocument whole;
    RichTextCodec::ReadRtf(full, whole);
    const QString text = whole.toPlainText();
    // Tries each proper prefix, so the cut falls inside control words, hex escapes, tables and the
    // bullet group in turn.
    for (qsizetype cut = 0; cut < full.size(); ++cut) {
        QTextDocument document;
        const QString message = ConvertErrorOf([&] { RichTextCodec::ReadRtf(full.left(cut), document); });
        // The five bytes "{\rtf" are the least that counts as RTF; anything shorter is refused.
        if (cut < 5) {
            QVERIFY2(!message.isEmpty(), qPrintable(QString::number(cut)));
            continue;
        }
        QVERIFY2(message.isEmpty(), qPrintable(message));
        // A cut word may become another ("\\pard" cut to "\\par"), so paragraph ends may come early.
        QString read = document.toPlainText();
        while (read.endsWith(u'\n'))
            read.chop(1);
        // What was read must be a beginning of the whole text: a half escape or an unfinished
        // table may lose characters but not add any.
        QVERIFY2(text.startsWith(read), qPrintable(QString::number(cut) + u' ' + read));
    }
}

void TestRichTextCodec::roundTrips_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("formatting") << QStringLiteral("formatting");
    QTest::newRow("paragraphs") << QStringLiteral("paragraphs");
    QTest::newRow("bullets") << QStringLiteral("bullets");
    QTest::newRow("characters") << QStringLiteral("characters");
    QTest::newRow("empty") << QStringLiteral("empty");
}

// Writes a sample, reads it back and expects the same description and the same plain text.
void TestRichTextCodec::roundTrips() {
    QFETCH(QString, name);
    Sample sample;
    // A default size other than 12 makes the check tell a size that was kept from one that fell
    // back to RTF's own default of 12 points.
    sample.document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    if (name == u"formatting") {
        sample.Text(QStringLiteral("default "));
        sample.Text(QStringLiteral("bold "), Chars({}, 0, true, false, false));
        // 14.5 points needs the half-point unit: it is 29 in \fs.
        sample.Text(QStringLiteral("all "),
                    Chars(QStringLiteral("Liberation Serif"), 14.5, true, true, true));
        // The accented family name has to survive the font table too, not only the body text.
        sample.Text(QStringLiteral("red"),
                    Chars(QStringLiteral("Caf\u00e9 Mono"), 8, false, false, true, Qt::red));
        sample.Text(QStringLiteral(" blue"), Chars({}, 30, false, true, false, QColor(0x12, 0x34, 0xff)));
        sample.Text(QStringLiteral(" red again"), Chars({}, 0, false, false, false, Qt::red));
    } else if (name == u"paragraphs") {
        sample.cursor.setBlockFormat(Block(Qt::AlignHCenter, 0, 0, 0));
        sample.Text(QStringLiteral("centred"));
        sample.Paragraph(Block(Qt::AlignRight, 0, 0, 24));
        sample.Text(QStringLiteral("right"));
        // In twips these are -12 * 15 = -180 and 36 * 15 = 540.
        sample.Paragraph(Block(Qt::AlignJustify, -12, 36, 0));
        sample.Text(QStringLiteral("justified with a hanging indent"));
        // No text follows before the next paragraph, so this one stays empty and its indent of 20
        // must survive without a run to carry it.
        sample.Paragraph(Block(Qt::AlignLeft, 20, 0, 0));
        sample.Paragraph(Block(Qt::AlignLeft));
        sample.Text(QStringLiteral("after an empty paragraph"));
    } else if (name == u"bullets") {
        sample.Text(QStringLiteral("intro"));
        sample.Paragraph();
        sample.cursor.createList(QTextListFormat::ListDisc);
        sample.Text(QStringLiteral("first"));
        sample.Paragraph();
        sample.Text(QStringLiteral("second"));
        sample.Paragraph(Block(Qt::AlignLeft));
        sample.Text(QStringLiteral("between"));
        sample.Paragraph(Block(Qt::AlignHCenter, 0, 10, 0));
        // Describe records list membership but not the marker, so the comparison does not depend
        // on the square style.
        sample.cursor.createList(QTextListFormat::ListSquare);
        sample.Text(QStringLiteral("another list"));
    } else if (name == u"characters") {
        // Mixes characters that RTF gives a meaning (backslash, braces, the ";" of tables, the "?"
        // used as fallback) with ones from the code page, beyond it and beyond 16 bits.
        sample.Text(QStringLiteral("\\ { } \t tab\u2028line \u00a0nbsp caf\u00e9 \u20ac \u201cq\u201d "
                                   "\u0391\u03b2 \u4e2d\u6587 \U0001F600 \uffff ; ?"));
    }
    const QString before = Describe(sample.document);
    const QByteArray rtf = RichTextCodec::WriteRtf(sample.document);
    QTextDocument read;
    // Describe resolves against the default font, so both documents need the same one or inherited
    // attributes would differ.
    read.setDefaultFont(sample.document.defaultFont());
    RichTextCodec::ReadRtf(rtf, read);
    QCOMPARE(Describe(read), before);
    QCOMPARE(read.toPlainText(), sample.document.toPlainText());
}

void TestRichTextCodec::writesRunsOnlyWhereAttributesChange_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("picture between equal runs") << QStringLiteral("picture");
    QTest::newRow("bare object mark in red bold") << QStringLiteral("mark");
    QTest::newRow("control character in another font") << QStringLiteral("control");
    QTest::newRow("formats differing in what is not written") << QStringLiteral("background");
}

void TestRichTextCodec::writesRunsOnlyWhereAttributesChange() {
    // Each document shows "ab" as one run of the default attributes, however its fragments lie; it
    // must be written as such a document is, or reading it back would give another writing.
    QFETCH(QString, name);
    Sample sample;
    sample.Text(QStringLiteral("a"));
    if (name == u"picture") {
        // Qt stores a picture as one object character between the letters, which splits "ab" into
        // separate fragments.
        QTextImageFormat picture;
        picture.setName(QStringLiteral("court.png"));
        sample.cursor.insertImage(picture);
    } else if (name == u"mark") {
        sample.Text(QString(QChar::ObjectReplacementCharacter), Chars({}, 0, true, false, false, Qt::red));
    } else if (name == u"control") {
        sample.Text(QStringLiteral("\x01"),
                    Chars(QStringLiteral("Liberation Serif"), 20, false, false, false));
    } else if (name == u"background") {
        // Background and letter spacing make this a fragment of its own in Qt, though neither is
        // written, so no new run may start at "b".
        QTextCharFormat highlighted;
        highlighted.setBackground(Qt::yellow);
        highlighted.setFontLetterSpacing(120);
        sample.Text(QStringLiteral("b"), highlighted);
    }
    // The background case has already inserted its "b" with the special format.
    if (name != u"background") sample.Text(QStringLiteral("b"));
    Sample plain;
    plain.Text(QStringLiteral("ab"));
    const QByteArray rtf = RichTextCodec::WriteRtf(sample.document);
    // Compares bytes, so even a redundant control word or an unneeded font or colour table entry
    // fails.
    QCOMPARE(rtf, RichTextCodec::WriteRtf(plain.document));
    QTextDocument read;
    RichTextCodec::ReadRtf(rtf, read);
    QCOMPARE(RichTextCodec::WriteRtf(read), rtf);
}

void TestRichTextCodec::writesSevenBitText() {
    Sample sample;
    sample.Text(QStringLiteral("\u00e9\u20ac\u4e2d\U0001F600\t{}"));
    const QByteArray rtf = RichTextCodec::WriteRtf(sample.document);
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    // Line feeds are allowed because line ends in RTF source are not text; a tab has to be written
    // as a word.
    for (const char c : rtf)
        QVERIFY2(uchar(c) < 0x80 && (uchar(c) >= 0x20 || c == '\n'), rtf.constData());
    // Characters in code page 1252 become hex escapes. U+4E2D is 20013 in decimal, followed by its
    // "?" fallback; the emoji is written as two surrogates, each as a signed 16-bit number, for
    // example 0xD83D - 65536 = -10179.
    QVERIFY2(rtf.contains("\\'E9\\'80\\u20013?\\u-10179?\\u-8704?\\tab \\{\\}"), rtf.constData());
}

void TestRichTextCodec::writesLengthsWithinBounds() {
    Sample sample;
    sample.cursor.setBlockFormat(
        Block(Qt::AlignLeft, std::numeric_limits<qreal>::quiet_NaN(), 1e300, -1e300));
    sample.Text(QStringLiteral("x"));
    const QByteArray rtf = RichTextCodec::WriteRtf(sample.document);
    // The indent that is not a number is left out, so \li follows \ql directly. The two huge
    // margins stop at 2^21 twips either way, where a plain conversion to an integer would be
    // undefined.
    QVERIFY2(rtf.contains("\\ql\\li2097152\\ri-2097152\n"), rtf.constData());
}

void TestRichTextCodec::rewritingWhatWasReadIsStable() {
    // What a word processor wrote, read and written again, then read once more: the second writing
    // equals the first.
    const QByteArray foreign =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}{\\f1\\fnil"
        "\\fcharset2 Symbol;}}{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator Riched20 10.0;}"
        "\\viewkind4\\uc1\\pard\\sa200\\sl276\\slmult1\\qc\\f0\\fs22\\lang16 Title \\b bold\\b0\\par"
        "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li720"
        "\\cf1 item\\cf0\\par{\\pntext\\f1\\'B7\\tab}\\u8364? \\i two\\i0\\par\\pard\\par}";
    QTextDocument first;
    RichTextCodec::ReadRtf(foreign, first);
    const QByteArray written = RichTextCodec::WriteRtf(first);
    QTextDocument second;
    RichTextCodec::ReadRtf(written, second);
    // The measure is the first reading and not the foreign source, because only what the document
    // holds can be written again.
    QCOMPARE(Describe(second), Describe(first));
    QCOMPARE(RichTextCodec::WriteRtf(second), written);
}

void TestRichTextCodec::wordProcessorOpensWhatIsWritten() {
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // Skipped, not failed, where the program is not on the search path.
    if (office.isEmpty()) QSKIP("LibreOffice is not installed");
    Sample sample;
    sample.Text(QStringLiteral("Title "));
    sample.Text(QStringLiteral("bold"), Chars({}, 16, true, false, false));
    sample.Paragraph(Block(Qt::AlignHCenter, -12, 24));
    sample.cursor.createList(QTextListFormat::ListDisc);
    sample.Text(QStringLiteral("caf\u00e9 \u20ac \u0394\u03b5\u03bb\u03c4\u03b1"),
                Chars({}, 0, false, true, true, Qt::red));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    WriteFile(dir.filePath(QStringLiteral("sample.rtf")), RichTextCodec::WriteRtf(sample.document));
    QProcess process;
    process.setWorkingDirectory(dir.path());
    // A profile inside the temporary folder keeps the run apart from the user's settings and from
    // an instance already open.
    process.start(office,
                  {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                   QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"), dir.path(),
                   dir.filePath(QStringLiteral("sample.rtf"))});
    // Allows three minutes, as the first start has to create the profile; the result is also false
    // if the process did not start.
    QVERIFY(process.waitForFinished(180000));
    QCOMPARE(process.exitCode(), 0);
    // The converter names its output after the input, hence sample.txt in the same folder.
    const QString text = QString::fromUtf8(ReadFile(dir.filePath(QStringLiteral("sample.txt"))));
    QVERIFY2(text.contains(QStringLiteral("Title bold")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("caf\u00e9 \u20ac \u0394\u03b5\u03bb\u03c4\u03b1")),
             qPrintable(text));
}

// Supplies main() with an application object, which fonts need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestRichTextCodec)
#include "tst_RichTextCodec.moc"
