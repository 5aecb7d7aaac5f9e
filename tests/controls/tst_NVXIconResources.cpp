#include "controls/base/NVXIconResources.h"

#include "PaintedCentre.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QSvgRenderer>
#include <QTest>
#include <QXmlStreamReader>

namespace {

QStringList resourceLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Drawings are compared at this size, each moved so that its painted centre falls on the middle: the
// font keeps its own margins around a drawing, the picture those of its view box.
constexpr int kCompareSize = 48;

QImage transparentImage() {
    QImage image(kCompareSize, kCompareSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Paints twice: once to learn where the painting's centre lies, then moved by what it misses the middle by.
template <typename Paint> QImage centred(Paint paint, QPointF first) {
    QImage image = transparentImage();
    const auto paintAt = [&](QPointF offset) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(offset);
        paint(painter);
    };
    paintAt(first);
    paintAt(first + QPointF(kCompareSize, kCompareSize) / 2 - PaintedCentre(image));
    return image.convertToFormat(QImage::Format_Alpha8);
}

QImage centredPicture(const QString& name) {
    QSvgRenderer renderer(NVXIconResources::SvgResource(name));
    return centred(
        [&](QPainter& painter) { renderer.render(&painter, QRectF(0, 0, kCompareSize, kCompareSize)); },
        QPointF());
}

// An empty picture when the font maps the code point to no glyph.
QImage centredGlyph(const QRawFont& font, char32_t point) {
    const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&point, 1));
    if (glyphs.size() != 1 || glyphs.first() == 0)
        return transparentImage().convertToFormat(QImage::Format_Alpha8);
    QPainterPath path = font.pathForGlyph(glyphs.first());
    path.setFillRule(Qt::WindingFill);
    return centred([&](QPainter& painter) { painter.fillPath(path, Qt::black); },
                   QPointF(kCompareSize, kCompareSize) / 2 - path.boundingRect().center());
}

// How alike two drawings are: the coverage both share over the coverage either has (1 = the same).
double likeness(const QImage& a, const QImage& b) {
    qint64 shared = 0, either = 0;
    for (int row = 0; row < a.height(); ++row) {
        const uchar* lineA = a.constScanLine(row);
        const uchar* lineB = b.constScanLine(row);
        for (int column = 0; column < a.width(); ++column) {
            shared += qMin(lineA[column], lineB[column]);
            either += qMax(lineA[column], lineB[column]);
        }
    }
    return either > 0 ? double(shared) / double(either) : 0;
}

// How many pixels a painting of the given size covered at least half.
int paintedPixels(const QString& name, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(NVXIconResources::SvgResource(name));
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    int count = 0;
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column)
            count += qAlpha(image.pixel(column, row)) > 127 ? 1 : 0;
    return count;
}

// The drawing an SVG of the set shows, as the set names it in the root element's id ("mdi-<name>").
QString drawingName(const QString& resource) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement()) return {};
    return xml.attributes().value(QStringLiteral("id")).toString().remove(QStringLiteral("mdi-"));
}

} // namespace

class TestNVXIconResources : public QObject {
    Q_OBJECT
    QStringList m_names;
    QRawFont m_font;
    QHash<char32_t, QImage> m_glyphs;   // every listed code point's glyph, centred
    QHash<QString, QImage> m_pictures;  // every name's picture, centred
    QHash<QString, QString> m_drawings; // the drawing every name's picture shows

    void addNameRows() {
        QTest::addColumn<QString>("name");
        for (const QString& name : std::as_const(m_names))
            QTest::newRow(qPrintable(name)) << name;
    }

private slots:
    void initTestCase() {
        QVERIFY(NVXIconResources::EnsureLoaded());
        QVERIFY(NVXIconResources::EnsureLoaded());
        m_names = resourceLines(QStringLiteral(":/icons/mdi/names.txt"));
        QVERIFY(!m_names.isEmpty());
        QFont font(NVXIconResources::IconFontFamily());
        font.setPixelSize(kCompareSize);
        QCOMPARE(QFontInfo(font).family(), NVXIconResources::IconFontFamily());
        m_font = QRawFont::fromFont(font);
        QVERIFY(m_font.isValid());
        QCOMPARE(m_font.familyName(), NVXIconResources::IconFontFamily());
        for (const QString& name : std::as_const(m_names)) {
            const char32_t point = NVXIconResources::CodePoint(name);
            if (!m_glyphs.contains(point)) m_glyphs.insert(point, centredGlyph(m_font, point));
            m_pictures.insert(name, centredPicture(name));
            m_drawings.insert(name, drawingName(NVXIconResources::SvgResource(name)));
        }
    }

    // One name a line, sorted and unrepeated, and the code point table lists exactly those names.
    void namesAndCodePointTableAgree() {
        for (qsizetype i = 1; i < m_names.size(); ++i)
            QVERIFY2(m_names[i - 1] < m_names[i], qPrintable(m_names[i]));
        QStringList tableNames;
        for (const QString& line : resourceLines(QStringLiteral(":/icons/mdi/codepoints.txt")))
            tableNames << line.section(u'\t', 0, 0);
        QCOMPARE(tableNames, m_names);
    }

    void pictureParsesAndPaints_data() { addNameRows(); }
    void pictureParsesAndPaints() {
        QFETCH(QString, name);
        QVERIFY(QFile::exists(NVXIconResources::SvgResource(name)));
        QVERIFY(QSvgRenderer(NVXIconResources::SvgResource(name)).isValid());
        const int painted = paintedPixels(name, 24);
        QVERIFY(painted > 0);
        QVERIFY(painted < 24 * 24);
    }

    // The seven names the set does not hold show the drawings chosen for them; every other name shows
    // its own drawing.
    void pictureShowsItsDrawing_data() { addNameRows(); }
    void pictureShowsItsDrawing() {
        static const QHash<QString, QString> substituted = {{"cell_phone", "cellphone"},
                                                            {"dashboard", "view-dashboard"},
                                                            {"file-pdf", "file-pdf-box"},
                                                            {"hand-left", "hand-back-left"},
                                                            {"hand-right", "hand-back-right"},
                                                            {"whole-page", "fit-to-page-outline"},
                                                            {"page-width", "arrow-expand-horizontal"}};
        QFETCH(QString, name);
        QCOMPARE(m_drawings.value(name), substituted.value(name, name));
    }

    // The name's code point has a glyph in the registered font, and that glyph is the name's drawing: it
    // is nearly the picture, more like it than any other listed glyph, and more like it than any other
    // drawing's picture (some drawings are close: "information" and "alert-circle" differ by a flipped
    // mark, so only the comparison both ways tells a code point taken from the other one).
    void glyphIsThePicture_data() { addNameRows(); }
    void glyphIsThePicture() {
        QFETCH(QString, name);
        const char32_t point = NVXIconResources::CodePoint(name);
        QVERIFY(point != 0);
        QVERIFY(m_font.supportsCharacter(point));
        QVERIFY(QFontMetrics(QFont(NVXIconResources::IconFontFamily())).inFontUcs4(point));

        const QImage picture = m_pictures.value(name);
        const QImage glyph = m_glyphs.value(point);
        const double alike = likeness(picture, glyph);
        QVERIFY2(alike > 0.95, qPrintable(QString::number(alike)));
        for (auto other = m_glyphs.cbegin(); other != m_glyphs.cend(); ++other) {
            if (other.key() != point && likeness(picture, other.value()) >= alike)
                QFAIL(qPrintable(QStringLiteral("the glyph U+%1 is as like").arg(uint(other.key()), 0, 16)));
        }
        for (auto other = m_pictures.cbegin(); other != m_pictures.cend(); ++other) {
            if (m_drawings.value(other.key()) != m_drawings.value(name) &&
                likeness(other.value(), glyph) >= alike)
                QFAIL(qPrintable(QStringLiteral("the picture of %1 is as like").arg(other.key())));
        }
    }

    void unknownNamesHaveNoCodePoint_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("not in the set") << QStringLiteral("not-an-icon");
        QTest::newRow("other case") << QStringLiteral("Basketball");
        QTest::newRow("trailing blank") << QStringLiteral("basketball ");
        QTest::newRow("a drawing not vendored") << QStringLiteral("view-dashboard");
    }
    void unknownNamesHaveNoCodePoint() {
        QFETCH(QString, name);
        QCOMPARE(NVXIconResources::CodePoint(name), char32_t(0));
    }
};

QTEST_MAIN(TestNVXIconResources)
#include "tst_NVXIconResources.moc"
