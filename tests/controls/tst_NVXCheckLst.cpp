/*
 * Drives a check list box with simulated keys and clicks and checks which of them change its
 * ticks. The interactive tests build a form that is shown and active, then send clicks to the
 * viewport at points worked out from the item rectangles and the style. Read-only stops the user's
 * ticking but not the program's.
 */
#include "controls/edits/NVXCheckLst.h"

#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

namespace {

// A shown check list of three items, "Starters" ticked.
struct Form {
    TNVXCheckListBox list;

    Form() {
        list.addItems({"Starters", "Bench", "Staff"});
        list.SetChecked(0, true);
        list.resize(200, 120);
        list.show();
        list.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&list));
    }
    // The middle of the check box of item i, and a point on its text.
    QPoint checkBoxOf(int i) const {
        const QRect item = list.visualItemRect(list.item(i));
        // The style places the indicator from the item's rectangle and the check feature, so both
        // must be set before it is asked; a default option describes an item without a box.
        QStyleOptionViewItem option;
        option.initFrom(&list);
        option.rect = item;
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        return list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list).center();
    }
    QPoint textOf(int i) const { return list.visualItemRect(list.item(i)).center() + QPoint(30, 0); }
    QWidget* viewport() const { return list.viewport(); }
};

} // namespace

class TestNVXCheckLst : public QObject {
    Q_OBJECT
private slots:
    void everyItemHasAnEmptyBox() {
        TNVXCheckListBox list;
        list.addItem(QStringLiteral("One"));
        QVERIFY(list.item(0)->flags() & Qt::ItemIsUserCheckable);
        QCOMPARE(list.item(0)->checkState(), Qt::Unchecked);
        list.CheckAll();
        QVERIFY(list.Checked(0));
        list.UncheckAll();
        QVERIFY(!list.Checked(0));
    }

    // The user ticks and unticks freely: the clicks do reach the box.
    void anEditableListTogglesByKeyAndClick() {
        Form form;
        QTest::mouseClick(form.viewport(), Qt::LeftButton, {}, form.checkBoxOf(1));
        QVERIFY(form.list.Checked(1));
        // The space key acts on the current row, and row 0 starts ticked, so one press clears it.
        form.list.setCurrentRow(0);
        QTest::keyClick(&form.list, Qt::Key_Space);
        QVERIFY(!form.list.Checked(0));
    }

    void aReadOnlyListKeepsItsTicks() {
        Form form;
        form.list.SetReadOnly(true);
        form.list.setCurrentRow(0);
        QTest::keyClick(&form.list, Qt::Key_Space);
        QTest::mouseClick(form.viewport(), Qt::LeftButton, {}, form.checkBoxOf(1));
        QTest::mouseDClick(form.viewport(), Qt::LeftButton, {}, form.checkBoxOf(2));
        QVERIFY(form.list.Checked(0));
        QVERIFY(!form.list.Checked(1));
        QVERIFY(!form.list.Checked(2));
        // Still row 0: in a read-only list a click or double click on a box neither ticks the item
        // nor makes it current.
        QCOMPARE(form.list.currentRow(), 0);
        // A click on the text still selects.
        QTest::mouseClick(form.viewport(), Qt::LeftButton, {}, form.textOf(2));
        QCOMPARE(form.list.currentRow(), 2);
        QVERIFY(!form.list.Checked(2));
        // The program still ticks.
        form.list.CheckAll();
        // Item 1 was never ticked by the user, so its tick can only come from CheckAll.
        QVERIFY(form.list.Checked(1));
    }
};

QTEST_MAIN(TestNVXCheckLst)
#include "tst_NVXCheckLst.moc"
