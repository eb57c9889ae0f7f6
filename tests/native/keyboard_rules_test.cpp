#include "launcher/keyboard_rules.h"

#include <gtest/gtest.h>

using launcher::keyboard::KeyAction;
using launcher::keyboard::Modifiers;

TEST(KeyboardRules, KeysAndTheirActions) {
    struct Case { unsigned vk; Modifiers held; KeyAction want; };
    const Modifiers none, shift{true, false, false}, ctrl{false, true, false}, ctrlShift{true, true, false},
        alt{false, false, true};
    const Case cases[] = {
        {0x26, none, KeyAction::Up}, {0x28, none, KeyAction::Down}, {0x25, none, KeyAction::Left},
        {0x27, none, KeyAction::Right}, {0x24, none, KeyAction::First}, {0x23, none, KeyAction::Last},
        {0x0D, none, KeyAction::Start}, {0x0D, shift, KeyAction::OpenFolder},
        {0x5D, none, KeyAction::ItemMenu}, {0x79, shift, KeyAction::ItemMenu}, {0x79, none, KeyAction::None},
        {0x09, ctrl, KeyAction::NextCategory}, {0x09, ctrlShift, KeyAction::PreviousCategory},
        {0x22, none, KeyAction::NextCategory}, {0x21, none, KeyAction::PreviousCategory},
        {0x08, none, KeyAction::Erase}, {0x1B, none, KeyAction::Escape},
        {'Z', ctrl, KeyAction::Undo}, {'Y', ctrl, KeyAction::Redo}, {'Z', ctrlShift, KeyAction::Redo},
        // Z and Y alone are typed; Ctrl+Shift+Y and Alt+Z are not ours.
        {'Z', none, KeyAction::None}, {'Y', shift, KeyAction::None}, {'Y', ctrlShift, KeyAction::None},
        {'Z', alt, KeyAction::None},
        // Tab alone, letters (their characters come as WM_CHAR), Ctrl with another key, Alt
        // with anything (Alt+F4, the system menu) and an input method's key are not ours.
        {0x09, none, KeyAction::None}, {'J', none, KeyAction::None}, {0x28, ctrl, KeyAction::None},
        {0x73, alt, KeyAction::None}, {0x0D, alt, KeyAction::None}, {0xE5, none, KeyAction::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(launcher::keyboard::actionOf(c.vk, c.held), c.want) << std::hex << c.vk << " shift " << c.held.shift << " ctrl "
                                                             << c.held.ctrl << " alt " << c.held.alt;
}

TEST(KeyboardRules, QueryCharacters) {
    for (char16_t c : {u'j', u' ', u'~', u'记', u'Ｑ', u'\u00e9'}) EXPECT_TRUE(launcher::keyboard::isQueryCharacter(c)) << int(c);
    for (char16_t c : {u'\b', u'\r', u'\t', char16_t(0x1B), char16_t(0x7F), char16_t(0xD83D), char16_t(0xDE00)})
        EXPECT_FALSE(launcher::keyboard::isQueryCharacter(c)) << int(c);
}

TEST(KeyboardRules, FocusMovesDownTheColumnsAndStopsAtTheShownEnds) {
    // Four rows; tiles 1..10 have controls: columns 1-4, 5-8 and a short one 9-10.
    struct Case { int current; KeyAction move; int want; };
    const Case cases[] = {
        {0, KeyAction::Down, 1}, {0, KeyAction::Up, 1}, {0, KeyAction::Right, 1}, {0, KeyAction::Last, 10},
        {1, KeyAction::Down, 2}, {4, KeyAction::Down, 5},   // across the column break
        {5, KeyAction::Up, 4}, {1, KeyAction::Up, 1}, {10, KeyAction::Down, 10},
        {2, KeyAction::Right, 6}, {6, KeyAction::Right, 10},  // row 2 of a column of 2: its last tile
        {8, KeyAction::Right, 10}, {9, KeyAction::Right, 9}, {10, KeyAction::Right, 10},
        {7, KeyAction::Left, 3}, {3, KeyAction::Left, 3}, {10, KeyAction::Left, 6},
        {6, KeyAction::First, 1}, {6, KeyAction::Last, 10},
        {25, KeyAction::Up, 9},  // a frame beyond the shown tiles (the window got smaller) comes back in
    };
    for (const Case& c : cases)
        EXPECT_EQ(launcher::keyboard::moveFocus(c.current, c.move, 4, 1, 10), c.want) << c.current << " " << static_cast<int>(c.move);
    EXPECT_EQ(launcher::keyboard::moveFocus(0, KeyAction::Down, 4, 1, 0), 0);  // no tiles
    EXPECT_EQ(launcher::keyboard::moveFocus(3, KeyAction::Down, 0, 1, 5), 4);  // a window lower than a tile has one row
    EXPECT_EQ(launcher::keyboard::moveFocus(3, KeyAction::Right, 0, 1, 5), 4);
}

TEST(KeyboardRules, CategoryKeysGoRound) {
    struct Case { int open, count; bool forward; int want; };
    const Case cases[] = {
        {1, 3, true, 2}, {3, 3, true, 1}, {1, 3, false, 3}, {2, 3, false, 1},
        {0, 3, true, 1}, {0, 3, false, 3}, {1, 1, true, 1}, {0, 0, true, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(launcher::keyboard::stepCategory(c.open, c.count, c.forward), c.want) << c.open << c.forward;
}

TEST(KeyboardRules, BackspaceTakesAWholeCharacterAndTheLabelCountsWhatDidNotFit) {
    // 乗 is 81 5C: its trail byte looks like a backslash.
    struct Case { std::string query, want; };
    const Case cases[] = {{"jsb", "js"}, {"j", ""}, {"", ""}, {"记事", "记"}, {"a乗", "a"}, {"乗\\", "乗"}};
    for (const Case& c : cases) EXPECT_EQ(launcher::keyboard::withoutLastCharacter(c.query), c.want) << c.query;

    EXPECT_EQ(launcher::keyboard::searchLabel("jsb", 0), "搜索：jsb");
    EXPECT_EQ(launcher::keyboard::searchLabel("jsb", 12), "搜索：jsb（另有 12 项）");
}
