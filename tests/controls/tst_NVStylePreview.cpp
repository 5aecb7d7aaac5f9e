/*
 * Tests a picture of a window in a chosen style, made in two ways: TNVStylesPreview paints it as
 * one control, TNVPreviewForm builds it from live widgets. The layout tests hand sizes, scales and
 * menu widths to NVStylePreview's functions and compare the rectangles they return. The painting
 * tests render the control into an image and read single pixels at points taken from Geometry(),
 * so a test sizes the control before it does either. The form tests look up child widgets by
 * object name and check their texts, palettes and visibility. The active style in TStyleServices
 * is shared by all tests and is reset before each one.
 */
#include "controls/preview/NVStylePreview.h"

#include "controls/style/ButtonStylesAttributes.h"
#include "controls/edits/NVXCtrls.h"
#include "controls/style/StyleServices.h"

#include <QDir>
#include <QEnterEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTabWidget>
#include <QTest>

namespace {

// An image is filled with this before painting, so that pixels the preview leaves alone can be
// told from painted ones. nothingWithoutStyle compares whole images with a blank of this colour.
const QRgb Marker = qRgb(1, 2, 3);

// Calls Paint() directly on an image of the control's current size, so the control need not be
// shown, but must already be resized. RGB32 keeps the pixels opaque, which lets them be compared
// with QColor::rgb().
QImage paint(const TNVStylesPreview& preview) {
    QImage image(preview.size(), QImage::Format_RGB32);
    image.fill(Marker);
    QPainter painter(&image);
    preview.Paint(painter);
    return image;
}

// Every rectangle of a painted window, named, in one list.
QList<QPair<QString, QRect>> pieces(const TNVPreviewGeometry& g) {
    // The order is fixed, so index i means the same piece in the lists of two geometries; the
    // doubling and bottom-keeping tests pair pieces that way. The names matter too: clientPieces()
    // selects by them, and a new piece whose name contains "Edit" or starts with "Button" or
    // "Check" becomes a client-area piece.
    QList<QPair<QString, QRect>> list{
        {"Caption", g.Caption},
        {"Icon", g.Icon},
        {"CaptionText", g.CaptionText},
        {"CloseButton", g.CloseButton},
        {"MaximizeButton", g.MaximizeButton},
        {"MinimizeButton", g.MinimizeButton},
        {"HelpButton", g.HelpButton},
        {"LeftFrame", g.LeftFrame},
        {"RightFrame", g.RightFrame},
        {"BottomFrame", g.BottomFrame},
        {"MenuBar", g.MenuBar},
        {"TextEdit", g.TextEdit},
        {"RequiredEdit", g.RequiredEdit},
        {"ReadOnlyEdit", g.ReadOnlyEdit},
        {"ButtonNormal", g.ButtonNormal},
        {"ButtonHot", g.ButtonHot},
        {"ButtonPressed", g.ButtonPressed},
        {"ButtonDisabled", g.ButtonDisabled},
        {"CheckBox", g.CheckBox},
        {"CheckCaption", g.CheckCaption},
    };
    // The menu items become "MenuItem0", "MenuItem1" and so on, names that the client-area filter
    // drops.
    for (std::size_t i = 0; i < g.MenuItems.size(); ++i)
        list.append({QStringLiteral("MenuItem%1").arg(i), g.MenuItems[i]});
    return list;
}

// The client-area pieces, which must neither overlap nor leave the client area.
QList<QPair<QString, QRect>> clientPieces(const TNVPreviewGeometry& g) {
    QList<QPair<QString, QRect>> list = pieces(g);
    // "Button" and "Check" are matched at the start only: "ButtonHot" stays, while "CloseButton"
    // and the other caption buttons go. What remains is three edits, four buttons, the check box
    // and its caption.
    list.removeIf([](const QPair<QString, QRect>& piece) {
        return !piece.first.contains(QLatin1String("Edit")) &&
               !piece.first.startsWith(QLatin1String("Button")) &&
               !piece.first.startsWith(QLatin1String("Check"));
    });
    return list;
}

// The first client-area piece that leaves the client area or lies on another ("TextEdit", "ButtonHot /
// CheckBox"); empty when each is in its place.
QString misplacedClientPiece(const TNVPreviewGeometry& g) {
    // QRect's right() and bottom() are the last pixels inside, so one is added to step past the
    // left frame and the menu bar, and one taken off to stop short of the right and bottom frames.
    // A left frame covering columns 0 to 3 has right() 3, and the client area starts at column 4.
    const QRect client(QPoint(g.LeftFrame.right() + 1, g.MenuBar.bottom() + 1),
                       QPoint(g.RightFrame.left() - 1, g.BottomFrame.top() - 1));
    const auto inside = clientPieces(g);
    // QRect::contains() is false for a null rectangle, so a piece that was given no place at all
    // is reported here as well.
    for (const auto& [name, rect] : inside)
        if (!client.contains(rect)) return name;
    // Compares each pair once. Rectangles that merely touch, one starting at the pixel after the
    // other ends, do not intersect and pass.
    for (int i = 0; i < inside.size(); ++i)
        for (int j = i + 1; j < inside.size(); ++j)
            if (inside[i].second.intersects(inside[j].second))
                return inside[i].first + " / " + inside[j].first;
    return {};
}

// Doubles position and size, not the corners, because right() is x + width - 1: with x 10 and
// width 4 it is 13, but the doubled rectangle ends at 27, not 26. A null rectangle, a piece that
// is absent, stays as it is.
QRect doubled(const QRect& r) {
    return r.isNull() ? r : QRect(r.x() * 2, r.y() * 2, r.width() * 2, r.height() * 2);
}

// A point of an edit's fill (inside its 2-pixel margin), left of and below its text.
QPoint fillProbe(const QRect& edit) {
    // bottomLeft() is the last pixel inside, so an edit at (10, 50) of 88 by 25 has it at (10, 74)
    // and is probed at (13, 71). The offset is not scaled: the probe fits a preview at scale 1,
    // which is how editsOnceSet uses it.
    return edit.bottomLeft() + QPoint(3, -3);
}

// The expected colour is looked up in the style named by the caller, not in whichever one happens
// to be active.
QColor styleColor(TColor color, const QString& style) {
    return TStyleServices::Instance().StyleColor(color, style);
}

// Flattens the captions in the order in which the lines of a caption text fill them: the four
// menus, the plain edit, the four button states, the required and read-only edits, the check box.
QStringList captionList(const TNVPreviewCaptions& c) {
    return {c.Menus[0], c.Menus[1], c.Menus[2], c.Menus[3], c.TextEdit, c.Normal,
            c.Hot,      c.Pressed,  c.Disabled, c.Required, c.ReadOnly, c.Check};
}

// What a new preview holds before any SetCaptions(), in captionList()'s order. setCaptions checks
// this first and builds its partly changed expectations from it.
const QStringList DefaultCaptions{"File", "Edit",    "View",     "Help",     "Text edit", "Normal",
                                  "Hot",  "Pressed", "Disabled", "Required", "ReadOnly",  "Check"};

const QString Italian = QStringLiteral(
    "File\r\nModifica\r\nVisualizza\r\nAiuto\r\nEditor testo\r\nNormale\r\nSelezionato\r\nPremuto\r\n"
    "Disabilitato\r\nObbligatorio\r\nSola lettura\r\nSpunta\r\nPag. 1\r\nPag. 2\r\nPag. 3\r\n");

const QString German = QString::fromUtf8(
    "Datei\r\nBearbeiten\r\nAnsicht\r\nHilfe\r\nTexteditor\r\nNormal\r\nHover\r\nGedr\u00fcckt\r\n"
    "Deaktiviert\r\nPflichtfeld\r\nSchreibgesch\u00fctzt\r\nKontrollk\u00e4stchen\r\nSeite 1\r\nSeite 2\r\n"
    "Seite 3\r\n");

// Ends the whole test program when the name is not found, so callers may use the result without a
// null check. The names are object names, and the type must fit too; renaming a widget in the form
// means renaming it here. The parent keeps ownership.
template <class T> T* child(const QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QLatin1String(name));
    if (!found) qFatal("no child %s", name);
    return found;
}

} // namespace

class tst_NVStylePreview : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs init() before each test function and again before each of its data rows, so a
    // style made active by one test, such as "Surf" in buttonsInFourStates, does not carry over
    // into the next.
    void init() { TStyleServices::Instance().SetActiveStyle(QStringLiteral("System")); }

    // The layout at its natural size: the sizes the window promises, nothing outside its place,
    // nothing on top of anything else.
    void geometryAtScale_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QSize>("button");
        QTest::addColumn<QSize>("edit");
        QTest::newRow("1") << 1.0 << QSize(75, 25) << QSize(88, 25);
        QTest::newRow("2") << 2.0 << QSize(150, 50) << QSize(176, 50);
        // One and a half times 75 by 25 is 112.5 by 37.5, and the sizes expected are 112 and 38:
        // both halves go to the even neighbour. Rounding halves up would give 113 and fail. The
        // edit's width, 132, comes out exact.
        QTest::newRow("1.5") << 1.5 << QSize(112, 38) << QSize(132, 38);
    }
    void geometryAtScale() {
        QFETCH(double, scale);
        QFETCH(QSize, button);
        QFETCH(QSize, edit);
        const QSize size = NVStylePreview::PreviewSize(scale);
        // Only the first menu width grows with the scale. The widths are pixels already measured
        // for that scale and are taken as given: at 1.5 the first item must come out 45 wide, not
        // scaled a second time.
        const TNVPreviewGeometry g =
            NVStylePreview::PreviewGeometry(size, scale, true, true, {int(30 * scale), 30, 40, 30});

        for (const QRect& r : {g.ButtonNormal, g.ButtonHot, g.ButtonPressed, g.ButtonDisabled})
            QCOMPARE(r.size(), button);
        for (const QRect& r : {g.TextEdit, g.RequiredEdit, g.ReadOnlyEdit})
            QCOMPARE(r.size(), edit);
        // two rows of buttons under a row of edits, columns aligned
        QCOMPARE(g.ButtonNormal.left(), g.TextEdit.left());
        QCOMPARE(g.ButtonPressed.left(), g.ButtonNormal.left());
        QCOMPARE(g.ButtonHot.top(), g.ButtonNormal.top());
        QVERIFY(g.ButtonPressed.top() > g.ButtonNormal.bottom());
        // The check box shares the lower row with the pressed button and is centred on it, though
        // the two need not be equally high.
        QCOMPARE(g.CheckBox.center().y(), g.ButtonPressed.center().y());

        const QString misplaced = misplacedClientPiece(g);
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));

        // the caption bar: icon, then text, then the four buttons flush right
        QVERIFY(g.Caption.contains(g.Icon));
        QVERIFY(std::abs(g.Icon.center().y() - g.Caption.center().y()) <= 1); // centred, to the pixel
        QVERIFY(g.CaptionText.left() > g.Icon.right());
        // right() is the last column inside, so right() + 1 is where the next piece has to begin.
        // Together these comparisons fix the order text, help, minimise, maximise, close, with no
        // gap between them and the last one at the window's edge.
        QCOMPARE(g.CaptionText.right() + 1, g.HelpButton.left());
        QCOMPARE(g.CloseButton.right(), size.width() - 1);
        QCOMPARE(g.MaximizeButton.right() + 1, g.CloseButton.left());
        QCOMPARE(g.MinimizeButton.right() + 1, g.MaximizeButton.left());
        QCOMPARE(g.HelpButton.right() + 1, g.MinimizeButton.left());
        for (const QRect& r : {g.CloseButton, g.MaximizeButton, g.MinimizeButton, g.HelpButton})
            QCOMPARE(r.height(), g.Caption.height());

        // the menu bar below the caption, its items in a row, each as wide as its text
        QVERIFY(g.MenuBar.top() > g.Caption.bottom());
        QCOMPARE(g.MenuItems[0].width(), int(30 * scale));
        for (std::size_t i = 0; i < g.MenuItems.size(); ++i) {
            QVERIFY(g.MenuBar.contains(g.MenuItems[i]));
            if (i > 0) QVERIFY(g.MenuItems[i].left() > g.MenuItems[i - 1].right());
        }
    }

    // Texts longer than the natural controls hold (German's) widen them: the preview's natural size
    // then shows every text whole, in its place beside the others, at any scale.
    void longTextsWhole_data() {
        QTest::addColumn<double>("scale");
        QTest::newRow("1") << 1.0;
        QTest::newRow("1.5") << 1.5;
    }
    void longTextsWhole() {
        QFETCH(double, scale);
        TNVStylesPreview preview;
        preview.SetCustomStyle(QStringLiteral("Flat Light"));
        preview.SetEditColors(clYellow, clSilver);
        // The scale is passed as a whole numerator and denominator: 1.5 becomes 3 over 2, and 1
        // becomes 2 over 2. Doubling is enough for scales in steps of a half.
        preview.ChangeScale(int(scale * 2), 2);
        // Taken after the scale change and before the German captions, so that the growth in width
        // checked below comes from the texts alone.
        const QSize natural = preview.sizeHint();
        preview.SetCaptions(German);
        QVERIFY(preview.sizeHint().width() > natural.width());
        QCOMPARE(preview.sizeHint().height(), natural.height());
        // The control does not resize itself here; the wider hint has to be applied before
        // Geometry() is read, or the layout checked would not be the one at the natural size.
        preview.resize(preview.sizeHint());
        const TNVPreviewGeometry g = preview.Geometry();
        // Advances are only comparable with the rectangles when measured in the preview's own font
        // at the same scale.
        const QFontMetrics metrics(NVStylePreview::PreviewFont(preview.font(), scale));
        const TNVPreviewCaptions& c = preview.Captions();
        // An edit's text has less room than the edit itself, so the width compared is that of
        // EditTextRect(), not of the whole rectangle.
        for (const auto& [edit, text] :
             {std::pair{g.TextEdit, c.TextEdit}, std::pair{g.RequiredEdit, c.Required},
              std::pair{g.ReadOnlyEdit, c.ReadOnly}})
            QVERIFY2(NVStylePreview::EditTextRect(edit, scale).width() >= metrics.horizontalAdvance(text),
                     qPrintable(text));
        // a button's caption is written inside its border
        for (const auto& [button, text] :
             {std::pair{g.ButtonNormal, c.Normal}, std::pair{g.ButtonHot, c.Hot},
              std::pair{g.ButtonPressed, c.Pressed}, std::pair{g.ButtonDisabled, c.Disabled}})
            QVERIFY2(button.width() - 4 * scale >= metrics.horizontalAdvance(text), qPrintable(text));
        QVERIFY(g.CheckCaption.width() >= metrics.horizontalAdvance(c.Check));
        const QString misplaced = misplacedClientPiece(g);
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
    }

    // The whole window at scale 2 is the window at scale 1 grown twice: no length is left unscaled.
    void geometryDoublesAtScale2() {
        // Fixed widths, the second set exactly twice the first, keep font measuring out of the
        // test: text at double size need not be exactly twice as wide, and the comparison below
        // allows no rounding.
        const std::array<int, 4> widths{22, 25, 28, 27};
        const std::array<int, 4> widths2{44, 50, 56, 54};
        for (const bool buttons : {true, false})
            for (const bool icon : {true, false}) {
                // All four combinations are laid out, since leaving out the caption buttons or the
                // icon moves what stands beside them.
                const auto one = pieces(NVStylePreview::PreviewGeometry(NVStylePreview::PreviewSize(1), 1,
                                                                        buttons, icon, widths));
                const auto two = pieces(NVStylePreview::PreviewGeometry(NVStylePreview::PreviewSize(2), 2,
                                                                        buttons, icon, widths2));
                QCOMPARE(NVStylePreview::PreviewSize(2), NVStylePreview::PreviewSize(1) * 2);
                // Both lists have the same order, so equal indexes are the same piece; a failure
                // prints its name.
                for (int i = 0; i < one.size(); ++i)
                    QVERIFY2(doubled(one[i].second) == two[i].second, qPrintable(one[i].first));
            }
    }

    // The controls keep to the bottom of a taller window; the caption and menu keep to its top.
    void geometryKeepsToTheBottom() {
        const QSize natural = NVStylePreview::PreviewSize(1);
        const auto a = NVStylePreview::PreviewGeometry(natural, 1, true, false, {20, 20, 20, 20});
        // The window grows by 40 across and 30 down. What keeps to the bottom must move by exactly
        // 30, and the close button, which keeps to the right edge, by exactly 40.
        const auto b =
            NVStylePreview::PreviewGeometry(natural + QSize(40, 30), 1, true, false, {20, 20, 20, 20});
        QCOMPARE(b.MenuBar.top(), a.MenuBar.top());
        for (int i = 0; i < clientPieces(a).size(); ++i)
            QCOMPARE(clientPieces(b)[i].second.top(), clientPieces(a)[i].second.top() + 30);
        QCOMPARE(b.CloseButton.left(), a.CloseButton.left() + 40);
        QCOMPARE(b.BottomFrame.top(), a.BottomFrame.top() + 30);
    }

    // The platform's own style has no caption buttons; every catalogue style has the four.
    void captionButtonsByStyle_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("buttons");
        QTest::newRow("System") << "System" << false;
        QTest::newRow("Flat Light") << "Flat Light" << true;
        QTest::newRow("Charcoal Ember") << "Charcoal Ember" << true;
    }
    void captionButtonsByStyle() {
        QFETCH(QString, style);
        QFETCH(bool, buttons);
        TNVStylesPreview preview;
        preview.resize(preview.sizeHint());
        preview.SetCustomStyle(style);
        const TNVPreviewGeometry g = preview.Geometry();
        // A button that is left out has an empty rectangle, so emptiness is the test for its
        // presence.
        for (const QRect& r : {g.CloseButton, g.MaximizeButton, g.MinimizeButton, g.HelpButton})
            QCOMPARE(!r.isEmpty(), buttons);
        // without buttons the text runs to the right frame
        QCOMPARE(g.CaptionText.right() > g.RightFrame.left() - 10, !buttons);
        // No icon has been set yet, so no room is kept for one. Setting it changes the next
        // Geometry() without a resize or a new style.
        QVERIFY(g.Icon.isEmpty());
        preview.SetIcon(QIcon(QStringLiteral(":/icons/mdi/check.svg")));
        QVERIFY(!preview.Geometry().Icon.isEmpty());
    }

    // Without a style (none given, one the catalogue lacks, or taken back) nothing is painted.
    void nothingWithoutStyle_data() {
        // Each row lists the styles to set one after another; the empty list leaves the control as
        // it was constructed.
        QTest::addColumn<QStringList>("styles");
        QTest::newRow("never set") << QStringList{};
        QTest::newRow("unknown name") << QStringList{"No Such Style"};
        QTest::newRow("taken back") << QStringList{"Flat Light", ""};
        QTest::newRow("replaced by an unknown name") << QStringList{"Flat Light", "Windows 11"};
    }
    void nothingWithoutStyle() {
        QFETCH(QStringList, styles);
        TNVStylesPreview preview;
        preview.resize(preview.sizeHint());
        // A caption and both edit colours are set, so that there is something to paint and the
        // blank image can only be due to the missing style.
        preview.SetCaption(QStringLiteral("Preview"));
        preview.SetEditColors(clRed, clBlue);
        for (const QString& style : styles)
            preview.SetCustomStyle(style);
        // An unknown name is not kept, and it also clears a valid style set before it: after "Flat
        // Light" and then "Windows 11" the name is empty, not "Flat Light".
        QCOMPARE(preview.CustomStyle(), QString());
        QImage blank(preview.size(), QImage::Format_RGB32);
        blank.fill(Marker);
        // Compares the images pixel by pixel, so a single painted pixel fails it.
        QCOMPARE(paint(preview), blank);

        // The name is matched without regard to case and kept in the catalogue's spelling. This
        // also shows that a control left without a style paints again once it gets one.
        preview.SetCustomStyle(QStringLiteral("flat light"));
        QCOMPARE(preview.CustomStyle(), QStringLiteral("Flat Light"));
        QVERIFY(paint(preview) != blank);
    }

    // The required and read-only edits appear once their colours are set, filled with them; system
    // colours resolve in the style shown, not in the active one.
    void editsOnceSet_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<TColor>("required");
        QTest::addColumn<TColor>("readonly");
        // QtTest wants a value of exactly the column's type, so the colour constants are converted
        // to TColor explicitly.
        QTest::newRow("light, plain colours") << "Flat Light" << TColor(clYellow) << TColor(clSilver);
        QTest::newRow("dark, plain colours") << "Charcoal Ember" << TColor(clMaroon) << TColor(clGray);
        QTest::newRow("dark, system colours") << "Charcoal Ember" << TColor(clInfoBk) << TColor(clBtnFace);
        QTest::newRow("light, system colours") << "Lagoon" << TColor(clInfoBk) << TColor(clBtnFace);
    }
    void editsOnceSet() {
        QFETCH(QString, style);
        QFETCH(TColor, required);
        QFETCH(TColor, readonly);
        TNVStylesPreview preview;
        preview.resize(preview.sizeHint());
        preview.SetCustomStyle(style);
        const TNVPreviewGeometry g = preview.Geometry();
        // While an edit is not shown, the window's background is seen in its place, so this is the
        // colour expected there; Base is the fill of the plain edit.
        const QRgb window = TStyleServices::Instance().StylePalette(style).color(QPalette::Window).rgb();
        const QRgb base = TStyleServices::Instance().StylePalette(style).color(QPalette::Base).rgb();

        QImage image = paint(preview);
        // clDefault means that no colour is set. The edit's rectangle still exists in the
        // geometry, which is why it can be probed while nothing is drawn in it.
        QCOMPARE(preview.RequiredColor(), TColor(clDefault));
        QCOMPARE(image.pixel(fillProbe(g.RequiredEdit)), window);
        QCOMPARE(image.pixel(fillProbe(g.ReadOnlyEdit)), window);
        QCOMPARE(image.pixel(fillProbe(g.TextEdit)), base); // the plain edit is always there

        // Each colour is set with the other at clDefault, to show that the two edits appear
        // independently. The second call also takes the required colour back, and that edit must
        // vanish again.
        preview.SetEditColors(required, clDefault);
        image = paint(preview);
        QCOMPARE(image.pixel(fillProbe(g.RequiredEdit)), styleColor(required, style).rgb());
        QCOMPARE(image.pixel(fillProbe(g.ReadOnlyEdit)), window);

        preview.SetEditColors(clDefault, readonly);
        image = paint(preview);
        QCOMPARE(image.pixel(fillProbe(g.RequiredEdit)), window);
        QCOMPARE(image.pixel(fillProbe(g.ReadOnlyEdit)), styleColor(readonly, style).rgb());
        QCOMPARE(preview.ReadonlyColor(), readonly);
    }

    // The four buttons are the style's "Classic" buttons in the normal, hot, pressed and disabled
    // states, whatever style is active.
    void buttonsInFourStates_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<double>("scale");
        QTest::newRow("Flat Light") << "Flat Light" << 1.0;
        QTest::newRow("Lagoon") << "Lagoon" << 1.0;
        QTest::newRow("Oxford Teal") << "Oxford Teal" << 1.0;
        QTest::newRow("Charcoal Ember at 2") << "Charcoal Ember" << 2.0;
    }
    void buttonsInFourStates() {
        QFETCH(QString, style);
        QFETCH(double, scale);
        // Active on purpose: no row previews "Surf", so a button painted in the active style
        // instead of the preview's own would give the wrong colour.
        TStyleServices::Instance().SetActiveStyle(QStringLiteral("Surf"));
        TNVStylesPreview preview;
        // The fraction is cut off, so rows must use whole scales; with 1.5 the control would stay
        // at 1 while the probe below moved by 1.5.
        preview.ChangeScale(int(scale), 1);
        preview.resize(preview.sizeHint());
        preview.SetCustomStyle(style);
        const TNVPreviewGeometry g = preview.Geometry();
        const QImage image = paint(preview);

        TStyledButtonAttributes normal, pressed, selected, hot, disabled;
        // Fills the attributes of all five states from the style, so the expected colours are not
        // written into the test. The selected state has to be passed, but the preview has no
        // button that shows it.
        ButtonStylesAttributes::StyleFamilyUpdateAttributes(QStringLiteral("Classic"), style,
                                                            QStringLiteral("Normal"), normal, pressed,
                                                            selected, hot, disabled);
        const QList<QPair<QRect, TStyledButtonAttributes*>> buttons{{g.ButtonNormal, &normal},
                                                                    {g.ButtonHot, &hot},
                                                                    {g.ButtonPressed, &pressed},
                                                                    {g.ButtonDisabled, &disabled}};
        for (const auto& [rect, attributes] : buttons) {
            // left of the caption, inside the border and clear of a rounded corner
            const QPoint probe(rect.left() + int(6 * scale), rect.center().y());
            // Only a btnSolid button is expected to show its own button colour at the probe. With
            // any other draw style the window's background must be seen there.
            const QColor expected =
                attributes->ButtonDrawStyle() == btnSolid
                    ? styleColor(attributes->ButtonColor(), style)
                    : TStyleServices::Instance().StylePalette(style).color(QPalette::Window);
            QCOMPARE(image.pixel(probe), expected.rgb());
        }
    }

    // A caption text of fewer lines changes only the captions it has lines for.
    void setCaptions_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("the fifteen lines of the message")
            << Italian << QStringList{"File",         "Modifica",     "Visualizza",   "Aiuto",
                                      "Editor testo", "Normale",      "Selezionato",  "Premuto",
                                      "Disabilitato", "Obbligatorio", "Sola lettura", "Spunta"};
        QStringList menus = DefaultCaptions;
        menus[0] = "A";
        menus[1] = "B";
        menus[2] = "C";
        menus[3] = "D";
        QTest::newRow("four lines: the menus") << "A\r\nB\r\nC\r\nD\r\n" << menus;
        QStringList two = DefaultCaptions;
        two[0] = "A";
        two[1] = "";
        // Two line ends make two lines, "A" and an empty one; the last line end does not open a
        // third. So the second menu becomes empty while "View" and what follows keep their
        // defaults.
        QTest::newRow("an empty line is a caption") << "A\r\n\r\n" << two;
        QTest::newRow("no text") << "" << DefaultCaptions;
    }
    void setCaptions() {
        QFETCH(QString, text);
        QFETCH(QStringList, captions);
        TNVStylesPreview preview;
        QCOMPARE(captionList(preview.Captions()), DefaultCaptions);
        preview.SetCaptions(text);
        QCOMPARE(captionList(preview.Captions()), captions);
    }

    // Each menu item is as wide as its text in the preview's font, so that wide letters never run
    // into the next item.
    void menuItemsFitTheirTexts() {
        TNVStylesPreview preview;
        preview.ChangeScale(2, 1);
        preview.resize(preview.sizeHint());
        preview.SetCustomStyle(QStringLiteral("Deep Blue"));
        // Very wide and very narrow letters, so that items of one common width, or widths guessed
        // from the number of letters, would not pass.
        preview.SetCaptions(QStringLiteral("WWWW\r\nMM\r\nii\r\nWMWM"));
        // The scale here must match the ChangeScale() above, or the advances would be those of
        // another font size.
        const QFontMetrics metrics(NVStylePreview::PreviewFont(preview.font(), 2));
        const TNVPreviewGeometry g = preview.Geometry();
        for (std::size_t i = 0; i < g.MenuItems.size(); ++i) {
            QCOMPARE(g.MenuItems[i].width(), metrics.horizontalAdvance(preview.Captions().Menus[i]));
            if (i > 0) QVERIFY(g.MenuItems[i].left() > g.MenuItems[i - 1].right() + 10);
        }
        // The font grows with the scale too: its line height at 2 is exactly twice that at 1.
        QCOMPARE(metrics.height(), QFontMetrics(NVStylePreview::PreviewFont(preview.font(), 1)).height() * 2);
    }

    // A scale change multiplies the scale; the natural size and the buttons follow.
    void changeScale() {
        TNVStylesPreview preview;
        QCOMPARE(preview.ScaleFactor(), 1.0);
        preview.ChangeScale(2, 1);
        QCOMPARE(preview.ScaleFactor(), 2.0);
        // With the default captions the hint is the plain natural size; only texts too long for
        // their controls widen it.
        QCOMPARE(preview.sizeHint(), NVStylePreview::PreviewSize(2));
        preview.resize(preview.sizeHint());
        preview.SetCustomStyle(QStringLiteral("Slate Dark"));
        QCOMPARE(preview.Geometry().ButtonDisabled.size(), QSize(150, 50));
        // The factor applies to the current scale, not to the original one: 2 times 3/4 is 1.5,
        // where starting again from 1 would give 0.75.
        preview.ChangeScale(3, 4);
        QCOMPARE(preview.ScaleFactor(), 1.5);
        preview.ChangeScale(0, 1); // no scale of nothing
        // A zero denominator is ignored as well, and the scale stays at 1.5.
        preview.ChangeScale(1, 0);
        QCOMPARE(preview.ScaleFactor(), 1.5);
    }

    // Follows the fifteen lines to the widgets that show them. The hot and pressed captions have
    // no widget of their own, since the normal button shows them in turn, so they are read from
    // the form.
    void formCaptions() {
        TNVPreviewForm form;
        form.SetCaptions(Italian);
        QStringList menus;
        for (QAction* action : child<QMenuBar>(form, "MainMenu")->actions())
            menus << action->text();
        QCOMPARE(menus, (QStringList{"File", "Modifica", "Visualizza", "Aiuto"}));
        QCOMPARE(child<QMenu>(form, "FMenu2")->title(), QStringLiteral("Modifica"));
        QCOMPARE(child<TNVXEdit>(form, "FNormalTextEdit")->text(), QStringLiteral("Editor testo"));
        QCOMPARE(child<TNVXButton>(form, "FButtonNormal")->text(), QStringLiteral("Normale"));
        QCOMPARE(form.HotCaption(), QStringLiteral("Selezionato"));
        QCOMPARE(form.PressedCaption(), QStringLiteral("Premuto"));
        QCOMPARE(child<TNVXButton>(form, "FButtonDisabled")->text(), QStringLiteral("Disabilitato"));
        QCOMPARE(child<TNVXEdit>(form, "FRequiredTextEdit")->text(), QStringLiteral("Obbligatorio"));
        QCOMPARE(child<TNVXEdit>(form, "FReadOnlyTextEdit")->text(), QStringLiteral("Sola lettura"));
        QCOMPARE(child<TNVXCheckBox>(form, "CheckBox")->text(), QStringLiteral("Spunta"));
        auto* tabs = child<QTabWidget>(form, "TabControl");
        QCOMPARE(tabs->tabText(0), QStringLiteral("Pag. 1"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("Pag. 3"));

        // four lines change the menus only
        form.SetCaptions(QStringLiteral("A\r\nB\r\nC\r\nD"));
        QCOMPARE(child<QMenu>(form, "FMenu4")->title(), QStringLiteral("D"));
        QCOMPARE(child<TNVXEdit>(form, "FNormalTextEdit")->text(), QStringLiteral("Editor testo"));
        QCOMPARE(form.NormalCaption(), QStringLiteral("Normale"));
        QCOMPARE(tabs->tabText(0), QStringLiteral("Pag. 1"));
    }

    // The normal button shows its hot caption under the mouse and after a release, the pressed one
    // while held down, the normal one once the mouse has left.
    void formButtonFollowsTheMouse() {
        TNVPreviewForm form;
        form.SetCaptions(Italian);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* button = child<TNVXButton>(form, "FButtonNormal");
        const QPoint centre = button->rect().center();
        // The enter event is built by hand, with the same point in button, window and screen
        // coordinates, so the test does not depend on where the real mouse is. sendEvent()
        // delivers it at once, and the text can be read on the next line.
        QEnterEvent enter(centre, button->mapTo(&form, centre), button->mapToGlobal(centre));
        QCoreApplication::sendEvent(button, &enter);
        QCOMPARE(button->text(), QStringLiteral("Selezionato"));
        QTest::mousePress(button, Qt::LeftButton, {}, centre);
        QCOMPARE(button->text(), QStringLiteral("Premuto"));
        QTest::mouseRelease(button, Qt::LeftButton, {}, centre);
        // The button was released with the mouse still over it, so it goes back to the hot caption
        // and not to the normal one.
        QCOMPARE(button->text(), QStringLiteral("Selezionato"));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(button, &leave);
        QCOMPARE(button->text(), QStringLiteral("Normale"));
    }

    // The three tabs show the one set of controls, as a tab control does.
    void formTabsShareTheControls() {
        TNVPreviewForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* tabs = child<QTabWidget>(form, "TabControl");
        QCOMPARE(tabs->count(), 3);
        // The tabs are visited from last to first. isVisible() is true only if all the parents are
        // visible too, so a control left behind on a hidden page would fail.
        for (const int index : {2, 1, 0}) {
            tabs->setCurrentIndex(index);
            for (const char* name : {"FNormalTextEdit", "FRequiredTextEdit", "FButtonNormal", "CheckBox"})
                QVERIFY2(child<QWidget>(form, name)->isVisible(), name);
        }
    }

    // close() returns false when the widget refuses the close event; the form must also still be
    // on the screen afterwards.
    void formCannotBeClosed() {
        TNVPreviewForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
    }

    // The form and its widgets take the style, whatever style is active; the edit colours resolve in
    // it, again after a change of style.
    void formTakesTheStyle() {
        TStyleServices& services = TStyleServices::Instance();
        // A style other than the two given to the form below, so that a widget following the
        // active style by mistake is noticed, and so that the fall-back at the end has a name to
        // compare with.
        services.SetActiveStyle(QStringLiteral("Flat Light"));
        TNVPreviewForm form;
        // The colours are set before the style on purpose: the form has to remember them as given
        // and resolve them once the style comes, and again when it changes.
        form.SetEditColors(clInfoBk, clBtnFace);
        form.SetCustomStyle(QStringLiteral("charcoal ember"));
        QCOMPARE(form.CustomStyle(), QStringLiteral("Charcoal Ember"));
        auto* required = child<TNVXEdit>(form, "FRequiredTextEdit");
        auto* readOnly = child<TNVXEdit>(form, "FReadOnlyTextEdit");
        auto* normal = child<TNVXEdit>(form, "FNormalTextEdit");
        auto* button = child<TNVXButton>(form, "FButtonNormal");
        QCOMPARE(services.StyleNameOf(required), QStringLiteral("Charcoal Ember"));
        QCOMPARE(services.StyleNameOf(button), QStringLiteral("Charcoal Ember"));
        QCOMPARE(button->Render().StyleClass(), QStringLiteral("Charcoal Ember"));
        QVERIFY(!child<TNVXButton>(form, "FButtonDisabled")->isEnabled());
        QVERIFY(child<TNVXCheckBox>(form, "CheckBox")->isChecked());
        QVERIFY(readOnly->isReadOnly());
        QVERIFY(!required->isReadOnly());
        // An edit's fill is its palette's Base colour, so it can be checked without painting
        // anything.
        const auto base = [](const QWidget* w) { return w->palette().color(QPalette::Base); };
        QCOMPARE(base(required), styleColor(clInfoBk, "Charcoal Ember"));
        QCOMPARE(base(readOnly), styleColor(clBtnFace, "Charcoal Ember"));
        QCOMPARE(base(normal), styleColor(clWindow, "Charcoal Ember"));
        QCOMPARE(normal->palette().color(QPalette::Text), styleColor(clWindowText, "Charcoal Ember"));

        form.SetCustomStyle(QStringLiteral("Surf"));
        QCOMPARE(base(required), styleColor(clInfoBk, "Surf"));
        QCOMPARE(base(readOnly), styleColor(clBtnFace, "Surf"));
        QCOMPARE(button->Render().StyleClass(), QStringLiteral("Surf"));

        // no style: the widgets go back to the active one
        form.SetCustomStyle(QStringLiteral("No Such Style"));
        QCOMPARE(form.CustomStyle(), QString());
        QCOMPARE(services.StyleNameOf(required), QStringLiteral("Flat Light"));
        QCOMPARE(base(required), styleColor(clInfoBk, "Flat Light"));
        QVERIFY(button->Render().AsVCLComponent());

        // With no colours the required edit takes the plain edit's fill. In the form it stays
        // visible, as formTabsShareTheControls shows, while the painted preview leaves it out.
        form.SetEditColors(clDefault, clDefault);
        QCOMPARE(base(required), base(normal));
    }

    // Inside another widget the form draws the caption bar and frames of its window around itself;
    // as a window of its own it leaves them to the window manager.
    void formFrameWhenEmbedded() {
        QWidget panel;
        panel.resize(320, 220);
        // Owned by the panel until setParent(nullptr) further down; after that the test must
        // delete it itself.
        auto* form = new TNVPreviewForm(&panel);
        form->SetCustomStyle(QStringLiteral("Flat Light"));
        form->setWindowTitle(QStringLiteral("Preview"));
        form->setGeometry(10, 10, 300, 200);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        const TNVPreviewGeometry g = form->FrameGeometry();
        // The margins, in the order left, top, right, bottom, keep the child widgets clear of the
        // frame the form draws, with the caption bar as the top margin.
        QCOMPARE(form->contentsMargins(), QMargins(g.LeftFrame.width(), g.Caption.height(),
                                                   g.RightFrame.width(), g.BottomFrame.height()));
        QVERIFY(child<QMenuBar>(*form, "MainMenu")->geometry().top() >= g.Caption.height());
        QVERIFY(!g.CloseButton.isEmpty());

        // Without a parent the form is a window of its own, and its margins must drop to zero at
        // once, before it is shown again.
        form->setParent(nullptr);
        QCOMPARE(form->contentsMargins(), QMargins());
        delete form;
    }

    // Pictures to look at: COURTLOG_PREVIEW_PNG=<folder> writes them there.
    void pictures() {
        const QString folder = qEnvironmentVariable("COURTLOG_PREVIEW_PNG");
        if (folder.isEmpty()) QSKIP("COURTLOG_PREVIEW_PNG not set");
        // Creates missing parent folders too, and does no harm when the folder is already there.
        QDir().mkpath(folder);
        for (const QString& style : {QStringLiteral("Flat Light"), QStringLiteral("Charcoal Ember"),
                                     QStringLiteral("Lagoon"), QStringLiteral("System")})
            for (const int scale : {1, 2}) {
                TNVStylesPreview preview;
                preview.ChangeScale(scale, 1);
                preview.resize(preview.sizeHint());
                preview.SetCustomStyle(style);
                preview.SetCaption(QStringLiteral("Preview"));
                preview.SetCaptions(Italian);
                preview.SetEditColors(clInfoBk, clBtnFace);
                // grab() renders the control without showing it. The file name carries style and
                // scale, as in "control-Lagoon-2.png".
                preview.grab().save(QStringLiteral("%1/control-%2-%3.png").arg(folder, style).arg(scale));
            }
        for (const QString& style : {QStringLiteral("Flat Light"), QStringLiteral("Charcoal Ember")}) {
            QWidget panel;
            panel.resize(300, 190);
            // Embedded in a panel, so that the form draws its own caption bar and frames into the
            // picture. The panel is 300 by 190 and the form 292 by 182 at (4, 4), which leaves a
            // 4-pixel border all round.
            auto* form = new TNVPreviewForm(&panel);
            form->SetCustomStyle(style);
            form->setWindowTitle(QStringLiteral("Preview"));
            form->SetEditColors(clInfoBk, clBtnFace);
            form->setGeometry(4, 4, 292, 182);
            panel.show();
            QVERIFY(QTest::qWaitForWindowExposed(&panel));
            panel.grab().save(QStringLiteral("%1/form-%2.png").arg(folder, style));
        }
        TNVPreviewForm window; // a window of its own: the window manager draws its caption
        window.SetCustomStyle(QStringLiteral("Lagoon"));
        window.SetCaptions(Italian);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // grab() takes the widget's own contents, so the caption bar the window manager draws is
        // not in this picture.
        window.grab().save(QStringLiteral("%1/form-window-Lagoon.png").arg(folder));
    }
};

QTEST_MAIN(tst_NVStylePreview)
#include "tst_NVStylePreview.moc"
