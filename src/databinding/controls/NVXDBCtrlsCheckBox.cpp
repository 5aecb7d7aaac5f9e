/*
 * Keeps a check box and its field in step through the link's callbacks: a data change sets the
 * box, an update request writes it back. A toggle passes through nextCheckState, which needs edit
 * state before it changes the box and marks the link modified. The edit then goes to the field at
 * once or waits until the focus leaves.
 */
#include "databinding/controls/NVXDBCtrlsCheckBox.h"

#include "core/NVErrorReporter.h"
#include "platform/db/Field.h"

#include <QKeyEvent>

#include <algorithm>

TNVXDBCheckBox::TNVXDBCheckBox(QWidget* parent) : TNVXCheckBox(parent), m_binding(this) {
    TFieldDataLink& link = m_binding.DataLink();
    link.OnDataChange = [this] { LoadFromField(); };
    link.OnUpdateData = [this] { SaveToField(); };
    link.OnFocusControl = [this](TField*) {
        if (isEnabled() && isVisible()) setFocus(Qt::OtherFocusReason);
    };
}

namespace {

// Whether text is one of the ";"-separated entries of values, ignoring case.
bool ValueMatches(const QString& values, const QString& text) {
    // Entries are not trimmed: "Y; Yes" yields "Y" and " Yes", so the text "Yes" does not match.
    const QStringList entries = values.split(u';');
    return std::any_of(entries.cbegin(), entries.cend(), [&text](const QString& entry) {
        return entry.compare(text, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

void TNVXDBCheckBox::SetValueChecked(const QString& value) {
    m_valueChecked = value;
    LoadFromField();
}

void TNVXDBCheckBox::SetValueUnchecked(const QString& value) {
    m_valueUnchecked = value;
    LoadFromField();
}

// Only the checked list decides here: a text found in neither list shows unchecked, just as one
// from the unchecked list does.
void TNVXDBCheckBox::LoadFromField() {
    const TField* field = m_binding.Field();
    if (!field || field->IsNull())
        setChecked(false);
    else if (field->DataType() == ftBoolean)
        setChecked(field->AsBoolean());
    else
        setChecked(ValueMatches(m_valueChecked, field->Text()));
}

void TNVXDBCheckBox::SaveToField() {
    TField* field = m_binding.Field();
    if (!field) return;
    if (field->DataType() == ftBoolean)
        field->SetAsBoolean(isChecked());
    else
        field->SetText((isChecked() ? m_valueChecked : m_valueUnchecked).section(u';', 0, 0));
}

void TNVXDBCheckBox::nextCheckState() {
    // A record that cannot be edited keeps the box as it is.
    if (!m_binding.BeginChange()) return;
    TNVXCheckBox::nextCheckState();
    m_binding.Changed();
    if (!m_immediateUpdate) return;
    try {
        // The link is called directly because the binding's UpdateRecord would catch the error
        // itself, and the box would keep the refused state.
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
    // Switching windows or opening a popup does not count as leaving, so the edit stays pending.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    if (m_binding.Field() && m_binding.DataLink().Modified()) m_binding.Exit();
}
