/*
 * Paints buttons into an image and compares single pixels and measured rectangles with what the
 * style attributes call for. Each test sets up a TFakeButtonOwner, lets paint() draw its render
 * over a known background, and works out the expected colour with styleRgb(), faceOf() or
 * edgeOf(). A pixel that still has the background colour shows that nothing was drawn there. Some
 * tests also use paint() to have the layout of the drop-down part ready before they measure it or
 * click on it.
 */
#include "FakeButtonOwner.h"

#include "controls/style/StyleServices.h"
#include "controls/buttons/StyledButtonRender.h"

#include <QApplication>
#include <QPainter>
#include <QtTest>

namespace {

// An odd, nearly black colour that is easily told from a button's face, so an untouched pixel can
// be recognised.
const QRgb Background = qRgb(1, 2, 3);

QImage paint(TFakeButtonOwner& b) {
    // The image has exactly the owner's size, so pixel positions are button positions. Width,
    // height and state must be set before the call.
    QImage image(b.width, b.height, QImage::Format_RGB32);
    image.fill(Background);
    QPainter painter(&image);
    b.render->DrawButton(painter, true);
    return image;
}

QRgb styleRgb(TColor color) {
    // A TColor may name a colour of the style, so it is resolved against the active style, the one
    // the render is painting with. Compare it before switching styles.
    return TStyleServices::Instance().StyleColor(color, TStyleServices::Instance().ActiveStyleName()).rgb();
}

// What a square face of that look shows inside and on its top edge.
QRgb faceOf(const TStyledButtonAttributes& a) {
    // A face that is not solid paints nothing, so the background is expected to show through.
    return a.ButtonDrawStyle() == btnSolid ? styleRgb(a.ButtonColor()) : Background;
}
QRgb edgeOf(const TStyledButtonAttributes& a) {
    // A border shows only if it is solid and has a width; otherwise the top edge has the same
    // colour as the face.
    const bool border = a.BorderDrawStyle() == brdSolid && a.BorderWidth() > 0;
    return border ? styleRgb(a.BorderColor()) : faceOf(a);
}

} // namespace

class tst_StyledButtonRenderPaint : public QObject {
    Q_OBJECT
private slots:
    void init() { TStyleServices::Instance().SetActiveStyle(QStringLiteral("System")); }

    // Face and top border of each drawing state, exact: a straight edge is not smoothed.
    void fiveStates_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("buttonClass");
        QTest::addColumn<QString>("appearance");
        // The rows mix classic, semantic, tonal and plain colour families, with normal, outlined
        // and stroked looks, so both branches of the face and border helpers have a chance to
        // matter.
        QTest::newRow("System") << "Classic"
                                << "System"
                                << "Normal";
        QTest::newRow("Charcoal Ember") << "Classic"
                                        << "Charcoal Ember"
                                        << "Normal";
        QTest::newRow("Semantic Warning") << "Semantic"
                                          << "Warning"
                                          << "Normal";
        QTest::newRow("Semantic Warning Outline") << "Semantic"
                                                  << "Warning"
                                                  << "Outline";
        QTest::newRow("Tonal-Dark Green Stroked") << "Tonal-Dark"
                                                  << "Green"
                                                  << "Stroked";
        QTest::newRow("clYellow") << "Basic-Colors"
                                  << "clYellow"
                                  << "Normal";
    }
    void fiveStates() {
        QFETCH(QString, family);
        QFETCH(QString, buttonClass);
        QFETCH(QString, appearance);
        TFakeButtonOwner b(family, buttonClass, appearance);
        // Square corners keep the edge straight, so its pixels have the exact border colour and no
        // blended one.
        b.render->SetStyleDrawType(btRect);
        b.width = 80;
        b.height = 30;
        // Relies on the drawing states being consecutive numbers from bsmNormal to bsmDisabled; a
        // state added between them is tested as well.
        for (int state = bsmNormal; state <= bsmDisabled; ++state) {
            // Makes the owner report this state, so no mouse or focus handling is needed to reach
            // it.
            b.forced = state;
            const TStyledButtonAttributes& a = b.render->StateAttributes(TStyledButtonState(state));
            const QImage image = paint(b);
            // (40, 15) is the centre of the 80 x 30 button, (40, 0) the middle of its top edge.
            QCOMPARE(image.pixel(40, 15), faceOf(a));
            QCOMPARE(image.pixel(40, 0), edgeOf(a));
        }
    }

    // The caption is drawn in the state's font colour.
    void captionColour() {
        TFakeButtonOwner b(QStringLiteral("Semantic"), QStringLiteral("Primary"), QStringLiteral("Normal"));
        // Wide letters with thick strokes make it likely that some pixel is fully covered.
        b.caption = QStringLiteral("MMMM");
        b.width = 100;
        b.height = 30;
        const QImage image = paint(b);
        const QRgb font = styleRgb(b.render->ButtonStyleNormal().FontColor());
        bool found = false;
        // Smoothed glyph edges are blended with the face, so one pixel of the pure font colour is
        // enough. The search covers a 40 x 14 area around the centre (50, 15) of the button.
        for (int x = 30; x < 70 && !found; ++x)
            for (int y = 8; y < 22 && !found; ++y)
                found = image.pixel(x, y) == font;
        QVERIFY(found);
    }

    // The caption's room is the button less its border, its picture with its margins and its drop-down
    // part; it needs its text's width in the caption's font, a word-wrapped caption its longest word's.
    void captionFit() {
        TFakeButtonOwner b;
        b.caption = QStringLiteral("Close (&Esc)");
        b.width = 60;
        const QFontMetrics metrics(b.Font());
        // With this flag the ampersand counts as a mnemonic mark and adds no width of its own.
        const int needed = metrics.size(Qt::TextShowMnemonic, b.caption).width();
        QCOMPARE(b.render->CaptionFit().Needed, needed);
        const int narrow = b.render->CaptionFit().Room;
        QVERIFY(narrow < needed);
        // Each pixel of button width is a pixel of room. If 70 were needed and 50 available, the
        // button would grow by 20 and the room would be exactly 70.
        b.width += needed - narrow;
        QCOMPARE(b.render->CaptionFit().Room, needed);

        // The kind brings a picture beside the caption, which takes at least 18 pixels of the
        // room.
        b.render->SetKind(bkClose);
        const int besidePicture = b.render->CaptionFit().Room;
        QVERIFY(besidePicture <= needed - 18);
        // Above the caption the picture takes no width. The alignment then goes back to left, so
        // the next comparison measures only the drop-down part.
        b.render->SetImageAlignment(iaTop);
        QVERIFY(b.render->CaptionFit().Room > besidePicture);
        b.render->SetImageAlignment(iaLeft);

        QMenu menu;
        b.render->SetStyle(bsSplitButton);
        b.render->SetDropDownMenu(&menu);
        // Painted first, so that the drop-down part has been laid out before the room is read.
        paint(b);
        QVERIFY(b.render->CaptionFit().Room < besidePicture);

        b.render->SetWordWrap(true);
        // Wrapped text only needs its widest word. Here that is "(&Escape)" and not "Close"; an
        // empty caption needs nothing.
        b.caption = QStringLiteral("Close (&Escape)");
        QCOMPARE(b.render->CaptionFit().Needed,
                 metrics.size(Qt::TextShowMnemonic, QStringLiteral("(&Escape)")).width());
        b.caption.clear();
        QCOMPARE(b.render->CaptionFit().Needed, 0);
    }

    void splitPart_data() {
        QTest::addColumn<int>("drawType");
        QTest::addColumn<int>("left");
        // Expected first column of the drop-down part in a 100 pixel wide button. The rounded
        // shape has its part begin 3 pixels further left than the round rectangle.
        QTest::newRow("round rect") << int(btRoundRect) << 85;
        QTest::newRow("rounded") << int(btRounded) << 82;
    }
    void splitPart() {
        QFETCH(int, drawType);
        TFakeButtonOwner b;
        b.width = 100;
        // Fixes the border width, so the expected columns do not depend on the one the style
        // brings.
        b.render->ButtonStyleNormal().SetBorderWidth(1);
        b.render->SetStyleDrawType(TStyledButtonDrawType(drawType));
        b.render->SetStyle(bsSplitButton);
        QMenu menu;
        b.render->SetDropDownMenu(&menu);
        paint(b);
        QTEST(b.render->DropDownRect().left(), "left");
        // Puts the pointer on the first column of the drop-down part, so the mouse click that
        // follows opens the menu and is not counted as a click.
        b.render->MouseMove(b.render->DropDownRect().left());
        b.render->Click(false);
        QCOMPARE(b.popups, 1);
        QCOMPARE(b.clicks, 0);
        // The pointer is still on the drop-down part, yet a key click ignores its position.
        b.render->Click(true); // a key clicks the button itself
        QCOMPARE(b.clicks, 1);
    }

    void flatAndTransparent() {
        TFakeButtonOwner b(QStringLiteral("Semantic"), QStringLiteral("Primary"), QStringLiteral("Outline"));
        b.render->SetStyleDrawType(btRect);
        b.render->SetFlat(true);
        const TStyledButtonAttributes& normal = b.render->ButtonStyleNormal();
        // Makes sure there is a border to hide; without one the next comparison would hold for any
        // button.
        QVERIFY(normal.BorderWidth() > 0);
        QCOMPARE(paint(b).pixel(30, 0), paint(b).pixel(30, 12)); // no border
        // A flat button gets its border back under the mouse, now in the hot look.
        b.render->MouseEnter();
        QCOMPARE(paint(b).pixel(30, 0), edgeOf(b.render->ButtonStyleHot()));

        TFakeButtonOwner t(QStringLiteral("Semantic"), QStringLiteral("Primary"), QStringLiteral("Normal"));
        t.render->SetStyleDrawType(btRect);
        t.render->SetTransparent(true);
        QCOMPARE(paint(t).pixel(30, 12), Background);
        // Transparency only leaves out the face of a button that is up; once it is down, the
        // pressed face is painted.
        t.render->SetDown(true);
        QCOMPARE(paint(t).pixel(30, 12), styleRgb(t.render->ButtonStylePressed().ButtonColor()));
    }

    // The bar takes the normal face under the mouse, the hot face otherwise.
    void autoClickBar() {
        TFakeButtonOwner b(QStringLiteral("Semantic"), QStringLiteral("Primary"), QStringLiteral("Outline"));
        b.render->SetStyleDrawType(btRect);
        b.width = 100;
        qint64 now = 0;
        b.render->SetClock([&now] { return now; });
        b.render->SetAutoClick(true);
        // Half of the 5000 ms delay, so the bar ends near the middle: x = 10 lies inside it and x
        // = 90 beyond it. No MouseEnter() was sent, so the hot face is expected.
        now = 2500;
        b.render->AutoClickTick();
        QCOMPARE(paint(b).pixel(10, 12), styleRgb(b.render->ButtonStyleHot().ButtonColor()));
        QVERIFY(paint(b).pixel(90, 12) != styleRgb(b.render->ButtonStyleHot().ButtonColor()));
    }

    void commandLinkArrow_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRect>("arrow");
        QTest::newRow("1") << 1.0 << QRect(10, 16, 20, 20);
        // At scale 1.5 position and size both grow: 10, 16 and 20 become 15, 24 and 30.
        QTest::newRow("1.5") << 1.5 << QRect(15, 24, 30, 30);
    }
    void commandLinkArrow() {
        QFETCH(double, scale);
        QFETCH(QRect, arrow);
        // A plain red picture replaces the arrow, so its exact outline can be found in the image.
        // It is only 8 x 8 and must be stretched to fill the expected rectangle.
        const auto previous = ButtonStylesAttributes::SetPictureSource([](const QString&) {
            QImage red(8, 8, QImage::Format_RGB32);
            red.fill(Qt::red);
            return red;
        });
        TFakeButtonOwner b;
        b.scale = scale;
        b.height = 60;
        b.caption = QStringLiteral("Next");
        b.render->SetStyle(bsCommandLink);
        const QImage image = paint(b);
        // The picture source is shared, so it is put back before the checks, which return from the
        // function when they fail.
        ButtonStylesAttributes::SetPictureSource(previous);
        QCOMPARE(image.pixel(arrow.topLeft()), qRgb(255, 0, 0));
        // bottomRight() of a QRect is the last pixel inside, (29, 35) at scale 1. The pixel one
        // further right and down must therefore no longer be red.
        QCOMPARE(image.pixel(arrow.bottomRight()), qRgb(255, 0, 0));
        QVERIFY(image.pixel(arrow.topLeft() - QPoint(1, 0)) != qRgb(255, 0, 0));
        QVERIFY(image.pixel(arrow.bottomRight() + QPoint(1, 1)) != qRgb(255, 0, 0));
    }

    void updateSkipsPainting() {
        TFakeButtonOwner b;
        b.render->BeginUpdate();
        // Inside an update the centre pixel keeps the background, so DrawButton() has drawn
        // nothing there; after EndUpdate() the same call paints again.
        QCOMPARE(paint(b).pixel(37, 12), Background);
        b.render->EndUpdate();
        QVERIFY(paint(b).pixel(37, 12) != Background);
    }

    void badgeAndImage() {
        TFakeButtonOwner b;
        b.width = 100;
        b.height = 40;
        b.render->NotificationBadge().SetNotificationCount(3);
        const QImage badge = paint(b);
        const QRgb red = qRgb(255, 0, 0);
        bool found = false;
        // Looks along one row in the top right corner, where the badge sits. A single pure red
        // pixel is enough, so the exact shape of the badge and its digit may change.
        for (int x = 80; x < 100 && !found; ++x)
            found = badge.pixel(x, 8) == red;
        QVERIFY(found);
    }
};

QTEST_MAIN(tst_StyledButtonRenderPaint)
#include "tst_StyledButtonRenderPaint.moc"
