#include "platform/hotkey_combination.h"

#include <vector>

#include "platform/text_rules.h"

namespace hotkey {

namespace {

constexpr unsigned kSpace = 0x20;
constexpr unsigned kF1 = 0x70;
constexpr int kLastFunctionKey = 24;
constexpr unsigned kBacktick = 0xC0;

struct ModifierName {
    const char* lower;
    const char* written;
    unsigned bit;
};
// In the order they are written.
constexpr ModifierName kModifiers[] = {{"ctrl", "Ctrl", kControl}, {"alt", "Alt", kAlt}, {"shift", "Shift", kShift}, {"win", "Win", kWin}};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The virtual-key code a lower-case key name stands for; 0 when it names none.
unsigned keyCode(const std::string& name) {
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'a' && c <= 'z') return static_cast<unsigned>(c - 'a' + 'A');
        if (c >= '0' && c <= '9') return static_cast<unsigned>(c);
        return c == '`' ? kBacktick : 0;
    }
    if (name == "space") return kSpace;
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
        return v >= 0x01 && v <= 0xFE ? v : 0;
    }
    return 0;
}

}  // namespace

std::optional<Combination> parse(std::string_view text) {
    const std::string whole = text::trimBlanks(text);
    // splitAt drops an empty last piece; a text ending in "+" lacks its key.
    if (whole.empty() || whole.back() == '+') return std::nullopt;
    const std::vector<std::string> pieces = text::splitAt(whole, "+");
    Combination c;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        const std::string name = text::toLowerAscii(text::trimBlanks(pieces[i]));
        unsigned bit = 0;
        for (const ModifierName& m : kModifiers)
            if (name == m.lower) bit = m.bit;
        if (bit == 0) return std::nullopt;
        c.modifiers |= bit;
    }
    const std::string key = text::toLowerAscii(text::trimBlanks(pieces.back()));
    if (key.empty()) return std::nullopt;
    c.key = keyCode(key);
    if (c.key == 0 || c.modifiers == 0) return std::nullopt;
    return c;
}

Combination fromSetting(std::string_view stored) { return parse(stored).value_or(kDefault); }

std::string format(Combination c) {
    std::string out;
    for (const ModifierName& m : kModifiers)
        if (c.modifiers & m.bit) out += std::string(m.written) + "+";
    const unsigned k = c.key;
    if ((k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9')) out += static_cast<char>(k);
    else if (k >= kF1 && k < kF1 + kLastFunctionKey) out += "F" + std::to_string(k - kF1 + 1);
    else if (k == kSpace) out += "Space";
    else if (k == kBacktick) out += "`";
    else {
        const char* digits = "0123456789ABCDEF";
        out += "0x";
        out += digits[(k >> 4) & 0xF];
        out += digits[k & 0xF];
    }
    return out;
}

}  // namespace hotkey
