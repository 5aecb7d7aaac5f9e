#pragma once

#include "platform/FormatSettings.h"
#include "platform/SysConsts.h"
#include "platform/SysUtils.h"

#include <QString>

#include <string>

// Shared pieces of the SysUtils*.cpp sources; not for use outside the platform layer.
namespace SysUtilsInternal {

// A number as decimal digits: value = 0.d1d2d3... x 10^exponent. Digits carry no leading or
// trailing zeros; zero has no digits.
struct DecimalNumber {
    enum class Special { None, Inf, NaN };
    Special special = Special::None;
    bool negative = false;
    int exponent = 0;
    std::string digits;

    bool isZero() const { return special == Special::None && digits.empty(); }
};

// Doubles are expanded to 18 significant digits (the most the conversions ever show);
// amounts exactly.
DecimalNumber DecimalFromDouble(double value);
DecimalNumber DecimalFromCurrency(Currency value);
// Keeps at most `precision` significant digits and `decimals` digits after the point, rounding
// the dropped digits half away from zero.
DecimalNumber RoundDecimal(DecimalNumber d, int precision, int decimals);

// The general/exponent/fixed/number/currency layouts over an unrounded decimal; maxPrecision is
// the most digits the source holds (18 for floats, 19 for amounts).
QString DecimalToText(const DecimalNumber& raw, FloatFormat format, int precision, int digits,
                      int maxPrecision, const FormatSettings& fs);
// The "0", "#", ".", ",", "E+" pattern rules over an unrounded decimal.
QString DecimalToTextFmt(const QString& format, const DecimalNumber& raw, int maxPrecision,
                         const FormatSettings& fs);

[[noreturn]] void RaiseConvertError(const QString& messageFormat, const QString& text);

// "'%s' is not a valid date and time": the error of a text, or a number, that holds no date-time.
QString InvalidDateTimeFormat();

// The StrToX rule over a TryStrToX function: the value it reads from the text, else a convert error
// built from `messageFormat` and the text.
template <class T>
T ConvertOrRaise(bool (*tryConvert)(const QString&, T&), const QString& text, QString (*messageFormat)()) {
    T value{};
    if (!tryConvert(text, value)) RaiseConvertError(messageFormat(), text);
    return value;
}

template <class T>
T ConvertOrRaise(bool (*tryConvert)(const QString&, T&, const FormatSettings&), const QString& text,
                 const FormatSettings& fs, QString (*messageFormat)()) {
    T value{};
    if (!tryConvert(text, value, fs)) RaiseConvertError(messageFormat(), text);
    return value;
}

// The StrToXDef rule: the value the TryStrToX function reads from the text, else the default.
template <class T>
T ConvertOrDefault(bool (*tryConvert)(const QString&, T&), const QString& text, T defaultValue) {
    T value{};
    return tryConvert(text, value) ? value : defaultValue;
}

template <class T>
T ConvertOrDefault(bool (*tryConvert)(const QString&, T&, const FormatSettings&), const QString& text,
                   T defaultValue, const FormatSettings& fs) {
    T value{};
    return tryConvert(text, value, fs) ? value : defaultValue;
}

} // namespace SysUtilsInternal
