/*
 * Drives the input dialog for text, whole numbers, decimals and dates by simulated keys and
 * clicks, then reads back the answer. One group of tests prepares a TfmInputValue itself and shows
 * it through TShownForm without blocking. The other calls the modal entry points, where a
 * TModalCloser set up beforehand acts as the user. Regional settings are pinned before a form is
 * prepared, because the text shown and the reading of typed numbers and dates depend on them.
 * Typing needs an active window, since Enter goes to whichever widget has the focus.
 */
#include "controls/inputdialogs/FNVXInputValue.h"

#include "controls/edits/NVXButtonEdit.h"
#include "controls/edits/NVXCtrls.h"
#include "controls/edits/NVXCurrencyEdit.h"
#include "controls/edits/NVXExtCtrls.h"
#include "controls/edits/NVXMask.h"
#include "controls/inputdialogs/NVXStandardDialogService.h"

#include "common/ErrorRecorder.h"
#include "common/ModalCloser.h"
#include "common/PinnedSettings.h"

#include <QTest>

#include <memory>

namespace {

// The form prepared by the caller, shown and active, with regional settings pinned.
struct TShownForm {
    explicit TShownForm(QChar decimal = u',') : settings(PinnedSettings(decimal)) {}
    // Returns false if the window does not become active in time. Callers must verify the result
    // before PressEnter, because focusWidget() is null while no window of the application has the
    // focus.
    bool Show() {
        form.show();
        form.activateWindow();
        return QTest::qWaitForWindowActive(&form);
    }
    // Enter where the user types: the dialog keys click OK.
    void PressEnter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }

    // Members are built in the order declared and destroyed in reverse, so the pinned settings are
    // in force for the whole life of the form. Keep this one first.
    ScopedFormatSettings settings;
    TfmInputValue form;
};

// Whole numbers and decimals share the money editor, so "integer" and "float" both end at the last
// line.
QWidget* Editor(TfmInputValue& form, const QString& kind) {
    if (kind == QLatin1String("string")) return form.MaskEdit();
    if (kind == QLatin1String("date")) return form.EditSearch();
    return form.MoneyEdit();
}

// The sample values return as the expected answers in the service test, which passes the same
// ones. An unknown kind falls through to the date dialog here but to the money editor in Editor(),
// so the two functions must know the same kinds.
void Prepare(TfmInputValue& form, const QString& kind, const QString& caption, const QString& prompt) {
    if (kind == QLatin1String("string"))
        form.PrepareString({.Caption = caption, .Prompt = prompt, .Value = QStringLiteral("abc")});
    else if (kind == QLatin1String("integer"))
        form.PrepareInteger({.Caption = caption, .Prompt = prompt, .Value = 42});
    else if (kind == QLatin1String("float"))
        form.PrepareFloat({.Caption = caption, .Prompt = prompt, .Value = 2.5});
    else
        form.PrepareDate({.Caption = caption, .Prompt = prompt, .Value = DateTime::EncodeDate(2026, 3, 1)});
}

} // namespace

class tst_FNVXInputValue : public QObject {
    Q_OBJECT
private slots:
    void eachDialogShowsOneEditorUnderItsPrompt_data();
    void eachDialogShowsOneEditorUnderItsPrompt();
    void theTextDialogAnswersWhatWasTyped_data();
    void theTextDialogAnswersWhatWasTyped();
    void theWholeNumberDialogReadsRegionalGrouping_data();
    void theWholeNumberDialogReadsRegionalGrouping();
    void theNumberDialogKeepsItsDecimals_data();
    void theNumberDialogKeepsItsDecimals();
    void aTypedDateIsAnswered();
    void anInvalidDateKeepsTheDialogOpenWithTheError_data();
    void anInvalidDateKeepsTheDialogOpenWithTheError();
    void theServiceAnswersOnlyWhatTheUserConfirmed_data();
    void theServiceAnswersOnlyWhatTheUserConfirmed();
    void aBlankDateAnswersNothing();
};

void tst_FNVXInputValue::eachDialogShowsOneEditorUnderItsPrompt_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("text") << "string"
                          << "MaskEdit";
    QTest::newRow("whole number") << "integer"
                                  << "MoneyEdit";
    QTest::newRow("number") << "float"
                            << "MoneyEdit";
    QTest::newRow("date") << "date"
                          << "EditSearch";
}

void tst_FNVXInputValue::eachDialogShowsOneEditorUnderItsPrompt() {
    QFETCH(QString, kind);
    QFETCH(QString, shown);
    TShownForm shownForm;
    TfmInputValue& form = shownForm.form;
    Prepare(form, kind, QStringLiteral("Input value to be added"), QStringLiteral("Player's surname"));
    QVERIFY(shownForm.Show());

    QCOMPARE(form.windowTitle(), QStringLiteral("Input value to be added"));
    QCOMPARE(form.font().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(form.bbOK()->text(), QStringLiteral("OK"));
    QCOMPARE(form.bbCancel()->text(), QStringLiteral("Cancel"));
    QVERIFY(form.bbOK()->Default());
    QVERIFY(form.bbCancel()->Cancel());
    // The name doubles as the failure message, so a failed lookup says which widget is missing.
    for (const char* name : {"paBottom", "paButtons", "paClient", "bbOK", "bbCancel"})
        QVERIFY2(form.findChild<QWidget*>(QLatin1String(name)), name);

    // All three editors exist in every form, and preparing it decides which one is visible. The
    // loop therefore checks the two hidden ones as well, each together with its label.
    for (QWidget* editor :
         std::initializer_list<QWidget*>{form.MaskEdit(), form.MoneyEdit(), form.EditSearch()}) {
        const bool isShown = editor->objectName() == shown;
        QCOMPARE(editor->isVisible(), isShown);
        // The label owner is a separate base class that QWidget knows nothing about, so reaching
        // it takes a dynamic_cast across the hierarchy.
        auto* owner = dynamic_cast<TNVXBoundLabelOwner*>(editor);
        QCOMPARE(owner->BoundLabel()->isVisible(), isShown);
        if (!isShown) continue;
        QCOMPARE(owner->BoundLabel()->text(), QStringLiteral("Player's surname"));
        // the prompt stands above the editor, inside the form
        QVERIFY(owner->BoundLabel()->geometry().bottom() < editor->geometry().top());
        // The corner is mapped into form coordinates first, because the editor's own rect() starts
        // at its own origin. This catches an editor that is cut off at the right or bottom edge.
        QVERIFY(form.rect().contains(editor->mapTo(&form, editor->rect().bottomRight())));
        // The user can type at once, without clicking into the editor first.
        QCOMPARE(QApplication::focusWidget(), editor);
    }
}

void tst_FNVXInputValue::theTextDialogAnswersWhatWasTyped_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("upperCase");
    QTest::addColumn<bool>("toEnd");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("answer");
    // The initial value is selected when the form opens, so typing replaces it: "Ros" becomes
    // "Bianchi", not "RosBianchi".
    QTest::newRow("the value shown selected") << "Ros" << QString() << false << false << "Bianchi"
                                              << "Bianchi";
    // The End key drops the selection and puts the cursor after the value, so "Ros" and "si" make
    // "Rossi".
    QTest::newRow("the value extended") << "Ros" << QString() << false << true << "si"
                                        << "Rossi";
    QTest::newRow("upper case") << QString() << QString() << true << false << "rossi mario"
                                << "ROSSI MARIO";
    // Upper case applies to the initial value as well as to the typed part: "Rossi" was never
    // retyped, yet it comes back as "ROSSI".
    QTest::newRow("upper case, the value kept") << "Rossi" << QString() << true << true << " mario"
                                                << "ROSSI MARIO";
    // The middle field of the mask decides whether literals are part of the answer. With 0 the
    // dash is left out and "ab123" gives "AB123"; with 1, in the next row, it is kept and gives
    // "ab-123". The user doesn't type the dash in either case.
    QTest::newRow("upper case under a mask") << QString() << "LL-000;0;_" << true << false << "ab123"
                                             << "AB123";
    QTest::newRow("a mask that keeps its literals") << QString() << "LL-000;1;_" << false << false << "ab123"
                                                    << "ab-123";
}

void tst_FNVXInputValue::theTextDialogAnswersWhatWasTyped() {
    QFETCH(QString, value);
    QFETCH(QString, mask);
    QFETCH(bool, upperCase);
    QFETCH(bool, toEnd);
    QFETCH(QString, typed);
    QFETCH(QString, answer);
    TShownForm shown;
    shown.form.PrepareString({.Caption = QStringLiteral("Reference"),
                              .Prompt = QStringLiteral("Code"),
                              .Value = value,
                              .EditMask = mask,
                              .UpperCase = upperCase});
    QVERIFY(shown.Show());
    if (toEnd) QTest::keyClick(shown.form.MaskEdit(), Qt::Key_End);
    QTest::keyClicks(shown.form.MaskEdit(), typed);
    shown.PressEnter();

    QVERIFY(!shown.form.isVisible());
    // The cast gives both sides the same type, which QCOMPARE requires.
    QCOMPARE(shown.form.result(), int(mrOk));
    QCOMPARE(shown.form.StringValue(), answer);
}

void tst_FNVXInputValue::theWholeNumberDialogReadsRegionalGrouping_data() {
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    // With a decimal comma the dot is a group separator, so "12.345" is twelve thousand and not a
    // fraction. The next row swaps the two signs and expects the same number.
    QTest::newRow("Italian grouping") << QChar(u',') << "12.345" << 12345;
    QTest::newRow("English grouping") << QChar(u'.') << "12,345" << 12345;
    // Separators count towards the limit: 123.456.789 is nine digits and two dots, eleven
    // characters in all, so the last four of the thirteen typed digits are dropped.
    QTest::newRow("eleven characters at most") << QChar(u',') << "1234567890123" << 123456789;
    // The minus sign may follow the digits: "42-" is read as -42.
    QTest::newRow("negative") << QChar(u',') << "42-" << -42;
}

void tst_FNVXInputValue::theWholeNumberDialogReadsRegionalGrouping() {
    QFETCH(QChar, decimal);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    TShownForm shown(decimal);
    // The starting 7 must vanish at the first key typed. If it stayed, "12.345" would not be
    // answered as 12345.
    shown.form.PrepareInteger({.Caption = QStringLiteral("Extra time"), .Value = 7});
    QVERIFY(shown.Show());
    TNVXCurrencyEdit* edit = shown.form.MoneyEdit();
    QCOMPARE(edit->text(), QStringLiteral("7"));
    QCOMPARE(edit->Decimals(), 0);
    QCOMPARE(edit->MaxLength(), 11);
    QCOMPARE(edit->Sigla(), QString());

    QTest::keyClicks(edit, typed);
    shown.PressEnter();
    QCOMPARE(shown.form.result(), int(mrOk));
    QCOMPARE(shown.form.IntegerValue(), answer);
}

void tst_FNVXInputValue::theNumberDialogKeepsItsDecimals_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("answer");
    // The value is padded to the requested number of decimals: 1.5 with two decimals is shown as
    // "1,50". What is typed uses the same decimal comma, the default of TShownForm.
    QTest::newRow("an amount") << 2 << 1.5 << "1,50"
                               << "3,25" << 3.25;
    // Four decimals must survive both ways: 0.1234 is shown without rounding, and "1234,5678" is
    // answered in full.
    QTest::newRow("four decimals") << 4 << 0.1234 << "0,1234"
                                   << "1234,5678" << 1234.5678;
    QTest::newRow("negative") << 2 << -8.0 << "-8,00"
                              << "8-" << -8.0;
}

void tst_FNVXInputValue::theNumberDialogKeepsItsDecimals() {
    QFETCH(int, decimals);
    QFETCH(double, value);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(double, answer);
    TShownForm form;
    form.form.PrepareFloat({.Caption = QStringLiteral("Input value"), .Value = value, .Decimals = decimals});
    QVERIFY(form.Show());
    QCOMPARE(form.form.MoneyEdit()->text(), shown);

    QTest::keyClicks(form.form.MoneyEdit(), typed);
    form.PressEnter();
    QCOMPARE(form.form.result(), int(mrOk));
    // QCOMPARE compares doubles with a small relative tolerance, so conversion from text need not
    // be exact to the last bit.
    QCOMPARE(form.form.FloatValue(), answer);
}

void tst_FNVXInputValue::aTypedDateIsAnswered() {
    TShownForm shown;
    shown.form.PrepareDate(
        {.Caption = QStringLiteral("Game day"), .Value = DateTime::EncodeDate(2026, 3, 1)});
    QVERIFY(shown.Show());
    TNVXButtonEdit* edit = shown.form.EditSearch();
    // The pinned settings put the day first, so 1 March reads 01/03/2026.
    QCOMPARE(edit->text(), QStringLiteral("01/03/2026"));

    TErrorRecorder errors;
    edit->selectAll();
    // Only the eight digits are typed and the edit supplies the separators: 24122026 becomes
    // 24/12/2026.
    QTest::keyClicks(edit, QStringLiteral("24122026"));
    shown.PressEnter();
    QCOMPARE(shown.form.result(), int(mrOk));
    // The answer is an optional, because a blank date has no value. The expected date is wrapped
    // in the same type for QCOMPARE.
    QCOMPARE(shown.form.DateValue(), std::optional<TDateTime>(DateTime::EncodeDate(2026, 12, 24)));
    // A valid date must be accepted silently, so the recorder, created before the typing, stays
    // empty.
    QCOMPARE(errors.Messages(), QStringList());
}

// Each row is one way out of the dialog while it still holds the invalid date.
void tst_FNVXInputValue::anInvalidDateKeepsTheDialogOpenWithTheError_data() {
    QTest::addColumn<QString>("leave");
    QTest::newRow("Esc") << "esc";
    QTest::newRow("a click on Cancel") << "cancel";
    QTest::newRow("the close box") << "close";
}

void tst_FNVXInputValue::anInvalidDateKeepsTheDialogOpenWithTheError() {
    QFETCH(QString, leave);
    TShownForm shown;
    shown.form.PrepareDate(
        {.Caption = QStringLiteral("Game day"), .Value = DateTime::EncodeDate(2026, 3, 1)});
    QVERIFY(shown.Show());
    TNVXButtonEdit* edit = shown.form.EditSearch();

    TErrorRecorder errors;
    edit->selectAll();
    // 31 February has the right number of digits but is no real date. The edit lets it be typed,
    // and the error comes when the user confirms.
    QTest::keyClicks(edit, QStringLiteral("31022026"));
    shown.PressEnter();
    // OK is refused: the error is shown once and the user is back in the edit to mend it
    QVERIFY(shown.form.isVisible());
    QCOMPARE(errors.Messages().size(), 1);
    QVERIFY2(errors.Messages().first().contains(QLatin1String("31/02/2026")),
             qPrintable(errors.Messages().first()));
    QCOMPARE(QApplication::focusWidget(), edit);
    // A second attempt, this time by mouse, is refused in the same way. The count goes from one to
    // two, so each attempt reports exactly one error.
    QTest::mouseClick(shown.form.bbOK(), Qt::LeftButton);
    QVERIFY(shown.form.isVisible());
    QCOMPARE(errors.Messages().size(), 2);

    // giving the text up with the dialog reports nothing more
    if (leave == QLatin1String("esc"))
        QTest::keyClick(edit, Qt::Key_Escape);
    else if (leave == QLatin1String("cancel"))
        QTest::mouseClick(shown.form.bbCancel(), Qt::LeftButton);
    else
        shown.form.close();
    QVERIFY(!shown.form.isVisible());
    QCOMPARE(shown.form.result(), int(mrCancel));
    // Still the two errors from the attempts to confirm: leaving must not check the abandoned date
    // again.
    QCOMPARE(errors.Messages().size(), 2);
}

void tst_FNVXInputValue::theServiceAnswersOnlyWhatTheUserConfirmed_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("answer");
    QTest::newRow("text, OK") << "string" << true << "abc";
    QTest::newRow("text, Cancel") << "string" << false << "none";
    QTest::newRow("whole number, OK") << "integer" << true << "42";
    QTest::newRow("whole number, Cancel") << "integer" << false << "none";
    QTest::newRow("number, OK") << "float" << true << "2.5";
    QTest::newRow("number, Cancel") << "float" << false << "none";
    // A date is turned into text as its day number, counted from 30 December 1899, and 1 March
    // 2026 is day 46082.
    QTest::newRow("date, OK") << "date" << true << "46082";
    QTest::newRow("date, Cancel") << "date" << false << "none";
}

void tst_FNVXInputValue::theServiceAnswersOnlyWhatTheUserConfirmed() {
    QFETCH(QString, kind);
    QFETCH(bool, confirm);
    QFETCH(QString, answer);
    // The service builds its own form, so TShownForm can't pin the settings here and the test does
    // it itself.
    ScopedFormatSettings italian(PinnedSettings());
    TNVXStandardDialogService service;

    QString title;
    QString prompt;
    // The input calls below block until the dialog closes, so the user's part is set up in
    // advance. Title and prompt are copied while the dialog is open, to be compared after the call
    // has returned.
    TModalCloser closer([&](QDialog& dialog) {
        // Casting to a reference throws std::bad_cast if some other kind of dialog turns up,
        // rather than carrying on with a null pointer.
        auto& form = dynamic_cast<TfmInputValue&>(dialog);
        title = form.windowTitle();
        prompt = dynamic_cast<TNVXBoundLabelOwner*>(Editor(form, kind))->BoundCaption();
        QTest::mouseClick(confirm ? form.bbOK() : form.bbCancel(), Qt::LeftButton);
    });
    // The four calls answer with optionals of different types, so a generic lambda turns each into
    // text that fits one data column. An empty optional becomes "none". QVariant writes 2.5 with a
    // dot whatever regional settings are pinned.
    const auto described = [](const auto& value) {
        return value ? QVariant(*value).toString() : QStringLiteral("none");
    };
    const QString caption = QStringLiteral("Input value");
    const QString field = QStringLiteral("Field");
    QString answered;
    if (kind == QLatin1String("string"))
        answered = described(
            service.InputStringValue({.Caption = caption, .Prompt = field, .Value = QStringLiteral("abc")}));
    else if (kind == QLatin1String("integer"))
        answered = described(service.InputIntegerValue({.Caption = caption, .Prompt = field, .Value = 42}));
    else if (kind == QLatin1String("float"))
        answered = described(service.InputFloatValue({.Caption = caption, .Prompt = field, .Value = 2.5}));
    else
        answered = described(service.InputDateValue(
            {.Caption = caption, .Prompt = field, .Value = DateTime::EncodeDate(2026, 3, 1)}));

    // Checked first, because without a dialog the title and prompt below would be empty for a
    // different reason.
    QVERIFY(closer.Acted());
    QCOMPARE(title, caption);
    QCOMPARE(prompt, field);
    QCOMPARE(answered, answer);
}

void tst_FNVXInputValue::aBlankDateAnswersNothing() {
    ScopedFormatSettings italian(PinnedSettings());
    TErrorRecorder errors;
    TModalCloser closer([](QDialog& dialog) {
        auto& form = dynamic_cast<TfmInputValue&>(dialog);
        // Clearing the edit removes the initial date before OK is clicked. Unlike an impossible
        // date, a blank one is accepted and closes the dialog.
        form.EditSearch()->clear();
        QTest::mouseClick(form.bbOK(), Qt::LeftButton);
    });
    const std::optional<TDateTime> answer = FNVXInputValue::InputDateValue(
        {.Caption = QStringLiteral("Game day"), .Value = DateTime::EncodeDate(2026, 3, 1)});
    QVERIFY(closer.Acted());
    // OK on a blank date gives no value, and the initial 1 March must not come back in its place.
    // The caller gets the same empty optional as after Cancel.
    QCOMPARE(answer, std::nullopt);
    QCOMPARE(errors.Messages(), QStringList());
}

// In a test linked with Qt Widgets this macro creates a QApplication, which the forms and the
// focus checks above need.
QTEST_MAIN(tst_FNVXInputValue)
#include "tst_FNVXInputValue.moc"
