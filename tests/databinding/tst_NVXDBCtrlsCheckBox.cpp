#include "databinding/NVXDBCtrlsCheckBox.h"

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
    void cannotEdit_data() {
        QTest::addColumn<bool>("autoEdit");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("browse without auto edit") << false << false;
        QTest::newRow("read-only control") << true << true;
    }
    void cannotEdit() {
        QFETCH(bool, autoEdit);
        QFETCH(bool, readOnly);
        CheckForm f;
        f.source.SetAutoEdit(autoEdit);
        f.box->SetReadOnly(readOnly);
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
