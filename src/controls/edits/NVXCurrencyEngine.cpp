#include "controls/edits/NVXCurrencyEngine.h"

#include "core/NVLibMessages.h"
#include "core/NVStrUtils.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

#include <algorithm>

using NVStrUtils::RemoveChar;

namespace {

constexpr QChar kMinus = u'-';
constexpr QChar kBackspace = u'\b';
constexpr QChar kEscape = u'\x1b';

bool IsDigitKey(int key) {
    return key >= Qt::Key_0 && key <= Qt::Key_9;
}

bool IsSignKey(int key) {
    return key == Qt::Key_Minus || key == Qt::Key_Plus;
}

} // namespace

TNVXCurrencyLayout TNVXCurrencyLayout::ForDecimals(int decimals) {
    TNVXCurrencyLayout layout;
    layout.Decimals = decimals;
    layout.Format = QStringLiteral("#,##0");
    if (decimals > 0) layout.Format += u'.' + NVStrUtils::StringOfChar(u'0', decimals);
    return layout;
}

TNVXCurrencyLayout TNVXCurrencyLayout::FromFieldFormat(const QString& format) {
    TNVXCurrencyLayout layout;
    layout.Format = NVStrUtils::KeepCharsInSet(format, "#+,-.0123456789");
    const qsizetype point = layout.Format.indexOf(u'.');
    layout.Decimals = point < 0 ? 0 : int(layout.Format.size() - point - 1);
    return layout;
}

void TNVXCurrencyEngine::SetNumberValues(TNumberValues value) {
    if (value == NumberValues) return;
    if (!(value & (nvNegative | nvPositive))) throw EComponentError(NVLibMessages::MsgErrNumValues());
    NumberValues = value;
}

void TNVXCurrencyEngine::SetMaxLength(int value) {
    if (value == MaxLength) return;
    if (value < 1) throw EComponentError(NVLibMessages::MsgErrMaxLength());
    MaxLength = value;
}

QString TNVXCurrencyEngine::AddSymbol(const QString& text) const {
    if (Sigla.isEmpty() || text.contains(Sigla)) return text;
    return Sigla + u' ' + text;
}

QString TNVXCurrencyEngine::RemoveSymbol(const QString& text) const {
    if (Sigla.isEmpty()) return text;
    QString result = text;
    const qsizetype at = result.indexOf(Sigla + u' ');
    if (at >= 0) result.remove(at, Sigla.size() + 1);
    return result;
}

bool TNVXCurrencyEngine::Negative(const QString& text) const {
    return text.contains(kMinus) || !NumberValues.testFlag(nvPositive);
}

QString TNVXCurrencyEngine::Reformat(const QString& text) const {
    QString number = text;
    const bool hadSymbol = !Sigla.isEmpty() && number.contains(Sigla);
    if (hadSymbol) number = Trim(number.remove(number.indexOf(Sigla), Sigla.size()));
    const bool negative = Negative(number);
    number = RemoveChar(number, kMinus);
    if (number.isEmpty()) number = QStringLiteral("0");
    const double value = StrToFloat(RemoveChar(number, Settings.ThousandSeparator), Settings);
    QString result = FormatFloat(Layout.Format, value, Settings);
    if (negative && !result.startsWith(kMinus)) result.prepend(kMinus);
    return hadSymbol ? AddSymbol(result) : result;
}

bool TNVXCurrencyEngine::TryReformat(const QString& text, QString& result) const {
    try {
        result = Reformat(text);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

bool TNVXCurrencyEngine::Accepts(const QString& text) const {
    if (text.contains(kMinus) && !NumberValues.testFlag(nvNegative)) return false;
    // An amount longer than typing could make it would not fit the edit either.
    QString formatted;
    return TryReformat(text, formatted) && RemoveSymbol(formatted).size() <= MaxLength;
}

double TNVXCurrencyEngine::Value(const QString& text) const {
    const QString number = RemoveChar(Trim(RemoveSymbol(text)), Settings.ThousandSeparator);
    return StrToFloatDef(number, 0, Settings);
}

int TNVXCurrencyEngine::IntegerEnd(const QString& text) const {
    return std::max(0, int(text.size()) - Layout.Decimals - Layout.DecimalOffset());
}

bool TNVXCurrencyEngine::IsThousand(const QString& text, int index) const {
    return index >= 0 && index < text.size() && text.at(index) == Settings.ThousandSeparator;
}

void TNVXCurrencyEngine::Settle(TNVXCurrencyState& state, const QString& text, int fromRight) const {
    QString formatted;
    if (!TryReformat(text, formatted)) return;
    state.Text = formatted;
    state.SelStart = std::clamp(int(formatted.size()) - fromRight, 0, int(formatted.size()));
    state.SelLength = 0;
}

void TNVXCurrencyEngine::Enter(TNVXCurrencyState& state) const {
    state.Text = RemoveSymbol(state.Text);
    state.SelStart = IntegerEnd(state.Text);
    state.SelLength = 0;
    state.DeleteBuffer = {.On = true};
}

bool TNVXCurrencyEngine::KeyDown(TNVXCurrencyState& state, int key, Qt::KeyboardModifiers modifiers) const {
    const bool digit = IsDigitKey(key);
    const int integerEnd = IntegerEnd(state.Text);
    const int d = Layout.Decimals;
    const int o = Layout.DecimalOffset();

    if (state.DeleteBuffer.On && digit && (state.Text.isEmpty() || state.SelStart == integerEnd)) {
        // The first digit after entry starts a new amount; it is inserted by its key press. Only a sign
        // typed in this entry goes with it: the sign of the amount entered is replaced like its digits.
        const bool negative = state.DeleteBuffer.Signed && state.Text.contains(kMinus);
        state.DeleteBuffer = {};
        Settle(state, negative ? QString(kMinus) : QString(), d + o);
        return false;
    }

    const bool plain = !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    // A sign may need Shift ("+" on many keyboards), and it begins an amount like a digit does: typed
    // over a selection it replaces it ("-2" over the whole of 10 is -2, not -102).
    const bool sign = IsSignKey(key) && !(modifiers & (Qt::ControlModifier | Qt::AltModifier));
    if (state.SelLength > 0 && ((plain && (digit || key == Qt::Key_Delete)) || sign)) {
        state.DeleteBuffer = {};
        // The caret keeps its distance from the right end: counted from the left it would land among
        // other digits whenever the cut takes a thousands separator with it.
        const int fromRight = int(state.Text.size()) - state.SelStart - state.SelLength;
        QString cut = state.Text;
        cut.remove(state.SelStart, state.SelLength);
        QString formatted;
        if (TryReformat(cut, formatted)) {
            state.Text = formatted;
            const int length = int(formatted.size());
            state.SelStart =
                Value(formatted) != 0 ? std::clamp(length - fromRight, 0, length) : IntegerEnd(formatted);
            state.SelLength = 0;
        }
        return key == Qt::Key_Delete;
    }

    if (key == Qt::Key_Delete) {
        QString text = state.Text;
        const int length = int(text.size());
        int p = length - state.SelStart - state.SelLength;
        if (p > d + o) {
            int at = length - p;
            if (IsThousand(text, at)) ++at;
            if (at < length) text.remove(at, 1);
            --p;
        } else {
            if (o > 0 && p == d + o) --p; // step over the decimal separator
            if (p > 0) {
                text[length - p] = u'0';
                --p;
            }
        }
        Settle(state, text, p);
        return true;
    }

    // A sign typed at entry is the sign of the amount about to be typed: the first digit still starts it.
    if (state.DeleteBuffer.On && sign)
        state.DeleteBuffer.Signed = true;
    else
        state.DeleteBuffer = {};
    return false;
}

void TNVXCurrencyEngine::KeyPress(TNVXCurrencyState& state, QChar key) const {
    if (key == u'.' || key == u',') key = Settings.DecimalSeparator;
    QString text = state.Text;
    const int length = int(text.size());
    const int d = Layout.Decimals;
    const int o = Layout.DecimalOffset();
    int p = std::max(0, length - state.SelStart - state.SelLength);
    const int caret = length - p;

    if (key.isDigit() && key.unicode() < 128) {
        if (p >= d + o) {
            if (length < MaxLength) text.insert(caret, key);
        } else if (p >= 1) {
            text[caret] = key;
            --p;
        }
    } else if (key == kBackspace) {
        // Without decimals there is no separator to step over: the whole text is the integer part.
        if (p > d || o == 0) {
            int at = caret - 1;
            if (IsThousand(text, at)) --at;
            if (at >= 0) text.remove(at, 1);
        } else if (p == d) {
            ++p; // step over the separator and take the last integer digit
            const int at = length - p - 1;
            if (at >= 0) text.remove(at, 1);
        } else if (caret > 0) {
            // A text shorter than its decimals (a format that drops trailing zeros shows zero as
            // "0") leaves nothing before a caret at its start.
            text[caret - 1] = u'0';
            ++p;
        }
    } else if (key == Settings.DecimalSeparator) {
        p = d;
    } else if (key == kMinus) {
        if (NumberValues.testFlag(nvNegative) && !text.contains(kMinus) && length < MaxLength)
            text.prepend(kMinus);
    } else if (key == u'+') {
        if (NumberValues.testFlag(nvPositive)) text = RemoveChar(text, kMinus);
    } else if (key == kEscape) {
        p = d + o;
    }
    Settle(state, text, p);
}
