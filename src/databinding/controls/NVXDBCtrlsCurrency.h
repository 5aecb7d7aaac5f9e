#pragma once

#include "controls/edits/NVXCurrencyEngine.h"
#include "databinding/controls/NVXDBCtrls.h"

// The amount edit over a numeric field: it types like the plain amount edit (digits go into the integer
// part, the decimals are overwritten, every key formats the whole text again) in the format its field
// gives, and never shows a currency symbol. Every key that changes the amount first asks for edit state.
class TNVXDBCurrencyEdit : public TNVXDBEdit {
    Q_OBJECT
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_PROPERTY(double TextAsFloat READ TextAsFloat)
public:
    explicit TNVXDBCurrencyEdit(QWidget* parent = nullptr);

    TNumberValues NumberValues() const { return m_engine.NumberValues; }
    // The empty set raises EComponentError and keeps the old signs.
    void SetNumberValues(TNumberValues value) { m_engine.SetNumberValues(value); }
    int MaxLength() const { return m_engine.MaxLength; }
    // The longest text typing may make; below 1 raises EComponentError and keeps the old length.
    void SetMaxLength(int value) { m_engine.SetMaxLength(value); }
    // The digits after the decimal separator in the field's format.
    int Decimals() const { return m_engine.Layout.Decimals; }
    double TextAsFloat() const { return m_engine.Value(text()); }

    // The format the field gives: its edit mask less the mask's last four characters, else a numeric
    // field's edit format, else its display format; without any, "###0" for an integer field and
    // "#,##0.00" for others while the record is edited, else none.
    QString FieldFormat() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void LoadFromField() override;
    void SaveToField() override;

private:
    // The engine with the program's separators and the field's format; false without a format.
    bool RefreshFormat();
    // The text formatted again, symbols and blanks taken out; unchanged when it is no amount.
    QString Reformatted(const QString& text) const;
    // Shows text formatted, the caret keeping its distance from the right end.
    void ShowFormatted(const QString& text);

    TNVXCurrencyEngine m_engine;
    TNVXDeleteBuffer m_deleteBuffer;
};
