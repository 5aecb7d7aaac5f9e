#pragma once

#include "platform/Currency.h"

#include <QAbstractSpinBox>
#include <QColor>

#include <optional>

// What a number box holds: whole numbers (64-bit), numbers with decimals, or amounts of money.
enum TNumberBoxMode { nbmInteger, nbmFloat, nbmCurrency };
// Where an amount's currency sign stands, right against the number or one blank away.
enum TNumberBoxCurrencyFormat { nbcfPrefix, nbcfPostfix, nbcfPrefixSpace, nbcfPostfixSpace };
// The spin buttons: none, the compact pair of arrows at the end, or plus and minus.
enum TNumberBoxSpinButtonPlacement { nbspNone, nbspCompact, nbspInline };

namespace NumberBox {

// How deep parentheses and unary signs may nest in an expression.
constexpr int MaxExpressionDepth = 100;
// The value of an expression of numbers (the decimal separator given), + - * / and parentheses, with
// the usual precedence and unary signs; none for anything else, a division by zero included. Raises
// EConvertError for parentheses and signs nested deeper than MaxExpressionDepth.
std::optional<double> EvaluateExpression(const QString& text, QChar decimalSeparator);

} // namespace NumberBox

// A number edit: it shows its value in its mode (no decimals for integers, Decimal places otherwise,
// the currency sign beside an amount while it is not typed in), steps it by SmallStep on Up, Down, the
// spin buttons and the wheel and by LargeStep on Page Up and Page Down, keeps it between MinValue and
// MaxValue (when they differ), wrapping round with Wrap. The typed text becomes the value on Enter and on
// leaving; with AcceptExpressions it may be a sum like "12*3+4". A text that is no number beeps and stays
// for the user to mend; an expression nested too deeply stays too, with a message saying so. With UseNaNValue
// an empty text is no value (IsEmpty); otherwise it is 0. A negative value is shown in NegativeValueColor
// when that is set.
class TNumberBox : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE SetValue)
    Q_PROPERTY(qint64 ValueInt READ ValueInt WRITE SetValueInt)
    Q_PROPERTY(int Decimal READ Decimal WRITE SetDecimal)
    Q_PROPERTY(double MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(double SmallStep READ SmallStep WRITE SetSmallStep)
    Q_PROPERTY(double LargeStep READ LargeStep WRITE SetLargeStep)
    Q_PROPERTY(QString CurrencyString READ CurrencyString WRITE SetCurrencyString)
    Q_PROPERTY(bool UseUpDownKeys READ UseUpDownKeys WRITE SetUseUpDownKeys)
    Q_PROPERTY(bool UseMouseWheel READ UseMouseWheel WRITE SetUseMouseWheel)
    Q_PROPERTY(bool UseNaNValue READ UseNaNValue WRITE SetUseNaNValue)
    Q_PROPERTY(bool AcceptExpressions READ AcceptExpressions WRITE SetAcceptExpressions)
    Q_PROPERTY(QColor NegativeValueColor READ NegativeValueColor WRITE SetNegativeValueColor)
    Q_PROPERTY(bool Wrap READ Wrap WRITE SetWrap)
    Q_PROPERTY(bool IsEmpty READ IsEmpty)
public:
    explicit TNumberBox(QWidget* parent = nullptr);

    TNumberBoxMode Mode() const { return m_mode; }
    void SetMode(TNumberBoxMode value);
    // Places after the decimal separator in the float and currency modes (integers have none).
    int Decimal() const { return m_decimal; }
    void SetDecimal(int value);

    // The value; NaN while there is none.
    double Value() const;
    void SetValue(double value);
    qint64 ValueInt() const;
    void SetValueInt(qint64 value);
    double ValueFloat() const { return Value(); }
    void SetValueFloat(double value) { SetValue(value); }
    Currency ValueCurrency() const;
    void SetValueCurrency(Currency value);
    // No value: only with UseNaNValue, after an empty text.
    bool IsEmpty() const { return m_empty; }
    // Takes the value away (UseNaNValue), else sets 0.
    void clear() override;

    double MinValue() const { return m_min; }
    void SetMinValue(double value);
    double MaxValue() const { return m_max; }
    void SetMaxValue(double value);
    double SmallStep() const { return m_smallStep; }
    void SetSmallStep(double value) { m_smallStep = value; }
    double LargeStep() const { return m_largeStep; }
    void SetLargeStep(double value) { m_largeStep = value; }
    QString CurrencyString() const { return m_currencyString; }
    void SetCurrencyString(const QString& value);
    TNumberBoxCurrencyFormat CurrencyFormat() const { return m_currencyFormat; }
    void SetCurrencyFormat(TNumberBoxCurrencyFormat value);
    TNumberBoxSpinButtonPlacement SpinButtonPlacement() const { return m_placement; }
    void SetSpinButtonPlacement(TNumberBoxSpinButtonPlacement value);
    bool UseUpDownKeys() const { return m_useUpDownKeys; }
    void SetUseUpDownKeys(bool value) { m_useUpDownKeys = value; }
    bool UseMouseWheel() const { return m_useMouseWheel; }
    void SetUseMouseWheel(bool value) { m_useMouseWheel = value; }
    bool UseNaNValue() const { return m_useNaNValue; }
    void SetUseNaNValue(bool value) { m_useNaNValue = value; }
    bool AcceptExpressions() const { return m_acceptExpressions; }
    void SetAcceptExpressions(bool value) { m_acceptExpressions = value; }
    QColor NegativeValueColor() const { return m_negativeColor; }
    void SetNegativeValueColor(const QColor& value);
    bool Wrap() const { return wrapping(); }
    void SetWrap(bool value) { setWrapping(value); }

    // The text in the edit.
    QString Text() const;
    // Shows a text as it is; it becomes the value on Enter or on leaving.
    void SetText(const QString& value);
    // The value as it is typed: the number alone.
    QString EditText() const;
    // The text shown while the box is not typed in: the number with its currency sign.
    virtual QString DisplayText() const;
    // Reads the text as the value; a text that is no number (nor expression, when they are accepted)
    // beeps, stays, and false is answered; an expression nested too deeply shows why instead of beeping.
    bool Evaluate();
    // The last text read was no number: it is still shown, waiting to be mended.
    bool HasBadText() const { return m_badText; }
    // Moves the value by delta, within the limits or wrapping round them.
    void StepValue(double delta);

    void stepBy(int steps) override;

signals:
    // The value changed: stepped, evaluated or set.
    void Changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& pos) const override;
    // Shows the value again: the edit text while typed in, else the display text.
    void ShowValue();

private:
    bool HasLimits() const { return m_max > m_min; }
    double Limited(double value) const;
    void Store(double value, std::optional<qint64> exact);
    void UpdateColor();
    QString Number() const;

    TNumberBoxMode m_mode = nbmInteger;
    int m_decimal = 2;
    double m_value = 0;
    qint64 m_int = 0;
    bool m_empty = false;
    double m_min = 0;
    double m_max = 0;
    double m_smallStep = 1;
    double m_largeStep = 10;
    QString m_currencyString;
    TNumberBoxCurrencyFormat m_currencyFormat = nbcfPrefix;
    TNumberBoxSpinButtonPlacement m_placement = nbspCompact;
    bool m_useUpDownKeys = true;
    bool m_useMouseWheel = true;
    bool m_useNaNValue = false;
    bool m_acceptExpressions = false;
    QColor m_negativeColor;
    bool m_badText = false;
};
