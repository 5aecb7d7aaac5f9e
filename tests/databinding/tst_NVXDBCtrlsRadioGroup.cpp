#include "databinding/controls/NVXDBCtrlsRadioGroup.h"

#include "DBCtrlsForm.h"
#include "platform/Exceptions.h"

#include <QRadioButton>
#include <QTest>

namespace {

struct RadioForm : TDBCtrlsForm {
    TNVXDBRadioGroup* group;
    RadioForm() : group(new TNVXDBRadioGroup(&form)) {
        group->setObjectName(QStringLiteral("rgRole"));
        group->setGeometry(8, 8, 140, 110);
        group->SetItems({QStringLiteral("Guard"), QStringLiteral("Forward"), QStringLiteral("Center")});
        group->SetValues({QStringLiteral("G"), QStringLiteral("F"), QStringLiteral("C")});
        group->SetDataSource(&source);
        group->SetDataField(QStringLiteral("Role"));
    }
    QRadioButton* button(int index) { return group->findChildren<QRadioButton*>().at(index); }
    void click(int index) {
        QRadioButton* b = button(index);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
};

} // namespace

class TestNVXDBRadioGroup : public QObject {
    Q_OBJECT
private slots:
    // The stored value checks its item; a record without one, or a value of no item, checks none.
    void loads() {
        RadioForm f;
        QCOMPARE(f.group->ItemIndex(), 0);
        f.ds.Next();
        QCOMPARE(f.group->ItemIndex(), -1);
        f.ds.Edit();
        f.Field("Role")->SetAsString(QStringLiteral("C"));
        QCOMPARE(f.group->ItemIndex(), 2);
        f.Field("Role")->SetAsString(QStringLiteral("Guard"));
        QCOMPARE(f.group->ItemIndex(), -1);
        f.group->SetValues({});
        QCOMPARE(f.group->ItemIndex(), 0);
    }

    // A click stores the item's value at once.
    void clickUpdatesTheField() {
        RadioForm f;
        f.Show(f.group);
        f.click(2);
        QCOMPARE(f.group->ItemIndex(), 2);
        QCOMPARE(f.ds.State(), dsEdit);
        QCOMPARE(f.Field("Role")->AsString(), QStringLiteral("C"));
    }

    // A browsing record without AutoEdit shows the field's choice again.
    void cannotEdit() {
        RadioForm f;
        f.source.SetAutoEdit(false);
        f.Show(f.group);
        f.click(1);
        QCOMPARE(f.group->ItemIndex(), 0);
        QCOMPARE(f.ds.State(), dsBrowse);
    }

    // A field that refuses the choice keeps its value, the group shows it and takes the focus, and the
    // error is reported.
    void failingImmediateUpdate() {
        RadioForm f;
        TErrorRecorder errors;
        f.Field("Role")->OnValidate = [](TField* field) {
            if (field->AsString() == u"C") throw EDatabaseError(QStringLiteral("No centers"));
        };
        f.Show(f.other);
        f.click(2);
        QCOMPARE(errors.Messages(), QStringList{QStringLiteral("No centers")});
        QCOMPARE(f.Field("Role")->AsString(), QStringLiteral("G"));
        QCOMPARE(f.group->ItemIndex(), 0);
        QVERIFY(f.group->hasFocus() || f.group->isAncestorOf(QApplication::focusWidget()));
    }

    // Without ImmediateUpdate the choice waits for the post.
    void delayedUpdate() {
        RadioForm f;
        f.group->SetImmediateUpdate(false);
        f.Show(f.group);
        f.click(1);
        QCOMPARE(f.Field("Role")->AsString(), QStringLiteral("G"));
        f.ds.Post();
        QCOMPARE(f.Field("Role")->AsString(), QStringLiteral("F"));
    }
};

QTEST_MAIN(TestNVXDBRadioGroup)
#include "tst_NVXDBCtrlsRadioGroup.moc"
