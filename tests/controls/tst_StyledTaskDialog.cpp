/*
 * Runs the message routines and the TStyledTaskDialog model against a recording launcher, so a
 * dialog is built and answered without a styled form appearing. The launcher copies what it is
 * handed and returns a preset result; the tests then compare that copy with the expected captions,
 * results, hints and flags. The registered launcher is global state: init() puts a new recorder in
 * place before a test row and cleanup() takes it out again. Two tests step outside this:
 * initTestCase() looks at the launcher before a recorder is registered, and nativeFallback()
 * removes the recorder and answers a real QMessageBox.
 */
#include "controls/dialogs/StyledTaskDialog.h"

#include "TaskDialogDriving.h"
#include "controls/inputdialogs/NVXStandardDialogService.h"
#include "controls/dialogs/StyledTaskDialogForm.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

#include <memory>

namespace {

// What a launcher was given: the dialog as the message routine built it.
struct TShown {
    QWidget* Parent = nullptr;
    TMsgDlgType DialogType = mtInformation;
    QString Family;
    QString Caption;
    QString Title;
    QString Text;
    TTaskDialogIcon MainIcon = tdiNone;
    QStringList Captions;
    // Runs parallel to Captions and Hints: index i in the three lists describes the same button.
    QList<int> Results;
    QStringList Hints;
    // Index into Captions and Results of the item marked as default; stays -1 when no item is
    // marked.
    int DefaultItem = -1;
    TTaskDialogCommonButtons CommonButtons;
    TTaskDialogFlags Flags;
    bool UseMessageDefaultButton = false;
    TMsgDlgBtn MessageDefaultButton = mbOK;
    int HelpContext = 0;
    QString HelpFile;
    QPoint Position;
    bool AutoClick = false;
    int AutoClickDelay = 0;
};

// Records each dialog it is asked to show and answers with the result it was given (or fails).
class TRecordingLauncher : public ITaskDialogLauncher {
public:
    // One entry per DoExecute call in call order, so a test that shows two dialogs reads them as
    // Shown[0] and Shown[1].
    QList<TShown> Shown;
    // Written into the dialog's ModalResult even when Executes is false, which lets a test tell
    // the result held by the dialog from the result of showing it.
    TModalResult Answer = mrOk;
    bool Executes = true;

    // Copies the values out of the dialog instead of keeping a reference to it, because the tests
    // read the record only after the message routine has returned. The parent is kept as a plain
    // pointer.
    bool DoExecute(QWidget* parentWnd, TMsgDlgType dialogType, TStyledTaskDialog& dialog,
                   const QString& buttonsFamily) override {
        TShown shown;
        shown.Parent = parentWnd;
        shown.DialogType = dialogType;
        shown.Family = buttonsFamily;
        shown.Caption = dialog.Caption;
        shown.Title = dialog.Title;
        shown.Text = dialog.Text;
        shown.MainIcon = dialog.MainIcon;
        for (std::size_t i = 0; i < dialog.Buttons.size(); ++i) {
            const TTaskDialogButtonItem& item = dialog.Buttons[i];
            shown.Captions << item.Caption;
            shown.Results << item.ModalResult;
            shown.Hints << item.CommandLinkHint;
            // With several marked items the last one would win, since the index is overwritten as
            // the loop goes on.
            if (item.Default) shown.DefaultItem = int(i);
        }
        shown.CommonButtons = dialog.CommonButtons;
        shown.Flags = dialog.Flags;
        shown.UseMessageDefaultButton = dialog.UseMessageDefaultButton();
        shown.MessageDefaultButton = dialog.MessageDefaultButton();
        shown.HelpContext = dialog.HelpContext;
        shown.HelpFile = dialog.HelpFile;
        shown.Position = dialog.Position;
        shown.AutoClick = dialog.AutoClick;
        shown.AutoClickDelay = dialog.AutoClickDelay;
        Shown << shown;
        // Set after the copy is taken, so the record shows the dialog as it arrived and not the
        // answer.
        dialog.ModalResult = Answer;
        return Executes;
    }
};

// Takes plain ints because the data tables hold the buttons as QList<int>. The result is a set, so
// the order of the list is not what decides the order of the dialog's buttons.
TMsgDlgButtons buttonSet(const QList<int>& buttons) {
    TMsgDlgButtons set;
    for (int b : buttons)
        set << TMsgDlgBtn(b);
    return set;
}

} // namespace

class tst_StyledTaskDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void messageModel_data();
    void messageModel();
    void messageRoutineDetails();
    void links_data();
    void links();
    void commandLinks();
    void customCaptionsAndFlags();
    void resultOfTheLauncher();
    void checkedProperties();
    void animationsNeedAnAnimatedForm();
    void renderingDefaults();
    void nativeFallback_data();
    void nativeFallback();

private:
    // The test keeps its own pointer next to the registration, to preset Answer and Executes and
    // to read Shown afterwards.
    std::shared_ptr<TRecordingLauncher> m_launcher;
};

// QtTest calls this once, ahead of the first init(), which is the one moment when no recorder has
// been registered yet. The cast gives null, and the check fails, for a launcher of another type.
void tst_StyledTaskDialog::initTestCase() {
    // until the program registers a launcher of its own, the first dialog takes the standard form's
    QVERIFY(dynamic_cast<TTaskDialogLauncherHandler*>(TaskDialogLauncher()));
}

// Runs before each data row as well as before each plain test, so Shown starts empty and the
// checks on its size and on its first entry count from zero.
void tst_StyledTaskDialog::init() {
    m_launcher = std::make_shared<TRecordingLauncher>();
    RegisterTaskDialogLauncher(m_launcher);
}

void tst_StyledTaskDialog::cleanup() {
    // After nativeFallback() this is a second unregistration in a row, so the call has to accept
    // that no launcher is registered.
    UnregisterTaskDialogLauncher();
    m_launcher.reset();
}

// Buttons are given in any order, while captions, results and hints are expected in the order the
// dialog lists them. The three expected lists have one entry per button, and defaultItem is an
// index into them.
void tst_StyledTaskDialog::messageModel_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("launcherType");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<int>>("results");
    QTest::addColumn<QStringList>("hints");
    QTest::addColumn<int>("defaultItem");

    // No is given before Yes but Yes is expected first, so the default No ends up at index 1.
    QTest::newRow("confirmation yes no")
        << int(mtConfirmation) << QList<int>{mbNo, mbYes} << int(mbNo) << int(tdiQuestion)
        << int(mtConfirmation) << "Confirm" << QStringList{"&Yes", "&No"} << QList<int>{mrYes, mrNo}
        << QStringList{"Confirm the operation", "Cancel the operation"} << 1;
    // An empty button set still yields a dialog that can be answered: a single OK with mrOk,
    // marked as default because mbOK is the default button.
    QTest::newRow("no buttons") << int(mtInformation) << QList<int>{} << int(mbOK) << int(tdiInformation)
                                << int(mtInformation) << "Information" << QStringList{"OK"}
                                << QList<int>{mrOk} << QStringList{""} << 0;
    // A custom dialog gets the shield icon but shares the caption of an information box.
    QTest::newRow("custom") << int(mtCustom) << QList<int>{mbOK} << int(mbOK) << int(tdiShield)
                            << int(mtCustom) << "Information" << QStringList{"OK"} << QList<int>{mrOk}
                            << QStringList{""} << 0;
    // The hints are empty here, while the warning row below expects texts for the same three
    // buttons, so a hint does not follow from the button alone.
    QTest::newRow("error") << int(mtError) << QList<int>{mbAbort, mbRetry, mbIgnore} << int(mbRetry)
                           << int(tdiError) << int(mtError) << "Error"
                           << QStringList{"&Abort", "&Retry", "&Ignore"}
                           << QList<int>{mrAbort, mrRetry, mrIgnore} << QStringList{"", "", ""} << 1;
    // Lists the twelve buttons in exactly the reverse of the expected order. Help is expected
    // eleventh, after Yes, No, OK, Cancel, Abort, Retry, Ignore, All, No to All and Yes to All,
    // which makes the default index 10.
    QTest::newRow("warning, every button")
        << int(mtWarning) << QList<int>{mbClose, mbHelp,  mbYesToAll, mbNoToAll, mbAll, mbIgnore,
                                        mbRetry, mbAbort, mbCancel,   mbOK,      mbNo,  mbYes}
        << int(mbHelp) << int(tdiWarning) << int(mtWarning) << "Warning"
        << QStringList{"&Yes",    "&No",  "OK",         "Cancel",      "&Abort", "&Retry",
                       "&Ignore", "&All", "N&o to All", "Yes to &All", "&Help",  "&Close"}
        << QList<int>{mrYes,    mrNo,  mrOk,      mrCancel,   mrAbort, mrRetry,
                      mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrHelp,  mrClose}
        << QStringList{"Confirm the operation",
                       "Cancel the operation",
                       "Confirm the operation",
                       "Cancel the operation",
                       "&Abort the operation",
                       "&Retry the operation",
                       "&Ignore the operation",
                       "",
                       "Cancel the operation",
                       "Confirm the operation",
                       "",
                       ""}
        << 10;
    // a default button that is not offered marks nothing
    QTest::newRow("default not offered")
        << int(mtConfirmation) << QList<int>{mbYes, mbNo} << int(mbCancel) << int(tdiQuestion)
        << int(mtConfirmation) << "Confirm" << QStringList{"&Yes", "&No"} << QList<int>{mrYes, mrNo}
        << QStringList{"Confirm the operation", "Cancel the operation"} << -1;
}

// Follows one question from StyledMessageDlg through the service in force to the recorder, then
// checks both ends: the value the caller gets back and the dialog the launcher was handed.
void tst_StyledTaskDialog::messageModel() {
    QFETCH(int, type);
    QFETCH(QList<int>, buttons);
    QFETCH(int, defaultButton);
    QFETCH(int, icon);
    QFETCH(int, launcherType);
    QFETCH(QString, caption);
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, results);
    QFETCH(QStringList, hints);
    QFETCH(int, defaultItem);

    // the standard service takes the message road
    const TServiceScope scope(std::make_shared<TNVXStandardDialogService>());
    // Presets the result of the first listed button, so the answer compared below can be traced to
    // the launcher; for the row with Yes and No that is mrYes.
    m_launcher->Answer = results.first();
    const int answer = StyledMessageDlg(QStringLiteral("Delete the player?"), TMsgDlgType(type),
                                        buttonSet(buttons), 0, TMsgDlgBtn(defaultButton));
    QCOMPARE(answer, results.first());
    // Guards the first() call that follows, which needs a non-empty list: a failed QCOMPARE leaves
    // the test function. It also shows that one question leads to one dialog.
    QCOMPARE(m_launcher->Shown.size(), 1);
    const TShown& shown = m_launcher->Shown.first();
    QCOMPARE(shown.MainIcon, icon);
    QCOMPARE(int(shown.DialogType), launcherType);
    QCOMPARE(shown.Caption, caption);
    // without a title of its own a message box shows its caption as the title
    QCOMPARE(shown.Title, caption);
    QCOMPARE(shown.Text, QStringLiteral("Delete the player?"));
    QCOMPARE(shown.Captions, captions);
    QCOMPARE(shown.Results, results);
    QCOMPARE(shown.Hints, hints);
    QCOMPARE(shown.DefaultItem, defaultItem);
    // Without command links the buttons are all carried as items of their own, so the set of
    // common buttons stays empty.
    QVERIFY(shown.CommonButtons.IsEmpty());
    // The default button travels separately from the marked item. In the row whose default is not
    // offered DefaultItem is -1, yet the flag is set and mbCancel is still passed on.
    QVERIFY(shown.UseMessageDefaultButton);
    QCOMPARE(int(shown.MessageDefaultButton), defaultButton);
    QCOMPARE(shown.Family, QStringLiteral("Classic"));
    QVERIFY(!shown.Flags.Contains(tfUseCommandLinks));
    QVERIFY(!shown.Flags.Contains(tfEnableHyperlinks));
}

// Sends two dialogs through the routine, one with the optional details filled in and one with -1
// or empty in their place, to show which arguments reach the dialog and what stays at its default.
void tst_StyledTaskDialog::messageRoutineDetails() {
    StyledTaskMessageDlg(QStringLiteral("Game saved"), QStringLiteral("Text"), mtInformation, {mbOK}, 120,
                         mbOK, 30, 40, 3000, false, QStringLiteral("scout.md"));
    // The three -1 values stand for the two coordinates and the auto-click delay.
    StyledTaskMessageDlg(QString(), QStringLiteral("Text"), mtError, {mbOK}, 0, mbOK, -1, -1, -1, false,
                         QString());
    QCOMPARE(m_launcher->Shown.size(), 2);
    const TShown& titled = m_launcher->Shown[0];
    // a title of its own keeps the caption of the type
    QCOMPARE(titled.Title, QStringLiteral("Game saved"));
    QCOMPARE(titled.Caption, QStringLiteral("Information"));
    QCOMPARE(titled.HelpContext, 120);
    QCOMPARE(titled.HelpFile, QStringLiteral("scout.md"));
    QCOMPARE(titled.Position, QPoint(30, 40));
    QVERIFY(titled.AutoClick);
    QCOMPARE(titled.AutoClickDelay, 3000);
    const TShown& plain = m_launcher->Shown[1];
    QCOMPARE(plain.Position, QPoint(-1, -1));
    QVERIFY(!plain.AutoClick);
    // A delay of -1 leaves auto-click off and is not stored: the dialog keeps the 5000 it was
    // constructed with, as checkedProperties() confirms.
    QCOMPARE(plain.AutoClickDelay, 5000);
}

void tst_StyledTaskDialog::links_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("links");
    QTest::newRow("upper case tag") << "See <A HREF=\"https://example.org\">the site</A>" << true;
    // Only the upper-case form of the tag turns links on; the same link in lower case leaves the
    // flag unset.
    QTest::newRow("lower case tag") << "See <a href=\"https://example.org\">the site</a>" << false;
    QTest::newRow("no tag") << "a < b" << false;
}

// The caller passes no flags here, so tfEnableHyperlinks can only come from the routine's own look
// at the text.
void tst_StyledTaskDialog::links() {
    QFETCH(QString, text);
    QFETCH(bool, links);
    StyledTaskMessageDlg(QString(), text, mtInformation, {mbOK}, 0, mbOK, -1, -1, -1, false, QString());
    QCOMPARE(m_launcher->Shown.first().Flags.Contains(tfEnableHyperlinks), links);
}

// With command links on, the presence of Yes splits the buttons: Yes and No become links with
// hints, while OK and Cancel move to the common buttons. Without Yes the second dialog keeps both
// OK and Cancel as items.
void tst_StyledTaskDialog::commandLinks() {
    StyledTaskMessageDlg(QString(), QStringLiteral("Save?"), mtConfirmation, {mbYes, mbNo, mbOK, mbCancel}, 0,
                         mbYes, -1, -1, -1, true, QString());
    const TShown& shown = m_launcher->Shown.first();
    QVERIFY(shown.Flags.Contains(tfUseCommandLinks));
    QCOMPARE(shown.Captions, (QStringList{"&Yes", "&No"}));
    QCOMPARE(shown.Hints, (QStringList{"Confirm the operation", "Cancel the operation"}));
    QCOMPARE(shown.CommonButtons, (TTaskDialogCommonButtons{tcbOk, tcbCancel}));

    // OK alone, without Yes, stays a link of its own
    StyledTaskMessageDlg(QString(), QStringLiteral("Go?"), mtWarning, {mbOK, mbCancel}, 0, mbOK, -1, -1, -1,
                         true, QString());
    QCOMPARE(m_launcher->Shown[1].Captions, (QStringList{"OK", "Cancel"}));
    QVERIFY(m_launcher->Shown[1].CommonButtons.IsEmpty());
}

// Two captions are given for three buttons: Yes takes the first, No the second, and Cancel finds
// none left. A change in the order in which buttons are added would move the captions to other
// results.
void tst_StyledTaskDialog::customCaptionsAndFlags() {
    DoStyledTaskMessageDlg(QString(), QStringLiteral("Replace?"), mtConfirmation, {mbYes, mbNo, mbCancel}, 0,
                           -1, -1, QString(), mbYes, -1, false, true,
                           TTaskDialogFlags{tfAllowDialogCancellation},
                           {QStringLiteral("&Replace"), QStringLiteral("&Keep")});
    const TShown& shown = m_launcher->Shown.first();
    // captions by the order the buttons are added; the rest keep the standard ones
    QCOMPARE(shown.Captions, (QStringList{"&Replace", "&Keep", "Cancel"}));
    // Compares the whole set, so the routine must add no flag of its own to the ones passed in for
    // this text without a link.
    QCOMPARE(shown.Flags, TTaskDialogFlags{tfAllowDialogCancellation});
}

void tst_StyledTaskDialog::resultOfTheLauncher() {
    m_launcher->Answer = mrNo;
    QCOMPARE(StyledTaskMessageDlg(QString(), QStringLiteral("Q"), mtConfirmation, {mbYes, mbNo}, 0, mbYes, -1,
                                  -1, -1, false, QString()),
             int(mrNo));
    // a dialog that could not be shown answers 0, not the result it held
    m_launcher->Executes = false;
    // The recorder still writes mrNo into the dialog, so the 0 can only come from DoExecute
    // returning false.
    QCOMPARE(StyledTaskMessageDlg(QString(), QStringLiteral("Q"), mtConfirmation, {mbYes, mbNo}, 0, mbYes, -1,
                                  -1, -1, false, QString()),
             0);
}

// The setters with a range must refuse a bad value by throwing and leave the old value in place.
// Refused values are tried first and accepted ones afterwards, so the unchanged defaults can be
// read in between.
void tst_StyledTaskDialog::checkedProperties() {
    TStyledTaskDialog dialog;
    QCOMPARE(dialog.ButtonsWidth(), 74);
    QCOMPARE(dialog.ButtonsHeight(), 30);
    QCOMPARE(dialog.MainIconSize(), 64);
    QVERIFY(!dialog.AutoClick);
    QCOMPARE(dialog.AutoClickDelay, 5000);
    QVERIFY(!dialog.IsCustomPosition());

    // True only when the change throws EStyledAttributesException and the message contains the
    // name. No exception gives false, and an exception of another type passes through the lambda.
    const auto raisesWith = [](const std::function<void()>& change, const QString& name) {
        try {
            change();
        } catch (const EStyledAttributesException& e) {
            return e.Message().contains(name);
        }
        return false;
    };
    QVERIFY(
        raisesWith([&] { dialog.SetButtonsWidth(9); }, QStringLiteral("TStyledTaskDialog.SetButtonsWidth")));
    QVERIFY(
        raisesWith([&] { dialog.SetButtonsHeight(301); }, QStringLiteral("TStyledTaskDialog.ButtonsHeight")));
    // Still the defaults from the top of the test: 9 and 301 were refused before anything was
    // stored.
    QCOMPARE(dialog.ButtonsWidth(), 74);
    QCOMPARE(dialog.ButtonsHeight(), 30);
    dialog.SetButtonsWidth(800);
    dialog.SetButtonsHeight(10);
    QCOMPARE(dialog.ButtonsWidth(), 800);
    QCOMPARE(dialog.ButtonsHeight(), 10);
    // The icon size reports a bad value with a different exception type than the button sizes do,
    // so raisesWith() does not fit here. Zero is accepted further down.
    QVERIFY_THROWS_EXCEPTION(EArgumentOutOfRangeException, dialog.SetMainIconSize(-1));
    QCOMPARE(dialog.MainIconSize(), 64);
    dialog.SetMainIconSize(0);
    QCOMPARE(dialog.MainIconSize(), 0);

    // One negative coordinate is enough to count as no position, whereas the corner {0, 0} is a
    // real one.
    dialog.Position = {-1, 20};
    QVERIFY(!dialog.IsCustomPosition());
    dialog.Position = {0, 0};
    QVERIFY(dialog.IsCustomPosition());
}

// Relies on no animated form being registered in this test program. The setters that switch an
// animation on must throw and leave the properties as they were.
void tst_StyledTaskDialog::animationsNeedAnAnimatedForm() {
    TStyledTaskDialog dialog;
    try {
        dialog.SetUseAnimationLoop(true);
        QFAIL("no animated form is registered");
    } catch (const EStyledTaskDialogException& e) {
        QCOMPARE(e.Message(), QStringLiteral("Error: Animated TaskDialog Form not registered!\nPlease add "
                                             "\"StyledTaskDialogAnimated\" Unit to the project"));
    }
    // Read after the exception, to show that the refused call changed neither this flag nor
    // UseAnimations.
    QVERIFY(!dialog.UseAnimationLoop());
    QVERIFY(!dialog.UseAnimations());
    QVERIFY_THROWS_EXCEPTION(EStyledTaskDialogException, dialog.SetUseAnimationInverse(true));
    QVERIFY(!dialog.UseAnimationInverse());
    dialog.SetUseAnimations(false); // unchanged: nothing happens
}

// The rendering defaults are static and shared by all dialogs. A dialog takes them when it is
// constructed, so one is built before the change and one after it.
void tst_StyledTaskDialog::renderingDefaults() {
    TStyledTaskDialog before;
    TStyledTaskDialog::RegisterDefaultRenderingStyle(btRounded, QStringLiteral("Bootstrap"), 10,
                                                     TRoundedCorners{rcTopLeft});
    TStyledTaskDialog after;
    // Puts the usual defaults back ahead of the first comparison, since a failing QCOMPARE returns
    // at once and would otherwise leave Bootstrap in force for the following tests.
    TStyledTaskDialog::RegisterDefaultRenderingStyle(btRoundRect, QStringLiteral("Classic"), 6,
                                                     AllRoundedCorners);
    // Keeps the values from its construction, although the defaults have been changed back since.
    QCOMPARE(after.DialogButtonsFamily(), QStringLiteral("Bootstrap"));
    QCOMPARE(after.DialogButtonsDrawType(), btRounded);
    QCOMPARE(after.DialogButtonsRadius(), 10);
    QCOMPARE(after.DialogButtonsRoundedCorners(), TRoundedCorners{rcTopLeft});
    QCOMPARE(before.DialogButtonsFamily(), QStringLiteral("Classic"));
    // stored exactly when they differ from the defaults in force
    QVERIFY(!before.IsStoredDialogButtonsFamily());
    // All four properties now differ from the defaults: Bootstrap against Classic, btRounded
    // against btRoundRect, radius 10 against 6, and one rounded corner against all.
    QVERIFY(after.IsStoredDialogButtonsFamily());
    QVERIFY(after.IsStoredDialogButtonsDrawType());
    QVERIFY(after.IsStoredDialogButtonsRadius());
    QVERIFY(after.IsStoredDialogButtonsRoundedCorners());
    // Differs from the default only in the case of its first letter, so the comparison behind
    // IsStored has to be case-sensitive.
    before.SetDialogButtonsFamily(QStringLiteral("classic"));
    QVERIFY(before.IsStoredDialogButtonsFamily());
}

void tst_StyledTaskDialog::nativeFallback_data() {
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("result");
    QTest::newRow("yes") << "&Yes" << int(mrYes);
    QTest::newRow("no") << "&No" << int(mrNo);
    // An empty caption tells the test to press Escape instead of a button. The expected result is
    // mrCancel, although the box offers only Yes and No.
    QTest::newRow("escape") << "" << int(mrCancel);
}

void tst_StyledTaskDialog::nativeFallback() {
    QFETCH(QString, press);
    QFETCH(int, result);
    // With no launcher registered the message routine falls back to a QMessageBox.
    UnregisterTaskDialogLauncher();
    QString shownText;
    QStringList captions;
    // Has to exist before the message call, because that call blocks until the box has been
    // answered.
    const TModalDriver driver([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        if (!box) return;
        // The box carries the title in text() and the message in informativeText(); joined they
        // give "Confirm|Overwrite the file?".
        shownText = box->text() + u'|' + box->informativeText();
        for (QAbstractButton* b : box->buttons()) {
            // isHidden() reports a button's own hidden state and not that of its parent. The
            // second button is therefore still counted after a click on the first has closed the
            // box.
            if (b->isHidden()) continue;
            captions << b->text();
            if (b->text() == press) b->click();
        }
        if (press.isEmpty()) QTest::keyClick(box, Qt::Key_Escape);
    });
    const int answer = StyledTaskMessageDlg(QString(), QStringLiteral("Overwrite the file?"), mtConfirmation,
                                            {mbYes, mbNo}, 0, mbNo, -1, -1, -1, false, QString());
    // Checked before the answer, so a box that did not appear or was not answered in time is
    // reported as such and not as a wrong result.
    QVERIFY(driver.Ran());
    QVERIFY(!driver.TimedOut());
    QCOMPARE(answer, result);
    QCOMPARE(shownText, QStringLiteral("Confirm|Overwrite the file?"));
    // Two buttons and no more; their order is left open because QMessageBox arranges buttons by
    // platform.
    QCOMPARE(captions.size(), 2);
    QVERIFY(captions.contains(QStringLiteral("&Yes")));
    QVERIFY(captions.contains(QStringLiteral("&No")));
}

// Supplies main() for this test program. The .moc include after it is needed because the class
// with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(tst_StyledTaskDialog)
#include "tst_StyledTaskDialog.moc"
