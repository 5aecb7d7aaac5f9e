#pragma once

#include <QtGlobal>

#include <cmath>
#include <compare>

// A fixed-point amount with four decimals, held as an integer of ten-thousandths,
// so sums of amounts never drift.
class Currency {
public:
    constexpr Currency() = default;
    static constexpr Currency FromRaw(qint64 raw) {
        Currency c;
        c.m_raw = raw;
        return c;
    }
    // Rounds to the nearest ten-thousandth, halves to the even neighbour. A value beyond the range of
    // amounts (or not a number) raises EConvertError "Invalid floating point operation".
    static Currency FromDouble(double value);
    // The same rounding; false, leaving amount as it is, for a value no amount can hold.
    static bool TryFromDouble(double value, Currency& amount);
    static constexpr Currency FromInt(qint64 value) { return FromRaw(value * 10000); }

    constexpr qint64 Raw() const { return m_raw; }
    double ToDouble() const { return double(m_raw) / 10000.0; }

    constexpr Currency operator+(Currency o) const { return FromRaw(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return FromRaw(m_raw - o.m_raw); }
    constexpr Currency operator-() const { return FromRaw(-m_raw); }
    Currency& operator+=(Currency o) {
        m_raw += o.m_raw;
        return *this;
    }
    Currency& operator-=(Currency o) {
        m_raw -= o.m_raw;
        return *this;
    }
    constexpr auto operator<=>(const Currency&) const = default; // NOLINT(modernize-use-nullptr)

private:
    qint64 m_raw = 0;
};
