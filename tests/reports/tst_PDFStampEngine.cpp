#include "reports/pdf/PDFStampEngine.h"

#include "PdfFixture.h"
#include "SampleGame.h"
#include "app/config/QXConfig.h"
#include "app/main/QXExports.h"
#include "model/EngineFixture.h"
#include "platform/DateTime.h"
#include "platform/SysUtils.h"
#include "reports/registration/ReportsRegistration.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

#include <unistd.h>

using namespace PdfFixture;

namespace {

quint32 crcOf(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint32(uchar(byte));
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray bigEndian(quint32 value) {
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

QByteArray pngChunk(const char* type, const QByteArray& data) {
    const QByteArray typed = QByteArray(type) + data;
    return bigEndian(quint32(data.size())) + typed + bigEndian(crcOf(typed));
}

// A PNG of 8-bit samples written sample by sample: width by height pixels of `channels` samples (1 grey,
// 2 grey and alpha, 3 RGB, 4 RGB and alpha) given by pixel(x, y), each row filtered in turn with None,
// Sub, Up, Average and Paeth, so that every filter is undone right or the colours come out wrong.
QByteArray handMadePng(int width, int height, int channels,
                       const std::function<QByteArray(int, int)>& pixel) {
    const int colorType = channels == 1 ? 0 : channels == 2 ? 4 : channels == 3 ? 2 : 6;
    QList<QByteArray> raw;
    for (int y = 0; y < height; ++y) {
        QByteArray row;
        for (int x = 0; x < width; ++x)
            row += pixel(x, y);
        raw.append(row);
    }
    QByteArray filtered;
    for (int y = 0; y < height; ++y) {
        const int filter = y % 5;
        filtered += char(filter);
        for (int i = 0; i < raw[y].size(); ++i) {
            const int a = i >= channels ? uchar(raw[y][i - channels]) : 0;
            const int b = y > 0 ? uchar(raw[y - 1][i]) : 0;
            const int c = y > 0 && i >= channels ? uchar(raw[y - 1][i - channels]) : 0;
            const int p = a + b - c, pa = qAbs(p - a), pb = qAbs(p - b), pc = qAbs(p - c);
            const int predicted = filter == 0              ? 0
                                  : filter == 1            ? a
                                  : filter == 2            ? b
                                  : filter == 3            ? (a + b) / 2
                                  : (pa <= pb && pa <= pc) ? a
                                  : pb <= pc               ? b
                                                           : c;
            filtered += char(uchar(raw[y][i]) - predicted);
        }
    }
    QByteArray header = bigEndian(quint32(width)) + bigEndian(quint32(height));
    const char rest[] = {8, char(colorType), 0, 0, 0};
    header += QByteArray(rest, 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", qCompress(filtered).mid(4)) + pngChunk("IEND", QByteArray());
}

// Whether two colours are the same but for what rendering rounds.
bool near(const QColor& a, const QColor& b, int tolerance = 3) {
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// The real library, with a note of where each item is drawn ("Text 100 642").
class TRecordingStamper : public TPDFStamper {
public:
    explicit TRecordingStamper(QStringList& calls) : m_calls(calls) {}
    void Connect() override { m_pdf->Connect(); }
    int LoadFromFile(const QString& fileName, const QString& password) override {
        return m_pdf->LoadFromFile(fileName, password);
    }
    double PageHeight() override { return m_pdf->PageHeight(); }
    int AddImageFromFile(const QString& fileName, int options) override {
        return m_pdf->AddImageFromFile(fileName, options);
    }
    int DrawImage(double left, double top, double width, double height) override {
        note(QStringLiteral("Image"), left, top);
        return m_pdf->DrawImage(left, top, width, height);
    }
    int AddStandardFont(int standardFont) override { return m_pdf->AddStandardFont(standardFont); }
    int SelectFont(int fontId) override { return m_pdf->SelectFont(fontId); }
    int SetTextSize(double size) override { return m_pdf->SetTextSize(size); }
    double TextSize() override { return m_pdf->TextSize(); }
    int SetTextColor(double red, double green, double blue) override {
        return m_pdf->SetTextColor(red, green, blue);
    }
    int SetTextAlign(int alignment) override { return m_pdf->SetTextAlign(alignment); }
    int DrawText(double x, double y, const QString& text) override {
        note(QStringLiteral("Text"), x, y);
        return m_pdf->DrawText(x, y, text);
    }
    int DrawTextBox(double left, double top, double width, double height, const QString& text,
                    int options) override {
        note(QStringLiteral("TextBox"), left, top);
        return m_pdf->DrawTextBox(left, top, width, height, text, options);
    }
    double FittedTextSize(int standardFont, double size, double width, double height, const QString& text,
                          int options) override {
        return m_pdf->FittedTextSize(standardFont, size, width, height, text, options);
    }
    int DrawQRCode(double left, double top, double size, const QString& text, int encodeOptions,
                   int drawOptions) override {
        note(QStringLiteral("QRCode"), left, top);
        return m_pdf->DrawQRCode(left, top, size, text, encodeOptions, drawOptions);
    }
    int SetInformation(int key, const QString& text) override { return m_pdf->SetInformation(key, text); }
    int SaveToFile(const QString& fileName) override { return m_pdf->SaveToFile(fileName); }
    int LastErrorCode() override { return m_pdf->LastErrorCode(); }

private:
    void note(const QString& kind, double x, double y) {
        m_calls << QStringLiteral("%1 %2 %3").arg(kind).arg(x).arg(y);
    }
    std::unique_ptr<TPDFStamper> m_pdf = PDFStamper::Create();
    QStringList& m_calls;
};

} // namespace

class tst_PDFStampEngine : public ModelFixture::ModelTest {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    TVaultPtr<TQXGame> m_game;

    QString path(const QString& name) const { return m_dir->filePath(name); }
    QString folder() const { return m_dir->path() + u'/'; }

    // Stamps the base PDF with the layout's text into name; the output must pass qpdf's check.
    QString stamp(const QString& layout, const QString& name = QStringLiteral("out.pdf")) {
        WriteFile(path(QStringLiteral("layout.yaml")), layout.toUtf8());
        TMergePDFEngine engine;
        engine.MergePDF(path(name), path(QStringLiteral("layout.yaml")), path(QStringLiteral("base.pdf")),
                        m_game.get(), folder());
        if (!CheckClean(path(name))) qWarning("qpdf --check fails on %s", qPrintable(name));
        return path(name);
    }

    static const Word* find(const QList<Word>& words, const QString& text) {
        for (const Word& word : words)
            if (word.Text == text) return &word;
        return nullptr;
    }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        WriteFile(path(QStringLiteral("base.pdf")), BasePdf());
        m_game = EngineFixture::MakeGame(3, 2);
        m_game->SetCompetition(QStringLiteral("League"));
    }

    // Where the library is asked to draw each kind of item on the page, 842 points high: Text and
    // QRCode take Left and Top, a missing one counting as -1 (so a Left alone lies a point above the
    // page), or XPos and YPos when both are -1; Image and TextBox count a missing one as 0.
    void placesItems_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("drawn");
        const QString text = QStringLiteral("Text:\n    Expression: x\n");
        const QString qr = QStringLiteral("QRCode:\n    Expression: x\n");
        const QString box = QStringLiteral("TextBox:\n    Expression: x\n    Width: 50\n    Height: 20\n");
        const QString image = QStringLiteral("Image:\n    FileName: logo.png\n    Width: 5\n    Height: 5\n");
        QTest::newRow("Text, Left and Top") << text + "    Left: 100\n    Top: 200\n"
                                            << "Text 100 642";
        QTest::newRow("Text, Left alone") << text + "    Left: 100\n"
                                          << "Text 100 843";
        QTest::newRow("Text, Top alone") << text + "    Top: 200\n"
                                         << "Text -1 642";
        QTest::newRow("Text, page coordinates") << text + "    XPos: 50\n    YPos: 60\n"
                                                << "Text 50 60";
        QTest::newRow("Text, nothing") << text << "Text 0 0";
        QTest::newRow("QRCode, Left alone") << qr + "    Left: 100\n"
                                            << "QRCode 100 843";
        QTest::newRow("QRCode, Top alone") << qr + "    Top: 200\n"
                                           << "QRCode -1 642";
        QTest::newRow("TextBox, Left alone") << box + "    Left: 100\n"
                                             << "TextBox 100 842";
        QTest::newRow("Image, Left alone") << image + "    Left: 100\n"
                                           << "Image 100 842";
    }
    void placesItems() {
        QFETCH(QString, item);
        QFETCH(QString, drawn);
        QVERIFY(QImage(5, 5, QImage::Format_RGB32).save(path(QStringLiteral("logo.png"))));
        WriteFile(path(QStringLiteral("layout.yaml")), (QStringLiteral("Items:\n  ") + item).toUtf8());
        QStringList calls;
        TMergePDFEngine engine([&calls] { return std::make_unique<TRecordingStamper>(calls); });
        engine.MergePDF(path(QStringLiteral("out.pdf")), path(QStringLiteral("layout.yaml")),
                        path(QStringLiteral("base.pdf")), m_game.get(), folder());
        QCOMPARE(calls, QStringList{drawn});
    }

    // Layouts and base files come from anyone: a Top near the 64-bit limits (as far as a layout takes a
    // whole number), a page higher than any 64-bit whole number, put the item where the arithmetic of
    // real numbers does, never overflowing, and the stamped file opens.
    void placesItemsOfExtremeLayoutsAndPages_data() {
        QTest::addColumn<QByteArray>("mediaBox");
        QTest::addColumn<QString>("top");
        QTest::addColumn<double>("y");
        QTest::newRow("Top near the 64-bit floor on a high page")
            << QByteArray("0 0 595 100000000000000000.0") << "-9200000000000000000" << 1e17 + 9.2e18;
        QTest::newRow("Top near the 64-bit ceiling on a page 9.3e18 high")
            << QByteArray("0 0 595 9300000000000000000.0") << "9200000000000000000" << 9.3e18 - 9.2e18;
        QTest::newRow("page 9.3e18 high")
            << QByteArray("0 0 595 9300000000000000000.0") << "200" << 9.3e18 - 200;
        QTest::newRow("A4, Top near the 64-bit floor")
            << QByteArray("0 0 595 842") << "-9200000000000000000" << 842 + 9.2e18;
    }
    void placesItemsOfExtremeLayoutsAndPages() {
        QFETCH(QByteArray, mediaBox);
        QFETCH(QString, top);
        QFETCH(double, y);
        WriteFile(path(QStringLiteral("base.pdf")), BasePdf(mediaBox));
        WriteFile(
            path(QStringLiteral("layout.yaml")),
            (QStringLiteral("Items:\n  Text:\n    Expression: x\n    Left: 100\n    Top: ") + top + u'\n')
                .toUtf8());
        QStringList calls;
        TMergePDFEngine engine([&calls] { return std::make_unique<TRecordingStamper>(calls); });
        engine.MergePDF(path(QStringLiteral("out.pdf")), path(QStringLiteral("layout.yaml")),
                        path(QStringLiteral("base.pdf")), m_game.get(), folder());
        QCOMPARE(calls, QStringList{QStringLiteral("Text 100 %1").arg(y)});
        const std::unique_ptr<TPDFStamper> stamped = PDFStamper::Create();
        stamped->Connect();
        QVERIFY(stamped->LoadFromFile(path(QStringLiteral("out.pdf")), QString()));
    }

    void placesTexts_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<double>("x");        // where the word starts, or its centre or end by Align
        QTest::addColumn<double>("baseline"); // from the top of the page
        QTest::addColumn<QString>("anchor");
        // The base content doubles every coordinate after it: a stamp that inherited that would sit at
        // twice these places.
        QTest::newRow("Left and Top") << "Left: 100\n    Top: 200" << 100.0 << 200.0 << "start";
        QTest::newRow("XPos and YPos are page coordinates")
            << "XPos: 50\n    YPos: 100" << 50.0 << 742.0 << "start";
        QTest::newRow("Left -1 and Top -1 use XPos")
            << "Left: -1\n    Top: -1\n    XPos: 60\n    YPos: 60" << 60.0 << 782.0 << "start";
        QTest::newRow("centred") << "Left: 300\n    Top: 400\n    Align: center" << 300.0 << 400.0
                                 << "centre";
        QTest::newRow("right-aligned")
            << "Left: 300\n    Top: 400\n    Align: Right" << 300.0 << 400.0 << "end";
        QTest::newRow("unknown alignment is left")
            << "Left: 300\n    Top: 400\n    Align: Sideways" << 300.0 << 400.0 << "start";
    }
    void placesTexts() {
        QFETCH(QString, item);
        QFETCH(double, x);
        QFETCH(double, baseline);
        QFETCH(QString, anchor);
        const QString pdf = stamp(QStringLiteral("DefaultFont: Helvetica\n  Size: 20\nItems:\n  Text:\n"
                                                 "    Expression: Stamp\n    %1\n")
                                      .arg(item));
        const QList<Word> words = Words(pdf);
        QCOMPARE(words.size(), 1);
        const Word& word = words.first();
        QCOMPARE(word.Text, QStringLiteral("Stamp"));
        const double at = anchor == u"start" ? word.XMin
                          : anchor == u"end" ? word.XMax
                                             : (word.XMin + word.XMax) / 2;
        QVERIFY2(qAbs(at - x) < 1, qPrintable(QStringLiteral("x %1").arg(at)));
        // The baseline lies between the top of the capitals and the bottom of the box.
        QVERIFY2(word.YMin < baseline - 10 && word.YMax > baseline && word.YMax < baseline + 6,
                 qPrintable(QStringLiteral("y %1..%2").arg(word.YMin).arg(word.YMax)));
    }

    void appliesFontsInFileOrder() {
        // The second Font names no size: the size of the item before stays in force; the third item has
        // no Font and takes the default's 10.
        const QString pdf =
            stamp(QStringLiteral("Items:\n"
                                 "  Text:\n    Expression: Big\n    Left: 50\n    Top: 100\n"
                                 "    Font: TimesBold\n      Size: 30\n      Color: \"#FF0000\"\n"
                                 "  Text:\n    Expression: Still\n    Left: 50\n    Top: 200\n"
                                 "    Font: TimesBold\n"
                                 "  Text:\n    Expression: Small\n    Left: 50\n    Top: 300\n"));
        const QList<Word> words = Words(pdf);
        QCOMPARE(Text(pdf), QStringLiteral("Big Still Small"));
        const double big = words[0].YMax - words[0].YMin, still = words[1].YMax - words[1].YMin,
                     small = words[2].YMax - words[2].YMin;
        QVERIFY2(qAbs(big - still) < 3 && small < big / 2,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(big).arg(still).arg(small)));
        const QImage page = Render(pdf);
        bool red = false;
        for (int x = 50; x < 100 && !red; ++x)
            for (int y = 80; y < 100 && !red; ++y)
                red = page.pixelColor(x, y).red() > 200 && page.pixelColor(x, y).green() < 80;
        QVERIFY(red);
    }

    void wrapsTextBoxes_data() {
        QTest::addColumn<QString>("vertAlign");
        QTest::addColumn<double>("firstTop");   // the least the first line's top may be
        QTest::addColumn<double>("lastBottom"); // the most the last line's bottom may be
        QTest::newRow("top") << "Top" << 100.0 << 160.0;
        QTest::newRow("bottom") << "Bottom" << 140.0 << 200.0;
        QTest::newRow("centre") << "Center" << 115.0 << 185.0;
    }
    void wrapsTextBoxes() {
        QFETCH(QString, vertAlign);
        QFETCH(double, firstTop);
        QFETCH(double, lastBottom);
        const QString pdf =
            stamp(QStringLiteral("Items:\n  TextBox:\n    Expression: one two three four five six\n"
                                 "    Left: 100\n    Top: 100\n    Width: 90\n    Height: 100\n"
                                 "    Font: Helvetica\n      Size: 12\n    VertAlign: %1\n")
                      .arg(vertAlign));
        const QList<Word> words = Words(pdf);
        QCOMPARE(Text(pdf), QStringLiteral("one two three four five six"));
        double lines = 1;
        for (qsizetype i = 0; i < words.size(); ++i) {
            QVERIFY(words[i].XMin >= 100 - 0.5 && words[i].XMax <= 190 + 0.5);
            if (i > 0 && words[i].YMin > words[i - 1].YMin + 1) ++lines;
        }
        QVERIFY2(lines >= 2, "the text is wrapped");
        QVERIFY2(words.first().YMin >= firstTop && words.last().YMax <= lastBottom,
                 qPrintable(QStringLiteral("%1..%2").arg(words.first().YMin).arg(words.last().YMax)));
    }

    // A text box fits its text: a text the box holds keeps its size; one too long is set smaller on its
    // line, or broken over the box's lines (between words, after a hyphen) where it may wrap, at the
    // largest size that fits, down to 6 pt; a one-line box tall enough for two breaks a text that even
    // 6 pt does not hold on its line, at 6 pt; only what does not fit at 6 pt is cut short with "…", at
    // 6 pt. A template whose type is smaller than that keeps its own size. Nothing reaches past the box.
    void fitsTextToItsBox_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("vertAlign");
        QTest::addColumn<double>("room");   // the box's width, for the text's on one line at its size
        QTest::addColumn<double>("height"); // the box's, in points
        QTest::addColumn<bool>("whole");
        QTest::addColumn<int>("lines");
        // the size it is set at: "own", "smaller" (down to 6 pt; on one line, as wide as the box), "a little
        // smaller" (not under four fifths of its own), "least" (6 pt, or its own where that is less)
        QTest::addColumn<QString>("set");
        const QString name = QStringLiteral("Lefèvre-Delacroix d'Hérouville Jean-Baptiste");
        const QString club = QStringLiteral(
            "Associazione Sportiva Dilettantistica Pallacanestro Sesto San Giovanni Rossoblu Societa "
            "Cooperativa Sportiva Dilettantistica a Responsabilita Limitata Settore Giovanile Milano");
        QTest::newRow("fits its line")
            << name << 10.0 << "CenterNoWrap" << 1.05 << 20.0 << true << 1 << "own";
        QTest::newRow("a little long: smaller on its line")
            << name << 10.0 << "CenterNoWrap" << 0.9 << 20.0 << true << 1 << "smaller";
        QTest::newRow("on its line down to 6 pt")
            << name << 10.0 << "CenterNoWrap" << 0.63 << 10.0 << true << 1 << "smaller";
        QTest::newRow("a one-line box shorter than its text: cut at 6 pt")
            << name << 10.0 << "CenterNoWrap" << 0.4 << 10.0 << false << 1 << "least";
        QTest::newRow("a one-line box tall enough for two lines")
            << name << 7.5 << "CenterNoWrap" << 0.55 << 15.0 << true << 2 << "least";
        QTest::newRow("a one-line box lower than its line")
            << name << 10.0 << "TopNoWrap" << 1.05 << 4.0 << true << 1 << "own";
        QTest::newRow("wraps at its size") << club << 12.0 << "Top" << 0.25 << 100.0 << true << 0 << "own";
        QTest::newRow("wrapped a little smaller")
            << club << 12.0 << "Top" << 0.25 << 50.0 << true << 0 << "a little smaller";
        QTest::newRow("wrapped down to 6 pt")
            << club << 12.0 << "Top" << 0.12 << 40.0 << true << 0 << "smaller";
        QTest::newRow("wrapped, cut past 6 pt")
            << club << 12.0 << "Top" << 0.08 << 40.0 << false << 0 << "least";
        QTest::newRow("a word broken after its hyphen") << QStringLiteral("Featherstonehaugh-Westmoreland")
                                                        << 10.0 << "Top" << 0.7 << 30.0 << true << 2 << "own";
        QTest::newRow("type under 6 pt keeps its size")
            << name << 5.0 << "CenterNoWrap" << 0.8 << 6.0 << false << 1 << "least";
    }
    void fitsTextToItsBox() {
        QFETCH(QString, text);
        QFETCH(double, size);
        QFETCH(QString, vertAlign);
        QFETCH(double, room);
        QFETCH(double, height);
        QFETCH(bool, whole);
        QFETCH(int, lines);
        QFETCH(QString, set);
        const QString box = QStringLiteral("  TextBox:\n    Expression: \"%1\"\n    Left: 100\n    Top: %2\n"
                                           "    Width: %3\n    Height: %4\n    VertAlign: %5\n"
                                           "    Font: Helvetica\n      Size: %6\n");
        // the text's width on a line at its size, from the line at 2 pt; the height of its words' boxes at
        // its size, from its first word
        const QString line = QStringLiteral("  Text:\n    Expression: \"%1\"\n    Left: 20\n    Top: %2\n"
                                            "    Font: Helvetica\n      Size: %3\n");
        const QList<Word> natural = Words(stamp(QStringLiteral("Items:\n") + line.arg(text).arg(50).arg(2) +
                                                line.arg(text.section(u' ', 0, 0)).arg(100).arg(size)));
        QVERIFY(natural.size() > 1);
        const double naturalWidth = (natural[natural.size() - 2].XMax - natural.first().XMin) * size / 2;
        const double naturalHeight = natural.last().YMax - natural.last().YMin;
        const int width = qRound(naturalWidth * room);
        const QList<Word> fitted =
            Words(stamp(QStringLiteral("Items:\n") +
                        box.arg(text).arg(300).arg(width).arg(height).arg(vertAlign).arg(size)));
        QVERIFY(!fitted.isEmpty());
        QString shown;
        int shownLines = 0;
        double lastTop = -100;
        for (const Word& word : fitted) {
            QVERIFY2(word.XMin >= 100 - 0.5 && word.XMax <= 100 + width + 0.5 && word.YMin >= 300 - 0.5 &&
                         word.YMax <= 300 + std::max(height, word.YMax - word.YMin) + 0.5,
                     qPrintable(QStringLiteral("%1: %2..%3, %4..%5 in %6 x %7")
                                    .arg(word.Text)
                                    .arg(word.XMin)
                                    .arg(word.XMax)
                                    .arg(word.YMin)
                                    .arg(word.YMax)
                                    .arg(width)
                                    .arg(height)));
            if (word.YMin > lastTop + 1) ++shownLines;
            lastTop = word.YMin;
            // a word whose line ended at its hyphen goes on at the next line's start
            shown += (shown.isEmpty() || shown.endsWith(u'-') ? QString() : QStringLiteral(" ")) + word.Text;
        }
        if (whole)
            QCOMPARE(shown, text);
        else
            QVERIFY2(shown.endsWith(QChar(0x2026)) && shown.size() > 1 &&
                         text.startsWith(shown.chopped(1).trimmed()),
                     qPrintable(shown));
        if (lines > 0) QCOMPARE(shownLines, lines);
        // set no smaller than its line takes
        if (set == u"smaller" && shownLines == 1)
            QVERIFY2(
                fitted.last().XMax - fitted.first().XMin > width * 0.97,
                qPrintable(
                    QStringLiteral("%1 of %2").arg(fitted.last().XMax - fitted.first().XMin).arg(width)));
        if (lines == 0 && whole) QVERIFY2(shownLines > 1, "wrapped");
        // the type size, from the word's box height beside the one at the text's own size
        const double fittedSize = size * (fitted.first().YMax - fitted.first().YMin) / naturalHeight;
        const QString sizes = QStringLiteral("%1 pt for %2 pt").arg(fittedSize).arg(size);
        if (set == u"own")
            QVERIFY2(qAbs(fittedSize - size) < 0.05, qPrintable(sizes));
        else if (set == u"smaller" || set == u"a little smaller")
            QVERIFY2(fittedSize < size - 0.05 &&
                         fittedSize > std::max(6.0, set == u"smaller" ? 0 : size * 0.8) - 0.05,
                     qPrintable(sizes));
        else
            QVERIFY2(qAbs(fittedSize - std::min(size, 6.0)) < 0.05, qPrintable(sizes));
    }

    // A text set smaller to fit its line exactly is drawn whole, whatever the width and the font, rounding
    // notwithstanding: never cut short at all but full size while longer ones are set smaller whole.
    void neverCutsATextFittedToItsLine_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("standard font") << "Lefèvre-Delacroix d'Hérouville Jean-Baptiste";
        QTest::newRow("stand-in font") << "Brzęczyszczykiewicz Łukasz";
    }
    void neverCutsATextFittedToItsLine() {
        QFETCH(QString, text);
        const QString box = QStringLiteral("  TextBox:\n    Expression: \"%1\"\n    Left: 50\n    Top: %2\n"
                                           "    Width: %3\n    Height: 12\n    VertAlign: CenterNoWrap\n"
                                           "    Font: Helvetica\n      Size: 10\n");
        const QList<Word> natural = Words(stamp(QStringLiteral("Items:\n") + box.arg(text).arg(20).arg(500)));
        QVERIFY(!natural.isEmpty());
        const double naturalWidth = natural.last().XMax - natural.first().XMin;
        // boxes from a little narrower than the text to 85 % of it, a point apart
        QString layout = QStringLiteral("Items:\n");
        int boxes = 0;
        for (int width = int(naturalWidth) - 1; width > naturalWidth * 0.85; --width, ++boxes)
            layout += box.arg(text).arg(40 + 16 * boxes).arg(width);
        QStringList cut;
        for (const Word& word : Words(stamp(layout)))
            if (word.Text.contains(QChar(0x2026))) cut << word.Text;
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u' ')));
    }

    // A text box's lines stand at least the font's line height apart at the size the text is set in, the
    // span from its lowest mark to its highest and, for a standard font, which readers draw in a stand-in
    // of their own whose marks reach a little further, a twentieth of the size more: the cedilla of "Ç"
    // never meets the circumflex of an "Â" under it. The box still holds the lines, marks and all, and
    // nothing is cut: the text wraps, breaks after a hyphen, is set smaller (down to 6 pt) as the taller
    // lines ask, both boxes of a fit group alike. A scout's own layout, in each kind of font: standard
    // ones, and the embedded stand-in for letters beyond theirs.
    void wrapsLinesALineHeightApart_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("font");
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("vertAlign");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // the font the document draws it in
        QTest::addColumn<QString>("drawnIn");
        // whether a second box of the same fit group, with a short text, stands under the first
        QTest::addColumn<bool>("grouped");
        // the size the text is set at: "own", "smaller" (under its own, 6 pt or more), "least" (6 pt)
        QTest::addColumn<QString>("set");
        const QString name = QStringLiteral("Çapdeville-Guégan-Pyjama-Jupit Âmaury Gaëtan Philémon Yvonnic");
        const QString club = QStringLiteral("Élan Béarnais Pau-Lacq-Orthez Section de Basket-Ball "
                                            "Professionnelle de l'Union Sportive Pyrénéennes");
        QTest::newRow("wraps at its own size")
            << name << "Helvetica" << 10.0 << "Top" << 150 << 60 << "Helvetica" << false << "own";
        QTest::newRow("set smaller to wrap within the box")
            << club << "HelveticaBold" << 13.0 << "Center" << 185 << 34 << "Helvetica-Bold" << false
            << "smaller";
        QTest::newRow("a name's row: two lines at 6 pt")
            << name << "Helvetica" << 7.5 << "CenterNoWrap" << 104 << 15 << "Helvetica" << false << "least";
        QTest::newRow("a fit group") << club << "HelveticaBold" << 8.5 << "Center" << 207 << 21
                                     << "Helvetica-Bold" << true << "smaller";
        QTest::newRow("a serif font")
            << name << "TimesRoman" << 9.0 << "Bottom" << 120 << 40 << "Times-Roman" << false << "own";
        QTest::newRow("the stand-in font at 6 pt")
            << QStringLiteral("Wojciechowski-Brzęczyszczykowa Krzysztof Bartłomiej Grzegorz") << "Helvetica"
            << 7.5 << "CenterNoWrap" << 104 << 15 << "DejaVuSans" << false << "least";
    }
    void wrapsLinesALineHeightApart() {
        QFETCH(QString, text);
        QFETCH(QString, font);
        QFETCH(double, size);
        QFETCH(QString, vertAlign);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, drawnIn);
        QFETCH(bool, grouped);
        QFETCH(QString, set);
        // How poppler boxes a word of the font (its ascent and descent, in sizes), where the font's marks
        // reach (a standard font's bounding box; the stand-in's ascent and descent hold its accents and
        // descenders) and its line height.
        struct TMetrics {
            double boxAscent, boxDescent, markTop, markBottom, line;
        };
        static const QMap<QString, TMetrics> fonts = {
            {QStringLiteral("Helvetica"), {0.718, 0.207, 0.931, 0.225, 1.206}},
            {QStringLiteral("Helvetica-Bold"), {0.718, 0.207, 0.962, 0.228, 1.24}},
            {QStringLiteral("Times-Roman"), {0.683, 0.217, 0.898, 0.218, 1.166}},
            {QStringLiteral("DejaVuSans"), {0.928, 0.236, 0.928, 0.236, 1.164}}};
        const TMetrics metrics = fonts.value(drawnIn);
        const QString box = QStringLiteral("  TextBox:\n    Expression: \"%1\"\n    Left: 100\n    Top: %2\n"
                                           "    Width: %3\n    Height: %4\n    VertAlign: %5\n"
                                           "    FitGroup: Sides\n    Font: %6\n      Size: %7\n");
        QString layout = QStringLiteral("Items:\n") +
                         box.arg(text).arg(300).arg(width).arg(height).arg(vertAlign, font).arg(size);
        if (grouped)
            layout += box.arg(QStringLiteral("Lions"))
                          .arg(500)
                          .arg(width)
                          .arg(height)
                          .arg(vertAlign, font)
                          .arg(size);
        const QString pdf = stamp(layout);
        const QList<Font> drawn = Fonts(pdf);
        QVERIFY2(drawn.size() == 1 && drawn.first().Name.endsWith(drawnIn), qPrintable(drawn.value(0).Name));
        QList<Word> words = Words(pdf);
        const auto sizeOf = [&](const Word& word) {
            return (word.YMax - word.YMin) / (metrics.boxAscent + metrics.boxDescent);
        };
        if (grouped) {
            QVERIFY(!words.isEmpty() && words.last().Text == u"Lions");
            const Word lions = words.takeLast();
            QVERIFY2(qAbs(sizeOf(lions) - sizeOf(words.first())) < 0.05,
                     qPrintable(
                         QStringLiteral("%1 pt beside %2 pt").arg(sizeOf(lions)).arg(sizeOf(words.first()))));
        }
        QVERIFY(!words.isEmpty());
        const double fitted = sizeOf(words.first());
        const QString sizes = QStringLiteral("%1 pt for %2 pt").arg(fitted).arg(size);
        if (set == u"own")
            QVERIFY2(qAbs(fitted - size) < 0.05, qPrintable(sizes));
        else if (set == u"smaller")
            QVERIFY2(fitted < size - 0.05 && fitted > 6 - 0.05, qPrintable(sizes));
        else
            QVERIFY2(qAbs(fitted - 6) < 0.05, qPrintable(sizes));
        // the lines top down, each its words' tops and bottoms; the text read back whole, a word whose
        // line ended at its hyphen going on at the next line's start
        QList<Word> lines;
        QString shown;
        for (const Word& word : words) {
            QVERIFY2(word.XMin >= 100 - 0.5 && word.XMax <= 100 + width + 0.5, qPrintable(Describe(word)));
            if (lines.isEmpty() || word.YMin > lines.last().YMin + 1)
                lines << word;
            else
                lines.last().YMax = std::max(lines.last().YMax, word.YMax);
            shown += (shown.isEmpty() || shown.endsWith(u'-') ? QString() : QStringLiteral(" ")) + word.Text;
        }
        QCOMPARE(shown, text);
        QVERIFY2(lines.size() >= 2, "wrapped");
        const double lineHeight = metrics.line * fitted;
        for (qsizetype i = 1; i < lines.size(); ++i)
            QVERIFY2(lines[i].YMin - lines[i - 1].YMin > lineHeight - 0.02,
                     qPrintable(QStringLiteral("%1 under %2, %3 pt lines")
                                    .arg(Describe(lines[i]), Describe(lines[i - 1]))
                                    .arg(lineHeight)));
        // the marks inside the box: the first line's highest, the last line's lowest
        const double markTop = lines.first().YMin - (metrics.markTop - metrics.boxAscent) * fitted;
        const double markBottom = lines.last().YMax + (metrics.markBottom - metrics.boxDescent) * fitted;
        QVERIFY2(markTop > 300 - 0.02 && markBottom < 300 + height + 0.02,
                 qPrintable(QStringLiteral("marks from %1 to %2").arg(markTop).arg(markBottom)));
    }

    // The boxes of a fit group are drawn at one size, the least any of their texts takes to fit, whatever
    // their order; a box of the group whose text is empty counts for nothing, nor does a box outside the
    // group; the item after a box of the group takes the size the box itself was given.
    void fitsAGroupAlike() {
        m_game->Team()->SetDescription(QStringLiteral("Pallacanestro Sesto San Giovanni Rossoblu Milano"));
        m_game->Opponents()->SetDescription(QStringLiteral("Lions"));
        const QString box = QStringLiteral("  TextBox:\n    Expression: \"%1\"\n    Left: 50\n    Top: %2\n"
                                           "    Width: 150\n    Height: 16\n    VertAlign: CenterNoWrap\n"
                                           "    FitGroup: %3\n    Font: Helvetica\n      Size: 12\n");
        const QString pdf =
            stamp(QStringLiteral("Items:\n") +
                  box.arg(QStringLiteral("{Opponents.Description}")).arg(100).arg(u"Sides") +
                  box.arg(QStringLiteral("{Team.Description}")).arg(200).arg(u"Sides") +
                  box.arg(QStringLiteral("{Team.Coach}")).arg(300).arg(u"Sides") +
                  box.arg(QStringLiteral("Tigers")).arg(400).arg(u"Others") +
                  QStringLiteral(
                      "  Text:\n    Expression: After\n    Left: 50\n    Top: 500\n    Font: Helvetica\n"));
        const QList<Word> words = Words(pdf);
        const Word* lions = find(words, QStringLiteral("Lions"));
        const Word* club = find(words, QStringLiteral("Pallacanestro"));
        const Word* tigers = find(words, QStringLiteral("Tigers"));
        const Word* after = find(words, QStringLiteral("After"));
        QVERIFY(lions && club && tigers && after);
        const auto height = [](const Word* word) { return word->YMax - word->YMin; };
        QVERIFY2(height(club) < height(tigers) - 0.5,
                 qPrintable(QStringLiteral("%1 for %2").arg(height(club)).arg(height(tigers))));
        QCOMPARE(height(lions), height(club));
        QCOMPARE(height(after), height(tigers));
        QCOMPARE(Text(pdf),
                 QStringLiteral("Lions Pallacanestro Sesto San Giovanni Rossoblu Milano Tigers After"));
    }

    void expandsPlaceholders_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        QTest::newRow("game attribute") << "{Competition}"
                                        << "League";
        QTest::newRow("part attribute") << "{Team.Description} v {Opponents.Description}"
                                        << "Lions v Tigers";
        QTest::newRow("container item") << "{Team.Players[2].PlayerSurname}"
                                        << "Player 2";
        QTest::newRow("no placeholder") << "Plain text"
                                        << "Plain text";
        QTest::newRow("unknown attribute") << "Score {Nothing}"
                                           << "";
        QTest::newRow("index out of range") << "{Team.Players[9].PlayerName}"
                                            << "";
        QTest::newRow("names keep their case") << "{competition}"
                                               << "";
        QTest::newRow("a lone brace is a character") << "a { b"
                                                     << "a { b";
        QTest::newRow("position 0") << "{Team.Players[0].PlayerName}"
                                    << "";
        QTest::newRow("position beyond any number") << "{Team.Players[99999999999].PlayerName}"
                                                    << "";
        QTest::newRow("position no number") << "{Team.Players[x].PlayerName}"
                                            << "";
        QTest::newRow("empty step") << "{Team..Description}"
                                    << "";
        QTest::newRow("empty path") << "{}"
                                    << "";
        QTest::newRow("a part has no value of its own") << "{Team}"
                                                        << "";
        QTest::newRow("nor an item") << "{Team.Players[1]}"
                                     << "";
        QTest::newRow("a value has no parts") << "{Competition.Name}"
                                              << "";
        // a value is shown as it is, never read for placeholders again
        QTest::newRow("value with braces") << "{Team.Coach}"
                                           << "{Competition} {Lions}";
    }
    void expandsPlaceholders() {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        m_game->Team()->SetCoach(QStringLiteral("{Competition} {Lions}"));
        QCOMPARE(PDFStampEngine::ExpandPlaceholders(m_game.get(), expression), expected);
    }

    void refreshesDerivedValuesBeforeStamping() {
        TQXPlayer* player = m_game->Team()->Players(0);
        player->SetPlayedSeconds(12 * 60 + 34);
        m_game->Team()->Players(1)->SetPlayedSeconds(50 * 60);
        const QString expression = QStringLiteral("{Team.Players[1].TimeStr} {Team.TimeStr}");
        QCOMPARE(PDFStampEngine::ExpandPlaceholders(m_game.get(), expression), QStringLiteral(" "));
        PDFStampEngine::PrepareGame(m_game.get());
        QCOMPARE(PDFStampEngine::ExpandPlaceholders(m_game.get(), expression), QStringLiteral("12:34 62:34"));
    }

    // The played time reads as every other report prints it: no leading zero, a dash for a player who
    // did not play.
    void playedTimeReadsAsInTheOtherReports_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("did not play") << 0 << QStringLiteral("\u2013");
        QTest::newRow("minutes under ten") << 6 * 60 + 29 << QStringLiteral("6:29");
        QTest::newRow("whole game") << 40 * 60 << QStringLiteral("40:00");
    }
    void playedTimeReadsAsInTheOtherReports() {
        QFETCH(int, seconds);
        QFETCH(QString, expected);
        m_game->Team()->Players(0)->SetPlayedSeconds(seconds);
        QCOMPARE(
            PDFStampEngine::ExpandPlaceholders(m_game.get(), QStringLiteral("{Team.Players[1].Played_Time}")),
            expected);
    }

    // A layout is parsed again when its bytes change, even to a text of the same size written within
    // the same second.
    void readsAChangedLayoutAgain() {
        const QString layout =
            QStringLiteral("Items:\n  Text:\n    Expression: %1\n    Left: 50\n    Top: 100\n");
        QCOMPARE(Text(stamp(layout.arg(QStringLiteral("First")))), QStringLiteral("First"));
        QFile file(path(QStringLiteral("layout.yaml")));
        const QDateTime modified = QFileInfo(file).lastModified();
        WriteFile(file.fileName(), layout.arg(QStringLiteral("Again")).toUtf8());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
        file.close();
        TMergePDFEngine engine;
        engine.MergePDF(path(QStringLiteral("again.pdf")), file.fileName(), path(QStringLiteral("base.pdf")),
                        m_game.get(), folder());
        QCOMPARE(Text(path(QStringLiteral("again.pdf"))), QStringLiteral("Again"));
    }

    void drawsUserTextWithBracesAsTyped() {
        m_game->Team()->SetDescription(QStringLiteral("{Lions}"));
        const QString pdf =
            stamp(QStringLiteral("Items:\n  Text:\n    Expression: \"{Team.Description} - {Competition}\"\n"
                                 "    Left: 50\n    Top: 100\n"
                                 "  Text:\n    Expression: \"{Missing}\"\n    Left: 50\n    Top: 200\n"));
        QCOMPARE(Text(pdf), QStringLiteral("{Lions} - League"));
    }

    void drawsCharactersBeyondTheBaseFont() {
        m_game->Team()->SetDescription(QStringLiteral("Ωmega Łódź"));
        const QString pdf =
            stamp(QStringLiteral("Items:\n  Text:\n    Expression: \"{Team.Description} Café\"\n"
                                 "    Left: 50\n    Top: 100\n    Font: Helvetica\n"));
        QCOMPARE(Text(pdf), QStringLiteral("Ωmega Łódź Café"));
    }

    // The stand-in font carries only the glyphs drawn with it, those of text boxes too, and still maps
    // them back to the characters, accents included.
    void embedsOnlyTheGlyphsUsedOfTheStandInFont() {
        m_game->Team()->SetDescription(QStringLiteral("Ωmega Łódź"));
        const QString pdf =
            stamp(QStringLiteral("Items:\n  Text:\n    Expression: \"{Team.Description} Café\"\n"
                                 "    Left: 50\n    Top: 100\n    Font: Helvetica\n"
                                 "  TextBox:\n    Expression: \"Żaneta Ñandú\"\n    Left: 50\n    Top: 200\n"
                                 "    Width: 300\n    Height: 40\n    Font: Helvetica\n"));
        QCOMPARE(Text(pdf), QStringLiteral("Ωmega Łódź Café Żaneta Ñandú"));
        const QList<Font> fonts = Fonts(pdf);
        const auto standIn = std::find_if(fonts.begin(), fonts.end(),
                                          [](const Font& font) { return font.Name.contains(u"DejaVuSans"); });
        QVERIFY(standIn != fonts.end());
        const Font& font = *standIn;
        QVERIFY2(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+DejaVuSans$")).match(font.Name).hasMatch(),
                 qPrintable(font.Name));
        QVERIFY(font.Embedded);
        QVERIFY(font.Subset);
        QVERIFY(font.Unicode);
        // the whole font alone is over 700 KB
        QVERIFY2(QFileInfo(pdf).size() < 40 * 1024, qPrintable(QString::number(QFileInfo(pdf).size())));
    }

    void drawsQRCodes_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("size");
        QTest::newRow("upright") << "Left: 100\n    Top: 100" << 150;
        QTest::newRow("turned 90") << "Left: 100\n    Top: 100\n    Rotation: 90" << 150;
        QTest::newRow("turned -90") << "Left: 100\n    Top: 100\n    Rotation: -90" << 150;
        QTest::newRow("Left alone: Top 0") << "Left: 100" << 150;
        QTest::newRow("page coordinates") << "XPos: 100\n    YPos: 400" << 150;
        // 25 modules of 4.04 points: no module edge falls on a whole point
        QTest::newRow("modules of a fraction of a point") << "Left: 101\n    Top: 133" << 101;
        QTest::newRow("turned 180, fractional modules")
            << "Left: 101\n    Top: 133\n    Rotation: 180" << 101;
    }
    void drawsQRCodes() {
        QFETCH(QString, place);
        QFETCH(int, size);
        const QString pdf = stamp(
            QStringLiteral("Items:\n  QRCode:\n    Expression: \"{Team.Description} {Competition} ünï\"\n"
                           "    Size: %1\n    %2\n")
                .arg(size)
                .arg(place));
        QCOMPARE(QRCodes(pdf), QStringLiteral("Lions League ünï"));
    }

    void turnsQRCodesClockwise_data() {
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("quarterTurns");
        QTest::newRow("90") << 90 << 1;
        QTest::newRow("180") << 180 << 2;
        QTest::newRow("270") << 270 << 3;
        QTest::newRow("-90") << -90 << 3;
    }
    void turnsQRCodesClockwise() {
        QFETCH(int, rotation);
        QFETCH(int, quarterTurns);
        // "Lions" needs the smallest symbol, 21 modules of 7 points: at 144 dpi each module is 14 pixels.
        constexpr int n = 21, module = 14, left = 100, top = 100;
        const auto modules = [&](int turn) {
            const QString pdf =
                stamp(QStringLiteral("Items:\n  QRCode:\n    Expression: Lions\n    Left: %1\n"
                                     "    Top: %2\n    Size: 147\n    Rotation: %3\n")
                          .arg(left)
                          .arg(top)
                          .arg(turn));
            const QImage page = Render(pdf, 144);
            QList<QList<bool>> dark(n, QList<bool>(n));
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x)
                    dark[y][x] =
                        page.pixelColor(left * 2 + x * module + module / 2, top * 2 + y * module + module / 2)
                            .lightness() < 128;
            return dark;
        };
        const QList<QList<bool>> upright = modules(0);
        // the finder pattern at the upper left corner: a dark ring of 7 modules, a light one, a dark core
        QVERIFY(upright[0][0] && upright[0][6] && upright[6][0] && !upright[1][1] && upright[3][3]);
        QList<QList<bool>> expected = upright;
        for (int turn = 0; turn < quarterTurns; ++turn) {
            const QList<QList<bool>> before = expected;
            for (int r = 0; r < n; ++r)
                for (int c = 0; c < n; ++c)
                    expected[r][c] = before[n - 1 - c][r];
        }
        QCOMPARE(modules(rotation), expected);
    }

    void turnsQRCodesByQuarters_data() {
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("option");
        for (auto [rotation, option] :
             {std::pair{0, 0}, {89, 0}, {90, 1}, {179, 1}, {180, 2}, {269, 2}, {270, 3}, {400, 3}, {-90, 3}})
            QTest::addRow("%d", rotation) << rotation << option;
    }
    void turnsQRCodesByQuarters() {
        QFETCH(int, rotation);
        QFETCH(int, option);
        QCOMPARE(PDFStampEngine::QRDrawOption(rotation), option);
    }

    void setsDocumentInformation() {
        const TDateTime created = DateTime::EncodeDateTime(2024, 3, 15, 10, 20, 30, 0);
        const QString pdf =
            stamp(QStringLiteral("Information:\n  Author: Scout\n  Title: \"{Team.Description} v "
                                 "{Opponents.Description}\"\n  Subject: \"{Missing}\"\n"
                                 "  Keywords: basket\n  Creator: Courtlog\n"
                                 "  CreationDate: \"%1\"\n")
                      .arg(DateTimeToStr(created)));
        const QMap<QString, QString> info = Info(pdf);
        QCOMPARE(info.value(QStringLiteral("Author")), QStringLiteral("Scout"));
        QCOMPARE(info.value(QStringLiteral("Title")), QStringLiteral("Lions v Tigers"));
        QVERIFY(!info.contains(QStringLiteral("Subject")));
        QCOMPARE(info.value(QStringLiteral("Keywords")), QStringLiteral("basket"));
        QCOMPARE(info.value(QStringLiteral("Creator")), QStringLiteral("Courtlog"));
        QVERIFY(!info.contains(QStringLiteral("Producer")));
        QVERIFY(info.value(QStringLiteral("CreationDate")).startsWith(QStringLiteral("D:20240315102030")));
        // the page itself is a copy of the base
        QCOMPARE(info.value(QStringLiteral("Pages")), QStringLiteral("1"));
        QVERIFY(info.value(QStringLiteral("Page size")).startsWith(QStringLiteral("595 x 842")));
    }

    void skipsACreationDateThatIsNoDate() {
        const QString pdf = stamp(QStringLiteral("Information:\n  CreationDate: tomorrow\n"));
        QVERIFY(!Info(pdf).contains(QStringLiteral("CreationDate")));
    }

    void drawsImages() {
        QImage red(20, 20, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(path(QStringLiteral("logo.png"))));
        m_game->Team()->SetLogo(QStringLiteral("logo.png"));
        const QString pdf =
            stamp(QStringLiteral("Items:\n"
                                 "  Image:\n    FileName: \"{Team.Logo}\"\n    Left: 100\n    Top: 100\n"
                                 "    Width: 50\n    Height: 40\n"
                                 "  Image:\n    FileName: nowhere.png\n    Left: 100\n    Top: 300\n"
                                 "    Width: 50\n    Height: 40\n"));
        const QImage page = Render(pdf);
        QCOMPARE(page.pixelColor(125, 120), QColor(Qt::red));
        QCOMPARE(page.pixelColor(125, 95), QColor(Qt::white));
        QCOMPARE(page.pixelColor(125, 145), QColor(Qt::white));
        QCOMPARE(page.pixelColor(125, 320), QColor(Qt::white));
    }

    // A layout may come from anyone: the pictures it names are read in the game's folder and nowhere
    // else, whatever absolute name, ".." step or link the name holds. Here the game's folder "game" holds
    // the logo, a folder "pictures" and links; a red picture lies beside the folder.
    void drawsPicturesOfTheGameFolderOnly_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("in the folder") << "logo.png" << true;
        QTest::newRow("in a folder of it") << "pictures/logo.png" << true;
        QTest::newRow("out and back in") << "../game/logo.png" << true;
        QTest::newRow("link to a picture in it") << "alias.png" << true;
        QTest::newRow("beside it") << "../secret.png" << false;
        QTest::newRow("further up") << "pictures/../../secret.png" << false;
        QTest::newRow("absolute, outside") << "$/secret.png" << false;
        QTest::newRow("absolute, even inside") << "$/game/logo.png" << false;
        QTest::newRow("link out") << "link.png" << false;
        QTest::newRow("through a linked folder") << "outside/secret.png" << false;
    }
    void drawsPicturesOfTheGameFolderOnly() {
        QFETCH(QString, fileName);
        QFETCH(bool, drawn);
        QDir root(m_dir->path());
        QVERIFY(root.mkpath(QStringLiteral("game/pictures")));
        QImage red(20, 20, QImage::Format_RGB32);
        red.fill(Qt::red);
        for (const char* name : {"secret.png", "game/logo.png", "game/pictures/logo.png"})
            QVERIFY(red.save(path(QLatin1String(name))));
        QVERIFY(QFile::link(path(QStringLiteral("game/logo.png")), path(QStringLiteral("game/alias.png"))));
        QVERIFY(QFile::link(path(QStringLiteral("secret.png")), path(QStringLiteral("game/link.png"))));
        QVERIFY(QFile::link(m_dir->path(), path(QStringLiteral("game/outside"))));
        WriteFile(path(QStringLiteral("layout.yaml")),
                  QStringLiteral("Items:\n  Image:\n    FileName: \"%1\"\n    Left: 100\n    Top: 100\n"
                                 "    Width: 50\n    Height: 40\n")
                      .arg(fileName.replace(u'$', m_dir->path()))
                      .toUtf8());
        TMergePDFEngine engine;
        engine.MergePDF(path(QStringLiteral("out.pdf")), path(QStringLiteral("layout.yaml")),
                        path(QStringLiteral("base.pdf")), m_game.get(), path(QStringLiteral("game/")));
        QCOMPARE(Render(path(QStringLiteral("out.pdf"))).pixelColor(125, 120),
                 QColor(drawn ? Qt::red : Qt::white));
    }

    // Drawn twice, a picture is one image of the document; the next stamping reads the file again.
    void decodesEachPictureOncePerStamping() {
        QImage logo(20, 20, QImage::Format_ARGB32);
        logo.fill(Qt::red);
        QVERIFY(logo.save(path(QStringLiteral("logo.png"))));
        WriteFile(
            path(QStringLiteral("layout.yaml")),
            "Items:\n"
            "  Image:\n    FileName: logo.png\n    Left: 100\n    Top: 100\n    Width: 50\n    Height: 40\n"
            "  Image:\n    FileName: logo.png\n    Left: 300\n    Top: 100\n    Width: 50\n    Height: 40\n");
        TMergePDFEngine engine;
        const auto stampWith = [&](const QString& name) {
            engine.MergePDF(path(name), path(QStringLiteral("layout.yaml")), path(QStringLiteral("base.pdf")),
                            m_game.get(), folder());
            return path(name);
        };
        const QString first = stampWith(QStringLiteral("first.pdf"));
        QVERIFY(CheckClean(first));
        const QList<int> images = ImageObjects(first);
        QCOMPARE(images.size(), 2);
        QCOMPARE(images[0], images[1]);
        const QImage page = Render(first);
        QCOMPARE(page.pixelColor(125, 120), QColor(Qt::red));
        QCOMPARE(page.pixelColor(325, 120), QColor(Qt::red));

        logo.fill(Qt::blue);
        QVERIFY(logo.save(path(QStringLiteral("logo.png"))));
        const QImage next = Render(stampWith(QStringLiteral("second.pdf")));
        QCOMPARE(next.pixelColor(125, 120), QColor(Qt::blue));
        QCOMPARE(next.pixelColor(325, 120), QColor(Qt::blue));
    }

    // Every kind of picture is drawn with its colours and its transparency over the page, whichever way
    // the document stores it: a PNG of 8-bit samples as the file holds it (its rows compressed as they
    // are), any other decoded. The left half is half transparent, the right half opaque.
    void drawsPicturesOfEveryKind_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QColor>("left");
        QTest::addColumn<QColor>("right");
        const auto halves = [](int channels, QByteArray left, QByteArray right) {
            return handMadePng(40, 20, channels, [=](int x, int) { return x < 20 ? left : right; });
        };
        // over white: 255 - (255 - value) * alpha / 255, alpha 128
        const QColor pinkish(227, 147, 147), lightGrey(172, 172, 172);
        QTest::newRow("grey") << halves(1, "\x5a", "\x20") << QColor(90, 90, 90) << QColor(32, 32, 32);
        QTest::newRow("grey and alpha") << halves(2, QByteArray("\x5a\x80", 2), QByteArray("\x20\xff", 2))
                                        << lightGrey << QColor(32, 32, 32);
        QTest::newRow("RGB") << halves(3, "\xc8\x28\x28", "\x20\x40\xe0") << QColor(200, 40, 40)
                             << QColor(32, 64, 224);
        QTest::newRow("RGB and alpha")
            << halves(4, "\xc8\x28\x28\x80", "\x20\x40\xe0\xff") << pinkish << QColor(32, 64, 224);
        const auto saved = [](QImage::Format format, const char* type, const QColor& left,
                              const QColor& right) {
            QImage drawn(40, 20, QImage::Format_ARGB32);
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 40; ++x)
                    drawn.setPixelColor(x, y, x < 20 ? left : right);
            // a palette of the two colours alone
            const QImage picture =
                format == QImage::Format_Indexed8
                    ? drawn.convertToFormat(format, {left.rgba(), right.rgba()}, Qt::ThresholdDither)
                    : drawn.convertToFormat(format);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, type);
            return bytes;
        };
        QTest::newRow("Qt's PNG, alpha")
            << saved(QImage::Format_ARGB32, "PNG", QColor(200, 40, 40, 128), QColor(32, 64, 224)) << pinkish
            << QColor(32, 64, 224);
        QTest::newRow("palette PNG") << saved(QImage::Format_Indexed8, "PNG", QColor(200, 40, 40),
                                              QColor(32, 64, 224))
                                     << QColor(200, 40, 40) << QColor(32, 64, 224);
        QTest::newRow("16-bit PNG") << saved(QImage::Format_RGBA64, "PNG", QColor(200, 40, 40, 128),
                                             QColor(32, 64, 224))
                                    << pinkish << QColor(32, 64, 224);
        QTest::newRow("JPEG") << saved(QImage::Format_RGB32, "JPEG", QColor(200, 40, 40), QColor(32, 64, 224))
                              << QColor(200, 40, 40) << QColor(32, 64, 224);
    }
    void drawsPicturesOfEveryKind() {
        QFETCH(QByteArray, file);
        QFETCH(QColor, left);
        QFETCH(QColor, right);
        WriteFile(path(QStringLiteral("logo.png")), file);
        const QString pdf = stamp(QStringLiteral("Items:\n  Image:\n    FileName: logo.png\n    Left: 100\n"
                                                 "    Top: 100\n    Width: 80\n    Height: 40\n"));
        QVERIFY(CheckClean(pdf));
        const QImage page = Render(pdf);
        QVERIFY2(near(page.pixelColor(120, 120), left, 6), qPrintable(page.pixelColor(120, 120).name()));
        QVERIFY2(near(page.pixelColor(160, 120), right, 6), qPrintable(page.pixelColor(160, 120).name()));
        QCOMPARE(page.pixelColor(200, 120), QColor(Qt::white));
    }

    // A picture file that is not whole is no picture: the stamp fails on it as on any file it cannot
    // read, however its start looks.
    void refusesADamagedPicture_data() {
        QTest::addColumn<QByteArray>("file");
        const QByteArray png =
            handMadePng(8, 8, 4, [](int x, int y) { return QByteArray(4, char(x * 16 + y)); });
        const qsizetype data = png.indexOf("IDAT") + 4;
        QByteArray wrongSum = png;
        wrongSum[data + 3] = char(wrongSum[data + 3] ^ 0x55);
        QTest::newRow("checksum wrong") << wrongSum;
        QTest::newRow("cut short") << png.left(data + 10);
        QTest::newRow("signature alone") << png.left(8);
    }
    void refusesADamagedPicture() {
        QFETCH(QByteArray, file);
        WriteFile(path(QStringLiteral("logo.png")), file);
        WriteFile(path(QStringLiteral("layout.yaml")),
                  "Items:\n  Image:\n    FileName: logo.png\n    Left: 100\n    Top: 100\n"
                  "    Width: 80\n    Height: 40\n");
        TMergePDFEngine engine;
        try {
            engine.MergePDF(path(QStringLiteral("out.pdf")), path(QStringLiteral("layout.yaml")),
                            path(QStringLiteral("base.pdf")), m_game.get(), folder());
            QFAIL("no error");
        } catch (const Exception& error) {
            QVERIFY2(error.Message().contains(QLatin1String("Could not open input file")),
                     qPrintable(error.Message()));
        }
    }

    // A layout is read once for all the stamps made from it; an item of it that cannot be read fails the
    // stamp where the stamp reaches it, as it always did: not while its text is empty (the item is left
    // out before anything else of it is read), and the same way every time.
    void readsEachItemWhereTheStampReachesIt() {
        WriteFile(path(QStringLiteral("layout.yaml")),
                  "Items:\n"
                  "  Text:\n    Expression: \"{Team.Description}\"\n    Left: 10\n    Top: 10\n"
                  "    Font: Helvetica\n      Color: rainbow\n"
                  "  Text:\n    Expression: shown\n    Left: 10\n    Top: 100\n");
        TMergePDFEngine engine;
        const auto stampTo = [&](const QString& name) {
            engine.MergePDF(path(name), path(QStringLiteral("layout.yaml")), path(QStringLiteral("base.pdf")),
                            m_game.get(), folder());
        };
        m_game->Team()->SetDescription(QString());
        stampTo(QStringLiteral("first.pdf"));
        QVERIFY(find(Words(path(QStringLiteral("first.pdf"))), QStringLiteral("shown")));
        m_game->Team()->SetDescription(QStringLiteral("Lions"));
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                stampTo(QStringLiteral("second.pdf"));
                QFAIL("no error");
            } catch (const Exception& error) {
                QVERIFY2(
                    error.Message().contains(QLatin1String("'rainbow' is not a valid alpha color value")),
                    qPrintable(error.Message()));
            }
        }
        m_game->Team()->SetDescription(QString());
        stampTo(QStringLiteral("third.pdf"));
        QVERIFY(find(Words(path(QStringLiteral("third.pdf"))), QStringLiteral("shown")));
    }

    void stampsTheShippedGameSheets_data() {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("heading");
        QTest::newRow("EUR") << "EUR"
                             << "GAME SHEET";
        QTest::newRow("ITA") << "ITA"
                             << "REFERTO PARTITA";
        QTest::newRow("USA") << "USA"
                             << "GAME SHEET";
    }
    void stampsTheShippedGameSheets() {
        QFETCH(QString, country);
        QFETCH(QString, heading);
        const QString folder =
            QStringLiteral(COURTLOG_TEST_DATA "/../../../data/Templates/") + country + u'/';
        const std::unique_ptr<TQXTemplateList> list = TQXTemplateList::Open(folder);
        TTemplateOptions options;
        QString layout, base;
        list->GetTemplateFileOptions(ttPDF, 1, options, layout, base, false);
        QVERIFY2(QFileInfo::exists(layout) && QFileInfo::exists(base), qPrintable(layout + u' ' + base));

        EngineFixture::LineUp(m_game.get(), m_game->Team(), 3);
        m_game->Team()->Players(0)->SetCounter(QStringLiteral("OK_T3"), 2);
        m_game->Opponents()->Players(1)->SetCounter(QStringLiteral("OK_T2"), 4);
        PDFStampEngine::PrepareGame(m_game.get());
        TMergePDFEngine engine;
        const QString pdf = path(QStringLiteral("sheet.pdf"));
        engine.MergePDF(pdf, layout, base, m_game.get(), this->folder());
        QVERIFY(CheckClean(pdf));
        const QString text = Text(pdf);
        for (const QString& expected :
             {heading, QStringLiteral("League"), QStringLiteral("Lions"), QStringLiteral("Tigers")})
            QVERIFY2(text.contains(expected), qPrintable(expected));
        QVERIFY2(text.contains(QStringLiteral("6 – 8")), qPrintable(text.left(400)));
        QVERIFY2(text.contains(QStringLiteral("Player 3 Own")), "the third player's row");
        QVERIFY2(!text.contains(QStringLiteral("Player 4 Own")),
                 "no row for a player the team does not have");
        QCOMPARE(QRCodes(pdf), QStringLiteral("League %1: Lions 6 - 8 Tigers").arg(m_game->DateTimeStr()));
        QCOMPARE(Info(pdf).value(QStringLiteral("Title")), QStringLiteral("Lions - Tigers"));
    }

    // The sample game stamped on a country's shipped game sheet; the words of the page.
    QList<Word> stampShippedSheet(const QString& country, TQXGame& game) {
        const std::unique_ptr<TQXTemplateList> list = TQXTemplateList::Open(
            QStringLiteral(COURTLOG_TEST_DATA "/../../../data/Templates/") + country + u'/');
        TTemplateOptions options;
        QString layout, base;
        list->GetTemplateFileOptions(ttPDF, 1, options, layout, base, false);
        PDFStampEngine::PrepareGame(&game);
        TMergePDFEngine engine;
        const QString pdf = path(country + QStringLiteral("-sheet.pdf"));
        engine.MergePDF(pdf, layout, base, &game, folder());
        return Words(pdf);
    }

    // The figures of a side's box score under its column's heading, top down: a row per player, the
    // totals, and whatever the sheet prints under them before the next table. Side 0 is the own team's.
    static QList<Word> columnOf(const QList<Word>& words, const QString& heading, int side) {
        QList<Word> headings;
        for (const Word& word : words)
            if (word.Text == heading) headings << word;
        if (headings.size() != 2) {
            qWarning("%lld headings %s", qsizetype(headings.size()), qPrintable(heading));
            return {};
        }
        const double centre = (headings[side].XMin + headings[side].XMax) / 2;
        const double below = side == 0 ? headings[1].YMin : PageHeight;
        QList<Word> figures;
        for (const Word& word : words)
            if (word.YMin > headings[side].YMax && word.YMax < below &&
                qAbs((word.XMin + word.XMax) / 2 - centre) < 4)
                figures << word;
        std::sort(figures.begin(), figures.end(),
                  [](const Word& a, const Word& b) { return a.YMin < b.YMin; });
        return figures;
    }

    // On the shipped game sheets a long player name stays in its cell, left of the minutes' column,
    // drawn a little smaller.
    void shippedGameSheetsFitLongNames_data() {
        QTest::addColumn<QString>("country");
        for (const char* country : {"EUR", "ITA", "USA"})
            QTest::newRow(country) << country;
    }
    void shippedGameSheetsFitLongNames() {
        QFETCH(QString, country);
        const TVaultPtr<TQXGame> game = SampleGame::LoadWithLongNames();
        const QList<Word> words = stampShippedSheet(country, *game);
        const Word* surname = nullptr;
        for (const Word& word : words)
            if (word.Text.startsWith(QStringLiteral("Lombardi"))) surname = &word;
        QVERIFY(surname);
        const Word* minutes = find(words, QStringLiteral("Min"));
        QVERIFY(minutes);
        QStringList name;
        for (const Word& word : words)
            if (qAbs(word.YMax - surname->YMax) < 2 && word.XMin >= surname->XMin &&
                word.XMax < minutes->XMax) {
                name << word.Text;
                QVERIFY2(word.XMax <= minutes->XMin - 2,
                         qPrintable(QStringLiteral("%1 ends at %2").arg(word.Text).arg(word.XMax)));
            }
        QCOMPARE(name.join(u' '), SampleGame::kLongSurname + u' ' + SampleGame::kLongName);
    }

    // A side's rebounds column adds up: the sample game's players' figures and the line of the rebounds the
    // side took as a team, under the totals, make the total printed.
    void shippedGameSheetsAddUpTheRebounds_data() {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("heading");   // the rebounds column's
        QTest::addColumn<QString>("lineLabel"); // the last word of the team rebounds' line
        QTest::newRow("EUR") << "EUR"
                             << "Reb"
                             << "rebounds";
        QTest::newRow("ITA") << "ITA"
                             << "Rim"
                             << "squadra";
        QTest::newRow("USA") << "USA"
                             << "Reb"
                             << "rebounds";
    }
    void shippedGameSheetsAddUpTheRebounds() {
        QFETCH(QString, country);
        QFETCH(QString, heading);
        QFETCH(QString, lineLabel);
        const TVaultPtr<TQXGame> game = SampleGame::Load();
        const QList<Word> words = stampShippedSheet(country, *game);
        QVERIFY(game->Team()->Tot_TeamRebs() > 0);
        for (int side = 0; side < 2; ++side) {
            const TQXTeam& team = side == 0 ? *game->Team() : *game->Opponents();
            const QList<Word> figures = columnOf(words, heading, side);
            // a row per player, the totals, the team's own line
            QCOMPARE(figures.size(), team.PlayersCount() + 2);
            int players = 0;
            for (int i = 0; i < team.PlayersCount(); ++i)
                players += figures[i].Text.toInt();
            const Word& total = figures[team.PlayersCount()];
            const Word& teamLine = figures.last();
            QCOMPARE(teamLine.Text, QString::number(team.Tot_TeamRebs()));
            QCOMPARE(total.Text, QString::number(team.Total_Rebounds()));
            QCOMPARE(players + teamLine.Text.toInt(), total.Text.toInt());
            // the line says what its figure is, on its left
            const bool labelled = std::any_of(words.begin(), words.end(), [&](const Word& word) {
                return word.Text == lineLabel && word.XMax < teamLine.XMin &&
                       qAbs(word.YMax - teamLine.YMax) < 2;
            });
            QVERIFY2(labelled, qPrintable(lineLabel));
        }
    }

    // Every statistic the valuation weighs has its column: a bench player given the ones the sample records
    // for nobody shows each under its own heading, and the side's totals add it up.
    void shippedGameSheetsShowEveryWeighedStatistic_data() {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QStringList>("headings"); // of the rare counters' columns, in their order
        QTest::newRow("EUR") << "EUR" << QStringList{"TF", "BA", "FD"};
        QTest::newRow("ITA") << "ITA" << QStringList{"FT", "SS", "FS"};
        QTest::newRow("USA") << "USA" << QStringList{"TF", "BA", "FD"};
    }
    void shippedGameSheetsShowEveryWeighedStatistic() {
        QFETCH(QString, country);
        QFETCH(QStringList, headings);
        const TVaultPtr<TQXGame> game = SampleGame::Load();
        const TQXPlayer* benched = SampleGame::GiveRareCounters(*game);
        QVERIFY(benched);
        const TQXTeam& team = *game->Team();
        int row = 0;
        while (team.Players(row) != benched)
            ++row;
        const QList<Word> words = stampShippedSheet(country, *game);
        for (qsizetype i = 0; i < headings.size(); ++i) {
            const auto& [code, value] = SampleGame::kRareCounters.at(i);
            const QList<Word> figures = columnOf(words, headings[i], 0);
            QCOMPARE(figures.size(), team.PlayersCount() + 1);
            QCOMPARE(figures[row].Text, QString::number(value));
            QCOMPARE(figures.last().Text, QString::number(team.Counter(code)));
        }
    }

    // A player's largest evaluation within the scoring rules, and the side's with it, reads whole in its
    // column of every country's game sheet, in the totals' bold too: one word, clear of the figures of
    // the column on its left and inside the sheet's right margin.
    void shippedGameSheetsHoldTheLargestValuation_data() {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("heading"); // the valuation's column's
        QTest::addColumn<QString>("before");  // the heading of the column on its left
        QTest::newRow("EUR") << "EUR"
                             << "Eval"
                             << "FD";
        QTest::newRow("ITA") << "ITA"
                             << "Val"
                             << "FS";
        QTest::newRow("USA") << "USA"
                             << "Eval"
                             << "FD";
    }
    void shippedGameSheetsHoldTheLargestValuation() {
        QFETCH(QString, country);
        QFETCH(QString, heading);
        QFETCH(QString, before);
        const TVaultPtr<TQXGame> game = SampleGame::Load();
        TQXTeam& team = *game->Team();
        EngineFixture::WeighEveryCount(team.Players(0), -MScoring::MaxWeight);
        const QList<Word> words = stampShippedSheet(country, *game);
        const QList<Word> valuations = columnOf(words, heading, 0);
        const QList<Word> left = columnOf(words, before, 0);
        QCOMPARE(valuations.size(), team.PlayersCount() + 1);
        QCOMPARE(left.size(), team.PlayersCount() + 1);
        const QString largest = QString::number(-MScoring::MaxScore);
        for (const int row : {0, team.PlayersCount()}) {
            const Word& figure = valuations[row];
            QCOMPARE(figure.Text, largest);
            QVERIFY2(figure.XMin - left[row].XMax >= 2,
                     qPrintable(QStringLiteral("row %1: %2 from %3 to %4, %5 ends at %6")
                                    .arg(row)
                                    .arg(figure.Text)
                                    .arg(figure.XMin)
                                    .arg(figure.XMax)
                                    .arg(left[row].Text)
                                    .arg(left[row].XMax)));
            // the sheet's table ends where its left margin mirrors
            QVERIFY2(figure.XMax <= PageWidth - 35, qPrintable(QString::number(figure.XMax)));
        }
    }

    void reportsFailures_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("base");   // a file name in the folder, "damaged", "encrypted" or "folder"
        QTest::addColumn<QString>("output"); // a file name in the folder, or "folder" for a folder there
        QTest::addColumn<QString>("message");
        const QString text =
            QStringLiteral("Items:\n  Text:\n    Expression: x\n    Left: 10\n    Top: 10\n");
        QTest::newRow("base missing") << text << "none.pdf"
                                      << "out.pdf"
                                      << "Error on file \"$none.pdf\": File not found";
        QTest::newRow("base unreadable") << text << "folder"
                                         << "out.pdf"
                                         << "Error on file \"$folder\": Could not open input file";
        QTest::newRow("base damaged")
            << text << "damaged"
            << "out.pdf"
            << "Error on file \"$damaged\": Invalid file structure, file is damaged";
        QTest::newRow("base encrypted")
            << text << "encrypted"
            << "out.pdf"
            << "Error on file \"$encrypted\": One of the input files is encrypted";
        QTest::newRow("output not replaceable")
            << text << "base.pdf"
            << "folder"
            << "Error on file \"$folder\": Output file already exists and could "
               "not be deleted";
        QTest::newRow("output not writable")
            << text << "base.pdf"
            << "base.pdf/out.pdf"
            << "Error on file \"$base.pdf/out.pdf\": Could not open output file";
        QTest::newRow("QR text too long")
            << "Items:\n  QRCode:\n    Expression: " + QString(8000, u'x') + "\n"
            << "base.pdf"
            << "out.pdf"
            << "The text is too long for a QR code";
        QTest::newRow("layout missing") << QString() << "base.pdf"
                                        << "out.pdf"
                                        << "Layout file at node Layout not found";
        QTest::newRow("layout not YAML") << "Items:\n\tText: x\n"
                                         << "base.pdf"
                                         << "out.pdf"
                                         << "Error *while loading file $layout.yaml.";
        QTest::newRow("colour no colour") << "DefaultFont: Courier\n  Color: rainbow\n"
                                          << "base.pdf"
                                          << "out.pdf"
                                          << "'rainbow' is not a valid alpha color value";
    }
    void reportsFailures() {
        QFETCH(QString, layout);
        QFETCH(QString, base);
        QFETCH(QString, output);
        QFETCH(QString, message);
        QDir(m_dir->path()).mkdir(QStringLiteral("folder"));
        WriteFile(path(QStringLiteral("damaged")), "%PDF-1.4\nthis is no PDF at all\n");
        int exitCode = -1;
        Run(QStringLiteral("qpdf"),
            {QStringLiteral("--encrypt"), QStringLiteral("user"), QStringLiteral("owner"),
             QStringLiteral("128"), QStringLiteral("--use-aes=y"), QStringLiteral("--"),
             path(QStringLiteral("base.pdf")), path(QStringLiteral("encrypted"))},
            &exitCode);
        QCOMPARE(exitCode, 0);
        if (!layout.isNull()) WriteFile(path(QStringLiteral("layout.yaml")), layout.toUtf8());
        const QString previous = QStringLiteral("the previous output");
        if (output == u"out.pdf") WriteFile(path(output), previous.toUtf8());

        TMergePDFEngine engine;
        try {
            engine.MergePDF(path(output), path(QStringLiteral("layout.yaml")), path(base), m_game.get(),
                            folder());
            QFAIL("no error");
        } catch (const Exception& error) {
            // "*" stands for any text, "$" for the folder
            qsizetype at = 0;
            for (const QString& part : message.replace(u'$', folder()).split(u'*')) {
                at = error.Message().indexOf(part, at);
                QVERIFY2(at >= 0, qPrintable(error.Message()));
                at += part.size();
            }
        }
        // A failed export leaves what was there before, and no half-written file beside it.
        if (output == u"out.pdf") QCOMPARE(ReadFile(path(output)), previous.toUtf8());
        const QStringList left = QDir(m_dir->path()).entryList(QDir::Files);
        for (const QString& name : left)
            QVERIFY2(!name.contains(u'~') && !name.contains(QLatin1String(".tmp")), qPrintable(name));
    }

    void refusesAnOutputItCannotReplace() {
        if (geteuid() == 0) QSKIP("the superuser may write to any folder");
        const QString locked = path(QStringLiteral("locked"));
        QDir(m_dir->path()).mkdir(QStringLiteral("locked"));
        WriteFile(locked + QStringLiteral("/out.pdf"), "old");
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
        WriteFile(path(QStringLiteral("layout.yaml")), "Items:\n");
        TMergePDFEngine engine;
        QVERIFY_THROWS_EXCEPTION(Exception,
                                 engine.MergePDF(locked + QStringLiteral("/out.pdf"),
                                                 path(QStringLiteral("layout.yaml")),
                                                 path(QStringLiteral("base.pdf")), m_game.get(), folder()));
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(ReadFile(locked + QStringLiteral("/out.pdf")), QByteArray("old"));
    }

    void reportsAnEngineThatDoesNotConnect() {
        struct Refusing : TPDFStamper {
            void Connect() override { throw EConvertError(QStringLiteral("no licence")); }
            int LoadFromFile(const QString&, const QString&) override { return 0; }
            double PageHeight() override { return 0; }
            int AddImageFromFile(const QString&, int) override { return 0; }
            int DrawImage(double, double, double, double) override { return 0; }
            int AddStandardFont(int) override { return 0; }
            int SelectFont(int) override { return 0; }
            int SetTextSize(double) override { return 0; }
            double TextSize() override { return 0; }
            int SetTextColor(double, double, double) override { return 0; }
            int SetTextAlign(int) override { return 0; }
            int DrawText(double, double, const QString&) override { return 0; }
            int DrawTextBox(double, double, double, double, const QString&, int) override { return 0; }
            double FittedTextSize(int, double, double, double, const QString&, int) override { return 0; }
            int DrawQRCode(double, double, double, const QString&, int, int) override { return 0; }
            int SetInformation(int, const QString&) override { return 0; }
            int SaveToFile(const QString&) override { return 0; }
            int LastErrorCode() override { return 0; }
        };
        TMergePDFEngine engine([] { return std::make_unique<Refusing>(); });
        try {
            engine.CheckEngineAvailable();
            QFAIL("no error");
        } catch (const EMergePDFError& error) {
            QCOMPARE(error.Message(), QStringLiteral("Error using the PDF engine: no licence"));
        }
        PDFStampEngine::CheckPDFEngine(); // the real one answers
    }

    void offersTheExportOnceTheEngineAnswers() {
        QXExports::RegisterExport(TQXExportKind::PDF, {});
        ReportsRegistration::RegisterAll();
        QVERIFY(QXExports::HasExport(TQXExportKind::PDF));
    }

    void readsColours_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("color");
        QTest::newRow("hex") << "#FF0000" << 0xFFFF0000u;
        QTest::newRow("hex with alpha") << "#80102030" << 0x80102030u;
        QTest::newRow("x hex") << "x00FF00" << 0xFF00FF00u;
        QTest::newRow("name") << "Navy" << 0xFF000080u;
        QTest::newRow("cla name") << "claRed" << 0xFFFF0000u;
        QTest::newRow("number") << "255" << 0x000000FFu;
    }
    void readsColours() {
        QFETCH(QString, text);
        QFETCH(quint32, color);
        QCOMPARE(PDFStampEngine::StringToAlphaColor(text), color);
    }
};

QTEST_MAIN(tst_PDFStampEngine)
#include "tst_PDFStampEngine.moc"
