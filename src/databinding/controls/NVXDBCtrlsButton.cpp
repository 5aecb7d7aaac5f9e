#include "databinding/controls/NVXDBCtrlsButton.h"

#include "controls/edits/FNVCalPopBase.h"
#include "core/NVCommonMessages.h"
#include "databinding/fields/NVFields.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QKeyEvent>

TNVXDBButtonEdit::TNVXDBButtonEdit(QWidget* parent) : TNVXDBEdit(parent), m_button(this, this) {}

void TNVXDBButtonEdit::SetDataField(const QString& value) {
    TNVXDBEdit::SetDataField(value);
    const TField* field = Field();
    if (field && (field->DataType() == ftDate || field->DataType() == ftDateTime))
        SetButtonEditStyle(besDate);
}

bool TNVXDBButtonEdit::CanChangeData() const {
    const TField* field = Field();
    if (!field || !field->CanModify() || ReadOnly() || !DataSource()) return false;
    return DB::IsEditMode(DataSource()->State()) || DataSource()->AutoEdit();
}

void TNVXDBButtonEdit::SetFieldValue(const QVariant& value) {
    if (!CanChangeData() || !Binding().BeginChange()) return;
    Field()->SetAsVariant(value);
}

void TNVXDBButtonEdit::WriteValue(const QString& /*text*/, const QVariant& value) {
    SetFieldValue(value);
}

void TNVXDBButtonEdit::ClearValue() {
    if (!CanChangeData() || !Binding().BeginChange()) return;
    Field()->Clear();
}

QString TNVXDBButtonEdit::DialogTitle() const {
    const TField* field = Field();
    return field ? field->DisplayName() : NVCommonMessages::MsgDefaultDialogTitle();
}

QString TNVXDBButtonEdit::DialogFilter() const {
    const QString filter = NVFields::GetFieldDialogFilter(Field());
    return filter.isEmpty() ? NVCommonMessages::MsgAllFilesFilter() : filter;
}

QString TNVXDBButtonEdit::FileNameToOpen() const {
    const TField* field = Field();
    return NVFields::IsFileNameField(field) ? field->AsString() : QString();
}

QString TNVXDBButtonEdit::DateTimeFormat() const {
    return dateEditFormat();
}

QObject* TNVXDBButtonEdit::FileComponent() const {
    return Field() ? Field()->DataSet() : nullptr;
}

void TNVXDBButtonEdit::ButtonClick() {
    const TField* field = Field();
    if (!Locked() && !m_button.OnButtonEditClick && field) {
        // A date-time mask tells how much of the time the picker offers.
        if (field->EditMask() == QStringLiteral("!99/99/9999 99:99;1; "))
            SetButtonEditStyle(besDateHHMM);
        else if (field->EditMask() == QStringLiteral("!99/99/9999 99:99:99;1; "))
            SetButtonEditStyle(besDateHHMMSS);
    }
    TfmCalPopBase* popup = m_button.Perform();
    if (!popup) return;
    // The picker writes its text into the edit and gives it the focus back, and an edit taking the focus
    // shows its field again: the picked text is read from the picker. The record is put in edit state,
    // which shows the field once more, and the picked text is put back as the user's edit.
    connect(popup, &TfmCalPopBase::accepted, this, [this, popup] {
        const QString picked = popup->ResultText();
        if (!Binding().BeginChange()) return;
        setText(picked);
        Binding().Changed();
    });
}

void TNVXDBButtonEdit::keyPressEvent(QKeyEvent* event) {
    if (m_button.KeyDown(event)) return;
    TNVXDBEdit::keyPressEvent(event);
    m_button.KeyHandled(event);
}
