#pragma once

// A small players table and a shown form for the data-aware controls: Name (string 10), Age (integer),
// Role (string 5), Active (Boolean), Notes (memo), Photo (graphic); rows Ann 31 "G" active, Bob (no age, no
// role, no flag). The form holds the control under test and a plain edit to move the focus to.

#include "common/ErrorRecorder.h"
#include "common/PinnedSettings.h"
#include "databinding/fields/NVFields.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

// The two records a bound control must leave as they are, as rows of a test's data table: a browsing
// record without AutoEdit, and a read-only control on a record that could be edited. Columns() adds
// their columns "autoEdit" and "readOnly"; a test with more columns adds its own after them and their
// values after each row. TDBCtrlsForm::SetUpCannotEdit applies the current row.
namespace CannotEditRows {
inline void Columns() {
    QTest::addColumn<bool>("autoEdit");
    QTest::addColumn<bool>("readOnly");
}
inline QTestData& BrowseWithoutAutoEdit() {
    return QTest::newRow("browse without auto edit") << false << false;
}
inline QTestData& ReadOnlyControl() {
    return QTest::newRow("read-only control") << true << true;
}
// The table when the test needs no column of its own.
inline void Table() {
    Columns();
    BrowseWithoutAutoEdit();
    ReadOnlyControl();
}
} // namespace CannotEditRows

struct TDBCtrlsForm {
    ScopedFormatSettings settings{PinnedSettings(u'.')};
    TClientDataSet ds;
    TDataSource source;
    QWidget form;
    QLineEdit* other = nullptr;

    TDBCtrlsForm() {
        ds.setObjectName(QStringLiteral("cds"));
        ds.AddField<TNVStringField>(QStringLiteral("Name"))->SetSize(10);
        ds.AddField<TNVIntegerField>(QStringLiteral("Age"));
        ds.AddField<TNVStringField>(QStringLiteral("Role"))->SetSize(5);
        ds.AddField<TNVBooleanField>(QStringLiteral("Active"));
        ds.AddField<TNVMemoField>(QStringLiteral("Notes"));
        ds.AddField<TNVGraphicField>(QStringLiteral("Photo"));
        ds.CreateDataSet();
        ds.Append();
        Field("Name")->SetAsString(QStringLiteral("Ann"));
        Field("Age")->SetAsInteger(31);
        Field("Role")->SetAsString(QStringLiteral("G"));
        Field("Active")->SetAsBoolean(true);
        ds.Post();
        ds.Append();
        Field("Name")->SetAsString(QStringLiteral("Bob"));
        ds.Post();
        ds.First();
        source.SetDataSet(&ds);
        form.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        form.resize(320, 200);
        other = new QLineEdit(&form);
        other->setObjectName(QStringLiteral("other"));
        other->setGeometry(8, 160, 100, 24);
    }

    TField* Field(const char* name) { return ds.FieldByName(QString::fromLatin1(name)); }

    // The current row of a CannotEditRows table: the source's AutoEdit and the control's ReadOnly.
    template <typename Control> void SetUpCannotEdit(Control* control) {
        QFETCH(bool, autoEdit);
        QFETCH(bool, readOnly);
        source.SetAutoEdit(autoEdit);
        control->SetReadOnly(readOnly);
    }

    // Shows the form with the focus in `control`.
    void Show(QWidget* control) {
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        control->setFocus(Qt::TabFocusReason);
        QVERIFY(control->hasFocus());
    }

    // Leaves the focused control for the plain edit, as a click there would, and lets a queued focus
    // return run.
    void Leave() {
        other->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
};
