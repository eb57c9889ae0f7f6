#include "platform/hotkey_combination.h"

#include <gtest/gtest.h>

using hotkey::Combination;

namespace hotkey {
void PrintTo(const Combination& c, std::ostream* out) { *out << "{modifiers " << c.modifiers << ", key " << c.key << "}"; }
}  // namespace hotkey

namespace {
constexpr unsigned C = hotkey::kControl, A = hotkey::kAlt, S = hotkey::kShift, W = hotkey::kWin;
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
        {"Ctrl+Enter", false, {}},   // an unknown key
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
    };
    for (const Case& c : cases) {
        const auto parsed = hotkey::parse(c.text);
        EXPECT_EQ(parsed.has_value(), c.parses) << c.text;
        if (parsed && c.parses) {
            EXPECT_EQ(parsed->modifiers, c.expected.modifiers) << c.text;
            EXPECT_EQ(parsed->key, c.expected.key) << c.text;
        }
        // Whatever is stored, the setting gives a hotkey: the text's own, or the Windows key with `.
        EXPECT_EQ(hotkey::fromSetting(c.text), c.parses ? c.expected : hotkey::kDefault) << c.text;
    }
}

TEST(HotkeyCombination, WritesOneFormThatReadsBackTheSame) {
    const std::pair<Combination, const char*> cases[] = {
        {hotkey::kDefault, "Win+`"},
        {{C | A, 'K'}, "Ctrl+Alt+K"},
        {{W | S | A | C, '5'}, "Ctrl+Alt+Shift+Win+5"},
        {{S, 0x70}, "Shift+F1"},
        {{S, 0x87}, "Shift+F24"},
        {{C, 0x20}, "Ctrl+Space"},
        {{C, 0xBB}, "Ctrl+0xBB"},
        {{A, 0x0D}, "Alt+0x0D"},
        {{A, 0x01}, "Alt+0x01"},
        {{A, 0xFE}, "Alt+0xFE"},
    };
    for (const auto& [combination, text] : cases) {
        EXPECT_EQ(hotkey::format(combination), text);
        EXPECT_EQ(hotkey::parse(text), combination) << text;
    }
    // Every key code with every set of modifiers survives text -> keys -> text.
    for (unsigned modifiers = 1; modifiers <= hotkey::kAllModifiers; ++modifiers)
        for (unsigned key = 0x01; key <= 0xFE; ++key) {
            const Combination c{modifiers, key};
            const std::string text = hotkey::format(c);
            ASSERT_EQ(hotkey::parse(text), c) << text;
            ASSERT_EQ(hotkey::format(*hotkey::parse(text)), text);
        }
    // Other spellings settle on the written form.
    EXPECT_EQ(hotkey::format(*hotkey::parse(" win + 0xc0 ")), "Win+`");
    EXPECT_EQ(hotkey::format(*hotkey::parse("alt+ctrl+0x4b")), "Ctrl+Alt+K");
}
