// Where the category buttons, the tiles and the category label go: pure geometry in pixels of
// the main window's client area, every fraction truncated toward zero. The designed sizes here
// (and the tile size) are 96-DPI values, scaled to the window's DPI; measured widths, margins
// and the client's size come in device pixels.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/main_window_form.h"

namespace launcher::tile_geometry {

using form::Box;

inline constexpr int kCategoryButtonStep = 20;   // the bar's vertical step, whatever the font
inline constexpr int kBarPadding = 16;           // added to the widest category name
inline constexpr int kColumnPadding = 16;        // added to the widest caption and the tile size
inline constexpr int kDefaultCaptionLimit = 10;

struct CategoryBar {
    std::vector<Box> buttons;
    int width = kBarPadding;  // categoryBarWidth
};

// nameWidths: the measured pixel width of each category name, in order.
CategoryBar layoutCategoryBar(const std::vector<int>& nameWidths, int leftMargin = 0, int buttonHeight = 20, int dpi = 96);

struct Tile {
    Box caption;
    Box icon;
    int column;  // one-based
};

struct Tiles {
    std::vector<Tile> tiles;
    int columnWidth = 0;
    int rows = 0;
};

// captionWidths: the measured pixel width of each shortened caption, in item order. A client
// shorter than one tile still gets one row, so the columns never divide by zero.
Tiles layoutTiles(const std::vector<int>& captionWidths, int tileSize, int clientHeight, int categoryBarWidth,
                  int leftMargin = 0, int dpi = 96);

struct ShownTiles {
    std::size_t first = 0;    // the zero-based number of the first tile in `tiles`; count when none shows
    std::vector<Tile> tiles;  // the tiles inside the client area, in order, as layoutTiles places them
    int columnWidth = 0;
    int rows = 0;
};

// The tiles of layoutTiles that lie inside a client area of that size (at least partly: from the
// first column that reaches into it to the last that starts inside it), found without placing
// the others. The columns' width depends on the widest caption of all the tiles alone.
ShownTiles layoutShownTiles(std::size_t count, int widestCaption, int tileSize, int clientWidth, int clientHeight,
                            int categoryBarWidth, int leftMargin = 0, int dpi = 96);

// The label "类别：" + name in the bottom-right corner.
Box placeCategoryLabel(int textWidth, int clientWidth, int clientHeight, int labelHeight = 16, int dpi = 96);

// The limit a caption is shortened to: 0 means the default.
inline int effectiveCaptionLimit(int captionLimit) { return captionLimit != 0 ? captionLimit : kDefaultCaptionLimit; }

// The longest run of whole leading characters shorter than limit bytes, followed by "...";
// a text shorter than limit stays whole; limit 0 or less gives the empty text.
std::string truncateCaption(std::string_view text, int limit);

}  // namespace launcher::tile_geometry
