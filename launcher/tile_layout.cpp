#include "launcher/tile_layout.h"

#include <algorithm>

#include "catalogue/category_format.h"
#include "icons/picture_control.h"
#include "launcher/main_window.h"
#include "launcher/tile_geometry.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/gbk.h"
#include "platform/handles.h"

namespace launcher {

using form::Box;

namespace {

using UniqueRegion = platform::win::UniqueHandle<HRGN, platform::win::deleteGdiObject>;

bool sameBox(const Box& a, const Box& b) { return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height; }

Box boxOf(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// The changes of one pass, made together. Moves, shows and hides wait for one DeferWindowPos
// batch that redraws nothing; surplus clones are destroyed once hidden; then the area that the
// moved, shown and hidden controls covered, before and after, is invalidated once. Texts and
// pictures invalidate their own controls. Nothing paints during the pass, and afterwards only
// what changed paints, once: no flicker, and no repainting of what stayed as it was.
class Changes {
public:
    explicit Changes(HWND parent) : parent_(parent), area_(CreateRectRgn(0, 0, 0, 0)), captured_(GetCapture()) {}
    ~Changes() { finish(); }
    Changes(const Changes&) = delete;
    Changes& operator=(const Changes&) = delete;

    void move(HWND control, const Box& from, const Box& to) {
        moves_.push_back({control, nullptr, to, SWP_NOZORDER});
        touch(from);
        touch(to);
    }
    // A new clone, made hidden at its place, shown at that place in the z-order.
    void show(HWND control, const Box& at, HWND zOrder) {
        moves_.push_back({control, zOrder, at, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE});
        touch(at);
    }
    // A clone that shows something else now lets go of the mouse, as the fresh control it stands
    // for would: a press on what it showed before does not end in a click on what it shows now.
    void letGo(HWND control) {
        if (control != captured_) return;
        ReleaseCapture();
        captured_ = nullptr;
    }
    void destroy(HWND control, const Box& at) {
        letGo(control);
        moves_.push_back({control, nullptr, at, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER});
        touch(at);
        doomed_.push_back(control);
    }

    void finish() {
        // Without SWP_DEFERERASE every hide and every change of size erases the parent and its
        // children at once, which makes a batch of hundreds cost hundreds of erases.
        constexpr UINT kQuiet = SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOCOPYBITS | SWP_DEFERERASE;
        if (!moves_.empty()) {
            HDWP batch = BeginDeferWindowPos(static_cast<int>(moves_.size()));
            for (const Move& m : moves_)
                if (batch) batch = DeferWindowPos(batch, m.control, m.after, m.to.x, m.to.y, m.to.width, m.to.height, m.flags | kQuiet);
            // A batch that failed is dropped whole: the moves are made one by one instead.
            if (!batch || !EndDeferWindowPos(batch))
                for (const Move& m : moves_)
                    SetWindowPos(m.control, m.after, m.to.x, m.to.y, m.to.width, m.to.height, m.flags | kQuiet);
            moves_.clear();
        }
        for (HWND c : doomed_) DestroyWindow(c);
        doomed_.clear();
        if (touched_) RedrawWindow(parent_, nullptr, area_.get(), RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        touched_ = false;
        SetRectRgn(area_.get(), 0, 0, 0, 0);
    }

private:
    struct Move {
        HWND control;
        HWND after;
        Box to;
        UINT flags;
    };

    void touch(const Box& b) {
        if (b.width <= 0 || b.height <= 0) return;
        UniqueRegion r(CreateRectRgn(b.x, b.y, b.x + b.width, b.y + b.height));
        CombineRgn(area_.get(), area_.get(), r.get(), RGN_OR);
        touched_ = true;
    }

    HWND parent_;
    UniqueRegion area_;
    HWND captured_;
    bool touched_ = false;
    std::vector<Move> moves_;
    std::vector<HWND> doomed_;
};

// Brings a label clone to this text, place and font, changing only what differs.
void updateLabel(HWND control, TileLayout::Shown& shown, const std::string& text, const Box& box, HFONT font, Changes& changes) {
    if (shown.font != font) {
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        shown.font = font;
    }
    if (shown.text != text) {
        changes.letGo(control);
        platform::controls::setText(control, text);
        shown.text = text;
    }
    if (!sameBox(shown.box, box)) {
        changes.letGo(control);
        changes.move(control, shown.box, box);
        shown.box = box;
    }
}

// A caption as a tile shows it: shortened, and a zero byte (kept in the data) as a blank, since
// it would end the control's text early.
std::string captionOf(const std::string& name, int limit) {
    return catalogue::category_format::displayText(tile_geometry::truncateCaption(name, limit));
}

}  // namespace

int CaptionWidths::width(std::string_view gbk, HFONT font) {
    if (font != font_) {
        font_ = font;
        advances_.clear();
    }
    const std::wstring text = platform::gbk::widen(gbk);
    platform::win::UniqueDC dc;
    std::optional<platform::win::ScopedSelect> selected;
    int sum = 0;
    for (wchar_t c : text) {
        auto [at, fresh] = advances_.try_emplace(c, 0);
        if (fresh) {
            if (!dc) {
                dc.reset(CreateCompatibleDC(nullptr));
                selected.emplace(dc.get(), font);
            }
            SIZE size{};
            GetTextExtentPoint32W(dc.get(), &c, 1, &size);
            at->second = size.cx;
        }
        sum += at->second;
    }
    return sum;
}

void TileLayout::catalogueChanged(catalogue::CatalogueModel::Change change) {
    using Change = catalogue::CatalogueModel::Change;
    if (change == Change::ItemRenamed) return;
    // The icon files may hold new pictures under the same names.
    if (change == Change::Reloaded) {
        pictures_.drop();
        icons::picture::dropDecodedPictures();
        picturesStale_ = true;
    }
    relayoutAll();
}

void TileLayout::relayoutAll() {
    layoutCategoryBar();
    layoutTiles();
}

void TileLayout::layoutCategoryBar() {
    BarInputs now{catalogue_.categoryNames(), window_.templateFont(), window_.dpi(),
                  platform::controls::boundsInParent(window_.categoryButtonTemplate())};
    if (bar_ && bar_->names == now.names && bar_->font == now.font && bar_->dpi == now.dpi &&
        EqualRect(&bar_->buttonTemplate, &now.buttonTemplate))
        return;
    const std::vector<std::string>& names = now.names;
    std::vector<int> widths;
    widths.reserve(names.size());
    const platform::fonts::TextMeasurer canvas(now.font);
    for (const std::string& name : names) widths.push_back(canvas.width(name));
    const RECT& t = now.buttonTemplate;
    const tile_geometry::CategoryBar bar = tile_geometry::layoutCategoryBar(widths, t.left, t.bottom - t.top, now.dpi);

    Changes changes(window_.hwnd());
    for (std::size_t j = 0; j < bar.buttons.size(); ++j) {
        const Box& b = bar.buttons[j];
        if (j < categoryButtons_.size()) {
            updateLabel(categoryButtons_[j], buttonsShow_[j], names[j], b, now.font, changes);
            continue;
        }
        categoryButtons_.push_back(platform::controls::createLabel(window_.hwnd(), names[j], b.x, b.y, b.width, b.height,
                                                                   now.font, window_.categoryButtonLook(), false));
        buttonsShow_.push_back({b, names[j], now.font});
        changes.show(categoryButtons_.back(), b, HWND_BOTTOM);
    }
    for (std::size_t j = bar.buttons.size(); j < categoryButtons_.size(); ++j) changes.destroy(categoryButtons_[j], buttonsShow_[j].box);
    categoryButtons_.resize(bar.buttons.size());
    buttonsShow_.resize(bar.buttons.size());
    changes.finish();
    categoryBarWidth_ = bar.width;
    bar_ = std::move(now);
}

void TileLayout::layoutTiles() {
    HFONT font = window_.templateFont();
    const std::vector<catalogue::LaunchItem>& items = catalogue_.items();
    // Another source of tiles (the search results) shows instead of the open category's.
    const std::vector<std::string>* sourceNames = source_ ? &source_->tileNames() : nullptr;
    const std::size_t count = sourceNames ? sourceNames->size() : items.size();
    auto nameOf = [&](std::size_t k) -> const std::string& { return sourceNames ? (*sourceNames)[k] : items[k].name; };
    const int limit = tile_geometry::effectiveCaptionLimit(window_.captionLimit);
    // The columns are as wide as the widest caption of all the tiles, shown or not. A category's
    // is kept until the items, the font or the limit change: a large one costs its captions once.
    const WidestCaptions::Basis basis{catalogue_.contentRevision(), font, limit};
    if (!(widestCaptions_.basis == basis)) widestCaptions_ = {basis, {}};
    const auto kept = source_ ? widestCaptions_.byCategory.end() : widestCaptions_.byCategory.find(catalogue_.openIndex());
    int widest = 0;
    if (kept != widestCaptions_.byCategory.end()) {
        widest = kept->second;
    } else {
        for (std::size_t k = 0; k < count; ++k) widest = std::max(widest, captionWidths_.width(captionOf(nameOf(k), limit), font));
        if (!source_) widestCaptions_.byCategory[catalogue_.openIndex()] = widest;
    }

    const RECT t = platform::controls::boundsInParent(window_.categoryButtonTemplate());
    const SIZE client = window_.clientSize();
    const tile_geometry::ShownTiles shown = tile_geometry::layoutShownTiles(
        count, widest, window_.tileSize, client.cx, client.cy, categoryBarWidth_, t.left, window_.dpi());
    rows_ = shown.rows;
    firstShownTile_ = static_cast<int>(shown.first) + 1;

    // Clone k shows the k-th tile that shows; the clones beyond the last are the surplus.
    Changes changes(window_.hwnd());
    // Every icon lies above every caption, and the corner buttons, the category label and the
    // frames above every icon: a new icon goes right below one that is there, or on top of all
    // when there is none, and then the others are raised above it.
    const HWND newIconsBelow = tileIcons_.empty() ? HWND_TOP : tileIcons_.front();
    for (std::size_t k = 0; k < shown.tiles.size(); ++k) {
        const tile_geometry::Tile& tile = shown.tiles[k];
        const std::size_t m = shown.first + k;
        const std::string caption = captionOf(nameOf(m), limit);
        if (k == tileCaptions_.size()) {
            const Box& c = tile.caption;
            const Box& i = tile.icon;
            tileCaptions_.push_back(platform::controls::createLabel(window_.hwnd(), caption, c.x, c.y, c.width, c.height, font,
                                                                    window_.captionLook(), false));
            captionsShow_.push_back({c, caption, font});
            tileIcons_.push_back(icons::picture::create(window_.hwnd(), i.x, i.y, i.width, i.height, false));
            iconsShow_.push_back({i, std::string(), nullptr});
            // A caption reaches into the next column's icon square.
            changes.show(tileCaptions_.back(), c, HWND_BOTTOM);
            changes.show(tileIcons_.back(), i, newIconsBelow);
        } else {
            updateLabel(tileCaptions_[k], captionsShow_[k], caption, tile.caption, font, changes);
            if (!sameBox(iconsShow_[k].box, tile.icon)) {
                changes.letGo(tileIcons_[k]);
                changes.move(tileIcons_[k], iconsShow_[k].box, tile.icon);
                iconsShow_[k].box = tile.icon;
            }
        }
        // A tile whose icon file is the one it showed keeps its picture: nothing is read again.
        std::string icon = source_ ? source_->tileIcon(m) : items[m].icon;
        if (picturesStale_ || icon != iconsShow_[k].text) {
            changes.letGo(tileIcons_[k]);
            icons::picture::setPicture(tileIcons_[k], pictures_.picture(icon));
            iconsShow_[k].text = std::move(icon);
        }
    }
    for (std::size_t k = shown.tiles.size(); k < tileCaptions_.size(); ++k) {
        changes.destroy(tileCaptions_[k], captionsShow_[k].box);
        changes.destroy(tileIcons_[k], iconsShow_[k].box);
    }
    for (auto* list : {&tileCaptions_, &tileIcons_}) list->resize(shown.tiles.size());
    for (auto* list : {&captionsShow_, &iconsShow_}) list->resize(shown.tiles.size());
    changes.finish();
    picturesStale_ = false;
    if (newIconsBelow == HWND_TOP && !tileIcons_.empty()) window_.raiseOverlays();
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
    const Box current = boxOf(platform::controls::boundsInParent(label));
    const Box b = tile_geometry::placeCategoryLabel(platform::fonts::textWidth(window_.templateFont(), text), client.cx, client.cy,
                                                    current.height, window_.dpi());
    // The area it leaves is erased with the next paint, not at once (see Changes).
    if (!sameBox(current, b)) SetWindowPos(label, nullptr, b.x, b.y, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_DEFERERASE);
    if (platform::controls::text(label) != text) platform::controls::setText(label, text);
}

}  // namespace launcher
