#include "databinding/controls/FNVXLayoutCampiVCL.h"

#include "MultiEditForm.h"
#include "common/ModalCloser.h"
#include "controls/buttons/NVXButtons.h"
#include "controls/edits/NVXCheckLst.h"

#include <QAction>
#include <QTest>

namespace {

QAction* action(TfmNVXLayoutCampi& dialog, const char* name) {
    return dialog.findChild<QAction*>(QLatin1String(name));
}

} // namespace

class TestFNVXLayoutCampi : public QObject {
    Q_OBJECT
private slots:
    // The list: every field but the excluded ones, matched whole ("RoleTitle" excluded keeps "Role"),
    // ticked while shown; up and down as the selection allows.
    void listsTheFields() {
        TMultiEditForm f;
        f.source.SetDataSet(&f.ds);
        f.Field("Age")->SetVisible(false);
        TfmNVXLayoutCampi dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Change Fields layout"));
        dialog.SetDataSet(&f.ds, QStringLiteral("Code;roletitle;"));
        QCOMPARE(dialog.ListedFields(), (QStringList{"Name", "Age", "Born", "Active", "Notes", "Role"}));
        TNVXCheckListBox* list = dialog.CheckList();
        QCOMPARE(list->item(0)->checkState(), Qt::Checked);
        QCOMPARE(list->item(1)->checkState(), Qt::Unchecked);
        QVERIFY(!action(dialog, "acUp")->isEnabled());
        QVERIFY(!action(dialog, "acDown")->isEnabled());
        list->setCurrentRow(0);
        QVERIFY(!action(dialog, "acUp")->isEnabled());
        QVERIFY(action(dialog, "acDown")->isEnabled());
        list->setCurrentRow(5);
        QVERIFY(action(dialog, "acUp")->isEnabled());
        QVERIFY(!action(dialog, "acDown")->isEnabled());
    }

    // Moving and dropping exchange two items; OK puts the open dataset's fields in the listed order
    // (its records keep their values) and shows exactly the ticked fields; a field unticked before can
    // be ticked again.
    void reorderAndHide() {
        TMultiEditForm f;
        f.source.SetDataSet(&f.ds);
        f.Field("Code")->SetVisible(false);
        TfmNVXLayoutCampi dialog;
        dialog.SetDataSet(&f.ds, QString());
        TNVXCheckListBox* list = dialog.CheckList();
        list->setCurrentRow(2); // Born
        action(dialog, "acUp")->trigger();
        QCOMPARE(list->currentRow(), 1);
        action(dialog, "acDown")->trigger();
        action(dialog, "acDown")->trigger();
        QCOMPARE(dialog.ListedFields(),
                 (QStringList{"Name", "Age", "Active", "Born", "Notes", "Role", "RoleTitle", "Code"}));
        list->setCurrentRow(0);
        dialog.DropOn(4);  // Name and Notes swap
        dialog.DropOn(-1); // below the items: Name (now at 4) and the last swap
        dialog.DropOn(7);  // on itself: nothing
        QCOMPARE(dialog.ListedFields(),
                 (QStringList{"Notes", "Age", "Active", "Born", "Code", "Role", "RoleTitle", "Name"}));
        list->item(1)->setCheckState(Qt::Unchecked);
        list->item(4)->setCheckState(Qt::Checked);
        dialog.show();
        QTest::mouseClick(dialog.findChild<TNVXBitBtn*>(QStringLiteral("btPost")), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(mrOk));
        QStringList order;
        for (const auto& field : f.ds.Fields())
            order << field->FieldName();
        QCOMPARE(order, dialog.ListedFields());
        QVERIFY(!f.Field("Age")->Visible());
        QVERIFY(f.Field("Code")->Visible());
        QCOMPARE(f.Field("Age")->AsInteger(), 31);
        QCOMPARE(f.Field("Name")->AsString(), QStringLiteral("Ann"));
        QCOMPARE(f.Field("RoleTitle")->AsString(), QStringLiteral("Guard"));
        f.ds.Next();
        QCOMPARE(f.Field("Name")->AsString(), QStringLiteral("Bob"));
        QCOMPARE(f.Field("Role")->AsString(), QStringLiteral("F"));
    }

    // Cancel changes nothing; ExecuteLayoutCampi answers whether the user confirmed.
    void cancel() {
        TMultiEditForm f;
        f.source.SetDataSet(&f.ds);
        TModalCloser closer([](QDialog& dialog) {
            auto& campi = static_cast<TfmNVXLayoutCampi&>(dialog);
            campi.CheckList()->setCurrentRow(1);
            campi.MoveUp();
            campi.CheckList()->item(0)->setCheckState(Qt::Unchecked);
            QTest::mouseClick(campi.findChild<TNVXBitBtn*>(QStringLiteral("btCancel")), Qt::LeftButton);
        });
        QVERIFY(!ExecuteLayoutCampi(&f.ds, 40, 40, QString()));
        QVERIFY(closer.Acted());
        QCOMPARE(f.ds.Fields()[0]->FieldName(), QStringLiteral("Name"));
        QVERIFY(f.Field("Age")->Visible());
    }
};

QTEST_MAIN(TestFNVXLayoutCampi)
#include "tst_FNVXLayoutCampiVCL.moc"
