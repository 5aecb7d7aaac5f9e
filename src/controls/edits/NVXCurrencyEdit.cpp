/*
 * Joins a Qt line edit to the currency engine, which holds the formatting and typing rules. A key
 * or a focus entry copies the widget's text, caret and selection into a state, lets the engine
 * change it and writes it back. What the line edit changes itself passes the validator first and
 * is reformatted after textEdited. The delete buffer outlives a single key, so it is handed in
 * with the state and stored again afterwards.
 */
#include "controls/edits/NVXCurrencyEdit.h"

#include "core/NVLibMessages.h"
#include "core/NVStrUtils.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

#include <algorithm>
#include <functional>

namespace {

// The focus leaves for the edit's own context menu or another window and comes back unchanged: no
// entry or exit of the field.
bool Passing(const QFocusEvent* event) {
    return event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason;
}

} // namespace

TNVXCurrencyEdit::TNVXCurrencyEdit(QWidget* parent) : TNVXEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new NVXCurrencyEdit::TNVXAmountValidator(
        this, [this](const QString& text) { return Engine().Accepts(text); }));
    // An empty text formats as zero, so the edit starts with an amount instead of blank.
    setText(Engine().Reformat(QString()));
    // Typed keys are set by the engine; what the line edit changes itself (a paste, a drop, a cut, an
    // undo) is formatted afterwards.
    connect(this, &QLineEdit::textEdited, this, &TNVXCurrencyEdit::ReformatEdited);
}

const TNVXCurrencyEngine& TNVXCurrencyEdit::Engine() const {
    // Refreshed on every call, so a change of separators counts from the next key on; this is why
    // m_engine is mutable.
    m_engine.Settings = FormatSettings::Current();
    return m_engine;
}

void TNVXCurrencyEdit::SetDecimals(int value) {
    // The bound leaves room for the separator and one integer digit: with a MaxLength of 15, at
    // most 13 decimals.
    if (value >= 0 && value < m_engine.MaxLength - 1)
        m_engine.Layout = TNVXCurrencyLayout::ForDecimals(value);
    QString formatted;
    if (Engine().TryReformat(text(), formatted)) setText(formatted);
}

void TNVXCurrencyEdit::SetSigla(const QString& value) {
    if (value == m_engine.Sigla) return;
    // The old symbol has to go before Sigla changes, because RemoveSymbol looks for the current
    // one.
    const QString bare = m_engine.RemoveSymbol(text());
    m_engine.Sigla = value;
    // The symbol is only shown while the edit is not being typed in.
    setText(hasFocus() ? bare : m_engine.AddSymbol(bare));
}

void TNVXCurrencyEdit::SetNumberValues(TNumberValues value) {
    m_engine.SetNumberValues(value);
}

void TNVXCurrencyEdit::SetMaxLength(int value) {
    m_engine.SetMaxLength(value);
}

double TNVXCurrencyEdit::TextAsFloat() const {
    const QString number = NVStrUtils::NormalizeDecimalText(m_engine.RemoveSymbol(text()), Decimals());
    return StrToFloatDef(number, 0);
}

void TNVXCurrencyEdit::SetTextAsFloat(double value) {
    const QString formatted = FormatFloat(m_engine.Layout.Format, value);
    setText(hasFocus() ? formatted : m_engine.AddSymbol(formatted));
}

bool TNVXCurrencyEdit::GetIsEmpty() const {
    return text().isEmpty() || TextAsFloat() == 0;
}

TNVXCurrencyState NVXCurrencyEdit::ReadState(const QLineEdit& edit, TNVXDeleteBuffer deleteBuffer) {
    TNVXCurrencyState state;
    state.Text = edit.text();
    // Without a selection selectionStart() is -1, so the caret position stands in.
    state.SelStart = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
    state.SelLength = edit.hasSelectedText() ? int(edit.selectedText().size()) : 0;
    state.DeleteBuffer = deleteBuffer;
    return state;
}

void NVXCurrencyEdit::ApplyState(QLineEdit& edit, const TNVXCurrencyState& state) {
    // Text goes first, since setText moves the caret to the end. It emits no textEdited, so
    // ReformatEdited is not triggered.
    if (state.Text != edit.text()) edit.setText(state.Text);
    if (state.SelLength > 0)
        edit.setSelection(state.SelStart, state.SelLength);
    else
        edit.setCursorPosition(state.SelStart);
}

bool NVXCurrencyEdit::HandleKey(const TNVXCurrencyEngine& engine, QLineEdit& edit,
                                TNVXDeleteBuffer& deleteBuffer, QKeyEvent* event) {
    TNVXCurrencyState state = ReadState(edit, deleteBuffer);
    // KeyDown may prepare the text for KeyPress: a 5 typed on entering 10.00 first gives 0.00 with
    // the caret after the 0, then 05.00, formatted as 5.00.
    if (engine.KeyDown(state, event->key(), event->modifiers())) {
        ApplyState(edit, state);
        deleteBuffer = state.DeleteBuffer;
        event->accept();
        return true;
    }
    // Shortcuts (copy, paste, select all, word moves) and moves of the caret stay the line edit's.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    QChar typed;
    if (event->key() == Qt::Key_Backspace)
        typed = u'\b';
    else if (event->key() == Qt::Key_Escape)
        typed = u'\x1b';
    else if (event->text().size() == 1 && event->text().at(0).isPrint())
        typed = event->text().at(0);
    if (command || typed.isNull()) {
        // The key-down rule may still have ended the delete buffer or cleared the amount.
        ApplyState(edit, state);
        // After an arrow key the buffer is off, so the next digit extends the amount instead of
        // replacing it.
        deleteBuffer = state.DeleteBuffer;
        return false;
    }
    engine.KeyPress(state, typed);
    ApplyState(edit, state);
    deleteBuffer = state.DeleteBuffer;
    if (typed == u'\x1b')
        event->ignore();
    else
        event->accept();
    return true;
}

void TNVXCurrencyEdit::focusInEvent(QFocusEvent* event) {
    TNVXEdit::focusInEvent(event);
    // Only a passing leave followed by a passing return skips Enter, which would move the caret
    // and turn the delete buffer on again in a half-typed amount.
    const bool resumed = m_away && Passing(event);
    m_away = false;
    if (resumed) return;
    TNVXCurrencyState state = NVXCurrencyEdit::ReadState(*this, m_deleteBuffer);
    Engine().Enter(state);
    NVXCurrencyEdit::ApplyState(*this, state);
    m_deleteBuffer = state.DeleteBuffer;
}

void TNVXCurrencyEdit::focusOutEvent(QFocusEvent* event) {
    m_away = Passing(event);
    // Done before the base handler, where QLineEdit emits editingFinished, so listeners find the
    // symbol in place.
    if (!m_away && !m_engine.Sigla.isEmpty()) setText(m_engine.AddSymbol(text()));
    TNVXEdit::focusOutEvent(event);
}

void TNVXCurrencyEdit::keyPressEvent(QKeyEvent* event) {
    if (isReadOnly() || !NVXCurrencyEdit::HandleKey(Engine(), *this, m_deleteBuffer, event))
        TNVXEdit::keyPressEvent(event);
}

bool NVXCurrencyEdit::ReformatEdited(const TNVXCurrencyEngine& engine, QLineEdit& edit) {
    QString formatted;
    if (!engine.TryReformat(edit.text(), formatted)) return false;
    // Measured before setText moves the caret: in 1234.00 with the caret after the 4 it is 3,
    // which in 1,234.00 gives position 5, again after the 4.
    const int fromRight = int(edit.text().size()) - edit.cursorPosition();
    edit.setText(formatted);
    edit.setCursorPosition(std::clamp(int(formatted.size()) - fromRight, 0, int(formatted.size())));
    return true;
}

void TNVXCurrencyEdit::ReformatEdited() {
    // A pasted amount is kept: the next digit adds to it.
    if (NVXCurrencyEdit::ReformatEdited(Engine(), *this)) m_deleteBuffer = {};
}
