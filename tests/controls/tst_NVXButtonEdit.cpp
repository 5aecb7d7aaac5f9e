/*
 * Drives the button edit through its styles: the mask each style sets, the keys that press the
 * button, the check on leaving, and the picker or dialog a press opens. Calendar and clock popups
 * are real and are found as children of the form's window, while file, folder and colour dialogs
 * are answered from a script that must be filled before the press. A derived twin overrides the
 * edit's virtual methods to show that a chosen value can go to a field instead of the text. Format
 * settings are pinned for each test, and files to open go to a recorder shared by the whole class.
 */
#include "controls/edits/FNVCalendarView.h"
#include "controls/edits/FNVClock.h"
#include "controls/edits/NVCalendarView.h"
#include "controls/edits/NVXButtonEdit.h"
#include "controls/base/NVXTranslators.h"

#include "core/NVCommonMessages.h"
#include "core/NVWin32.h"

#include "common/ErrorRecorder.h"
#include "common/PinnedSettings.h"
#include "common/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// Needed to pass the style through the data tables as a QVariant.
Q_DECLARE_METATYPE(TButtonEditStyle)

namespace {

// A shown, active window with a button edit and a second edit to move the focus to.
struct TEditForm {
    TEditForm() {
        window.resize(300, 120);
        edit = new TNVXButtonEdit(&window);
        edit->setGeometry(10, 10, 160, 24);
        other = new QLineEdit(&window);
        other->setGeometry(10, 50, 160, 24);
        window.show();
    }
    // Call this before a test that depends on entering or leaving the edit, since focus events
    // need an active window. It returns false when the window does not become active in time.
    bool activate() {
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    // Enters the edit, gives it text and leaves it.
    void typeAndLeave(const QString& text) {
        // The text is set after entering, so that it counts as typed during this visit. Moving the
        // focus to the second edit then runs the exit rules before this method returns.
        edit->setFocus(Qt::TabFocusReason);
        edit->setText(text);
        other->setFocus(Qt::TabFocusReason);
    }
    QWidget window;
    TNVXButtonEdit* edit;
    QLineEdit* other;
};

// Records the files handed to the file openers, and stops there.
struct TRecordingOpener : NVWin32::IFileOpener {
    bool OpenFile(QObject* /*control*/, NVWin32::WindowHandle /*parent*/, QObject* component,
                  const QString& fileName) override {
        Files << fileName;
        // Kept in step with Files: the component at an index belongs to the file name at the same
        // index.
        Components << component;
        return true;
    }
    QStringList Files;
    QList<QObject*> Components;
};

// A data-aware edit as the data-entry framework builds it: a value of its own instead of the text.
class TFakeTwin : public TNVXButtonEdit {
public:
    using TNVXButtonEdit::TNVXButtonEdit;
    bool Changeable = true;
    // Stays an invalid QVariant until a picker or dialog writes a value, so a test can tell a
    // write from none.
    QVariant Written;
    QString File;
    QObject Dataset;

protected:
    bool CanChange() const override { return Changeable; }
    // Takes the value and leaves the text alone, which is why the twin's text stays empty after a
    // choice.
    void WriteValue(const QString& /*text*/, const QVariant& value) override { Written = value; }
    QString DialogTitle() const override { return QStringLiteral("Game file"); }
    QString DialogFilter() const override { return QStringLiteral("Games|*.xml"); }
    QString FileNameToOpen() const override { return File; }
    // The method is const but has to return a non-const pointer, hence the cast. The tests use the
    // address only to compare it.
    QObject* FileComponent() const override { return const_cast<QObject*>(&Dataset); }
};

// Builds the answer of a user who confirmed. A default-constructed result stands for cancelling,
// as dialogsCancelled uses it.
TColorDialogResult chosenColor(const QColor& color) {
    TColorDialogResult result;
    result.Accepted = true;
    result.Color = color;
    return result;
}

// Gives the full path that the tests expect {UserTemp}/ plus the same relative part to stand for.
QString tempPath(const QString& relative) {
    return QDir(QDir::tempPath()).filePath(relative);
}

} // namespace

class tst_NVXButtonEdit : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedFormatSettings> m_settings;
    // Shared with the opener registry and kept for the whole run, so its records pile up unless
    // init() clears them.
    std::shared_ptr<TRecordingOpener> m_opener = std::make_shared<TRecordingOpener>();

private slots:
    void initTestCase() { NVWin32::RegisterFileOpener(m_opener, false); }
    void init() {
        // The expected texts hold fixed date and time formats, so they must not depend on the
        // machine's locale.
        m_settings = std::make_unique<ScopedFormatSettings>(PinnedSettings());
        m_opener->Files.clear();
        m_opener->Components.clear();
    }
    // Ends the old scope before the next init(). The assignment there builds the new object before
    // it destroys the old one, so without this reset two scopes would overlap and end in the wrong
    // order.
    void cleanup() { m_settings.reset(); }

    // --- masks ---

    void masks_data() {
        QTest::addColumn<TButtonEditStyle>("style");
        QTest::addColumn<QString>("shortDate");
        QTest::addColumn<QString>("mask");
        // Each letter of the short date format becomes one digit place: dd/mm/yyyy gives
        // 99/99/9999, while mm/dd/yy in the next row gives 99/99/99.
        QTest::newRow("date") << besDate << QStringLiteral("dd/mm/yyyy") << QStringLiteral("!99/99/9999;1; ");
        QTest::newRow("date, two-digit year")
            << besDate << QStringLiteral("mm/dd/yy") << QStringLiteral("!99/99/99;1; ");
        QTest::newRow("date and minutes")
            << besDateHHMM << QStringLiteral("dd/mm/yyyy") << QStringLiteral("!99/99/9999 99:99;1; ");
        QTest::newRow("date and seconds")
            << besDateHHMMSS << QStringLiteral("dd/mm/yyyy") << QStringLiteral("!99/99/9999 99:99:99;1; ");
        QTest::newRow("time") << besTime << QStringLiteral("dd/mm/yyyy") << QStringLiteral("!99:99;1; ");
        QTest::newRow("time with seconds")
            << besTimeHHMMSS << QStringLiteral("dd/mm/yyyy") << QStringLiteral("!99:99:99;1; ");
        QTest::newRow("colour") << besColor << QStringLiteral("dd/mm/yyyy") << QStringLiteral(">aaaaaa;1; ");
        QTest::newRow("file keeps its mask") << besFile << QStringLiteral("dd/mm/yyyy") << QStringLiteral("");
    }
    void masks() {
        QFETCH(TButtonEditStyle, style);
        QFETCH(QString, shortDate);
        // Nested inside the scope from init() and gone before it. It must stand before
        // SetButtonEditStyle, which builds the mask from the short date format.
        ScopedFormatSettings settings(PinnedSettings(u',', shortDate));
        TNVXButtonEdit edit;
        edit.SetButtonEditStyle(style);
        QTEST(edit.EditMask(), "mask");
        // The free function and the edit must agree, so that code without an edit at hand gets the
        // same mask.
        QCOMPARE(NVXButtonEdit::StyleEditMask(style), edit.EditMask());
    }

    void colourTakesHexDigitsOnly() {
        TNVXButtonEdit edit;
        edit.SetButtonEditStyle(besColor);
        // Typing fills the mask from the cursor on, so the cursor is put at the first place. The g
        // and z are refused without using up a place, and a and f come out in upper case: 12AF.
        edit.setCursorPosition(0);
        QTest::keyClicks(&edit, QStringLiteral("1g2zaf"));
        QCOMPARE(edit.text(), QStringLiteral("12AF"));
    }

    // --- keys and width ---

    void keys_data() {
        QTest::addColumn<TButtonEditStyle>("style");
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("presses");
        QTest::newRow("F3") << besEllipsis << false << int(Qt::Key_F3) << 0 << 1;
        QTest::newRow("Alt+Down") << besDate << false << int(Qt::Key_Down) << int(Qt::AltModifier) << 1;
        // The modifiers must match exactly: Alt+Down presses the button, while an added Shift or a
        // missing Alt does not.
        QTest::newRow("Shift+Alt+Down")
            << besDate << false << int(Qt::Key_Down) << int(Qt::AltModifier | Qt::ShiftModifier) << 0;
        QTest::newRow("Down") << besDate << false << int(Qt::Key_Down) << 0 << 0;
        QTest::newRow("Enter on an ellipsis") << besEllipsis << false << int(Qt::Key_Return) << 0 << 1;
        // Enter presses the button of an ellipsis edit but not of a find edit. Space does so on a
        // find edit only when it is collapsed.
        QTest::newRow("Enter on a find") << besFind << false << int(Qt::Key_Return) << 0 << 0;
        QTest::newRow("Space collapsed") << besFind << true << int(Qt::Key_Space) << 0 << 1;
        QTest::newRow("Space") << besFind << false << int(Qt::Key_Space) << 0 << 0;
    }
    void keys() {
        QFETCH(TButtonEditStyle, style);
        QFETCH(bool, collapsed);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        TNVXButtonEdit edit;
        edit.SetButtonEditStyle(style);
        edit.SetCollapsed(collapsed);
        int presses = 0;
        // With a handler set, a press calls it instead of opening a picker, so the date rows can
        // count presses without a popup.
        edit.SetOnButtonEditClick([&] { ++presses; });
        QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTEST(presses, "presses");
    }

    void clickOnTheButtonPresses() {
        TEditForm form;
        int presses = 0;
        form.edit->SetOnButtonEditClick([&] { ++presses; });
        QWidget* button = nullptr;
        // Looks for the button by place: a visible child whose right edge lies in the last 30
        // pixels, so from x 130 in this edit of width 160. The last match wins.
        for (QWidget* child : form.edit->findChildren<QWidget*>())
            if (child->isVisible() && child->geometry().right() >= form.edit->width() - 30) button = child;
        QVERIFY(button != nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(presses, 1);
    }

    void collapsedDeleteClears_data() {
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<QString>("left");
        QTest::newRow("collapsed") << true << QString();
        QTest::newRow("open") << false << QStringLiteral("ab");
    }
    void collapsedDeleteClears() {
        QFETCH(bool, collapsed);
        TNVXButtonEdit edit;
        edit.SetCollapsed(collapsed);
        edit.setText(QStringLiteral("abc"));
        // Backspace at the end takes one character from an open edit, leaving ab. A collapsed edit
        // loses its whole text.
        edit.setCursorPosition(3);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTEST(edit.text(), "left");
    }

    void collapsedWidth_data() {
        QTest::addColumn<int>("buttonWidth");
        QTest::addColumn<int>("width");
        QTest::newRow("default") << 20 << 24;
        QTest::newRow("wider button") << 32 << 36;
    }
    void collapsedWidth() {
        QFETCH(int, buttonWidth);
        QWidget window;
        TNVXButtonEdit edit(&window);
        edit.SetButtonWidth(buttonWidth);
        edit.SetCollapsed(true);
        // Asks for 200 while collapsed, and the edit keeps to its button width plus 4: 20 gives 24
        // and 32 gives 36. The height is not limited this way.
        edit.setGeometry(0, 0, 200, 24);
        QTEST(edit.width(), "width");
        edit.SetCollapsed(false);
        // Opening the edit only lifts the limit here; the test asks for the full width again
        // before it checks it.
        edit.setGeometry(0, 0, 200, 24);
        QCOMPARE(edit.width(), 200);
    }

    // --- leaving a date or time edit ---

    void exitRules_data() {
        QTest::addColumn<TButtonEditStyle>("style");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::addColumn<double>("value");
        QTest::newRow("date") << besDate << QStringLiteral("13/12/2026") << QStringLiteral("13/12/2026")
                              << DateTime::EncodeDate(2026, 12, 13);
        // A date with a time is the sum of the two encoded parts, so both end up in one double.
        QTest::newRow("date and minutes")
            << besDateHHMM << QStringLiteral("13/12/2026 09:05") << QStringLiteral("13/12/2026 09:05")
            << DateTime::EncodeDate(2026, 12, 13) + DateTime::EncodeTime(9, 5, 0, 0);
        QTest::newRow("time") << besTime << QStringLiteral("21:40") << QStringLiteral("21:40")
                              << DateTime::EncodeTime(21, 40, 0, 0);
        QTest::newRow("time with seconds") << besTimeHHMMSS << QStringLiteral("07:08:09")
                                           << QStringLiteral("07:08:09") << DateTime::EncodeTime(7, 8, 9, 0);
        // Leaving the date empty is allowed: no error, and the value reads 0.0.
        QTest::newRow("blank date") << besDate << QString() << QString() << 0.0;
    }
    void exitRules() {
        QFETCH(TButtonEditStyle, style);
        QFETCH(QString, typed);
        QFETCH(double, value);
        TEditForm form;
        QVERIFY(form.activate());
        form.edit->SetButtonEditStyle(style);
        // Must exist before the edit is left, because the error is reported during the focus
        // change.
        TErrorRecorder errors;
        form.typeAndLeave(typed);
        QTEST(form.edit->text(), "left");
        QCOMPARE(form.edit->DateTimeValue(), value);
        QCOMPARE(errors.Messages(), QStringList());
        // A filled edit keeps its mask after it is left. A blank one drops it, so the mask's
        // separators do not show in an empty field.
        QCOMPARE(form.edit->EditMask().isEmpty(), typed.isEmpty());
    }

    // A text that is no date is reported, stays as typed and the edit takes the focus back.
    void badTextIsReported_data() {
        QTest::addColumn<TButtonEditStyle>("style");
        QTest::addColumn<QString>("typed");
        // Both rows fit the shape of their mask, so only the check on leaving can refuse them.
        QTest::newRow("no such day") << besDate << QStringLiteral("31/02/2026");
        QTest::newRow("no such hour") << besTimeHHMMSS << QStringLiteral("25:10:00");
    }
    void badTextIsReported() {
        QFETCH(TButtonEditStyle, style);
        QFETCH(QString, typed);
        TEditForm form;
        QVERIFY(form.activate());
        form.edit->SetButtonEditStyle(style);
        TErrorRecorder errors;
        form.typeAndLeave(typed);
        QCOMPARE(errors.Messages().size(), 1);
        QVERIFY(errors.Messages().first().contains(typed));
        QCOMPARE(form.edit->text(), typed);
        // Checked without waiting, so the edit must have the focus back by the time typeAndLeave
        // returns.
        QCOMPARE(QApplication::focusWidget(), form.edit);
    }

    void dateTimeValueWrites() {
        TNVXButtonEdit edit;
        edit.SetButtonEditStyle(besDateHHMM);
        edit.SetDateTimeValue(DateTime::EncodeDate(2027, 1, 2) + DateTime::EncodeTime(3, 4, 0, 0));
        QCOMPARE(edit.text(), QStringLiteral("02/01/2027 03:04"));
        // A find edit holds no date, so its value is 0.0 whatever was written before.
        edit.SetButtonEditStyle(besFind);
        QCOMPARE(edit.DateTimeValue(), 0.0);
    }

    // --- pickers ---

    void datePicker() {
        TEditForm form;
        form.edit->SetButtonEditStyle(besDate);
        form.edit->setText(QStringLiteral("13/12/2026"));
        form.edit->ButtonClick();
        // ButtonClick returns while the popup is still open, so the test can work it like a user.
        // The guarded pointer lets the end of the test see it go.
        QPointer<TfrmCalViewPop> popup = form.window.findChild<TfrmCalViewPop*>();
        QVERIFY(popup);
        QCOMPARE(popup->CurrentDate(), DateTime::EncodeDate(2026, 12, 13));
        popup->Calendar()->setSelectedDate(QDate(2026, 12, 20));
        popup->Accept();
        QCOMPARE(form.edit->text(), QStringLiteral("20/12/2026"));
        // The popup is destroyed some time after it is accepted, so this waits with the event loop
        // running instead of checking at once.
        QTRY_VERIFY(popup.isNull());
    }

    // The time picker starts at the edit's time; Enter writes the hour changed, Escape leaves the text.
    void timePicker_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("left");
        QTest::newRow("accepted") << int(Qt::Key_Return) << QStringLiteral("10:45:30");
        QTest::newRow("cancelled") << int(Qt::Key_Escape) << QStringLiteral("09:45:30");
    }
    void timePicker() {
        QFETCH(int, key);
        TEditForm form;
        form.edit->SetButtonEditStyle(besTimeHHMMSS);
        form.edit->setText(QStringLiteral("09:45:30"));
        QTest::keyClick(form.edit, Qt::Key_F3);
        QPointer<TfmNVClock> popup = form.window.findChild<TfmNVClock*>();
        QVERIFY(popup);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((QList<int>{popup->HoursEdit()->value(), popup->MinutesEdit()->value(),
                             popup->SecondsEdit()->value()}),
                 (QList<int>{9, 45, 30}));
        // The hour is changed in both rows: Enter turns 09:45:30 into 10:45:30, Escape drops the
        // change.
        popup->HoursEdit()->setValue(10);
        QTest::keyClick(popup->HoursEdit(), Qt::Key(key));
        QTEST(form.edit->text(), "left");
        QTRY_VERIFY(popup.isNull());
    }

    void handlerReplacesThePicker() {
        TEditForm form;
        form.edit->SetButtonEditStyle(besDate);
        int presses = 0;
        form.edit->SetOnButtonEditClick([&] { ++presses; });
        form.edit->ButtonClick();
        QCOMPARE(presses, 1);
        // Searches for the pickers' base class, so that no picker built on it goes unnoticed.
        QVERIFY(form.window.findChild<TfmCalPopBase*>() == nullptr);
    }

    // --- dialogs ---

    // The folder's macro is expanded for the dialog and put back in the chosen file's place.
    void fileThroughTheDialog() {
        TNVXButtonEdit edit;
        edit.SetButtonEditStyle(besFile);
        edit.setText(QStringLiteral("{UserTemp}/games/old.xml"));
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenFile(TScriptedDialogs::Chosen({tempPath(QStringLiteral("reports/new.xml"))}));
        edit.ButtonClick();
        // Comes before the log is read, because first() needs a log that is not empty.
        QVERIFY(dialogs.VerifyDone());
        const TFileDialogRequest& request = dialogs.Log().first().File;
        // The expanded path is split in two: the folder becomes the start directory and old.xml
        // the proposed name.
        QCOMPARE(request.InitialDir, tempPath(QStringLiteral("games")));
        QCOMPARE(request.FileName, QStringLiteral("old.xml"));
        QCOMPARE(request.Title, NVCommonMessages::MsgDefaultDialogTitle());
        QCOMPARE(request.NameFilters.join(QStringLiteral(";;")),
                 NVXTranslators::FileFilterToNameFilters(NVCommonMessages::MsgAllFilesFilter()));
        QCOMPARE(edit.text(), QStringLiteral("{UserTemp}/reports/new.xml"));
    }

    void dialogsCancelled() {
        TScriptedDialogs dialogs;
        // The answers stand in the same order as the styles below: file, folder, colour. Each
        // empty answer means cancelled, and the text must come through unchanged.
        dialogs.ExpectOpenFile({}).ExpectFolder(std::nullopt).ExpectColor({});
        const TButtonEditStyle styles[] = {besFile, besFolder, besColor};
        const QString texts[] = {QStringLiteral("/x/a.xml"), QStringLiteral("/x"), QStringLiteral("FF8000")};
        for (int i = 0; i < 3; ++i) {
            TNVXButtonEdit edit;
            edit.SetButtonEditStyle(styles[i]);
            edit.setText(texts[i]);
            edit.ButtonClick();
            QCOMPARE(edit.text(), texts[i]);
        }
        QVERIFY(dialogs.VerifyDone());
    }

    void folderThroughTheDialog() {
        TNVXButtonEdit edit;
        edit.SetButtonEditStyle(besFolder);
        edit.setText(QStringLiteral("{UserTemp}/games"));
        TScriptedDialogs dialogs;
        dialogs.ExpectFolder(tempPath(QStringLiteral("reports")));
        edit.ButtonClick();
        QVERIFY(dialogs.VerifyDone());
        QCOMPARE(dialogs.Log().first().File.InitialDir, tempPath(QStringLiteral("games")));
        // A chosen folder gets a closing slash that the dialog's answer did not have.
        QCOMPARE(edit.text(), QStringLiteral("{UserTemp}/reports/"));
    }

    void colourThroughTheDialog() {
        TNVXButtonEdit edit;
        edit.SetButtonEditStyle(besColor);
        edit.setText(QStringLiteral("FF8000"));
        TScriptedDialogs dialogs;
        dialogs.ExpectColor(chosenColor(QColor(0x12, 0x34, 0xAB)));
        edit.ButtonClick();
        QVERIFY(dialogs.VerifyDone());
        // The text is read as two hex digits each for red, green and blue, so FF8000 starts the
        // dialog at (255, 128, 0). The chosen colour is written back in upper case.
        QCOMPARE(dialogs.Log().first().Color.Initial, QColor(0xFF, 0x80, 0x00));
        QCOMPARE(edit.text(), QStringLiteral("1234AB"));
    }

    // A read-only file edit opens the file its text names, and only one that exists.
    void readOnlyFileOpens_data() {
        QTest::addColumn<bool>("exists");
        QTest::newRow("existing") << true;
        QTest::newRow("missing") << false;
    }
    void readOnlyFileOpens() {
        QFETCH(bool, exists);
        // Made directly under the temporary folder, so that {UserTemp}/ plus its last path part
        // names it. Qt replaces the XXXXXX with a unique ending.
        QTemporaryDir dir(tempPath(QStringLiteral("btnedit-XXXXXX")));
        const QString name = QFileInfo(dir.path()).fileName() + QStringLiteral("/game.xml");
        if (exists) {
            QFile file(dir.filePath(QStringLiteral("game.xml")));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        TNVXButtonEdit edit;
        edit.SetButtonEditStyle(besFile);
        edit.setReadOnly(true);
        edit.setText(QStringLiteral("{UserTemp}/") + name);
        edit.ButtonClick();
        QCOMPARE(m_opener->Files,
                 exists ? QStringList{dir.filePath(QStringLiteral("game.xml"))} : QStringList());
    }

    // --- seams of the data-aware edit ---

    void twinTakesTheFileValue() {
        TFakeTwin twin;
        twin.SetButtonEditStyle(besFile);
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenFile(TScriptedDialogs::Chosen({QStringLiteral("/data/g.xml")}),
                               QStringLiteral("Game file"));
        twin.ButtonClick();
        QVERIFY(dialogs.VerifyDone());
        QCOMPARE(dialogs.Log().first().File.NameFilters.join(QStringLiteral(";;")),
                 NVXTranslators::FileFilterToNameFilters(QStringLiteral("Games|*.xml")));
        QCOMPARE(twin.Written, QVariant(QStringLiteral("/data/g.xml")));
        // The path went to WriteValue, whose override here does not touch the text.
        QCOMPARE(twin.text(), QString());
    }

    void twinTakesTheColourAsNumber() {
        TFakeTwin twin;
        twin.SetButtonEditStyle(besColor);
        TScriptedDialogs dialogs;
        dialogs.ExpectColor(chosenColor(QColor(0x12, 0x34, 0x56)));
        twin.ButtonClick();
        // The twin receives a number built with RGB() instead of the hex text a plain edit would
        // show.
        QCOMPARE(twin.Written, QVariant(RGB(0x12, 0x34, 0x56)));
    }

    // A picker of an edit whose value cannot change writes nothing.
    void twinThatCannotChange() {
        TEditForm form;
        auto* twin = new TFakeTwin(&form.window);
        twin->Changeable = false;
        twin->SetButtonEditStyle(besDate);
        twin->setText(QStringLiteral("13/12/2026"));
        // The window is already visible, and Qt does not show a child added afterwards by itself.
        twin->show();
        twin->ButtonClick();
        TfrmCalViewPop* popup = form.window.findChild<TfrmCalViewPop*>();
        // The popup opens even though the value is locked. The block comes at Accept, when the
        // picked day is dropped.
        QVERIFY(popup != nullptr);
        popup->Calendar()->setSelectedDate(QDate(2026, 12, 20));
        popup->Accept();
        QCOMPARE(twin->text(), QStringLiteral("13/12/2026"));
    }

    void twinOpensItsFileField() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("photo.png"));
        // The temporary QFile creates an empty file and closes it at the end of the statement. The
        // file must exist, as a read-only edit opens nothing that is missing.
        QFile(file).open(QIODevice::WriteOnly);
        TFakeTwin twin;
        twin.SetButtonEditStyle(besFile);
        twin.setReadOnly(true);
        // The text stays empty, so the name that reaches the opener can only come from
        // FileNameToOpen.
        twin.File = file;
        twin.ButtonClick();
        QCOMPARE(m_opener->Files, QStringList{file});
        QCOMPARE(m_opener->Components, QList<QObject*>{&twin.Dataset});
    }
};

QTEST_MAIN(tst_NVXButtonEdit)
#include "tst_NVXButtonEdit.moc"
