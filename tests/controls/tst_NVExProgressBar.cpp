#include "controls/edits/NVExProgressBar.h"

#include <QTimer>
#include <QtTest>

namespace {

// One tick of the marquee's timer, as if its time had come.
void tick(const TNVExProgressBar& bar) {
    QVERIFY(QMetaObject::invokeMethod(const_cast<QTimer*>(bar.MarqueeTimer()), "timeout"));
}

} // namespace

class TestNVExProgressBar : public QObject {
    Q_OBJECT
private slots:
    // Switching the marquee on makes the bar a marquee bar and runs it every 50 ms; each tick moves
    // the block one step, and it starts over after the last.
    void marqueeRunsOnItsTimer() {
        TNVExProgressBar bar;
        QVERIFY(!bar.CanMarquee());
        QVERIFY(!bar.MarqueeTimer()->isActive());
        bar.SetMarquee(true);
        QVERIFY(bar.CanMarquee());
        QVERIFY(bar.MarqueeTimer()->isActive());
        QCOMPARE(bar.MarqueeTimer()->interval(), 50);
        QCOMPARE(bar.MarqueePosition(), 0);
        tick(bar);
        tick(bar);
        QCOMPARE(bar.MarqueePosition(), 2);
        for (int i = 2; i < TNVExProgressBar::MarqueeSteps; ++i)
            tick(bar);
        QCOMPARE(bar.MarqueePosition(), 0);
        bar.SetMarquee(false);
        QVERIFY(!bar.MarqueeTimer()->isActive());
        QVERIFY(bar.CanMarquee());
    }

    void delay_data() {
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("expected");
        QTest::newRow("running, new delay") << true << 120 << 120;
        QTest::newRow("stopped, new delay") << false << 120 << 120;
        QTest::newRow("zero") << true << 0 << 50;
        QTest::newRow("negative") << false << -10 << 50;
    }
    // A new delay counts at once while running and from the next start otherwise; 0 or less is refused.
    void delay() {
        QFETCH(bool, running);
        QFETCH(int, delay);
        QFETCH(int, expected);
        TNVExProgressBar bar;
        bar.SetMarquee(running);
        bar.SetMarqueeDelay(delay);
        QCOMPARE(bar.MarqueeDelay(), expected);
        if (!running) {
            QVERIFY(!bar.MarqueeTimer()->isActive());
            bar.SetMarquee(true);
        }
        QCOMPARE(bar.MarqueeTimer()->interval(), expected);
    }

    void block_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QRect>("block");
        // a groove 100 wide: the block is 25 wide and travels 125 pixels in 40 steps
        QTest::newRow("entering") << 0 << QRect();
        QTest::newRow("half in") << 4 << QRect(10, 2, 12, 16);
        QTest::newRow("middle") << 20 << QRect(47, 2, 25, 16);
        QTest::newRow("leaving") << 36 << QRect(97, 2, 13, 16);
    }
    void block() {
        QFETCH(int, position);
        QTEST(NVExProgressBar::MarqueeBlock(QRect(10, 2, 100, 16), position, 40), "block");
    }

    // The colours are ordinary colours ($00BBGGRR), system colours through the palette.
    void colours() {
        TNVExProgressBar bar;
        bar.SetColor(RGB(0x12, 0x34, 0x56));
        bar.SetBackgroundColor(clRed);
        QCOMPARE(bar.palette().color(QPalette::Highlight), QColor(0x12, 0x34, 0x56));
        QCOMPARE(bar.palette().color(QPalette::Base), QColor(Qt::red));
        const QColor window = bar.palette().color(QPalette::Window);
        bar.SetColor(clWindow);
        QCOMPARE(bar.palette().color(QPalette::Highlight), window);
    }
};

QTEST_MAIN(TestNVExProgressBar)
#include "tst_NVExProgressBar.moc"
