/*
 * Stands between a control and its data link: it picks the text to show, filters typed characters
 * and moves the pending edit to the field. Character checks come before a change, UpdateRecord and
 * Exit after it. UpdateRecord turns any exception into a report and a false result, on which Exit
 * depends.
 */
#include "databinding/controls/NVXDBCtrlsBinding.h"

#include "core/NVErrorReporter.h"
#include "core/NVLibMessages.h"
#include "platform/Exceptions.h"
#include "platform/db/Field.h"

#include <algorithm>
#include <QApplication>
#include <QMetaObject>

TNVXDBFieldBinding::TNVXDBFieldBinding(QWidget* control) : m_control(control) {}

QString TNVXDBFieldBinding::FieldText() const {
    const TField* field = Field();
    if (!field) return {};
    return m_control->hasFocus() ? field->Text() : field->DisplayText();
}

bool TNVXDBFieldBinding::AcceptsChar(QChar c) const {
    const TField* field = Field();
    // Control characters, such as the one a Backspace key carries, pass without asking the field.
    if (!field || c.category() == QChar::Other_Control || field->IsValidChar(c)) return true;
    QApplication::beep();
    return false;
}

bool TNVXDBFieldBinding::AcceptsText(const QString& text) const {
    return std::all_of(text.cbegin(), text.cend(), [this](QChar c) { return AcceptsChar(c); });
}

void TNVXDBFieldBinding::CheckEdit(bool controlReadOnly) {
    if (controlReadOnly || m_link.ReadOnly()) throw EDatabaseError(NVLibMessages::MsgErrReadonlyField());
    if (!m_link.Edit()) throw EDatabaseError(NVLibMessages::MsgErrNoEditingDataset());
}

bool TNVXDBFieldBinding::UpdateRecord() {
    try {
        m_link.UpdateRecord();
        return true;
    } catch (...) {
        NVErrorReporter::ReportCurrent();
    }
    // Taking the focus inside the handler of its loss confuses Qt's focus chain: it is taken back once
    // the focus change has finished.
    QPointer<QWidget> control = m_control;
    // The control is also the call's context object, so deleting it first cancels the call.
    QMetaObject::invokeMethod(
        m_control,
        [control] {
            if (control) control->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
    return false;
}

bool TNVXDBFieldBinding::Exit() {
    // Resetting after a failure would replace the refused text with the field's value.
    if (!UpdateRecord()) return false;
    m_link.Reset();
    return true;
}
