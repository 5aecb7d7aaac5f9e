/*
 * Checks the progress window of a long operation: StartProgress shows it, StepProgress advances it
 * and tells the caller whether to go on, and EndProgress takes it down. These are static calls on
 * one shared form, so an operation left open would carry over into the next test; cleanup ends it
 * after every run. An operation that can stop lets events in while it steps, which is how a key
 * press reaches the form, and the other windows are disabled for that time.
 */
#include "app/shell/FProgress.h"
#include "controls/edits/NVExProgressBar.h"
#include "model/QXConsts.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

namespace {

// Queues a key press as the window system would while the operation runs.
void postKey(QWidget* target, Qt::Key key) {
    // The event has to be on the heap, because the queue takes ownership and deletes it after
    // delivery. The key has no effect until events are processed, at the next step at the
    // earliest.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
}

} // namespace

class tst_FProgress : public QObject {
    Q_OBJECT

private slots:
    // Runs after each data row, also when a failed check has left the test early, so no test has
    // to end its own progress.
    void cleanup() { FProgress::EndProgress(); }

    void escStopsOnlyAnOperationThatCanStop_data() {
        QTest::addColumn<bool>("canStop");
        QTest::addColumn<Qt::Key>("key");
        // The key is posted once three steps are done. When it stops the operation the fourth step
        // is refused and the count stays at 3; otherwise all 10 steps go through.
        QTest::addColumn<int>("stepsDone");
        QTest::newRow("Esc stops at the next step") << true << Qt::Key_Escape << 3;
        QTest::newRow("other keys are swallowed") << true << Qt::Key_Return << 10;
        QTest::newRow("Esc ignored when it cannot stop") << false << Qt::Key_Escape << 10;
    }
    void escStopsOnlyAnOperationThatCanStop() {
        QFETCH(bool, canStop);
        QFETCH(Qt::Key, key);
        QFETCH(int, stepsDone);
        FProgress::StartProgress(QStringLiteral("Players"), 10, canStop);
        TfmProgressForm* form = FProgress::ProgressForm();
        int done = 0;
        for (int i = 0; i < 10; ++i) {
            // The break comes before the count, so a refused step is not counted as done.
            if (!FProgress::StepProgress(1, QStringLiteral("Player %1").arg(i))) break;
            ++done;
            if (i == 2) {
                postKey(form, key);
                // a key that reaches the form directly does the same
                if (!canStop) QTest::keyClick(form, key);
            }
        }
        QCOMPARE(done, stepsDone);
        // Stopping ends the operation but not the form: ActiveProgress turns false while the form
        // stays up until EndProgress.
        QCOMPARE(form->ActiveProgress(), stepsDone == 10);
        QVERIFY(form->isVisible()); // neither Esc nor Enter closes the form itself
    }

    void closingTheFormStopsTheOperation() {
        FProgress::StartProgress(QStringLiteral("Players"), 10, true);
        QVERIFY(FProgress::StepProgress());
        // Closing the form counts as a stop request, and the caller learns of it from the result
        // of its next step.
        FProgress::ProgressForm()->close();
        QVERIFY(!FProgress::StepProgress());
    }

    void theFormShowsTheOperation_data() {
        QTest::addColumn<bool>("canStop");
        QTest::addColumn<QString>("caption");
        QTest::newRow("can stop") << true
                                  << QStringLiteral(
                                         "Operation in progress... - press [Esc] to stop the operation");
        QTest::newRow("cannot stop") << false << QStringLiteral("Operation in progress...");
    }
    void theFormShowsTheOperation() {
        QFETCH(bool, canStop);
        QFETCH(QString, caption);
        // The bar runs from 5 to 20 with a default step of 2, and starts at its minimum rather
        // than at 0.
        FProgress::StartProgress(QStringLiteral("Shot maps"), 20, canStop, 2, 5);
        TfmProgressForm* form = FProgress::ProgressForm();
        QCOMPARE(form->windowTitle(), caption);
        QCOMPARE(form->lbOperazione()->text(), QStringLiteral("Shot maps"));
        QVERIFY(form->lbOperazione()->font().bold());
        QVERIFY(form->lbDescrizione()->text().isEmpty());
        QCOMPARE(form->pb()->minimum(), 5);
        QCOMPARE(form->pb()->maximum(), 20);
        QCOMPARE(form->pb()->value(), 5);
        QCOMPARE(form->Step(), 2);
        QVERIFY(form->isVisible());
        QVERIFY(form->windowFlags() & Qt::WindowStaysOnTopHint);

        // The handler reaches the same form with its own amount instead of the default step of 2:
        // 5 + 4 gives 9.
        QVERIFY(TfmProgressForm::DefaultProgressHandler(QStringLiteral("Home team"), 4));
        QCOMPARE(form->lbDescrizione()->text(), QStringLiteral("Home team"));
        QCOMPARE(form->pb()->value(), 9);
        // 9 + 100 is held at the maximum of 20 and the step still succeeds. As no text is passed,
        // the earlier description stays.
        QVERIFY(FProgress::StepProgress(100)); // never past the end
        QCOMPARE(form->pb()->value(), 20);
        QCOMPARE(form->lbDescrizione()->text(), QStringLiteral("Home team"));

        // a second start reuses the one form
        FProgress::StartProgress(QStringLiteral("Charts"), 3);
        QCOMPARE(FProgress::ProgressForm(), form);
        // The minimum is left out here, so the bar goes back from 20 to 0, and the old description
        // is cleared.
        QCOMPARE(form->pb()->value(), 0);
        QVERIFY(form->lbDescrizione()->text().isEmpty());
    }

    void aMarqueeIgnoresTheSteps() {
        // A maximum of -1 asks for a marquee, and the step of 5 passed along with it is dropped to
        // 0.
        FProgress::StartProgress(QStringLiteral("Export"), -1, false, 5);
        TfmProgressForm* form = FProgress::ProgressForm();
        QVERIFY(form->pb()->Marquee());
        QCOMPARE(form->Step(), 0);
        // Read before the step, so the check does not depend on where a marquee's value rests.
        const int value = form->pb()->value();
        QVERIFY(FProgress::StepProgress(7));
        QCOMPARE(form->pb()->value(), value);
        // a bar with a maximum again stops the marquee
        FProgress::StartProgress(QStringLiteral("Export"), 4);
        QVERIFY(!form->pb()->Marquee());
    }

    void withoutAProgressNothingSteps() {
        // Relies on cleanup having removed the form of the test before. A step without an
        // operation answers false, just like a stopped one.
        QVERIFY(!FProgress::StepProgress());
        FProgress::StartProgress(QStringLiteral("Players"), 2);
        FProgress::EndProgress();
        QVERIFY(FProgress::ProgressForm() == nullptr);
        QVERIFY(!FProgress::StepProgress());
        FProgress::EndProgress(); // twice is harmless
    }

    void theOtherWindowsAreDisabledWhileEventsRun_data() {
        QTest::addColumn<bool>("canStop");
        QTest::newRow("events processed") << true;
        QTest::newRow("no events processed") << false;
    }
    void theOtherWindowsAreDisabledWhileEventsRun() {
        QFETCH(bool, canStop);
        QMainWindow main;
        auto* command = new QPushButton(QStringLiteral("Delete player"), &main);
        main.setCentralWidget(command);
        int commands = 0;
        connect(command, &QPushButton::clicked, this, [&commands] { ++commands; });
        main.show();
        // A window that was disabled beforehand must still be disabled at the end: EndProgress may
        // enable just the windows that StartProgress disabled.
        QWidget alreadyDisabled;
        alreadyDisabled.setEnabled(false);
        alreadyDisabled.show();

        FProgress::StartProgress(QStringLiteral("Players"), 3, canStop);
        // An operation that cannot stop leaves the main window enabled.
        QCOMPARE(main.isEnabled(), !canStop);
        QVERIFY(FProgress::ProgressForm()->isEnabled());
        if (canStop) {
            // a click while the operation runs never reaches the command
            QTest::mouseClick(command, Qt::LeftButton);
            // The step gives a click that was still waiting its chance to arrive before the count
            // is checked.
            QVERIFY(FProgress::StepProgress());
            QCOMPARE(commands, 0);
        }
        FProgress::EndProgress();
        QVERIFY(main.isEnabled());
        QVERIFY(!alreadyDisabled.isEnabled());
    }

    void aScopeEnablesTheWindowsAgainOnAnException() {
        QMainWindow main;
        main.show();
        try {
            // The scope needs a name to live until the end of the try block; its destructor then
            // ends the progress while the exception unwinds, before the checks below.
            FProgress::TProgressScope progress(QStringLiteral("Players"), 10, true);
            QVERIFY(!main.isEnabled());
            FProgress::StepProgress();
            throw std::runtime_error("damaged player");
        } catch (const std::runtime_error&) {
        }
        QVERIFY(main.isEnabled());
        QVERIFY(FProgress::ProgressForm() == nullptr);
    }
};

QTEST_MAIN(tst_FProgress)
#include "tst_FProgress.moc"
