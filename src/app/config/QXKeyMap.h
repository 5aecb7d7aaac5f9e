#pragma once

#include <QString>

#include <array>
#include <memory>
#include <optional>

class QKeyEvent;
struct xkb_context;
struct xkb_keymap;

namespace QXKeyMap {

// One statistic key: the key code of a main-keyboard digit or letter ('0'..'9', 'A'..'Z', as the
// virtual-key codes of the scout's keyboard table) and the event type it records.
struct TKeyBinding {
    int Key;
    const char* IdTipoEvento;
};

// The thirteen statistic keys, in the order in which a key is matched.
using TKeyTable = std::array<TKeyBinding, 13>;
const TKeyTable& DefaultKeyTable();

// What a key press records on the active player panel.
struct TStatKey {
    QString IdTipoEvento;
    int Incremento;

    bool operator==(const TStatKey&) const = default;
};

} // namespace QXKeyMap

// Recognises the statistic keys by the physical key pressed, not by the character it types: Qt
// reports the shifted symbol ("@" for Shift+2 on a US keyboard, "\"" on a German one), so the
// key's scan code is looked up in the keyboard layout and its unshifted symbol is used.
class TQXKeyMap {
public:
    // The layout of the X server the program runs on; without X11 (or when the server has no
    // keyboard extension) there is no layout and Qt's key code is used instead.
    static TQXKeyMap FromDisplay();
    // A layout compiled from the keyboard rule names ("us", "de", "fr"...), as a display would hold.
    static TQXKeyMap FromLayout(const QString& layout, const QString& variant = {});
    // No layout: Qt's key code only.
    TQXKeyMap();
    ~TQXKeyMap();
    TQXKeyMap(TQXKeyMap&&) noexcept;
    TQXKeyMap& operator=(TQXKeyMap&&) noexcept;

    bool HasLayout() const { return m_keymap != nullptr; }

    // The main keyboard's digit or letter of the key pressed ('0'..'9', 'A'..'Z'), 0 for any
    // other key, the numeric keypad included.
    int PhysicalKey(const QKeyEvent& event) const;

    // The event the key records: none for a key outside the table, for the keypad and when Ctrl
    // or Alt is held; an increment of -1 when exactly Shift is held, else +1.
    std::optional<QXKeyMap::TStatKey>
    StatKey(const QKeyEvent& event, const QXKeyMap::TKeyTable& table = QXKeyMap::DefaultKeyTable()) const;

private:
    struct TContextFree {
        void operator()(xkb_context* context) const;
    };
    struct TKeymapFree {
        void operator()(xkb_keymap* keymap) const;
    };
    std::unique_ptr<xkb_context, TContextFree> m_context;
    std::unique_ptr<xkb_keymap, TKeymapFree> m_keymap;
};

namespace QXKeyMap {

// The layout of the display the program runs on, read at first use.
const TQXKeyMap& DisplayKeyMap();
// Puts another layout in its place (a test's, or the display's again after the scout changed it).
void SetDisplayKeyMap(TQXKeyMap map);

} // namespace QXKeyMap
