#include "databinding/controls/NVXDBCtrls.h"

#include "controls/edits/NVXMask.h"
#include "controls/base/NVXTranslators.h"
#include "databinding/fields/NVFields.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

#include <utility>

namespace {

bool IsStringType(TFieldType type) {
    return type == ftString || type == ftFixedChar || type == ftWideString;
}

} // namespace

TNVXDBEdit::TNVXDBEdit(QWidget* parent) : QLineEdit(parent), TNVXBoundLabelOwner(this), m_binding(this) {
    TFieldDataLink& link = m_binding.DataLink();
    link.OnDataChange = [this] { LoadFromField(); };
    link.OnUpdateData = [this] { SaveToField(); };
    link.OnEditingChange = [this] { updateReadOnly(); };
    link.OnActiveChange = [this] { updateReadOnly(); };
    link.OnFocusControl = [this](TField*) {
        if (isEnabled() && isVisible()) setFocus(Qt::OtherFocusReason);
    };
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!m_loading) m_binding.Changed();
    });
    updateReadOnly();
}

void TNVXDBEdit::SetReadOnly(bool value) {
    m_binding.SetReadOnly(value);
    updateReadOnly();
}

void TNVXDBEdit::SetCharCase(TEditCharCase value) {
    if (value == m_charCase) return;
    m_charCase = value;
    // an amount edit keeps its own validator: it takes no letters anyway
    if (const auto* own = qobject_cast<const TCharCaseValidator*>(validator())) delete own;
    if (value != ecNormal && !validator()) setValidator(new TCharCaseValidator(value, this));
}

void TNVXDBEdit::SetMaxLength(int value) {
    m_maxLength = qMax(0, value);
    if (m_maxLength > 0 && inputMask().isEmpty()) setMaxLength(qMax(m_maxLength, int(text().size())));
}

bool TNVXDBEdit::IsEmpty() const {
    const TField* field = m_binding.Field();
    return !field || field->AsString().isEmpty();
}

QRect TNVXDBEdit::textRoom() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    // QLineEdit keeps two pixels free at either side of its text
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, this)
        .marginsRemoved(textMargins())
        .adjusted(2, 0, -2, 0);
}

QString TNVXDBEdit::ShownText() const {
    QString text = displayText();
    // An edit the scout types into, or reads closely with the focus in it, scrolls its text as Qt does;
    // an edit with buttons beside its text leaves the text to Qt as well.
    if (!ReadOnly() || hasFocus() || echoMode() != QLineEdit::Normal || !actions().isEmpty()) return text;
    const QFontMetrics metrics = fontMetrics();
    const int room = textRoom().width();
    if (metrics.horizontalAdvance(text) <= room) return text;
    // eliding measures a little differently: a text a pixel too wide may come back whole from it
    QString shown = text;
    for (int width = room; shown == text && width > 0; --width)
        shown = metrics.elidedText(text, Qt::ElideRight, width);
    return shown;
}

void TNVXDBEdit::paintEvent(QPaintEvent* event) {
    const QString shown = ShownText();
    if (shown == displayText()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    Qt::Alignment place = QStyle::visualAlignment(layoutDirection(), alignment());
    if (!(place & Qt::AlignVertical_Mask)) place |= Qt::AlignVCenter;
    style()->drawItemText(&painter, textRoom(), int(place), palette(), isEnabled(), shown, QPalette::Text);
}

bool TNVXDBEdit::event(QEvent* event) {
    // the whole text, not the edit's own hint, where the edit cuts it
    if (event->type() == QEvent::ToolTip && ShownText() != displayText()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), displayText(), this);
        return true;
    }
    return QLineEdit::event(event);
}

void TNVXDBEdit::updateReadOnly() {
    // Qt's own editing (context menu, drops) must not change a field that cannot be edited now; keys
    // ask for edit state first (keyPressEvent), which lifts this.
    setReadOnly(!m_binding.DataLink().Editing());
}

void TNVXDBEdit::LoadFromField() {
    const TField* field = m_binding.Field();
    // the length limits typing: a longer text the field gives is still shown whole
    const QString shown = m_binding.FieldText();
    int maxLength = m_maxLength > 0 ? qMax(m_maxLength, int(shown.size())) : 32767;
    Qt::Alignment alignment = Qt::AlignLeft;
    if (field) {
        alignment = field->Alignment();
        if (m_maxLength == 0 && IsStringType(field->DataType()) && field->Size() > 0)
            maxLength = field->Size();
    }
    m_loading = true;
    // The field's mask lays out the edit text only: the display text follows the field's own format.
    m_editMask = field && hasFocus() ? field->EditMask() : QString();
    const QString mask = NVXTranslators::EditMaskToInputMask(m_editMask).InputMask;
    if (mask != inputMask()) setInputMask(mask);
    // Qt sets the text again on every length change, which would lose the cursor; a mask sets its own.
    if (mask.isEmpty() && maxLength != this->maxLength()) setMaxLength(maxLength);
    setAlignment(alignment | Qt::AlignVCenter);
    // An unchanged value keeps the cursor where the user put it: entering edit state on the first key
    // reloads the record, and a text set again would put that key after the last place. Under a mask
    // the value is what the mask makes of the text, never Qt's text (its literals without the blanks).
    if (shown != EditText()) {
        setText(shown);
        // a value only shown, longer than its box, is read from its beginning (Qt shows the end)
        if (ReadOnly()) setCursorPosition(0);
    }
    m_loading = false;
}

QString TNVXDBEdit::EditText() const {
    if (m_editMask.isEmpty()) return text();
    // A mask with no place filled in is no value, although it shows its literals.
    if (NVXMask::MaskedValue(m_editMask, displayText(), false).trimmed().isEmpty()) return {};
    return NVXMask::MaskedValue(m_editMask, displayText(), true);
}

void TNVXDBEdit::SaveToField() {
    if (TField* field = m_binding.Field()) field->SetText(EditText());
}

bool TNVXDBEdit::ChangesText(const QKeyEvent* event) {
    if (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste) ||
        event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
        event->matches(QKeySequence::DeleteEndOfWord) || event->matches(QKeySequence::DeleteStartOfWord) ||
        event->matches(QKeySequence::DeleteEndOfLine))
        return true;
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) return true;
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier);
}

void TNVXDBEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && m_binding.DataLink().Modified()) {
        m_binding.Reset();
        selectAll();
        event->accept();
        return;
    }
    if (ChangesText(event)) {
        const QString text = event->text();
        const bool typed = !text.isEmpty() && text.at(0).isPrint();
        if (typed && !(event->modifiers() & Qt::ControlModifier) && !m_binding.AcceptsText(text)) {
            event->accept();
            return;
        }
        // A browsing record whose data source does not edit by itself keeps its text: the key is
        // dropped, Delete included.
        if (!m_binding.BeginChange()) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TNVXDBEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty()) {
        if (!m_binding.AcceptsText(event->commitString()) || !m_binding.BeginChange()) {
            event->accept();
            return;
        }
    }
    QLineEdit::inputMethodEvent(event);
}

QString TNVXDBEdit::dateEditFormat() const {
    const auto* date = qobject_cast<const TNVDateTimeField*>(m_binding.Field());
    return date ? date->EditFormat() : QString();
}

bool TNVXDBEdit::typedInPlaces() const {
    return !m_editMask.isEmpty() || !dateEditFormat().isEmpty();
}

void TNVXDBEdit::focusInEvent(QFocusEvent* event) {
    // The edit text replaces the display text unless the user is already in the middle of an edit; Qt's
    // own handling then selects it for a Tab.
    if (m_binding.Field() && !m_binding.DataLink().Modified()) LoadFromField();
    QLineEdit::focusInEvent(event);
    // A click puts the caret where it falls, and typing a date there would write past its places.
    m_selectOnRelease = event->reason() == Qt::MouseFocusReason && typedInPlaces();
}

void TNVXDBEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    // a value dragged over keeps the scout's own selection
    if (std::exchange(m_selectOnRelease, false) && !hasSelectedText()) selectAll();
}

void TNVXDBEdit::focusOutEvent(QFocusEvent* event) {
    m_selectOnRelease = false;
    QLineEdit::focusOutEvent(event);
    // A window losing the focus (a dialog, another application) is no leaving of the control.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    if (m_binding.Field()) m_binding.Exit();
}
