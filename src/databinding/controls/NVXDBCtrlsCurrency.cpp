#include "databinding/controls/NVXDBCtrlsCurrency.h"

#include "controls/edits/NVXCurrencyEdit.h"
#include "core/NVStrUtils.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldClasses.h"

#include <QKeyEvent>

#include <algorithm>

namespace {

// The characters the engine types with; other printable characters change nothing.
bool IsAmountChar(QChar c) {
    return (c.isDigit() && c.unicode() < 128) || QStringLiteral(".,+-").contains(c);
}

} // namespace

TNVXDBCurrencyEdit::TNVXDBCurrencyEdit(QWidget* parent) : TNVXDBEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new NVXCurrencyEdit::TNVXAmountValidator(
        this, [this](const QString& text) { return text.isEmpty() || m_engine.Accepts(text); }));
    // Typed keys are formatted by the engine; what the line edit changes itself (a paste, a drop, a cut,
    // an undo) is formatted afterwards.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (RefreshFormat() && NVXCurrencyEdit::ReformatEdited(m_engine, *this)) m_deleteBuffer = {};
    });
}

QString TNVXDBCurrencyEdit::FieldFormat() const {
    const TField* field = Binding().Field();
    if (!field) return {};
    if (!field->EditMask().isEmpty())
        return field->EditMask().chopped(std::min<qsizetype>(4, field->EditMask().size()));
    if (dynamic_cast<const TNumericField*>(field)) {
        if (!field->EditFormat().isEmpty()) return field->EditFormat();
        if (!field->DisplayFormat().isEmpty()) return field->DisplayFormat();
    }
    if (field->DataSet() && DB::IsEditMode(field->DataSet()->State()))
        return dynamic_cast<const TIntegerField*>(field) ? QStringLiteral("###0")
                                                         : QStringLiteral("#,##0.00");
    return {};
}

bool TNVXDBCurrencyEdit::RefreshFormat() {
    m_engine.Settings = FormatSettings::Current();
    const QString format = FieldFormat();
    if (format.isEmpty()) return false;
    m_engine.Layout = TNVXCurrencyLayout::FromFieldFormat(format);
    return true;
}

QString TNVXDBCurrencyEdit::Reformatted(const QString& text) const {
    // The field's own text may carry any symbol its format writes, not only the locale's currency.
    const FormatSettings& fs = m_engine.Settings;
    const QString number =
        NVStrUtils::KeepCharsInSet(text, NVStrUtils::CharSet(QStringLiteral("0123456789-") +
                                                             fs.DecimalSeparator + fs.ThousandSeparator));
    QString formatted;
    return m_engine.TryReformat(number, formatted) ? formatted : text;
}

void TNVXDBCurrencyEdit::ShowFormatted(const QString& text) {
    const QString formatted = RefreshFormat() ? Reformatted(text) : text;
    if (formatted == this->text()) return;
    const int fromRight = int(this->text().size()) - cursorPosition();
    setText(formatted);
    setCursorPosition(std::clamp(int(formatted.size()) - fromRight, 0, int(formatted.size())));
}

void TNVXDBCurrencyEdit::LoadFromField() {
    const TField* field = Binding().Field();
    // Typed in, the edit shows the field's value in its own format; otherwise the display text.
    if (!field || !hasFocus()) {
        TNVXDBEdit::LoadFromField();
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return;
    }
    ShowFormatted(field->IsNull() ? QString() : field->Text());
}

void TNVXDBCurrencyEdit::SaveToField() {
    if (TField* field = Binding().Field())
        field->SetText(NVStrUtils::RemoveChar(text(), m_engine.Settings.ThousandSeparator));
}

void TNVXDBCurrencyEdit::focusInEvent(QFocusEvent* event) {
    TNVXDBEdit::focusInEvent(event);
    const TField* field = Binding().Field();
    if (field && !field->IsNull() && RefreshFormat()) {
        setText(Reformatted(text()));
        setCursorPosition(m_engine.IntegerEnd(text()));
    }
    m_deleteBuffer = {.On = true};
}

void TNVXDBCurrencyEdit::keyPressEvent(QKeyEvent* event) {
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QString typed = event->text();
    const bool printable = typed.size() == 1 && typed.at(0).isPrint();
    const bool amountKey =
        !command && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace || printable);
    if (!amountKey) {
        // Escape takes the field's value back (the base's rule) and puts the caret after its integer part.
        const bool escape = event->key() == Qt::Key_Escape && Binding().DataLink().Modified();
        TNVXDBEdit::keyPressEvent(event);
        if (escape) setCursorPosition(m_engine.IntegerEnd(text()));
        return;
    }
    event->accept();
    if (printable && !IsAmountChar(typed.at(0))) {
        Binding().AcceptsChar(typed.at(0)); // beeps when the field refuses it
        return;
    }
    if (!Binding().BeginChange() || !RefreshFormat()) return;
    if (text().isEmpty()) {
        setText(Reformatted(QString()));
        setCursorPosition(m_engine.IntegerEnd(text()));
    }
    if (NVXCurrencyEdit::HandleKey(m_engine, *this, m_deleteBuffer, event)) Binding().Changed();
}
