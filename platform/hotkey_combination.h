// A global hotkey as the settings file writes it: modifiers first, joined by "+", then the key
// ("Ctrl+Alt+K", "Win+`", "Shift+F5", "Ctrl+Enter", "Ctrl+0xBB"), and back.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform::hotkey {

// The modifier bits have the values of the system's MOD_ALT, MOD_CONTROL, MOD_SHIFT and MOD_WIN.
inline constexpr unsigned kAlt = 0x1;
inline constexpr unsigned kControl = 0x2;
inline constexpr unsigned kShift = 0x4;
inline constexpr unsigned kWin = 0x8;
inline constexpr unsigned kAllModifiers = kAlt | kControl | kShift | kWin;

struct Combination {
    unsigned modifiers = 0;  // kAlt | kControl | kShift | kWin
    unsigned key = 0;        // a virtual-key code, 0x07 to 0xFE
    bool operator==(const Combination& o) const { return modifiers == o.modifiers && key == o.key; }
    bool operator!=(const Combination& o) const { return !(*this == o); }
};

// The Windows key with the key code 0xC0: the key left of 1 on a US layout. "`" names that code
// whatever a layout prints on the key.
inline constexpr Combination kDefault{kWin, 0xC0};

// A combination that can be a hotkey: at least one modifier, and a key that is neither a mouse
// button (0x01-0x06) nor a modifier key itself (Shift, Ctrl, Alt, Win, left or right).
bool canBeHotkey(Combination c);

// The combination a text names. Names are case-insensitive and blanks around "+" do not count.
// Nothing for a text that does not parse, names a modifier twice, or names no hotkey (a bare
// key, a mouse button, a modifier key as the key).
std::optional<Combination> parse(std::string_view text);
// The stored value read as a combination; the default when it is missing, empty or unreadable.
Combination fromSetting(std::string_view stored);
// The text in its one written form: "Ctrl", "Alt", "Shift", "Win" in that order, then the key as
// a capital letter, a digit, F1-F24, a key's name (Enter, Tab, Esc, Space, Left, Up, Right, Down,
// Home, End, PageUp, PageDown, Insert, Delete, Pause, PrintScreen), "`" or 0x followed by two hex
// digits.
std::string format(Combination c);

}  // namespace platform::hotkey
