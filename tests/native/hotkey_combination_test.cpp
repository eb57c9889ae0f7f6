#include "platform/hotkey_combination.h"

#include <gtest/gtest.h>

#include <set>

using platform::hotkey::Combination;

namespace platform::hotkey {
void PrintTo(const Combination& c, std::ostream* out) { *out << "{modifiers " << c.modifiers << ", key " << c.key << "}"; }
}  // namespace platform::hotkey

namespace {
constexpr unsigned C = platform::hotkey::kControl, A = platform::hotkey::kAlt, S = platform::hotkey::kShift, W = platform::hotkey::kWin;
}

TEST(HotkeyCombination, ReadsEverySpellingAndRefusesWhatIsNoHotkey) {
    struct Case {
        const char* text;
        bool parses;
        Combination expected;
    };
    const Case cases[] = {
        {"Win+0xC0", true, {W, 0xC0}},
        {"Win+`", true, {W, 0xC0}},
        {"Ctrl+Alt+K", true, {C | A, 'K'}},
        {"ctrl+alt+k", true, {C | A, 'K'}},
        {"  Ctrl +  Shift+ k ", true, {C | S, 'K'}},
        {"　Alt＋Q", false, {}},  // a full-width plus is no separator
        {"　Alt+Q　", true, {A, 'Q'}},  // full-width blanks are blanks
        {"SHIFT+WIN+7", true, {S | W, '7'}},
        {"Win+Ctrl+Alt+Shift+0", true, {C | A | S | W, '0'}},
        {"Alt+F1", true, {A, 0x70}},
        {"Alt+f24", true, {A, 0x87}},
        {"Alt+F25", false, {}},
        {"Alt+F0", false, {}},
        {"Alt+F01", false, {}},
        {"Alt+F", true, {A, 'F'}},  // the letter
        {"Ctrl+Space", true, {C, 0x20}},
        {"Ctrl+0xbb", true, {C, 0xBB}},
        {"Ctrl+0x4B", true, {C, 'K'}},
        {"Ctrl+0x00C0", true, {C, 0xC0}},
        {"Ctrl+0x", false, {}},
        {"Ctrl+0x00", false, {}},
        {"Ctrl+0xFF", false, {}},
        {"Ctrl+0x1C0", false, {}},
        {"Ctrl+0xG1", false, {}},
        {"Ctrl+0x000C0", false, {}},
        {"Ctrl+Meta+K", false, {}},  // an unknown modifier
        {"Ctrl+Return", false, {}},  // an unknown key
        {"Ctrl+KK", false, {}},
        {"Ctrl+热", false, {}},
        {"K", false, {}},            // a bare key
        {"`", false, {}},
        {"Ctrl", false, {}},         // a modifier without a key
        {"Ctrl+Alt", false, {}},
        {"K+Ctrl", false, {}},       // the key comes last
        {"Ctrl+", false, {}},
        {"Ctrl+K+", false, {}},
        {"+K", false, {}},
        {"Ctrl++K", false, {}},
        {"Ctrl+ +K", false, {}},
        {"", false, {}},
        {"   ", false, {}},
        // A named key, in any case.
        {"Ctrl+Enter", true, {C, 0x0D}},
        {"alt+pageup", true, {A, 0x21}},
        {"Win+PRINTSCREEN", true, {W, 0x2C}},
        // A modifier named twice, in any spelling.
        {"Ctrl+Ctrl+K", false, {}},
        {"Ctrl+Alt+ctrl+K", false, {}},
        {"Win+ WIN +`", false, {}},
        // Mouse buttons.
        {"Ctrl+0x01", false, {}},
        {"Ctrl+0x04", false, {}},
        {"Ctrl+0x06", false, {}},
        {"Ctrl+0x07", true, {C, 0x07}},
        // The modifier keys themselves, and their left and right keys.
        {"Ctrl+0x10", false, {}},
        {"Alt+0x11", false, {}},
        {"Ctrl+0x12", false, {}},
        {"Ctrl+0x5B", false, {}},
        {"Ctrl+0x5C", false, {}},
        {"Ctrl+0x5D", true, {C, 0x5D}},  // the menu key is a key
        {"Win+0xA0", false, {}},
        {"Win+0xA5", false, {}},
        {"Win+0xA6", true, {W, 0xA6}},
        {"Ctrl+Shift", false, {}},
        {"Ctrl+Win", false, {}},
    };
    for (const Case& c : cases) {
        const auto parsed = platform::hotkey::parse(c.text);
        EXPECT_EQ(parsed.has_value(), c.parses) << c.text;
        if (parsed && c.parses) {
            EXPECT_EQ(parsed->modifiers, c.expected.modifiers) << c.text;
            EXPECT_EQ(parsed->key, c.expected.key) << c.text;
        }
        // Whatever is stored, the setting gives a hotkey: the text's own, or the Windows key with `.
        EXPECT_EQ(platform::hotkey::fromSetting(c.text), c.parses ? c.expected : platform::hotkey::kDefault) << c.text;
    }
}

TEST(HotkeyCombination, WritesOneFormThatReadsBackTheSame) {
    const std::pair<Combination, const char*> cases[] = {
        {platform::hotkey::kDefault, "Win+`"},
        {{C | A, 'K'}, "Ctrl+Alt+K"},
        {{W | S | A | C, '5'}, "Ctrl+Alt+Shift+Win+5"},
        {{S, 0x70}, "Shift+F1"},
        {{S, 0x87}, "Shift+F24"},
        {{C, 0xBB}, "Ctrl+0xBB"},
        {{A, 0x07}, "Alt+0x07"},
        {{A, 0xFE}, "Alt+0xFE"},
        // Every named key.
        {{C, 0x0D}, "Ctrl+Enter"},
        {{C, 0x09}, "Ctrl+Tab"},
        {{C, 0x1B}, "Ctrl+Esc"},
        {{C, 0x20}, "Ctrl+Space"},
        {{C, 0x25}, "Ctrl+Left"},
        {{C, 0x26}, "Ctrl+Up"},
        {{C, 0x27}, "Ctrl+Right"},
        {{C, 0x28}, "Ctrl+Down"},
        {{C, 0x24}, "Ctrl+Home"},
        {{C, 0x23}, "Ctrl+End"},
        {{C, 0x21}, "Ctrl+PageUp"},
        {{C, 0x22}, "Ctrl+PageDown"},
        {{C, 0x2D}, "Ctrl+Insert"},
        {{C, 0x2E}, "Ctrl+Delete"},
        {{C, 0x13}, "Ctrl+Pause"},
        {{C, 0x2C}, "Ctrl+PrintScreen"},
    };
    for (const auto& [combination, text] : cases) {
        EXPECT_EQ(platform::hotkey::format(combination), text);
        EXPECT_EQ(platform::hotkey::parse(text), combination) << text;
    }
    // Every key code with every set of modifiers survives text -> keys -> text, except the mouse
    // buttons and the modifier keys, whose text reads as nothing.
    const std::set<unsigned> refused{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x10, 0x11, 0x12, 0x5B, 0x5C, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5};
    for (unsigned modifiers = 1; modifiers <= platform::hotkey::kAllModifiers; ++modifiers)
        for (unsigned key = 0x01; key <= 0xFE; ++key) {
            const Combination c{modifiers, key};
            const std::string text = platform::hotkey::format(c);
            ASSERT_EQ(platform::hotkey::canBeHotkey(c), !refused.count(key)) << text;
            if (refused.count(key)) {
                ASSERT_FALSE(platform::hotkey::parse(text).has_value()) << text;
                continue;
            }
            ASSERT_EQ(platform::hotkey::parse(text), c) << text;
            ASSERT_EQ(platform::hotkey::format(*platform::hotkey::parse(text)), text);
        }
    // Other spellings settle on the written form.
    EXPECT_EQ(platform::hotkey::format(*platform::hotkey::parse(" win + 0xc0 ")), "Win+`");
    EXPECT_EQ(platform::hotkey::format(*platform::hotkey::parse("alt+ctrl+0x4b")), "Ctrl+Alt+K");
}
