#include "launcher/tile_geometry.h"

#include <algorithm>
#include <climits>

#include "platform/dpi_scale.h"
#include "platform/text_rules.h"

namespace launcher::tile_geometry {

namespace {

// Numbers come from files and from the system: they are brought into these ranges before any
// arithmetic, so no sum or product below can overflow. No screen comes near a million pixels,
// and a tile placed past a billion pixels is as far out of sight as one past the int range.
constexpr long long kMaxExtent = 1 << 20;
constexpr long long kMaxPosition = 1 << 30;

int extent(long long v) { return static_cast<int>(std::clamp(v, 0LL, kMaxExtent)); }
int position(long long v) { return static_cast<int>(std::clamp(v, -kMaxPosition, kMaxPosition)); }

int widestOf(const std::vector<int>& widths) {
    int widest = 0;
    for (int w : widths) widest = std::max(widest, extent(w));
    return widest;
}

}  // namespace

CategoryBar layoutCategoryBar(const std::vector<int>& nameWidths, int leftMargin, int buttonHeight, int dpi) {
    CategoryBar bar;
    bar.width = widestOf(nameWidths) + platform::dpi::scaled(kBarPadding, dpi);
    const int x = position(leftMargin), height = extent(buttonHeight), step = platform::dpi::scaled(kCategoryButtonStep, dpi);
    for (std::size_t j = 0; j < nameWidths.size(); ++j)
        bar.buttons.push_back({x, position(static_cast<long long>(j) * step), bar.width, height});
    return bar;
}

namespace {

// What places every tile: the columns' common measures.
struct Columns {
    int tile;
    int rows;
    int columnWidth;
    long long firstCaption;
};

Columns columnsFor(int widestCaption, int tileSize, int clientHeight, int categoryBarWidth, int leftMargin, int dpi) {
    Columns c;
    c.tile = std::max(1, extent(platform::dpi::scaled(extent(tileSize), dpi)));
    c.rows = std::max(1, extent(clientHeight) / c.tile);
    c.columnWidth = extent(widestCaption) + c.tile + platform::dpi::scaled(kColumnPadding, dpi);
    c.firstCaption = static_cast<long long>(position(leftMargin)) + c.tile + extent(categoryBarWidth);
    return c;
}

// Columns fill from top to bottom, c.rows tiles each.
Tile tileAt(const Columns& c, std::size_t i) {
    const long long column = static_cast<long long>(i / static_cast<std::size_t>(c.rows));
    const int row = static_cast<int>(i % static_cast<std::size_t>(c.rows));
    Box caption{position(c.firstCaption + column * c.columnWidth), row * c.tile, c.columnWidth, c.tile};
    Box icon{caption.x - c.tile, caption.y, c.tile, c.tile};
    return {caption, icon, static_cast<int>(std::min<long long>(column + 1, INT_MAX))};
}

}  // namespace

Tiles layoutTiles(const std::vector<int>& captionWidths, int tileSize, int clientHeight, int categoryBarWidth,
                  int leftMargin, int dpi) {
    const Columns c = columnsFor(widestOf(captionWidths), tileSize, clientHeight, categoryBarWidth, leftMargin, dpi);
    Tiles out;
    out.rows = c.rows;
    out.columnWidth = c.columnWidth;
    out.tiles.reserve(captionWidths.size());
    for (std::size_t i = 0; i < captionWidths.size(); ++i) out.tiles.push_back(tileAt(c, i));
    return out;
}

ShownTiles layoutShownTiles(std::size_t count, int widestCaption, int tileSize, int clientWidth, int clientHeight,
                            int categoryBarWidth, int leftMargin, int dpi) {
    const Columns c = columnsFor(widestCaption, tileSize, clientHeight, categoryBarWidth, leftMargin, dpi);
    ShownTiles out;
    out.rows = c.rows;
    out.columnWidth = c.columnWidth;
    out.first = count;
    // A column's tiles share their left edges, and the columns go from left to right: walk the
    // columns to the first that reaches into the client area, then on while they start inside it.
    // Every row starts inside a client of any height, the first one only.
    if (clientHeight <= 0) return out;
    const std::size_t rows = static_cast<std::size_t>(c.rows);
    auto startsInside = [&](const Tile& t) { return t.icon.x < clientWidth; };
    std::size_t at = 0;
    for (; at < count; at += rows) {
        const Tile top = tileAt(c, at);
        if (!startsInside(top)) return out;
        if (top.caption.x + top.caption.width > 0) break;
    }
    if (at >= count) return out;
    out.first = at;
    for (std::size_t column = at; column < count && startsInside(tileAt(c, column)); column += rows)
        for (std::size_t i = column; i < std::min(count, column + rows); ++i) out.tiles.push_back(tileAt(c, i));
    return out;
}

Box placeCategoryLabel(int textWidth, int clientWidth, int clientHeight, int labelHeight, int dpi) {
    const int width = extent(textWidth) + platform::dpi::scaled(2, dpi), height = extent(labelHeight);
    return {extent(clientWidth) - width, extent(clientHeight) - height, width, height};
}

std::string truncateCaption(std::string_view t, int limit) {
    if (static_cast<long long>(t.size()) < limit) return std::string(t);
    if (limit <= 0) return {};
    // Walks only as far as the limit, so a caption costs its first `limit` bytes, however long the name.
    const auto cap = static_cast<std::size_t>(limit);
    for (std::size_t kept = 0; kept < t.size();) {
        const std::size_t next = kept + platform::text::characterUnitLength(t, kept);
        if (next >= cap) return std::string(t.substr(0, kept)) + "...";
        kept = next;
    }
    return std::string(t);
}

}  // namespace launcher::tile_geometry
