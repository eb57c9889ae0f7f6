// The generated controls of the main window: one button per category, a caption and an icon per
// item of the open category, and the category label. Every pass destroys the clones of the
// previous one and makes fresh ones from the templates.
#pragma once
#include <windows.h>

#include <vector>

class Catalogue;
class MainWindow;

class TileLayout {
public:
    TileLayout(MainWindow& window, const Catalogue& catalogue) : window_(window), catalogue_(catalogue) {}
    TileLayout(const TileLayout&) = delete;
    TileLayout& operator=(const TileLayout&) = delete;

    void relayoutAll();
    void layoutCategoryBar();
    void layoutTiles();
    void placeCategoryLabel();

    const std::vector<HWND>& categoryButtons() const { return categoryButtons_; }
    const std::vector<HWND>& tileCaptions() const { return tileCaptions_; }
    const std::vector<HWND>& tileIcons() const { return tileIcons_; }
    int categoryBarWidth() const { return categoryBarWidth_; }

private:
    MainWindow& window_;
    const Catalogue& catalogue_;
    std::vector<HWND> categoryButtons_, tileCaptions_, tileIcons_;
    int categoryBarWidth_ = 16;
    int redrawOff_ = 0;
    friend class RedrawPause;
};
