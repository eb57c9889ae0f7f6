// The hotkey as the settings file writes it: whatever is stored gives a registrable combination,
// what is written reads back the same, and case and blanks around the text do not count.
#include <string>

#include "platform/hotkey_combination.h"
#include "tests/fuzz/property.h"

namespace {

using fuzz::require;
using hotkey::Combination;

bool registrable(Combination c) {
    return c.modifiers != 0 && (c.modifiers & ~hotkey::kAllModifiers) == 0 && c.key >= 0x01 && c.key <= 0xFE;
}

std::string upperAscii(std::string s) {
    for (char& ch : s)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return s;
}

void check(std::string_view bytes) {
    fuzz::Input in(bytes);
    Combination made;
    made.modifiers = 1u + in.byte() % hotkey::kAllModifiers;
    made.key = 1u + in.byte() % 0xFE;
    const std::string written = hotkey::format(made);
    require(hotkey::parse(written) == made, "a written combination reads back");
    require(hotkey::format(*hotkey::parse(written)) == written, "the written form is the only one written");

    const std::string text(in.remaining());
    require(registrable(hotkey::fromSetting(text)), "every stored value gives a registrable combination");
    const auto parsed = hotkey::parse(text);
    if (parsed) {
        require(registrable(*parsed), "a text that reads is a registrable combination");
        require(hotkey::parse(hotkey::format(*parsed)) == parsed, "what a text reads as is written and read back the same");
    }
    require(hotkey::parse(upperAscii(text)) == parsed, "case does not count");
    require(hotkey::parse(" " + text + " ") == parsed, "blanks around the text do not count");
}

fuzz::Registration registration("hotkey", check);

}  // namespace
