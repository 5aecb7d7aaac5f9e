#pragma once

// A shown form with an edit panel over a players table: Name (string 20, required), Age (integer,
// width 4), Born (date, width 10), Active (Boolean), Notes (memo, width 60), Role (string 5) with its
// title looked up in a roles table (RoleTitle), Code (string 6, read-only). Rows: Ann 31 born 2 May
// 1995, active, "G"; Bob (only a name and "F"). Pinned font and regional settings; the panel is
// 520 x 360 and has no data source until Bind().

#include "common/PinnedSettings.h"
#include "RolesTable.h"
#include "databinding/fields/NVFields.h"
#include "databinding/fields/NVLayout.h"
#include "databinding/controls/NVXLayoutControls.h"
#include "platform/DateTime.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

struct TMultiEditForm {
    ScopedFormatSettings settings{PinnedSettings(u'.')};
    TClientDataSet roles;
    TClientDataSet ds;
    TDataSource source;
    QWidget form;
    TNVXDBMultiEdit* panel = nullptr;
    QLineEdit* other = nullptr;

    TMultiEditForm() {
        CreateRolesTable(roles);
        ds.setObjectName(QStringLiteral("cdsPlayers"));
        auto* name = ds.AddField<TNVStringField>(QStringLiteral("Name"));
        name->SetSize(20);
        name->SetRequired(true);
        ds.AddField<TNVIntegerField>(QStringLiteral("Age"))->SetDisplayWidth(4);
        ds.AddField<TNVDateField>(QStringLiteral("Born"))->SetDisplayWidth(10);
        ds.AddField<TNVBooleanField>(QStringLiteral("Active"));
        ds.AddField<TNVMemoField>(QStringLiteral("Notes"))->SetDisplayWidth(60);
        ds.AddField<TNVStringField>(QStringLiteral("Role"))->SetSize(5);
        TField* title = ds.AddField<TNVStringField>(QStringLiteral("RoleTitle"), fkLookup);
        title->SetSize(10);
        title->SetLookupDataSet(&roles);
        title->SetKeyFields(QStringLiteral("Role"));
        title->SetLookupKeyFields(QStringLiteral("Code"));
        title->SetLookupResultField(QStringLiteral("Title"));
        auto* code = ds.AddField<TNVStringField>(QStringLiteral("Code"));
        code->SetSize(6);
        code->SetReadOnly(true);
        ds.CreateDataSet();
        ds.Append();
        Field("Name")->SetAsString(QStringLiteral("Ann"));
        Field("Age")->SetAsInteger(31);
        Field("Born")->SetAsDateTime(DateTime::EncodeDate(1995, 5, 2));
        Field("Active")->SetAsBoolean(true);
        Field("Notes")->SetAsString(QStringLiteral("Quick first step."));
        Field("Role")->SetAsString(QStringLiteral("G"));
        ds.Post();
        ds.Append();
        Field("Name")->SetAsString(QStringLiteral("Bob"));
        Field("Role")->SetAsString(QStringLiteral("F"));
        ds.Post();
        ds.First();
        form.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        form.resize(540, 420);
        panel = new TNVXDBMultiEdit(&form);
        panel->setObjectName(QStringLiteral("meDetail"));
        panel->setGeometry(10, 10, 520, 360);
        other = new QLineEdit(&form);
        other->setObjectName(QStringLiteral("other"));
        other->setGeometry(10, 385, 100, 24);
    }
    ~TMultiEditForm() { source.SetDataSet(nullptr); }
    TMultiEditForm(const TMultiEditForm&) = delete;
    TMultiEditForm& operator=(const TMultiEditForm&) = delete;

    TField* Field(const char* name) { return ds.FieldByName(QString::fromLatin1(name)); }
    QWidget* Control(const char* field) {
        return panel->GetEditControlByFieldName(QString::fromLatin1(field));
    }

    // Gives the panel the data source, with the layout lines when there are any.
    void Bind(const QStringList& lines = {}, TNVXMultiEditLayout layout = meCustomLayout) {
        if (!lines.isEmpty()) panel->SetCustomLayoutText(lines.join(u'\n'));
        if (layout != meCustomLayout) panel->SetLayout(layout);
        source.SetDataSet(&ds);
        panel->SetDataSource(&source);
    }

    void Show() {
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }

    // A control's place in the panel's grid: column, row, width in columns, height in rows.
    QList<int> Cell(const QWidget* control) const {
        const int col = panel->ColumnPixels();
        const int row = panel->RowPixels() + panel->VertPixelSpacing();
        const QRect r = control->geometry();
        const int inner = panel->InnerMargin();
        return {(r.left() - panel->Margin() - inner) / col, (r.top() - panel->Margin()) / row,
                (r.width() + 2 * inner) / col, (r.height() + panel->VertPixelSpacing()) / row};
    }
};
