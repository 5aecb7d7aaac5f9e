/*
 * Turns key events into statistic events by asking an xkb keymap which digit or letter belongs to
 * the pressed key. StatKey rejects command chords, gets the key from PhysicalKey and searches the
 * binding table for it. The keymap comes from the X server or from a named layout; when neither
 * can be had the object stays without one, and PhysicalKey falls back on Qt's key code. One shared
 * map serves the whole program and is created at first use.
 */
#include "app/config/QXKeyMap.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QtGui/qguiapplication_platform.h>

#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace QXKeyMap {

const TKeyTable& DefaultKeyTable() {
    // Keys are written as digits and capitals because PhysicalKey returns letters in upper case; a
    // binding for 'w' would never match.
    static const TKeyTable table{{
        {'2', "OK_T2"},
        {'3', "OK_T3"},
        {'1', "OK_T1"},
        {'W', "KO_T2"},
        {'E', "KO_T3"},
        {'Q', "KO_T1"},
        {'O', "OK_OFF"},
        {'D', "OK_DEF"},
        {'R', "OK_ST"},
        {'A', "OK_AST"},
        {'F', "KO_PF"},
        {'T', "KO_TF"},
        {'P', "KO_TO"},
    }};
    return table;
}

} // namespace QXKeyMap

namespace {

bool IsKeypadSym(xkb_keysym_t sym) {
    // Keypad digits have keysyms of their own, yet they convert to the same characters as the main
    // row. Without this range test, keypad 1 would pass for the main 1.
    return sym >= XKB_KEY_KP_Space && sym <= XKB_KEY_KP_9;
}

// '0'..'9' and 'A'..'Z' for a keysym that types an ASCII digit or letter, else 0.
int KeyOfSym(xkb_keysym_t sym, bool digitsOnly) {
    if (IsKeypadSym(sym)) return 0;
    const char32_t c = xkb_keysym_to_utf32(sym);
    if (c >= U'0' && c <= U'9') return static_cast<int>(c);
    if (digitsOnly) return 0;
    if (c >= U'a' && c <= U'z') return static_cast<int>(c - U'a' + U'A');
    if (c >= U'A' && c <= U'Z') return static_cast<int>(c);
    return 0;
}

// A level may hold several symbols, of which the first is used. An empty level gives
// XKB_KEY_NoSymbol, which KeyOfSym turns into 0.
xkb_keysym_t SymAt(xkb_keymap* keymap, xkb_keycode_t code, xkb_layout_index_t layout,
                   xkb_level_index_t level) {
    const xkb_keysym_t* syms = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(keymap, code, layout, level, &syms);
    return count > 0 ? syms[0] : XKB_KEY_NoSymbol;
}

// Qt's key when there is no layout to ask: the digit and letter keys report themselves.
int KeyOfQtKey(const QKeyEvent& event) {
    const int key = event.key();
    // Qt's codes for these keys equal the ASCII codes, so they can be returned unchanged.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) return key;
    return 0;
}

} // namespace

void TQXKeyMap::TContextFree::operator()(xkb_context* context) const {
    xkb_context_unref(context);
}

void TQXKeyMap::TKeymapFree::operator()(xkb_keymap* keymap) const {
    // The keymap holds its own reference to the context, so the order in which the two pointers
    // are released does not matter.
    xkb_keymap_unref(keymap);
}

TQXKeyMap::TQXKeyMap() = default;
TQXKeyMap::~TQXKeyMap() = default;
TQXKeyMap::TQXKeyMap(TQXKeyMap&&) noexcept = default;
TQXKeyMap& TQXKeyMap::operator=(TQXKeyMap&&) noexcept = default;

// Every failing step returns a map whose keymap is null, which is a usable result. The connection
// belongs to Qt and is not closed here. The extension must be set up before the device can be
// queried.
TQXKeyMap TQXKeyMap::FromDisplay() {
    TQXKeyMap map;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return map;
    if (xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                    XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr,
                                    nullptr) == 0)
        return map;
    const int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    if (device < 0) return map;
    map.m_context.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    if (map.m_context)
        map.m_keymap.reset(xkb_x11_keymap_new_from_device(map.m_context.get(), connection, device,
                                                          XKB_KEYMAP_COMPILE_NO_FLAGS));
    return map;
}

TQXKeyMap TQXKeyMap::FromLayout(const QString& layout, const QString& variant) {
    TQXKeyMap map;
    // the environment's XKB_DEFAULT_* must not change a layout named here
    map.m_context.reset(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    if (!map.m_context) return map;
    // These arrays must outlive the compile call, since names holds only pointers into them.
    const QByteArray layoutName = layout.toUtf8();
    const QByteArray variantName = variant.toUtf8();
    const xkb_rule_names names{"evdev", "pc105", layoutName.constData(), variantName.constData(), ""};
    map.m_keymap.reset(xkb_keymap_new_from_names(map.m_context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
    return map;
}

int TQXKeyMap::PhysicalKey(const QKeyEvent& event) const {
    if (event.modifiers().testFlag(Qt::KeypadModifier)) return 0;
    const quint32 scanCode = event.nativeScanCode();
    xkb_keymap* keymap = m_keymap.get();
    // Under X11 the scan code is the X keycode, which xkb uses without conversion. Events without
    // one, or outside the keymap's range, are judged by Qt's key code instead.
    if (!keymap || scanCode == 0 || scanCode < xkb_keymap_min_keycode(keymap) ||
        scanCode > xkb_keymap_max_keycode(keymap))
        return KeyOfQtKey(event);

    const xkb_keycode_t code = scanCode;
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap, code);
    if (layouts == 0) return 0;
    // X11 carries the active layout (the keyboard group) in bits 13 and 14 of the key state
    xkb_layout_index_t layout = (event.nativeModifiers() >> 13) & 3;
    // A key may define fewer layouts than the keyboard has; the first then stands in for the
    // active one.
    if (layout >= layouts) layout = 0;
    // Level 0 is the unshifted symbol, so Shift+2 on a US keyboard still finds '2'.
    if (const int key = KeyOfSym(SymAt(keymap, code, layout, 0), false)) return key;
    // Stops a keypad key whose event lacks the keypad modifier before its other levels are
    // searched.
    if (IsKeypadSym(SymAt(keymap, code, layout, 0))) return 0;
    // A layout whose digit row types other characters unshifted (French AZERTY) still has the
    // digits on the key's other levels: that key is the digit's key.
    const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap, code, layout);
    // Only digits count on the higher levels, so a punctuation key that yields a letter with AltGr
    // is not taken for that letter. On AZERTY the key typing "&" has '1' on level 1 and returns
    // '1'.
    for (xkb_level_index_t level = 1; level < levels; ++level)
        if (const int digit = KeyOfSym(SymAt(keymap, code, layout, level), true)) return digit;
    return 0;
}

std::optional<QXKeyMap::TStatKey> TQXKeyMap::StatKey(const QKeyEvent& event,
                                                     const QXKeyMap::TKeyTable& table) const {
    // a chord with Ctrl or Alt is a command (Ctrl+O, Ctrl+E...), never a statistic
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) return std::nullopt;
    const int key = PhysicalKey(event);
    if (key == 0) return std::nullopt;
    // The first match wins if a table binds a key twice. With the default table, W records KO_T2
    // with +1 and Shift+W the same event with -1.
    for (const QXKeyMap::TKeyBinding& binding : table)
        if (binding.Key == key)
            return QXKeyMap::TStatKey{QString::fromLatin1(binding.IdTipoEvento),
                                      modifiers == Qt::ShiftModifier ? -1 : 1};
    return std::nullopt;
}

namespace QXKeyMap {

namespace {

std::optional<TQXKeyMap>& displayKeyMap() {
    // Empty means the display has not been asked yet, which differs from holding a map without a
    // layout.
    static std::optional<TQXKeyMap> map;
    return map;
}

} // namespace

const TQXKeyMap& DisplayKeyMap() {
    std::optional<TQXKeyMap>& map = displayKeyMap();
    // A map without a layout also counts as filled, so a failed attempt is not repeated. The first
    // call should therefore come after the QGuiApplication exists.
    if (!map) map = TQXKeyMap::FromDisplay();
    return *map;
}

void SetDisplayKeyMap(TQXKeyMap map) {
    displayKeyMap() = std::move(map);
}

} // namespace QXKeyMap
