/*
 * Tests a data-bound form in which one dataset feeds, through one data source, both a grid and a
 * panel of edit controls. PlayersPage fills the dataset, lays out both views and only then
 * attaches them, so they start with fields, rows and layout in place. The tests drive the page
 * with simulated clicks and keys, then compare what the controls show with what the dataset holds.
 * Each test builds its own page, so an edit made in one can't reach the other. Pictures are saved
 * along the way when an environment variable names a folder.
 */
#include "databinding/controls/FNVXLayoutCampiVCL.h"
#include "databinding/controls/NVXDBCtrls.h"
#include "databinding/controls/NVXDBCtrlsCheckBox.h"
#include "databinding/controls/NVXDBCtrlsCombo.h"
#include "databinding/grid/NVXDBGrid.h"
#include "databinding/controls/NVXLayoutControls.h"

#include "common/PinnedSettings.h"
#include "controls/edits/NVXCheckLst.h"
#include "databinding/fields/NVFields.h"
#include "platform/DateTime.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"

#include <QDir>
#include <QHBoxLayout>
#include <QTest>

namespace {

// A players page as the record forms build it: a grid of the players on the left, the edit panel of
// the current player on the right, laid out by lines; a dozen fields of every usual kind.
struct PlayersPage {
    // Declared first, so the settings are in place before the dataset and the widgets are built,
    // and are destroyed after them.
    ScopedFormatSettings settings{PinnedSettings(u'.')};
    TClientDataSet ds;
    TDataSource source;
    QWidget form;
    // Grid and panel become children of form in the constructor, and form deletes them. They must
    // stay on the heap and need no delete here.
    TNVXDbGrid* grid;
    TNVXDBMultiEdit* panel;

    PlayersPage() : grid(new TNVXDbGrid), panel(new TNVXDBMultiEdit) {
        ds.setObjectName(QStringLiteral("exPlayers"));
        ds.AddField<TNVIntegerField>(QStringLiteral("Number"))->SetDisplayWidth(3);
        auto* name = ds.AddField<TNVStringField>(QStringLiteral("Name"));
        name->SetSize(20);
        name->SetRequired(true);
        ds.AddField<TNVStringField>(QStringLiteral("Surname"))->SetSize(20);
        // The record stores a one-letter code while the combo box shows its description: a row
        // holding "F" reads "Forward" in the panel.
        auto* role = ds.AddField<TNVStringField>(QStringLiteral("Role"));
        role->SetSize(1);
        role->SetExtFieldType(xftComboBox);
        TStringList values, descriptions;
        // The two lists are parallel, matched by position: "G" at index 0 goes with "Guard" at
        // index 0. Only the first pair names its type; the braces after it take the same one.
        for (const auto& [value, description] :
             {std::pair{"G", "Guard"}, {"F", "Forward"}, {"C", "Center"}}) {
            values.Add(QString::fromLatin1(value));
            descriptions.Add(QString::fromLatin1(description));
        }
        role->SetAllowedValues(values);
        role->SetAllowedValueDescriptions(descriptions);
        ds.AddField<TNVDateField>(QStringLiteral("Born"))->SetDisplayWidth(10);
        ds.AddField<TNVFloatField>(QStringLiteral("Height"))->SetDisplayWidth(6);
        ds.AddField<TNVIntegerField>(QStringLiteral("Weight"))->SetDisplayWidth(4);
        ds.AddField<TNVBooleanField>(QStringLiteral("Active"));
        ds.AddField<TNVBooleanField>(QStringLiteral("Captain"));
        auto* team = ds.AddField<TNVStringField>(QStringLiteral("Team"));
        team->SetSize(15);
        ds.AddField<TNVStringField>(QStringLiteral("Nation"))->SetSize(12);
        ds.AddField<TNVMemoField>(QStringLiteral("Notes"))->SetDisplayWidth(60);
        ds.CreateDataSet();
        // The order matters: the tests address rows by position, so 0 is Ann, 1 is Bea and 2 is
        // Cleo.
        const struct {
            int number;
            const char *name, *surname, *role;
            int year;
            double height;
            int weight;
            bool active;
        } rows[] = {{4, "Ann", "Rossi", "G", 1995, 1.74, 64, true},
                    {7, "Bea", "Conti", "F", 1998, 1.83, 71, true},
                    {12, "Cleo", "Marino", "C", 2001, 1.92, 80, false}};
        for (const auto& r : rows) {
            ds.Append();
            Field("Number")->SetAsInteger(r.number);
            Field("Name")->SetAsString(QString::fromLatin1(r.name));
            Field("Surname")->SetAsString(QString::fromLatin1(r.surname));
            Field("Role")->SetAsString(QString::fromLatin1(r.role));
            Field("Born")->SetAsDateTime(DateTime::EncodeDate(r.year, 3, 14));
            Field("Height")->SetAsFloat(r.height);
            Field("Weight")->SetAsInteger(r.weight);
            Field("Active")->SetAsBoolean(r.active);
            // True for Ann alone, so Bea starts unticked and a single click on her box must make
            // the field true.
            Field("Captain")->SetAsBoolean(r.number == 4);
            Field("Team")->SetAsString(QStringLiteral("Orvane Lions"));
            Field("Nation")->SetAsString(QStringLiteral("Italy"));
            Field("Notes")->SetAsString(QStringLiteral("Reads the pick and roll early."));
            ds.Post();
        }
        // The appends leave the cursor on the last row. Going back to the first is what lets a
        // test expect "Ann" on opening.
        ds.First();
        // Comes after the loop because the loop itself writes Team in every row.
        team->SetReadOnly(true);
        source.SetDataSet(&ds);
        // Font and form size are both fixed because the space each control needs, and so what fits
        // across the panel, depends on them.
        form.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        grid->setObjectName(QStringLiteral("grPlayers"));
        grid->setParent(&form);
        grid->CreateStandardLayoutForFields(QStringLiteral("Number;Name;Surname"), u';');
        panel->setObjectName(QStringLiteral("mePlayer"));
        panel->setParent(&form);
        // One line for each of the dataset's twelve fields, joined by line breaks into one text.
        // The count of 12 edit controls in the tests has to change along with the set of fields.
        panel->SetCustomLayoutText(QStringList{
            "Number|3|0|12|1|\"Number\"|LeftMiddle|11|RightJustify",
            "Role|10|+0|12|1|\"Role\"|LeftMiddle|11|RightJustify",
            "Name|20|+0|12|1|\"Name\"|LeftMiddle|11|RightJustify",
            "Surname|20|+0|12|1|\"Surname\"|LeftMiddle|11|RightJustify",
            "Born|-1|+0|12|1|\"Born\"|LeftMiddle|11|RightJustify",
            "Nation|12|+0|12|1|\"Nation\"|LeftMiddle|11|RightJustify",
            "Height|8|0|46|1|\"Height\"|LeftMiddle|9|RightJustify",
            "Weight|6|+0|46|1|\"Weight\"|LeftMiddle|9|RightJustify",
            "Team|15|+0|46|1|\"Team\"|LeftMiddle|9|RightJustify",
            "Active|-1|+0|46|1|\"Active\"",
            "Captain|-1|+0|46|1|\"Captain\"",
            "Notes|51|7|12|3|\"Notes\"|LeftMiddle|11|RightJustify",
        }
                                       .join(u'\n'));
        auto* layout = new QHBoxLayout(&form);
        // The stretch factors share the width 2 to 5: of 1000 pixels about 286 go to the grid and
        // 714 to the panel, before margins and minimum sizes.
        layout->addWidget(grid, 2);
        layout->addWidget(panel, 5);
        form.resize(1000, 330);
        grid->SetDataSource(&source);
        panel->SetDataSource(&source);
    }
    // Detaches the dataset while all the members still exist. After this body they go in reverse
    // order: form with its widgets, then source, then ds.
    ~PlayersPage() { source.SetDataSet(nullptr); }
    PlayersPage(const PlayersPage&) = delete;
    PlayersPage& operator=(const PlayersPage&) = delete;

    TField* Field(const char* name) { return ds.FieldByName(QString::fromLatin1(name)); }
    QWidget* Control(const char* field) {
        return panel->GetEditControlByFieldName(QString::fromLatin1(field));
    }
    // Gives null when the field's control is not a line edit, as with a check box, and the tests
    // use the result unchecked. Ask only for fields edited as plain text.
    QLineEdit* Edit(const char* field) { return qobject_cast<QLineEdit*>(Control(field)); }

    // A failing QVERIFY leaves just this helper. The test is marked as failed, but its caller
    // carries on with the next statement.
    void Show() {
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }
    // Rows count from 0. The click goes to the viewport, since that is where an item view receives
    // its mouse events, and lands in the middle of the row's Name cell, column 1.
    void ClickRow(int row) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 1)).center());
    }
    // Does nothing unless the variable is set, so an ordinary run writes no pictures. The folder
    // must already exist, as saving doesn't create it, and the extension of the name picks the
    // image format.
    void Render(QWidget* widget, const char* name) {
        const QString dir = qEnvironmentVariable("COURTLOG_RENDER_DIR");
        if (!dir.isEmpty()) QVERIFY(widget->grab().save(QDir(dir).filePath(QString::fromLatin1(name))));
    }
};

} // namespace

class TestNVXLayoutPlayersPage : public QObject {
    Q_OBJECT
private slots:
    // The grid moves the panel's record; what is typed and ticked in the panel is in the record the
    // grid shows once the grid posts it on leaving the row.
    void gridAndPanel() {
        PlayersPage p;
        p.Show();
        QCOMPARE(p.panel->EditControlCount(), 12);
        QCOMPARE(p.Edit("Name")->text(), QStringLiteral("Ann"));
        p.ClickRow(1);
        QCOMPARE(p.Edit("Name")->text(), QStringLiteral("Bea"));
        QCOMPARE(qobject_cast<TNVXDBComboBox*>(p.Control("Role"))->ShownText(), QStringLiteral("Forward"));
        // A missing property would also read as false below. Testing for null first tells a
        // control without the property from one where it is off.
        QVERIFY(!p.Control("Team")->property("ReadOnly").isNull());
        QVERIFY(p.Control("Team")->property("ReadOnly").toBool());

        QLineEdit* surname = p.Edit("Surname");
        surname->setFocus(Qt::TabFocusReason);
        // With all the text selected, the typed name replaces "Conti" instead of being added to
        // it.
        surname->selectAll();
        QTest::keyClicks(surname, "Bianchi");
        QTest::keyClick(surname, Qt::Key_Tab);
        // After Tab the typed text is already in the field, but the record is still being edited:
        // leaving a control doesn't post it.
        QCOMPARE(p.ds.State(), dsEdit);
        QCOMPARE(p.Field("Surname")->AsString(), QStringLiteral("Bianchi"));
        auto* captain = qobject_cast<TNVXDBCheckBox*>(p.Control("Captain"));
        // Aimed 8 pixels from the left edge, at the box itself, because the middle of a wide
        // control may lie beyond both box and caption.
        QTest::mouseClick(captain, Qt::LeftButton, {}, QPoint(8, captain->height() / 2));
        QVERIFY(p.Field("Captain")->AsBoolean());

        p.grid->setFocus(Qt::MouseFocusReason);
        p.ClickRow(2);
        // Browse state shows only that the edit has ended. That it was posted and not cancelled is
        // proved by going back to row 1 and finding both changes there.
        QCOMPARE(p.ds.State(), dsBrowse);
        QCOMPARE(p.Edit("Name")->text(), QStringLiteral("Cleo"));
        p.ClickRow(1);
        QCOMPARE(p.Edit("Surname")->text(), QStringLiteral("Bianchi"));
        QVERIFY(qobject_cast<TNVXDBCheckBox*>(p.Control("Captain"))->isChecked());
        // Column 2 is Surname, the third name given to CreateStandardLayoutForFields.
        QCOMPARE(p.grid->model()->index(1, 2).data().toString(), QStringLiteral("Bianchi"));
        p.Render(&p.form, "PlayersPage.png");
    }

    // The same panel flowing along lines, and the field-layout dialog over its dataset.
    void otherArrangementAndDialog() {
        PlayersPage p;
        p.panel->SetLayout(meHorizontal);
        p.Show();
        QCOMPARE(p.panel->EditControlCount(), 12);
        for (int i = 0; i < p.panel->EditControlCount(); ++i) {
            const QWidget* control = p.panel->GetEditControl(i);
            // The right edge of a QRect is left + width - 1, so a control flush with the border of
            // a 700 pixel viewport has 699 and passes; one pixel more fails. The message names the
            // control.
            QVERIFY2(control->geometry().right() < p.panel->viewport()->width(),
                     qPrintable(control->objectName()));
        }
        p.Render(p.panel, "PlayersPanelHorizontal.png");
        // Lives on the stack although form is its parent. Being declared after the page it is
        // destroyed first and removes itself from form, so it isn't deleted twice.
        TfmNVXLayoutCampi dialog(&p.form);
        dialog.SetDataSet(&p.ds, QString());
        dialog.CheckList()->setCurrentRow(2);
        // Items count from 0, so this unticks the tenth entry. The picture then holds a current
        // row and an unticked one.
        dialog.CheckList()->item(9)->setCheckState(Qt::Unchecked);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        p.Render(&dialog, "LayoutCampi.png");
    }
};

QTEST_MAIN(TestNVXLayoutPlayersPage)
#include "tst_NVXLayoutPlayersPage.moc"
