// Mouse events on the generated controls: which tile or category button was pressed, the
// double-click that starts an item, and the right press and release that open the item and
// category menus only when both hit the same tile or button.
#pragma once
#include <windows.h>

#include <functional>

#include "platform/controls.h"

namespace catalogue {
class Catalogue;
}

namespace launcher {

class MainWindow;
class SelectionFrame;
class TileLayout;

struct PointerState {
    int selectedTile = 0;
    int rightPressedTile = 0;
    int menuTile = 0;
    int rightPressedCategory = 0;
    int menuCategory = 0;
};

struct PointerActions {
    std::function<void()> openItemMenu;
    std::function<void()> openCategoryMenu;
    std::function<void(int tile)> launchAndHide;  // a double-click on a tile
};

void onPointerEvent(platform::controls::MouseEvent event, HWND control, PointerState& state, catalogue::Catalogue& catalogue,
                    const TileLayout& layout, SelectionFrame& frame, int tileSize, const PointerActions& actions);

}  // namespace launcher
