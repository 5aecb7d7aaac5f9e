#include "databinding/controls/NVXLayoutControls.h"

#include "DBCtrlsForm.h"
#include "LayoutResolver.h"
#include "MultiEditForm.h"
#include "controls/FakeImageProvider.h"
#include "common/ErrorRecorder.h"
#include "common/ModalCloser.h"
#include "controls/edits/NVXBoundLabel.h"
#include "controls/edits/NVXCheckLst.h"
#include "databinding/controls/FNVXLayoutCampiVCL.h"
#include "databinding/fields/NVDictionary.h"
#include "databinding/controls/NVXDBCtrls.h"
#include "databinding/controls/NVXDBCtrlsButton.h"
#include "databinding/controls/NVXDBCtrlsCheckBox.h"
#include "databinding/controls/NVXDBCtrlsCombo.h"
#include "databinding/controls/NVXDBCtrlsCurrency.h"
#include "databinding/controls/NVXDBCtrlsLookup.h"
#include "databinding/controls/NVXDBCtrlsMemo.h"
#include "databinding/controls/NVXDBBlobPanel.h"

#include <QGroupBox>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QStringList PlayerLines = {
    "Name|20|0|12|1|\"Name\"|LeftMiddle|11|RightJustify",
    "Age|4|+0|12|1|\"Age\"|LeftMiddle|11|RightJustify",
    "Born|-1|+0|12|1|\"Born\"|LeftMiddle|11|RightJustify",
    "RoleTitle|12|+0|12|1|\"Role\"|LeftMiddle|11|RightJustify",
    "Notes|40|+0|12|3|\"Notes\"|LeftMiddle|11|RightJustify",
    "Active|-1|0|40|1|\"Active\"",
};

// A dataset that publishes the class of its records, as the library's exposers do.
class TClassedDataSet : public TClientDataSet {
    Q_OBJECT
    Q_PROPERTY(QString NVClassName READ NVClassName)
public:
    QString NVClassName() const { return QStringLiteral("TQXPlayer"); }
};

QString className(const QWidget* w) {
    return QString::fromLatin1(w->metaObject()->className());
}

QColor baseOf(const QWidget* w) {
    return w->palette().color(QPalette::Base);
}

} // namespace

class TestNVXLayoutControls : public QObject {
    Q_OBJECT
private slots:
    // From layout lines: one control per line naming a field, of the class the field asks for, at the
    // line's column and row; fields without a line get nothing and are listed as excluded.
    void customLayout() {
        TMultiEditForm f;
        f.Bind(PlayerLines);
        QCOMPARE(f.panel->EditControlCount(), 6);
        const struct {
            const char* field;
            const char* cls;
            QList<int> cell;
        } expected[] = {
            {"Name", "TNVXDBEdit", {12, 0, 20, 1}},
            {"Age", "TNVXDBCurrencyEdit", {12, 1, 4, 1}},
            // a date: its 10 columns, the offset 2 and the button's 3
            {"Born", "TNVXDBButtonEdit", {12, 2, 15, 1}},
            {"Active", "TNVXDBCheckBox", {40, 0, -1, -1}},
            {"RoleTitle", "TNVXDBLookupComboBox", {12, 3, 12, 1}},
            {"Notes", "TNVXDBMemo", {12, 4, 40, 3}},
        };
        for (const auto& e : expected) {
            QWidget* control = f.Control(e.field);
            QVERIFY2(control, e.field);
            QCOMPARE(className(control), QString::fromLatin1(e.cls));
            QCOMPARE(control->objectName(), QString::fromLatin1(e.field));
            QList<int> cell = f.Cell(control);
            if (e.cell[2] < 0) cell[2] = cell[3] = -1; // sized to its caption
            QCOMPARE(cell, e.cell);
        }
        QCOMPARE(f.panel->ColumnPixels(), 10);
        QCOMPARE(f.panel->ExcludedFields(), QStringLiteral("Role;Code;"));
        // three rows: their heights and the two spacings between them
        QCOMPARE(f.Control("Notes")->height(), 3 * f.panel->RowPixels() + 2 * f.panel->VertPixelSpacing());
        auto* name = static_cast<TNVXDBEdit*>(f.Control("Name"));
        QCOMPARE(name->BoundCaption(), QStringLiteral("Name"));
        QCOMPARE(name->BoundLabel()->LabelPosition(), lpLeftMiddle);
        QCOMPARE(name->BoundLabel()->width(), 10 * f.panel->ColumnPixels());
        QVERIFY(name->BoundLabel()->geometry().right() < name->geometry().left());
        QCOMPARE(static_cast<TNVXDBCheckBox*>(f.Control("Active"))->text(), QStringLiteral("Active"));
        QCOMPARE(name->text(), QStringLiteral("Ann"));
        QCOMPARE(f.panel->EditAreaHeight(), f.Control("Notes")->geometry().bottom() + 1 + f.panel->Margin());
    }

    // Captions translated after the arrangement make room for themselves: a caption wider than its
    // column moves its column (and the columns right of it) right, a check box grows to its caption,
    // and the edit area holds them all.
    void translatedCaptionsMakeRoom() {
        TMultiEditForm f;
        // the box on the left, its caption growing to the right, as the program's pages have them
        f.Field("Active")->SetAlignment(Qt::AlignCenter);
        f.Bind({"Name|20|0|12|1|\"Name\"|LeftMiddle|11|RightJustify",
                "Age|4|+0|12|1|\"Age\"|LeftMiddle|11|RightJustify",
                "Role|5|0|40|1|\"Role\"|LeftMiddle|6|RightJustify",
                "Active|-1|+1|12|1|\"Active\"|LeftMiddle|0|LeftJustify"});
        f.Show();
        const auto edit = [&f](const char* field) {
            return dynamic_cast<TNVXBoundLabelOwner*>(f.Control(field));
        };
        const int roleLeft = f.Control("Role")->x();
        edit("Name")->SetBoundCaption(QStringLiteral("Nome e cognome del giocatore"));
        edit("Role")->SetBoundCaption(QStringLiteral("Ruolo in campo"));
        static_cast<TNVXDBCheckBox*>(f.Control("Active"))
            ->SetCaption(QStringLiteral("Giocatore attivo nella squadra per tutta la stagione"));
        f.panel->FitCaptions();

        for (const char* field : {"Name", "Age", "Role"}) {
            const TNVXBoundLabel* label = edit(field)->BoundLabel();
            QVERIFY2(label->width() >= label->sizeHint().width(), field);
            QVERIFY2(label->geometry().right() < f.Control(field)->x(), field);
            QVERIFY2(label->x() >= 0, field);
        }
        // the first column keeps its controls one above the other; the second stays right of it
        QCOMPARE(f.Control("Age")->x(), f.Control("Name")->x());
        QCOMPARE(f.Control("Active")->x(), f.Control("Name")->x());
        QVERIFY(f.Control("Role")->x() > roleLeft);
        QVERIFY(edit("Role")->BoundLabel()->x() > f.Control("Name")->geometry().right());
        QWidget* active = f.Control("Active");
        QVERIFY(active->width() >= active->sizeHint().width());
        for (const char* field : {"Name", "Role", "Active"})
            QVERIFY2(f.panel->EditAreaWidth() > f.Control(field)->geometry().right(), field);
    }

    // Without layout lines the panel makes the standard layout of every field, captions on the left.
    void standardLayout() {
        TMultiEditForm f;
        f.Bind();
        QCOMPARE(f.panel->CustomLayout().ItemCount(), f.ds.FieldCount());
        QCOMPARE(f.panel->EditControlCount(), f.ds.FieldCount());
        QVERIFY(f.panel->ExcludedFields().isEmpty());
        auto* code = static_cast<TNVXDBEdit*>(f.Control("Code"));
        QCOMPARE(code->BoundLabel()->LabelPosition(), lpLeftMiddle);
        QVERIFY(f.Cell(f.Control("Age"))[1] > f.Cell(f.Control("Name"))[1]);
    }

    // The four flowing arrangements in columns and rows (a caption row above each control; a column is
    // 10 pixels, a row 22): one line, one column, lines wrapping at the panel's width and before the
    // memo, columns wrapping at its height. Widths with the offset 2: Name 22, Age 6, Born 15 (with its
    // button), Active 7, Notes 16 x 3 (the square of its 60 characters), Role 7, RoleTitle 15 (a list),
    // Code 8.
    void arrangements_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<QPoint>>("cells");
        QTest::newRow("single line") << int(meSingleLine) << QSize(520, 360)
                                     << QList<QPoint>{{0, 1},  {23, 1}, {30, 1}, {46, 1},
                                                      {54, 1}, {71, 1}, {79, 1}, {95, 1}};
        QTest::newRow("single column")
            << int(meSingleColumn) << QSize(520, 360)
            << QList<QPoint>{{0, 1}, {0, 3}, {0, 5}, {0, 7}, {0, 9}, {0, 13}, {0, 15}, {0, 17}};
        // (46 + 7 + 4) columns pass 518 pixels; the memo starts a line; Code passes again
        QTest::newRow("horizontal") << int(meHorizontal) << QSize(520, 360)
                                    << QList<QPoint>{{0, 1}, {23, 1}, {30, 1}, {0, 3},
                                                     {0, 5}, {17, 5}, {25, 5}, {0, 9}};
        // (7 + 1 + 1 + 1) rows pass 198 pixels
        QTest::newRow("vertical") << int(meVertical) << QSize(520, 200)
                                  << QList<QPoint>{{0, 1},  {0, 3},  {0, 5},  {23, 1},
                                                   {23, 3}, {40, 1}, {40, 3}, {40, 5}};
    }
    void arrangements() {
        QFETCH(int, layout);
        QFETCH(QSize, size);
        QFETCH(QList<QPoint>, cells);
        TMultiEditForm f;
        f.panel->resize(size);
        f.Bind({}, TNVXMultiEditLayout(layout));
        QCOMPARE(f.panel->EditControlCount(), f.ds.FieldCount());
        QList<QPoint> placed;
        for (int i = 0; i < f.panel->EditControlCount(); ++i) {
            const QList<int> cell = f.Cell(f.panel->GetEditControl(i));
            placed.append(QPoint(cell[0], cell[1]));
        }
        QCOMPARE(placed, cells);
        // captions above, left-aligned, one pixel away
        auto* name = static_cast<TNVXDBEdit*>(f.Control("Name"));
        QCOMPARE(name->BoundLabel()->LabelPosition(), lpTopLeft);
        QCOMPARE(name->BoundLabel()->geometry().bottom() + 2, name->geometry().top());
    }

    // Colours: required fields take the required colour, fields that cannot be edited the read-only
    // colour and leave the tab order; a read-only panel colours them all and gives them back after.
    void colours() {
        TMultiEditForm f;
        f.panel->SetRequiredFieldColor(clYellow);
        f.panel->SetReadOnlyFieldColor(clSilver);
        f.panel->SetEditFieldColor(clAqua);
        f.Bind(PlayerLines + QStringList{"Code|6|7|12|1|\"Code\""});
        const QColor yellow(255, 255, 0), silver(192, 192, 192), aqua(0, 255, 255);
        QCOMPARE(baseOf(f.Control("Name")), yellow);
        QCOMPARE(baseOf(f.Control("Age")), aqua);
        QCOMPARE(baseOf(f.Control("Code")), silver);
        QCOMPARE(f.Control("Code")->focusPolicy(), Qt::ClickFocus);
        QVERIFY(f.Control("Code")->property("ReadOnly").toBool());
        // the calculated lookup is never editable
        QCOMPARE(baseOf(f.Control("RoleTitle")), silver);
        QVERIFY(static_cast<TNVXDBEdit*>(f.Control("Name"))->BoundLabel()->font().bold() ==
                NVXTypes::IsCustomStyleActive());
        f.panel->SetReadOnly(true);
        for (const char* name : {"Name", "Age", "Born", "Notes"}) {
            QCOMPARE(baseOf(f.Control(name)), silver);
            QVERIFY(!(f.Control(name)->focusPolicy() & Qt::TabFocus));
        }
        f.panel->SetReadOnly(false);
        QCOMPARE(baseOf(f.Control("Name")), yellow);
        QVERIFY(f.Control("Name")->focusPolicy() & Qt::TabFocus);
        QVERIFY(!f.Control("Name")->property("ReadOnly").toBool());
    }

    // Typing in a control edits the record; leaving hands the text to the field.
    void typingEditsTheRecord() {
        TMultiEditForm f;
        f.Bind(PlayerLines);
        f.Show();
        QWidget* name = f.Control("Name");
        name->setFocus(Qt::TabFocusReason);
        QTest::keyClick(name, Qt::Key_End);
        QTest::keyClicks(name, "ie");
        QCOMPARE(f.ds.State(), dsEdit);
        f.other->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(f.Field("Name")->AsString(), QStringLiteral("Annie"));
        QTest::mouseClick(f.Control("Active"), Qt::LeftButton);
        QCOMPARE(f.Field("Active")->AsBoolean(), false);
        f.ds.Post();
        f.ds.Next();
        QCOMPARE(static_cast<QLineEdit*>(name)->text(), QStringLiteral("Bob"));
    }

    // Enter and exit are reported per control with its field; a button edit's button goes to the
    // panel's handler with its field.
    void events() {
        TMultiEditForm f;
        f.Bind(PlayerLines + QStringList{"Role|5|7|12|1|\"Code\""});
        QStringList log;
        f.panel->OnControlEnter = [&](QObject* sender, TField* field) {
            log << QStringLiteral("enter %1 %2").arg(sender->objectName(), field->FieldName());
        };
        f.panel->OnControlExit = [&](QObject*, TField* field) { log << "exit " + field->FieldName(); };
        QList<TField*> clicked;
        f.panel->SetOnButtonEditClick([&](QObject*, TField* field) { clicked << field; });
        f.Show();
        f.Control("Name")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.Control("Name"), Qt::Key_Tab);
        f.other->setFocus(Qt::MouseFocusReason);
        QCOMPARE(log, (QStringList{"enter Name Name", "exit Name", "enter Age Age", "exit Age"}));
        // a reference field's button edit (the flag says so) routes its button
        TMultiEditForm g;
        g.panel->OnIsReferenceField = [](QObject*, TField* field, bool& flag) {
            flag = field->FieldName() == QStringLiteral("Role");
        };
        g.panel->SetOnButtonEditClick([&](QObject*, TField* field) { clicked << field; });
        g.Bind(PlayerLines + QStringList{"Role|5|7|12|1|\"Code\""});
        auto* role = qobject_cast<TNVXDBButtonEdit*>(g.Control("Role"));
        QVERIFY(role);
        QCOMPARE(role->ButtonEditStyle(), besEllipsis);
        role->ButtonClick();
        QCOMPARE(clicked, QList<TField*>{g.Field("Role")});
        // a date's button keeps its picker
        QCOMPARE(static_cast<TNVXDBButtonEdit*>(g.Control("Born"))->ButtonEditStyle(), besDate);
    }

    // Focus by field finds controls inside group boxes too; the first control takes the focus on a
    // click between the controls.
    void focusAndGroups() {
        TMultiEditForm f;
        f.Bind({"Name|20|0|0|1", "Personal", "Age|4|0|0|1", "Born|-1|+0|0|1"});
        QCOMPARE(f.panel->EditControlCount(), 4);
        QVERIFY(!f.panel->GetEditControl(1));
        auto* group = qobject_cast<QGroupBox*>(f.panel->ControlList().at(1).data());
        QVERIFY(group);
        QCOMPARE(group->title(), QStringLiteral("Personal"));
        QCOMPARE(f.Control("Age")->parentWidget(), group);
        QVERIFY(group->geometry().top() > f.Control("Name")->geometry().bottom());
        f.Show();
        QVERIFY(f.panel->SetFocusByFieldName(QStringLiteral("born")));
        QCOMPARE(f.panel->GetFocusedField(), f.Field("Born"));
        f.other->setFocus();
        QTest::mouseClick(f.panel->Canvas(), Qt::LeftButton, {}, QPoint(500, 300));
        QCOMPARE(f.panel->GetFocusedEditControl(), f.Control("Name"));
        QVERIFY(!f.panel->SetFocusEditControl(4, false));
    }

    // A combo box shows the allowed values' descriptions only when there is one per value; a field the
    // layout hides takes no place; detaching the dataset clears the layout.
    void comboHiddenDetach() {
        TMultiEditForm f;
        auto* role = static_cast<TNVStringField*>(f.Field("Role"));
        role->SetExtFieldType(xftComboBox);
        TStringList values;
        for (const char* v : {"G", "F", "C"})
            values.Add(QString::fromLatin1(v));
        role->SetAllowedValues(values);
        TStringList descriptions;
        descriptions.Add(QStringLiteral("Guard"));
        descriptions.Add(QStringLiteral("Forward"));
        role->SetAllowedValueDescriptions(descriptions);
        f.Bind({"Name|20|0|0|1", "Role|8|+0|0|1"});
        auto* combo = qobject_cast<TNVXDBComboBox*>(f.Control("Role"));
        QVERIFY(combo);
        QCOMPARE(combo->Items(), (QStringList{"G", "F", "C"}));
        descriptions.Add(QStringLiteral("Center"));
        role->SetAllowedValueDescriptions(descriptions);
        f.panel->RefreshLayout();
        QCOMPARE(combo->Items(), (QStringList{"Guard", "Forward", "Center"}));
        QCOMPARE(combo->Values(), (QStringList{"G", "F", "C"}));
        f.Show();
        f.Field("Name")->SetVisible(false);
        QVERIFY(!f.Control("Name")->isVisible());
        QVERIFY(f.Control("Role")->isVisible());
        f.panel->SetDataSource(nullptr);
        QCOMPARE(f.panel->EditControlCount(), 0);
        QCOMPARE(f.panel->CustomLayout().Count(), 0);
    }

    // The default dictionary's stored edit layout of the dataset's class stands in for the standard
    // one; saving stores the panel's lines as an edit layout ("M"), under its own layout name when it
    // has one.
    void dictionaryLayouts() {
        TLayoutResolver resolver;
        TNVDictionary dictionary;
        dictionary.SetDictionaryResolver(&resolver);
        dictionary.SetIsDefault(true);
        resolver.Layouts[QStringLiteral("TQXPlayer_M")] = QStringLiteral("Age|4|0|0|1\nName|20|+0|0|1");
        TClassedDataSet ds;
        ds.AddField<TNVStringField>(QStringLiteral("Name"))->SetSize(20);
        ds.AddField<TNVIntegerField>(QStringLiteral("Age"));
        ds.CreateDataSet();
        TDataSource source;
        source.SetDataSet(&ds);
        TNVXDBMultiEdit panel;
        panel.SetDataSource(&source);
        QCOMPARE(panel.CustomLayout().Lines(), (QStringList{"Age|4|0|0|1", "Name|20|+0|0|1"}));
        QCOMPARE(panel.GetEditControl(0)->objectName(), QStringLiteral("Age"));
        panel.SetLayoutName(QStringLiteral("Short"));
        panel.SaveDictionaryLayout();
        QCOMPARE(resolver.Layouts.value(QStringLiteral("Short")), panel.CustomLayout().Text());
        QCOMPARE(resolver.Saved, (QList<QStringList>{{"TQXPlayer", "Short", "M"}}));
        QVERIFY(panel.LoadDictionaryLayout());
        dictionary.SetIsDefault(false);
        QVERIFY(!panel.LoadDictionaryLayout());
        panel.SetDataSource(nullptr);
    }

    // "Change fields layout": the menu of the panel's background, and Ctrl+Del on the panel itself (an
    // edit keeps its own). The dialog's order and ticks come back as the panel's controls; an edited
    // record is posted first.
    // An Id is typed in capitals and no longer than its display width; the other fields type in
    // their own case, as long as their display width.
    void charCaseAndLength() {
        ScopedFormatSettings settings{PinnedSettings(u'.')};
        TClientDataSet ds;
        auto* id = ds.AddField<TNVStringField>(QStringLiteral("Id"));
        id->SetSize(32);
        id->SetDisplayWidth(6);
        auto* nick = ds.AddField<TNVStringField>(QStringLiteral("Nick"));
        nick->SetSize(20);
        nick->SetCharCase(ccUpperCase);
        auto* name = ds.AddField<TNVStringField>(QStringLiteral("Name"));
        name->SetSize(20);
        name->SetDisplayWidth(5);
        ds.CreateDataSet();
        ds.Append();
        ds.Post();
        TDataSource source;
        source.SetDataSet(&ds);
        QWidget form;
        form.resize(420, 200);
        auto* panel = new TNVXDBMultiEdit(&form);
        panel->setGeometry(0, 0, 420, 200);
        panel->SetDataSource(&source);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const struct {
            const char* field;
            const char* typed;
            const char* shown;
            TEditCharCase charCase;
        } cases[] = {{"Id", "ab12cdef9", "AB12CD", ecUpperCase},
                     {"Nick", "joe", "JOE", ecUpperCase},
                     {"Name", "annabel", "annab", ecNormal}};
        for (const auto& c : cases) {
            auto* edit =
                qobject_cast<TNVXDBEdit*>(panel->GetEditControlByFieldName(QString::fromLatin1(c.field)));
            QVERIFY2(edit, c.field);
            QCOMPARE(edit->property("CharCase").value<TEditCharCase>(), c.charCase);
            edit->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(edit, c.typed);
            QCOMPARE(edit->text(), QString::fromLatin1(c.shown));
        }
        // arranging again (a change of the read-only state) keeps the Id in capitals
        panel->SetReadOnly(true);
        panel->SetReadOnly(false);
        QCOMPARE(panel->GetEditControlByFieldName(QStringLiteral("Id"))
                     ->property("CharCase")
                     .value<TEditCharCase>(),
                 ecUpperCase);
    }

    // New panels take the program's defaults for reference buttons and number boxes. A panel has a
    // lowered bevel in a single border, none under the shell's flat bevels, and shows a picture behind
    // its controls when given one.
    void defaultsAndLook() {
        {
            const TNVXDBMultiEdit panel;
            QVERIFY(!panel.UseReferenceButtons());
            QVERIFY(panel.NumberBoxEditorOptions().IsEmpty());
            QCOMPARE(panel.BevelOuter(), bvLowered);
            QCOMPARE(panel.BevelInner(), bvNone);
            QCOMPARE(panel.BorderStyle(), bsSingle);
            QCOMPARE(panel.frameShape(), QFrame::Panel);
            QCOMPARE(panel.frameShadow(), QFrame::Sunken);
        }
        NVXLayoutControls::SetDefaultUseReferenceButtons(true);
        NVXLayoutControls::SetDefaultNumberBoxEditorOptions({nbInteger, nbCurrency});
        NVXTypes::SetFlatBevels(true);
        {
            TNVXDBMultiEdit panel;
            QVERIFY(panel.UseReferenceButtons());
            QCOMPARE(panel.NumberBoxEditorOptions(), (TNumberBoxEditorOptions{nbInteger, nbCurrency}));
            QCOMPARE(panel.BevelOuter(), bvNone);
            panel.SetBevelInner(bvRaised);
            QCOMPARE(panel.BevelInner(), bvNone);
            QCOMPARE(panel.frameShape(), QFrame::Box);
        }
        NVXLayoutControls::SetDefaultUseReferenceButtons(false);
        NVXLayoutControls::SetDefaultNumberBoxEditorOptions({});
        NVXTypes::SetFlatBevels(false);

        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("court.png"));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(picture));
        TNVXDBMultiEdit panel;
        panel.SetBackgroundBitmapfileName(picture);
        QCOMPARE(panel.BackgroundBitmapfileName(), picture);
        QVERIFY(panel.BackgroundBitmap());
        QCOMPARE(panel.BackgroundBitmap()->pixelColor(0, 0), QColor(Qt::red));
    }

    // The panel's icon list goes to every blob panel among its controls, made before or after it is
    // set, and leaves them when it is destroyed.
    void fontPictoListReachesTheBlobPanels() {
        TDBCtrlsForm f;
        auto* panel = new TNVXDBMultiEdit(&f.form);
        panel->setGeometry(0, 0, 300, 150);
        auto* first = new TFakeImageProvider({QStringLiteral("BTN_LOAD_FILE")});
        panel->SetFontPictoList(first);
        panel->SetDataSource(&f.source);
        auto* blob = qobject_cast<TNVDbBlob*>(panel->GetEditControlByFieldName(QStringLiteral("Photo")));
        QVERIFY(blob);
        QVERIFY(blob->FontPictoList() == first);
        TFakeImageProvider second({QStringLiteral("BTN_SAVE_FILE")});
        panel->SetFontPictoList(&second);
        QVERIFY(blob->FontPictoList() == &second);
        panel->SetFontPictoList(first);
        delete first;
        QVERIFY(!panel->FontPictoList());
        QVERIFY(!blob->FontPictoList());
    }

    void changeFieldsLayout() {
        TMultiEditForm f;
        f.Bind({}, meSingleColumn);
        f.Show();
        QCOMPARE(f.panel->LayoutMenu()->actions().size(), 1);
        QCOMPARE(f.panel->LayoutMenu()->actions().first()->text(), QStringLiteral("Change fields layout"));
        f.ds.Edit();
        f.Field("Age")->SetAsInteger(32);
        int changed = 0;
        f.panel->AfterLayoutChanged = [&](QObject*) { ++changed; };
        TModalCloser closer([](QDialog& dialog) {
            auto& campi = static_cast<TfmNVXLayoutCampi&>(dialog);
            TNVXCheckListBox* list = campi.CheckList();
            list->setCurrentRow(1); // Age
            campi.MoveUp();
            list->item(2)->setCheckState(Qt::Unchecked); // Born
            campi.Confirm();
        });
        f.Control("Name")->setFocus();
        QTest::keyClick(f.Control("Name"), Qt::Key_Delete, Qt::ControlModifier);
        QVERIFY(!closer.Acted());
        f.panel->setFocus();
        QTest::keyClick(f.panel, Qt::Key_Delete, Qt::ControlModifier);
        QVERIFY(closer.Acted());
        QCOMPARE(changed, 1);
        QCOMPARE(f.ds.State(), dsBrowse);
        QCOMPARE(f.Field("Age")->AsInteger(), 32);
        QCOMPARE(f.panel->GetEditControl(0)->objectName(), QStringLiteral("Age"));
        QCOMPARE(f.panel->GetEditControl(1)->objectName(), QStringLiteral("Name"));
        QVERIFY(!f.Control("Born")->isVisible());
        QCOMPARE(f.Cell(f.Control("Active"))[1], 5);
    }
};

QTEST_MAIN(TestNVXLayoutControls)
#include "tst_NVXLayoutControls.moc"
