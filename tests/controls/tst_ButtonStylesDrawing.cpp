/*
 * Checks the helpers behind styled buttons: colour arithmetic, link markup in captions, the
 * placement of image, glyph, badge and text, and the painting of shapes and pictures. Qt Test runs
 * the private slots in turn; a slot ending in _data fills a table, and its namesake then runs once
 * for each row. Layout slots compare rectangles with numbers worked out by hand, while drawing
 * slots paint on a small white image and read single pixels back. The application palette and the
 * picture source are shared by the whole process, so the slots that replace them also set them
 * back.
 */
#include "controls/style/ButtonStylesAttributes.h"

#include "core/NVGraphicUtils.h"

#include "../common/Failure.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryFile>
#include <QTest>

#include <cmath>

using namespace ButtonStylesAttributes;

namespace {

// A new QImage has undefined pixels; the white fill is what lets the checks read an untouched
// pixel as white.
QImage canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// Draws one face with the given pen and brush.
QImage face(TStyledButtonDrawType type, TRoundedCorners corners, const QPen& pen, const QBrush& brush,
            int radius = 6, QSize size = QSize(40, 20)) {
    QImage image = canvas(size.width(), size.height());
    QPainter painter(&image);
    painter.setPen(pen);
    painter.setBrush(brush);
    // The shape takes its outline and fill from the painter, so both must be set before this call.
    // The target is the whole image, which makes button coordinates and pixel coordinates the
    // same.
    DrawButtonShape(painter, image.rect(), type, radius, corners, false);
    return image;
}

// Compares channel by channel, for pixels that antialiasing blends with the background. At the
// default tolerance an expected 255 accepts 215 and above. Alpha is not compared.
bool near(QRgb actual, QColor expected, int tolerance = 40) {
    return std::abs(qRed(actual) - expected.red()) <= tolerance &&
           std::abs(qGreen(actual) - expected.green()) <= tolerance &&
           std::abs(qBlue(actual) - expected.blue()) <= tolerance;
}

} // namespace

class TestButtonStylesDrawing : public QObject {
    Q_OBJECT
private slots:
    // Halves of the multiply-then-divide go away from zero.
    void colorHelpers_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("color");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("result");
        // Darkening takes a share off each channel: 255 * 20 / 100 = 51, and 255 - 51 = 204, which
        // is cc.
        QTest::newRow("darker white") << "darker" << clWhite << 20 << "#cccccc";
        // Lightening adds a share of the distance to 255: 255 * 50 / 100 = 127.5 becomes 128, hex
        // 80. Cutting off the fraction would give 7f.
        QTest::newRow("lighter black") << "lighter" << clBlack << 50 << "#808080";
        // Green shows the rounding: 6e is 110, the distance to 255 is 145, its half 72.5 becomes
        // 73, and 110 + 73 = 183 is b7.
        QTest::newRow("lighter primary") << "lighter" << HtmlToColor("#0d6efd") << 50 << "#86b7fe";
        QTest::newRow("pressed ember") << "lighter" << HtmlToColor("#36424a") << 20 << "#5e686e";
        // The share is rounded before it is subtracted: half of red's 105 is 52.5, taken as 53,
        // which leaves 52, hex 34. Rounding the remainder instead would give 35.
        QTest::newRow("hot tonal green") << "darker" << HtmlToColor("#69F0AE") << 50 << "#347857";
        // The two ends of the percentage range: 0 must return the colour unchanged, and 100 must
        // reach the limit exactly, as in 18 + 237 = 255 for the red channel below.
        QTest::newRow("by nothing") << "darker" << HtmlToColor("#123456") << 0 << "#123456";
        QTest::newRow("to white") << "lighter" << HtmlToColor("#123456") << 100 << "#ffffff";
    }
    void colorHelpers() {
        QFETCH(QString, operation);
        QFETCH(int, color);
        QFETCH(int, percent);
        QFETCH(QString, result);
        const TColor computed =
            operation == "darker" ? DarkerColor(color, percent) : LighterColor(color, percent);
        QCOMPARE(computed, HtmlToColor(result));
    }

    void htmlToColor() {
        QCOMPARE(HtmlToColor("#0D6EFD"), RGB(0x0d, 0x6e, 0xfd));
        QCOMPARE(HtmlToColor("#ff0000"), clRed);
        // Malformed input raises an error instead of giving some default colour: empty, one digit
        // short, one digit too many, seven characters without the leading #, and the right length
        // with a character that is no hex digit.
        for (const char* text : {"", "#12345", "#1234567", "0d6efd0", "#12345g"})
            QCOMPARE(FailureOf([&] { HtmlToColor(QString::fromLatin1(text)); }).first,
                     QStringLiteral("EConvertError"));
    }

    void lightColors() {
        // The two greys pin the threshold: 128 in every channel is light and 127 is not. Yellow
        // shows that a colour with no blue at all can still count as light.
        QVERIFY(IsLightColor(0x808080));
        QVERIFY(!IsLightColor(0x7F7F7F));
        QVERIFY(IsLightColor(clYellow));
        QCOMPARE(ColorToGPColor(clRed), QColor(255, 0, 0));
        // a system colour is resolved before any arithmetic
        QPalette palette = QGuiApplication::palette();
        // clBtnFace stands for the palette's Button colour, so a known value here makes the result
        // predictable: 200, 100, 0 darkened by half is 100, 50, 0.
        palette.setColor(QPalette::Button, QColor(200, 100, 0));
        QGuiApplication::setPalette(palette);
        QCOMPARE(DarkerColor(clBtnFace, 50), RGB(100, 50, 0));
        // A default palette drops the override, so that later slots do not draw with the changed
        // button colour.
        QGuiApplication::setPalette(QPalette());
    }

    void parseLink_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isLink");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("label");
        QTest::newRow("lower case") << "<a href=\"x.pdf\">Manual</a>" << true << "x.pdf"
                                    << "Manual";
        QTest::newRow("upper case") << "<A HREF=\"page\">page</A>" << true << "page"
                                    << "page";
        // A > inside the quotes belongs to the address; only the closing quote ends it.
        QTest::newRow("quote ends the url") << "<A HREF=\"a>b\">L</A>" << true << "a>b"
                                            << "L";
        QTest::newRow("more attributes") << "<a href=\"u\" title=\"t\">L</a>" << true << "u"
                                         << "L";
        // Text that is not a complete link still fills both outputs: the url receives the whole
        // input and the label becomes empty. The remaining rows expect the same.
        QTest::newRow("not closed") << "<a href=\"x.pdf\">Manual" << false << "<a href=\"x.pdf\">Manual"
                                    << "";
        QTest::newRow("no closing quote") << "<a href=\"x.pdf>M</a>" << false << "<a href=\"x.pdf>M</a>"
                                          << "";
        QTest::newRow("plain") << "plain" << false << "plain"
                               << "";
    }
    void parseLink() {
        QFETCH(QString, text);
        QString url, label;
        // QTEST compares a value with the named column of the current row, so these columns need
        // no QFETCH.
        QTEST(ParseLink(text, url, label), "isLink");
        QTEST(url, "url");
        QTEST(label, "label");
    }

    void linkTexts() {
        // Address and caption differ only in case here, and the caption stands alone. In the next
        // line they are different words, so the address follows in brackets.
        QCOMPARE(LinkToText("<A HREF=\"page\">Page</A>"), QStringLiteral("Page"));
        QCOMPARE(LinkToText("<a href=\"x.pdf\">Manual</a>"), QStringLiteral("Manual (x.pdf)"));
        QCOMPARE(LinkToText("plain"), QStringLiteral("plain"));
        QCOMPARE(LinkCaption("<a href=\"x.pdf\">Manual</a>"), QStringLiteral("Manual"));
        QCOMPARE(LinkCaption("plain"), QStringLiteral("plain"));
    }

    void convertLinks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("captionOnly");
        QTest::addColumn<QString>("result");
        const QString two = "See <a href=\"a.pdf\">A</a> and <A HREF=\"b\">B</A>.";
        QTest::newRow("captions") << two << true << "See A and B.";
        // One text, both forms: A keeps its address a.pdf in brackets, while B has the address b
        // and shows only its caption.
        QTest::newRow("texts") << two << false << "See A (a.pdf) and B.";
        // a closing tag before the link is text; the link's own closing tag ends it
        QTest::newRow("stray closing tag") << "x</A> then <a href=\"u\">L</a>!" << true << "x</A> then L!";
        // Without a closing tag there is no link to convert, and the text comes back with its
        // markup intact.
        QTest::newRow("unclosed") << "a <a href=\"u\">L" << true << "a <a href=\"u\">L";
        QTest::newRow("none") << "nothing" << false << "nothing";
    }
    void convertLinks() {
        QFETCH(QString, text);
        QFETCH(bool, captionOnly);
        QTEST(ConvertLinks(text, captionOnly, false), "result");
    }

    void convertKeepsFileLinks() {
        QTemporaryFile file;
        // The file gets its name and exists on disk only once it is opened, and it must still
        // exist when the links below are converted.
        QVERIFY(file.open());
        const QString link = QStringLiteral("<a href=\"%1\">F</a>").arg(file.fileName());
        // With the last argument true, a link to an existing file keeps its markup even though
        // captions are asked for. With false the same link shrinks to its caption, and so does a
        // link whose file does not exist.
        QCOMPARE(ConvertLinks("open " + link, true, true), "open " + link);
        QCOMPARE(ConvertLinks("open " + link, true, false), QStringLiteral("open F"));
        QCOMPARE(ConvertLinks("<a href=\"/no/such/file\">F</a>", true, true), QStringLiteral("F"));
    }

    void imageAndTextRect_data() {
        QTest::addColumn<QRect>("surface");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QSize>("image");
        QTest::addColumn<int>("border");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRect>("margins");
        QTest::addColumn<QRect>("textRect");
        QTest::addColumn<QRect>("imageRect");
        const QRect button(0, 0, 100, 30);
        const QRect none(0, 0, 0, 0);
        // The image starts at border 2 plus a gap of 2 * scale, so x = 4, and y = (30 - 16) / 2 =
        // 7. The text starts where the image ends, at 4 + 16 = 20, and runs to the inner edge at
        // 98, which gives a width of 78.
        QTest::newRow("left") << button << "OK" << int(iaLeft) << QSize(16, 16) << 2 << 1.0 << none
                              << QRect(20, 2, 78, 26) << QRect(4, 7, 16, 16);
        // Mirrored: the image starts at 100 - 2 - 2 - 16 = 80, and the text ends there, 78 wide
        // from 2.
        QTest::newRow("right") << button << "OK" << int(iaRight) << QSize(16, 16) << 2 << 1.0 << none
                               << QRect(2, 2, 78, 26) << QRect(80, 7, 16, 16);
        // Stacked, the image takes height from the text: it ends at 4 + 16 = 20, which leaves 28 -
        // 20 = 8 rows. Across, it is centred at (100 - 16) / 2 = 42.
        QTest::newRow("top") << button << "OK" << int(iaTop) << QSize(16, 16) << 2 << 1.0 << none
                             << QRect(2, 20, 96, 8) << QRect(42, 4, 16, 16);
        QTest::newRow("bottom") << button << "OK" << int(iaBottom) << QSize(16, 16) << 2 << 1.0 << none
                                << QRect(2, 2, 96, 8) << QRect(42, 10, 16, 16);
        // A centred image takes nothing from the text, which keeps the whole area inside the
        // border and shares it with the image.
        QTest::newRow("centre") << button << "OK" << int(iaCenter) << QSize(16, 16) << 2 << 1.0 << none
                                << QRect(2, 2, 96, 26) << QRect(42, 7, 16, 16);
        // An empty caption overrides the left alignment, and the image is placed as in the row
        // above.
        QTest::newRow("no caption centres") << button << "" << int(iaLeft) << QSize(16, 16) << 2 << 1.0
                                            << none << QRect(2, 2, 96, 26) << QRect(42, 7, 16, 16);
        // A width of 0 means no image: the text gets the whole inner area, and the image rectangle
        // stays at the origin but keeps its height of 16.
        QTest::newRow("no image") << button << "OK" << int(iaLeft) << QSize(0, 16) << 2 << 1.0 << none
                                  << QRect(2, 2, 96, 26) << QRect(0, 0, 0, 16);
        // The gap grows with the scale: 2 + 2 * 1.5 = 5. The image size is passed already scaled
        // and is not multiplied again.
        QTest::newRow("scale 1.5") << button << "OK" << int(iaLeft) << QSize(24, 24) << 2 << 1.5 << none
                                   << QRect(29, 2, 69, 26) << QRect(5, 3, 24, 24);
        // 2 + 2.5 and 3 + 2.5: halves to the even neighbour
        QTest::newRow("half down") << button << "OK" << int(iaLeft) << QSize(16, 16) << 2 << 1.25 << none
                                   << QRect(20, 2, 78, 26) << QRect(4, 7, 16, 16);
        // 5.5 goes up to 6, whereas 4.5 in the row above goes down to 4. Rounding halves always up
        // would break that row, always down this one.
        QTest::newRow("half up") << button << "OK" << int(iaLeft) << QSize(16, 16) << 3 << 1.25 << none
                                 << QRect(22, 3, 75, 24) << QRect(6, 7, 16, 16);
        // Left 3 moves the image from 4 to 7, and top 2 less bottom 1 moves it from 7 to 8. The
        // text starts after the image and its right margin: 7 + 16 + 4 = 27.
        QTest::newRow("margins") << button << "OK" << int(iaLeft) << QSize(16, 16) << 2 << 1.0
                                 << QRect(3, 2, 4, 1) << QRect(27, 2, 71, 26) << QRect(7, 8, 16, 16);
        // The image would end at 4 + 24 = 28, exactly the inner right edge, leaving the text no
        // width. The text then takes the whole inner area and overlaps the image.
        QTest::newRow("no room left") << QRect(0, 0, 30, 30) << "OK" << int(iaLeft) << QSize(24, 24) << 2
                                      << 1.0 << none << QRect(2, 2, 26, 26) << QRect(4, 3, 24, 24);
    }
    void imageAndTextRect() {
        QFETCH(QRect, surface);
        QFETCH(QString, caption);
        QFETCH(int, alignment);
        QFETCH(QSize, image);
        QFETCH(int, border);
        QFETCH(double, scale);
        QFETCH(QRect, margins);
        // the margins travel as left, top, right, bottom in a rectangle's four numbers
        const TImageMargins m{margins.x(), margins.y(), margins.width(), margins.height()};
        QRect textRect, imageRect;
        CalcImageAndTextRect(surface, caption, textRect, imageRect, image.width(), image.height(),
                             TImageAlignment(alignment), m, border, scale);
        QTEST(textRect, "textRect");
        QTEST(imageRect, "imageRect");
    }

    // Without a caption the glyph alone is placed; right-to-left reading swaps the sides.
    void glyphLayout() {
        QPoint glyph;
        QRect text;
        const QFont font;
        // A margin of -1 asks for centring: (100 - 16) / 2 = 42 and (30 - 16) / 2 = 7.
        CalcGlyphLayout(font, QString(), QRect(0, 0, 100, 30), QPoint(), glyph, text, 16, 16, blGlyphLeft, -1,
                        4, 0);
        QCOMPARE(glyph, QPoint(42, 7));
        // With a margin of 4 the glyph sits 4 from the left. The origin (10, 5) and the offset (1,
        // 2) are then added, which gives 15 and 14.
        CalcGlyphLayout(font, QString(), QRect(10, 5, 100, 30), QPoint(1, 2), glyph, text, 16, 16,
                        blGlyphLeft, 4, 2, 0);
        QCOMPARE(glyph, QPoint(4 + 11, 7 + 7));
        // Right-to-left turns a left glyph into a right one, with the margin measured from the
        // right edge: 100 - 16 - 4 = 80.
        CalcGlyphLayout(font, QString(), QRect(0, 0, 100, 30), QPoint(), glyph, text, 16, 16, blGlyphLeft, 4,
                        2, Qt::AlignRight);
        QCOMPARE(glyph, QPoint(80, 7));
        // For a bottom glyph the margin counts from the lower edge, 60 - 16 - 4 = 40, and the
        // other direction is centred.
        CalcGlyphLayout(font, QString(), QRect(0, 0, 100, 60), QPoint(), glyph, text, 16, 16, blGlyphBottom,
                        4, 2, 0);
        QCOMPARE(glyph, QPoint(42, 40));
        // with a caption, glyph, spacing and text are centred together
        CalcGlyphLayout(font, QStringLiteral("Save"), QRect(0, 0, 200, 30), QPoint(), glyph, text, 16, 16,
                        blGlyphLeft, -1, 4, 0);
        QCOMPARE(text.left(), glyph.x() + 16 + 4);
        // QRect::right() is the last column inside, so the free space on the right is 200 - right
        // - 1. It may differ from the space on the left by the one pixel lost when an odd
        // remainder is halved.
        QVERIFY(std::abs(glyph.x() - (200 - text.right() - 1)) <= 1);
    }

    void badgeRect_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("position");
        QTest::addColumn<double>("scale");
        QTest::newRow("top right") << int(nbsNormal) << int(nbpTopRight) << 1.0;
        QTest::newRow("top left") << int(nbsNormal) << int(nbpTopLeft) << 1.0;
        QTest::newRow("bottom right") << int(nbsNormal) << int(nbpBottomRight) << 1.5;
        QTest::newRow("bottom left dot") << int(nbsSmallDot) << int(nbpBottomLeft) << 1.0;
    }
    void badgeRect() {
        QFETCH(int, size);
        QFETCH(int, position);
        QFETCH(double, scale);
        const QRect button(10, 20, 100, 30);
        const QFont font;
        const QRect badge =
            CalcButtonBadgeRect(font, button, QStringLiteral("5"), scale, TNotificationBadgeSize(size),
                                TNotificationBadgePosition(position));
        // The text height depends on the fonts of the machine, so it is measured here with the
        // same font and text instead of being written as a number.
        const int textHeight =
            QFontMetrics(font).boundingRect(button, Qt::AlignCenter, QStringLiteral("5")).height();
        // The padding above and below the text, rounded with halves to the even neighbour, as the
        // layout code does.
        const int dy = int(std::nearbyint(3 * scale)); // 4.5 goes to 4
        if (size == nbsNormal) {
            QCOMPARE(badge.height(), textHeight + 2 * dy);
            // A single digit is narrower than it is high; the badge must still not become narrower
            // than its height.
            QVERIFY(badge.width() >= badge.height());
        } else {
            QCOMPARE(badge.width(), badge.height());
            // A dot is a square of half the normal height. Doubling avoids fractions, and the
            // tolerance of 1 covers an odd height: 19 may give 9 or 10.
            QVERIFY(std::abs(badge.height() * 2 - (textHeight + 2 * dy)) <= 1);
        }
        const bool top = position == nbpTopRight || position == nbpTopLeft;
        const bool left = position == nbpTopLeft || position == nbpBottomLeft;
        if (top)
            QCOMPARE(badge.top(), button.top());
        else
            QCOMPARE(badge.bottom(), button.bottom());
        if (left)
            QCOMPARE(badge.left(), button.left());
        else
            QCOMPARE(badge.right(), button.right());
    }

    void rectFaces() {
        // With no pen the fill must reach every pixel, edges included, and AllRoundedCorners must
        // have no effect on a plain rectangle.
        const QImage filled = face(btRect, AllRoundedCorners, QPen(Qt::NoPen), QBrush(Qt::red));
        for (int y = 0; y < filled.height(); ++y)
            for (int x = 0; x < filled.width(); ++x)
                QCOMPARE(filled.pixel(x, y), qRgb(255, 0, 0));
        const QImage border = face(btRect, AllRoundedCorners, QPen(Qt::blue, 2), QBrush(Qt::NoBrush));
        // A pen of 2 lies wholly inside the 40 x 20 image: columns 0, 1, 38 and 39 and rows 0, 1,
        // 18 and 19 are blue. The next loop reads points just inside that frame.
        for (const QPoint p : {QPoint(0, 0), QPoint(1, 10), QPoint(39, 10), QPoint(38, 19), QPoint(20, 0)})
            QCOMPARE(border.pixel(p), qRgb(0, 0, 255));
        for (const QPoint p : {QPoint(2, 10), QPoint(20, 2), QPoint(37, 17)})
            QCOMPARE(border.pixel(p), qRgb(255, 255, 255));
        // a border of width 0 draws nothing, whatever the shape
        for (TStyledButtonDrawType type : {btRect, btRoundRect, btRounded, btEllipse}) {
            // Qt itself draws a pen of width 0 as a line one pixel wide, so the drawing code has
            // to treat this width as a case of its own.
            const QImage none = face(type, AllRoundedCorners, QPen(Qt::blue, 0), QBrush(Qt::NoBrush));
            for (int y = 0; y < none.height(); ++y)
                for (int x = 0; x < none.width(); ++x)
                    QCOMPARE(none.pixel(x, y), qRgb(255, 255, 255));
        }
    }

    // Corners: a radius of 6 leaves the corner pixels out; no rounded corner leaves them in; a capsule
    // rounds its ends over the whole height.
    void roundFaces() {
        const QImage round = face(btRoundRect, AllRoundedCorners, QPen(Qt::NoPen), QBrush(Qt::red));
        QVERIFY(near(round.pixel(0, 0), Qt::white, 10));
        QVERIFY(near(round.pixel(38, 18), Qt::white, 10));
        QCOMPARE(round.pixel(20, 10), qRgb(255, 0, 0));
        QCOMPARE(round.pixel(20, 1), qRgb(255, 0, 0));
        QCOMPARE(round.pixel(4, 4), qRgb(255, 0, 0));

        const QImage sharp = face(btRoundRect, TRoundedCorners(), QPen(Qt::NoPen), QBrush(Qt::red));
        QCOMPARE(sharp.pixel(1, 1), qRgb(255, 0, 0));
        QCOMPARE(sharp.pixel(37, 17), qRgb(255, 0, 0));
        // Red covering a quarter of the pixel leaves 255 * 3 / 4 = 191 in green and blue, as when
        // the edges cut the corner pixel in half both ways.
        QVERIFY(near(sharp.pixel(0, 0), QColor(255, 191, 191)));

        const QImage some = face(btRoundRect, TRoundedCorners{rcTopLeft}, QPen(Qt::NoPen), QBrush(Qt::red));
        QVERIFY(near(some.pixel(0, 0), Qt::white, 10));
        // Only the top left corner is rounded, so the top right one is filled as in the sharp
        // shape.
        QCOMPARE(some.pixel(37, 1), qRgb(255, 0, 0));

        const QImage capsule = face(btRounded, AllRoundedCorners, QPen(Qt::NoPen), QBrush(Qt::red));
        // The end arc leaves (2, 2) empty but fills (2, 10), in the same column at half the
        // height.
        QVERIFY(near(capsule.pixel(2, 2), Qt::white));
        QVERIFY(near(capsule.pixel(37, 17), Qt::white));
        QCOMPARE(capsule.pixel(20, 2), qRgb(255, 0, 0));
        QCOMPARE(capsule.pixel(2, 10), qRgb(255, 0, 0));

        // an outline only: the inside keeps the background
        const QImage outline = face(btRoundRect, AllRoundedCorners, QPen(Qt::blue, 2), QBrush(Qt::NoBrush));
        QCOMPARE(outline.pixel(20, 10), qRgb(255, 255, 255));
        QVERIFY(near(outline.pixel(20, 0), Qt::blue, 10));
    }

    void splitParts() {
        QImage image = canvas(40, 20);
        {
            // The black pen and brush are decoys: both parts must use the colour passed to them.
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&image);
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(Qt::black);
            DrawSplitSeparator(painter, QRect(20, 0, 20, 20), clBlue, 1.0);
            DrawDropDownArrow(painter, QRect(0, 0, 16, 20), clRed, 1.0);
        }
        // The line stands one pixel left of the drop-down part, which starts at 20, and it does
        // not reach the top row.
        QCOMPARE(image.pixel(19, 10), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(19, 0), qRgb(255, 255, 255));
        // The arrow is a small mark near the middle of its area: row 9 is painted, while rows 6
        // and 14 of the same column stay white.
        QCOMPARE(image.pixel(6, 9), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(6, 14), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(6, 6), qRgb(255, 255, 255));
        // a clear pen draws no separator
        QImage clear = canvas(40, 20);
        {
            QPainter painter(&clear);
            painter.setPen(Qt::NoPen);
            DrawSplitSeparator(painter, QRect(20, 0, 20, 20), clBlue, 1.0);
        }
        QCOMPARE(clear.pixel(19, 10), qRgb(255, 255, 255));
    }

    void bitmapGlyphs() {
        // two 3 x 3 cells: up (black dot on magenta), disabled (white, grey and magenta)
        QImage glyph(6, 3, QImage::Format_RGB32);
        glyph.fill(QColor(255, 0, 255));
        glyph.setPixel(1, 1, qRgb(0, 0, 0));
        glyph.setPixel(3, 0, qRgb(255, 255, 255));
        glyph.setPixel(4, 0, qRgb(128, 128, 128));
        const auto draw = [&](TButtonState state, int cells) {
            QImage image = canvas(3, 3);
            QPainter painter(&image);
            DrawBitmapGlyph(painter, QRect(0, 0, 3, 3), 3, 3, glyph, state, cells, clDefault);
            return image;
        };
        const QImage up = draw(bsUp, 2);
        QCOMPARE(up.pixel(1, 1), qRgb(0, 0, 0));
        QCOMPARE(up.pixel(0, 0), qRgb(255, 255, 255)); // the transparent colour shows the background
        // Both are system colours that follow the palette, so the expected values are looked up in
        // the same way as the drawing code gets its colours.
        const QRgb highlight = ColorToGPColor(clBtnHighlight).rgb();
        const QRgb shadow = ColorToGPColor(clBtnShadow).rgb();
        const QImage disabled = draw(bsDisabled, 2);
        // In a disabled cell of its own, white becomes the highlight colour and grey the shadow
        // colour, while magenta stays clear.
        QCOMPARE(disabled.pixel(0, 0), highlight);
        QCOMPARE(disabled.pixel(1, 0), shadow);
        QCOMPARE(disabled.pixel(2, 2), qRgb(255, 255, 255));
        // With a single cell the disabled look is made from the up picture: the dot at (1, 1)
        // turns into shadow, and a copy one pixel right and down, at (2, 2), into highlight.
        const QImage etched = draw(bsDisabled, 1);
        QCOMPARE(etched.pixel(1, 1), shadow);
        QCOMPARE(etched.pixel(2, 2), highlight);
        QCOMPARE(etched.pixel(0, 0), qRgb(255, 255, 255));
        // a state beyond the cells draws the first cell
        QCOMPARE(draw(bsDown, 2).pixel(1, 1), qRgb(0, 0, 0));
    }

    void kindGlyphs() {
        QStringList asked;
        const TPictureSource previous = SetPictureSource([&asked](const QString& name) {
            asked << name;
            QImage picture;
            if (name == QStringLiteral("STYLED_BBOK")) {
                picture = QImage(36, 36, QImage::Format_RGB32);
                picture.fill(Qt::green);
            }
            return picture;
        });
        QImage image = canvas(20, 20);
        {
            QPainter painter(&image);
            // The three calls cover an enabled kind, a disabled kind whose picture is missing, and
            // a custom button, for which no name may be asked.
            DrawKindGlyph(painter, QRect(0, 0, 18, 18), bkOK, bsUp, true, QImage(), 0, clDefault);
            DrawKindGlyph(painter, QRect(0, 0, 20, 20), bkOK, bsUp, false, QImage(), 0, clDefault);
            DrawKindGlyph(painter, QRect(0, 0, 20, 20), bkCustom, bsUp, true, QImage(), 1, clDefault);
        }
        // Restored before the checks, because a failing QCOMPARE leaves the slot at once and the
        // source would go on pointing to the local list.
        SetPictureSource(previous);
        QCOMPARE(asked, (QStringList{"STYLED_BBOK", "STYLED_BBOK_DISABLED"}));
        // The 36 x 36 picture is scaled into the 18 x 18 area: it covers (9, 9), but unscaled it
        // would also have reached (19, 19).
        QCOMPARE(image.pixel(9, 9), qRgb(0, 255, 0));
        QCOMPARE(image.pixel(19, 19), qRgb(255, 255, 255)); // the missing picture drew nothing
        QCOMPARE(KindPictureName(bkAll, true), QStringLiteral("STYLED_BBALL"));
        QCOMPARE(KindPictureName(bkCustom, true), QString());
    }
};

QTEST_MAIN(TestButtonStylesDrawing)
#include "tst_ButtonStylesDrawing.moc"
