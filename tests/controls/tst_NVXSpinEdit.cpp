/*
 * Checks that a number typed into an emptied spin edit is brought into its range once Return ends
 * the typing. The keys go through a focused edit in an active window, as a user's would.
 */
#include "controls/edits/NVXSpinEdit.h"

#include <QTest>

class TestNVXSpinEdit : public QObject {
    Q_OBJECT
private slots:
    // A typed number out of range becomes the nearest allowed one when the edit is left.
    void aTypedNumberIsCorrectedToTheNearest_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::newRow("above") << "25" << 23;
        QTest::newRow("inside") << "7" << 7;
        // 230 lies above the maximum of 23 and must become 23, although its first two digits alone
        // would be a valid entry.
        QTest::newRow("far above") << "230" << 23;
    }
    void aTypedNumberIsCorrectedToTheNearest() {
        QFETCH(QString, typed);
        QFETCH(int, value);
        QWidget panel;
        auto* hours = new TNVXSpinEdit(&panel);
        hours->setRange(0, 23);
        // 12 differs from every expected value, so an ignored entry would show.
        hours->setValue(12);
        panel.show();
        panel.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        hours->setFocus();
        hours->selectAll();
        QTest::keyClick(hours, Qt::Key_Delete);
        QVERIFY(hours->IsEmpty());
        QTest::keyClicks(hours, typed);
        QTest::keyClick(hours, Qt::Key_Return);
        QCOMPARE(hours->value(), value);
        QVERIFY(!hours->IsEmpty());
    }
};

QTEST_MAIN(TestNVXSpinEdit)
#include "tst_NVXSpinEdit.moc"
