/*
 * Checks that a click on a button ends its dialog with the button's result, that leaving a dialog
 * without a button answers mrCancel, and that a dialog is widened until its caption fits. Most
 * tests show a real dialog, wait until it is exposed, act on it by simulated input or direct
 * calls, and read the outcome from its visibility, result() and the finished signal. The dialogs
 * live on the stack and own the widgets created in them, so nothing is deleted by hand.
 */
#include "controls/base/NVXModalResult.h"

#include "DialogButton.h"
#include "controls/base/NVXWindowTitle.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

class tst_NVXModalResult : public QObject {
    Q_OBJECT
private slots:
    void aClickEndsItsDialogWithItsResult_data();
    void aClickEndsItsDialogWithItsResult();
    void aClickEndsAModalRun();
    void closingWithoutAButtonAnswersCancel_data();
    void closingWithoutAButtonAnswersCancel();
    void onlyTheButtonsOwnDialogEnds();
    void theTitleBarShowsTheWholeCaption_data();
    void theTitleBarShowsTheWholeCaption();
};

void tst_NVXModalResult::aClickEndsItsDialogWithItsResult_data() {
    // the values callers and stored forms rely on
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("value");
    QTest::newRow("mrNone") << int(mrNone) << 0;
    QTest::newRow("mrOk") << int(mrOk) << 1;
    QTest::newRow("mrCancel") << int(mrCancel) << 2;
    QTest::newRow("mrAbort") << int(mrAbort) << 3;
    QTest::newRow("mrRetry") << int(mrRetry) << 4;
    QTest::newRow("mrIgnore") << int(mrIgnore) << 5;
    QTest::newRow("mrYes") << int(mrYes) << 6;
    QTest::newRow("mrNo") << int(mrNo) << 7;
    QTest::newRow("mrClose") << int(mrClose) << 8;
    QTest::newRow("mrHelp") << int(mrHelp) << 9;
    QTest::newRow("mrTryAgain") << int(mrTryAgain) << 10;
    QTest::newRow("mrContinue") << int(mrContinue) << 11;
    QTest::newRow("mrAll") << int(mrAll) << 12;
    QTest::newRow("mrNoToAll") << int(mrNoToAll) << 13;
    QTest::newRow("mrYesToAll") << int(mrYesToAll) << 14;
}

void tst_NVXModalResult::aClickEndsItsDialogWithItsResult() {
    QFETCH(int, result);
    QFETCH(int, value);
    // Pins the number of the constant before any dialog is involved. From here on value is the
    // expected answer: for mrYes the constant must be 6, and the click must then give 6 in
    // result() and in the signal.
    QCOMPARE(result, value);

    TNVXDialog dialog;
    auto* panel = new QWidget(&dialog); // the button need not be a direct child
    auto* button = new TDialogButton(QStringLiteral("button"), panel);
    button->ModalResult = result;
    (new QVBoxLayout(panel))->addWidget(button);
    (new QVBoxLayout(&dialog))->addWidget(panel);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Created after the dialog is shown and before the click, so it counts only what the click
    // causes.
    QSignalSpy finished(&dialog, &QDialog::finished);

    QTest::mouseClick(button, Qt::LeftButton);
    // mrNone marks a button that does not end its dialog: the click leaves it open and finished
    // stays silent.
    if (result == mrNone) {
        QVERIFY(dialog.isVisible());
        QCOMPARE(finished.count(), 0);
    } else {
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), value);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), value);
    }
}

void tst_NVXModalResult::aClickEndsAModalRun() {
    TNVXDialog dialog;
    auto* yes = new TDialogButton(QStringLiteral("Yes"), &dialog);
    yes->ModalResult = mrYes;
    // exec() blocks until the dialog ends, so the click must be queued before it. The zero timer
    // fires once the dialog's own event loop runs; a click placed after exec() would never be
    // reached.
    QTimer::singleShot(0, yes, [yes] { yes->click(); });
    QCOMPARE(dialog.exec(), int(mrYes));
}

void tst_NVXModalResult::closingWithoutAButtonAnswersCancel_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("close box") << "close";
    QTest::newRow("reject") << "reject";
    QTest::newRow("Esc without a cancel button") << "escape";
}

void tst_NVXModalResult::closingWithoutAButtonAnswersCancel() {
    QFETCH(QString, how);
    TNVXDialog dialog;
    // This button gets no ModalResult and is never clicked, so the answer can only come from the
    // way the dialog is closed.
    new TDialogButton(QStringLiteral("OK"), &dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy finished(&dialog, &QDialog::finished);

    if (how == QLatin1String("close"))
        dialog.close();
    else if (how == QLatin1String("reject"))
        dialog.reject();
    else
        QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    // QDialog's plain rejection code is 0, the same number as mrNone. The dialog must answer
    // mrCancel (2) instead, both in result() and in the signal.
    QCOMPARE(dialog.result(), int(mrCancel));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), int(mrCancel));
}

void tst_NVXModalResult::onlyTheButtonsOwnDialogEnds() {
    TNVXDialog dialog;
    dialog.show();
    // a tool window the dialog owns: its buttons do not end the dialog
    QWidget tool(&dialog, Qt::Tool);
    auto* inTool = new TDialogButton(QStringLiteral("Apply"), &tool);
    // False means that no dialog was ended. The button's chain of parents does reach the dialog,
    // but the window it stands in is the tool, and that decides.
    QVERIFY(!NVXModalResult::EndModal(inTool, mrOk));
    QVERIFY(dialog.isVisible());

    QWidget form; // no dialog at all
    auto* onForm = new TDialogButton(QStringLiteral("OK"), &form);
    QVERIFY(!NVXModalResult::EndModal(onForm, mrOk));
    QVERIFY(!NVXModalResult::EndModal(nullptr, mrOk));
}

void tst_NVXModalResult::theTitleBarShowsTheWholeCaption_data() {
    QTest::addColumn<QString>("sizing");
    QTest::newRow("a layout of fixed size") << "fixed layout";
    QTest::newRow("a fixed size") << "fixed size";
    QTest::newRow("a free size") << "free size";
}

// A dialog sized to a small content is widened for its caption: when it is shown, when the caption
// grows, and when a layout of fixed size shrinks it again to its content.
void tst_NVXModalResult::theTitleBarShowsTheWholeCaption() {
    QFETCH(QString, sizing);
    TNVXDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("12"), &dialog));
    if (sizing == QLatin1String("fixed layout"))
        layout->setSizeConstraint(QLayout::SetFixedSize);
    else if (sizing == QLatin1String("fixed size"))
        dialog.setFixedSize(120, 60);
    else
        dialog.resize(120, 60);
    const bool fixed = sizing != QLatin1String("free size");
    const QString caption = QStringLiteral("Player's situation: 12 Aldo Riva");
    dialog.setWindowTitle(caption);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The text that fits at the dialog's present width must equal the text shown for the full
    // caption; a dialog left at 120 pixels or at the label's width would cut it.
    QCOMPARE(NVXWindowTitle::TitleAt(caption, dialog.width()), NVXWindowTitle::ShownTitle(caption));
    // Equal minimum and maximum widths are how Qt holds a fixed width. Widening has to move both
    // limits together for a fixed dialog and must not freeze one of free size.
    QCOMPARE(dialog.minimumWidth() == dialog.maximumWidth(), fixed);
    const int height = dialog.height();

    const QString longer = caption + QStringLiteral(", fouled out with 5 fouls");
    dialog.setWindowTitle(longer);
    QCOMPARE(NVXWindowTitle::TitleAt(longer, dialog.width()), NVXWindowTitle::ShownTitle(longer));

    layout->addWidget(new QLabel(QStringLiteral("13"), &dialog));
    // Adding a widget only posts a layout request. Without handling it here, the checks below
    // would run before the fixed layout has resized the dialog to its content.
    QCoreApplication::processEvents(); // the layout's request
    QCOMPARE(NVXWindowTitle::TitleAt(longer, dialog.width()), NVXWindowTitle::ShownTitle(longer));
    QCOMPARE(dialog.minimumWidth() == dialog.maximumWidth(), fixed);
    // Widening for the caption must not touch the height. The fixed layout is left out because its
    // second label adds a row and makes the dialog taller.
    if (sizing != QLatin1String("fixed layout")) QCOMPARE(dialog.height(), height);
}

QTEST_MAIN(tst_NVXModalResult)
#include "tst_NVXModalResult.moc"
