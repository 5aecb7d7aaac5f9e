/*
 * Checks the page control, the tab control and the tree view through what their users and owners
 * can see. The close tests click the real button inside a tab and record, within the
 * CloseButtonClick handler, the state the owner finds at that moment, which shows whether removal
 * came before the signal. The tree tests read bevels and frame shape back, once with the
 * program-wide flat bevel setting switched on.
 */
#include "controls/edits/NVXComCtrls.h"
#include "controls/style/NVXTypes.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A page control of three pages "One", "Two", "Three" with close buttons.
struct TThreePages {
    // The buttons are switched on before any tab exists, so tabs added later must get theirs too.
    TThreePages() {
        control.SetShowCloseButton(true);
        for (const char* text : {"One", "Two", "Three"}) {
            auto* page = new QLabel(QString::fromLatin1(text));
            pages << page;
            control.addTab(page, QString::fromLatin1(text));
        }
        control.resize(400, 200);
        control.show();
    }
    QStringList texts() const {
        QStringList result;
        for (int i = 0; i < control.count(); ++i)
            result << control.tabText(i);
        return result;
    }

    TNVXPageControl control;
    // Keeps the pages in the order they were added, also after one is closed, so a former index
    // still finds its page here. The guarded pointers turn null when a page is deleted, which
    // makes the deletion visible without touching freed memory.
    QList<QPointer<QWidget>> pages;
};

// Expects the close button on the right side of the tab. The null check returns from this helper
// before the click, and the caller's own comparisons then fail.
void clickCloseButton(QTabBar* bar, int index) {
    QWidget* button = bar->tabButton(index, QTabBar::RightSide);
    QVERIFY(button != nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Sees the mouse releases that reach a widget.
class TReleaseWatcher : public QObject {
public:
    int releases = 0;

protected:
    // Returning false lets the event go on to the widget, so watching does not change what the
    // click does.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) ++releases;
        return false;
    }
};

} // namespace

class TestNVXComCtrls : public QObject {
    Q_OBJECT
private slots:
    void pageClosedByItsButton_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("remaining");
        QTest::newRow("first") << 0 << QStringList{"Two", "Three"};
        QTest::newRow("middle") << 1 << QStringList{"One", "Three"};
        QTest::newRow("last") << 2 << QStringList{"One", "Two"};
    }
    // The page is gone and deleted before the owner hears of it, and hears its former index.
    void pageClosedByItsButton() {
        QFETCH(int, index);
        QFETCH(QStringList, remaining);
        TThreePages form;
        int countSeen = -1;
        bool deletedWhenTold = false;
        QList<int> told;
        QObject::connect(&form.control, &TNVXPageControl::CloseButtonClick, [&](int itemIndex) {
            // For the middle page the handler gets 1 while the control already holds only "One"
            // and "Three"; pages[1] is still the entry of "Two" and must be null by now.
            told << itemIndex;
            countSeen = form.control.count();
            deletedWhenTold = form.pages[itemIndex].isNull();
        });
        clickCloseButton(form.control.tabBar(), index);
        QCOMPARE(told, QList<int>{index});
        QCOMPARE(countSeen, 2);
        QVERIFY(deletedWhenTold);
        QCOMPARE(form.texts(), remaining);
    }

    void closingNothingReportsNothing() {
        TThreePages form;
        QSignalSpy told(&form.control, &TNVXPageControl::CloseButtonClick);
        // With three pages the valid indexes are 0 to 2, so these two calls try the first index
        // past the end and a negative one.
        form.control.ClosePage(3);
        form.control.ClosePage(-1);
        QCOMPARE(told.count(), 0);
        QCOMPARE(form.control.count(), 3);
    }

    // The buttons have their own room: switching them on and off leaves the texts as they were.
    void textsNeverPadded() {
        TThreePages form;
        const QStringList texts = form.texts();
        // The form has the buttons on already, so this call also covers setting the same value
        // twice.
        form.control.SetShowCloseButton(true);
        form.control.SetShowCloseButton(false);
        QCOMPARE(form.texts(), texts);
        QVERIFY(form.control.tabBar()->tabButton(0, QTabBar::RightSide) == nullptr);
        form.control.SetShowCloseButton(true);
        QCOMPARE(form.texts(), texts);
        QVERIFY(form.control.tabBar()->tabButton(2, QTabBar::RightSide) != nullptr);
    }

    // A click on a tab's text selects it and closes nothing; its release reaches the tab bar.
    void clickOnTextSelects() {
        TThreePages form;
        QTabBar* bar = form.control.tabBar();
        TReleaseWatcher watcher;
        bar->installEventFilter(&watcher);
        QSignalSpy told(&form.control, &TNVXPageControl::CloseButtonClick);
        // Eight pixels in from the tab's top left corner lies away from the close button on the
        // right.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).topLeft() + QPoint(8, 8));
        QCOMPARE(form.control.currentIndex(), 1);
        QCOMPARE(form.control.count(), 3);
        QCOMPARE(told.count(), 0);
        QCOMPARE(watcher.releases, 1);
    }

    void tabClosedByItsButton_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("remaining");
        QTest::newRow("first") << 0 << QStringList{"B", "C"};
        QTest::newRow("last") << 2 << QStringList{"A", "B"};
    }
    void tabClosedByItsButton() {
        QFETCH(int, index);
        QFETCH(QStringList, remaining);
        TNVXTabControl tabs;
        for (const char* text : {"A", "B", "C"})
            tabs.addTab(QString::fromLatin1(text));
        tabs.SetShowCloseButton(true);
        tabs.show();
        QStringList seen;
        QList<int> told;
        // The list is copied inside the handler, so seen shows the tabs as the owner finds them
        // when told, and not only after the click has been dealt with.
        QObject::connect(&tabs, &TNVXTabControl::CloseButtonClick, [&](int itemIndex) {
            told << itemIndex;
            seen = tabs.Tabs();
        });
        clickCloseButton(&tabs, index);
        QCOMPARE(told, QList<int>{index});
        QCOMPARE(seen, remaining);
        QCOMPARE(tabs.Tabs(), remaining);
    }

    void treeShowsOnlyItsBorder() {
        TNVXTreeView tree;
        QCOMPARE(tree.frameShape(), QFrame::NoFrame);
        QCOMPARE(tree.BevelOuter(), bvRaised);
        tree.SetBevelOuter(bvLowered);
        QCOMPARE(tree.BevelOuter(), bvLowered);
        // Changing a bevel leaves the frame off; only the border style brings it in.
        QCOMPARE(tree.frameShape(), QFrame::NoFrame);
        tree.SetBorderStyle(bsSingle);
        QCOMPARE(tree.frameShape(), QFrame::Box);
    }

    void treeUnderFlatBevels() {
        NVXTypes::SetFlatBevels(true);
        TNVXTreeView tree;
        tree.SetBevelInner(bvLowered);
        const TBevelCut outer = tree.BevelOuter();
        tree.SetBevelOuter(bvRaised);
        // The setting is shared by the whole program, so it goes back before the comparisons: a
        // failed one leaves the function at once and would pass flat bevels on to later tests.
        NVXTypes::SetFlatBevels(false);
        QCOMPARE(outer, bvNone);
        // Still none with the setting off again, so the bevels asked for under flat bevels were
        // not stored for later.
        QCOMPARE(tree.BevelInner(), bvNone);
        QCOMPARE(tree.BevelOuter(), bvNone);
    }
};

QTEST_MAIN(TestNVXComCtrls)
#include "tst_NVXComCtrls.moc"
