// The generated controls of the main window: one button per category, a caption and an icon per
// item of the open category, and the category label. Every pass destroys the clones of the
// previous one and makes fresh ones from the templates. Every tile is laid out, but only the
// tiles inside the client area get controls: a category costs what is visible, not what it
// holds (and a process cannot own more than 10,000 windows).
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "catalogue/catalogue_model.h"
#include "icons/picture_cache.h"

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

private:
    MainWindow& window_;
    const catalogue::CatalogueModel& catalogue_;
    icons::picture::PictureCache pictures_;
    std::vector<HWND> categoryButtons_, tileCaptions_, tileIcons_;
    int firstShownTile_ = 1;  // tile number of tileCaptions_[0]; the shown tiles are consecutive
    int categoryBarWidth_ = 16;
    int rows_ = 1;
    TileSource* source_ = nullptr;
    std::function<void()> tilesLaidOut_;
    int redrawOff_ = 0;
    friend class RedrawPause;
};

}  // namespace launcher
