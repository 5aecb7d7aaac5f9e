/*
 * Fills a combo box from a lookup dataset and translates between the chosen item and the key
 * fields of the edited record. A data change rebuilds the items and selects the one whose keys
 * match the record; an update request writes the chosen item's keys back. The items, m_keyTexts
 * and m_keyValues share one index and must be filled together. Keys, the wheel and the popup pass
 * through BeginChange before the base class may move the choice.
 */
#include "databinding/controls/NVXDBCtrlsLookup.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QAbstractItemView>
#include <QKeyEvent>

#include <algorithm>

TNVXDBLookupComboBox::TNVXDBLookupComboBox(QWidget* parent)
    : QComboBox(parent), TNVXBoundLabelOwner(this), m_binding(this) {
    setMaxVisibleItems(15);
    TFieldDataLink& link = m_binding.DataLink();
    link.OnDataChange = [this] { LoadFromField(); };
    link.OnUpdateData = [this] { SaveToField(); };
    link.OnFocusControl = [this](TField*) {
        if (isEnabled() && isVisible()) setFocus(Qt::OtherFocusReason);
    };
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        // Rebuilding the list also moves the current index: clear() sets it to -1 and the first
        // addItem to 0. Without the flag, loading a record would mark it as changed.
        if (!m_loading) m_binding.Changed();
    });
}

bool TNVXDBLookupComboBox::IsEmpty() const {
    const TField* field = m_binding.Field();
    return !field || field->AsString().isEmpty();
}

QList<TField*> TNVXDBLookupComboBox::KeyFields() const {
    const TField* field = m_binding.Field();
    QList<TField*> keys;
    if (!field || !field->Lookup() || !field->DataSet()) return keys;
    for (const QString& name : DB::SplitFieldNames(field->KeyFields()))
        keys << field->DataSet()->FieldByName(name);
    return keys;
}

bool TNVXDBLookupComboBox::BeginChange() {
    const QList<TField*> keys = KeyFields();
    // Without key fields a choice has nowhere to go, so it is refused like one in a read-only
    // control.
    if (keys.isEmpty() || m_binding.ReadOnly()) return false;
    if (!std::all_of(keys.cbegin(), keys.cend(), [](const TField* key) { return key->CanModify(); }))
        return false;
    // The lookup field itself never takes a value: edit state is asked of the record, not the field.
    TDataLink& link = m_binding.DataLink();
    // The qualified name calls the base class's Edit directly and passes by one that
    // TFieldDataLink may declare.
    return link.TDataLink::Edit();
}

// Call it with m_loading set, as LoadFromField does. An inactive or absent lookup dataset leaves
// the list empty.
void TNVXDBLookupComboBox::FillList() {
    m_keyTexts.clear();
    m_keyValues.clear();
    clear();
    const TField* field = m_binding.Field();
    TDataSet* lookup = field && field->Lookup() ? field->LookupDataSet() : nullptr;
    if (!lookup || !lookup->Active()) return;
    QList<TField*> keys;
    for (const QString& name : DB::SplitFieldNames(field->LookupKeyFields()))
        keys << lookup->FieldByName(name);
    TField* result = lookup->FieldByName(field->LookupResultField());
    TRecordBuffer buffer;
    for (int recNo = 1; lookup->FetchRecord(recNo, buffer); ++recNo) {
        // Must live while the key and result fields are read below, and ends with each pass so
        // that the next record gets its own.
        const TDataSet::TFieldsOnBuffer reading(*lookup, buffer);
        QStringList texts;
        QVariantList values;
        for (const TField* key : keys) {
            texts << key->AsString();
            values << key->Value();
        }
        m_keyTexts << texts;
        m_keyValues << values;
        addItem(result->DisplayText());
    }
}

void TNVXDBLookupComboBox::LoadFromField() {
    // The list the user is choosing from keeps its choice while the record changes underneath.
    if (view()->isVisible()) return;
    m_loading = true;
    FillList();
    QStringList current;
    for (const TField* key : KeyFields())
        current << key->AsString();
    // Keys are compared as texts, all of them and in order: with current ("7", "A") only an item
    // with exactly these texts fits, and the first one wins among duplicates. No match gives -1,
    // which shows no choice.
    setCurrentIndex(current.isEmpty() ? -1 : int(m_keyTexts.indexOf(current)));
    m_loading = false;
}

void TNVXDBLookupComboBox::SaveToField() {
    const QList<TField*> keys = KeyFields();
    const int index = currentIndex();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // Key field i takes lookup key i, so both field lists must name their keys in the same
        // order: an item with values (7, "A") writes 7 to the first key field and "A" to the
        // second. No choice, or a key field beyond the item's values, clears the field.
        if (index < 0 || i >= m_keyValues.at(index).size())
            keys.at(i)->Clear();
        else
            keys.at(i)->SetValue(m_keyValues.at(index).at(i));
    }
}

void TNVXDBLookupComboBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && m_binding.DataLink().Modified()) {
        m_binding.Reset();
        event->accept();
        return;
    }
    const QString text = event->text();
    // A printable character makes the combo box search its items and so can move the choice; it
    // needs edit state as the navigation keys do.
    const bool typed = !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier);
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Space:
    case Qt::Key_F4:
        break;
    default:
        if (!typed) {
            QComboBox::keyPressEvent(event);
            return;
        }
    }
    if (!BeginChange()) {
        // Accepting the refused key keeps it from travelling on to the parent widget.
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TNVXDBLookupComboBox::wheelEvent(QWheelEvent* event) {
    if (!BeginChange()) {
        event->accept();
        return;
    }
    QComboBox::wheelEvent(event);
}

void TNVXDBLookupComboBox::showPopup() {
    // Choosing from the list changes the record: one that cannot be edited opens no list.
    if (!BeginChange()) return;
    QComboBox::showPopup();
}

void TNVXDBLookupComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    // Opening the list itself moves the focus with the popup reason, which must not end the edit.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    if (m_binding.Field() && m_binding.DataLink().Modified()) m_binding.Exit();
}
