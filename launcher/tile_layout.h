// The generated controls of the main window: one button per category, a caption and an icon per
// tile that shows, and the category label. The clones live from one pass to the next: a pass
// moves, re-texts and re-pictures them, changing only what differs, creates clones only when
// more tiles show than before and destroys only the surplus. Every tile is laid out, but only
// the tiles inside the client area get controls: a category costs what is visible, not what it
// holds (and a process cannot own more than 10,000 windows).
#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalogue/catalogue_model.h"
#include "icons/picture_cache.h"
#include "launcher/main_window_form.h"

namespace launcher {

class MainWindow;

// Tiles shown in place of the open category's, with a label of their own (the search results).
class TileSource {
public:
    virtual ~TileSource() = default;
    // The tiles' full names in order; the source brings itself up to date first.
    virtual const std::vector<std::string>& tileNames() = 0;
    // The icon file name of a tile (zero-based); asked only for the tiles that get controls.
    virtual std::string tileIcon(std::size_t index) const = 0;
    // The label's text, given how many tiles got controls.
    virtual std::string labelText(std::size_t shown) const = 0;
};

// The pixel widths of texts drawn in a font, from each character's advance, measured once per
// font. A text is as wide as its characters' advances together: GetTextExtentPoint32 neither
// kerns nor shapes, and a GBK text holds no script that would need shaping. So a pass over
// 100,000 captions measures only the characters it has not met before.
class CaptionWidths {
public:
    int width(std::string_view gbk, HFONT font);

private:
    HFONT font_ = nullptr;
    std::unordered_map<wchar_t, int> advances_;  // by UTF-16 unit, those measured so far
};

class TileLayout {
public:
    // The tiles' pictures are read from the icon files of dataDirectory (ending with a backslash).
    TileLayout(MainWindow& window, const catalogue::CatalogueModel& catalogue, std::string dataDirectory)
        : window_(window), catalogue_(catalogue), pictures_(std::move(dataDirectory)) {}
    TileLayout(const TileLayout&) = delete;
    TileLayout& operator=(const TileLayout&) = delete;

    // The catalogue's notice of a change: the window laid out again (after a reload, with every
    // picture read afresh). A renamed item shows its name from the next pass on.
    void catalogueChanged(catalogue::CatalogueModel::Change change);
    void relayoutAll();
    // Brings the category buttons up to date: nothing happens while the names, the font, the
    // DPI and the button template are as they were at the last pass.
    void layoutCategoryBar();
    void layoutTiles();
    void placeCategoryLabel();
    // The next passes lay out these tiles instead of the open category's (null: its own again).
    void showInstead(TileSource* source) { source_ = source; }
    // Runs at the end of every pass of the tiles.
    void setTilesLaidOut(std::function<void()> tilesLaidOut) { tilesLaidOut_ = std::move(tilesLaidOut); }

    const std::vector<HWND>& categoryButtons() const { return categoryButtons_; }
    // The captions and icons of the tiles that have controls, in tile order.
    const std::vector<HWND>& tileCaptions() const { return tileCaptions_; }
    const std::vector<HWND>& tileIcons() const { return tileIcons_; }
    // The one-based tile whose caption or icon is this control (0: none).
    int tileOfControl(HWND control) const;
    // The caption control of a one-based tile, or null when that tile has no controls.
    HWND captionOfTile(int tile) const;
    int categoryBarWidth() const { return categoryBarWidth_; }
    int rows() const { return rows_; }
    int firstShownTile() const { return firstShownTile_; }

    // What a clone shows now, as the layout last set it.
    struct Shown {
        form::Box box{};
        std::string text;     // a label's text, or an icon's file name
        HFONT font = nullptr;  // a label's font
    };

private:
    // What the category bar was built from.
    struct BarInputs {
        std::vector<std::string> names;
        HFONT font = nullptr;
        int dpi = 0;
        RECT buttonTemplate{};
    };

    // The widest caption of each category's tiles, for the items, font and caption limit they
    // were measured with.
    struct WidestCaptions {
        struct Basis {
            unsigned long long revision = 0;  // the catalogue's content revision
            HFONT font = nullptr;
            int limit = 0;
            bool operator==(const Basis& o) const { return revision == o.revision && font == o.font && limit == o.limit; }
        } basis;
        std::map<int, int> byCategory;
    };

    MainWindow& window_;
    const catalogue::CatalogueModel& catalogue_;
    icons::picture::PictureCache pictures_;
    CaptionWidths captionWidths_;
    // Each list of controls with what each control shows, in the same order.
    std::vector<HWND> categoryButtons_, tileCaptions_, tileIcons_;
    std::vector<Shown> buttonsShow_, captionsShow_, iconsShow_;
    std::optional<BarInputs> bar_;
    WidestCaptions widestCaptions_;
    bool picturesStale_ = false;  // the icon files were read again: every tile takes its picture anew
    int firstShownTile_ = 1;  // tile number of tileCaptions_[0]; the shown tiles are consecutive
    int categoryBarWidth_ = 16;
    int rows_ = 1;
    TileSource* source_ = nullptr;
    std::function<void()> tilesLaidOut_;
};

}  // namespace launcher
