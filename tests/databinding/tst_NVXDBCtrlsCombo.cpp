/*
 * Checks a data-bound combo box that stores one text in a field while showing another. The mapping
 * rows call the translation function directly, without a form. The other tests bind a combo to the
 * Role field, then drive it through the dataset or simulated keys and compare the text shown with
 * the value stored. The two may differ while an edit is pending, because a pick or typed text
 * reaches the field only when the combo is left or the record is posted.
 */
#include "databinding/controls/NVXDBCtrlsCombo.h"

#include "DBCtrlsForm.h"
#include "platform/Exceptions.h"

#include <QAbstractItemView>
#include <QTest>

namespace {

// Paired with the item list by position: index 1 links the stored "F" to the shown "Forward".
// Reordering one list alone breaks the expected results.
const QStringList kValues = {QStringLiteral("G"), QStringLiteral("F"), QStringLiteral("C")};
const QStringList kItems = {QStringLiteral("Guard"), QStringLiteral("Forward"), QStringLiteral("Center")};

// A combo box over Role showing the three positions.
struct ComboForm : TDBCtrlsForm {
    TNVXDBComboBox* combo;
    explicit ComboForm(TNVXComboBoxStyle style = csDropDownList) : combo(new TNVXDBComboBox(&form)) {
        combo->setObjectName(QStringLiteral("cbRole"));
        combo->setGeometry(8, 24, 140, 24);
        combo->SetStyle(style);
        // Both lists are filled before the field is bound, so the first value loaded can already
        // be translated.
        combo->SetItems(kItems);
        combo->SetValues(kValues);
        combo->SetDataSource(&source);
        combo->SetDataField(QStringLiteral("Role"));
    }
};

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Tests that need a combo build their own form, so no edit carries over between them.
class TestNVXDBComboBox : public QObject {
    Q_OBJECT
private slots:
    void mapping_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("from");
        QTest::addColumn<QStringList>("to");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("expected");
        QTest::newRow("stored to shown") << "F" << kValues << kItems << kItems << "Forward";
        QTest::newRow("stored value is case-sensitive, falls to items")
            << "f" << kValues << kItems << kItems << "f";
        QTest::newRow("stored missing, item in any case")
            << "center" << kValues << kItems << kItems << "Center";
        QTest::newRow("unknown text passes") << "X" << kValues << kItems << kItems << "X";
        QTest::newRow("empty values show the text")
            << "Guard" << QStringList() << kItems << kItems << "Guard";
        // From here the two lists swap places, which is the direction used for storing: "Center"
        // is at index 2 of the items and gives "C" at index 2 of the values.
        QTest::newRow("shown to stored") << "Center" << kItems << kValues << kItems << "C";
        QTest::newRow("shown in other case to stored") << "forward" << kItems << kValues << kItems << "F";
        // The shortened list holds only "G" and "F", so index 2 has no partner and "Center" comes
        // back unchanged.
        QTest::newRow("fewer values than items")
            << "Center" << kItems << kValues.mid(0, 2) << kItems << "Center";
        QTest::newRow("empty text") << "" << kValues << kItems << kItems << "";
    }
    void mapping() {
        QFETCH(QString, text);
        QFETCH(QStringList, from);
        QFETCH(QStringList, to);
        QFETCH(QStringList, items);
        QFETCH(QString, expected);
        QCOMPARE(NVXDBCtrls::MapComboText(text, from, to, items), expected);
    }

    // The field's stored value selects its item; a record without one selects nothing; an edit-style
    // combo shows an unknown value as it is.
    void loads() {
        ComboForm list;
        QCOMPARE(list.combo->currentText(), QStringLiteral("Guard"));
        list.ds.Next();
        QCOMPARE(list.combo->currentIndex(), -1);
        QCOMPARE(list.combo->ShownText(), QString());

        ComboForm edit(csDropDown);
        // The field can be assigned only in edit state. The combo follows each assignment at once,
        // before any post.
        edit.Field("Role")->DataSet()->Edit();
        edit.Field("Role")->SetAsString(QStringLiteral("PG"));
        QCOMPARE(edit.combo->currentText(), QStringLiteral("PG"));
        edit.Field("Role")->SetAsString(QStringLiteral("guard"));
        QCOMPARE(edit.combo->currentText(), QStringLiteral("Guard"));
        QVERIFY(!edit.combo->IsEmpty());
        edit.combo->SetDataField(QString());
        QVERIFY(edit.combo->IsEmpty());
    }

    // Picking by keys puts the record in edit state and leaving stores the item's value.
    void pickByKeys() {
        ComboForm f;
        f.Show(f.combo);
        QTest::keyClick(f.combo, Qt::Key_Down);
        QCOMPARE(f.combo->currentText(), QStringLiteral("Forward"));
        QCOMPARE(f.ds.State(), dsEdit);
        // The pick is still pending: the combo shows "Forward" while the field holds "G" until
        // focus moves away.
        QCOMPARE(f.Field("Role")->AsString(), QStringLiteral("G"));
        f.Leave();
        QCOMPARE(f.Field("Role")->AsString(), QStringLiteral("F"));

        f.combo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.combo, Qt::Key_Down);
        QTest::keyClick(f.combo, Qt::Key_Escape);
        QCOMPARE(f.combo->currentText(), QStringLiteral("Forward"));
        // Escape has dropped the pending "Center", so posting must leave the "F" stored earlier.
        f.ds.Post();
        QCOMPARE(f.Field("Role")->AsString(), QStringLiteral("F"));
    }

    // Typed text is stored through the mapping: an item's text stores its value, other text itself.
    void typedText() {
        ComboForm f(csDropDown);
        f.Show(f.combo);
        f.combo->lineEdit()->selectAll();
        QTest::keyClicks(f.combo, QStringLiteral("center"));
        f.Leave();
        QCOMPARE(f.Field("Role")->AsString(), QStringLiteral("C"));
        f.combo->setFocus(Qt::TabFocusReason);
        f.combo->lineEdit()->selectAll();
        QTest::keyClicks(f.combo, QStringLiteral("PF"));
        // Posting with the focus still in the combo must also write the pending text; "PF" matches
        // no item and is stored as typed.
        f.ds.Post();
        QCOMPARE(f.Field("Role")->AsString(), QStringLiteral("PF"));
    }

    // A browsing record without AutoEdit takes no key and opens no list; what reaches the control some
    // other way is taken back on leaving, without an error.
    void cannotEdit() {
        ComboForm f(csDropDown);
        TErrorRecorder errors;
        f.source.SetAutoEdit(false);
        f.Show(f.combo);
        QTest::keyClick(f.combo, Qt::Key_Down);
        QTest::keyClicks(f.combo, QStringLiteral("x"));
        f.combo->showPopup();
        QVERIFY(!f.combo->view()->isVisible());
        QCOMPARE(f.combo->currentText(), QStringLiteral("Guard"));
        // Setting the text from code bypasses the key handling that blocked the input above,
        // leaving a text that leaving the combo must undo.
        f.combo->setEditText(QStringLiteral("Zone"));
        f.Leave();
        QCOMPARE(f.combo->currentText(), QStringLiteral("Guard"));
        QCOMPARE(f.ds.State(), dsBrowse);
        QVERIFY(errors.Messages().isEmpty());
        QVERIFY(f.other->hasFocus());
    }

    // A value the field refuses on leaving is reported and the combo keeps the focus.
    void failingExit() {
        ComboForm f;
        TErrorRecorder errors;
        f.Field("Role")->OnValidate = [](TField* field) {
            if (field->AsString() == u"C") throw EDatabaseError(QStringLiteral("No centers"));
        };
        f.Show(f.combo);
        // In the default list-only style End selects the last item; in an editable combo it would
        // move the text cursor.
        QTest::keyClick(f.combo, Qt::Key_End);
        QCOMPARE(f.combo->currentText(), QStringLiteral("Center"));
        f.Leave();
        QCOMPARE(errors.Messages(), QStringList{QStringLiteral("No centers")});
        QVERIFY(f.combo->hasFocus());
        QCOMPARE(f.Field("Role")->AsString(), QStringLiteral("G"));
    }
};

// Supplies main() with an application object; the .moc include below is needed because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestNVXDBComboBox)
#include "tst_NVXDBCtrlsCombo.moc"
