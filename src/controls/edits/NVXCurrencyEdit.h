#pragma once

#include "controls/edits/NVXCtrls.h"
#include "controls/edits/NVXCurrencyEngine.h"

#include <QValidator>

#include <functional>

// An amount edit that types like a cash register: it always shows a formatted number (grouping, a fixed
// number of decimals, an optional currency symbol while it has no focus), digits go into the integer
// part before the caret and overwrite the decimals. The separators follow the program's settings.
class TNVXCurrencyEdit : public TNVXEdit {
    Q_OBJECT
    Q_PROPERTY(int Decimals READ Decimals WRITE SetDecimals)
    Q_PROPERTY(QString Sigla READ Sigla WRITE SetSigla)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_PROPERTY(double TextAsFloat READ TextAsFloat WRITE SetTextAsFloat)
public:
    explicit TNVXCurrencyEdit(QWidget* parent = nullptr);

    int Decimals() const { return m_engine.Layout.Decimals; }
    // A value from 0 to MaxLength - 2 is taken, any other ignored; the text is formatted again either way.
    void SetDecimals(int value);
    QString Sigla() const { return m_engine.Sigla; }
    void SetSigla(const QString& value);
    TNumberValues NumberValues() const { return m_engine.NumberValues; }
    // The empty set raises EComponentError and keeps the old signs.
    void SetNumberValues(TNumberValues value);
    int MaxLength() const { return m_engine.MaxLength; }
    // The longest text typing may make; below 1 raises EComponentError and keeps the old length.
    void SetMaxLength(int value);

    double TextAsFloat() const;
    void SetTextAsFloat(double value);

protected:
    // An amount of zero counts as no entry.
    bool GetIsEmpty() const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The engine with the program's current separators.
    const TNVXCurrencyEngine& Engine() const;
    void ReformatEdited();

    mutable TNVXCurrencyEngine m_engine;
    TNVXDeleteBuffer m_deleteBuffer;
    // The focus went to a pop-up or another window and the edit is still the one being typed in.
    bool m_away = false;
};

// What the plain and the bound amount edits share: the engine's state read from and put back into a line
// edit, and a key handed to the engine.
namespace NVXCurrencyEdit {

TNVXCurrencyState ReadState(const QLineEdit& edit, TNVXDeleteBuffer deleteBuffer);
void ApplyState(QLineEdit& edit, const TNVXCurrencyState& state);
// Hands a key to the engine (its key-down rule, then the character it types) and puts the result in the
// edit; false, with the edit untouched, for a key that is the line edit's (a shortcut, a caret move).
// Escape only puts the caret back, so the event stays ignored for a dialog to cancel.
bool HandleKey(const TNVXCurrencyEngine& engine, QLineEdit& edit, TNVXDeleteBuffer& deleteBuffer,
               QKeyEvent* event);
// Formats again what the line edit changed itself (a paste, a drop, a cut, an undo), the caret keeping
// its distance from the right end; false when the text is no amount.
bool ReformatEdited(const TNVXCurrencyEngine& engine, QLineEdit& edit);

// Lets through only what reads as an amount, so a paste or a drop of anything else is refused.
class TNVXAmountValidator : public QValidator {
public:
    TNVXAmountValidator(QObject* parent, std::function<bool(const QString&)> accepts)
        : QValidator(parent), m_accepts(std::move(accepts)) {}
    State validate(QString& input, int&) const override { return m_accepts(input) ? Acceptable : Invalid; }

private:
    std::function<bool(const QString&)> m_accepts;
};

} // namespace NVXCurrencyEdit
