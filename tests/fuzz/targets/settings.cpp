// The settings rules: every stored or typed number comes out in its range, what a box stores reads
// back as what was typed reads as, a window off every screen is moved where it shows, and a window
// saved on any monitor comes back on it.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/settings_rules.h"
#include "tests/fuzz/property.h"

namespace {

using fuzz::require;
using app::settings::Rect;

long long overlap(int a, int aSize, int b, int bSize) {
    return std::min(static_cast<long long>(a) + aSize, static_cast<long long>(b) + bSize) - std::max(a, b);
}

void check(std::string_view bytes) {
    fuzz::Input in(bytes);
    const std::string x = in.text(16), y = in.text(16), w = in.text(16), h = in.text(16), typed = in.text(24);
    const Rect current{in.integer(), in.integer(), in.integer(), in.integer()};
    const Rect g = app::settings::restoredGeometry(current, x, y, w, h);
    require(std::abs(g.left) <= app::settings::kMaxWindowPosition && std::abs(g.top) <= app::settings::kMaxWindowPosition,
            "a restored place is in range");
    require(g.width >= app::settings::kMinWindowWidth && g.width <= app::settings::kMaxWindowSize &&
                g.height >= app::settings::kMinWindowHeight && g.height <= app::settings::kMaxWindowSize,
            "a restored size is in range");
    // A DPI from 96 up, chosen by the input without taking bytes from what follows.
    const int dpi = 96 + (g.width + std::abs(g.left % 64)) % 256 * 4;
    const Rect back = app::settings::toStored(app::settings::toDevice(g, dpi), dpi);
    require(back.left == g.left && back.top == g.top && back.width == g.width && back.height == g.height,
            "a stored place reads back after being shown at any DPI from 96 up");

    const int tile = app::settings::tileSizeFromSetting(typed, in.integer());
    require(tile >= app::settings::kMinTileSize && tile <= app::settings::kMaxTileSize, "the tile size is in range");
    const int expectedTile = typed.empty() ? app::settings::kDefaultTileSize : app::settings::tileSizeFromSetting(typed, 0);
    require(app::settings::tileSizeFromSetting(app::settings::iconSizeToStore(typed), 0) == expectedTile, "a stored icon size reads back");
    const int limit = app::settings::captionLimitFromSetting(typed);
    require(limit >= app::settings::kNoCaptionLimit && limit <= app::settings::kMaxCaptionLimit, "the caption limit is in range");
    require(app::settings::captionLimitFromSetting(app::settings::captionLimitToStore(typed)) == limit, "a stored caption limit reads back");

    // Work areas and a window of a real desktop, placed anywhere.
    std::vector<Rect> areas(in.byte() % 4);
    for (Rect& a : areas) a = {in.integer() % 8000, in.integer() % 8000, 1 + in.byte() * 16, 1 + in.byte() * 16};
    const Rect window{in.integer() % 200000, in.integer() % 200000, g.width, g.height};
    const int strip = in.byte() % 8;
    const Rect placed = app::settings::keepOnScreen(window, areas, strip);
    require(placed.width == window.width && placed.height == window.height, "the window keeps its size");
    if (placed.left != window.left || placed.top != window.top) {
        bool shows = false;
        for (const Rect& a : areas)
            shows = shows || (overlap(placed.left, placed.width, a.left, a.width) >= std::min(placed.width, a.width) &&
                              overlap(placed.top, placed.height, a.top, a.height) >= std::min(placed.height, a.height));
        require(shows, "a moved window shows on a work area as far as it fits");
    }

    // Monitors side by side, each at its own DPI, and a window shown inside one of them: stored
    // with its DPI, it comes back on that monitor, in whatever order the monitors are listed.
    std::vector<app::settings::Screen> screens(1 + in.byte() % 3);
    int right = in.integer() % 10000;
    for (app::settings::Screen& s : screens) {
        s.whole = {right, in.integer() % 4000, 640 + in.byte() * 16, 480 + in.byte() * 16};
        s.dpi = 96 + in.byte() % 13 * 24;  // 100 % to 400 %
        right += s.whole.width;
    }
    const app::settings::Screen on = screens[in.byte() % screens.size()];
    const int width = std::min(on.whole.width, app::settings::kMinWindowWidth + in.byte() * 4);
    const int height = std::min(on.whole.height, app::settings::kMinWindowHeight + in.byte() * 4);
    const Rect shown{on.whole.left + in.byte() * (on.whole.width - width) / 255, on.whole.top + in.byte() * (on.whole.height - height) / 255,
                     width, height};
    const Rect stored = app::settings::toStored(shown, on.dpi);
    // Half a 96-DPI unit, and the rounding to a device pixel: 1 pixel up to 200 %, 2 at 400 %.
    const int off = (on.dpi + 96) / 192;
    for (bool reversed : {false, true}) {
        if (reversed) std::reverse(screens.begin(), screens.end());
        const app::settings::Placement back = app::settings::placeStored(stored, on.dpi, screens, 96);
        require(back.dpi == on.dpi, "a window comes back at the DPI of the monitor it was saved on");
        require(std::abs(back.device.left - shown.left) <= off && std::abs(back.device.top - shown.top) <= off &&
                    std::abs(back.device.width - shown.width) <= off && std::abs(back.device.height - shown.height) <= off,
                "a window comes back where it was, within what a 96-DPI unit rounds");
        const Rect again = app::settings::toStored(back.device, back.dpi);
        require(again.left == stored.left && again.top == stored.top && again.width == stored.width && again.height == stored.height,
                "saved again, the stored geometry is the same");
    }
}

fuzz::Registration registration("settings", check);

}  // namespace
