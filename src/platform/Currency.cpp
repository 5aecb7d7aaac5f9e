#include "platform/Currency.h"

#include "platform/Exceptions.h"

Currency Currency::FromDouble(double value) {
    const double scaled = std::nearbyint(value * 10000.0);
    // 2^63 is exact as a double; anything from there on, and NaN, has no amount.
    constexpr double limit = 9223372036854775808.0;
    if (!(scaled >= -limit && scaled < limit))
        throw EConvertError(QStringLiteral("Invalid floating point operation"));
    return FromRaw(qint64(scaled));
}
