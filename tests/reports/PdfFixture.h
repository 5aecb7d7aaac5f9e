#pragma once

#include "common/TestFiles.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// What the stamping tests share: a one-page A4 base PDF written byte by byte, and the readings of a
// stamped document through the poppler, qpdf and zbar programs.
namespace PdfFixture {

constexpr double PageWidth = 595;
constexpr double PageHeight = 842;

// A one-page A4 document (or of another media box) whose content scales everything it draws after it by
// 2 and never restores the state: a stamp that inherited it would land twice as far from the origin.
inline QByteArray BasePdf(const QByteArray& mediaBox = "0 0 595 842") {
    const QByteArray content = "2 0 0 2 0 0 cm\n0.5 w 10 10 m 100 10 l S\n";
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [" + mediaBox + "] /Contents 4 0 R /Resources << >> >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// Runs a program to its end; its standard output, and its exit code in exitCode.
inline QString Run(const QString& program, const QStringList& arguments, int* exitCode = nullptr) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    if (exitCode) *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A word as pdftotext places it, in points from the page's upper left corner.
struct Word {
    QString Text;
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
};

// A printed page: its size in points and its words.
struct Page {
    double Width = 0, Height = 0;
    QList<Word> Words;
};

// A word and its box, for a test's message: "Lions" (72.0,100.5)-(98.3,110.9).
inline QString Describe(const Word& word) {
    return QStringLiteral("\"%1\" (%2,%3)-(%4,%5)")
        .arg(word.Text)
        .arg(word.XMin, 0, 'f', 1)
        .arg(word.YMin, 0, 'f', 1)
        .arg(word.XMax, 0, 'f', 1)
        .arg(word.YMax, 0, 'f', 1);
}

// Whether one word is printed over the other. A word's box reaches from its font's highest ascent to
// its lowest descent, which the lines of a paragraph share a little of: a word over another covers more
// of it.
inline bool IsOver(const Word& a, const Word& b) {
    const double across = std::min(a.XMax, b.XMax) - std::max(a.XMin, b.XMin);
    const double down = std::min(a.YMax, b.YMax) - std::max(a.YMin, b.YMin);
    return across > 1 && down > std::min(a.YMax - a.YMin, b.YMax - b.YMin) / 4;
}

// Every page of the document, in order.
inline QList<Page> Pages(const QString& pdf) {
    const QString html =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression pattern(QStringLiteral(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<Page> pages;
    for (auto it = pattern.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength(1) > 0) {
            pages.append({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
            continue;
        }
        if (pages.isEmpty()) continue;
        QString text = m.captured(7);
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        pages.last().Words.append({text, m.captured(3).toDouble(), m.captured(4).toDouble(),
                                   m.captured(5).toDouble(), m.captured(6).toDouble()});
    }
    return pages;
}

// How many points tall pdftotext makes a word's box for each point of its type size, by font name (its
// subset tag left out): the box reaches from the font's ascent to its descent, which poppler reads from
// the font's descriptor (in thousandths of the type size; 0.95 and -0.35 in place of a value it cannot
// trust, none or out of range) or, for a standard font named without a descriptor, from that font's own
// metrics (Helvetica 0.718 and -0.207 ...). Fonts differ in it: DejaVu Sans 1.164, Liberation Sans
// 1.117, Helvetica 0.925.
inline QMap<QString, double> FontSpans(const QString& pdf) {
    const QJsonObject objects =
        QJsonDocument::fromJson(
            Run(QStringLiteral("qpdf"), {QStringLiteral("--json=2"), QStringLiteral("--json-key=qpdf"), pdf})
                .toUtf8())
            .object()[QStringLiteral("qpdf")][1]
            .toObject();
    const auto part = [](double thousandths, double otherwise) {
        const double value = qAbs(thousandths) / 1000;
        return value > 0 && value < 3 ? value : otherwise;
    };
    static const QRegularExpression subsetTag(QStringLiteral("^/([A-Z]{6}\\+)?"));
    QMap<QString, double> spans;
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        const QJsonObject font = it.value()[QStringLiteral("value")].toObject();
        if (font[QStringLiteral("/Type")].toString() != u"/Font") continue;
        const QString subtype = font[QStringLiteral("/Subtype")].toString();
        // a composite font's span is its descendant's; a drawn font's is in its drawings
        if (subtype == u"/Type0" || subtype == u"/Type3") continue;
        const QString name = font[QStringLiteral("/BaseFont")].toString().remove(subsetTag);
        if (font.contains(QStringLiteral("/FontDescriptor"))) {
            const QJsonObject descriptor =
                objects[QStringLiteral("obj:") + font[QStringLiteral("/FontDescriptor")].toString()]
                       [QStringLiteral("value")]
                           .toObject();
            spans.insert(name, part(descriptor[QStringLiteral("/Ascent")].toDouble(), 0.95) +
                                   part(descriptor[QStringLiteral("/Descent")].toDouble(), 0.35));
        } else {
            spans.insert(name, name.startsWith(u"Helvetica") || name.startsWith(u"Arial") ? 0.718 + 0.207
                               : name.startsWith(u"Times")                                ? 0.683 + 0.217
                               : name.startsWith(u"Courier")                              ? 0.629 + 0.157
                                                                                          : 0.95 + 0.35);
        }
    }
    return spans;
}

// The type size of each word of the pages (as Pages reads them from the document), in points: its box's
// height over the span of its font, the font of the run of text (as pdftohtml sets the page out) the
// word stands in. A word in no run is given the document's smallest span, which never reads it smaller
// than it is.
inline QList<QList<double>> TypeSizes(const QString& pdf, const QList<Page>& pages) {
    const QMap<QString, double> spans = FontSpans(pdf);
    const double smallest = spans.isEmpty() ? 1 : *std::min_element(spans.begin(), spans.end());
    struct TextRun {
        double Left, Top, Right, Bottom;
        double Span;
    };
    QList<QList<TextRun>> runs;
    QMap<QString, double> fontSpans; // by the id pdftohtml gives the font
    static const QRegularExpression pattern(QStringLiteral(
        R"re(<page number="|<fontspec id="(\d+)"[^>]* family="([^"]*)"|<text top="(-?\d+)" left="(-?\d+)" width="(\d+)" height="(\d+)" font="(\d+)")re"));
    static const QRegularExpression subsetTag(QStringLiteral("^[A-Z]{6}\\+"));
    const QString xml =
        Run(QStringLiteral("pdftohtml"),
            {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-q"), QStringLiteral("-stdout"),
             QStringLiteral("-zoom"), QStringLiteral("1"), QStringLiteral("-fontfullname"), pdf});
    for (auto it = pattern.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength(1) > 0) {
            fontSpans.insert(m.captured(1), spans.value(QString(m.captured(2)).remove(subsetTag), smallest));
        } else if (m.capturedLength(3) > 0) {
            if (runs.isEmpty()) continue;
            const double left = m.captured(4).toDouble(), top = m.captured(3).toDouble();
            runs.last().append({left, top, left + m.captured(5).toDouble(), top + m.captured(6).toDouble(),
                                fontSpans.value(m.captured(7), smallest)});
        } else {
            runs.append(QList<TextRun>());
        }
    }
    QList<QList<double>> sizes;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        sizes.append(QList<double>());
        for (const Word& word : pages[p].Words) {
            // the run that covers most of the word (both are set out in whole points)
            double span = smallest, covered = 0;
            for (const TextRun& run : runs.value(p)) {
                const double across = std::min(run.Right + 1, word.XMax) - std::max(run.Left - 1, word.XMin);
                const double down = std::min(run.Bottom + 1, word.YMax) - std::max(run.Top - 1, word.YMin);
                if (across > 0 && down > 0 && across * down > covered) {
                    covered = across * down;
                    span = run.Span;
                }
            }
            sizes.last().append((word.YMax - word.YMin) / span);
        }
    }
    return sizes;
}

// The words of every page, one after the other.
inline QList<Word> Words(const QString& pdf) {
    QList<Word> words;
    for (const Page& page : Pages(pdf))
        words += page.Words;
    return words;
}

inline QString Text(const QString& pdf) {
    QStringList texts;
    for (const Word& word : Words(pdf))
        texts.append(word.Text);
    return texts.join(u' ');
}

// pdfinfo's lines as key and value, dates as the document writes them.
inline QMap<QString, QString> Info(const QString& pdf) {
    QMap<QString, QString> info;
    for (const QString& line :
         Run(QStringLiteral("pdfinfo"), {QStringLiteral("-rawdates"), pdf}).split(u'\n')) {
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0) info.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return info;
}

// The page drawn at 72 dots per inch (one pixel per point) or finer.
inline QImage Render(const QString& pdf, int dpi = 72) {
    const QString prefix = pdf + QStringLiteral(".render");
    Run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-singlefile"), pdf, prefix});
    const QImage image(prefix + QStringLiteral(".png"));
    QFile::remove(prefix + QStringLiteral(".png"));
    return image;
}

// The texts of the QR codes zbarimg finds on the page, one per line.
inline QString QRCodes(const QString& pdf) {
    const QString png = pdf + QStringLiteral(".qr.png");
    Render(pdf, 150).save(png);
    const QString codes =
        Run(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png});
    QFile::remove(png);
    return codes.trimmed();
}

// A font as pdffonts lists it: its name (a subset's begins with six capitals and "+"), and whether it is
// embedded, a subset, and maps its codes back to text.
struct Font {
    QString Name;
    bool Embedded = false, Subset = false, Unicode = false;
};

inline QList<Font> Fonts(const QString& pdf) {
    QList<Font> fonts;
    const QStringList lines = Run(QStringLiteral("pdffonts"), {pdf}).split(u'\n', Qt::SkipEmptyParts);
    // Two heading lines; the type may be two words, so the flags are counted from the end: emb, sub, uni,
    // then the object number and generation.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList columns = lines[i].split(u' ', Qt::SkipEmptyParts);
        if (columns.size() < 7) continue;
        const auto yes = [&](qsizetype fromEnd) { return columns[columns.size() - fromEnd] == u"yes"; };
        fonts.append({columns.first(), yes(5), yes(4), yes(3)});
    }
    return fonts;
}

// The object number of each picture drawn on the page, in drawing order (their masks left out).
inline QList<int> ImageObjects(const QString& pdf) {
    QList<int> objects;
    const QStringList lines =
        Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n', Qt::SkipEmptyParts);
    // page num type width height color comp bpc enc interp object ID ...
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList columns = lines[i].split(u' ', Qt::SkipEmptyParts);
        if (columns.size() > 10 && columns[2] == u"image") objects.append(columns[10].toInt());
    }
    return objects;
}

// qpdf finds nothing to complain about.
inline bool CheckClean(const QString& pdf) {
    int exitCode = -1;
    Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &exitCode);
    return exitCode == 0;
}

} // namespace PdfFixture
