/*
 * Binds controls to the fixture's single source, shows them on one form and reads back their text,
 * state and label positions. Name, age, role, active and the radio group are bound first and live
 * through two edits of the same record that leave their fields alone; photo and notes are bound
 * after their fields have been filled. Showing comes last, since label visibility and positions
 * are read from the shown form.
 */
#include "databinding/controls/NVXDBCtrls.h"
#include "databinding/controls/NVXDBCtrlsCheckBox.h"
#include "databinding/controls/NVXDBCtrlsCombo.h"
#include "databinding/controls/NVXDBCtrlsImage.h"
#include "databinding/controls/NVXDBCtrlsMemo.h"
#include "databinding/controls/NVXDBCtrlsRadioGroup.h"

#include "DBCtrlsForm.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QTest>

// The data-aware controls together on one form, as a record form lays them out: each shows its field, the
// captions stand above their controls without covering them. With COURTLOG_RENDER_DIR set the form is
// written there as a picture to look at.
class TestNVXDBCtrlsForm : public QObject {
    Q_OBJECT
private slots:
    // Relies on the fixture's current record holding Ann, 31, role G and active set; the Notes and
    // Photo values are filled in here.
    void formShowsEveryControl() {
        TDBCtrlsForm f;
        f.form.resize(340, 240);
        auto* name = new TNVXDBEdit(&f.form);
        name->setObjectName(QStringLiteral("edName"));
        name->setGeometry(12, 28, 150, 24);
        name->SetBoundCaption(QStringLiteral("Name"));
        name->SetDataSource(&f.source);
        name->SetDataField(QStringLiteral("Name"));
        auto* age = new TNVXDBEdit(&f.form);
        age->setObjectName(QStringLiteral("edAge"));
        age->setGeometry(176, 28, 60, 24);
        age->SetBoundCaption(QStringLiteral("Age"));
        age->SetDataSource(&f.source);
        age->SetDataField(QStringLiteral("Age"));
        auto* role = new TNVXDBComboBox(&f.form);
        role->setObjectName(QStringLiteral("cbRole"));
        role->setGeometry(12, 80, 150, 24);
        role->SetBoundCaption(QStringLiteral("Role"));
        role->SetStyle(csDropDownList);
        // Items and values pair up by position, so the stored G is shown as Guard, F as Forward
        // and C as Center. Both lists need the same order.
        role->SetItems({QStringLiteral("Guard"), QStringLiteral("Forward"), QStringLiteral("Center")});
        role->SetValues({QStringLiteral("G"), QStringLiteral("F"), QStringLiteral("C")});
        role->SetDataSource(&f.source);
        role->SetDataField(QStringLiteral("Role"));
        auto* active = new TNVXDBCheckBox(&f.form);
        active->setObjectName(QStringLiteral("chkActive"));
        // Moved without a size, so the width checked at the end is the one the control chose
        // itself.
        active->move(176, 84);
        active->SetCaption(QStringLiteral("Active"));
        active->SetDataSource(&f.source);
        active->SetDataField(QStringLiteral("Active"));
        auto* group = new TNVXDBRadioGroup(&f.form);
        group->setObjectName(QStringLiteral("rgRole"));
        group->setGeometry(12, 116, 150, 100);
        // A second control on the Role field, again paired by position: G stands at 0, which gives
        // the ItemIndex checked below.
        group->SetItems({QStringLiteral("Guard"), QStringLiteral("Forward"), QStringLiteral("Center")});
        group->SetValues({QStringLiteral("G"), QStringLiteral("F"), QStringLiteral("C")});
        group->SetDataSource(&f.source);
        group->SetDataField(QStringLiteral("Role"));
        f.ds.Edit();
        f.Field("Notes")->SetAsString(QStringLiteral("Quick first step,\nshoots from the left corner."));
        f.ds.Post();
        QImage face(40, 50, QImage::Format_RGB32);
        face.fill(QColor(70, 110, 170));
        // The temporary painter ends with this statement, so nothing is still painting on the
        // image when it is saved.
        QPainter(&face).fillRect(12, 8, 16, 20, QColor(240, 200, 160));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        face.save(&buffer, "PNG");
        f.ds.Edit();
        f.Field("Photo")->SetAsBytes(bytes);
        f.ds.Post();
        auto* photo = new TNVXDBImage(&f.form);
        photo->setObjectName(QStringLiteral("imPhoto"));
        photo->setGeometry(260, 28, 66, 76);
        photo->SetBoundCaption(QStringLiteral("Photo"));
        photo->SetDataSource(&f.source);
        photo->SetDataField(QStringLiteral("Photo"));
        auto* notes = new TNVXDBMemo(&f.form);
        notes->setObjectName(QStringLiteral("mmNotes"));
        notes->setGeometry(176, 132, 150, 60);
        notes->SetBoundCaption(QStringLiteral("Notes"));
        notes->SetDataSource(&f.source);
        notes->SetDataField(QStringLiteral("Notes"));
        f.other->setGeometry(176, 204, 150, 24);
        f.Show(f.other);

        QCOMPARE(name->text(), QStringLiteral("Ann"));
        QCOMPARE(age->text(), QStringLiteral("31"));
        QCOMPARE(role->currentText(), QStringLiteral("Guard"));
        QVERIFY(active->isChecked());
        QCOMPARE(group->ItemIndex(), 0);
        QVERIFY(notes->toPlainText().startsWith(QStringLiteral("Quick")));
        for (QWidget* control : {static_cast<QWidget*>(name), static_cast<QWidget*>(age),
                                 static_cast<QWidget*>(role), static_cast<QWidget*>(notes)}) {
            // The list holds plain QWidget pointers, so the label is reached through a run-time
            // cast; a control added to the list must be a label owner too.
            const QLabel* label = dynamic_cast<TNVXBoundLabelOwner*>(control)->BoundLabel();
            QVERIFY(label->isVisible());
            // bottom() is the last row inside a rectangle, so for the name edit with its top at 28
            // the label must end at row 27 or above.
            QVERIFY(label->geometry().bottom() < control->geometry().top());
            QCOMPARE(label->geometry().left(), control->geometry().left());
        }
        QVERIFY(active->width() >= active->sizeHint().width());

        // Unset and empty are treated alike and write nothing. When set, the directory has to
        // exist, because save() does not create it and a failed save fails the test.
        const QString dir = qEnvironmentVariable("COURTLOG_RENDER_DIR");
        if (!dir.isEmpty())
            QVERIFY(f.form.grab().save(QDir(dir).filePath(QStringLiteral("NVXDBCtrlsForm.png"))));
    }
};

QTEST_MAIN(TestNVXDBCtrlsForm)
#include "tst_NVXDBCtrlsForm.moc"
