#include "platform/Currency.h"

#include "platform/Exceptions.h"

bool Currency::TryFromDouble(double value, Currency& amount) {
    const double scaled = std::nearbyint(value * 10000.0);
    // 2^63 is exact as a double; anything from there on, and NaN, has no amount.
    constexpr double limit = 9223372036854775808.0;
    if (!(scaled >= -limit && scaled < limit)) return false;
    amount = FromRaw(qint64(scaled));
    return true;
}

Currency Currency::FromDouble(double value) {
    Currency amount;
    if (!TryFromDouble(value, amount))
        throw EConvertError(QStringLiteral("Invalid floating point operation"));
    return amount;
}
