#pragma once

#include <cstdint>
#include <initializer_list>

// A set of values of one enumeration (at most 64 values), as the original's set types.
template <class E> class EnumSet {
public:
    constexpr EnumSet() = default;
    constexpr EnumSet(std::initializer_list<E> values) {
        for (E value : values)
            Include(value);
    }
    constexpr bool Contains(E value) const { return (m_bits & bit(value)) != 0; }
    constexpr void Include(E value) { m_bits |= bit(value); }
    constexpr void Exclude(E value) { m_bits &= ~bit(value); }
    constexpr bool IsEmpty() const { return m_bits == 0; }
    constexpr bool operator==(const EnumSet&) const = default;

private:
    static constexpr std::uint64_t bit(E value) { return std::uint64_t(1) << unsigned(value); }
    std::uint64_t m_bits = 0;
};
