#include "controls/edits/NVXToggleSwitch.h"

#include <QSignalSpy>
#include <QTest>

class TestNVXToggleSwitch : public QObject {
    Q_OBJECT
private slots:
    // The caption names the state the switch is in, however it got there; the whole width answers
    // the mouse, not only the track.
    void captionFollowsTheState() {
        TNVXToggleSwitch toggle;
        toggle.SetStateCaptionOn(QStringLiteral("Full screen"));
        toggle.SetStateCaptionOff(QStringLiteral("Window"));
        toggle.resize(300, toggle.sizeHint().height());
        toggle.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toggle));
        QCOMPARE(toggle.text(), QStringLiteral("Window"));
        QSignalSpy toggled(&toggle, &QAbstractButton::toggled);
        QTest::mouseClick(&toggle, Qt::LeftButton, {}, QPoint(280, toggle.height() / 2));
        QVERIFY(toggle.isChecked());
        QCOMPARE(toggle.text(), QStringLiteral("Full screen"));
        toggle.setFocus();
        QTest::keyClick(&toggle, Qt::Key_Space);
        QVERIFY(!toggle.isChecked());
        toggle.setChecked(true);
        QCOMPARE(toggle.text(), QStringLiteral("Full screen"));
        QCOMPARE(toggled.count(), 3);
    }

    // Wide enough for the longer caption, so turning it over never clips the text.
    void sizedForBothCaptions() {
        TNVXToggleSwitch toggle;
        toggle.SetStateCaptionOn(QStringLiteral("Different colors"));
        toggle.SetStateCaptionOff(QStringLiteral("Same"));
        const int width = toggle.sizeHint().width();
        toggle.setChecked(true);
        QCOMPARE(toggle.sizeHint().width(), width);
        QVERIFY(width > toggle.fontMetrics().horizontalAdvance(QStringLiteral("Different colors")));
    }
};

QTEST_MAIN(TestNVXToggleSwitch)
#include "tst_NVXToggleSwitch.moc"
