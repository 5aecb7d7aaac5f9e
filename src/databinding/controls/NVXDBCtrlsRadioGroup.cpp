/*
 * Keeps the checked button and a field in step in both directions. A data change from the link
 * runs LoadFromField, which turns the field's text into an item index; a user's choice runs
 * Chosen, which asks the binding for edit state, marks the change and, under ImmediateUpdate, has
 * the link update the record at once. Without ImmediateUpdate the change waits until the focus
 * leaves the group. Both directions can raise itemIndexChanged, so m_loading tells the control's
 * own index changes from the user's.
 */
#include "databinding/controls/NVXDBCtrlsRadioGroup.h"

#include "core/NVErrorReporter.h"
#include "platform/db/Field.h"

#include <QFocusEvent>
#include <QKeyEvent>

TNVXDBRadioGroup::TNVXDBRadioGroup(QWidget* parent) : TNVXRadioGroup(parent), m_binding(this) {
    TFieldDataLink& link = m_binding.DataLink();
    link.OnDataChange = [this] { LoadFromField(); };
    link.OnUpdateData = [this] {
        if (TField* field = m_binding.Field()) field->SetText(ValueOf(ItemIndex()));
    };
    link.OnFocusControl = [this](TField*) {
        if (isEnabled() && isVisible()) setFocus(Qt::OtherFocusReason);
    };
    connect(this, &TNVXRadioGroup::itemIndexChanged, this, [this] {
        if (!m_loading) Chosen();
    });
}

void TNVXDBRadioGroup::SetValues(const QStringList& value) {
    m_values = value;
    LoadFromField();
}

void TNVXDBRadioGroup::SetItems(const QStringList& items) {
    m_loading = true;
    TNVXRadioGroup::SetItems(items);
    m_loading = false;
    LoadFromField();
}

QString TNVXDBRadioGroup::ValueOf(int index) const {
    // Values, when given, replace the item texts position by position: with items Yes, No and
    // Values Y, N, index 1 gives N, while -1 or 2 gives an empty string.
    const QStringList& values = m_values.isEmpty() ? Items() : m_values;
    return index >= 0 && index < values.size() ? values.at(index) : QString();
}

int TNVXDBRadioGroup::IndexOf(const QString& value) const {
    const QStringList& values = m_values.isEmpty() ? Items() : m_values;
    // Empty text selects nothing, even where the list holds an empty entry; of duplicates the
    // first is taken.
    return value.isEmpty() ? -1 : int(values.indexOf(value));
}

void TNVXDBRadioGroup::LoadFromField() {
    const TField* field = m_binding.Field();
    m_loading = true;
    SetItemIndex(field ? IndexOf(field->Text()) : -1);
    m_loading = false;
}

void TNVXDBRadioGroup::Chosen() {
    // The buttons change before the group hears of it: a record that cannot be edited gets the field's
    // choice shown again.
    const int chosen = ItemIndex();
    if (!m_binding.BeginChange()) {
        LoadFromField();
        return;
    }
    // Entering edit state shows the record again, which undid the choice.
    m_loading = true;
    SetItemIndex(chosen);
    m_loading = false;
    m_binding.Changed();
    if (!m_immediateUpdate) return;
    TField* field = m_binding.Field();
    // Read before the update, so that a refusal can put back the value the field had, null
    // included.
    const QVariant kept = field ? field->Value() : QVariant();
    try {
        m_binding.DataLink().UpdateRecord();
    } catch (...) {
        if (field) field->SetValue(kept);
        m_binding.Reset();
        setFocus(Qt::OtherFocusReason);
        NVErrorReporter::ReportCurrent();
    }
}

void TNVXDBRadioGroup::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && m_binding.DataLink().Modified()) {
        m_binding.Reset();
        event->accept();
        return;
    }
    TNVXRadioGroup::keyPressEvent(event);
}

void TNVXDBRadioGroup::focusOutEvent(QFocusEvent* event) {
    TNVXRadioGroup::focusOutEvent(event);
    // Switching windows or opening a popup is not leaving the group, so a pending change stays
    // pending.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    if (m_binding.Field() && m_binding.DataLink().Modified()) m_binding.Exit();
}
