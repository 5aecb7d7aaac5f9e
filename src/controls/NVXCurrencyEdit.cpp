#include "controls/NVXCurrencyEdit.h"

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

// Lets through only what reads as an amount, so a paste or a drop of anything else is refused.
class TNVXAmountValidator : public QValidator {
public:
    TNVXAmountValidator(QObject* parent, std::function<bool(const QString&)> accepts)
        : QValidator(parent), m_accepts(std::move(accepts)) {}
    State validate(QString& input, int&) const override { return m_accepts(input) ? Acceptable : Invalid; }

private:
    std::function<bool(const QString&)> m_accepts;
};

// The focus leaves for the edit's own context menu or another window and comes back unchanged: no
// entry or exit of the field.
bool Passing(const QFocusEvent* event) {
    return event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason;
}

} // namespace

TNVXCurrencyEdit::TNVXCurrencyEdit(QWidget* parent) : TNVXEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(
        new TNVXAmountValidator(this, [this](const QString& text) { return Engine().Accepts(text); }));
    setText(Engine().Reformat(QString()));
    // Typed keys are set by the engine; what the line edit changes itself (a paste, a drop, a cut, an
    // undo) is formatted afterwards.
    connect(this, &QLineEdit::textEdited, this, &TNVXCurrencyEdit::ReformatEdited);
}

const TNVXCurrencyEngine& TNVXCurrencyEdit::Engine() const {
    m_engine.Settings = FormatSettings::Current();
    return m_engine;
}

void TNVXCurrencyEdit::SetDecimals(int value) {
    if (value >= 0 && value < m_engine.MaxLength - 1)
        m_engine.Layout = TNVXCurrencyLayout::ForDecimals(value);
    QString formatted;
    if (Engine().TryReformat(text(), formatted)) setText(formatted);
}

void TNVXCurrencyEdit::SetSigla(const QString& value) {
    if (value == m_engine.Sigla) return;
    const QString bare = m_engine.RemoveSymbol(text());
    m_engine.Sigla = value;
    // The symbol is only shown while the edit is not being typed in.
    setText(hasFocus() ? bare : m_engine.AddSymbol(bare));
}

void TNVXCurrencyEdit::SetNumberValues(TNumberValues value) {
    if (value == m_engine.NumberValues) return;
    if (!(value & (nvNegative | nvPositive))) throw EComponentError(NVLibMessages::MsgErrNumValues());
    m_engine.NumberValues = value;
}

void TNVXCurrencyEdit::SetMaxLength(int value) {
    if (value == m_engine.MaxLength) return;
    if (value < 1) throw EComponentError(NVLibMessages::MsgErrMaxLength());
    m_engine.MaxLength = value;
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

TNVXCurrencyState TNVXCurrencyEdit::State() const {
    TNVXCurrencyState state;
    state.Text = text();
    state.SelStart = hasSelectedText() ? selectionStart() : cursorPosition();
    state.SelLength = hasSelectedText() ? int(selectedText().size()) : 0;
    state.DeleteBuffer = m_deleteBuffer;
    return state;
}

void TNVXCurrencyEdit::Apply(const TNVXCurrencyState& state) {
    if (state.Text != text()) setText(state.Text);
    if (state.SelLength > 0)
        setSelection(state.SelStart, state.SelLength);
    else
        setCursorPosition(state.SelStart);
    m_deleteBuffer = state.DeleteBuffer;
}

void TNVXCurrencyEdit::focusInEvent(QFocusEvent* event) {
    TNVXEdit::focusInEvent(event);
    const bool resumed = m_away && Passing(event);
    m_away = false;
    if (resumed) return;
    TNVXCurrencyState state = State();
    Engine().Enter(state);
    Apply(state);
}

void TNVXCurrencyEdit::focusOutEvent(QFocusEvent* event) {
    m_away = Passing(event);
    if (!m_away && !m_engine.Sigla.isEmpty()) setText(m_engine.AddSymbol(text()));
    TNVXEdit::focusOutEvent(event);
}

void TNVXCurrencyEdit::keyPressEvent(QKeyEvent* event) {
    if (isReadOnly()) {
        TNVXEdit::keyPressEvent(event);
        return;
    }
    TNVXCurrencyState state = State();
    if (Engine().KeyDown(state, event->key(), event->modifiers())) {
        Apply(state);
        event->accept();
        return;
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
        Apply(state);
        TNVXEdit::keyPressEvent(event);
        return;
    }
    Engine().KeyPress(state, typed);
    Apply(state);
    // Escape only puts the caret back: a dialog still gets it to cancel.
    if (typed == u'\x1b')
        event->ignore();
    else
        event->accept();
}

void TNVXCurrencyEdit::ReformatEdited() {
    QString formatted;
    if (!Engine().TryReformat(text(), formatted)) return;
    const int fromRight = int(text().size()) - cursorPosition();
    m_deleteBuffer = false;
    setText(formatted);
    setCursorPosition(std::clamp(int(formatted.size()) - fromRight, 0, int(formatted.size())));
}
