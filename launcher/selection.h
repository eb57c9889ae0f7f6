// Which tile or category button raised a mouse event, and the red frame that marks it for 3 s.
#pragma once
#include <windows.h>

#include <array>

#include "platform/delayed_action.h"

namespace launcher {

class MainWindow;
class TileLayout;

class SelectionFrame {
public:
    explicit SelectionFrame(MainWindow& window) : window_(window) {}
    // Places the four red labels as the edges of the rectangle and shows them; they hide 3 s
    // after the last showing. The rectangle in device pixels, the thickness in 96-DPI pixels.
    void showSelectionFrame(int left, int top, int width, int height, int thickness);
    void hide();

private:
    MainWindow& window_;
    platform::DelayedAction hideLater_{[this] { hide(); }};
};

// Places four labels as the top, right, bottom and left edges of the rectangle, above their
// siblings, and shows them; all in device pixels.
void placeFrameEdges(const std::array<HWND, 4>& edges, int left, int top, int width, int height, int thickness);
// The box of a tile, given its caption: the icon square at its left and the caption (all in
// device pixels).
RECT tileBox(HWND caption, int tileSize);

// The one-based index of the tile whose caption or icon is this control (0: none), framing it.
// tileSize: the tile's side in device pixels.
int identifyTile(HWND control, const TileLayout& layout, int tileSize, SelectionFrame& frame);
// The one-based index of the category button that is this control (0: none), framing it.
int identifyCategory(HWND control, const TileLayout& layout, SelectionFrame& frame);

}  // namespace launcher
