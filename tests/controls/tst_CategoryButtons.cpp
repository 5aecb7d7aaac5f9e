#include "SideMenu.h"

#include "controls/bars/NVXCategoryButtons.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

namespace {

const std::vector<QStringList> Menu = {
    {"Game", "New", "Open", "Save"}, {"Players", "Roster", "Stats"}, {"Tools", "Settings", "Help"}};

// A shown side menu of the three categories.
struct TShownMenu {
    TNVCategoryButtons control;
    TSideMenu menu;

    explicit TShownMenu(QSize size = QSize(200, 600)) {
        menu.Fill(control, Menu);
        control.resize(size);
        control.show();
    }
    bool Exposed() { return QTest::qWaitForWindowExposed(&control); }
    TButtonItem* Item(int category, int item) const { return TSideMenu::Item(control, category, item); }
    // Over the item; from elsewhere, as a pointer left where the last test put it sends no move.
    void Hover(const TButtonItem* item) {
        QTest::mouseMove(control.viewport(), QPoint(1, 1));
        QTest::mouseMove(control.viewport(), control.GetButtonRect(item).center());
    }
    void Click(const TButtonItem* item) {
        QTest::mouseClick(control.viewport(), Qt::LeftButton, {}, control.GetButtonRect(item).center());
    }
    void Click(const TButtonCategory* category) {
        QTest::mouseClick(control.viewport(), Qt::LeftButton, {}, control.GetCategoryRect(category).center());
    }
};

} // namespace

class tst_CategoryButtons : public QObject {
    Q_OBJECT
private slots:
    void defaultsOfTheProgramsControl() {
        TNVCategoryButtons control;
        QCOMPARE(control.ButtonHeight(), 36);
        QCOMPARE(control.ButtonWidth(), 36);
        QCOMPARE(control.ButtonFlow(), cbfVertical);
        QVERIFY(control.ButtonOptions() ==
                (TCatButtonOptions{boFullSize, boShowCaptions, boCaptionOnlyBorder}));
        QCOMPARE(control.frameShape(), QFrame::NoFrame);
        QCOMPARE(control.RegularButtonColor(), clNone);
        QCOMPARE(control.SelectedButtonColor(), clNone);
        QCOMPARE(control.BackgroundGradientDirection(), gdVertical);
    }

    // Items take the text, picture and hint of their action and follow its changes.
    void itemsFollowTheirActions() {
        TShownMenu m;
        TButtonItem* save = m.Item(0, 2);
        QCOMPARE(save->Caption(), QStringLiteral("Save"));
        QCOMPARE(save->ImageIndex(), 2);
        TAction* action = m.menu.Action(QStringLiteral("Save"));
        action->setText(QStringLiteral("Save as"));
        action->SetImageIndex(7);
        action->SetHint(QStringLiteral("Save the game|Writes the game to its file"));
        QCOMPARE(save->Caption(), QStringLiteral("Save as"));
        QCOMPARE(save->ImageIndex(), 7);
        QCOMPARE(save->Hint(), QStringLiteral("Save the game|Writes the game to its file"));
        // a translation writes the action's tips, and the item's hint is theirs
        action->setProperty("toolTip", QStringLiteral("Salva la partita"));
        action->setProperty("statusTip", QStringLiteral("Scrive la partita nel suo file"));
        QCOMPARE(save->Hint(), QStringLiteral("Salva la partita|Scrive la partita nel suo file"));
    }

    void clicksRunTheAction() {
        TShownMenu m;
        QVERIFY(m.Exposed());
        QSignalSpy clicked(&m.control, &TCategoryButtons::ButtonClicked);
        m.Click(m.Item(1, 1));
        QCOMPARE(m.menu.triggered, QStringList{"Stats"});
        QCOMPARE(m.control.SelectedItem(), m.Item(1, 1));
        QCOMPARE(clicked.count(), 1);

        // without an action the item's handler runs
        TButtonItem* plain = m.control.Categories().Items(2)->Items().Add();
        plain->SetCaption(QStringLiteral("About"));
        QStringList ran;
        plain->OnClick = [&ran](TButtonItem* item) { ran << item->Caption(); };
        m.Click(plain);
        QCOMPARE(ran, QStringList{"About"});

        // pressed on one item and released on another: nothing runs
        QTest::mousePress(m.control.viewport(), Qt::LeftButton, {},
                          m.control.GetButtonRect(m.Item(0, 0)).center());
        QTest::mouseRelease(m.control.viewport(), Qt::LeftButton, {},
                            m.control.GetButtonRect(m.Item(0, 1)).center());
        QCOMPARE(m.menu.triggered, QStringList{"Stats"});
    }

    // The side menu's Save with no game open: it can be neither hovered, pressed, clicked nor
    // reached with the keys, until its action is enabled again.
    void disabledActionIsNotRun() {
        TShownMenu m;
        QVERIFY(m.Exposed());
        TButtonItem* save = m.Item(0, 2);
        m.menu.Action(QStringLiteral("Save"))->setEnabled(false);
        QVERIFY(!save->IsEnabled());
        m.Hover(m.Item(0, 1));
        QCOMPARE(m.control.HotButton(), m.Item(0, 1));
        QTest::mouseMove(m.control.viewport(), m.control.GetButtonRect(save).center());
        QCOMPARE(m.control.HotButton(), nullptr);
        QCOMPARE(m.control.viewport()->cursor().shape(), Qt::ArrowCursor);
        m.Click(save);
        QCOMPARE(m.menu.triggered, QStringList());
        QCOMPARE(m.control.SelectedItem(), nullptr);

        m.control.setFocus();
        m.control.SetFocusedItem(m.Item(0, 1));
        QTest::keyClick(&m.control, Qt::Key_Down);
        QCOMPARE(m.control.FocusedItem(), m.Item(1, 0)); // Save skipped

        m.menu.Action(QStringLiteral("Save"))->setEnabled(true);
        m.Click(save);
        QCOMPARE(m.menu.triggered, QStringList{"Save"});
    }

    // An action that removes its own item (a recent-files entry that no longer exists) leaves the
    // control working.
    void actionRemovingItsItem() {
        TShownMenu m;
        QVERIFY(m.Exposed());
        QSignalSpy clicked(&m.control, &TCategoryButtons::ButtonClicked);
        TButtonCollection& items = m.control.Categories().Items(0)->Items();
        connect(m.menu.Action(QStringLiteral("Open")), &QAction::triggered, &m.control,
                [&items] { items.Delete(1); });
        m.Click(m.Item(0, 1));
        QCOMPARE(items.Count(), 2);
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(m.control.SelectedItem(), nullptr);
        m.Click(m.Item(0, 1)); // Save now sits where Open was
        QCOMPARE(m.menu.triggered, (QStringList{"Open", "Save"}));
    }

    void keyboard_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QStringList>("triggered");
        QTest::newRow("down from nothing") << QList<int>{Qt::Key_Down} << "New" << QStringList();
        QTest::newRow("up from nothing") << QList<int>{Qt::Key_Up} << "Help" << QStringList();
        QTest::newRow("across categories")
            << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << "Roster"
            << QStringList();
        QTest::newRow("stops at the end")
            << QList<int>{Qt::Key_End, Qt::Key_Down, Qt::Key_Down} << "Help" << QStringList();
        QTest::newRow("home") << QList<int>{Qt::Key_End, Qt::Key_Home} << "New" << QStringList();
        QTest::newRow("enter runs") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << "Open"
                                    << QStringList{"Open"};
        QTest::newRow("space runs") << QList<int>{Qt::Key_End, Qt::Key_Space} << "Help"
                                    << QStringList{"Help"};
        QTest::newRow("nothing focused, enter does nothing")
            << QList<int>{Qt::Key_Return} << "" << QStringList();
    }
    void keyboard() {
        QFETCH(QList<int>, keys);
        QFETCH(QString, focused);
        QFETCH(QStringList, triggered);
        TShownMenu m;
        QVERIFY(m.Exposed());
        m.control.setFocus();
        for (int key : keys)
            QTest::keyClick(&m.control, Qt::Key(key));
        QCOMPARE(m.control.FocusedItem() ? m.control.FocusedItem()->Caption() : QString(), focused);
        QCOMPARE(m.menu.triggered, triggered);
        if (!triggered.isEmpty()) QCOMPARE(m.control.SelectedItem(), m.control.FocusedItem());
    }

    void collapsedCategoriesAreSkippedByKeys() {
        TShownMenu m;
        QVERIFY(m.Exposed());
        m.control.Categories().Items(1)->SetCollapsed(true);
        m.control.setFocus();
        m.control.SetFocusedItem(m.Item(0, 2));
        QTest::keyClick(&m.control, Qt::Key_Down);
        QCOMPARE(m.control.FocusedItem(), m.Item(2, 0));
    }

    void collapseAndItsEvent() {
        TShownMenu m;
        QVERIFY(m.Exposed());
        QSignalSpy collapsed(&m.control, &TCategoryButtons::CategoryCollapsed);
        QSignalSpy expanded(&m.control, &TCategoryButtons::CategoryExpanded);
        TButtonCategory* game = m.control.Categories().Items(0);
        TButtonCategory* players = m.control.Categories().Items(1);
        const QRect playersBefore = m.control.GetCategoryRect(players);

        m.Click(game);
        QVERIFY(game->Collapsed());
        QCOMPARE(collapsed.count(), 1);
        QCOMPARE(collapsed.at(0).at(0).value<TButtonCategory*>(), game);
        QVERIFY(m.control.GetButtonRect(m.Item(0, 0)).isNull());
        // the categories below move up, and hit testing finds their items where they are now drawn
        const QRect playersAfter = m.control.GetCategoryRect(players);
        QVERIFY(playersAfter.top() < playersBefore.top());
        QCOMPARE(m.control.GetButtonAt(m.control.GetButtonRect(m.Item(1, 0)).center()), m.Item(1, 0));

        m.Click(game);
        QVERIFY(!game->Collapsed());
        QCOMPARE(expanded.count(), 1);
        QCOMPARE(m.control.GetCategoryRect(players), playersBefore);
    }

    // The shell keeps some categories open: its handler expands them again from within the event.
    void collapseUndoneByTheHandler() {
        TShownMenu m;
        QVERIFY(m.Exposed());
        connect(&m.control, &TCategoryButtons::CategoryCollapsed, &m.control,
                [](TButtonCategory* category) { category->SetCollapsed(false); });
        TButtonCategory* game = m.control.Categories().Items(0);
        m.Click(game);
        QVERIFY(!game->Collapsed());
        m.Click(m.Item(0, 0));
        QCOMPARE(m.menu.triggered, QStringList{"New"});
    }

    // 5 categories of 10 items in a window of 300: the bar scrolls over exactly what does not fit.
    void scrollingRange() {
        TNVCategoryButtons control;
        TSideMenu menu;
        std::vector<QStringList> categories;
        for (int c = 0; c < 5; ++c) {
            QStringList entry{QStringLiteral("Category %1").arg(c)};
            for (int i = 0; i < 10; ++i)
                entry << QStringLiteral("Item %1.%2").arg(c).arg(i);
            categories.push_back(entry);
        }
        menu.Fill(control, categories);
        control.resize(220, 300);
        control.show();
        QVERIFY(QTest::qWaitForWindowExposed(&control));
        QScrollBar* bar = control.verticalScrollBar();
        const int content = control.ContentHeight();
        QVERIFY(content > 50 * 36);
        QCOMPARE(bar->maximum(), content - control.viewport()->height());
        QCOMPARE(bar->pageStep(), control.viewport()->height());

        // the last item reached with the keys is scrolled into view, whole
        control.setFocus();
        QTest::keyClick(&control, Qt::Key_End);
        TButtonItem* last = TSideMenu::Item(control, 4, 9);
        QVERIFY(control.viewport()->rect().contains(control.GetButtonRect(last)));
        QCOMPARE(bar->value(), bar->maximum());
        // and hit testing follows the scrolled position
        QTest::mouseClick(control.viewport(), Qt::LeftButton, {}, control.GetButtonRect(last).center());
        QCOMPARE(menu.triggered, QStringList{"Item 4.9"});

        for (int c = 0; c < 5; ++c)
            control.Categories().Items(c)->SetCollapsed(true);
        QCOMPARE(bar->maximum(), 0);
    }

    // Too low for its items at their full height, the control lets every row of items give up the same
    // height, the least that makes all of them fit, down to its least height; lower still, or with no
    // least height, it scrolls with its bar in sight. The same at the compact width, where the bar
    // takes its place beside the pictures.
    void itemsShrinkBeforeTheListScrolls_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("lacking"); // pixels the control is lower than its items at full height
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("scrolls");
        for (const int width : {200, 45}) {
            const QByteArray at = QByteArray::number(width) + " wide, ";
            QTest::newRow(at + "room for all") << width << 24 << 0 << 36 << false;
            // seven rows of items, each six pixels lower
            QTest::newRow(at + "each row gives the same") << width << 24 << 7 * 6 << 30 << false;
            QTest::newRow(at + "a pixel more takes one more from each")
                << width << 24 << 7 * 6 + 1 << 29 << false;
            QTest::newRow(at + "down to the least") << width << 24 << 7 * 12 << 24 << false;
            QTest::newRow(at + "lower than the least") << width << 24 << 7 * 12 + 1 << 24 << true;
            QTest::newRow(at + "no least height") << width << 0 << 1 << 36 << true;
        }
    }
    void itemsShrinkBeforeTheListScrolls() {
        QFETCH(int, width);
        QFETCH(int, minimum);
        QFETCH(int, lacking);
        QFETCH(int, shown);
        QFETCH(bool, scrolls);
        TShownMenu m(QSize(width, 2000));
        QVERIFY(m.Exposed());
        const int full = m.control.ContentHeight();
        m.control.SetMinButtonHeight(minimum);
        m.control.resize(width, full - lacking);
        // the bar shows or hides once the events queued by the new range have run
        QCoreApplication::processEvents();
        QCOMPARE(m.control.ShownButtonHeight(), shown);
        QScrollBar* bar = m.control.verticalScrollBar();
        QCOMPARE(bar->isVisible(), scrolls);
        TButtonItem* last = m.Item(2, 1);
        QCOMPARE(m.control.GetButtonRect(last).height(), shown);
        if (!scrolls) {
            for (int c = 0; c < 3; ++c)
                for (int i = 0; i < m.control.Categories().Items(c)->Items().Count(); ++i)
                    QVERIFY(TSideMenu::InSight(m.control, m.Item(c, i)));
            return;
        }
        QCOMPARE(bar->maximum(), m.control.ContentHeight() - m.control.viewport()->height());
        QVERIFY(!TSideMenu::InSight(m.control, last));
        QVERIFY(TSideMenu::ScrollIntoSight(m.control, last));
        m.Click(last);
        QCOMPARE(m.menu.triggered, QStringList{"Help"});
        // taller again, the items take their height back
        m.control.resize(width, full);
        QCoreApplication::processEvents();
        QCOMPARE(m.control.ShownButtonHeight(), 36);
        QVERIFY(!bar->isVisible());
    }

    // A row the viewport shows only in part is neither drawn nor hit: no button cut by the edge passes
    // for one that ends there, and none runs from its visible part. The bar brings it whole into sight,
    // where it is drawn and runs.
    void aRowCutByTheEdgeIsNeitherDrawnNorHit_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("opened") << 200;
        QTest::newRow("compact") << 45;
    }
    void aRowCutByTheEdgeIsNeitherDrawnNorHit() {
        QFETCH(int, width);
        TShownMenu m(QSize(width, 2000));
        QVERIFY(m.Exposed());
        TButtonItem* roster = m.Item(1, 0);
        const QRect place = m.control.GetButtonRect(roster);
        m.control.resize(width, place.top() + place.height() / 2);
        QCoreApplication::processEvents();
        QVERIFY(m.control.verticalScrollBar()->isVisible());
        QCOMPARE(m.control.GetButtonRect(roster).top(), place.top());

        const QMap<const TButtonItem*, QRect> before = TSideMenu::Drawn(m.control);
        QVERIFY(before.contains(m.Item(0, 2)));
        QVERIFY(!before.contains(roster));
        for (const QRect& rect : before)
            QVERIFY(m.control.viewport()->rect().contains(rect));

        const QPoint visiblePart(place.center().x(), place.top() + 2);
        QCOMPARE(m.control.GetButtonAt(visiblePart), nullptr);
        QTest::mouseClick(m.control.viewport(), Qt::LeftButton, {}, visiblePart);
        QCOMPARE(m.menu.triggered, QStringList());
        QHelpEvent help(QEvent::ToolTip, visiblePart, m.control.viewport()->mapToGlobal(visiblePart));
        QApplication::sendEvent(m.control.viewport(), &help);
        QVERIFY(!QToolTip::isVisible() || QToolTip::text() != QStringLiteral("Roster"));

        QVERIFY(TSideMenu::ScrollIntoSight(m.control, roster));
        QVERIFY(TSideMenu::Drawn(m.control).contains(roster));
        m.Click(roster);
        QCOMPARE(m.menu.triggered, QStringList{"Roster"});
    }

    // At the compact width the items are pictures only and keep working.
    void compactWidth() {
        TShownMenu m(QSize(45, 600));
        QVERIFY(m.Exposed());
        QVERIFY(m.control.IsCompact());
        QVERIFY(!m.control.verticalScrollBar()->isVisible());
        const QRect rect = m.control.GetButtonRect(m.Item(1, 0));
        QVERIFY(rect.width() >= 36);
        QVERIFY(m.control.viewport()->rect().contains(rect));
        m.Click(m.Item(1, 0));
        QCOMPARE(m.menu.triggered, QStringList{"Roster"});
        // with no caption shown, the tip names the item
        QHelpEvent help(QEvent::ToolTip, rect.center(), m.control.viewport()->mapToGlobal(rect.center()));
        QApplication::sendEvent(m.control.viewport(), &help);
        QCOMPARE(QToolTip::text(), QStringLiteral("Roster"));
        m.Click(m.control.Categories().Items(0));
        QVERIFY(m.control.Categories().Items(0)->Collapsed());

        // too short for its items, it shows its bar, and scrolls with the wheel too
        m.control.resize(45, 150);
        QCoreApplication::processEvents();
        QScrollBar* bar = m.control.verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QVERIFY(bar->isVisible());
        const QPoint inside = m.control.viewport()->rect().center();
        QWheelEvent wheel(inside, m.control.viewport()->mapToGlobal(inside), {}, QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m.control.viewport(), &wheel);
        QVERIFY(bar->value() > 0);

        m.control.resize(200, 600);
        QVERIFY(!m.control.IsCompact());
        QCOMPARE(m.control.GetButtonRect(m.Item(1, 0)).width(), m.control.viewport()->width() - 4);
    }
};

QTEST_MAIN(tst_CategoryButtons)
#include "tst_CategoryButtons.moc"
