#include "databinding/controls/NVXDBCtrlsButton.h"

#include "DBCtrlsForm.h"
#include "common/ScriptedDialogs.h"
#include "controls/edits/FNVCalPopBase.h"
#include "controls/edits/FNVCalendarView.h"
#include "core/NVGraphicUtils.h"

#include <QTest>

namespace {

// One record: Born (date-time, 1 March 2000 10:30), Colour (integer, blue), Note (string).
struct ButtonForm : TDBCtrlsForm {
    TClientDataSet data;
    TNVXDBButtonEdit* edit;

    explicit ButtonForm(const char* field) {
        data.AddField<TNVDateTimeField>(QStringLiteral("Born"));
        data.AddField<TNVIntegerField>(QStringLiteral("Colour"));
        data.AddField<TNVStringField>(QStringLiteral("Note"))->SetSize(20);
        data.CreateDataSet();
        data.Append();
        data.FieldByName(QStringLiteral("Born"))
            ->SetAsDateTime(DateTime::EncodeDate(2000, 3, 1) + DateTime::EncodeTime(10, 30, 0, 0));
        Colour()->SetAsInteger(int(NVGraphicUtils::HexToColor(QStringLiteral("0000FF"))));
        data.Post();
        source.SetDataSet(&data);
        edit = new TNVXDBButtonEdit(&form);
        edit->setObjectName(QStringLiteral("edButton"));
        edit->setGeometry(8, 24, 160, 24);
        edit->SetDataSource(&source);
        edit->SetDataField(QString::fromLatin1(field));
    }
    ~ButtonForm() { source.SetDataSet(nullptr); }
    ButtonForm(const ButtonForm&) = delete;
    ButtonForm& operator=(const ButtonForm&) = delete;

    TField* Colour() { return data.FieldByName(QStringLiteral("Colour")); }
    QString ColourHex() { return NVGraphicUtils::ColorToHex(TColor(Colour()->AsInteger())); }
};

TColorDialogResult chosenColor(const QColor& color) {
    TColorDialogResult result;
    result.Accepted = true;
    result.Color = color;
    return result;
}

// Closes the pickers a press opened; answers how many there were.
int closePickers() {
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* picker = qobject_cast<TfmCalPopBase*>(w); picker && picker->isVisible()) {
            picker->Cancel();
            ++count;
        }
    return count;
}

} // namespace

class TestNVXDBButtonEdit : public QObject {
    Q_OBJECT
private slots:
    // A date-time field makes a date edit; its mask, when it asks for minutes or seconds, turns the edit
    // into that style at the first press, which opens the picker. A click handler replaces all of it.
    void dateStyles_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("handler");
        QTest::addColumn<int>("style");
        QTest::newRow("no mask") << "" << false << int(besDate);
        QTest::newRow("minutes") << "!99/99/9999 99:99;1; " << false << int(besDateHHMM);
        QTest::newRow("seconds") << "!99/99/9999 99:99:99;1; " << false << int(besDateHHMMSS);
        QTest::newRow("handler assigned") << "!99/99/9999 99:99:99;1; " << true << int(besDate);
    }
    void dateStyles() {
        QFETCH(QString, mask);
        QFETCH(bool, handler);
        QFETCH(int, style);
        ButtonForm f("Born");
        f.data.FieldByName(QStringLiteral("Born"))->SetEditMask(mask);
        QCOMPARE(f.edit->ButtonEditStyle(), besDate);
        int presses = 0;
        if (handler) f.edit->SetOnButtonEditClick([&] { ++presses; });
        f.Show(f.edit);
        QTest::keyClick(f.edit, Qt::Key_F3);
        QCOMPARE(int(f.edit->ButtonEditStyle()), style);
        QCOMPARE(presses, handler ? 1 : 0);
        QCOMPARE(closePickers(), handler ? 0 : 1);
        TNVXDBButtonEdit plain;
        QCOMPARE(plain.ButtonEditStyle(), besEllipsis);
    }

    // The colour picked goes to the field at once, the record put in edit state.
    void colourToTheField() {
        ButtonForm f("Colour");
        f.edit->SetButtonEditStyle(besColor);
        TScriptedDialogs dialogs;
        dialogs.ExpectColor(chosenColor(QColor(0xFF, 0x80, 0x00)));
        f.edit->ButtonClick();
        QVERIFY(dialogs.VerifyDone());
        QCOMPARE(f.data.State(), dsEdit);
        QCOMPARE(f.ColourHex(), QStringLiteral("FF8000"));
        QCOMPARE(f.edit->text(), f.Colour()->DisplayText());
    }

    // A day chosen in the picker reaches the field: the record is put in edit state, the edit shows the
    // picked date and leaving it (or posting) writes it; a cancelled picker leaves the field alone.
    void pickedDateToTheField_data() {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("post");
        QTest::newRow("accepted, left") << true << false;
        QTest::newRow("accepted, posted") << true << true;
        QTest::newRow("cancelled") << false << false;
    }
    void pickedDateToTheField() {
        QFETCH(bool, accept);
        QFETCH(bool, post);
        ButtonForm f("Born");
        TField* born = f.data.FieldByName(QStringLiteral("Born"));
        const TDateTime before = born->AsDateTime();
        f.Show(f.edit);
        QTest::keyClick(f.edit, Qt::Key_F3);
        QPointer<TfrmCalViewPop> picker;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TfrmCalViewPop*>(w); p && p->isVisible()) picker = p;
        QVERIFY(picker);
        picker->SetCurrentDate(DateTime::EncodeDate(2001, 7, 14));
        if (accept)
            picker->Accept();
        else
            picker->Cancel();
        // the offscreen platform gives the window no activation back when a pop-up closes
        f.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        QVERIFY(!picker || !picker->isVisible());
        if (!accept) {
            QCOMPARE(f.data.State(), dsBrowse);
            QCOMPARE(born->AsDateTime(), before);
            return;
        }
        QCOMPARE(f.data.State(), dsEdit);
        QVERIFY(f.edit->hasFocus());
        QVERIFY2(f.edit->text().startsWith(QStringLiteral("14/07/2001")), qPrintable(f.edit->text()));
        if (post)
            f.data.Post();
        else
            f.Leave();
        QCOMPARE(DateTime::DateOf(born->AsDateTime()), DateTime::EncodeDate(2001, 7, 14));
    }

    // A field that shows its date in a layout of its own (day first, where the locale puts the month
    // first) has the picker read its date and write the choice in that layout.
    void thePickerSpeaksTheFieldsLayout() {
        ButtonForm f("Born");
        const ScopedFormatSettings monthFirst(PinnedSettings(u'.', QStringLiteral("mm/dd/yyyy")));
        TField* born = f.data.FieldByName(QStringLiteral("Born"));
        born->SetDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
        born->SetEditMask(QStringLiteral("!99/99/9999 99:99;1; "));
        f.Show(f.edit);
        QCOMPARE(f.edit->text(), QStringLiteral("01/03/2000 10:30"));
        QTest::keyClick(f.edit, Qt::Key_F3);
        QPointer<TfrmCalViewPop> picker;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TfrmCalViewPop*>(w); p && p->isVisible()) picker = p;
        QVERIFY(picker);
        QCOMPARE(picker->CurrentDate(), born->AsDateTime());
        picker->SetCurrentDate(DateTime::EncodeDate(2001, 7, 14) + DateTime::EncodeTime(18, 5, 0, 0));
        picker->Accept();
        f.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        QCOMPARE(f.edit->text(), QStringLiteral("14/07/2001 18:05"));
        f.Leave();
        QCOMPARE(born->AsDateTime(), DateTime::EncodeDate(2001, 7, 14) + DateTime::EncodeTime(18, 5, 0, 0));
    }

    // A date, a time or both typed into the edit a date field makes, under each mask the model and the
    // forms give such a field, reach the field as typed: with or without the separators and the blank
    // between date and time, over the value shown or into an empty field. The blank typed after the
    // year stands for the literal blank the cursor has just passed, never for a missing hour digit.
    void typedDatesAndTimes_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("stored");
        const QString minutes = QStringLiteral("!99/99/9999 99:99;1; ");
        const QString declared = QStringLiteral("!99/99/0000 00:00;1; ");
        const QString seconds = QStringLiteral("!99/99/9999 99:99:99;1; ");
        const QString time = QStringLiteral("!99:99;1; ");
        const QString longTime = QStringLiteral("!99:99:99;1; ");
        const QString date = QStringLiteral("!99/99/9999;1; ");
        const double day = DateTime::EncodeDate(2026, 12, 14);
        const double evening = DateTime::EncodeTime(20, 30, 0, 0);
        const double later = DateTime::EncodeTime(20, 30, 15, 0);
        const QString dayAndEvening = QStringLiteral("14/12/2026 20:30");
        QTest::newRow("date-time as shown")
            << minutes << false << dayAndEvening << dayAndEvening << day + evening;
        QTest::newRow("date-time, digits only")
            << minutes << false << "141220262030" << dayAndEvening << day + evening;
        QTest::newRow("date-time, no blank")
            << minutes << false << "14/12/20262030" << dayAndEvening << day + evening;
        QTest::newRow("date-time into an empty field")
            << minutes << true << dayAndEvening << dayAndEvening << day + evening;
        QTest::newRow("date-time, required places")
            << declared << true << dayAndEvening << dayAndEvening << day + evening;
        QTest::newRow("date-time with seconds") << seconds << false << "14/12/2026 20:30:15"
                                                << "14/12/2026 20:30:15" << day + later;
        QTest::newRow("time as shown") << time << true << "20:30"
                                       << "20:30" << evening;
        QTest::newRow("time, digits only") << time << true << "2030"
                                           << "20:30" << evening;
        QTest::newRow("time, blank between") << time << true << "20 30"
                                             << "20:30" << evening;
        QTest::newRow("time with seconds") << longTime << true << "20:30:15"
                                           << "20:30:15" << later;
        QTest::newRow("date as shown") << date << true << "14/12/2026"
                                       << "14/12/2026" << day;
        QTest::newRow("date, digits only") << date << true << "14122026"
                                           << "14/12/2026" << day;
    }
    void typedDatesAndTimes() {
        QFETCH(QString, mask);
        QFETCH(bool, empty);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(double, stored);
        ButtonForm f("Born");
        TField* born = f.data.FieldByName(QStringLiteral("Born"));
        born->SetEditMask(mask);
        if (empty) {
            f.data.Edit();
            born->Clear();
            f.data.Post();
        }
        f.Show(f.edit);
        QTest::keyClicks(f.edit, keys);
        QCOMPARE(f.edit->displayText(), shown);
        f.Leave();
        QCOMPARE(born->AsDateTime(), stored);
    }

    // An entry that stops in the hour is no date-time: the field keeps its value (none) and the user
    // the edit, with the text typed.
    void incompleteDateTimeIsRefused() {
        ButtonForm f("Born");
        TErrorRecorder errors;
        TField* born = f.data.FieldByName(QStringLiteral("Born"));
        born->SetEditMask(QStringLiteral("!99/99/9999 99:99;1; "));
        f.data.Edit();
        born->Clear();
        f.data.Post();
        f.Show(f.edit);
        QTest::keyClicks(f.edit, QStringLiteral("14/12/2026 2"));
        QCOMPARE(f.edit->displayText(), QStringLiteral("14/12/2026 2 :  "));
        f.Leave();
        QCOMPARE(errors.Messages().size(), 1);
        QVERIFY(f.edit->hasFocus());
        QVERIFY(born->IsNull());
    }

    // A record that cannot be edited keeps its value: a browsing one without auto edit still shows the
    // dialog and drops the answer; a read-only edit opens no dialog at all.
    void cannotChange_data() {
        CannotEditRows::Columns();
        QTest::addColumn<bool>("asked");
        CannotEditRows::BrowseWithoutAutoEdit() << true;
        CannotEditRows::ReadOnlyControl() << false;
    }
    void cannotChange() {
        QFETCH(bool, asked);
        ButtonForm f("Colour");
        f.SetUpCannotEdit(f.edit);
        f.edit->SetButtonEditStyle(besColor);
        TScriptedDialogs dialogs;
        if (asked) dialogs.ExpectColor(chosenColor(Qt::red));
        f.edit->ButtonClick();
        QVERIFY(dialogs.VerifyDone());
        QCOMPARE(f.ColourHex(), QStringLiteral("0000FF"));
        QCOMPARE(f.data.State(), dsBrowse);
        f.edit->SetCollapsed(true);
        f.Show(f.edit);
        QTest::keyClick(f.edit, Qt::Key_Delete);
        QVERIFY(!f.Colour()->IsNull());
    }

    // A collapsed edit is its button: Delete clears the field, Space presses the button.
    void collapsed() {
        ButtonForm f("Note");
        int presses = 0;
        f.edit->SetOnButtonEditClick([&] { ++presses; });
        f.edit->SetCollapsed(true);
        QCOMPARE(f.edit->width(), f.edit->ButtonWidth() + 4);
        f.Show(f.edit);
        QTest::keyClick(f.edit, Qt::Key_Space);
        QCOMPARE(presses, 1);
        f.Colour()->DataSet()->Edit();
        f.data.FieldByName(QStringLiteral("Note"))->SetAsString(QStringLiteral("x"));
        f.data.Post();
        QTest::keyClick(f.edit, Qt::Key_Delete);
        QVERIFY(f.data.FieldByName(QStringLiteral("Note"))->IsNull());
        QCOMPARE(f.data.State(), dsEdit);
    }
};

QTEST_MAIN(TestNVXDBButtonEdit)
#include "tst_NVXDBCtrlsButton.moc"
