#include "databinding/controls/NVXDBCtrlsLookup.h"

#include "DBCtrlsForm.h"
#include "RolesTable.h"
#include "platform/Exceptions.h"

#include <QAbstractItemView>
#include <QTest>

namespace {

// Players with a role code and the role's title looked up in a roles table (G Guard, F Forward,
// C Center); Ann plays "G", Bob has no role.
struct LookupForm : TDBCtrlsForm {
    TClientDataSet roles;
    TClientDataSet players;
    TNVXDBLookupComboBox* combo;

    LookupForm() {
        CreateRolesTable(roles);
        players.AddField<TNVStringField>(QStringLiteral("Name"))->SetSize(10);
        players.AddField<TNVStringField>(QStringLiteral("Role"))->SetSize(5);
        TField* title = players.AddField<TNVStringField>(QStringLiteral("RoleTitle"), fkLookup);
        title->SetSize(20);
        title->SetLookupDataSet(&roles);
        title->SetKeyFields(QStringLiteral("Role"));
        title->SetLookupKeyFields(QStringLiteral("Code"));
        title->SetLookupResultField(QStringLiteral("Title"));
        players.CreateDataSet();
        players.Append();
        Role()->SetAsString(QStringLiteral("G"));
        players.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Ann"));
        players.Post();
        players.Append();
        players.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Bob"));
        players.Post();
        players.First();
        source.SetDataSet(&players);
        combo = new TNVXDBLookupComboBox(&form);
        combo->setObjectName(QStringLiteral("cbRole"));
        combo->setGeometry(8, 24, 140, 24);
        combo->SetDataSource(&source);
        combo->SetDataField(QStringLiteral("RoleTitle"));
    }
    ~LookupForm() { source.SetDataSet(nullptr); }
    LookupForm(const LookupForm&) = delete;
    LookupForm& operator=(const LookupForm&) = delete;

    TField* Role() { return players.FieldByName(QStringLiteral("Role")); }
};

} // namespace

class TestNVXDBLookupComboBox : public QObject {
    Q_OBJECT
private slots:
    // The list holds the lookup records' titles in their order; the record's key picks the shown one,
    // a record without a key shows none.
    void loads() {
        LookupForm f;
        QCOMPARE(f.combo->count(), 3);
        QCOMPARE(f.combo->itemText(2), QStringLiteral("Center"));
        QCOMPARE(f.combo->currentText(), QStringLiteral("Guard"));
        QVERIFY(!f.combo->IsEmpty());
        QCOMPARE(f.combo->DropDownRows(), 15);
        f.players.Next();
        QCOMPARE(f.combo->currentIndex(), -1);
        QVERIFY(f.combo->IsEmpty());
        f.combo->SetDataField(QString());
        QVERIFY(f.combo->IsEmpty());
        QCOMPARE(f.combo->count(), 0);
    }

    // Choosing by keys puts the record in edit state; leaving writes the chosen record's key into the
    // key field, and the lookup field follows.
    void choosingWritesTheKey() {
        LookupForm f;
        f.Show(f.combo);
        QTest::keyClick(f.combo, Qt::Key_Down);
        QCOMPARE(f.players.State(), dsEdit);
        QCOMPARE(f.combo->currentText(), QStringLiteral("Forward"));
        QCOMPARE(f.Role()->AsString(), QStringLiteral("G"));
        f.Leave();
        QCOMPARE(f.Role()->AsString(), QStringLiteral("F"));
        QCOMPARE(f.players.FieldByName(QStringLiteral("RoleTitle"))->AsString(), QStringLiteral("Forward"));
        QCOMPARE(f.combo->currentText(), QStringLiteral("Forward"));
    }

    // Esc takes the choice back before it reaches the record.
    void escape() {
        LookupForm f;
        f.Show(f.combo);
        QTest::keyClick(f.combo, Qt::Key_End);
        QCOMPARE(f.combo->currentText(), QStringLiteral("Center"));
        QTest::keyClick(f.combo, Qt::Key_Escape);
        QCOMPARE(f.combo->currentText(), QStringLiteral("Guard"));
        f.Leave();
        QCOMPARE(f.Role()->AsString(), QStringLiteral("G"));
    }

    // A record that cannot be edited, a read-only control or a read-only key field keep the choice
    // and open no list.
    void cannotEdit_data() {
        CannotEditRows::Columns();
        QTest::addColumn<bool>("keyReadOnly");
        CannotEditRows::BrowseWithoutAutoEdit() << false;
        CannotEditRows::ReadOnlyControl() << false;
        QTest::newRow("read-only key field") << true << false << true;
    }
    void cannotEdit() {
        QFETCH(bool, keyReadOnly);
        LookupForm f;
        f.SetUpCannotEdit(f.combo);
        f.Role()->SetReadOnly(keyReadOnly);
        f.Show(f.combo);
        QTest::keyClick(f.combo, Qt::Key_Down);
        QTest::keyClick(f.combo, Qt::Key_C);
        f.combo->showPopup();
        QVERIFY(!f.combo->view()->isVisible());
        QCOMPARE(f.combo->currentText(), QStringLiteral("Guard"));
        QCOMPARE(f.players.State(), dsBrowse);
    }

    // A key field that refuses the choice: the error is reported and the control takes the focus back.
    void failingUpdate() {
        LookupForm f;
        TErrorRecorder errors;
        f.Role()->OnValidate = [](TField* field) {
            if (field->AsString() == QStringLiteral("C")) throw EDatabaseError(QStringLiteral("No centers"));
        };
        f.Show(f.combo);
        QTest::keyClick(f.combo, Qt::Key_C);
        QCOMPARE(f.combo->currentText(), QStringLiteral("Center"));
        f.Leave();
        QCOMPARE(errors.Messages(), QStringList{QStringLiteral("No centers")});
        QVERIFY(f.combo->hasFocus());
        QCOMPARE(f.Role()->AsString(), QStringLiteral("G"));
    }
};

QTEST_MAIN(TestNVXDBLookupComboBox)
#include "tst_NVXDBCtrlsLookup.moc"
