/*
 * Qt Test suite for a styled toolbar and its tool buttons: how settings flow from toolbar to
 * buttons, and how the controls are sized, wrapped, ordered and clicked. Tests with a _data
 * partner run once for each of its rows. Buttons are mostly made through addButton, so they take
 * the same NewButton path, then a toolbar setting is changed and the effect is read back from
 * buttons, from geometry or from Render(), which holds the values a button draws with. The active
 * visual style is shared by the whole process and is reset before each run. Tests that depend on
 * layout or mouse input show the toolbar or its host window first.
 */
#include "FakeImageProvider.h"

#include "controls/base/NVXActions.h"
#include "controls/base/NVXIconResources.h"
#include "controls/icons/SVGPictoList.h"
#include "controls/style/StyleServices.h"
#include "controls/bars/StyledToolbar.h"
#include "platform/Exceptions.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// NewButton hands the button back through its reference parameter, and its return value is not
// looked at here. The pointer is used at once, so NewButton must have set it.
TStyledToolButton* addButton(TStyledToolbar& toolbar, TToolButtonStyle style, const QString& caption = {}) {
    TStyledToolButton* button = nullptr;
    toolbar.NewButton(button, style);
    button->setText(caption);
    return button;
}

// Widths come in the order of Controls(), separators included, so a test can compare a whole
// toolbar with one list.
QList<int> widthsOf(const TStyledToolbar& toolbar) {
    QList<int> widths;
    for (QWidget* control : toolbar.Controls())
        widths << control->width();
    return widths;
}

// Controls that are neither tool button nor label are skipped, so the result can be shorter than
// Controls().
QStringList captionsOf(const TStyledToolbar& toolbar) {
    QStringList captions;
    for (QWidget* control : toolbar.Controls()) {
        if (auto* button = qobject_cast<TStyledToolButton*>(control))
            captions << button->text();
        else if (auto* label = qobject_cast<QLabel*>(control))
            captions << label->text();
    }
    return captions;
}

// A split part is hit where the last paint placed it.
void clickSplitPart(TStyledToolButton* button) {
    // repaint() paints before it returns, whereas update() would only queue a paint and the click
    // could come before the split part has a place. The point lies 3 pixels in from the right
    // edge, at half height.
    button->repaint();
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 3, button->height() / 2));
}

// A list of vendored icons at the size toolbars use.
void fillIcons(TSVGPictoList& list, const QStringList& names) {
    NVXIconResources::EnsureLoaded();
    list.SetSize(24);
    for (const QString& name : names) {
        QFile resource(NVXIconResources::SvgResource(name));
        // QVERIFY2 returns from the function it stands in when the check fails, which is why this
        // helper returns void.
        QVERIFY2(resource.open(QIODevice::ReadOnly), qPrintable(name));
        const ISVGRef svg = SVGInterfaces::SharedSVGFactory().NewSvg();
        svg->LoadFromStream(resource);
        // Pictures go in following the order of names. picture() counts on that when it numbers
        // its buttons from 0 upwards.
        list.Add(svg, name);
    }
}

} // namespace

class tst_StyledToolbar : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and before each data row. The style service is
    // a single shared instance, so without this a style set by one test, as picture() does, would
    // carry over into the next.
    void init() { TStyleServices::Instance().SetActiveStyle(QStringLiteral("System")); }

    // Buttons take size, pictures and look from the toolbar; a look of a button's own stays.
    void buttonsFollowTheToolbar() {
        // Declared before the toolbar so that it is destroyed after it: the toolbar and its
        // buttons hand back this very address from Images().
        TFakeImageProvider images({QStringLiteral("a"), QStringLiteral("b")});
        TStyledToolbar toolbar;
        toolbar.SetImages(&images);
        TStyledToolButton* plain = addButton(toolbar, tbsButton);
        TStyledToolButton* own = addButton(toolbar, tbsButton);
        // Set before the toolbar's own family changes, so the checks below can tell a button that
        // follows from one that keeps its look.
        own->SetStyleFamily(QStringLiteral("Tonal-Light"));
        QCOMPARE(plain->size(), QSize(23, 22));
        QCOMPARE(plain->Images(), &images);
        QCOMPARE(plain->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(plain->Flat());

        toolbar.SetStyleFamily(QStringLiteral("Semantic"));
        QCOMPARE(plain->StyleFamily(), QStringLiteral("Semantic"));
        QCOMPARE(own->StyleFamily(), QStringLiteral("Tonal-Light"));
        // "System" is no class of that family: toolbar and button both take the family's default
        QCOMPARE(plain->StyleClass(), toolbar.StyleClass());
        // Returning to Classic is enough to count as following the visual style again;
        // AsVCLComponent turns true without being set.
        toolbar.SetStyleFamily(QStringLiteral("Classic"));
        QVERIFY(toolbar.StyleElements() == AllStyleElements);
        QVERIFY(toolbar.AsVCLComponent());

        toolbar.SetFlat(false);
        toolbar.SetButtonsCursor(Qt::ArrowCursor);
        // Clearing the pictures must reach buttons that already exist, not only those made later.
        toolbar.SetImages(nullptr);
        QVERIFY(!plain->Flat());
        QCOMPARE(plain->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(plain->Images(), nullptr);

        // a button made elsewhere and moved onto the toolbar takes its settings, its picture by name
        toolbar.SetImages(&images);
        TStyledToolButton stray;
        // The name differs in case from the provider's "b", which sits at index 1. The match
        // ignores case, so ImageIndex becomes 1 once the button is on the toolbar.
        stray.SetImageName(QStringLiteral("B"));
        QList<TCustomStyledGraphicButton*> added;
        toolbar.OnCustomizeAdded = [&added](TStyledToolbar&, TCustomStyledGraphicButton& b) { added << &b; };
        // Reparenting alone does the joining: the handler has run and the settings are taken by
        // the time setParent returns, as the checks follow without an event loop.
        stray.setParent(&toolbar);
        QCOMPARE(added, QList<TCustomStyledGraphicButton*>({&stray}));
        QCOMPARE(stray.ToolBar(), &toolbar);
        QCOMPARE(stray.height(), 22);
        QCOMPARE(stray.ImageIndex(), 1);
        QCOMPARE(toolbar.ButtonCount(), 3);
        // Leaving works the same way: the button forgets its toolbar and the count drops from 3 to
        // 2 at once.
        stray.setParent(nullptr);
        QCOMPARE(stray.ToolBar(), nullptr);
        QCOMPARE(toolbar.ButtonCount(), 2);
    }

    // Checks that Assign copies settings and pushes them on to buttons the target already has,
    // then moves the target in and out of following the visual style.
    void assignAndFollowingTheStyle() {
        TFakeImageProvider images({QStringLiteral("a")});
        TStyledToolbar source;
        source.SetImages(&images);
        source.SetShowCaptions(true);
        source.SetList(true);
        source.SetButtonWidth(40);
        source.SetFlat(false);
        source.SetToolbarStyle(QStringLiteral("Semantic"), QStringLiteral("Success"),
                               QStringLiteral("Outline"));
        source.SetStyleRadius(3);
        source.SetStyleDrawType(btRounded);
        TStyledToolbar dest;
        // Made before Assign, so its width of 40 and its Semantic look can only come from the copy
        // reaching existing buttons.
        TStyledToolButton* button = addButton(dest, tbsButton);
        dest.Assign(source);
        QCOMPARE(dest.Images(), &images);
        QVERIFY(dest.ShowCaptions() && dest.List() && !dest.Flat());
        QCOMPARE(dest.ButtonWidth(), 40);
        QCOMPARE(button->width(), 40);
        QCOMPARE(button->StyleFamily(), QStringLiteral("Semantic"));
        QCOMPARE(button->StyleClass(), QStringLiteral("Success"));
        QCOMPARE(button->StyleAppearance(), QStringLiteral("Outline"));
        QCOMPARE(button->Render().StyleRadius(), 3);
        QCOMPARE(button->Render().StyleDrawType(), btRounded);
        QVERIFY(!dest.AsVCLComponent());

        // back to the visual style: Classic, its system class, all elements
        dest.SetAsVCLComponent(true);
        QVERIFY(dest.AsVCLComponent());
        QCOMPARE(dest.StyleFamily(), QStringLiteral("Classic"));
        QVERIFY(dest.StyleElements() == AllStyleElements);
        // a class of its own stops following the visual style
        dest.SetStyleClass(QStringLiteral("Charcoal Ember"));
        QVERIFY(!dest.AsVCLComponent());
        QVERIFY(!dest.StyleElements().Contains(seClient));
    }

    // A drop-down button is the common width plus its split part, while separators and dividers
    // stay 6 pixels wide. Heights make no such exception: all five controls go to 30.
    void buttonWidthResizesEveryButtonButSeparators() {
        TStyledToolbar toolbar;
        TStyledToolButton* push = addButton(toolbar, tbsButton);
        TStyledToolButton* drop = addButton(toolbar, tbsDropDown);
        addButton(toolbar, tbsSeparator);
        addButton(toolbar, tbsDivider);
        addButton(toolbar, tbsCheck);
        // Asked of the button instead of written as a number, so the expected widths follow
        // whatever the split part measures.
        const int split = drop->Render().GetSplitButtonWidth();
        QCOMPARE(widthsOf(toolbar), QList<int>({23, 23 + split, 6, 6, 23}));
        toolbar.SetButtonWidth(40);
        QCOMPARE(widthsOf(toolbar), QList<int>({40, 40 + split, 6, 6, 40}));
        toolbar.SetButtonHeight(30);
        for (QWidget* control : toolbar.Controls())
            QCOMPARE(control->height(), 30);
        // nothing moves while an update is open
        toolbar.BeginUpdate();
        // The new width is stored but not applied while the update is open: the button stays at
        // 40, and reaches 50 after EndUpdate and ResizeButtons.
        toolbar.SetButtonWidth(50);
        QCOMPARE(push->width(), 40);
        toolbar.EndUpdate();
        toolbar.ResizeButtons();
        QCOMPARE(push->width(), 50);
    }

    // Resizing one button resizes all; the split part of a drop-down button is not the toolbar's width.
    void resizingOneButtonResizesAll_data() {
        // An index for GetButton: 0 is the push button, 1 the drop-down button, 2 the separator,
        // in the order the test makes them.
        QTest::addColumn<int>("resized");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("expectedButtonWidth");
        QTest::newRow("push button") << 0 << 50 << 50;
        // The toolbar takes the width without the split part, so this row holds only while that
        // part is 12 pixels: 62 - 12 = 50.
        QTest::newRow("drop-down button") << 1 << 62 << 50;
        QTest::newRow("separator changes nothing") << 2 << 50 << 23;
    }

    void resizingOneButtonResizesAll() {
        QFETCH(int, resized);
        QFETCH(int, width);
        QFETCH(int, expectedButtonWidth);
        TStyledToolbar toolbar;
        TStyledToolButton* push = addButton(toolbar, tbsButton);
        TStyledToolButton* drop = addButton(toolbar, tbsDropDown);
        TStyledToolButton* separator = addButton(toolbar, tbsSeparator);
        const int split = drop->Render().GetSplitButtonWidth();
        // SetBounds changes width and height together, and both spread to the toolbar. A separator
        // is the exception: it keeps its own new width of 50 while the toolbar stays at 23 by 22.
        toolbar.GetButton(resized)->SetBounds(0, 0, width, 30);
        QCOMPARE(toolbar.ButtonWidth(), expectedButtonWidth);
        QCOMPARE(toolbar.ButtonHeight(), resized == 2 ? 22 : 30);
        QCOMPARE(push->width(), expectedButtonWidth);
        QCOMPARE(drop->width(), expectedButtonWidth + split);
        QCOMPARE(separator->width(), resized == 2 ? width : 6);
    }

    // A new button takes the picture after that of the last control: with 4 set on the first, the
    // next ones get 5, 6 and 7. With nothing before it, or a control that is no tool button, it
    // gets -1.
    void newButton() {
        TStyledToolbar toolbar;
        TStyledToolButton* first = addButton(toolbar, tbsButton);
        QCOMPARE(first->ImageIndex(), -1);
        first->SetImageIndex(4);
        QCOMPARE(addButton(toolbar, tbsButton)->ImageIndex(), 5);
        // A separator takes part in the numbering: it gets 6, so the drop-down button after it
        // gets 7.
        TStyledToolButton* separator = addButton(toolbar, tbsSeparator);
        QCOMPARE(separator->width(), 6);
        QVERIFY(!separator->isEnabled());
        TStyledToolButton* drop = addButton(toolbar, tbsDropDown);
        // the last control is the last in order, not the first one whose edge another touches
        QCOMPARE(separator->ImageIndex(), 6);
        QCOMPARE(drop->ImageIndex(), 7);
        QCOMPARE(drop->width(), 23 + drop->Render().GetSplitButtonWidth());
        QCOMPARE(drop->Render().Style(), bsSplitButton);
        // after a control that is not a tool button the picture is not guessed
        new QLabel(QStringLiteral("label"), &toolbar);
        QCOMPARE(addButton(toolbar, tbsButton)->ImageIndex(), -1);
        QCOMPARE(toolbar.ButtonCount(), 5);

        // a handler may supply the button itself
        TStyledToolButton supplied(&toolbar);
        int askedIndex = -1;
        toolbar.OnCustomizeNewButton = [&](TStyledToolbar&, int index, TStyledToolButton*& button) {
            askedIndex = index;
            button = &supplied;
        };
        TStyledToolButton* made = nullptr;
        QVERIFY(toolbar.NewButton(made, tbsButton));
        QCOMPARE(made, &supplied);
        // The index counts all controls, not only buttons: five buttons, the label and the
        // supplied button, already a child, make 7. ButtonCount leaves the label out and gives 6.
        QCOMPARE(askedIndex, 7);
        QCOMPARE(toolbar.ButtonCount(), 6);
    }

    // Two ways of counting meet here. GetButton counts tool buttons only and gives null outside
    // its range, while Index() counts every control, so b is button 1 but has index 2 behind the
    // label.
    void buttonsAmongOtherControls() {
        TStyledToolbar toolbar;
        new QLabel(QStringLiteral("label"), &toolbar);
        TStyledToolButton* a = addButton(toolbar, tbsButton);
        TStyledToolButton* b = addButton(toolbar, tbsCheck);
        QCOMPARE(toolbar.ButtonCount(), 2);
        QCOMPARE(toolbar.GetButton(0), a);
        QCOMPARE(toolbar.GetButton(1), b);
        QCOMPARE(toolbar.GetButton(2), nullptr);
        QCOMPARE(toolbar.GetButton(-1), nullptr);
        QCOMPARE(b->Index(), 2);
        // a menu the toolbar parents is a window of its own, no control
        QMenu menu(&toolbar);
        QCOMPARE(toolbar.Controls().size(), 3);
        // deleting buttons the way the set-up dialog does
        while (toolbar.ButtonCount() > 0)
            delete toolbar.GetButton(0);
        QCOMPARE(toolbar.Controls().size(), 1);
        // Despite its name this removes the label as well: one control is left before the call and
        // none after it.
        toolbar.ClearButtons();
        QVERIFY(toolbar.Controls().isEmpty());
    }

    // Tool buttons are sorted stably among themselves; other controls keep their places.
    void sortBySortOrder_data() {
        QTest::addColumn<QList<int>>("orders"); // -100 stands for a label
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("3 1 2") << QList<int>{3, 1, 2} << QStringList{"1", "2", "3"};
        // An apostrophe marks the second button with the same order. Orders 2, 1, 2, 1 must give
        // 1, 1', 2, 2'; an unstable sort could swap a pair.
        QTest::newRow("equal keep their order")
            << QList<int>{2, 1, 2, 1} << QStringList{"1", "1'", "2", "2'"};
        // The label stays second while the buttons are sorted around it: 3, L, 1, 2 becomes 1, L,
        // 2, 3.
        QTest::newRow("label keeps its slot") << QList<int>{3, -100, 1, 2} << QStringList{"1", "L", "2", "3"};
    }

    void sortBySortOrder() {
        QFETCH(QList<int>, orders);
        QFETCH(QStringList, expected);
        QWidget host;
        auto* toolbar = new TStyledToolbar(&host);
        // Wide enough to keep the controls in one row, which the check of the left edges below
        // depends on.
        toolbar->resize(400, 22);
        QSet<int> seen;
        for (int order : orders) {
            if (order == -100) {
                new QLabel(QStringLiteral("L"), toolbar);
                continue;
            }
            TStyledToolButton* button = addButton(*toolbar, tbsButton);
            button->setText(QString::number(order) +
                            (seen.contains(order) ? QStringLiteral("'") : QString()));
            button->SetSortOrder(order);
            seen << order;
        }
        host.show();
        toolbar->SortBySortOrder();
        QCOMPARE(captionsOf(*toolbar), expected);
        // Checks the positions on screen as well as the list: each control must start where the
        // one before it ends, from 0 on.
        int left = 0;
        for (QWidget* control : toolbar->Controls()) {
            QCOMPARE(control->x(), left);
            left += control->width();
        }
    }

    // An auto-sizing toolbar is as high as all its rows at its width, placed on a form or in a layout.
    void wrapping_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("indent");
        QTest::addColumn<int>("rows");
        // five 23-pixel buttons and a 6-pixel separator: 121 pixels in all
        QTest::newRow("one row") << 150 << 0 << 1;
        QTest::newRow("exactly one row") << 121 << 0 << 1;
        // 10 + 121 = 131 is wider than 121, so the last button moves to a second row. The five
        // controls before it end at 108.
        QTest::newRow("indent pushes the last button down") << 121 << 10 << 2;
        // The first row is filled to the pixel by 23 + 23 + 6 + 23 = 75, and the last two buttons
        // make the second.
        QTest::newRow("two rows") << 75 << 0 << 2;
        QTest::newRow("one control per row") << 23 << 0 << 6;
    }

    // Runs each row twice, since the toolbar gets its size in different ways: set directly on a
    // form, or given by a layout.
    void wrapping() {
        QFETCH(int, width);
        QFETCH(int, indent);
        QFETCH(int, rows);
        for (const bool inLayout : {false, true}) {
            QWidget host;
            host.resize(width, 300);
            auto* toolbar = new TStyledToolbar(&host);
            if (inLayout) {
                auto* layout = new QVBoxLayout(&host);
                layout->setContentsMargins(0, 0, 0, 0);
                layout->addWidget(toolbar);
                // The stretch takes the height left over, so the layout has no reason to make the
                // toolbar higher than its rows.
                layout->addStretch();
            } else {
                // The height of 29 is no multiple of a 22-pixel row, so a toolbar that failed to
                // size itself would be noticed.
                toolbar->resize(width, 29);
            }
            toolbar->SetAutoSize(true);
            toolbar->SetIndent(indent);
            for (TToolButtonStyle style :
                 {tbsButton, tbsButton, tbsSeparator, tbsButton, tbsCheck, tbsButton})
                addButton(*toolbar, style);
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
            // QTRY_COMPARE keeps running the event loop until the value fits or time is up,
            // because layout may finish only after the window is shown.
            QTRY_COMPARE(toolbar->height(), rows * 22);
            QCOMPARE(toolbar->width(), width);
            // every button shows inside the toolbar
            for (QWidget* control : toolbar->Controls())
                QVERIFY2(toolbar->rect().contains(control->geometry()), inLayout ? "layout" : "form");
            QCOMPARE(toolbar->GetButton(0)->x(), indent);
            // the same toolbar, grown wide enough, goes back to one row
            host.resize(400, 300);
            // In a layout, resizing the host is enough; on a form the toolbar must be widened by
            // hand. The old height is passed on, so going back to 22 is the toolbar's own doing.
            if (!inLayout) toolbar->resize(400, toolbar->height());
            QTRY_COMPARE(toolbar->height(), 22);
        }
    }

    // A left toolbar is as wide as its widest control (never wider than its parent) and stacks them.
    void verticalToolbar_data() {
        QTest::addColumn<int>("parentWidth");
        QTest::addColumn<int>("expectedWidth");
        QTest::newRow("room enough") << 300 << 87;
        // The buttons are 87 wide but the parent only 60, so the parent's width wins.
        QTest::newRow("narrow parent") << 60 << 60;
    }

    // With buttons 64 high the third one starts at 2 * 64 = 128. The toolbar begins at 150 wide,
    // so both data rows make it shrink.
    void verticalToolbar() {
        QFETCH(int, parentWidth);
        QFETCH(int, expectedWidth);
        QWidget host;
        host.resize(parentWidth, 400);
        auto* toolbar = new TStyledToolbar(&host);
        toolbar->resize(150, 400);
        toolbar->SetAlign(alLeft);
        toolbar->SetAutoSize(true);
        toolbar->SetButtonWidth(87);
        toolbar->SetButtonHeight(64);
        for (int i = 0; i < 3; ++i)
            addButton(*toolbar, tbsCheck);
        host.show();
        QCOMPARE(toolbar->width(), expectedWidth);
        QTRY_COMPARE(toolbar->GetButton(2)->y(), 128);
        QCOMPARE(toolbar->GetButton(2)->x(), 0);
    }

    // Whatever changes the room the controls take sizes an auto-sizing toolbar again.
    void autoSizeFollowsTheControls() {
        QWidget host;
        host.resize(100, 300);
        auto* toolbar = new TStyledToolbar(&host);
        toolbar->resize(100, 29);
        toolbar->SetAutoSize(true);
        QList<TStyledToolButton*> buttons;
        for (int i = 0; i < 5; ++i)
            buttons << addButton(*toolbar, tbsButton);
        host.show();
        QCOMPARE(toolbar->height(), 44); // 4 + 1
        // Hidden controls take no room: four buttons need 4 * 23 = 92 of the 100 pixels, which is
        // one row again.
        buttons.last()->hide();
        QTRY_COMPARE(toolbar->height(), 22);
        toolbar->SetButtonHeight(30);
        QCOMPARE(toolbar->height(), 30);
        // One button goes and the hidden one returns, so four are visible and the toolbar stays
        // one row high.
        delete buttons.first();
        buttons.last()->show();
        QTRY_COMPARE(toolbar->height(), 30);
        toolbar->SetEdgeBorders({ebTop, ebBottom});
        // The raised outer edge adds one pixel at the top and one at the bottom: 30 + 2 = 32.
        toolbar->SetEdgeOuter(esRaised);
        QCOMPARE(toolbar->height(), 32);
        // wrapping turned off and on again leaves auto-sizing off
        toolbar->SetWrapable(false);
        // At 50 pixels only two buttons fit, so the last of the four would drop to a lower row if
        // wrapping were still on.
        toolbar->resize(50, toolbar->height());
        QTRY_COMPARE(buttons.last()->y(), 1); // one row past the edge, under the top edge
        toolbar->SetWrapable(true);
        QVERIFY(!toolbar->AutoSize());
    }

    // Zero must really replace an earlier indent: the button starts at 0, not 12. Along the way it
    // checks that a toolbar without controls asks for no height.
    void indentZeroResets() {
        TStyledToolbar toolbar;
        toolbar.SetIndent(12);
        QCOMPARE(toolbar.Indent(), 12);
        toolbar.SetIndent(0);
        QCOMPARE(toolbar.Indent(), 0);
        QCOMPARE(toolbar.heightForWidth(100), 0);
        TStyledToolButton* button = addButton(toolbar, tbsButton);
        toolbar.resize(100, 22);
        toolbar.show();
        QCOMPARE(button->x(), 0);
    }

    // An ungrouped check button toggles; grouped ones release each other; a push button never stays down.
    void checkButtons() {
        QWidget host;
        auto* toolbar = new TStyledToolbar(&host);
        toolbar->resize(200, 22);
        TStyledToolButton* bold = addButton(*toolbar, tbsCheck);
        TStyledToolButton* left = addButton(*toolbar, tbsCheck);
        TStyledToolButton* right = addButton(*toolbar, tbsCheck);
        TStyledToolButton* push = addButton(*toolbar, tbsButton);
        // Grouping applies to these two neighbours only. The ungrouped button beside them must
        // stay as it was whatever they do.
        left->SetGrouped(true);
        right->SetGrouped(true);
        QList<TStyledToolButton*> clicked;
        toolbar->OnToolButtonClick = [&clicked](TStyledToolButton& b) { clicked << &b; };
        host.show();

        QTest::mouseClick(bold, Qt::LeftButton);
        QVERIFY(bold->Down());
        // The button is drawn pressed although the mouse was released, because being down outlasts
        // the click.
        QCOMPARE(bold->DrawingState(), bsmPressed);
        QTest::mouseClick(bold, Qt::LeftButton);
        QVERIFY(!bold->Down());
        QCOMPARE(bold->Render().State(), bsUp);

        QTest::mouseClick(left, Qt::LeftButton);
        QVERIFY(left->Down());
        QTest::mouseClick(right, Qt::LeftButton);
        QVERIFY(right->Down());
        QVERIFY(!left->Down());
        QTest::mouseClick(right, Qt::LeftButton);
        QVERIFY(right->Down()); // a group always keeps one down
        QVERIFY(!bold->Down());

        QTest::mouseClick(push, Qt::LeftButton);
        QVERIFY(!push->Down());
        // Every click is reported, even the second one on right, which changes nothing because
        // that button is already down.
        QCOMPARE(clicked, QList<TStyledToolButton*>({bold, bold, left, right, right, push}));
    }

    // The split part drops the menu down without clicking; a menu on a button without one takes the face.
    void dropDownMenus() {
        QWidget host;
        auto* toolbar = new TStyledToolbar(&host);
        toolbar->resize(200, 22);
        TStyledToolButton* split = addButton(*toolbar, tbsDropDown);
        TStyledToolButton* whole = addButton(*toolbar, tbsWholeDropDown);
        QMenu menu;
        menu.addAction(QStringLiteral("item"));
        split->Render().SetDropDownMenu(&menu);
        // Both buttons share one menu, so it has to be hidden between the steps or the second
        // check would see it still open from the first.
        whole->Render().SetDropDownMenu(&menu);
        QSignalSpy splitClicks(split, &QAbstractButton::clicked);
        QSignalSpy wholeClicks(whole, &QAbstractButton::clicked);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        // A point near the top left corner lies on the face, away from the split part, and so
        // counts as a plain click.
        QTest::mouseClick(split, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(splitClicks.count(), 1);
        QVERIFY(!menu.isVisible());
        clickSplitPart(split);
        QTRY_VERIFY(menu.isVisible());
        QCOMPARE(splitClicks.count(), 1);
        menu.hide();

        QTest::mouseClick(whole, Qt::LeftButton);
        QTRY_VERIFY(menu.isVisible());
        // The whole face opens the menu, so no click is ever signalled.
        QCOMPARE(wholeClicks.count(), 0);
        menu.hide();
    }

    // A button bound to a menu item (an action) shows it and runs it; separators never take it.
    void actionBinding() {
        TStyledToolbar toolbar;
        TStyledToolButton* button = addButton(toolbar, tbsCheck);
        TStyledToolButton* separator = addButton(toolbar, tbsSeparator);
        TAction action(QStringLiteral("&Bold"));
        action.setCheckable(true);
        action.SetImageIndex(3);
        QSignalSpy triggered(&action, &QAction::triggered);
        // Binding copies the caption and picture at once, and later changes to the action keep
        // reaching the button.
        button->SetMenuItem(&action);
        QCOMPARE(button->MenuItem(), &action);
        QCOMPARE(button->text(), QStringLiteral("&Bold"));
        QCOMPARE(button->ImageIndex(), 3);
        action.setEnabled(false);
        QVERIFY(!button->isEnabled());
        action.setEnabled(true);
        QVERIFY(button->isEnabled());
        action.setChecked(true);
        QVERIFY(button->Down());
        toolbar.show();
        // The click goes through the action, which flips from checked to unchecked once. If the
        // button also toggled by itself, the two would disagree or flip back.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(triggered.count(), 1);
        QVERIFY(!action.isChecked());
        QVERIFY(!button->Down());

        // A separator ignores attempts to enable it, and likewise keeps its round rectangle with
        // radius 1 when given another shape.
        separator->setEnabled(true);
        QVERIFY(!separator->isEnabled());
        separator->SetStyleDrawType(btEllipse);
        QCOMPARE(separator->Render().StyleDrawType(), btRoundRect);
        QCOMPARE(separator->Render().StyleRadius(), 1);
    }

    // Where the picture goes: centred without captions, beside them in a list, else the button's own.
    void imageAlignment_data() {
        QTest::addColumn<bool>("showCaptions");
        QTest::addColumn<bool>("list");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<int>("expected");
        // The list flag is set here on purpose: without captions the picture is centred even in a
        // list.
        QTest::newRow("no captions") << false << true << false << int(iaCenter);
        QTest::newRow("captions") << true << false << false << int(iaBottom);
        QTest::newRow("list") << true << true << false << int(iaLeft);
        QTest::newRow("list right to left") << true << true << true << int(iaRight);
    }

    void imageAlignment() {
        QFETCH(bool, showCaptions);
        QFETCH(bool, list);
        QFETCH(bool, rightToLeft);
        QFETCH(int, expected);
        TStyledToolbar toolbar;
        if (rightToLeft) toolbar.setLayoutDirection(Qt::RightToLeft);
        TStyledToolButton* button = addButton(toolbar, tbsButton, QStringLiteral("Save"));
        // Chosen to differ from what a list or a toolbar without captions uses, so an override
        // shows.
        button->SetImageAlignment(iaBottom);
        toolbar.SetList(list);
        toolbar.SetShowCaptions(showCaptions);
        QCOMPARE(int(button->Render().ImageAlignment()), expected);
        QCOMPARE(button->Render().ShowCaption(), showCaptions);
        // The toolbar overrides only the value used for drawing. The button's own setting survives
        // and applies again when captions are shown outside a list.
        QCOMPARE(button->ImageAlignment(), iaBottom);
    }

    // Checks that bad values raise an exception and what remains afterwards: a radius or button
    // style stays as it was, but a refused toolbar style still leaves its family on the buttons.
    void refusedValues() {
        TStyledToolbar toolbar;
        TStyledToolButton* button = addButton(toolbar, tbsCheck);
        try {
            toolbar.SetToolbarStyle(QStringLiteral("Semantic"), QStringLiteral("Nope"),
                                    QStringLiteral("Normal"));
            QFAIL("an unknown class was taken");
        } catch (const Exception& e) {
            QCOMPARE(e.Message(),
                     QStringLiteral("Error setting Toolbar Style: Semantic/Nope/Normal not available"));
        }
        QVERIFY(!toolbar.StyleApplied());
        QCOMPARE(button->StyleFamily(), QStringLiteral("Semantic"));
        // The class is found whatever its case and stored in its proper spelling, "Success".
        toolbar.SetToolbarStyle(QStringLiteral("Semantic"), QStringLiteral("success"),
                                QStringLiteral("Outline"));
        QCOMPARE(toolbar.StyleClass(), QStringLiteral("Success"));

        // A radius of 0 is refused and the default of 6 stays.
        QVERIFY_THROWS_EXCEPTION(EReadError, toolbar.SetStyleRadius(0));
        QCOMPARE(toolbar.StyleRadius(), 6);
        toolbar.SetStyleRadius(3);
        QCOMPARE(button->Render().StyleRadius(), 3);

        QVERIFY_THROWS_EXCEPTION(Exception, button->SetStyle(tbsTextButton));
        QCOMPARE(button->Style(), tbsCheck);
    }

    // Not a check: writes pictures of three toolbars when COURTLOG_GRAB_DIR names a folder.
    void picture() {
        const QString folder = qEnvironmentVariable("COURTLOG_GRAB_DIR");
        if (folder.isEmpty()) QSKIP("COURTLOG_GRAB_DIR not set");
        // Icons and menu are declared before the host, so they outlive the toolbars that use them.
        TSVGPictoList icons;
        fillIcons(icons, {"content-save", "printer", "undo", "format-bold", "cog", "magnify"});
        QMenu menu;
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        // captions under the pictures, wrapped to two rows; pictures only with a divider; a list
        for (int kind = 0; kind < 3; ++kind) {
            auto* toolbar = new TStyledToolbar(&host);
            layout->addWidget(toolbar);
            toolbar->SetImages(&icons);
            toolbar->SetShowCaptions(kind != 1);
            toolbar->SetList(kind == 2);
            // Six buttons of 70 pixels need at least 420, more than the host's 330, so the first
            // toolbar wraps; with 30-pixel buttons the second fits in one row.
            toolbar->SetButtonWidth(kind == 0 ? 70 : kind == 1 ? 30 : 90);
            toolbar->SetButtonHeight(kind == 0 ? 50 : 30);
            toolbar->SetAutoSize(true);
            const QStringList captions{"Save", "Print", "-", "Undo", "Bold", "Settings", "Find"};
            for (const QString& caption : captions) {
                const TToolButtonStyle style = caption == "-"      ? (kind == 1 ? tbsDivider : tbsSeparator)
                                               : caption == "Bold" ? tbsCheck
                                               : caption == "Settings" ? tbsDropDown
                                                                       : tbsButton;
                TStyledToolButton* button = addButton(*toolbar, style, caption);
                if (caption == "Settings") button->Render().SetDropDownMenu(&menu);
            }
            // Separators are passed over, so the six icons line up with the six captions: Undo is
            // button 3 but gets picture 2.
            for (int i = 0, image = 0; i < toolbar->ButtonCount(); ++i)
                if (!toolbar->GetButton(i)->IsSeparator()) toolbar->GetButton(i)->SetImageIndex(image++);
            // Button 4 is Bold, because GetButton counts the separator at 2. It is the check
            // button, so it can be shown down.
            toolbar->GetButton(4)->SetDown(true);
        }
        layout->addStretch();
        host.resize(330, 260);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        for (const QString& style : {QStringLiteral("System"), QStringLiteral("Charcoal Ember")}) {
            TStyleServices::Instance().SetActiveStyle(style);
            // Runs the event loop for a moment so the open window can take on the new style before
            // it is grabbed.
            QTest::qWait(50);
            QVERIFY(host.grab().save(folder + QStringLiteral("/toolbar-%1.png").arg(style)));
        }
    }
};

// Supplies main() with an application object for the widgets. The .moc file has to be included
// because the class with Q_OBJECT is declared in a source file, not a header.
QTEST_MAIN(tst_StyledToolbar)
#include "tst_StyledToolbar.moc"
