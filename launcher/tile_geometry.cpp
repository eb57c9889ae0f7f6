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

Tiles layoutTiles(const std::vector<int>& captionWidths, int tileSize, int clientHeight, int categoryBarWidth,
                  int leftMargin, int dpi) {
    Tiles out;
    const int tile = std::max(1, extent(platform::dpi::scaled(extent(tileSize), dpi)));
    out.rows = std::max(1, extent(clientHeight) / tile);
    out.columnWidth = widestOf(captionWidths) + tile + platform::dpi::scaled(kColumnPadding, dpi);
    const long long firstCaption = static_cast<long long>(position(leftMargin)) + tile + extent(categoryBarWidth);
    out.tiles.reserve(captionWidths.size());
    for (std::size_t i = 0; i < captionWidths.size(); ++i) {
        // Columns fill from top to bottom, out.rows tiles each.
        const long long column = static_cast<long long>(i / static_cast<std::size_t>(out.rows));
        const int row = static_cast<int>(i % static_cast<std::size_t>(out.rows));
        Box caption{position(firstCaption + column * out.columnWidth), row * tile, out.columnWidth, tile};
        Box icon{caption.x - tile, caption.y, tile, tile};
        out.tiles.push_back({caption, icon, static_cast<int>(std::min<long long>(column + 1, INT_MAX))});
    }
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
