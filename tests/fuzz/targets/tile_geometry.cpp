// The tile geometry: any numbers lay out without overflow, in columns that fill from top to
// bottom; a shortened caption ends on a whole character before its limit.
#include <string>

#include "launcher/tile_geometry.h"
#include "platform/text_rules.h"
#include "tests/fuzz/property.h"

namespace {

using fuzz::require;
using namespace launcher::tile_geometry;

// Each run reads one fuzz input in order: item widths, four layout numbers, a caption limit and
// finally the caption text, so every later draw depends on how many bytes the earlier ones used.
void check(std::string_view bytes) {
    fuzz::Input in(bytes);
    // One byte modulo 48 gives 0 to 47 items, so an empty list is tried too and must still give at
    // least one row.
    std::vector<int> widths(in.byte() % 48);
    for (int& w : widths) w = in.integer();
    // These four numbers are drawn from the input without any bounds, so zero, negative and very
    // large values all reach the layout.
    const int tile = in.integer(), height = in.integer(), barWidth = in.integer(), margin = in.integer();
    const Tiles t = layoutTiles(widths, tile, height, barWidth, margin);
    require(t.rows >= 1 && t.columnWidth > 0 && t.tiles.size() == widths.size(), "every item gets a tile");
    for (std::size_t i = 0; i < t.tiles.size(); ++i) {
        const Tile& x = t.tiles[i];
        require(x.icon.width > 0 && x.icon.width == x.icon.height && x.caption.x - x.icon.x == x.icon.width,
                "the icon square sits left of its caption");
        // Item i belongs to column i / rows + 1; with 3 rows, items 0 to 2 fill column 1 and item
        // 3 starts column 2.
        require(x.caption.y >= 0 && x.column == static_cast<int>(i) / t.rows + 1, "columns fill from top to bottom");
        if (i > 0) require(x.caption.x >= t.tiles[i - 1].caption.x, "columns go from left to right");
    }
    const CategoryBar bar = layoutCategoryBar(widths, margin, height);
    require(bar.width >= kBarPadding && bar.buttons.size() == widths.size(), "every category gets a button");
    require(placeCategoryLabel(tile, barWidth, height, margin).width >= 2, "the label has a width");

    // The limit is below 300; a limit of zero or less is checked by the second branch.
    const int limit = in.integer() % 300;
    const std::string text(in.remaining());
    const std::string shown = truncateCaption(text, limit);
    // Comparing as long long keeps a negative limit from turning into a huge unsigned size.
    if (static_cast<long long>(text.size()) < limit) {
        require(shown == text, "a caption shorter than the limit stays whole");
    } else if (limit <= 0) {
        require(shown.empty(), "a limit of 0 or less shows nothing");
    } else {
        require(shown.size() >= 3 && shown.compare(shown.size() - 3, 3, "...") == 0, "a shortened caption ends in ...");
        const std::string kept = shown.substr(0, shown.size() - 3);
        // The kept part is a prefix of the text and strictly shorter than the limit.
        require(text.compare(0, kept.size(), kept) == 0 && static_cast<long long>(kept.size()) < limit, "the caption's start is kept");
        // Stepping through the text one character at a time from its start must land exactly on
        // the cut, so the cut never falls inside a multi-byte character.
        std::size_t at = 0;
        while (at < kept.size()) at += platform::text::characterUnitLength(text, at);
        require(at == kept.size(), "a caption is cut between characters");
        // One more character would reach or pass the limit; with limit 10 and 8 bytes kept, a next
        // character of 2 bytes gives 10, so the check passes.
        require(static_cast<long long>(at + platform::text::characterUnitLength(text, at)) >= limit, "as much is kept as fits");
    }
}

fuzz::Registration registration("tile_geometry", check);

}  // namespace
