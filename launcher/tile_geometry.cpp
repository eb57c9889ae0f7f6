#include "launcher/tile_geometry.h"

#include <algorithm>

#include "platform/text_rules.h"

namespace tile_geometry {

CategoryBar layoutCategoryBar(const std::vector<int>& nameWidths, int leftMargin, int buttonHeight) {
    CategoryBar bar;
    int widest = 0;
    for (int w : nameWidths) widest = std::max(widest, w);
    bar.width = (nameWidths.empty() ? 0 : widest) + kBarPadding;
    for (std::size_t j = 0; j < nameWidths.size(); ++j)
        bar.buttons.push_back({leftMargin, static_cast<int>(j) * kCategoryButtonStep, bar.width, buttonHeight});
    return bar;
}

Tiles layoutTiles(const std::vector<int>& captionWidths, int tileSize, int clientHeight, int categoryBarWidth,
                  int leftMargin) {
    Tiles out;
    out.rows = std::max(1, clientHeight / tileSize);
    int widest = 0;
    for (int w : captionWidths) widest = std::max(widest, w);
    out.columnWidth = widest + tileSize + kColumnPadding;
    int column = 0, first = 0;
    for (std::size_t i = 0; i < captionWidths.size(); ++i) {
        const int m = static_cast<int>(i) + 1;
        if ((m - 1) % out.rows == 0) {
            ++column;
            first = m;
        }
        const int row = m - first;
        Box caption{leftMargin + tileSize + categoryBarWidth + (column - 1) * out.columnWidth, row * tileSize,
                    out.columnWidth, tileSize};
        Box icon{caption.x - tileSize, caption.y, tileSize, tileSize};
        out.tiles.push_back({caption, icon, column});
    }
    return out;
}

Box placeCategoryLabel(int textWidth, int clientWidth, int clientHeight, int labelHeight) {
    const int width = textWidth + 2;
    return {clientWidth - width, clientHeight - labelHeight, width, labelHeight};
}

std::string truncateCaption(std::string_view t, int limit) {
    if (static_cast<long long>(t.size()) < limit) return std::string(t);
    std::string grown, kept;
    for (const std::string& c : text::splitCharacters(t)) {
        grown += c;
        if (static_cast<long long>(grown.size()) >= limit) return limit > 0 ? kept + "..." : std::string();
        kept = grown;
    }
    return std::string(t);
}

}  // namespace tile_geometry
