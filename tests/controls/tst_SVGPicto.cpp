/*
 * Checks how an SVG graphic is loaded from disk, shared, faded and fitted into a rectangle. Each
 * test writes a small picture into its own temporary directory, hands the path to LoadFromFile or
 * SetFileName, and then looks at the graphic's state or at single pixels of a transparent image it
 * was drawn on. The red source picture is twice as wide as it is high, so a wrong scale or offset
 * shows up as a wrong alpha value.
 */
#include "controls/icons/SVGPicto.h"
#include "controls/icons/VectorSVGFactory.h"

#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// 40 x 20, all red.
const QByteArray kWide = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                         R"(<rect width="40" height="20" fill="#ff0000"/></svg>)";

// Returns the path even when the file could not be opened; loading from it then fails in the test
// itself. The directory must outlive the use of the path, since QTemporaryDir removes its contents
// when destroyed.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return path;
}

QImage draw(TGraphic& graphic, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so the alpha checks beside the picture depend on this
    // fill.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    graphic.Draw(painter, QRect(QPoint(0, 0), size));
    return image;
}

int alphaAt(const QImage& image, int x, int y) {
    return qAlpha(image.pixel(x, y));
}

} // namespace

class tst_SVGPicto : public QObject {
    Q_OBJECT
private slots:
    void opensSvgFilesThroughThePictureFormats() {
        QCOMPARE(NVGraphicUtils::FileFormatDescription(QStringLiteral("svg")),
                 QStringLiteral("Scalable Vector Graphics"));
        QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("wide.SVG"), kWide);
        std::unique_ptr<TGraphic> graphic = NVGraphicUtils::NewGraphicForFile(path);
        QVERIFY(dynamic_cast<TSVGGraphic*>(graphic.get()) != nullptr);
        // The file name only selects the class, whatever the case of its extension; the content
        // arrives with LoadFromFile.
        QVERIFY(graphic->Empty());
        graphic->LoadFromFile(path);
        QCOMPARE(graphic->Width(), 40);
        QCOMPARE(graphic->Height(), 20);
        QCOMPARE(NVGraphicUtils::NewGraphicForFile(QStringLiteral("photo.tga")), nullptr);
    }

    // A file that is no picture is reported, not shown as an empty picture.
    void brokenFileRaises() {
        QTemporaryDir dir;
        TSVGGraphic graphic;
        QVERIFY_THROWS_EXCEPTION(
            ESVGException, graphic.LoadFromFile(writeFile(dir, QStringLiteral("x.svg"), "<html></html")));
        QVERIFY_THROWS_EXCEPTION(EFOpenError, graphic.LoadFromFile(dir.filePath(QStringLiteral("none.svg"))));
        // Neither failure leaves a partly loaded document behind, and drawing the empty graphic
        // paints nothing instead of raising.
        QVERIFY(graphic.Empty());
        QCOMPARE(draw(graphic, {10, 10}).pixel(5, 5), qRgba(0, 0, 0, 0));
    }

    void assignSharesTheDocument() {
        QTemporaryDir dir;
        TSVGGraphic first;
        first.LoadFromFile(writeFile(dir, QStringLiteral("a.svg"), kWide));
        TSVGGraphic second;
        QSignalSpy changed(&second, &TGraphic::changed);
        second.Assign(first);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!second.Empty());
        // Clearing the first graphic empties the second as well, because Assign passes on the same
        // document and not a copy.
        first.Clear();
        QVERIFY(second.Empty());
    }

    void opacity_data() {
        QTest::addColumn<int>("opacity");
        QTest::addColumn<int>("alpha");
        QTest::newRow("opaque") << 255 << 255;
        QTest::newRow("half") << 128 << 128;
    }
    void opacity() {
        QFETCH(int, opacity);
        QTemporaryDir dir;
        TSVGGraphic graphic;
        graphic.LoadFromFile(writeFile(dir, QStringLiteral("a.svg"), kWide));
        graphic.SetOpacity(quint8(opacity));
        const int drawn = alphaAt(draw(graphic, {40, 20}), 20, 10);
        QFETCH(int, alpha);
        // Blending may round by one step, so 127 to 129 passes for an opacity of 128.
        QVERIFY2(qAbs(drawn - alpha) <= 1, qPrintable(QString::number(drawn)));
    }

    void fileNameLoadsOnlyANewName() {
        QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("a.svg"), kWide);
        TSVGGraphic graphic;
        graphic.SetFileName(path);
        QVERIFY(!graphic.Empty());
        const qint64 parses = TVectorSVG::ParseCount();
        // The name is unchanged, so nothing is parsed again. Clear also resets the name, which is
        // why the same path counts as new further down.
        graphic.SetFileName(path);
        QCOMPARE(TVectorSVG::ParseCount(), parses);
        graphic.Clear();
        QCOMPARE(graphic.FileName(), QString());
        graphic.SetFileName(path);
        QVERIFY(!graphic.Empty());
        QCOMPARE(graphic.FileName(), path);
    }

    void drawsProportionallyCentred() {
        QTemporaryDir dir;
        TSVGGraphic graphic;
        graphic.LoadFromFile(writeFile(dir, QStringLiteral("a.svg"), kWide));
        // 40 x 20 in 60 x 60: 60 x 30 from row 15 to row 44.
        const QImage image = draw(graphic, {60, 60});
        // The smaller of 60 / 40 and 60 / 20 sets the scale to 1.5, so the picture reaches both
        // side edges and the 30 spare rows are split evenly above and below.
        QCOMPARE(alphaAt(image, 30, 14), 0);
        QCOMPARE(alphaAt(image, 30, 15), 255);
        QCOMPARE(alphaAt(image, 30, 44), 255);
        QCOMPARE(alphaAt(image, 30, 45), 0);
        QCOMPARE(alphaAt(image, 0, 30), 255);
        QCOMPARE(alphaAt(image, 59, 30), 255);
    }
};

QTEST_MAIN(tst_SVGPicto)
#include "tst_SVGPicto.moc"
