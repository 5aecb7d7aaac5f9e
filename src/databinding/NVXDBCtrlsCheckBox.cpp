/*
 * Ties a check box to a boolean field through m_binding. Field changes come in through
 * OnDataChange; a user's toggle goes out through BeginChange, the toggle itself and Changed, and
 * then straight to UpdateRecord when m_immediateUpdate is set. Escape on a modified link, or a
 * failed immediate update, goes back through Reset.
 */
#include "databinding/NVXDBCtrlsCheckBox.h"

#include "core/NVErrorReporter.h"
#include "platform/db/Field.h"

#include <QKeyEvent>

TNVXDBCheckBox::TNVXDBCheckBox(QWidget* parent) : TNVXCheckBox(parent), m_binding(this) {
    TFieldDataLink& link = m_binding.DataLink();
    link.OnDataChange = [this] { LoadFromField(); };
    link.OnUpdateData = [this] {
        if (TField* field = m_binding.Field()) field->SetAsBoolean(isChecked());
    };
    link.OnFocusControl = [this](TField*) {
        if (isEnabled() && isVisible()) setFocus(Qt::OtherFocusReason);
    };
}

void TNVXDBCheckBox::LoadFromField() {
    const TField* field = m_binding.Field();
    // A missing field and a null value both show unchecked. setChecked does not pass through
    // nextCheckState, so loading never counts as an edit.
    setChecked(field && !field->IsNull() && field->AsBoolean());
}

void TNVXDBCheckBox::nextCheckState() {
    // A record that cannot be edited keeps the box as it is.
    if (!m_binding.BeginChange()) return;
    TNVXCheckBox::nextCheckState();
    m_binding.Changed();
    if (!m_immediateUpdate) return;
    try {
        m_binding.DataLink().UpdateRecord();
    } catch (...) {
        m_binding.Reset();
        NVErrorReporter::ReportCurrent();
    }
}

void TNVXDBCheckBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && m_binding.DataLink().Modified()) {
        m_binding.Reset();
        event->accept();
        return;
    }
    TNVXCheckBox::keyPressEvent(event);
}

void TNVXDBCheckBox::focusOutEvent(QFocusEvent* event) {
    TNVXCheckBox::focusOutEvent(event);
    // Switching windows or opening a popup is not leaving the box, so a pending change stays
    // pending.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    if (m_binding.Field() && m_binding.DataLink().Modified()) m_binding.Exit();
}
