#include "launcher/tile_layout.h"

#include <algorithm>

#include "catalogue/category_format.h"
#include "icons/picture_control.h"
#include "launcher/main_window.h"
#include "launcher/tile_geometry.h"
#include "platform/controls.h"
#include "platform/fonts.h"

namespace launcher {

// Rebuilding hundreds of controls with redrawing on would flicker and crawl: redrawing is
// switched off for the whole pass and the window is painted once at the end. A hidden window
// paints nothing anyway, and must be left alone: turning redrawing back on makes it visible.
class RedrawPause {
public:
    explicit RedrawPause(TileLayout& l) : l_(l) {
        if (l_.redrawOff_++ == 0) {
            paused_ = IsWindowVisible(l_.window_.hwnd()) != FALSE;
            if (paused_) SendMessageW(l_.window_.hwnd(), WM_SETREDRAW, FALSE, 0);
        }
    }
    ~RedrawPause() {
        if (--l_.redrawOff_ == 0 && paused_) {
            SendMessageW(l_.window_.hwnd(), WM_SETREDRAW, TRUE, 0);
            RedrawWindow(l_.window_.hwnd(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
        }
    }
    RedrawPause(const RedrawPause&) = delete;
    RedrawPause& operator=(const RedrawPause&) = delete;
private:
    TileLayout& l_;
    bool paused_ = false;
};

namespace {

void destroyAll(std::vector<HWND>& controls) {
    for (HWND c : controls) DestroyWindow(c);
    controls.clear();
}

}  // namespace

void TileLayout::catalogueChanged(catalogue::CatalogueModel::Change change) {
    using Change = catalogue::CatalogueModel::Change;
    if (change == Change::ItemRenamed) return;
    // The icon files may hold new pictures under the same names.
    if (change == Change::Reloaded) {
        pictures_.drop();
        icons::picture::dropDecodedPictures();
    }
    relayoutAll();
}

void TileLayout::relayoutAll() {
    RedrawPause pause(*this);
    layoutCategoryBar();
    layoutTiles();
}

void TileLayout::layoutCategoryBar() {
    RedrawPause pause(*this);
    destroyAll(categoryButtons_);
    HFONT font = window_.templateFont();
    std::vector<int> widths;
    const std::vector<std::string>& names = catalogue_.categoryNames();
    widths.reserve(names.size());
    const platform::fonts::TextMeasurer canvas(font);
    for (const std::string& name : names) widths.push_back(canvas.width(name));
    const RECT t = platform::controls::boundsInParent(window_.categoryButtonTemplate());
    tile_geometry::CategoryBar bar = tile_geometry::layoutCategoryBar(widths, t.left, t.bottom - t.top, window_.dpi());
    for (std::size_t j = 0; j < bar.buttons.size(); ++j) {
        const auto& b = bar.buttons[j];
        categoryButtons_.push_back(platform::controls::createLabel(window_.hwnd(), names[j], b.x, b.y, b.width,
                                                         b.height, font, window_.categoryButtonLook(), true));
    }
    categoryBarWidth_ = bar.width;
}

void TileLayout::layoutTiles() {
    RedrawPause pause(*this);
    destroyAll(tileCaptions_);
    destroyAll(tileIcons_);
    HFONT font = window_.templateFont();
    const std::vector<catalogue::LaunchItem>& items = catalogue_.items();
    // Another source of tiles (the search results) shows instead of the open category's.
    const std::vector<std::string>* sourceNames = source_ ? &source_->tileNames() : nullptr;
    const std::size_t count = sourceNames ? sourceNames->size() : items.size();
    const int limit = tile_geometry::effectiveCaptionLimit(window_.captionLimit);
    const platform::fonts::TextMeasurer canvas(font);
    std::vector<std::string> captions;
    std::vector<int> widths;
    captions.reserve(count);
    widths.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        const std::string& name = sourceNames ? (*sourceNames)[k] : items[k].name;
        // A zero byte is kept in the data but would end the caption's text early.
        captions.push_back(catalogue::category_format::displayText(tile_geometry::truncateCaption(name, limit)));
        widths.push_back(canvas.width(captions.back()));
    }
    const RECT t = platform::controls::boundsInParent(window_.categoryButtonTemplate());
    const int tileSize = window_.tileSize;
    tile_geometry::Tiles tiles =
        tile_geometry::layoutTiles(widths, tileSize, window_.clientSize().cy, categoryBarWidth_, t.left, window_.dpi());
    rows_ = tiles.rows;
    // The tiles run down each column and then to the next, so those inside the client area are
    // one run: from the first column that reaches into it to the last that starts inside it.
    const SIZE client = window_.clientSize();
    auto visible = [&](const tile_geometry::Tile& tile) {
        return tile.icon.x < client.cx && tile.caption.x + tile.caption.width > 0 && tile.caption.y < client.cy;
    };
    std::size_t first = 0;
    while (first < tiles.tiles.size() && !visible(tiles.tiles[first])) ++first;
    std::size_t end = first;
    while (end < tiles.tiles.size() && tiles.tiles[end].icon.x < client.cx) ++end;
    firstShownTile_ = static_cast<int>(first) + 1;
    tileCaptions_.reserve(end - first);
    tileIcons_.reserve(end - first);
    for (std::size_t m = first; m < end; ++m) {
        const auto& c = tiles.tiles[m].caption;
        const auto& i = tiles.tiles[m].icon;
        tileCaptions_.push_back(
            platform::controls::createLabel(window_.hwnd(), captions[m], c.x, c.y, c.width, c.height, font, window_.captionLook(), true));
        HWND icon = icons::picture::create(window_.hwnd(), i.x, i.y, i.width, i.height, false);
        icons::picture::setPicture(icon, pictures_.picture(source_ ? source_->tileIcon(m) : items[m].icon));
        // A caption reaches into the next column's icon square: the icon lies above it.
        SetWindowPos(icon, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        tileIcons_.push_back(icon);
    }
    // The corner buttons, the category label and the frame stay above every tile.
    window_.raiseOverlays();
    placeCategoryLabel();
    if (tilesLaidOut_) tilesLaidOut_();
}

int TileLayout::tileOfControl(HWND control) const {
    for (const std::vector<HWND>* list : {&tileCaptions_, &tileIcons_}) {
        auto it = std::find(list->begin(), list->end(), control);
        if (it != list->end()) return firstShownTile_ + static_cast<int>(it - list->begin());
    }
    return 0;
}

HWND TileLayout::captionOfTile(int tile) const {
    const int at = tile - firstShownTile_;
    return at >= 0 && at < static_cast<int>(tileCaptions_.size()) ? tileCaptions_[static_cast<std::size_t>(at)] : nullptr;
}

void TileLayout::placeCategoryLabel() {
    HWND label = window_.categoryLabel();
    const std::string text = source_ ? source_->labelText(tileCaptions_.size()) : "类别：" + catalogue_.openName();
    const SIZE client = window_.clientSize();
    const RECT current = platform::controls::boundsInParent(label);
    const auto b = tile_geometry::placeCategoryLabel(platform::fonts::textWidth(window_.templateFont(), text), client.cx, client.cy,
                                                     current.bottom - current.top, window_.dpi());
    platform::controls::setBounds(label, b.x, b.y, b.width, b.height);
    platform::controls::setText(label, text);
}

}  // namespace launcher
