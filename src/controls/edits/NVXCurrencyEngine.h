#pragma once

#include "platform/FormatSettings.h"

#include <QFlags>
#include <QString>

// The signs an amount may take; an edit always allows at least one.
enum TNumberValue { nvNegative = 0x1, nvPositive = 0x2 };
Q_DECLARE_FLAGS(TNumberValues, TNumberValue)
Q_DECLARE_OPERATORS_FOR_FLAGS(TNumberValues)

// How an amount is shown: the float format and the number of digits after the decimal separator.
struct TNVXCurrencyLayout {
    int Decimals = 2;
    QString Format = QStringLiteral("#,##0.00");

    // Characters the decimal separator takes in the text: none without decimals.
    int DecimalOffset() const { return Decimals > 0 ? 1 : 0; }

    // "#,##0" followed, with decimals, by "." and that many "0".
    static TNVXCurrencyLayout ForDecimals(int decimals);
    // The layout of a field's format: only "#", "+", ",", "-", "." and digits are kept (a currency
    // sign or a literal text goes), the decimals are the characters after the first ".".
    static TNVXCurrencyLayout FromFieldFormat(const QString& format);
};

// On at entry: the first digit typed at the end of the integer part replaces the whole amount. A sign
// typed before that digit leaves it on and goes with the new amount, so "-2" typed over 10 is -2.
struct TNVXDeleteBuffer {
    bool On = false;
    bool Signed = false;

    bool operator==(const TNVXDeleteBuffer&) const = default;
};

// What the edit holds while it is being typed in.
struct TNVXCurrencyState {
    QString Text;
    int SelStart = 0;
    int SelLength = 0;
    TNVXDeleteBuffer DeleteBuffer;
};

// A cash-register number edit as pure rules: the caret stays in the integer part, digits typed there
// are inserted, digits in the decimal part are overwritten, and every key reformats the whole text.
// The caret is kept as a distance from the right end, so grouping changes never move it among digits.
class TNVXCurrencyEngine {
public:
    TNVXCurrencyLayout Layout;
    TNumberValues NumberValues = nvPositive;
    int MaxLength = 15;
    // Currency symbol shown, with one blank, in front of the number.
    QString Sigla;
    // The empty set raises EComponentError and keeps the old signs.
    void SetNumberValues(TNumberValues value);
    // Below 1 raises EComponentError and keeps the old length.
    void SetMaxLength(int value);
    FormatSettings Settings = FormatSettings::Current();

    // The text formatted again: symbol cut out (and put back), sign, grouping and decimals made right.
    // A text that is not a number raises the platform's EConvertError.
    QString Reformat(const QString& text) const;
    bool TryReformat(const QString& text, QString& result) const;
    // Whether a text (a paste, a drop) reads as an amount this edit may hold: empty, or a number with
    // or without grouping, symbol and a sign it allows, no longer formatted than MaxLength.
    bool Accepts(const QString& text) const;
    // Where the integer part ends: before the decimal separator, or the end without decimals.
    int IntegerEnd(const QString& text) const;
    // The amount a formatted text shows; 0 for a text that is not one.
    double Value(const QString& text) const;

    QString AddSymbol(const QString& text) const;
    QString RemoveSymbol(const QString& text) const;

    // The edit gets the focus: symbol removed, caret at the end of the integer part, delete buffer on.
    void Enter(TNVXCurrencyState& state) const;
    // A key goes down; true when it was consumed (a digit or a character still arrives by KeyPress).
    bool KeyDown(TNVXCurrencyState& state, int key, Qt::KeyboardModifiers modifiers) const;
    // A character typed: digits, '\b', '\x1b', the separators, "-" and "+"; others are swallowed.
    void KeyPress(TNVXCurrencyState& state, QChar key) const;

private:
    bool Negative(const QString& text) const;
    bool IsThousand(const QString& text, int index) const;
    // The text reformatted with the caret `fromRight` characters before its end; a text that does not
    // reformat leaves the state as it was.
    void Settle(TNVXCurrencyState& state, const QString& text, int fromRight) const;
};
