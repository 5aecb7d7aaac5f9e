#include "databinding/controls/NVXDBCtrlsCheckBox.h"

#include "DBCtrlsForm.h"
#include "platform/Exceptions.h"

#include <QTest>

namespace {

struct CheckForm : TDBCtrlsForm {
    TNVXDBCheckBox* box;
    CheckForm() : box(new TNVXDBCheckBox(&form)) {
        box->setObjectName(QStringLiteral("chkActive"));
        box->move(8, 24);
        box->SetCaption(QStringLiteral("Active"));
        box->SetDataSource(&source);
        box->SetDataField(QStringLiteral("Active"));
    }
};

} // namespace

class TestNVXDBCheckBox : public QObject {
    Q_OBJECT
private slots:
    // True checks the box; false, null and no field leave it unchecked.
    void loads() {
        CheckForm f;
        QVERIFY(f.box->isChecked());
        f.ds.Next();
        QVERIFY(f.Field("Active")->IsNull());
        QVERIFY(!f.box->isChecked());
        f.ds.First();
        f.box->SetDataField(QString());
        QVERIFY(!f.box->isChecked());
        QVERIFY(f.box->ImmediateUpdate());
        QVERIFY(f.box->Transparent());
        QVERIFY(f.box->AutoSize());
        QCOMPARE(f.box->ValueChecked(), QStringLiteral("True"));
        QCOMPARE(f.box->ValueUnchecked(), QStringLiteral("False"));
    }

    // A click or Space reaches the field at once, the record staying in edit state.
    void immediateUpdate() {
        CheckForm f;
        f.Show(f.box);
        QTest::mouseClick(f.box, Qt::LeftButton, {}, QPoint(8, f.box->height() / 2));
        QVERIFY(!f.box->isChecked());
        QCOMPARE(f.ds.State(), dsEdit);
        QVERIFY(!f.Field("Active")->AsBoolean());
        QTest::keyClick(f.box, Qt::Key_Space);
        QVERIFY(f.Field("Active")->AsBoolean());
    }

    // Without ImmediateUpdate the field takes the state when the control is left, or Esc takes it back.
    void delayedUpdate() {
        CheckForm f;
        f.box->SetImmediateUpdate(false);
        f.Show(f.box);
        QTest::keyClick(f.box, Qt::Key_Space);
        QVERIFY(!f.box->isChecked());
        QVERIFY(f.Field("Active")->AsBoolean());
        QTest::keyClick(f.box, Qt::Key_Escape);
        QVERIFY(f.box->isChecked());
        QTest::keyClick(f.box, Qt::Key_Space);
        f.Leave();
        QVERIFY(!f.Field("Active")->AsBoolean());
    }

    // A record that cannot be edited keeps the box; so does a read-only control.
    void cannotEdit_data() { CannotEditRows::Table(); }
    void cannotEdit() {
        CheckForm f;
        f.SetUpCannotEdit(f.box);
        f.Show(f.box);
        QTest::keyClick(f.box, Qt::Key_Space);
        QVERIFY(f.box->isChecked());
        QCOMPARE(f.ds.State(), dsBrowse);
    }

    // A field that refuses the toggle: the box shows the field's state again and the error is reported.
    void failingImmediateUpdate() {
        CheckForm f;
        TErrorRecorder errors;
        f.Field("Active")->OnValidate = [](TField* field) {
            if (!field->AsBoolean()) throw EDatabaseError(QStringLiteral("Stays active"));
        };
        f.Show(f.box);
        QTest::keyClick(f.box, Qt::Key_Space);
        QCOMPARE(errors.Messages(), QStringList{QStringLiteral("Stays active")});
        QVERIFY(f.box->isChecked());
        QVERIFY(f.Field("Active")->AsBoolean());
        QVERIFY(!f.box->Binding().DataLink().Modified());
    }

    // A text field says the state through the two value lists, ignoring case; the box writes the first
    // entry of the list of its new state.
    void textValues_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("written");
        QTest::newRow("first entry") << "G" << true << "F";
        QTest::newRow("second entry, other case") << "guard" << true << "F";
        QTest::newRow("unchecked entry") << "f" << false << "G";
        QTest::newRow("neither") << "C" << false << "G";
    }
    void textValues() {
        QFETCH(QString, role);
        QFETCH(bool, checked);
        QFETCH(QString, written);
        CheckForm f;
        f.box->SetValueChecked(QStringLiteral("G;Guard"));
        f.box->SetValueUnchecked(QStringLiteral("F;Forward"));
        f.ds.Edit();
        f.Field("Role")->SetAsString(role);
        f.box->SetDataField(QStringLiteral("Role"));
        QCOMPARE(f.box->isChecked(), checked);
        f.Show(f.box);
        QTest::keyClick(f.box, Qt::Key_Space);
        QCOMPARE(f.Field("Role")->AsString(), written);
        QCOMPARE(f.box->isChecked(), !checked);
    }

    // The box is as wide as its caption needs, and widens with a longer one.
    void autoSize() {
        CheckForm f;
        const int narrow = f.box->width();
        QCOMPARE(narrow, f.box->sizeHint().width());
        f.box->SetCaption(QStringLiteral("Active in the current season"));
        QVERIFY(f.box->width() > narrow);
    }
};

QTEST_MAIN(TestNVXDBCheckBox)
#include "tst_NVXDBCtrlsCheckBox.moc"
