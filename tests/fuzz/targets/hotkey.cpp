// The hotkey as the settings file writes it: whatever is stored gives a registrable combination,
// what is written reads back the same, what cannot be a hotkey (a mouse button, a modifier key, a
// modifier named twice) never reads as one, and case and blanks around the text do not count.
#include <string>

#include "platform/hotkey_combination.h"
#include "tests/fuzz/property.h"

namespace {

using fuzz::require;
using platform::hotkey::Combination;

// A combination the system registers and a key press can make: a modifier, and a key that is
// neither a mouse button nor a modifier key.
bool registrable(Combination c) {
    const unsigned k = c.key;
    const bool modifierKey = (k >= 0x10 && k <= 0x12) || k == 0x5B || k == 0x5C || (k >= 0xA0 && k <= 0xA5);
    return c.modifiers != 0 && (c.modifiers & ~platform::hotkey::kAllModifiers) == 0 && k >= 0x07 && k <= 0xFE && !modifierKey;
}

// The written names of the modifiers in a combination.
const char* const kModifierNames[] = {"Alt", "Ctrl", "Shift", "Win"};  // the bits 1, 2, 4, 8

std::string upperAscii(std::string s) {
    for (char& ch : s)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return s;
}

void check(std::string_view bytes) {
    fuzz::Input in(bytes);
    Combination made;
    made.modifiers = 1u + in.byte() % platform::hotkey::kAllModifiers;
    made.key = 1u + in.byte() % 0xFE;
    const std::string written = platform::hotkey::format(made);
    require(platform::hotkey::canBeHotkey(made) == registrable(made), "a hotkey is what can be registered and pressed");
    if (registrable(made)) {
        require(platform::hotkey::parse(written) == made, "a written combination reads back");
        require(platform::hotkey::format(*platform::hotkey::parse(written)) == written, "the written form is the only one written");
    } else {
        require(!platform::hotkey::parse(written), "what cannot be a hotkey does not read as one");
    }

    const std::string text(in.remaining());
    require(registrable(platform::hotkey::fromSetting(text)), "every stored value gives a registrable combination");
    const auto parsed = platform::hotkey::parse(text);
    if (parsed) {
        require(registrable(*parsed), "a text that reads is a registrable combination");
        require(platform::hotkey::parse(platform::hotkey::format(*parsed)) == parsed, "what a text reads as is written and read back the same");
    }
    if (parsed) {
        // The same modifier named again, in front: refused.
        for (unsigned bit = 0; bit < 4; ++bit)
            if (parsed->modifiers & (1u << bit))
                require(!platform::hotkey::parse(std::string(kModifierNames[bit]) + "+" + text), "a modifier named twice is refused");
    }
    require(platform::hotkey::parse(upperAscii(text)) == parsed, "case does not count");
    require(platform::hotkey::parse(" " + text + " ") == parsed, "blanks around the text do not count");
}

fuzz::Registration registration("hotkey", check);

}  // namespace
