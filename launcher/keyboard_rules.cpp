/*
 * Keyboard rules kept free of window state, so each result depends only on its arguments. actionOf
 * maps a key code and the held modifiers to a KeyAction. moveFocus moves over tiles numbered down
 * columns. stepCategory wraps round the categories, withoutLastCharacter trims the query by whole
 * characters, and searchLabel builds the label text over the results.
 */
#include "launcher/keyboard_rules.h"

#include <algorithm>

#include "platform/text_rules.h"

namespace launcher::keyboard {

namespace {
// The virtual-key codes we answer to.
constexpr unsigned kBack = 0x08, kTab = 0x09, kReturn = 0x0D, kEscape = 0x1B;
constexpr unsigned kPageUp = 0x21, kPageDown = 0x22, kEnd = 0x23, kHome = 0x24;
constexpr unsigned kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;
constexpr unsigned kApps = 0x5D, kF10 = 0x79, kProcessKey = 0xE5;
constexpr unsigned kY = 0x59, kZ = 0x5A;
}  // namespace

KeyAction actionOf(unsigned vk, Modifiers held) {
    // Alt and the input method's key are rejected before anything else, so no Alt combination
    // reaches the rules below.
    if (held.alt || vk == kProcessKey) return KeyAction::None;
    // With Ctrl held only Tab, Z and Y count; Ctrl with an arrow, Enter or a letter gives None.
    if (held.ctrl) {
        if (vk == kTab) return held.shift ? KeyAction::PreviousCategory : KeyAction::NextCategory;
        if (vk == kZ) return held.shift ? KeyAction::Redo : KeyAction::Undo;
        // Ctrl+Shift+Y stays None; only Ctrl+Shift+Z redoes with Shift held.
        if (vk == kY && !held.shift) return KeyAction::Redo;
        return KeyAction::None;
    }
    switch (vk) {
    case kUp: return KeyAction::Up;
    case kDown: return KeyAction::Down;
    case kLeft: return KeyAction::Left;
    case kRight: return KeyAction::Right;
    case kHome: return KeyAction::First;
    case kEnd: return KeyAction::Last;
    case kReturn: return held.shift ? KeyAction::OpenFolder : KeyAction::Start;
    case kApps: return KeyAction::ItemMenu;
    // Plain F10 is left to the system.
    case kF10: return held.shift ? KeyAction::ItemMenu : KeyAction::None;
    case kPageDown: return KeyAction::NextCategory;
    case kPageUp: return KeyAction::PreviousCategory;
    case kBack: return KeyAction::Erase;
    case kEscape: return KeyAction::Escape;
    default: return KeyAction::None;
    }
}

// Accepts code units from the space up, except DEL (0x7F) and both surrogate halves (0xD800 to
// 0xDFFF).
bool isQueryCharacter(char16_t c) { return c >= 0x20 && c != 0x7F && (c < 0xD800 || c > 0xDFFF); }

int moveFocus(int current, KeyAction move, int rows, int first, int last) {
    if (last < first || last < 1) return 0;
    // At least one row, so the column arithmetic below never divides by zero.
    rows = std::max(rows, 1);
    if (current == 0) return move == KeyAction::Last ? last : first;
    // A focus outside first..last, left from an earlier layout, is first pulled back into the
    // range.
    const int at = std::clamp(current, first, last);
    switch (move) {
    case KeyAction::Up: return at > first ? at - 1 : at;
    case KeyAction::Down: return at < last ? at + 1 : at;
    // With rows 4, tile 6 goes left to 2, and tile 3 stays because no column lies before it.
    case KeyAction::Left: return at - rows >= first ? at - rows : at;
    case KeyAction::Right: {
        // endOfColumn is the number of the last slot in at's column: rows 4 and at 6 give 8. With
        // last 10 Right goes to 10, with last 9 to 9 (the shorter column's end), and with last 7
        // the frame stays on 6.
        const int endOfColumn = ((at - 1) / rows + 1) * rows;
        return last > endOfColumn ? std::min(at + rows, last) : at;
    }
    case KeyAction::First: return first;
    case KeyAction::Last: return last;
    default: return at;
    }
}

int stepCategory(int open, int count, bool forward) {
    if (count < 1) return 0;
    if (open < 1 || open > count) return forward ? 1 : count;
    // With count 3, forward from 3 gives 3 % 3 + 1 = 1, and back from 1 gives (1 + 3 - 2) % 3 + 1
    // = 3.
    return forward ? open % count + 1 : (open + count - 2) % count + 1;
}

std::string withoutLastCharacter(std::string_view query) {
    std::size_t lastStart = 0;
    // lastStart ends as the start of the final character, since characterLength steps over whole
    // characters; an empty query gives an empty string.
    for (std::size_t i = 0; i < query.size(); i += platform::text::characterLength(query, i)) lastStart = i;
    return std::string(query.substr(0, lastStart));
}

std::string searchLabel(std::string_view query, std::size_t notShown) {
    std::string label = "搜索：" + std::string(query);
    // With notShown 0 the label is the prefix and the query alone.
    if (notShown > 0) label += "（另有 " + std::to_string(notShown) + " 项）";
    return label;
}

}  // namespace launcher::keyboard
