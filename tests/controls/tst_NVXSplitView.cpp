/*
 * Checks a pane that switches between an open and a compact width, either lying over a window's
 * content or placed in a layout. Geometry tests turn the animation off so that a change applies at
 * once; the slide test keeps it on and moves the animation's clock by hand, so no test waits for
 * real time.
 */
#include "controls/edits/NVXSplitView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A window with content filling it and the pane (200 open, 45 compact) created over it.
struct TShell {
    TShell() {
        window.resize(640, 400);
        content = new QLabel(QStringLiteral("content"), &window);
        content->setGeometry(0, 0, 640, 400);
        // Created after the content, so it is stacked above it; siblings created later lie on top.
        pane = new TNVXSplitView(&window);
        pane->SetOpenedWidth(200);
        pane->SetCompactWidth(45);
        window.show();
    }
    QWidget window;
    QLabel* content;
    TNVXSplitView* pane;
};

// Runs the slide to its end without waiting for it.
void finishSlide(TNVXSplitView* pane) {
    QPropertyAnimation* slide = pane->Animation();
    // Call this only right after Open() or Close() with animation on: the slide must be running. A
    // failed QCOMPARE here leaves only this helper, while the test is still marked as failed.
    QCOMPARE(slide->state(), QAbstractAnimation::Running);
    slide->setCurrentTime(slide->duration());
    QCOMPARE(slide->state(), QAbstractAnimation::Stopped);
}

} // namespace

class TestNVXSplitView : public QObject {
    Q_OBJECT
private slots:
    // Opened and compact, the pane spans the window's height at its edge, over the content.
    void widths_data() {
        QTest::addColumn<int>("placement");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("left open") << int(TNVXSplitView::svpLeft) << true << QRect(0, 0, 200, 400);
        QTest::newRow("left compact") << int(TNVXSplitView::svpLeft) << false << QRect(0, 0, 45, 400);
        // At the right edge x is the window's width less the pane's: 640 - 200 = 440 open, 640 -
        // 45 = 595 compact.
        QTest::newRow("right open") << int(TNVXSplitView::svpRight) << true << QRect(440, 0, 200, 400);
        QTest::newRow("right compact") << int(TNVXSplitView::svpRight) << false << QRect(595, 0, 45, 400);
    }
    void widths() {
        QFETCH(int, placement);
        QFETCH(bool, opened);
        QFETCH(QRect, geometry);
        TShell shell;
        shell.pane->SetUseAnimation(false);
        shell.pane->SetPlacement(TNVXSplitView::TSplitViewPlacement(placement));
        shell.pane->SetOpened(opened);
        QCOMPARE(shell.pane->geometry(), geometry);
        // The content covers this point too, so finding the pane there proves that it lies on top.
        QCOMPARE(shell.window.childAt(geometry.center()), shell.pane);
        QCOMPARE(shell.content->geometry(), QRect(0, 0, 640, 400));
    }

    // Closing slides from 200 to 45 and reports the end; opening halfway through slides back.
    void slides() {
        TShell shell;
        QSignalSpy closed(shell.pane, &TNVXSplitView::closed);
        QSignalSpy opened(shell.pane, &TNVXSplitView::opened);
        shell.pane->Close();
        // The pane starts open, and Close() only starts the slide: the width is still 200 and
        // nothing is reported yet.
        QCOMPARE(shell.pane->width(), 200);
        QCOMPARE(closed.count(), 0);
        shell.pane->Animation()->setCurrentTime(shell.pane->Animation()->duration() / 2);
        const int halfway = shell.pane->width();
        QVERIFY(halfway > 45 && halfway < 200);
        shell.pane->Open();
        // The slide back starts from the width reached so far, so the pane does not jump.
        QCOMPARE(shell.pane->Animation()->startValue().toInt(), halfway);
        finishSlide(shell.pane);
        QCOMPARE(shell.pane->width(), 200);
        QCOMPARE(opened.count(), 1);
        shell.pane->Close();
        finishSlide(shell.pane);
        QCOMPARE(shell.pane->width(), 45);
        // Counts the whole test: the first Close(), interrupted halfway, must not have reported an
        // end.
        QCOMPARE(closed.count(), 1);
        QVERIFY(!shell.pane->Opened());
    }

    // The window growing keeps the pane at its edge, full height.
    void followsTheWindow() {
        TShell shell;
        shell.pane->SetUseAnimation(false);
        shell.pane->SetPlacement(TNVXSplitView::svpRight);
        shell.window.resize(800, 500);
        // The right edge moved from 640 to 800, so x becomes 800 - 200 = 600 while the width
        // stays.
        QCOMPARE(shell.pane->geometry(), QRect(600, 0, 200, 500));
    }

    // In a layout only the width changes.
    void inALayout() {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* pane = new TNVXSplitView(&window);
        layout->addWidget(pane);
        layout->addWidget(new QLabel(QStringLiteral("content")), 1);
        pane->SetCompactWidth(45);
        pane->SetUseAnimation(false);
        window.resize(640, 400);
        window.show();
        pane->Close();
        // Applies the new width now instead of when the posted layout request is handled.
        layout->activate();
        QCOMPARE(pane->width(), 45);
        // The layout still decides the position: the pane stays inside the left margin and does
        // not move to the window's edge.
        QCOMPARE(pane->x(), layout->contentsMargins().left());
    }
};

QTEST_MAIN(TestNVXSplitView)
#include "tst_NVXSplitView.moc"
