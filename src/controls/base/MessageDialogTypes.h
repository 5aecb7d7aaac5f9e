#pragma once

#include <cstdint>
#include <initializer_list>

// The terms in which a question or message box is asked for: its kind (which icon, caption and
// sound) and the buttons it offers. The orders are significant: buttons are laid out, and the
// default button is chosen, in the order of TMsgDlgBtn.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp,
    mbClose,
};

inline constexpr int MsgDlgBtnCount = mbClose + 1;

// A set of buttons: one bit per TMsgDlgBtn.
class TMsgDlgButtons {
public:
    constexpr TMsgDlgButtons() = default;
    constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
        for (TMsgDlgBtn b : buttons)
            m_bits = static_cast<std::uint16_t>(m_bits | Bit(b));
    }
    static constexpr TMsgDlgButtons FromBits(std::uint16_t bits) {
        TMsgDlgButtons set;
        set.m_bits = static_cast<std::uint16_t>(bits & ((1u << MsgDlgBtnCount) - 1));
        return set;
    }

    constexpr bool Contains(TMsgDlgBtn b) const { return (m_bits & Bit(b)) != 0; }
    constexpr bool IsEmpty() const { return m_bits == 0; }
    constexpr std::uint16_t Bits() const { return m_bits; }
    constexpr TMsgDlgButtons& operator<<(TMsgDlgBtn b) {
        m_bits = static_cast<std::uint16_t>(m_bits | Bit(b));
        return *this;
    }
    constexpr bool operator==(const TMsgDlgButtons&) const = default;

private:
    static constexpr std::uint16_t Bit(TMsgDlgBtn b) { return static_cast<std::uint16_t>(1u << b); }
    std::uint16_t m_bits = 0;
};
