/*
 * Finds which tile or category button a control belongs to and marks it with a frame made of the
 * window's four frame labels. Each showing hides the frame, places its four edges around the box,
 * then schedules the hide after kFrameShown through the DelayedAction.
 */
#include "launcher/selection.h"

#include <algorithm>

#include "launcher/main_window.h"
#include "launcher/tile_layout.h"
#include "platform/controls.h"
#include "platform/dpi_scale.h"

namespace launcher {

namespace {
constexpr std::chrono::milliseconds kFrameShown{3000};

// One-based position of the control in the list, 0 when absent.
int positionOf(HWND control, const std::vector<HWND>& list) {
    auto it = std::find(list.begin(), list.end(), control);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin()) + 1;
}
}  // namespace

void placeFrameEdges(const std::array<HWND, 4>& f, int left, int top, int width, int height, int t) {
    // These RECTs hold x, y, width and height, not right and bottom. For example, left 10, width
    // 100 and t 2 put the right edge at x 108, 2 wide.
    const RECT edges[4] = {
        {left, top, width, t},                   // top
        {left + width - t, top, t, height},      // right
        {left, top + height - t, width, t},      // bottom
        {left, top, t, height},                  // left
    };
    for (int i = 0; i < 4; ++i)
        SetWindowPos(f[static_cast<std::size_t>(i)], HWND_TOP, edges[i].left, edges[i].top, edges[i].right, edges[i].bottom,
                     SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// The caption's box shifted left by tileSize, keeping its width: caption 100..300 with tileSize 32
// gives 68..268.
RECT tileBox(HWND caption, int tileSize) {
    const RECT c = platform::controls::boundsInParent(caption);
    return {c.left - tileSize, c.top, c.right - tileSize, c.bottom};
}

void SelectionFrame::showSelectionFrame(int left, int top, int width, int height, int thickness) {
    hide();
    placeFrameEdges(window_.frameLabels(), left, top, width, height, platform::dpi::scaled(thickness, window_.dpi()));
    hideLater_.schedule(kFrameShown);
}

void SelectionFrame::hide() {
    for (HWND f : window_.frameLabels()) platform::controls::show(f, false);
}

int identifyTile(HWND control, const TileLayout& layout, int tileSize, SelectionFrame& frame) {
    const int i = layout.tileOfControl(control);
    if (i == 0) return 0;
    const RECT box = tileBox(layout.captionOfTile(i), tileSize);
    frame.showSelectionFrame(box.left, box.top, box.right - box.left, box.bottom - box.top, 1);
    return i;
}

int identifyCategory(HWND control, const TileLayout& layout, SelectionFrame& frame) {
    const int i = positionOf(control, layout.categoryButtons());
    if (i == 0) return 0;
    // i is one-based, so i - 1 indexes the button list.
    const RECT b = platform::controls::boundsInParent(layout.categoryButtons()[static_cast<std::size_t>(i - 1)]);
    frame.showSelectionFrame(b.left, b.top, b.right - b.left, b.bottom - b.top, 1);
    return i;
}

}  // namespace launcher
