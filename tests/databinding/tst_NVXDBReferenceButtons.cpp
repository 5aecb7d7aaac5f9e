/*
 * Exercises a data-bound control made of a look-up button and a clear button, checking its layout,
 * enabled states, glyph, keyboard input and the way it writes to its field. Each test builds its
 * own TReferenceForm, which binds one control to the data source that comes with TDBCtrlsForm, so
 * tests share no state. A test then moves the dataset or changes the field, the source or the
 * control, and reads the buttons and the field back. Tests that send keys or move the focus call
 * Show with the control first.
 */
#include "databinding/controls/NVXDBReferenceButtons.h"

#include "DBCtrlsForm.h"
#include "platform/Exceptions.h"

#include <QPushButton>
#include <QTest>

namespace {

// Reference buttons over Role ("G" for Ann, null for Bob).
struct TReferenceForm : TDBCtrlsForm {
    // The form is the Qt parent and deletes the control, so nothing here does; as a base-class
    // member it exists before this initialiser runs.
    TNVDbReferenceButtons* buttons = new TNVDbReferenceButtons(&form);

    explicit TReferenceForm(const char* field = "Role") {
        buttons->setObjectName(QString::fromLatin1(field));
        buttons->move(8, 8);
        buttons->SetDataSource(&source);
        buttons->SetDataField(QString::fromLatin1(field));
    }
};

} // namespace

class TestNVXDBReferenceButtons : public QObject {
    Q_OBJECT

private slots:
    void twoHalves() {
        TReferenceForm f;
        QCOMPARE(f.buttons->size(), QSize(42, 21));
        QCOMPARE(f.buttons->LookupButton()->geometry(), QRect(0, 0, 21, 21));
        QCOMPARE(f.buttons->ClearButton()->geometry(), QRect(21, 0, 21, 21));
        QStringList captions;
        for (QAction* action : f.buttons->PopupMenu()->actions())
            captions << action->text();
        QCOMPARE(captions,
                 (QStringList{QStringLiteral("Lookup reference"), QStringLiteral("Clear reference")}));
    }

    void buttonStates() {
        TReferenceForm f;
        QVERIFY(f.buttons->LookupButton()->isEnabled());
        QVERIFY(f.buttons->ClearButton()->isEnabled());
        // Bob's Role is null: there is nothing to clear, but a look-up can still fill it.
        f.ds.Next();
        QVERIFY(f.buttons->LookupButton()->isEnabled());
        QVERIFY(!f.buttons->ClearButton()->isEnabled());
        // Back to Ann, whose Role has a value, so that read-only alone accounts for both buttons
        // being disabled.
        f.ds.First();
        f.buttons->SetReadOnly(true);
        QVERIFY(!f.buttons->LookupButton()->isEnabled());
        QVERIFY(!f.buttons->ClearButton()->isEnabled());
        f.buttons->SetReadOnly(false);
        f.ds.Close();
        QVERIFY(!f.buttons->LookupButton()->isEnabled());
    }

    // The glyph follows Required at the next update, both ways.
    void glyphFollowsRequired() {
        TReferenceForm f;
        QCOMPARE(f.buttons->ImageName(), QStringLiteral("NV_RBELLIPSIS"));
        f.Field("Role")->SetRequired(true);
        f.ds.Next();
        QCOMPARE(f.buttons->ImageName(), QStringLiteral("NV_RBFIND"));
        f.Field("Role")->SetRequired(false);
        f.ds.First();
        QCOMPARE(f.buttons->ImageName(), QStringLiteral("NV_RBELLIPSIS"));
    }

    void clearByKey_data() {
        QTest::addColumn<bool>("handler");
        QTest::newRow("through the handler") << true;
        QTest::newRow("field cleared") << false;
    }
    void clearByKey() {
        QFETCH(bool, handler);
        TReferenceForm f;
        int clears = 0;
        if (handler)
            f.buttons->OnClearButtonClick = [&](QObject* sender) {
                // On a mismatch QCOMPARE returns from the lambda only, so the count stays 0 and
                // the check after the key press fails too.
                QCOMPARE(sender, f.buttons);
                ++clears;
            };
        f.Show(f.buttons);
        QTest::keyClick(f.buttons, Qt::Key_Delete);
        QCOMPARE(clears, handler ? 1 : 0);
        // A handler takes the place of the clearing: with one, the count is 1 and the field keeps
        // its G; without one, the count is 0 and the field becomes null.
        QCOMPARE(f.Field("Role")->IsNull(), !handler);
        QCOMPARE(f.buttons->IsEmpty(), !handler);
        if (!handler) QVERIFY(!f.buttons->ClearButton()->isEnabled());
    }

    void lookup() {
        TReferenceForm f;
        int lookups = 0;
        f.buttons->OnLookupButtonClick = [&](QObject* sender) {
            QCOMPARE(sender, f.buttons);
            ++lookups;
        };
        f.Show(f.buttons);
        QTest::keyClick(f.buttons, Qt::Key_F3, Qt::ShiftModifier);
        QTest::mouseClick(f.buttons->LookupButton(), Qt::LeftButton);
        QCOMPARE(lookups, 2);
        // Typing into the hidden text changes nothing.
        QTest::keyClicks(f.buttons, QStringLiteral("X"));
        QCOMPARE(f.Field("Role")->AsString(), QStringLiteral("G"));
    }

    // A record that cannot be edited: look-up and clear do nothing, ClearFieldContent raises.
    void recordThatCannotChange() {
        TReferenceForm f;
        f.source.SetAutoEdit(false);
        int events = 0;
        f.buttons->OnLookupButtonClick = [&](QObject*) { ++events; };
        f.buttons->Lookup();
        f.buttons->Clear();
        // Zero events: the refusal comes before the handler is called, not after.
        QCOMPARE(events, 0);
        QCOMPARE(f.Field("Role")->AsString(), QStringLiteral("G"));
        try {
            f.buttons->ClearFieldContent();
            QFAIL("no error");
        } catch (const EDatabaseError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Cannot edit field if you aren't in edit state"));
        }
        // With AutoEdit on, the same call puts the record into edit state by itself; no Edit call
        // is needed.
        f.source.SetAutoEdit(true);
        f.buttons->ClearFieldContent();
        QVERIFY(f.Field("Role")->IsNull());
    }

    // The text the control carries goes to the field on leaving; a refused one keeps the focus, Esc
    // takes it back.
    void leavingHandsTheText() {
        TReferenceForm f("Age");
        f.Show(f.buttons);
        f.ds.Edit();
        f.buttons->setText(QStringLiteral("abc"));
        TErrorRecorder errors;
        f.Leave();
        QCOMPARE(errors.Messages().size(), 1);
        QVERIFY(f.buttons->hasFocus());
        // Esc drops the refused text and shows the field's value again, 31, which the failed
        // hand-over left untouched.
        QTest::keyClick(f.buttons, Qt::Key_Escape);
        QCOMPARE(f.buttons->text(), QStringLiteral("31"));
        f.buttons->setText(QStringLiteral("40"));
        f.Leave();
        QCOMPARE(f.Field("Age")->AsInteger(), 40);
    }
};

QTEST_MAIN(TestNVXDBReferenceButtons)
#include "tst_NVXDBReferenceButtons.moc"
