/*
 * Checks how a radio group places its items in a grid and how the chosen index follows clicks and
 * calls. The tests reach the real radio buttons through the group's children and compare them by
 * position with the items given to SetItems.
 */
#include "controls/edits/NVXRadioGroup.h"

#include <QGridLayout>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// The tests index this list by item number, which relies on findChildren returning the buttons in
// the order the group created them.
QList<QRadioButton*> buttons(const TNVXRadioGroup& group) {
    return group.findChildren<QRadioButton*>();
}

} // namespace

class TestNVXRadioGroup : public QObject {
    Q_OBJECT
private slots:
    // Items fill the columns top to bottom.
    void itemsInColumns_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<QPoint>>("cells"); // (column, row) of each item
        QTest::newRow("one column") << 1 << QList<QPoint>{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}};
        // Five items in two columns need three rows, so items 0 to 2 fill column 0 and item 3
        // starts column 1 at row 0.
        QTest::newRow("two columns") << 2 << QList<QPoint>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}};
        QTest::newRow("more columns than items")
            << 7 << QList<QPoint>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    }
    void itemsInColumns() {
        QFETCH(int, columns);
        QFETCH(QList<QPoint>, cells);
        TNVXRadioGroup group;
        group.SetColumns(columns);
        group.SetItems({"PG", "SG", "SF", "PF", "C"});
        const auto* grid = qobject_cast<QGridLayout*>(group.layout());
        QVERIFY(grid);
        QCOMPARE(buttons(group).size(), cells.size());
        for (int i = 0; i < cells.size(); ++i) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            // The grid reports row before column, while the expected points hold the column as x
            // and the row as y.
            grid->getItemPosition(grid->indexOf(buttons(group).at(i)), &row, &column, &rowSpan, &columnSpan);
            QCOMPARE(QPoint(column, row), cells.at(i));
        }
    }

    void clickingAnItemChoosesIt() {
        TNVXRadioGroup group;
        group.SetItems({"Home", "Away"});
        QSignalSpy changed(&group, &TNVXRadioGroup::itemIndexChanged);
        group.show();
        QCOMPARE(group.ItemIndex(), -1);
        // A radio button reacts only inside its click area, which can be narrower than the widget,
        // so the click goes near the left edge instead of the centre.
        QTest::mouseClick(buttons(group).at(1), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(group.ItemIndex(), 1);
        QCOMPARE(changed.size(), 1);
        group.SetItemIndex(-1);
        QCOMPARE(group.ItemIndex(), -1);
        // A new layout keeps the choice.
        group.SetItemIndex(0);
        group.SetColumns(2);
        QCOMPARE(group.ItemIndex(), 0);
        QCOMPARE(group.property("ItemIndex").toInt(), 0);
    }
};

QTEST_MAIN(TestNVXRadioGroup)
#include "tst_NVXRadioGroup.moc"
