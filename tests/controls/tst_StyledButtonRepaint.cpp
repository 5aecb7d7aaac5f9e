// Painting reuses what it drew before (faces, measured captions): whatever changes between two paints
// must show in the second one.
#include "controls/style/ButtonStylesAttributes.h"
#include "controls/style/StyleServices.h"
#include "controls/buttons/StyledButton.h"

#include <QApplication>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace ButtonStylesAttributes;

namespace {

// One call to DrawButtonShape with the image it is drawn on, held as a value so that a test row
// can alter a single field. The defaults are the baseline: a 40 by 20 face whose centre, (20, 10),
// lies in the yellow fill, which copiedFaceIsTheDrawnOne relies on.
struct TFace {
    QSize size{40, 20};
    TStyledButtonDrawType type = btRoundRect;
    int radius = 6;
    TRoundedCorners corners = AllRoundedCorners;
    bool fitPen = true;
    QPen pen = QPen(Qt::darkBlue, 2);
    QBrush brush = QBrush(Qt::yellow);
};

// Builds a new white image and painter on each call, so anything carried over from an earlier call
// comes from DrawButtonShape and not from the canvas.
QImage draw(const TFace& face) {
    QImage image(face.size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(face.pen);
    painter.setBrush(face.brush);
    DrawButtonShape(painter, image.rect(), face.type, face.radius, face.corners, face.fitPen);
    return image;
}

using TChange = std::function<void(TStyledButton&)>;

// The change is applied after show() but before the caller grabs, so button(change) yields a
// button altered before its first grab, while button() followed by a grab and then the change
// yields one altered afterwards. The explicit Classic and Charcoal Ember names keep it independent
// of the System style that init sets.
std::unique_ptr<TStyledButton> button(const TChange& change = {}) {
    auto b = std::make_unique<TStyledButton>(nullptr, QStringLiteral("Classic"),
                                             QStringLiteral("Charcoal Ember"), QStringLiteral("Normal"));
    b->setText(QStringLiteral("Save"));
    b->resize(90, 28);
    b->show(); // a hidden button paints nothing
    if (change) change(*b);
    return b;
}

} // namespace

// QTest::addColumn and QFETCH carry values by metatype, so the types used as columns have to be
// declared here, at global scope.
Q_DECLARE_METATYPE(TFace)
Q_DECLARE_METATYPE(TChange)
Q_DECLARE_METATYPE(TStyledButtonDrawType)

class tst_StyledButtonRepaint : public QObject {
    Q_OBJECT
private slots:
    // The active style is shared by the whole process. QtTest runs init before each test function
    // and each data row, so a test that stopped halfway through a style switch does not affect the
    // next one.
    void init() { TStyleServices::Instance().SetActiveStyle(QStringLiteral("System")); }

    // A face drawn once and a face that differs in one respect, drawn right after, are not the same
    // picture; the first, drawn again, is what it was.
    void facesApart_data() {
        QTest::addColumn<TFace>("other");
        const TFace base;
        // Copies the baseline before changing it, so the rows do not accumulate each other's
        // changes.
        const auto with = [&base](const std::function<void(TFace&)>& change) {
            TFace face = base;
            change(face);
            return face;
        };
        QTest::newRow("brush colour") << with([](TFace& f) { f.brush = QBrush(Qt::green); });
        QTest::newRow("no brush") << with([](TFace& f) { f.brush = Qt::NoBrush; });
        QTest::newRow("pen colour") << with([](TFace& f) { f.pen.setColor(Qt::red); });
        QTest::newRow("pen width") << with([](TFace& f) { f.pen.setWidth(4); });
        QTest::newRow("no pen") << with([](TFace& f) { f.pen = Qt::NoPen; });
        QTest::newRow("radius") << with([](TFace& f) { f.radius = 16; });
        QTest::newRow("corners") << with([](TFace& f) { f.corners = TRoundedCorners{rcTopLeft}; });
        // The image grows with the face here, so QImage already finds the two unequal by their
        // dimensions; the redraw of the 40 by 20 face afterwards is what tells whether the sizes
        // were kept apart.
        QTest::newRow("height") << with([](TFace& f) { f.size = QSize(40, 24); });
        QTest::newRow("rounded") << with([](TFace& f) { f.type = btRounded; });
        QTest::newRow("ellipse") << with([](TFace& f) { f.type = btEllipse; });
        QTest::newRow("not fitting the pen") << with([](TFace& f) { f.fitPen = false; });
    }
    void facesApart() {
        QFETCH(TFace, other);
        // The order matters: the baseline goes first so that there is something to reuse wrongly
        // when the other face is drawn.
        const QImage first = draw(TFace());
        const QImage changed = draw(other);
        QVERIFY(changed != first);
        // Catches the opposite mix-up, where drawing the other face replaced what was kept for the
        // baseline.
        QCOMPARE(draw(TFace()), first);
    }

    // A face copied from what was drawn before is the face drawn in place, to the rounding of the
    // blending: the reference is drawn by a painter whose mode rules copying out (the same as the usual
    // mode on an opaque image).
    void copiedFaceIsTheDrawnOne_data() {
        QTest::addColumn<TStyledButtonDrawType>("type");
        QTest::addColumn<bool>("fitPen");
        QTest::newRow("round rect") << btRoundRect << true;
        QTest::newRow("round rect, half-pixel pen") << btRoundRect << false;
        QTest::newRow("rounded") << btRounded << true;
        QTest::newRow("ellipse") << btEllipse << true;
    }
    void copiedFaceIsTheDrawnOne() {
        QFETCH(TStyledButtonDrawType, type);
        QFETCH(bool, fitPen);
        TFace face;
        face.type = type;
        face.fitPen = fitPen;
        // The result is dropped on purpose: this call gives the next one something to copy from.
        draw(face);
        const QImage copied = draw(face);
        QImage drawn(face.size, QImage::Format_ARGB32);
        // The fill must be opaque. With destination alpha at its maximum SourceAtop gives what
        // SourceOver gives, but on a transparent image it would leave nothing visible.
        drawn.fill(Qt::white);
        {
            QPainter painter(&drawn);
            painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            painter.setPen(face.pen);
            painter.setBrush(face.brush);
            DrawButtonShape(painter, drawn.rect(), face.type, face.radius, face.corners, face.fitPen);
        }
        // Without this check two images that both stayed white would pass the comparison below.
        QCOMPARE(copied.pixel(20, 10), qRgb(255, 255, 0));
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb a = copied.pixel(x, y), b = drawn.pixel(x, y);
                // Takes the largest difference among the three colour channels; alpha is left out.
                // Channels of 128 and 130 differ by 2 and pass, 128 and 131 fail.
                const int off = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                          std::abs(qBlue(a) - qBlue(b))});
                QVERIFY2(off <= 2, qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
            }
    }

    // A wrapped caption shows all its lines when a caption of another length or font was drawn in the
    // same place before (a height measured for the other would cut it short with an ellipsis).
    void wrappedCaptionAfterAnother_data() {
        QTest::addColumn<QString>("firstCaption");
        QTest::addColumn<int>("firstPixels");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("pixels");
        const QString longer = QStringLiteral("one two three four five six");
        // The first row varies just the text at 12 pixels, the second just the font size from 9 to
        // 14 with the same text, so each tests one part of what a measured height depends on.
        QTest::newRow("longer caption") << "one" << 12 << longer << 12;
        QTest::newRow("larger font") << longer << 9 << longer << 14;
    }
    void wrappedCaptionAfterAnother() {
        QFETCH(QString, firstCaption);
        QFETCH(int, firstPixels);
        QFETCH(QString, caption);
        QFETCH(int, pixels);
        // Narrow enough to force the long caption onto several lines, and the same for both draws,
        // so the place cannot tell them apart.
        const QRect rect(0, 0, 70, 100);
        const int flags = Qt::TextWordWrap | Qt::AlignHCenter;
        const auto drawCaption = [&](const QString& text, int pixelSize) {
            QImage image(rect.size(), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            QFont font = QApplication::font();
            font.setPixelSize(pixelSize);
            painter.setFont(font);
            painter.setPen(Qt::black);
            DrawButtonText(painter, text, taCenter, 0, 0, rect, flags, true);
            return image;
        };
        drawCaption(firstCaption, firstPixels);
        const QImage image = drawCaption(caption, pixels);
        // The start values are inverted so that an image without dark pixels fails: bottom - top +
        // 1 is then -1 - 100 + 1 = -100, below any laid-out height.
        int top = rect.height(), bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        QFont font = QApplication::font();
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        // The reference height comes from QFontMetrics with the same rectangle, flags and font,
        // not from the drawing code under test.
        const int laidOut = metrics.boundingRect(rect, flags, caption).height();
        QVERIFY2(laidOut >= 3 * metrics.lineSpacing(), "the caption should wrap to three lines at least");
        // The inked height is a little less than the laid-out one, as the first line has space
        // above its letters and the last may have some below. The slack is therefore one line:
        // with a spacing of 16 and four lines, laidOut is 64 and the ink must span more than 48,
        // which three lines cannot do.
        QVERIFY(bottom - top + 1 > laidOut - metrics.lineSpacing());
    }

    // A button painted, then changed, shows what a button made that way from the start shows.
    void changeAfterAPaint_data() {
        QTest::addColumn<TChange>("change");
        // The lambdas are wrapped in TChange explicitly because the row's value must have exactly
        // the column's type; a bare lambda has a type of its own.
        QTest::newRow("text") << TChange([](TStyledButton& b) { b.setText(QStringLiteral("Save all")); });
        QTest::newRow("two lines") << TChange(
            [](TStyledButton& b) { b.setText(QStringLiteral("Save\nall")); });
        // The hot and down rows set the state through Render() instead of sending mouse events, so
        // they do not depend on where the pointer is.
        QTest::newRow("hot") << TChange([](TStyledButton& b) { b.Render().MouseEnter(); });
        QTest::newRow("down") << TChange([](TStyledButton& b) { b.Render().SetState(bsDown); });
        QTest::newRow("disabled") << TChange([](TStyledButton& b) { b.setEnabled(false); });
        QTest::newRow("font") << TChange([](TStyledButton& b) {
            QFont font = b.font();
            font.setPixelSize(18);
            b.setFont(font);
        });
        QTest::newRow("size") << TChange([](TStyledButton& b) { b.resize(120, 40); });
        QTest::newRow("style") << TChange([](TStyledButton& b) {
            b.SetButtonStyle(QStringLiteral("Semantic"), QStringLiteral("Warning"), QStringLiteral("Normal"));
        });
        QTest::newRow("caption alignment")
            << TChange([](TStyledButton& b) { b.Render().SetCaptionAlignment(taLeftJustify); });
    }
    void changeAfterAPaint() {
        QFETCH(TChange, change);
        // The temporary button lives until the end of this statement, and the grabbed image
        // outlives it.
        const QImage expected = button(change)->grab().toImage();
        const auto b = button();
        // This grab is also the first paint, the one whose results must not leak into the paint
        // after the change.
        const QImage before = b->grab().toImage();
        change(*b);
        const QImage after = b->grab().toImage();
        // Guards the row itself: a change with no visible effect would make the comparison with
        // expected pass for nothing.
        QVERIFY(after != before);
        QCOMPARE(after, expected);
    }

    // The style that applies changes between two paints: the button follows it.
    void styleSwitchAfterAPaint() {
        TStyledButton b; // follows the active style
        b.setText(QStringLiteral("Save"));
        b.resize(90, 28);
        b.show();
        const QImage system = b.grab().toImage();
        TStyleServices::Instance().SetActiveStyle(QStringLiteral("Surf"));
        const QImage surf = b.grab().toImage();
        // The two styles have to look different, or the return to System below would prove
        // nothing.
        QVERIFY(surf != system);
        TStyleServices::Instance().SetActiveStyle(QStringLiteral("System"));
        QCOMPARE(b.grab().toImage(), system);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_StyledButtonRepaint)
#include "tst_StyledButtonRepaint.moc"
