// The platform's text conversions: the input as a pattern for Format (over several argument lists),
// FormatFloat, FormatCurr and FormatDateTime (over values that include the extremes and what is no
// number or no date), and as a text for every StrToX reader, with the invariant and a day-first,
// decimal-comma set of settings.
#include "FuzzSupport.h"

#include "platform/SysUtils.h"

#include <cmath>
#include <limits>

using namespace FuzzSupport;

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

FormatSettings DayFirst() {
    FormatSettings fs = FormatSettings::Invariant();
    fs.DecimalSeparator = u',';
    fs.ThousandSeparator = u'.';
    fs.DateSeparator = u'/';
    fs.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    fs.CurrencyString = QStringLiteral("€");
    fs.CurrencyFormat = 3;
    fs.NegCurrFormat = 8;
    return fs;
}

void FormatPattern(const QString& pattern, const FormatSettings& fs) {
    Refusing([&] { Format(pattern, {42, -1.5, QStringLiteral("text"), Currency::FromRaw(-12345)}, fs); });
    Refusing([&] { Format(pattern, {1100000000, 1, 1100000000, 2.5}, fs); });
    Refusing([&] { Format(pattern, {-7, std::nan(""), u'x', static_cast<const void*>(nullptr)}, fs); });
    for (const double value : {0.0, -0.0, 1234.5, -0.004, 1e-300, 1e300, -Infinity, std::nan("")})
        Refusing([&] { FormatFloat(pattern, value, fs); });
    for (const qint64 raw : {qint64(0), qint64(12345000), std::numeric_limits<qint64>::min(),
                             std::numeric_limits<qint64>::max()})
        Refusing([&] { FormatCurr(pattern, Currency::FromRaw(raw), fs); });
    for (const double date : {0.0, -1.25, 45352.5, -693593.0, 2958465.99999, 1e20, std::nan("")})
        Refusing([&] { FormatDateTime(pattern, date, fs); });
}

void ReadText(const QString& text, const FormatSettings& fs) {
    Refusing([&] { StrToInt(text); });
    Refusing([&] { StrToInt64(text); });
    Refusing([&] { StrToBool(text); });
    Refusing([&] { StrToFloat(text, fs); });
    Refusing([&] { StrToCurr(text, fs); });
    Refusing([&] { DateTimeToStr(StrToDate(text, fs), fs); });
    Refusing([&] { DateTimeToStr(StrToTime(text, fs), fs); });
    Refusing([&] { DateTimeToStr(StrToDateTime(text, fs), fs); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = Text(data, size);
    static const FormatSettings settings[] = {FormatSettings::Invariant(), DayFirst()};
    for (const FormatSettings& fs : settings) {
        FormatPattern(text, fs);
        ReadText(text, fs);
    }
    return 0;
}
