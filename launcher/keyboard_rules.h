// The launcher from the keyboard, as rules: which key asks for what, where the focus frame
// moves over the tiles, which category the category keys open, and how the typed query is
// edited and shown. Virtual-key codes are plain numbers here.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace launcher::keyboard {

enum class KeyAction {
    None,              // not ours: the key goes on to the system (Alt+F4, F10, letters...)
    Up, Down, Left, Right,
    First, Last,       // Home, End
    Start,             // Enter: as a double-click on the framed tile
    OpenFolder,        // Shift+Enter: "打开文件目录" of the framed tile
    ItemMenu,          // the menu key, Shift+F10
    NextCategory,      // Ctrl+Tab, PageDown
    PreviousCategory,  // Ctrl+Shift+Tab, PageUp
    Erase,             // Backspace: the query's last character
    Escape,            // Esc: the query cleared, or the window hidden when it is empty
    Undo,              // Ctrl+Z: the last change taken back
    Redo,              // Ctrl+Y, Ctrl+Shift+Z: the change taken back made again
};

struct Modifiers {
    bool shift = false, ctrl = false, alt = false;
};

// What a key pressed down asks for. An input method's key (VK_PROCESSKEY) and every key with
// Alt held are None: they belong to the input method and to the system.
KeyAction actionOf(unsigned virtualKey, Modifiers held);

// Whether a character typed (UTF-16 code unit) goes into the query: not a control character
// and not half of a surrogate pair, which GBK cannot hold anyway.
bool isQueryCharacter(char16_t c);

// Tiles are numbered from 1 and run down columns of `rows` tiles, then on to the next column.
// Only the tiles first..last have controls (those inside the window); the frame moves among
// them and stops at their ends: a key that would leave them keeps the frame where it is, except
// Right into a shorter last column, which lands on that column's last tile. With nothing framed
// (current 0) every move frames the first tile, End the last. Gives 0 when there are no tiles.
int moveFocus(int current, KeyAction move, int rows, int first, int last);

// The category the next/previous keys open (one-based, round from the last to the first and
// back); with none open (0) the first going forward, the last going back; 0 without categories.
int stepCategory(int open, int count, bool forward);

// The query without its last character; a double-byte character goes whole.
std::string withoutLastCharacter(std::string_view query);

// The label over the results: "搜索：" and the query, and "（另有 N 项）" when N results did
// not fit in the window.
std::string searchLabel(std::string_view query, std::size_t notShown);

}  // namespace launcher::keyboard
