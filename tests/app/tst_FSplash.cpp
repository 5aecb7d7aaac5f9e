/*
 * Checks the splash window: what it shows when it opens, and how it closes and frees itself. A
 * left click on either picture hides it; if its timer is not running it is deleted through a
 * deferred deletion, otherwise the timer's tick does that later. The tests watch the object
 * through a QPointer, which turns null once it is gone.
 */
#include "app/shell/CourtlogLib.h"
#include "app/shell/FSplash.h"
#include "controls/edits/NVXImage.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

// The deferred deletions a closed splash asked for.
void runDeferredDeletes() {
    // deleteLater() normally waits for the event loop. This delivers just those deletions, for any
    // receiver, without letting the timer tick.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class tst_FSplash : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QGuiApplication::setApplicationDisplayName(QStringLiteral("Courtlog")); }

    void showingReadsTheVersionIntoTheTitle() {
        auto* splash = new TfmSplash;
        QPointer<TfmSplash> guard(splash);
        QCOMPARE(splash->size(), QSize(475, 285));
        QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
        // The interval is set by the constructor, but the timer waits for someone to start it.
        QCOMPARE(splash->Timer()->interval(), 1000);
        QVERIFY(!splash->Timer()->isActive());
        QVERIFY(!splash->NVXImage1()->pixmap().isNull());
        QVERIFY(!splash->NVXImage2()->pixmap().isNull());

        splash->show();
        // Only the first two parts of the version reach the title: "3.5.1" would give "Courtlog
        // 3.5".
        const QStringList version = QStringLiteral(COURTLOG_TEST_VERSION).split(u'.');
        QCOMPARE(splash->lbTitle()->text(),
                 QStringLiteral("Courtlog %1.%2").arg(version.at(0), version.at(1)));
        QCOMPARE(CourtlogLib::AppVersion().Major, version.at(0).toInt());
        QCOMPARE(CourtlogLib::AppVersion().Minor, version.at(1).toInt());
        QCOMPARE(splash->lbTitle()->palette().color(QPalette::WindowText), QColor(Qt::yellow));
        QCOMPARE(splash->lbTitle()->palette().color(QPalette::Window), QColor(128, 64, 0));
        // in the middle of the screen
        QCOMPARE(splash->geometry().center(), splash->screen()->availableGeometry().center());
        // Nothing closed this splash, so the test frees it.
        delete guard;
    }

    void clicksAndTicksCloseAndFree_data() {
        QTest::addColumn<bool>("timerRunning");
        // 0 means no click, 1 is NVXImage1 and 2 is NVXImage2.
        QTest::addColumn<int>("picture");
        QTest::addColumn<bool>("freedAtOnce");
        QTest::newRow("click on the sky, no timer") << false << 1 << true;
        QTest::newRow("click on the court, no timer") << false << 2 << true;
        QTest::newRow("click while the timer runs: hidden until the tick") << true << 1 << false;
        QTest::newRow("no click: the tick closes and frees") << true << 0 << false;
    }
    void clicksAndTicksCloseAndFree() {
        QFETCH(bool, timerRunning);
        QFETCH(int, picture);
        QFETCH(bool, freedAtOnce);
        auto* splash = new TfmSplash;
        QPointer<TfmSplash> guard(splash);
        splash->show();
        // the interval is the splash's own; a shorter one keeps the test quick
        splash->Timer()->setInterval(5);
        if (timerRunning) splash->Timer()->start();
        if (picture != 0) {
            QTest::mouseClick(picture == 1 ? splash->NVXImage1() : splash->NVXImage2(), Qt::LeftButton);
            QVERIFY(!splash->isVisible());
            runDeferredDeletes();
            QCOMPARE(guard.isNull(), freedAtOnce);
        }
        if (!guard.isNull()) {
            // Runs the event loop until the 5 ms tick has closed and freed the splash, or fails
            // after the time limit.
            QTRY_VERIFY(guard.isNull()); // the tick frees it
        }
    }

    void otherClicksLeaveItShown() {
        // It can live on the stack because neither click closes it, so it never deletes itself.
        TfmSplash splash;
        splash.show();
        QTest::mouseClick(splash.NVXImage1(), Qt::RightButton);
        QTest::mouseClick(splash.lbTitle(), Qt::LeftButton);
        QVERIFY(splash.isVisible());
    }
};

QTEST_MAIN(tst_FSplash)
#include "tst_FSplash.moc"
