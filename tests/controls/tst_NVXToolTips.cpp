#include "common/WindowUnderPointer.h"

#include "controls/base/NVXToolTips.h"
#include "controls/buttons/StyledButton.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>

class tst_NVXToolTips : public QObject {
    Q_OBJECT
private slots:
    // A tooltip opens beside the pointer, here over the button under the hinted name. It still shows its
    // text; the pointer moved on to the button and pressed there clicks the button, and the tip goes.
    void aPressOverATipReachesTheControlUnderIt() {
        NVXToolTips::LetPressesThrough();
        // again, as a second main window would: still one tip, still let through
        NVXToolTips::LetPressesThrough();
        QWidget form;
        auto* name = new QLabel(QStringLiteral("Bellini"), &form);
        name->setToolTip(QStringLiteral("Surname"));
        name->setGeometry(20, 20, 80, 20);
        auto* button = new TCustomStyledGraphicButton(&form);
        button->setGeometry(20, 42, 80, 25);
        int clicks = 0;
        button->OnClick = [&clicks] { ++clicks; };
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        const QPoint rest(40, 12);
        QHelpEvent hover(QEvent::ToolTip, rest, name->mapToGlobal(rest));
        QApplication::sendEvent(name, &hover);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Surname"));
        QWidget* tip = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowType() == Qt::ToolTip) tip = top;
        QVERIFY(tip);
        const QRect covered = tip->geometry() & QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        QVERIFY2(!covered.isEmpty(), "the tip does not lie over the button");
        // the tip has been up for a moment when the pointer moves on
        QCoreApplication::processEvents();

        WindowUnderPointer::ArriveAndClick(covered.center());
        QCOMPARE(clicks, 1);
        QVERIFY(!QToolTip::isVisible());
    }
};

QTEST_MAIN(tst_NVXToolTips)
#include "tst_NVXToolTips.moc"
