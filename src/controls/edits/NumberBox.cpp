/*
 * Holds a number that can be typed, worked out from an expression or stepped. Typed text goes
 * through Evaluate, which parses it and passes the result to SetValue or SetValueInt; these apply
 * the limits and call Store, which sets the value, refreshes the text and signals a change. The
 * value is a double, joined in integer mode by an exact 64-bit integer, and the empty flag
 * overrides both. ShowValue writes the plain number while the box has the focus and the display
 * text otherwise. Stepping first takes over typed text, then goes through StepValue to Store.
 */
#include "controls/edits/NumberBox.h"

#include "controls/dialogs/NVDialogs.h"
#include "core/NVLibMessages.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "platform/SysUtils.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QWheelEvent>

#include <cmath>
#include <limits>

namespace {

// Recursive descent over "expr := term {(+|-) term}; term := factor {(*|/) factor};
// factor := (+|-) factor | number | ( expr )". Each parenthesis and each unary sign takes a level of
// the call stack, so a pasted text of many of them is refused before the stack runs out.
class ExpressionParser {
public:
    ExpressionParser(const QString& text, QChar decimalSeparator)
        : m_text(text), m_separator(decimalSeparator) {}

    std::optional<double> Parse() {
        const std::optional<double> value = expression();
        skipBlanks();
        // The whole text must be used up, so "2 3" is refused after the 2. A result that
        // overflowed to infinity is refused too.
        if (!value || m_pos != m_text.size() || !std::isfinite(*value)) return std::nullopt;
        return value;
    }

private:
    void skipBlanks() {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }
    // Blanks are skipped even when the character does not match, but the character itself is
    // consumed only on a match, so callers can try one operator after another.
    bool take(QChar c) {
        skipBlanks();
        if (m_pos < m_text.size() && m_text.at(m_pos) == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    // The loop works from left to right: 10-4-3 is (10-4)-3 = 3. An operand that cannot be read
    // empties the value, which ends the loop and fails the callers in turn.
    std::optional<double> expression() {
        std::optional<double> value = term();
        while (value) {
            if (take(u'+')) {
                const std::optional<double> right = term();
                value = right ? std::optional(*value + *right) : std::nullopt;
            } else if (take(u'-')) {
                const std::optional<double> right = term();
                value = right ? std::optional(*value - *right) : std::nullopt;
            } else {
                break;
            }
        }
        return value;
    }
    // Products are gathered here before expression adds them, so 2+3*4 becomes 2+12 = 14.
    std::optional<double> term() {
        std::optional<double> value = factor();
        while (value) {
            if (take(u'*')) {
                const std::optional<double> right = factor();
                value = right ? std::optional(*value * *right) : std::nullopt;
            } else if (take(u'/')) {
                const std::optional<double> right = factor();
                // Dividing by zero yields no value, so the text is refused as a whole.
                value = right && *right != 0 ? std::optional(*value / *right) : std::nullopt;
            } else {
                break;
            }
        }
        return value;
    }
    // A sign is read as part of a factor, which is why 2*-3 works and --5 gives 5.
    std::optional<double> factor() {
        if (take(u'-')) {
            const DepthGuard guard(m_depth);
            const std::optional<double> value = factor();
            return value ? std::optional(-*value) : std::nullopt;
        }
        if (take(u'+')) {
            const DepthGuard guard(m_depth);
            return factor();
        }
        if (take(u'(')) {
            // The guard is released when this branch returns, so the depth counts nesting only:
            // (1)+(2) never goes beyond one level.
            const DepthGuard guard(m_depth);
            const std::optional<double> value = expression();
            return value && take(u')') ? value : std::nullopt;
        }
        return number();
    }
    std::optional<double> number() {
        skipBlanks();
        QString digits;
        bool separator = false;
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            if (c >= u'0' && c <= u'9') {
                digits += c;
            } else if (c == m_separator && !separator) {
                separator = true;
                digits += u'.';
            } else {
                break;
            }
            ++m_pos;
        }
        if (digits.isEmpty() || digits == QStringLiteral(".")) return std::nullopt;
        bool ok = false;
        const double value = digits.toDouble(&ok);
        return ok ? std::optional(value) : std::nullopt;
    }

    // One level deeper while a factor is read.
    class DepthGuard {
    public:
        explicit DepthGuard(int& depth) : m_depth(depth) {
            if (++m_depth > NumberBox::MaxExpressionDepth) {
                // The destructor does not run for an object whose constructor throws, so the level
                // is given back here.
                --m_depth;
                throw EConvertError(
                    Format(NVLibMessages::MsgErrExpressionTooDeep(), {NumberBox::MaxExpressionDepth}));
            }
        }
        ~DepthGuard() { --m_depth; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;

    private:
        int& m_depth;
    };

    // Only a reference is held, so the text must outlive the parser.
    const QString& m_text;
    QChar m_separator;
    qsizetype m_pos = 0;
    int m_depth = 0;
};

// A whole number within 64 bits, exactly as typed.
std::optional<qint64> WholeNumber(const QString& text) {
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    if (!whole.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // Digits beyond 64 bits give nothing here; Evaluate then reads them as a double, which is cut
    // to the range later.
    return ok ? std::optional(value) : std::nullopt;
}

qint64 RoundToInt64(double value) {
    constexpr double limit = 9.2233720368547748e18; // 2^63, the first double out of range
    // The bounds are tested before rounding because llround has no defined result outside the
    // range. Inside it, halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (value >= limit) return std::numeric_limits<qint64>::max();
    if (value <= -limit) return std::numeric_limits<qint64>::min();
    return std::llround(value);
}

} // namespace

std::optional<double> NumberBox::EvaluateExpression(const QString& text, QChar decimalSeparator) {
    return ExpressionParser(text, decimalSeparator).Parse();
}

TNumberBox::TNumberBox(QWidget* parent)
    : QAbstractSpinBox(parent), m_currencyString(FormatSettings::Current().CurrencyString) {
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    ShowValue();
}

void TNumberBox::SetMode(TNumberBoxMode value) {
    if (value == m_mode) return;
    // m_mode still holds the old mode here and must change only afterwards. Entering integer mode
    // rounds the double, leaving it carries the integer back, and a change between the other modes
    // keeps the double as it is.
    if (value == nbmInteger)
        m_int = RoundToInt64(m_value);
    else if (m_mode == nbmInteger)
        m_value = double(m_int);
    m_mode = value;
    ShowValue();
}

void TNumberBox::SetDecimal(int value) {
    m_decimal = qBound(0, value, 15);
    ShowValue();
}

double TNumberBox::Value() const {
    // NaN stands for an empty box, and SetValue takes it the same way, so the two match. ValueInt
    // has no such number and gives 0.
    if (m_empty) return std::numeric_limits<double>::quiet_NaN();
    return m_mode == nbmInteger ? double(m_int) : m_value;
}

void TNumberBox::SetValue(double value) {
    if (std::isnan(value)) {
        clear();
        return;
    }
    Store(Limited(value), std::nullopt);
}

qint64 TNumberBox::ValueInt() const {
    if (m_empty) return 0;
    return m_mode == nbmInteger ? m_int : RoundToInt64(m_value);
}

void TNumberBox::SetValueInt(qint64 value) {
    const double limited = Limited(double(value));
    // A double cannot hold every 64-bit integer: 9007199254740993 becomes 9007199254740992. When
    // the limits leave the value alone, the original integer goes along, so that integer mode
    // stores it exactly.
    Store(limited, limited == double(value) ? std::optional(value) : std::nullopt);
}

Currency TNumberBox::ValueCurrency() const {
    return m_empty ? Currency() : Currency::FromDouble(Value());
}

void TNumberBox::SetValueCurrency(Currency value) {
    SetValue(value.ToDouble());
}

void TNumberBox::clear() {
    if (!m_useNaNValue) {
        // Where an empty box is not allowed, clearing means zero, or the nearest limit: with
        // limits of 5 to 10 it gives 5.
        Store(Limited(0), std::nullopt);
        return;
    }
    const bool changed = !m_empty;
    m_empty = true;
    ShowValue();
    if (changed) emit Changed();
}

void TNumberBox::SetMinValue(double value) {
    m_min = value;
    // The present value is passed through the new limits and may change with a signal. An empty
    // box stays empty.
    if (!m_empty) SetValue(Value());
}

void TNumberBox::SetMaxValue(double value) {
    m_max = value;
    if (!m_empty) SetValue(Value());
}

void TNumberBox::SetCurrencyString(const QString& value) {
    m_currencyString = value;
    ShowValue();
}

void TNumberBox::SetCurrencyFormat(TNumberBoxCurrencyFormat value) {
    m_currencyFormat = value;
    ShowValue();
}

void TNumberBox::SetSpinButtonPlacement(TNumberBoxSpinButtonPlacement value) {
    m_placement = value;
    setButtonSymbols(value == nbspNone     ? QAbstractSpinBox::NoButtons
                     : value == nbspInline ? QAbstractSpinBox::PlusMinus
                                           : QAbstractSpinBox::UpDownArrows);
}

void TNumberBox::SetNegativeValueColor(const QColor& value) {
    m_negativeColor = value;
    UpdateColor();
}

double TNumberBox::Limited(double value) const {
    return HasLimits() ? qBound(m_min, value, m_max) : value;
}

void TNumberBox::Store(double value, std::optional<qint64> exact) {
    // Read before the fields below change, since Value() depends on the empty flag and the stored
    // numbers.
    const double before = Value();
    const bool wasEmpty = m_empty;
    m_empty = false;
    if (m_mode == nbmInteger) {
        // The exact integer wins over the double when the caller has one. m_value follows the
        // integer, so 2.6 is kept as 3 in both.
        m_int = exact ? *exact : RoundToInt64(value);
        m_value = double(m_int);
    } else {
        m_value = value;
    }
    ShowValue();
    // What is compared is the value as kept, so in integer mode storing 3.2 over 3 signals
    // nothing. The signal comes last, when value and text are already up to date.
    if (wasEmpty || before != Value()) emit Changed();
}

QString TNumberBox::Number() const {
    if (m_empty) return {};
    if (m_mode == nbmInteger) return QString::number(m_int);
    // A value that rounds to zero is shown without a sign.
    const double shown = std::abs(m_value) < 0.5 * std::pow(10.0, -m_decimal) ? 0.0 : m_value;
    // With two decimals the bound is 0.5 * 0.01 = 0.005: -0.004 shows as "0.00" and -0.006 as
    // "-0.01". QString::number writes a point, which is then replaced by the regional separator.
    return QString::number(shown, 'f', m_decimal).replace(u'.', FormatSettings::Current().DecimalSeparator);
}

QString TNumberBox::Text() const {
    return lineEdit()->text();
}

void TNumberBox::SetText(const QString& value) {
    lineEdit()->setText(value);
}

QString TNumberBox::EditText() const {
    return Number();
}

QString TNumberBox::DisplayText() const {
    QString number = Number();
    if (m_mode != nbmCurrency || number.isEmpty() || m_currencyString.isEmpty()) return number;
    // With "$" and 12.50 the cases give "$12.50", "12.50$", "$ 12.50" and "12.50 $", in this
    // order.
    switch (m_currencyFormat) {
    case nbcfPrefix:
        return m_currencyString + number;
    case nbcfPostfix:
        return number + m_currencyString;
    case nbcfPrefixSpace:
        return m_currencyString + u' ' + number;
    case nbcfPostfixSpace:
        return number + u' ' + m_currencyString;
    }
    return number;
}

void TNumberBox::ShowValue() {
    const QString text = hasFocus() ? EditText() : DisplayText();
    // Setting a line edit's text moves the cursor and drops the selection and undo history, so
    // equal text is left alone.
    if (text != lineEdit()->text()) lineEdit()->setText(text);
    UpdateColor();
}

void TNumberBox::UpdateColor() {
    // Starts from the box's own palette, so the negative colour goes away once the value is no
    // longer below zero.
    QPalette palette = this->palette();
    if (m_negativeColor.isValid() && !m_empty && Value() < 0)
        palette.setColor(QPalette::Text, m_negativeColor);
    lineEdit()->setPalette(palette);
}

// Takes the typed text over as the value. False means that it could not be read: the value is
// unchanged, m_badText is set and the user has been told. Callers stop there and leave the text
// standing.
bool TNumberBox::Evaluate() {
    // The value's own text is not read back: a value with more decimals than shown would lose them.
    if (Text() == EditText() || Text() == DisplayText()) {
        m_badText = false;
        return true;
    }
    QString text = Text().trimmed();
    // The currency string may stand anywhere in the text. The spaced formats leave a blank where
    // it stood, hence the second trim.
    if (!m_currencyString.isEmpty()) text.remove(m_currencyString);
    text = text.trimmed();
    m_badText = false;
    if (text.isEmpty()) {
        clear();
        return true;
    }
    const QChar separator = FormatSettings::Current().DecimalSeparator;
    // Whole numbers are read without passing through a double, which would round large ones. Other
    // text falls through to the parser, and its result is rounded when stored.
    if (m_mode == nbmInteger) {
        if (const std::optional<qint64> whole = WholeNumber(text)) {
            SetValueInt(*whole);
            return true;
        }
    }
    std::optional<double> value;
    // The separator is escaped because a point would otherwise match any character. A lone sign or
    // separator passes this pattern, but the parser finds no number in it and the text is refused
    // below.
    const QRegularExpression plain(
        QStringLiteral("^[+-]?[0-9]*(%1[0-9]*)?$").arg(QRegularExpression::escape(QString(separator))));
    try {
        if (m_acceptExpressions || plain.match(text).hasMatch())
            value = NumberBox::EvaluateExpression(text, separator);
    } catch (const EConvertError& error) {
        // A text the box will not read says why: nothing the user could mend by looking at it again.
        m_badText = true;
        NVDialogs::MessageDlg(error.Message(), mtError, {mbOK}, 0);
        return false;
    }
    if (!value) {
        m_badText = true;
        QApplication::beep();
        return false;
    }
    SetValue(*value);
    return true;
}

void TNumberBox::StepValue(double delta) {
    if (m_mode == nbmInteger && !m_empty) {
        // Integer steps are added in 64 bits so that large values stay exact. A sum that overflows
        // or leaves the limits falls through to the double path below, which wraps or limits it.
        const qint64 step = RoundToInt64(delta);
        qint64 next = 0;
        if (!__builtin_add_overflow(m_int, step, &next)) {
            const double stepped = double(next);
            if (!HasLimits() || (stepped >= m_min && stepped <= m_max)) {
                Store(stepped, next);
                return;
            }
        }
    }
    // An empty box steps from zero.
    const double next = (m_empty ? 0 : Value()) + delta;
    if (HasLimits() && (next > m_max || next < m_min)) {
        // With limits of 0 to 23, a step of 1 from 23 wraps to 0, or stays at 23 without wrapping.
        // The overshoot is not carried on: 22 plus 5 wraps to 0 as well.
        if (wrapping())
            Store(next > m_max ? m_min : m_max, std::nullopt);
        else
            Store(Limited(next), std::nullopt);
        return;
    }
    Store(next, std::nullopt);
}

void TNumberBox::stepBy(int steps) {
    if (isReadOnly()) return;
    // A typed text is taken first, so that the step starts from what the user sees.
    if (Text() != EditText() && Text() != DisplayText() && !Evaluate()) return;
    // steps is negative for a step down, which gives the delta its sign.
    StepValue(steps * m_smallStep);
}

QAbstractSpinBox::StepEnabled TNumberBox::stepEnabled() const {
    if (isReadOnly()) return StepNone;
    // An empty box must be settled here: its value is NaN, for which both comparisons below are
    // false, and neither arrow would work.
    if (wrapping() || !HasLimits() || m_empty) return StepUpEnabled | StepDownEnabled;
    StepEnabled enabled = StepNone;
    if (Value() < m_max) enabled |= StepUpEnabled;
    if (Value() > m_min) enabled |= StepDownEnabled;
    return enabled;
}

// Only the characters are checked, so half-typed text such as "1+" can stand while the user goes
// on; whether it makes a number is decided by Evaluate.
QValidator::State TNumberBox::validate(QString& input, int& /*pos*/) const {
    QString allowed = QStringLiteral("0123456789+- ") + m_currencyString;
    if (m_mode != nbmInteger || m_acceptExpressions) allowed += FormatSettings::Current().DecimalSeparator;
    if (m_acceptExpressions) allowed += QStringLiteral("*/()");
    for (const QChar c : input)
        if (!allowed.contains(c)) return QValidator::Invalid;
    return QValidator::Acceptable;
}

void TNumberBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // Accepted before the checks, so with these keys switched off or the box read-only they do
        // nothing, instead of reaching the base class, which would step by itself.
        event->accept();
        if (!m_useUpDownKeys || isReadOnly()) return;
        const bool large = event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
        const bool up = event->key() == Qt::Key_Up || event->key() == Qt::Key_PageUp;
        if (Text() != EditText() && !Evaluate()) return;
        StepValue((up ? 1 : -1) * (large ? m_largeStep : m_smallStep));
        // With the new number selected, the next digit typed replaces it.
        lineEdit()->selectAll();
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Text that cannot be read stops the key here, so the base class does not report the
        // editing as finished.
        if (!Evaluate()) {
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void TNumberBox::wheelEvent(QWheelEvent* event) {
    if (!m_useMouseWheel) {
        // An ignored wheel event goes on to the parent, so a scrolling area around the box still
        // scrolls.
        event->ignore();
        return;
    }
    QAbstractSpinBox::wheelEvent(event);
}

void TNumberBox::focusInEvent(QFocusEvent* event) {
    // Coming back from a pop-up or another window, the box still shows what was typed.
    const QString text = EditText();
    // The display text gives way to the plain number before the base class runs, as that may
    // select the text. Anything else found in the box is left as it stands.
    if (lineEdit()->text() == DisplayText() && text != lineEdit()->text()) lineEdit()->setText(text);
    QAbstractSpinBox::focusInEvent(event);
}

void TNumberBox::focusOutEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusOutEvent(event);
    // A pop-up or a switch to another window does not end the editing, so the typed text is
    // neither evaluated nor reformatted.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
    // A text that is no number stays for the user to mend.
    if (Evaluate()) ShowValue();
}
