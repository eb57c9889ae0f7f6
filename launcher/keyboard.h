// The main window from the keyboard: typed characters build the search query, the arrows,
// Home and End move a focus frame over the tiles, Enter starts the framed tile, and the other
// keys of keyboard_rules.h open its folder, its menu or another category. An input method's
// composition keeps its keys: text arrives as WM_CHAR, and no key counts while it composes.
#pragma once
#include <windows.h>

#include <array>
#include <functional>
#include <string>

namespace catalogue {
class CatalogueModel;
}

namespace launcher {

class MainWindow;
class SearchView;
class TileLayout;

// What the keys ask of the layers around the launcher; app/ fills them. Tiles are one-based
// tile numbers of what the tile area shows.
struct KeyboardActions {
    std::function<void(int tile)> start;                 // Enter: as a double-click does
    std::function<void(int tile)> openFolder;            // Shift+Enter: "打开文件目录"
    std::function<void(int tile, POINT screen)> itemMenu;  // the item menu, as if right-clicked there
    std::function<void(int category)> openCategory;      // as a click on its button does
    std::function<void()> hideWindow;                    // Esc with nothing typed: like "-"
    std::function<void(bool redo)> undo;                 // Ctrl+Z; Ctrl+Y makes it again
};

class Keyboard {
public:
    Keyboard(MainWindow& window, const TileLayout& layout, SearchView& search, const catalogue::CatalogueModel& catalogue)
        : window_(window), layout_(layout), search_(search), catalogue_(catalogue) {}
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    void setActions(KeyboardActions actions) { actions_ = std::move(actions); }

    // WM_CHAR, WM_KEYDOWN, WM_SYSKEYDOWN, the input method's composition start and end, and
    // WM_CONTEXTMENU; true when handled (the window returns 0), false for the default handling.
    bool onMessage(UINT msg, WPARAM wp, LPARAM lp);
    // After every layout pass: the frame follows its tile, and goes when the tiles are others
    // (another category, another query).
    void tilesLaidOut();

    // The framed tile; 0 when none is.
    int focusedTile() const { return focus_; }

private:
    void onCharacter(wchar_t c);
    bool onKey(unsigned virtualKey);
    // The framed tile, or the first result when nothing is framed and a search shows; 0: none.
    int targetTile() const;
    int lastShownTile() const;
    void frameTile(int tile);

    // What the tiles show: the results of a query, or a category's items. The frame stays over
    // a layout pass only while the tiles are the same ones.
    struct ShownTiles {
        bool results = false;
        std::string name;  // the query, or the category's name
        bool operator==(const ShownTiles& other) const { return results == other.results && name == other.name; }
        bool operator!=(const ShownTiles& other) const { return !(*this == other); }
    };

    MainWindow& window_;
    const TileLayout& layout_;
    SearchView& search_;
    const catalogue::CatalogueModel& catalogue_;
    KeyboardActions actions_;
    int focus_ = 0;
    bool composing_ = false;
    ShownTiles shown_;  // at the last layout pass
    std::array<HWND, 4> frame_{};
};

}  // namespace launcher
