/*
 * Shows a field's stored text as a list item or free text, and translates it back when the link
 * asks for the value. Loading runs from the field through StoredToShown to SetShownText; saving
 * runs from ShownText through ShownToStored to the field. Keys, the wheel and the popup each ask
 * for edit state before Qt may change the selection. m_loading marks changes made by the code, so
 * that they are not taken for the user's edits.
 */
#include "databinding/controls/NVXDBCtrlsCombo.h"

#include "platform/db/Field.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

namespace NVXDBCtrls {

QString MapComboText(const QString& text, const QStringList& from, const QStringList& to,
                     const QStringList& items) {
    // With Values "0", "1" and Items "No", "Yes", a stored "1" is found at 1 and shown as "Yes". A
    // typed "yes" misses the exact search, matches item 1 below and is stored as "1".
    qsizetype index = from.indexOf(text);
    if (index < 0)
        for (qsizetype i = 0; i < items.size(); ++i)
            if (QString::compare(items.at(i), text, Qt::CaseInsensitive) == 0) {
                index = i;
                break;
            }
    // The lists may differ in length: a third item with only two Values is stored as its own text.
    return index >= 0 && index < to.size() ? to.at(index) : text;
}

} // namespace NVXDBCtrls

TNVXDBComboBox::TNVXDBComboBox(QWidget* parent)
    : QComboBox(parent), TNVXBoundLabelOwner(this), m_binding(this) {
    setEditable(true);
    // By default Qt would add a typed text to the list when Enter is pressed.
    setInsertPolicy(QComboBox::NoInsert);
    TFieldDataLink& link = m_binding.DataLink();
    link.OnDataChange = [this] { LoadFromField(); };
    link.OnUpdateData = [this] {
        if (TField* field = m_binding.Field()) field->SetText(ShownToStored(ShownText()));
    };
    link.OnFocusControl = [this](TField*) {
        if (isEnabled() && isVisible()) setFocus(Qt::OtherFocusReason);
    };
    connect(this, &QComboBox::activated, this, [this] {
        if (!m_loading) m_binding.Changed();
    });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (!m_loading) m_binding.Changed();
    });
}

// The field is asked, not the edit, so typed text counts only once it has been handed over.
bool TNVXDBComboBox::IsEmpty() const {
    const TField* field = m_binding.Field();
    return !field || field->AsString().isEmpty();
}

void TNVXDBComboBox::SetStyle(TNVXComboBoxStyle value) {
    if (value == m_style) return;
    m_style = value;
    // Qt deletes the line edit when the box stops being editable and creates another when it
    // becomes so again, which is why textEdited has to be connected anew below.
    setEditable(value == csDropDown);
    if (value == csDropDown) {
        setInsertPolicy(QComboBox::NoInsert);
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
            if (!m_loading) m_binding.Changed();
        });
    }
    LoadFromField();
}

QStringList TNVXDBComboBox::Items() const {
    QStringList items;
    items.reserve(count());
    for (int i = 0; i < count(); ++i)
        items << itemText(i);
    return items;
}

void TNVXDBComboBox::SetItems(const QStringList& value) {
    // Filling an empty box makes Qt select the first item. The flag covers that change, and
    // LoadFromField then brings back the field's own text.
    m_loading = true;
    clear();
    addItems(value);
    m_loading = false;
    LoadFromField();
}

void TNVXDBComboBox::SetValues(const QStringList& value) {
    m_values = value;
    LoadFromField();
}

QString TNVXDBComboBox::ShownText() const {
    if (isEditable()) return currentText();
    return currentIndex() >= 0 ? itemText(currentIndex()) : QString();
}

QString TNVXDBComboBox::StoredToShown(const QString& text) const {
    const QStringList items = Items();
    return NVXDBCtrls::MapComboText(text, m_values, items, items);
}

QString TNVXDBComboBox::ShownToStored(const QString& text) const {
    const QStringList items = Items();
    // With no Values the items map to themselves, so a typed "yes" is stored in the item's
    // spelling, "Yes".
    return NVXDBCtrls::MapComboText(text, items, m_values.isEmpty() ? items : m_values, items);
}

void TNVXDBComboBox::LoadFromField() {
    const TField* field = m_binding.Field();
    // The list the user is choosing from keeps its choice while the record changes underneath.
    if (field && view()->isVisible()) return;
    SetShownText(field ? StoredToShown(field->Text()) : QString());
}

void TNVXDBComboBox::SetShownText(const QString& text) {
    // Setting an equal text again would needlessly move the caret and drop the selection.
    if (text == ShownText()) return;
    m_loading = true;
    // A plain list can show only its items: a text that matches none, letter case ignored, leaves
    // nothing selected.
    if (isEditable())
        setEditText(text);
    else
        setCurrentIndex(text.isEmpty() ? -1 : findText(text, Qt::MatchFixedString));
    m_loading = false;
}

bool TNVXDBComboBox::ChangesSelection(const QKeyEvent* event) const {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        // Home, End and the page keys pick an item only in a plain list; Up and Down step through
        // the items in both styles.
        return !isEditable() || event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        return true;
    default:
        break;
    }
    if (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste)) return true;
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier);
}

void TNVXDBComboBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && m_binding.DataLink().Modified()) {
        m_binding.Reset();
        if (isEditable()) lineEdit()->selectAll();
        event->accept();
        return;
    }
    if (ChangesSelection(event)) {
        const QString text = event->text();
        const bool typed = isEditable() && !text.isEmpty() && text.at(0).isPrint();
        // The character check comes first, so a refused character does not put the record in edit
        // state. In a plain list typing searches the items, so the field is not asked about the
        // characters.
        if ((typed && !m_binding.AcceptsText(text)) || !m_binding.BeginChange()) {
            event->accept();
            return;
        }
    }
    QComboBox::keyPressEvent(event);
}

void TNVXDBComboBox::wheelEvent(QWheelEvent* event) {
    if (!m_binding.BeginChange()) {
        // Accepting the refused event keeps the wheel from scrolling a parent instead.
        event->accept();
        return;
    }
    QComboBox::wheelEvent(event);
}

// Without a field the list still opens.
void TNVXDBComboBox::showPopup() {
    // Choosing from the list changes the field: a record that cannot be edited opens no list.
    if (m_binding.Field() && !m_binding.BeginChange()) return;
    QComboBox::showPopup();
}

void TNVXDBComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    TField* field = m_binding.Field();
    if (!field) return;
    // A record that is not being edited takes back what the user typed instead of failing. The shown text is
    // compared with the field's own shown text: the stored value differs from it whenever Values does.
    if (!m_binding.DataLink().Editing()) {
        const QString shown = StoredToShown(field->Text());
        if (ShownText() != shown) SetShownText(shown);
        return;
    }
    // The record is in edit state here, so the text can be handed over; if the field refuses it,
    // the binding brings the focus back.
    m_binding.Exit();
}
