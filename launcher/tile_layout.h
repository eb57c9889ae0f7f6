// The generated controls of the main window: one button per category, a caption and an icon per
// item of the open category, and the category label. Every pass destroys the clones of the
// previous one and makes fresh ones from the templates. Every tile is laid out, but only the
// tiles inside the client area get controls: a category costs what is visible, not what it
// holds (and a process cannot own more than 10,000 windows).
#pragma once
#include <windows.h>

#include <vector>

#include "catalogue/catalogue_model.h"

class MainWindow;

class TileLayout {
public:
    TileLayout(MainWindow& window, const CatalogueModel& catalogue) : window_(window), catalogue_(catalogue) {}
    TileLayout(const TileLayout&) = delete;
    TileLayout& operator=(const TileLayout&) = delete;

    // The catalogue's notice of a change: the window laid out again (after a reload, with every
    // picture decoded afresh). A renamed item shows its name from the next pass on.
    void catalogueChanged(CatalogueModel::Change change);
    void relayoutAll();
    void layoutCategoryBar();
    void layoutTiles();
    void placeCategoryLabel();

    const std::vector<HWND>& categoryButtons() const { return categoryButtons_; }
    // The captions and icons of the tiles that have controls, in tile order.
    const std::vector<HWND>& tileCaptions() const { return tileCaptions_; }
    const std::vector<HWND>& tileIcons() const { return tileIcons_; }
    // The one-based tile whose caption or icon is this control (0: none).
    int tileOfControl(HWND control) const;
    // The caption control of a one-based tile, or null when that tile has no controls.
    HWND captionOfTile(int tile) const;
    int categoryBarWidth() const { return categoryBarWidth_; }

private:
    MainWindow& window_;
    const CatalogueModel& catalogue_;
    std::vector<HWND> categoryButtons_, tileCaptions_, tileIcons_;
    int firstShownTile_ = 1;  // tile number of tileCaptions_[0]; the shown tiles are consecutive
    int categoryBarWidth_ = 16;
    int redrawOff_ = 0;
    friend class RedrawPause;
};
