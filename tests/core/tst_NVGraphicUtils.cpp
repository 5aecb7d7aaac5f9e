/*
 * Checks how picture formats are recognised from raw bytes, loaded into a QImage and listed in
 * file filters, and how colours are converted, contrasted and resolved through the palette. The
 * helpers build the input in memory, so a test hands a QBuffer to the detection or loading
 * functions and needs no picture files. The reader registry, the application palette and the
 * current language are shared by the whole process. Tests that change the registry or the palette
 * put it back through a scope guard, because the other tests rely on the usual state.
 */
#include "core/NVGraphicUtils.h"

#include "core/NVMultiLanguage.h"
#include "platform/Exceptions.h"

#include "../common/Failure.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QScopeGuard>
#include <QTest>

using namespace NVGraphicUtils;

namespace {

// Goes through hex digits because many signatures hold zero bytes, at which a QByteArray built
// from a plain C string would end.
QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

// A bitmap behind the 8-byte header of a database graphic field: a marker and the size of the rest.
QByteArray behindHeader(const QByteArray& picture, qint32 sizeDelta = 0) {
    // Unsigned, so that the shifts below move plain bits whatever the sum is.
    const quint32 size = quint32(picture.size() + sizeDelta);
    QByteArray header = hex("01000001");
    for (int shift = 0; shift < 32; shift += 8)
        header.append(char((size >> shift) & 0xFF));
    return header + picture;
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The last pixel differs from the rest, so a test that finds it at (2, 1) knows that rows and
// columns were read in the right order. Its red and blue values differ too, which would reveal
// swapped channels.
QImage smallPicture() {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.setPixel(2, 1, qRgb(250, 10, 20));
    return image;
}

} // namespace

class TestNVGraphicUtils : public QObject {
    Q_OBJECT
private slots:
    // The error message and the filter descriptions compared below are the English ones.
    void initTestCase() { NVMultiLanguage::SetCurrentLanguage(mlEnglish); }

    // Recognition from the first ten bytes; the device is left where the picture starts, whatever
    // position it had before.
    void detect_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("position");
        // Eight bytes, enough to bring even a two-byte signature such as "BM" to the ten that
        // recognition needs.
        const QByteArray tail = hex("0000000000000000");
        QTest::newRow("bitmap") << QByteArray("BM") + tail << int(gffBmp) << 0;
        // One byte short of ten, so the "BM" at its start does not count.
        QTest::newRow("bitmap, nine bytes") << QByteArray("BM3456789") << int(gffUnknown) << 0;
        QTest::newRow("TIFF, little-endian") << hex("49492a00") + tail << int(gffTiff) << 0;
        QTest::newRow("TIFF, big-endian") << hex("4d4d002a") + tail << int(gffTiff) << 0;
        // The byte order mark and the number 42 after it must agree: 4d4d announces big-endian,
        // but 2a00 is 42 in little-endian order.
        QTest::newRow("TIFF order mixed up") << hex("4d4d2a00") + tail << int(gffUnknown) << 0;
        QTest::newRow("JPEG, quantisation table first") << hex("ffd8ffdb004300080606") << int(gffJpeg) << 0;
        QTest::newRow("JPEG, JFIF") << hex("ffd8ffe00010") + "JFIF" << int(gffJpeg) << 0;
        QTest::newRow("JPEG, Exif") << hex("ffd8ffe10010") + "Exif" << int(gffJpeg) << 0;
        QTest::newRow("PNG") << hex("89504e470d0a1a0a0000") << int(gffPng) << 0;
        QTest::newRow("DCX") << hex("b168de3a") + tail << int(gffDcx) << 0;
        QTest::newRow("PCX") << hex("0a05") + tail << int(gffPcx) << 0;
        // Placeable WMF has no value of its own in the result; it is reported as gffEmf, like the
        // EMF row below.
        QTest::newRow("WMF, placeable") << hex("d7cdc69a") + tail << int(gffEmf) << 0;
        // Differs from the marker of a graphic field's header in the fourth byte alone, 00 here
        // and 01 there.
        QTest::newRow("EMF header record") << hex("01000000") + tail << int(gffEmf) << 0;
        QTest::newRow("GIF87a") << QByteArray("GIF87a") + tail << int(gffGif) << 0;
        QTest::newRow("GIF89a") << QByteArray("GIF89a") + tail << int(gffGif) << 0;
        QTest::newRow("icon") << hex("00000100") + tail << int(gffIco) << 0;
        // The picture starts after the eight header bytes, hence position 8.
        QTest::newRow("bitmap behind a header") << behindHeader("BM" + tail) << int(gffBmp) << 8;
        // The header announces eleven bytes but ten follow, so it is not taken for a header, and
        // the device goes back to 0.
        QTest::newRow("header of another size") << behindHeader("BM" + tail, 1) << int(gffUnknown) << 0;
        QTest::newRow("text") << QByteArray("hello, world") << int(gffUnknown) << 0;
        QTest::newRow("empty") << QByteArray() << int(gffUnknown) << 0;
    }
    void detect() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, format);
        QFETCH(int, position);
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        // Starts away from the beginning to show that the old position does not matter. The
        // minimum keeps the seek within the data of the empty row.
        stream.seek(qMin<qint64>(3, bytes.size()));
        QCOMPARE(int(DetectGraphicFileFormat(&stream)), format);
        QCOMPARE(stream.pos(), qint64(position));
    }
    // A null device is a valid argument and counts as an unknown format.
    void detectWithoutDevice() { QCOMPARE(DetectGraphicFileFormat(nullptr), gffUnknown); }

    // A picture loads through the reader of its format, also from behind a graphic field's header.
    void loadPicture_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("format");
        // PNG and BMP keep pixels exactly, which lets the test compare a colour for equality.
        QTest::newRow("PNG") << encoded(smallPicture(), "PNG") << int(gffPng);
        QTest::newRow("bitmap") << encoded(smallPicture(), "BMP") << int(gffBmp);
        QTest::newRow("bitmap behind a header")
            << behindHeader(encoded(smallPicture(), "BMP")) << int(gffBmp);
    }
    void loadPicture() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, format);
        // The buffer works directly on bytes, which therefore has to outlive it.
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        QImage picture;
        QCOMPARE(int(LoadPictureFromStream(&stream, picture, true)), format);
        QCOMPARE(picture.size(), QSize(3, 2));
        QCOMPARE(picture.pixel(2, 1), qRgb(250, 10, 20));
    }

    // A format nothing loads leaves the picture alone and raises only when asked to.
    void loadUnsupported_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("format");
        // Ten bytes, so the format is recognised as TIFF; loading still fails because no reader is
        // registered for it.
        QTest::newRow("TIFF") << hex("4d4d002a000000080000") << int(gffTiff);
        QTest::newRow("unknown") << QByteArray("not a picture") << int(gffUnknown);
    }
    void loadUnsupported() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, format);
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        // Starts with a real picture, so that one left alone can be told from one that was
        // cleared.
        QImage picture = smallPicture();
        QCOMPARE(int(LoadPictureFromStream(&stream, picture, false)), format);
        QCOMPARE(picture, smallPicture());
        // The same device is used again without rewinding, which works because detection does not
        // depend on the position.
        const auto failure = FailureOf([&] { LoadPictureFromStream(&stream, picture, true); });
        QCOMPARE(failure,
                 qMakePair(QStringLiteral("EComponentError"), QStringLiteral("Unsupported file format")));
        QCOMPARE(picture, smallPicture());
    }

    // A PNG signature over bytes that are no PNG is refused, not read as an empty picture.
    void loadDamagedPicture() {
        // A PNG has 8 signature bytes and a 25-byte header chunk, 33 in total. Cutting at 30 keeps
        // the signature whole, so the format is still recognised, but ends inside the checksum of
        // that first chunk.
        QByteArray bytes = encoded(smallPicture(), "PNG").left(30);
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        QImage picture = smallPicture();
        // Raises although the last argument is false: that flag silences unsupported formats, not
        // damaged data of a supported one.
        QVERIFY_THROWS_EXCEPTION(EInvalidGraphic, LoadPictureFromStream(&stream, picture, false));
        QCOMPARE(picture, smallPicture());
    }

    // Extension and mask exist for TIFF too, although the combined filters leave it out for want
    // of a reader. With true, an entry for the joined masks comes first, naming them once in its
    // text and once as its pattern.
    void filters() {
        QCOMPARE(GraphicFileExt(gffJpeg), ".jpg");
        QCOMPARE(GraphicFileMask(gffTiff), "*.tif");
        QCOMPARE(GraphicFileFilter(gffBmp), "bmp file types|*.bmp");
        QCOMPARE(GraphicFilesFilter(false), "bmp file types|*.bmp|jpg file types|*.jpg|png file types|*.png|"
                                            "gif file types|*.gif|ico file types|*.ico");
        QCOMPARE(GraphicFilesFilter(true),
                 "All images files (*.bmp;*.jpg;*.png;*.gif;*.ico)|*.bmp;*.jpg;*.png;*.gif;*.ico|"
                 "bmp file types|*.bmp|jpg file types|*.jpg|png file types|*.png|"
                 "gif file types|*.gif|ico file types|*.ico");
    }

    // The filters follow the registry: a format that loses its reader leaves them, one that gains a
    // reader joins them in format order.
    void filtersFollowRegistry() {
        // A failing QCOMPARE returns from the function at once, so the restoring is left to a
        // guard. Without it the loading tests could miss their PNG reader or find one for TIFF.
        const auto restore = qScopeGuard([] {
            RegisterGraphicClass(gffJpeg, "jpeg");
            RegisterGraphicClass(gffPng, "png");
            RegisterGraphicClass(gffGif, "gif");
            RegisterGraphicClass(gffTiff, {});
        });
        // An empty class name takes the reader away.
        RegisterGraphicClass(gffJpeg, {});
        RegisterGraphicClass(gffPng, {});
        RegisterGraphicClass(gffGif, {});
        QCOMPARE(GraphicFilesFilter(true), "All images files (*.bmp;*.ico)|*.bmp;*.ico|"
                                           "bmp file types|*.bmp|ico file types|*.ico");
        // Registered last, yet expected between bmp and ico: the order of the formats decides, not
        // the order of registration.
        RegisterGraphicClass(gffTiff, "tiff");
        QCOMPARE(GetGraphicClass(gffTiff), "tiff");
        QCOMPARE(GraphicFilesFilter(false), "bmp file types|*.bmp|tif file types|*.tif|ico file types|*.ico");
    }

    // A colour number holds red in its lowest byte, while the text starts with red. So 0x0A0B0C
    // has red 0C, green 0B and blue 0A and is written "0C0B0A".
    void colorToHex_data() {
        QTest::addColumn<int>("color");
        QTest::addColumn<QString>("text");
        QTest::newRow("black") << clBlack << "000000";
        QTest::newRow("red") << 0x0000FF << "FF0000";
        QTest::newRow("green") << 0x00FF00 << "00FF00";
        QTest::newRow("blue") << 0xFF0000 << "0000FF";
        QTest::newRow("mixed") << 0x0A0B0C << "0C0B0A";
    }
    void colorToHex() {
        QFETCH(int, color);
        QFETCH(QString, text);
        QCOMPARE(ColorToHex(color), text);
        // The way back has to give the same number, so the two functions are inverse for plain
        // colours.
        QCOMPARE(HexToColor(text), color);
    }

    // Blanks around the digits are dropped and case does not matter. A text that is not six
    // characters long then gives black instead of an exception.
    void hexToColor_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("color");
        QTest::newRow("pure red") << "FF0000" << 0x0000FF;
        QTest::newRow("lower case") << "abcdef" << 0xEFCDAB;
        QTest::newRow("blanks around") << "  0000ff\t" << 0xFF0000;
        QTest::newRow("four digits") << "FF00" << clBlack;
        QTest::newRow("seven digits") << "FF00000" << clBlack;
        QTest::newRow("empty") << "" << clBlack;
    }
    void hexToColor() {
        QFETCH(QString, text);
        QFETCH(int, color);
        QCOMPARE(HexToColor(text), color);
    }

    // Each text is six characters long, so it passes the length rule and fails on its characters.
    // The sign and the prefix matter because general number parsers often accept them.
    void hexToColorRefusesOtherCharacters_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("letter") << "FFGG00";
        QTest::newRow("blank inside") << "FF 000";
        QTest::newRow("sign") << "-1FF00";
        QTest::newRow("hex prefix") << "x1FF00";
    }
    void hexToColorRefusesOtherCharacters() {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(EConvertError, HexToColor(text));
    }

    // A system colour is written as the colour the palette shows for it, never as its own value.
    void systemColorsThroughPalette() {
        const QPalette saved = QGuiApplication::palette();
        // The palette belongs to the application, so the guard puts it back even when a check
        // fails. It refers to saved, which is declared first and so lives longer.
        const auto restore = qScopeGuard([&saved] { QGuiApplication::setPalette(saved); });
        QPalette palette = saved;
        palette.setColor(QPalette::Active, QPalette::Button, QColor(0x12, 0x34, 0x56));
        palette.setColor(QPalette::Active, QPalette::Base, QColor(0xFE, 0xDC, 0xBA));
        palette.setColor(QPalette::Active, QPalette::ButtonText, QColor(0x01, 0x02, 0x03));
        QGuiApplication::setPalette(palette);
        QCOMPARE(ColorToHex(clBtnFace), "123456");
        QCOMPARE(ColorToHex(clWindow), "FEDCBA");
        QCOMPARE(ColorToRGB(clBtnFace), 0x563412);
        // The text colour set above is nearly black, with a luminance of (299*1 + 587*2 + 114*3) /
        // 1000 = 1, so white is the contrast.
        QCOMPARE(ContrastColor(clBtnText, true), clWhite);
        // The window colour resolves to 0xBADCFE first; its inverse is 0xFFFFFF - 0xBADCFE =
        // 0x452301.
        QCOMPARE(ContrastColor(clWindow, false), 0x452301);
        // A system colour number that stands for no known colour resolves to black; a plain
        // colour, as in the next check, passes unchanged.
        QCOMPARE(ColorToRGB(clSystemColor | 0xFF), clBlack);
        QCOMPARE(ColorToRGB(0x563412), 0x563412);
    }

    void contrastColor_data() {
        QTest::addColumn<int>("color");
        QTest::addColumn<bool>("blackOrWhite");
        QTest::addColumn<int>("contrast");
        // Luminance (299*255 + 587*255) / 1000 = 225, well on the side that takes black. Navy
        // below reaches only 114*128 / 1000 = 14 and takes white.
        QTest::newRow("yellow, black or white") << 0x00FFFF << true << clBlack;
        QTest::newRow("navy, black or white") << 0x800000 << true << clWhite;
        // luminance (299*128 + 587*128 + 114*128) / 1000 = 128: the lightest grey that takes black
        QTest::newRow("mid grey") << 0x808080 << true << clBlack;
        QTest::newRow("just darker") << 0x7F7F7F << true << clWhite;
        QTest::newRow("inverse") << 0x123456 << false << 0xEDCBA9;
    }
    void contrastColor() {
        QFETCH(int, color);
        QFETCH(bool, blackOrWhite);
        QFETCH(int, contrast);
        QCOMPARE(ContrastColor(color, blackOrWhite), contrast);
    }

    void resizeBitmap() {
        QImage bitmap = smallPicture();
        ResizeBitmap(bitmap, 6, 5);
        QCOMPARE(bitmap.size(), QSize(6, 5));
        // This corner and its neighbours have one colour in the source, so it stays exact even if
        // scaling blends adjacent pixels.
        QCOMPARE(bitmap.pixel(0, 0), QColor(Qt::darkCyan).rgb());
        QVERIFY(GetSharedGraphic().isNull());
    }
};

// The palette test needs a QGuiApplication, which the guiless variant of this macro would not
// create.
QTEST_MAIN(TestNVGraphicUtils)
#include "tst_NVGraphicUtils.moc"
