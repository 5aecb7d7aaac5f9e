/*
 * Tests SVG pictures through the interface that the shared factory hands out: size, emptiness,
 * colouring, loading, saving and the pixels that a paint leaves. The drawing cases build a picture
 * from one of two small sources, paint it into a transparent image and read single pixels back.
 * Each test makes its own pictures, so the settings of one do not reach the next. The parse
 * counter is shared by the whole class, so it is compared as a difference.
 */
#include "controls/style/StyleServices.h"
#include "controls/icons/SVGInterfaces.h"
#include "controls/icons/VectorSVGFactory.h"

#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A 48 x 24 picture: the left half has no fill of its own (it takes the root's), the right half is blue.
const QString kTwoHalves = QStringLiteral(
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="24" viewBox="0 0 48 24">)"
    R"(<rect x="0" y="0" width="24" height="24"/><rect x="24" y="0" width="24" height="24" fill="#0000ff"/></svg>)");

const QString kRedSquare = QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                                          R"(<rect width="10" height="10" fill="#ff0000"/></svg>)");

ISVGRef newSvg(const QString& source) {
    ISVGRef svg = SVGInterfaces::SharedSVGFactory().NewSvg();
    svg->SetSource(source);
    return svg;
}

// Starts from a fully transparent canvas, so a pixel that the picture does not cover reads back
// with alpha 0; the placement and bad source tests depend on this. The canvas may be larger than
// the target, which lets a test look just outside the painted area.
QImage paint(ISVG& svg, QSize canvas, const QRectF& target, bool keepAspectRatio = true) {
    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.PaintTo(painter, target, keepAspectRatio);
    return image;
}

// Goes through fromRgba because the QColor constructor that takes a QRgb ignores alpha, and a
// transparent pixel would then look opaque. QImage::pixel already undoes the premultiplication, so
// half-transparent red reads as red with a lower alpha.
QColor at(const QImage& image, int x, int y) {
    return QColor::fromRgba(image.pixel(x, y));
}

} // namespace

class tst_VectorSVG : public QObject {
    Q_OBJECT
private slots:
    void sizeAndEmptiness() {
        const ISVGRef svg = SVGInterfaces::SharedSVGFactory().NewSvg();
        QVERIFY(svg->IsEmpty());
        svg->SetSource(kTwoHalves);
        QCOMPARE(svg->Width(), 48.0f);
        QCOMPARE(svg->Height(), 24.0f);
        QVERIFY(!svg->IsEmpty());
        // An empty text keeps the last document; Clear empties it.
        svg->SetSource(QString());
        QVERIFY(!svg->IsEmpty());
        QCOMPARE(svg->Width(), 48.0f);
        // The kept document still takes a root colour and gives it back.
        svg->SetApplyFixedColorToRootOnly(true);
        svg->SetFixedColor(clRed);
        // Pixel (12, 12) lies in the left half, so it follows the root: red while the colour is
        // set, then SVG's default black once clDefault takes it away.
        QCOMPARE(at(paint(*svg, {48, 24}, QRectF(0, 0, 48, 24)), 12, 12), QColor(Qt::red));
        svg->SetFixedColor(clDefault);
        QCOMPARE(at(paint(*svg, {48, 24}, QRectF(0, 0, 48, 24)), 12, 12), QColor(Qt::black));
        svg->Clear();
        QVERIFY(svg->IsEmpty());
    }

    void badSourceRaisesAndDrawsNothing() {
        const ISVGRef svg = newSvg(kRedSquare);
        const QString bad = QStringLiteral("<svg><unclosed></svg");
        try {
            svg->SetSource(bad);
            QFAIL("no exception");
        } catch (const ESVGException& e) {
            QCOMPARE(e.Message(), QStringLiteral("Error parsing SVG"));
        }
        // The rejected text still becomes the source and the picture counts as empty, but the
        // width stays 10 from the red square loaded before. Whether there is something to draw is
        // told by IsEmpty, not by the size.
        QCOMPARE(svg->Source(), bad);
        QVERIFY(svg->IsEmpty());
        QCOMPARE(svg->Width(), 10.0f);
        QCOMPARE(at(paint(*svg, {10, 10}, QRectF(0, 0, 10, 10)), 5, 5).alpha(), 0);
    }

    void sameSourceParsesOnceAndPaintsParseNothing() {
        const qint64 before = TVectorSVG::ParseCount();
        const ISVGRef svg = newSvg(kTwoHalves);
        svg->SetSource(kTwoHalves);
        // The second SetSource gets the text already held and parses nothing, so the two calls add
        // one parse.
        QCOMPARE(TVectorSVG::ParseCount() - before, 1);
        // Opacity, grey scale and a colour for every pixel work on the drawn pixels, never on the document.
        for (int i = 0; i < 5; ++i) {
            svg->SetOpacity(0.2f * i);
            svg->SetGrayScale(i % 2 == 0);
            svg->SetFixedColor(i == 3 ? clRed : clDefault);
            paint(*svg, {48, 24}, QRectF(0, 0, 48, 24));
        }
        QCOMPARE(TVectorSVG::ParseCount() - before, 1);
        // The root's own colour changes the document once, not on every paint.
        svg->SetApplyFixedColorToRootOnly(true);
        svg->SetFixedColor(clRed);
        for (int i = 0; i < 5; ++i)
            paint(*svg, {48, 24}, QRectF(0, 0, 48, 24));
        // One parse for the source and one for the red root make 2; a parse on each of the five
        // paints would make 6.
        QCOMPARE(TVectorSVG::ParseCount() - before, 2);
    }

    void grayScaleAndFixedColorExcludeEachOther() {
        const ISVGRef svg = newSvg(kRedSquare);
        svg->SetFixedColor(clLime);
        svg->SetGrayScale(true);
        // The later setting wins: turning grey on resets the colour to clDefault, and setting a
        // colour turns grey off.
        QCOMPARE(svg->FixedColor(), clDefault);
        svg->SetFixedColor(clBlue);
        QVERIFY(!svg->GrayScale());
        QCOMPARE(svg->FixedColor(), clBlue);
    }

    void systemColorReadsBackResolved() {
        const ISVGRef svg = newSvg(kRedSquare);
        svg->SetFixedColor(clBtnFace);
        TStyleServices& styles = TStyleServices::Instance();
        const QColor face = styles.StyleColor(clBtnFace, styles.ActiveStyleName());
        // The getter answers the plain RGB value that the active style has for clBtnFace, so the
        // system constant passed in cannot be read back.
        QCOMPARE(svg->FixedColor(), RGB(face.red(), face.green(), face.blue()));
        QVERIFY(!IsSystemColor(svg->FixedColor()));
    }

    void saveAndLoadRoundTrip() {
        // The é takes two bytes in UTF-8, so the comparisons of the source also fail if saving and
        // loading disagree on the encoding.
        const ISVGRef svg = newSvg(kTwoHalves + QStringLiteral("<!-- é -->"));
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        svg->SaveToStream(buffer);
        // Saving leaves the buffer at its end and loading starts at the current position, so
        // without this seek there would be nothing to read.
        buffer.seek(0);
        const ISVGRef copy = SVGInterfaces::SharedSVGFactory().NewSvg();
        copy->LoadFromStream(buffer);
        QCOMPARE(copy->Source(), svg->Source());
        QCOMPARE(copy->Width(), 48.0f);

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("icon.svg"));
        svg->SaveToFile(file);
        const ISVGRef fromFile = SVGInterfaces::SharedSVGFactory().NewSvg();
        fromFile->LoadFromFile(file);
        QCOMPARE(fromFile->Source(), svg->Source());
        QVERIFY_THROWS_EXCEPTION(EFOpenError,
                                 fromFile->LoadFromFile(dir.filePath(QStringLiteral("none.svg"))));
    }

    // A document embedded behind other data is read from where the stream stands, and a stream
    // without a readable document raises as a bad source text does.
    void loadFromStreamReadsFromItsPositionAndRaises() {
        QBuffer buffer;
        buffer.setData("HEAD" + kRedSquare.toUtf8());
        buffer.open(QIODevice::ReadOnly);
        buffer.seek(4);
        const ISVGRef svg = SVGInterfaces::SharedSVGFactory().NewSvg();
        svg->LoadFromStream(buffer);
        QCOMPARE(svg->Source(), kRedSquare);

        QBuffer junk;
        junk.setData("not a picture");
        junk.open(QIODevice::ReadOnly);
        QVERIFY_THROWS_EXCEPTION(ESVGException, svg->LoadFromStream(junk));
        QVERIFY(svg->IsEmpty());
    }

    void paintRectangleRoundsSizeAndPlace() {
        const ISVGRef svg = newSvg(kRedSquare);
        // 32.4 x 16.5 becomes a 32 x 16 buffer, blended at (10.2, 20.25) rounded: (10, 20).
        const QImage image = paint(*svg, {60, 60}, QRectF(10, 20, 32.4, 16.5), false);
        // The offsets are half of what rounding cut off: (32.4 - 32) / 2 = 0.2 and (16.5 - 16) / 2
        // = 0.25. With 32 columns from 10 and 16 rows from 20 the last painted pixel is (41, 35);
        // the transparent checks look one pixel beyond each side.
        QCOMPARE(at(image, 10, 20), QColor(Qt::red));
        QCOMPARE(at(image, 41, 35), QColor(Qt::red));
        QCOMPARE(at(image, 42, 20).alpha(), 0);
        QCOMPARE(at(image, 10, 36).alpha(), 0);
        QCOMPARE(at(image, 9, 20).alpha(), 0);
        QCOMPARE(at(image, 10, 19).alpha(), 0);
    }

    void fittedPictureIsCentred() {
        const ISVGRef svg = newSvg(kTwoHalves);
        // The width limits the scale: at 100 / 48 the height becomes 24 * 100 / 48 = 50, which
        // leaves 25 empty rows above and below. The picture covers rows 25 to 74 and its halves
        // meet at x = 50.
        const QImage image = paint(*svg, {100, 100}, QRectF(0, 0, 100, 100));
        QCOMPARE(at(image, 50, 24).alpha(), 0);
        QCOMPARE(at(image, 25, 25), QColor(Qt::black));
        QCOMPARE(at(image, 75, 74), QColor(Qt::blue));
        QCOMPARE(at(image, 50, 75).alpha(), 0);
        QCOMPARE(at(image, 0, 50), QColor(Qt::black));
        QCOMPARE(at(image, 99, 50), QColor(Qt::blue));
    }

    void colouring_data() {
        QTest::addColumn<TColor>("color");
        QTest::addColumn<bool>("rootOnly");
        QTest::addColumn<bool>("gray");
        QTest::addColumn<QColor>("left");
        QTest::addColumn<QColor>("right");
        // qGray weighs red, green and blue 11, 16 and 5 out of 32, so pure blue gives 255 * 5 / 32
        // = 39 in whole numbers.
        const QColor grayOfBlue(qGray(0, 0, 255), qGray(0, 0, 255), qGray(0, 0, 255));
        QTest::newRow("own colours") << clDefault << false << false << QColor(Qt::black) << QColor(Qt::blue);
        QTest::newRow("every pixel") << clRed << false << false << QColor(Qt::red) << QColor(Qt::red);
        QTest::newRow("root only") << clRed << true << false << QColor(Qt::red) << QColor(Qt::blue);
        // clNone acts as clDefault does: in both modes the picture keeps its own colours.
        QTest::newRow("clNone root only") << clNone << true << false << QColor(Qt::black) << QColor(Qt::blue);
        QTest::newRow("clNone every pixel")
            << clNone << false << false << QColor(Qt::black) << QColor(Qt::blue);
        QTest::newRow("grey") << clDefault << false << true << QColor(Qt::black) << grayOfBlue;
    }
    void colouring() {
        QFETCH(TColor, color);
        QFETCH(bool, rootOnly);
        QFETCH(bool, gray);
        const ISVGRef svg = newSvg(kTwoHalves);
        // Each case starts from another colouring, so going back to the untouched document is covered.
        svg->SetApplyFixedColorToRootOnly(true);
        svg->SetFixedColor(clLime);
        // Draws the lime root before the row's settings arrive, so lime left behind would show in
        // the left half.
        paint(*svg, {48, 24}, QRectF(0, 0, 48, 24));
        svg->SetApplyFixedColorToRootOnly(rootOnly);
        svg->SetFixedColor(color);
        // Passing false must leave the colour just set in place, or the clRed rows would lose
        // their red.
        svg->SetGrayScale(gray);
        const QImage image = paint(*svg, {48, 24}, QRectF(0, 0, 48, 24));
        QTEST(at(image, 12, 12), "left");
        QTEST(at(image, 36, 12), "right");
    }

    void opacityScalesAlpha() {
        const ISVGRef svg = newSvg(kRedSquare);
        svg->SetOpacity(0.5f);
        const QColor pixel = at(paint(*svg, {10, 10}, QRectF(0, 0, 10, 10)), 5, 5);
        // Half of 255 is 127.5, so the tolerance accepts 127 to 129, whichever way the blend
        // rounds.
        QVERIFY2(qAbs(pixel.alpha() - 128) <= 1, qPrintable(QString::number(pixel.alpha())));
    }
};

QTEST_MAIN(tst_VectorSVG)
#include "tst_VectorSVG.moc"
