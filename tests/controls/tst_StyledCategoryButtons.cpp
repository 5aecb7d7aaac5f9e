/*
 * Checks category button controls in two ways: by reading pixels from a grabbed viewport and by
 * comparing properties and style attributes directly. The pixel tests build a TShownMenu, wait
 * until its window is exposed, drive it with mouse events or setters, grab the viewport and
 * compare one point of an item's face with a colour resolved through the active style. The other
 * tests use a control that is never shown. The active style is process-wide state, so it is put
 * back to System around each test, and expected colours must be resolved while the style that was
 * painted is still active.
 */
#include "FamilyStates.h"
#include "FakeImageProvider.h"
#include "SideMenu.h"

#include "controls/bars/NVXCategoryButtons.h"
#include "controls/style/StyleServices.h"

#include <QtTest>

namespace {

// The first string of a row is the category's caption and the rest are its items, so Item(0, 2) is
// Save and Item(1, 0) is Roster. The tests address items by these indexes and the badge test
// counts on 2 x 3 = 6 items.
const std::vector<QStringList> Menu = {{"Game", "New", "Open", "Save"},
                                       {"Players", "Roster", "Stats", "Plays"}};

// Attributes hold a TColor that the active style may map to another colour, so the conversion
// depends on when it is called: after a style switch the same TColor can give a different result.
QRgb styleRgb(TColor color) {
    const TStyleServices& services = TStyleServices::Instance();
    return services.StyleColor(color, services.ActiveStyleName()).rgb();
}

struct TShownMenu {
    TNVCategoryButtons control;
    TSideMenu menu;

    // The menu is filled before the control is sized and shown. The default width leaves room for
    // captions; compactWidthShowsPicturesOnly passes 45 instead.
    explicit TShownMenu(int width = 200) {
        menu.Fill(control, Menu);
        control.resize(width, 400);
        control.show();
    }
    TStyledButtonItem* Item(int category, int item) const {
        return control.Categories().Items(category)->Item(item);
    }
    // Grabs the viewport and not the whole control, because the rectangles from GetButtonRect are
    // used as viewport coordinates, both here and for the mouse events.
    QImage Grab() const { return control.viewport()->grab().toImage(); }
    // A point of the item's face away from its caption, picture, badge and border.
    QPoint FacePoint(const TButtonItem* item) const {
        // QRect's right and bottom are the last pixels inside it, so a 100 by 36 rectangle at the
        // origin gives the point (89, 29).
        const QRect rect = control.GetButtonRect(item);
        return {rect.right() - 10, rect.bottom() - 6};
    }
    QRgb Face(const QImage& image, const TButtonItem* item) const { return image.pixel(FacePoint(item)); }
    // Over the item; from elsewhere, as a pointer left where the last test put it sends no move.
    void Hover(const TButtonItem* item) {
        QTest::mouseMove(control.viewport(), QPoint(1, 1));
        QTest::mouseMove(control.viewport(), control.GetButtonRect(item).center());
    }
    void Click(const TButtonItem* item) {
        QTest::mouseClick(control.viewport(), Qt::LeftButton, {}, control.GetButtonRect(item).center());
    }
};

// Whether a region holds a pixel of that colour (a badge is anti-aliased at its edge only).
bool holds(const QImage& image, const QRect& region, QRgb color) {
    // Both bounds are inclusive, matching QRect. The region has to lie inside the image, since
    // pixel() does not clip, and the match is exact, so blended edge pixels do not count.
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (image.pixel(x, y) == color) return true;
    return false;
}

} // namespace

class tst_StyledCategoryButtons : public QObject {
    Q_OBJECT
private slots:
    void init() { TStyleServices::Instance().SetActiveStyle(QStringLiteral("System")); }
    // QtTest calls this after a failed test too, so a test that stops while another style is
    // active still leaves System behind.
    void cleanup() { TStyleServices::Instance().SetActiveStyle(QStringLiteral("System")); }

    void stateTable_data() {
        // States and results travel as plain int, which needs no metatype declaration; stateTable
        // casts them back.
        QTest::addColumn<QList<int>>("drawState");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("expected");
        QTest::newRow("nothing") << QList<int>{} << true << int(bsmNormal);
        QTest::newRow("hot") << QList<int>{bdsHot} << true << int(bsmHot);
        QTest::newRow("hot and down") << QList<int>{bdsHot, bdsDown} << true << int(bsmPressed);
        QTest::newRow("down") << QList<int>{bdsDown} << true << int(bsmPressed);
        QTest::newRow("selected") << QList<int>{bdsSelected} << true << int(bsmSelected);
        QTest::newRow("focused") << QList<int>{bdsFocused} << true << int(bsmSelected);
        // This row and the next fix the order of precedence: pressed over hot, and both over
        // selected.
        QTest::newRow("hot beats selected") << QList<int>{bdsHot, bdsSelected} << true << int(bsmHot);
        QTest::newRow("down beats selected") << QList<int>{bdsDown, bdsSelected} << true << int(bsmPressed);
        QTest::newRow("nothing, control disabled") << QList<int>{} << false << int(bsmDisabled);
        // A disabled control yields the disabled look just when no other state applies; here
        // selected wins. An item with a disabled action behaves differently, as itemStatePixels
        // shows.
        QTest::newRow("selected, control disabled") << QList<int>{bdsSelected} << false << int(bsmSelected);
    }
    void stateTable() {
        QFETCH(QList<int>, drawState);
        QFETCH(bool, enabled);
        QFETCH(int, expected);
        TStyledCategoryButtons control;
        control.setEnabled(enabled);
        TButtonDrawState state;
        for (int item : drawState)
            state.Include(TButtonDrawStateItem(item));
        QCOMPARE(int(control.StyledButtonState(state)), expected);
    }

    // What the mouse and the selection do shows in the face of each item, and an item whose action is
    // disabled shows the disabled face even while it is the selected one.
    void itemStatePixels() {
        TShownMenu m;
        m.control.SetCategoryButtonsStyle(QStringLiteral("Semantic"), QStringLiteral("Primary"),
                                          QStringLiteral("Normal"));
        // Mouse events and grabs are meaningful only once the window is on screen, so the pixel
        // tests all wait here first.
        QVERIFY(QTest::qWaitForWindowExposed(&m.control));
        TButtonItem* hot = m.Item(0, 0);
        TButtonItem* selected = m.Item(0, 1);
        TButtonItem* disabled = m.Item(0, 2);
        TButtonItem* pressed = m.Item(1, 0);
        TButtonItem* normal = m.Item(1, 2);
        // Selects through a real click, so the path from mouse to SelectedItem is covered as well.
        m.Click(selected);
        QCOMPARE(m.control.SelectedItem(), selected);
        m.menu.Action(QStringLiteral("Save"))->setEnabled(false);
        // The button is pressed and not yet released, because the pressed look lasts only while it
        // is held; the grab has to come before the release.
        QTest::mousePress(m.control.viewport(), Qt::LeftButton, {},
                          m.control.GetButtonRect(pressed).center());
        // Moves the pointer away and back with the button held, so the item is both hot and down;
        // as in stateTable, pressed must win.
        m.Hover(pressed);
        QImage image = m.Grab();
        QCOMPARE(m.Face(image, pressed), styleRgb(m.control.ButtonStylePressed().ButtonColor()));
        QTest::mouseRelease(m.control.viewport(), Qt::LeftButton, {},
                            m.control.GetButtonRect(pressed).center());
        m.control.SetSelectedItem(selected); // the release clicked the pressed item
        // Hovering comes last because there is a single hot item: any later move would take the
        // state away before the grab.
        m.Hover(hot);
        image = m.Grab();

        const QRgb normalFace = styleRgb(m.control.ButtonStyleNormal().ButtonColor());
        const QRgb hotFace = styleRgb(m.control.ButtonStyleHot().ButtonColor());
        const QRgb selectedFace = styleRgb(m.control.ButtonStyleSelected().ButtonColor());
        const QRgb disabledFace = styleRgb(m.control.ButtonStyleDisabled().ButtonColor());
        // If two of these faces shared a colour with the normal one, the comparisons below could
        // pass for an item drawn in the wrong state.
        QVERIFY(hotFace != normalFace && selectedFace != normalFace && disabledFace != normalFace);
        QCOMPARE(m.Face(image, normal), normalFace);
        QCOMPARE(m.Face(image, hot), hotFace);
        QCOMPARE(m.Face(image, selected), selectedFace);
        QCOMPARE(m.Face(image, disabled), disabledFace);
        // Up to here the disabled item was not selected. Selecting it adds the competing state,
        // and the disabled face must still win.
        m.control.SetSelectedItem(disabled);
        QCOMPARE(m.Face(m.Grab(), disabled), disabledFace);
    }

    // An item of a family of its own is drawn in that family's colours; its neighbours and the
    // control's shared looks stay the control's.
    void itemOfItsOwnStyle() {
        TShownMenu m;
        QVERIFY(QTest::qWaitForWindowExposed(&m.control));
        // What the control's shared looks should be under the System style, worked out
        // independently of the control and compared after the paint.
        const QStringList classic =
            FamilyStates::Of(QStringLiteral("Classic"), QStringLiteral("System"), QStringLiteral("Normal"));
        TStyledButtonItem* danger = m.Item(1, 1);
        danger->SetButtonStyle(QStringLiteral("Semantic"), QStringLiteral("Danger"),
                               QStringLiteral("Normal"));
        QVERIFY(danger->HasOwnStyle());
        const QImage image = m.Grab();
        // StyleFamilyUpdateAttributes fills the five elements through its output parameters; the
        // tests then pick one with the bsm constants.
        std::array<TStyledButtonAttributes, 5> expected;
        ButtonStylesAttributes::StyleFamilyUpdateAttributes(
            QStringLiteral("Semantic"), QStringLiteral("Danger"), QStringLiteral("Normal"), expected[0],
            expected[1], expected[2], expected[3], expected[4]);
        QCOMPARE(m.Face(image, danger), styleRgb(expected[bsmNormal].ButtonColor()));
        // The items on either side, Roster and Plays, show whether the middle item's colours spill
        // over while painting.
        QCOMPARE(m.Face(image, m.Item(1, 0)), styleRgb(m.control.ButtonStyleNormal().ButtonColor()));
        QCOMPARE(m.Face(image, m.Item(1, 2)), styleRgb(m.control.ButtonStyleNormal().ButtonColor()));
        // Checked after the grab, so painting the item with its own looks must not have
        // overwritten the attributes shared by the control.
        QCOMPARE(FamilyStates::Describe(m.control.ButtonStyleNormal()), classic[bsmNormal]);
        QCOMPARE(FamilyStates::Describe(m.control.ButtonStyleHot()), classic[bsmHot]);
        QCOMPARE(FamilyStates::Describe(m.control.ButtonStyleDisabled()), classic[bsmDisabled]);
    }

    // Items added in code before the control's style was applied have no family of their own: they
    // take the control's, also after it changes.
    void itemsWithoutFamilyFollowTheControl() {
        TShownMenu m;
        QVERIFY(QTest::qWaitForWindowExposed(&m.control));
        // An empty family is how an item says that it has no style of its own.
        QCOMPARE(m.Item(0, 0)->StyleFamily(), QString());
        // Nothing is set on the items themselves, so the new face colour can reach them only
        // through the control.
        m.control.SetCategoryButtonsStyle(QStringLiteral("Semantic"), QStringLiteral("Success"),
                                          QStringLiteral("Normal"));
        std::array<TStyledButtonAttributes, 5> expected;
        ButtonStylesAttributes::StyleFamilyUpdateAttributes(
            QStringLiteral("Semantic"), QStringLiteral("Success"), QStringLiteral("Normal"), expected[0],
            expected[1], expected[2], expected[3], expected[4]);
        const QImage image = m.Grab();
        QCOMPARE(m.Face(image, m.Item(0, 0)), styleRgb(expected[bsmNormal].ButtonColor()));
        QCOMPARE(m.Face(image, m.Item(1, 2)), styleRgb(expected[bsmNormal].ButtonColor()));
    }

    void badge() {
        TShownMenu m;
        QVERIFY(QTest::qWaitForWindowExposed(&m.control));
        QList<QPair<int, int>> asked;
        bool defaults = true;
        // Runs during painting, once for an item, with the parameters already holding their
        // defaults. Leaving content empty means no badge, so only Roster gets one.
        m.control.OnGetNotificationBadgeInfo = [&](int category, int item, QString& content,
                                                   TNotificationBadgeSize& size,
                                                   TNotificationBadgePosition& position, TColor& color,
                                                   TColor& fontColor, TFontStyles& fontStyle) {
            asked << qMakePair(category, item);
            // Stays false once any call has received a wrong default, so a single check after the
            // paint covers all items.
            defaults = defaults && content.isEmpty() && size == nbsNormal && position == nbpTopRight &&
                       color == clRed && fontColor == clWhite && fontStyle == TFontStyles{fsBold};
            if (category == 1 && item == 0) content = QStringLiteral("3");
        };
        const QImage image = m.Grab();
        // The handler was set after the window was exposed, so the calls come from this one grab:
        // six items, six questions.
        QCOMPARE(asked.size(), 6);
        QVERIFY(asked.contains(qMakePair(1, 0)));
        QVERIFY(defaults);
        const QRgb red = qRgb(255, 0, 0);
        const QRgb white = qRgb(255, 255, 255);
        const QRect roster = m.control.GetButtonRect(m.Item(1, 0));
        // The upper right quarter of the item. For a 100 by 36 rectangle at the origin the centre
        // is (49, 17), so the region starts at (49, 0) and measures 50 by 18.
        const QRect topRight(roster.center().x(), roster.top(), roster.width() / 2, roster.height() / 2);
        QVERIFY(holds(image, topRight, red));
        // White is the default font colour, so finding it in this quarter shows that the digit was
        // drawn on the red.
        QVERIFY(holds(image, topRight, white));
        // Together with the check of the upper right quarter, this shows that the badge does not
        // reach into the left half.
        QVERIFY(!holds(image, QRect(roster.topLeft(), QSize(roster.width() / 2, roster.height())), red));
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 3; ++i)
                if (c != 1 || i != 0) QVERIFY(!holds(image, m.control.GetButtonRect(m.Item(c, i)), red));
    }

    // Pictures only at the compact width: the picture centred in the face, no caption beside it.
    void compactWidthShowsPicturesOnly() {
        // Declared before the menu so that it is destroyed after it: the control is given a
        // pointer to this provider.
        TFakeImageProvider images({"a", "b", "c", "d", "e", "f"});
        TShownMenu m(45);
        m.control.SetImages(&images);
        QVERIFY(QTest::qWaitForWindowExposed(&m.control));
        const QImage image = m.Grab();
        const QRect rect = m.control.GetButtonRect(m.Item(0, 1));
        const QRgb picture = TFakeImageProvider::ColorOf(1, true).rgb();
        // the picture's square (16 pixels) is centred to a pixel
        int left = -1, right = -1;
        // Scans the item's middle row for the first and last pixel of the picture's colour. If
        // none is found both stay -1, the width comes out as 1 and the size check fails.
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixel(x, rect.center().y()) == picture) {
                if (left < 0) left = x;
                right = x;
            }
        QCOMPARE(right - left + 1, 16);
        // An even width cannot be centred exactly on a pixel. With left 14 and right 29 the
        // integer mean is 21, which is accepted for a centre of 22.
        QVERIFY(qAbs((left + right) / 2 - rect.center().x()) <= 1);
        // nothing but the face right of the picture: no caption
        const QRgb face = styleRgb(m.control.ButtonStyleNormal().ButtonColor());
        // The inset bounds skip the pixel next to the picture and the item's border and rounded
        // corners, where the colour is not the plain face.
        for (int x = right + 2; x < rect.right() - 3; ++x)
            for (int y = rect.top() + 4; y < rect.bottom() - 3; ++y)
                QCOMPARE(image.pixel(x, y), face);
    }

    void flatItemsHaveNoFillAtRest() {
        TShownMenu m;
        m.control.SetFlat(true);
        QVERIFY(QTest::qWaitForWindowExposed(&m.control));
        // Puts the pointer on a known item, so that Item(0, 1) is certainly at rest while Item(0,
        // 0) shows that a flat item still gets its hot fill.
        m.Hover(m.Item(0, 0));
        const QImage image = m.Grab();
        const QRgb window = m.control.viewport()->palette().color(QPalette::Window).rgb();
        QCOMPARE(m.Face(image, m.Item(0, 1)), window);
        QCOMPARE(m.Face(image, m.Item(0, 0)), styleRgb(m.control.ButtonStyleHot().ButtonColor()));
    }

    void styleErrors() {
        TStyledCategoryButtons control;
        // A category is added first, as in itemsFollowTheControlsValues, where the style counts as
        // applied once there is one.
        control.Categories().Add()->AddItem();
        try {
            control.SetCategoryButtonsStyle(QStringLiteral("Semantic"), QStringLiteral("Nope"),
                                            QStringLiteral("Normal"));
            // Reached only if the setter threw nothing; QFAIL then ends the test.
            QFAIL("no error");
        } catch (const Exception& e) {
            QCOMPARE(
                e.Message(),
                QStringLiteral("Error setting CategoryButtons Style: Semantic/Nope/Normal not available"));
        }
        // The item reports its own wording, and here the family and class are valid while the
        // third name is not.
        TStyledButtonItem* item = control.Categories().Items(0)->Item(0);
        try {
            item->SetButtonStyle(QStringLiteral("Semantic"), QStringLiteral("Primary"),
                                 QStringLiteral("Glassy"));
            QFAIL("no error");
        } catch (const Exception& e) {
            QCOMPARE(e.Message(),
                     QStringLiteral("Error setting Button Style: Semantic/Primary/Glassy not available"));
        }
        try {
            control.SetStyleRadius(0);
            QFAIL("no error");
        } catch (const EReadError& e) {
            // A radius of 0 is rejected with a different exception type from the style names,
            // hence the separate handler.
            QCOMPARE(e.Message(), QStringLiteral("Invalid property value"));
        }
        // The rejected 0 must not have been stored.
        QCOMPARE(control.StyleRadius(), 6);
    }

    // A control's style change carries the items that had the control's value along, not the others.
    void itemsFollowTheControlsValues() {
        TStyledCategoryButtons control;
        TStyledButtonItem* early = control.Categories().Add()->AddItem();
        QCOMPARE(early->StyleFamily(), QString());
        control.SetStyleFamily(QStringLiteral("Classic")); // applied now that there is a category
        QVERIFY(control.StyleApplied());
        QCOMPARE(early->StyleFamily(), QStringLiteral("Classic")); // taken when the style became applied
        // Created after the style was applied, so it takes the control's values at creation,
        // unlike the earlier item, which received them later.
        TStyledButtonItem* inherited = control.Categories().Items(0)->AddItem();
        TStyledButtonItem* own = control.Categories().Items(0)->AddItem();
        own->SetStyleRadius(12);
        QCOMPARE(inherited->StyleFamily(), QStringLiteral("Classic"));
        // An item is carried along if its value equalled the control's old one. The inherited item
        // matched and goes to 3; the other had been set to 12 and keeps it.
        control.SetStyleRadius(3);
        QCOMPARE(inherited->StyleRadius(), 3);
        QCOMPARE(own->StyleRadius(), 12);
        control.SetStyleDrawType(btRect);
        QCOMPARE(inherited->StyleDrawType(), btRect);
        QCOMPARE(early->StyleDrawType(), btRect);
        control.SetStyleFamily(QStringLiteral("Semantic"));
        QCOMPARE(inherited->StyleFamily(), QStringLiteral("Semantic"));
        QCOMPARE(early->StyleFamily(), QStringLiteral("Semantic"));
        // Following is decided for each property separately: this item has its own radius but
        // never had its own family, so the family still changes.
        QCOMPARE(own->StyleFamily(), QStringLiteral("Semantic"));
    }

    void imageAlignmentMovesDefaultMargins() {
        TStyledCategoryButtons control;
        QVERIFY(control.HasDefaultImageMargins());
        control.SetImageAlignment(iaTop);
        // The default margins depend on the alignment, so moving the picture to the top swaps in
        // another set that still counts as default.
        QCOMPARE(control.ImageMargins().Top, 2);
        QCOMPARE(control.ImageMargins().Left, 0);
        QVERIFY(control.HasDefaultImageMargins());
        // From here on the margins are custom, and a change of alignment must leave them alone.
        // The values are given in the order left, top, right, bottom.
        control.SetImageMargins({5, 1, 0, 0});
        control.SetImageAlignment(iaRight);
        QCOMPARE(control.ImageMargins().Left, 5);
        QCOMPARE(control.ImageMargins().Top, 1);
        QCOMPARE(control.ImageMargins().Right, 0);
    }

    // A copy shows the source's categories and items, runs the same actions and draws with the
    // source's style (not with the looks it had before).
    void assignCopiesContentAndStyle() {
        TNVCategoryButtons source;
        TSideMenu menu;
        menu.Fill(source, Menu);
        source.SetCategoryButtonsStyle(QStringLiteral("Semantic"), QStringLiteral("Success"),
                                       QStringLiteral("Outline"));
        source.SetStyleRadius(3);
        // Gives the source some state beyond its style, a collapsed category and an item with its
        // own class, so that the copy has to carry these too.
        source.Categories().Items(1)->SetCollapsed(true);
        source.Categories().Items(0)->Item(1)->SetButtonStyle(
            QStringLiteral("Semantic"), QStringLiteral("Danger"), QStringLiteral("Normal"));
        TStyledCategoryButtons copy;
        copy.Assign(source);
        QCOMPARE(copy.Categories().Count(), 2);
        QVERIFY(copy.Categories().Items(1)->Collapsed());
        QCOMPARE(copy.Categories().Items(1)->Caption(), QStringLiteral("Players"));
        TStyledButtonItem* save = copy.Categories().Items(0)->Item(2);
        QCOMPARE(save->Caption(), QStringLiteral("Save"));
        // The same action object is shared, not duplicated, which is why clicking the copied item
        // below is recorded by the source's menu.
        QCOMPARE(save->Action(), menu.Action(QStringLiteral("Save")));
        QCOMPARE(copy.Categories().Items(0)->Item(1)->StyleClass(), QStringLiteral("Danger"));
        QCOMPARE(copy.ButtonHeight(), 36);
        QCOMPARE(copy.StyleRadius(), 3);
        // Compares the computed attributes and not just the style names, since the copy could hold
        // the new names and still draw with its earlier looks.
        QCOMPARE(FamilyStates::Describe(copy.ButtonStyleNormal()),
                 FamilyStates::Of(QStringLiteral("Semantic"), QStringLiteral("Success"),
                                  QStringLiteral("Outline"))[bsmNormal]);
        save->Click();
        QCOMPARE(menu.triggered, QStringList{"Save"});
    }

    void asVCLComponent() {
        TStyledCategoryButtons control(nullptr, QStringLiteral("Semantic"), QStringLiteral("Primary"),
                                       QStringLiteral("Normal"));
        control.Categories().Add();
        // Sets a custom draw type on purpose, to see it dropped when the control starts following
        // the active style.
        control.SetStyleDrawType(btRect);
        QVERIFY(control.IsCustomDrawType());
        // The control is Semantic, so this switch does not concern it; following begins with
        // SetAsVCLComponent(true), which must pick up the style active at that moment.
        TStyleServices::Instance().SetActiveStyle(QStringLiteral("Charcoal Ember"));
        QVERIFY(!control.AsVCLComponent());
        control.SetAsVCLComponent(true);
        QVERIFY(control.AsVCLComponent());
        QVERIFY(!control.IsCustomDrawType());
        QCOMPARE(control.StyleFamily(), QStringLiteral("Classic"));
        QCOMPARE(control.StyleClass(), QStringLiteral("Charcoal Ember"));
        // Kept as text, so it can be compared again after the active style has gone back to
        // System.
        const QString emberNormal = FamilyStates::Of(
            QStringLiteral("Classic"), QStringLiteral("Charcoal Ember"), QStringLiteral("Normal"))[bsmNormal];
        QCOMPARE(FamilyStates::Describe(control.ButtonStyleNormal()), emberNormal);
        // no longer following: a style switch leaves its looks as they are
        control.SetAsVCLComponent(false);
        QVERIFY(!control.AsVCLComponent());
        TStyleServices::Instance().SetActiveStyle(QStringLiteral("System"));
        QCOMPARE(control.StyleClass(), QStringLiteral("Charcoal Ember"));
        QCOMPARE(FamilyStates::Describe(control.ButtonStyleNormal()), emberNormal);
    }

    // A "Classic" control follows the visual style: switching it recomputes the looks it draws with.
    void followsTheVisualStyle() {
        TShownMenu m;
        QVERIFY(QTest::qWaitForWindowExposed(&m.control));
        // Nothing is called on the control after this switch; its names, attributes and pixels
        // must all follow by themselves.
        TStyleServices::Instance().SetActiveStyle(QStringLiteral("Charcoal Ember"));
        const QStringList ember = FamilyStates::Of(
            QStringLiteral("Classic"), QStringLiteral("Charcoal Ember"), QStringLiteral("Normal"));
        QCOMPARE(m.control.StyleClass(), QStringLiteral("Charcoal Ember"));
        QCOMPARE(FamilyStates::Describe(m.control.ButtonStyleNormal()), ember[bsmNormal]);
        // The attributes were matched against Charcoal Ember just above, so this last step shows
        // that painting uses the recomputed ones. The colour is resolved while that style is
        // active.
        QCOMPARE(m.Face(m.Grab(), m.Item(0, 0)), styleRgb(m.control.ButtonStyleNormal().ButtonColor()));
    }
};

// The pixel tests need the QApplication that this main() creates, and the moc output follows
// because the test class is defined in this .cpp file.
QTEST_MAIN(tst_StyledCategoryButtons)
#include "tst_StyledCategoryButtons.moc"
