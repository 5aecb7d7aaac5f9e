#pragma once

// A shown form with a data grid over twenty players: Num (1 to 20), Name ("P01" ...), Done (even
// numbers ticked, 3 null), Amount (Num x 1.5), Flag ("T" for multiples of 5), Notes (a memo, two
// sentences), Tint (a colour field: pure red on record 2). Pinned font and regional settings (","
// decimals). The dataset is on its first record; the grid has the focus.

#include "common/PinnedSettings.h"
#include "databinding/fields/NVFields.h"
#include "databinding/grid/NVXDBGrid.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

template <class DataSet = TClientDataSet> struct TDBGridForm {
    ScopedFormatSettings settings{PinnedSettings(u',')};
    DataSet ds;
    TDataSource source;
    QWidget form;
    TNVXDbGrid* grid = nullptr;

    TDBGridForm() {
        ds.setObjectName(QStringLiteral("cds"));
        ds.template AddField<TNVIntegerField>(QStringLiteral("Num"));
        ds.template AddField<TNVStringField>(QStringLiteral("Name"))->SetSize(10);
        ds.template AddField<TNVBooleanField>(QStringLiteral("Done"));
        ds.template AddField<TNVFloatField>(QStringLiteral("Amount"));
        ds.template AddField<TNVStringField>(QStringLiteral("Flag"))->SetSize(1);
        ds.template AddField<TNVMemoField>(QStringLiteral("Notes"));
        auto* tint = ds.template AddField<TNVIntegerField>(QStringLiteral("Tint"));
        tint->SetForColor(true);
        tint->SetVisible(false);
        ds.CreateDataSet();
        for (int i = 1; i <= 20; ++i) {
            ds.Append();
            Field("Num")->SetAsInteger(i);
            Field("Name")->SetAsString(QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')));
            if (i != 3) Field("Done")->SetAsBoolean(i % 2 == 0);
            Field("Amount")->SetAsFloat(i * 1.5);
            Field("Flag")->SetAsString(i % 5 == 0 ? QStringLiteral("T") : QStringLiteral("F"));
            Field("Notes")->SetAsString(QStringLiteral("First words of a note. Then a second sentence."));
            if (i == 2) Field("Tint")->SetAsInteger(int(clRed));
            ds.Post();
        }
        ds.First();
        source.SetDataSet(&ds);
        form.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        form.resize(460, 300);
        grid = new TNVXDbGrid(&form);
        grid->setObjectName(QStringLiteral("grid"));
        grid->setGeometry(0, 0, 460, 300);
    }

    TField* Field(const char* name) { return ds.FieldByName(QString::fromLatin1(name)); }
    int Num() { return Field("Num")->AsInteger(); }

    // Binds the grid and shows the form with the focus in the grid.
    void Show() {
        grid->SetDataSource(&source);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        grid->setFocus(Qt::TabFocusReason);
        QVERIFY(grid->hasFocus());
    }

    // The centre of a cell, in the grid's viewport.
    QPoint CellCentre(int row, int column) const {
        return grid->visualRect(grid->model()->index(row, column)).center();
    }
};
