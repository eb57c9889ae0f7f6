/*
 * Turns hotkey text into a Combination and back. parse trims the text, splits it at '+', reads
 * every piece but the last as a modifier through kModifiers and the last as a key through keyCode,
 * then lets canBeHotkey refuse what cannot be a hotkey. format writes the modifiers in kModifiers
 * order and the key in the first form that fits, each of which keyCode reads back.
 */
#include "platform/hotkey_combination.h"

#include <vector>

#include "platform/text_rules.h"

namespace platform::hotkey {

namespace {

// F2 to F24 follow F1 one code apart, so Fn is kF1 + n - 1: F5 is 0x74.
constexpr unsigned kF1 = 0x70;
constexpr int kLastFunctionKey = 24;
constexpr unsigned kBacktick = 0xC0;
constexpr unsigned kLastMouseButton = 0x06;

struct ModifierName {
    const char* lower;
    const char* written;
    unsigned bit;
};
// In the order they are written.
constexpr ModifierName kModifiers[] = {{"ctrl", "Ctrl", kControl}, {"alt", "Alt", kAlt}, {"shift", "Shift", kShift}, {"win", "Win", kWin}};

struct KeyName {
    const char* written;
    unsigned code;
};
constexpr KeyName kKeyNames[] = {
    {"Enter", 0x0D},  {"Tab", 0x09},    {"Esc", 0x1B},   {"Space", 0x20},  {"Left", 0x25},   {"Up", 0x26},
    {"Right", 0x27},  {"Down", 0x28},   {"Home", 0x24},  {"End", 0x23},    {"PageUp", 0x21}, {"PageDown", 0x22},
    {"Insert", 0x2D}, {"Delete", 0x2E}, {"Pause", 0x13}, {"PrintScreen", 0x2C},
};

// Shift, Ctrl and Alt, the two Win keys, and the left and right Shift, Ctrl and Alt.
constexpr unsigned kModifierKeys[] = {0x10, 0x11, 0x12, 0x5B, 0x5C, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The virtual-key code a lower-case key name stands for; 0 when it names none.
unsigned keyCode(const std::string& name) {
    if (name.size() == 1) {
        const char c = name[0];
        // Letter keys' codes are the capital letters' ASCII values, so 'k' gives 0x4B; digits are
        // their own ASCII values.
        if (c >= 'a' && c <= 'z') return static_cast<unsigned>(c - 'a' + 'A');
        if (c >= '0' && c <= '9') return static_cast<unsigned>(c);
        return c == '`' ? kBacktick : 0;
    }
    for (const KeyName& k : kKeyNames)
        if (name == text::toLowerAscii(k.written)) return k.code;
    // f with one or two digits: 'f12' gives kF1 + 11 = 0x7B; 'f25' is past kLastFunctionKey and
    // gives 0; 'f0' fails the first-digit test.
    if (name[0] == 'f' && name[1] >= '1' && name[1] <= '9' && name.size() <= 3) {
        int n = name[1] - '0';
        if (name.size() == 3) {
            if (name[2] < '0' || name[2] > '9') return 0;
            n = n * 10 + (name[2] - '0');
        }
        return n <= kLastFunctionKey ? kF1 + static_cast<unsigned>(n - 1) : 0;
    }
    // 0x and one to four hex digits: leading zeros are allowed, the value is a key code.
    if (name.size() >= 3 && name.size() <= 6 && name[0] == '0' && name[1] == 'x') {
        unsigned v = 0;
        for (std::size_t i = 2; i < name.size(); ++i) {
            const int d = hexDigit(name[i]);
            if (d < 0) return 0;
            v = v * 16 + static_cast<unsigned>(d);
        }
        // 0x00 and 0xFF are refused; '0x00bb' reads as 0xBB, since leading zeros only fill the
        // four digits.
        return v >= 0x01 && v <= 0xFE ? v : 0;
    }
    return 0;
}

const char* nameOf(unsigned code) {
    for (const KeyName& k : kKeyNames)
        if (k.code == code) return k.written;
    return nullptr;
}

}  // namespace

bool canBeHotkey(Combination c) {
    // No modifier at all, or any bit outside the four, fails.
    if (c.modifiers == 0 || (c.modifiers & ~kAllModifiers) != 0) return false;
    // Codes 0x01-0x06 are mouse buttons; 0, which keyCode gives for an unknown name, fails here
    // too.
    if (c.key <= kLastMouseButton || c.key > 0xFE) return false;
    for (unsigned m : kModifierKeys)
        if (c.key == m) return false;
    return true;
}

std::optional<Combination> parse(std::string_view text) {
    const std::string whole = text::trimBlanks(text);
    // splitAt drops an empty last piece; a text ending in "+" lacks its key.
    if (whole.empty() || whole.back() == '+') return std::nullopt;
    const std::vector<std::string> pieces = text::splitAt(whole, "+");
    Combination c;
    // Every piece but the last must be a modifier not yet named: 'Ctrl+Ctrl+K' fails at the second
    // Ctrl, 'Ctrl+Foo+K' at Foo.
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        const std::string name = text::toLowerAscii(text::trimBlanks(pieces[i]));
        unsigned bit = 0;
        for (const ModifierName& m : kModifiers)
            if (name == m.lower) bit = m.bit;
        if (bit == 0 || (c.modifiers & bit) != 0) return std::nullopt;
        c.modifiers |= bit;
    }
    // With a single piece there are no modifiers: 'K' alone yields a key, but canBeHotkey refuses
    // it.
    const std::string key = text::toLowerAscii(text::trimBlanks(pieces.back()));
    if (key.empty()) return std::nullopt;
    c.key = keyCode(key);
    if (!canBeHotkey(c)) return std::nullopt;
    return c;
}

// Any text that parse refuses, the empty text included, gives Win+`.
Combination fromSetting(std::string_view stored) { return parse(stored).value_or(kDefault); }

std::string format(Combination c) {
    std::string out;
    for (const ModifierName& m : kModifiers)
        if (c.modifiers & m.bit) out += std::string(m.written) + "+";
    const unsigned k = c.key;
    // Letters and digits are written as the character of their code, 'A' for 0x41.
    if ((k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9')) out += static_cast<char>(k);
    else if (k >= kF1 && k < kF1 + kLastFunctionKey) out += "F" + std::to_string(k - kF1 + 1);
    else if (k == kBacktick) out += "`";
    else if (const char* name = nameOf(k)) out += name;
    else {
        // Any other code is written as two upper-case hex digits, e.g. 0xBB for 187; two digits
        // hold every code up to 0xFE.
        const char* digits = "0123456789ABCDEF";
        out += "0x";
        out += digits[(k >> 4) & 0xF];
        out += digits[k & 0xF];
    }
    return out;
}

}  // namespace platform::hotkey
