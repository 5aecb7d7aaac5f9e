/*
 * Ties a number box to a dataset field in both directions. The data link's callbacks drive it:
 * LoadFromField picks mode, decimals and value by the field's type group, and SaveToField writes
 * back through the same grouping. The key, wheel and step handlers ask BeginChange before a change
 * reaches the base class, and focusOutEvent hands the value over with UpdateRecord. The m_loading
 * flag spans each load, so signals raised by the load itself are not reported as edits.
 */
#include "databinding/controls/NVXDBNumberBox.h"

#include "platform/db/Field.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

namespace NVXDBNumberBox {

TFieldGroup GroupOf(TFieldType type) {
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
    case ftLongWord:
    case ftShortint:
    case ftByte:
    case ftAutoInc:
        return fgInteger;
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
        return fgCurrency;
    default:
        return fgFloat;
    }
}

// Counts the unbroken run of zeros after the point: "#,##0.00" has its point at index 5 and gives
// 2, while "0.0#" gives 1 because the "#" ends the run.
int DecimalsFromFormat(const QString& format, int current) {
    const qsizetype point = format.indexOf(u'.');
    if (point < 0) return current;
    int zeros = 0;
    for (qsizetype i = point + 1; i < format.size() && format.at(i) == u'0'; ++i)
        ++zeros;
    return zeros > 0 ? zeros : current;
}

} // namespace NVXDBNumberBox

using NVXDBNumberBox::GroupOf;

TCustomDbNumberBox::TCustomDbNumberBox(QWidget* parent) : TNumberBox(parent), m_binding(this) {
    // An empty box is a null field.
    SetUseNaNValue(true);
    TFieldDataLink& link = m_binding.DataLink();
    link.OnDataChange = [this] { LoadFromField(); };
    link.OnUpdateData = [this] { SaveToField(); };
    link.OnEditingChange = [this] { updateReadOnly(); };
    link.OnActiveChange = [this] { updateReadOnly(); };
    link.OnFocusControl = [this](TField*) {
        if (isEnabled() && isVisible()) setFocus(Qt::OtherFocusReason);
    };
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (!m_loading) m_binding.Changed();
    });
    // Without the m_loading test, a Changed signal raised while LoadFromField sets the value would
    // mark a mere record move as an edit.
    connect(this, &TNumberBox::Changed, this, [this] {
        if (!m_loading) m_binding.Changed();
    });
    updateReadOnly();
    LoadFromField();
}

void TCustomDbNumberBox::SetReadOnly(bool value) {
    m_binding.SetReadOnly(value);
    updateReadOnly();
}

bool TCustomDbNumberBox::isEmpty() const {
    const TField* field = m_binding.Field();
    return !field || field->IsNull();
}

// setReadOnly locks the editor and follows the dataset's editing state; SetReadOnly and ReadOnly
// are the binding's own setting, which the step and wheel handlers test separately.
void TCustomDbNumberBox::updateReadOnly() {
    // Typing and stepping ask for edit state first (keyPressEvent), which lifts this.
    setReadOnly(!m_binding.DataLink().Editing());
}

QString TCustomDbNumberBox::DisplayText() const {
    const TField* field = m_binding.Field();
    return field ? field->DisplayText() : TNumberBox::DisplayText();
}

void TCustomDbNumberBox::SetFocused(bool value) {
    if (value == m_focused) return;
    // Set before Reset, since a reload reads the flag to decide whether mode and decimals may
    // change.
    m_focused = value;
    m_binding.Reset();
}

void TCustomDbNumberBox::LoadFromField() {
    const TField* field = m_binding.Field();
    m_loading = true;
    if (!field) {
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        clear();
        m_loading = false;
        return;
    }
    setAlignment(field->Alignment() | Qt::AlignVCenter);
    const NVXDBNumberBox::TFieldGroup group = GroupOf(field->DataType());
    // Mode and decimals stay as they are while the user is in a box whose field can be modified,
    // so a reload then replaces only the value and alignment.
    if (!(m_focused && m_binding.DataLink().CanModify())) {
        SetMode(group == NVXDBNumberBox::fgInteger    ? nbmInteger
                : group == NVXDBNumberBox::fgCurrency ? nbmCurrency
                                                      : nbmFloat);
        if (group == NVXDBNumberBox::fgInteger)
            SetDecimal(0);
        else
            SetDecimal(NVXDBNumberBox::DecimalsFromFormat(field->DisplayFormat(), Decimal()));
    }
    // Null is tested first, so it shows as an empty box and not as 0. Whole numbers avoid double,
    // which would turn 9007199254740993 into 9007199254740992.
    if (field->IsNull())
        clear();
    else if (group == NVXDBNumberBox::fgInteger)
        SetValueInt(field->AsLargeInt());
    else if (group == NVXDBNumberBox::fgCurrency)
        SetValueCurrency(field->AsCurrency());
    else
        SetValue(field->AsFloat());
    // Loading never counts as the user's edit, whatever the dataset's state.
    ShowValue();
    m_loading = false;
}

void TCustomDbNumberBox::SaveToField() {
    TField* field = m_binding.Field();
    if (!field) return;
    // IsEmpty asks the box, unlike isEmpty, which asks the field; an emptied box therefore stores
    // null and not 0.
    if (IsEmpty()) {
        field->Clear();
        return;
    }
    switch (GroupOf(field->DataType())) {
    case NVXDBNumberBox::fgInteger:
        field->SetAsLargeInt(ValueInt());
        break;
    case NVXDBNumberBox::fgCurrency:
        field->SetAsCurrency(ValueCurrency());
        break;
    case NVXDBNumberBox::fgFloat:
        field->SetAsFloat(Value());
        break;
    }
}

bool TCustomDbNumberBox::CanStep() {
    // BeginChange comes last because it asks for edit state, which a switched-off key or a
    // read-only control must not cause.
    return UseUpDownKeys() && !ReadOnly() && m_binding.BeginChange();
}

void TCustomDbNumberBox::stepBy(int steps) {
    // The spin buttons and the wheel change the field like keys do.
    if (!ReadOnly() && m_binding.BeginChange()) TNumberBox::stepBy(steps);
}

void TCustomDbNumberBox::wheelEvent(QWheelEvent* event) {
    if (!UseMouseWheel() || ReadOnly() || !m_binding.BeginChange()) {
        event->ignore();
        return;
    }
    TNumberBox::wheelEvent(event);
}

void TCustomDbNumberBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        // With an edit pending, Esc drops it and goes no further; with none, the base class gets
        // the key.
        if (m_binding.DataLink().Modified()) {
            m_binding.Reset();
            lineEdit()->selectAll();
            event->accept();
            return;
        }
        TNumberBox::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        // Accepted even when the step is refused, so the key does not travel on to the parent
        // widget.
        event->accept();
        if (CanStep()) TNumberBox::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool typed = !command && !text.isEmpty() && text.at(0).isPrint();
    // Operators of an expression are the box's to take, whatever the field's characters.
    const bool operatorChar = AcceptExpressions() && typed && QStringLiteral("+-*/() ").contains(text.at(0));
    // Checked before BeginChange, so a character the field rejects does not start an edit.
    if (typed && !operatorChar && !m_binding.AcceptsText(text)) {
        event->accept();
        return;
    }
    // Backspace and Delete carry no printable text, and Paste and Cut usually come with Ctrl, so
    // typed misses them. Copying and caret moves pass on without edit state.
    const bool changes = typed || key == Qt::Key_Backspace || key == Qt::Key_Delete ||
                         event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut);
    if (changes && !m_binding.BeginChange()) {
        event->accept();
        return;
    }
    TNumberBox::keyPressEvent(event);
}

void TCustomDbNumberBox::focusInEvent(QFocusEvent* event) {
    // The field's value replaces its display text unless the user is in the middle of an edit.
    if (!m_binding.DataLink().Modified()) SetFocused(true);
    m_focused = true;
    TNumberBox::focusInEvent(event);
}

void TCustomDbNumberBox::focusOutEvent(QFocusEvent* event) {
    TNumberBox::focusOutEvent(event);
    // Switching windows or opening a popup does not count as leaving the box: the edit stays
    // pending and nothing is written yet.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    if (!m_binding.Field()) return;
    // A text that is no number stays shown for the user to mend; the field keeps its value.
    if (HasBadText()) return;
    // A field that refuses the value keeps the box focused with the user's text.
    if (m_binding.UpdateRecord()) SetFocused(false);
}

TNVDBNumberBox::TNVDBNumberBox(QWidget* parent) : TCustomDbNumberBox(parent), TNVXBoundLabelOwner(this) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetCurrencyFormat(nbcfPostfix);
    SetSpinButtonPlacement(nbspCompact);
}
