#include "app/settings_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/dpi_scale.h"

using app::settings::Rect;

namespace {
void expectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_EQ(got.left, want.left) << what;
    EXPECT_EQ(got.top, want.top) << what;
    EXPECT_EQ(got.width, want.width) << what;
    EXPECT_EQ(got.height, want.height) << what;
}
}  // namespace

TEST(SettingsRules, GeometryTakesOnlyTheStoredPartsWithinRange) {
    const Rect designed{50, 50, 380, 268};
    struct Case { const char *x, *y, *w, *h; Rect want; };
    const Case cases[] = {
        {"", "", "500", "", {50, 50, 500, 268}},
        {"-20", "3000", "200", "110", {-20, 3000, 200, 110}},
        {"-30000", "40000", "", "", {-30000, 40000, 380, 268}},
        {"-2147483648", "2147483647", "2147483647", "-5", {-100000, 100000, 20000, app::settings::kMinWindowHeight}},
        {"x", "y", "0", "1", {0, 0, app::settings::kMinWindowWidth, app::settings::kMinWindowHeight}},
    };
    for (const Case& c : cases)
        expectRect(app::settings::restoredGeometry(designed, c.x, c.y, c.w, c.h), c.want, std::string(c.x) + "," + c.y);
    // The corner buttons fit into the client area of the smallest window.
    EXPECT_GE(app::settings::kMinWindowWidth - app::settings::kFrameWidth, launcher::form::kHideButton.width);
    EXPECT_GE(app::settings::kMinWindowHeight - app::settings::kFrameHeight, launcher::form::kCloseButton.y + launcher::form::kCloseButton.height);
}

TEST(SettingsRules, AWindowOffEveryScreenComesOntoTheNearest) {
    const std::vector<Rect> one{{0, 0, 1280, 760}};
    const std::vector<Rect> two{{0, 0, 1280, 760}, {1280, 0, 1920, 1040}};
    struct Case { const char* what; Rect window; std::vector<Rect> areas; Rect want; };
    const Case cases[] = {
        {"on screen", {50, 50, 380, 268}, one, {50, 50, 380, 268}},
        {"far left", {-30000, 50, 380, 268}, one, {450, 246, 380, 268}},
        {"far down and right", {40000, 40000, 380, 268}, one, {450, 246, 380, 268}},
        {"tucked at the left: its strip shows", {-378, 100, 380, 268}, one, {-378, 100, 380, 268}},
        {"tucked at the top: its strip shows", {100, -264, 380, 268}, one, {100, -264, 380, 268}},
        {"one pixel showing", {-379, 100, 380, 268}, one, {450, 246, 380, 268}},
        {"just past the right edge", {1280, 100, 380, 268}, one, {450, 246, 380, 268}},
        {"on the second monitor", {2000, 500, 380, 268}, two, {2000, 500, 380, 268}},
        {"the second monitor removed", {2000, 500, 380, 268}, one, {450, 246, 380, 268}},
        {"right of the second monitor: onto it", {5000, 100, 380, 268}, two, {2050, 386, 380, 268}},
        {"larger than the area: at its top left", {-9000, -9000, 3000, 2000}, one, {0, 0, 3000, 2000}},
        {"no work area known", {-30000, 50, 380, 268}, {}, {-30000, 50, 380, 268}},
    };
    for (const Case& c : cases) expectRect(app::settings::keepOnScreen(c.window, c.areas, 2), c.want, c.what);
    // Numbers at the ends of the int range (the undefined-behaviour sanitizer watches the arithmetic).
    const Rect far = app::settings::keepOnScreen({INT_MIN, INT_MAX, INT_MAX, INT_MAX}, {{INT_MAX, INT_MIN, INT_MAX, INT_MAX}}, INT_MAX);
    EXPECT_GT(far.left, 0);
    EXPECT_LT(far.top, 0);
}

TEST(SettingsRules, IconSizeAndCaptionLimitStayInRange) {
    struct Case { const char* stored; int tile; std::string tileStored; int caption; std::string captionStored; };
    const Case cases[] = {
        {"", 48, "30", 10, ""},
        {"48", 48, "48", 48, "48"},
        {" 40", 40, "40", 40, "40"},
        {"0", 30, "30", 0, "0"},
        {"-5", 30, "30", -1, "-1"},
        {"big", 30, "30", 0, "0"},
        {"8", 16, "16", 8, "8"},
        {"99999", 256, "256", 255, "255"},
        {"2147483647", 256, "256", 255, "255"},
        {"-2147483648", 30, "30", -1, "-1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::settings::tileSizeFromSetting(c.stored, 48), c.tile) << c.stored;
        EXPECT_EQ(app::settings::iconSizeToStore(c.stored), c.tileStored) << c.stored;
        EXPECT_EQ(app::settings::captionLimitFromSetting(c.stored), c.caption) << c.stored;
        EXPECT_EQ(app::settings::captionLimitToStore(c.stored), c.captionStored) << c.stored;
        // What the box stores reads back as what the typed text reads as.
        if (*c.stored) {
            EXPECT_EQ(app::settings::tileSizeFromSetting(app::settings::iconSizeToStore(c.stored), 48), c.tile) << c.stored;
        }
    }
}

TEST(SettingsRules, StoredGeometryIsIn96DpiUnitsOnEveryMonitor) {
    // A window tucked at the left edge at 150 %: 3 device pixels show, 2 stored ones.
    expectRect(app::settings::toDevice({-378, 100, 380, 268}, 144), {-567, 150, 570, 402}, "stored to device");
    expectRect(app::settings::toStored({-567, 150, 570, 402}, 144), {-378, 100, 380, 268}, "device to stored");
    // Saved again and again at 125 %, the odd sizes round once and then stay.
    Rect stored{51, -3, 381, 269};
    for (int save = 0; save < 4; ++save) stored = app::settings::toStored(app::settings::toDevice(stored, 120), 120);
    expectRect(stored, {51, -3, 381, 269}, "repeated saves");

    // A laptop at 200 % with a monitor at 100 % to its right: a place comes back on the monitor it
    // was saved on.
    const std::vector<app::settings::Screen> screens{{{0, 0, 2560, 1600}, 192}, {{2560, 0, 1920, 1080}, 96}};
    struct Case { const char* what; Rect stored; int dpi; };
    const Case cases[] = {
        {"on the laptop", {100, 100, 380, 268}, 192},
        {"tucked at the laptop's left edge", {-378, 100, 380, 268}, 192},
        {"on the monitor", {3000, 100, 380, 268}, 96},
        {"across both, read as the laptop's", {1200, 100, 380, 268}, 192},
        {"on neither", {-5000, 100, 380, 268}, 120},
    };
    for (const Case& c : cases) EXPECT_EQ(app::settings::dpiOfStoredPlace(c.stored, screens, 120), c.dpi) << c.what;
}

TEST(SettingsRules, AWindowSavedOnAMonitorOfAnyDpiComesBackOnIt) {
    using app::settings::Screen;
    struct Layout { const char* what; std::vector<Screen> screens; };
    const Layout layouts[] = {
        {"100 % with 200 % to its right", {{{0, 0, 1920, 1080}, 96}, {{1920, 0, 2560, 1440}, 192}}},
        {"a laptop at 200 % with 100 % to its right", {{{0, 0, 2560, 1600}, 192}, {{2560, 0, 1920, 1080}, 96}}},
        {"150 % left of 100 %", {{{-1920, 0, 1920, 1080}, 144}, {{0, 0, 1920, 1080}, 96}}},
        {"125 % below 175 %", {{{0, 0, 1920, 1200}, 120}, {{-300, -1440, 2560, 1440}, 168}}},
    };
    for (const Layout& layout : layouts) {
        for (bool reversed : {false, true}) {
            std::vector<Screen> screens = layout.screens;
            if (reversed) std::reverse(screens.begin(), screens.end());
            for (const Screen& on : screens) {
                // The window as it shows on that monitor: its designed size at the monitor's DPI, in
                // the middle, at the upper left, and two thirds on it with a third off its right edge.
                const int width = platform::dpi::scaled(380, on.dpi), height = platform::dpi::scaled(268, on.dpi);
                const Rect shown[] = {
                    {on.whole.left + on.whole.width / 2 - 101, on.whole.top + on.whole.height / 2 - 77, width, height},
                    {on.whole.left + 1, on.whole.top + 3, width + 5, height + 1},
                    {on.whole.left + on.whole.width - width * 2 / 3, on.whole.top + 40, width, height},
                };
                for (const Rect& device : shown) {
                    const std::string what = std::string(layout.what) + (reversed ? ", listed the other way" : "") + ": at " +
                                             std::to_string(device.left) + "," + std::to_string(device.top) + " on the " +
                                             std::to_string(on.dpi) + "-DPI monitor";
                    // What saveGeometry writes, read back as restoreGeometry reads it.
                    const Rect stored = app::settings::toStored(device, on.dpi);
                    const app::settings::Placement placed = app::settings::placeStored(stored, on.dpi, screens, 96);
                    EXPECT_EQ(placed.dpi, on.dpi) << what;
                    // Within the one device pixel that a 96-DPI unit can be off by.
                    EXPECT_LE(std::abs(placed.device.left - device.left), 1) << what;
                    EXPECT_LE(std::abs(placed.device.top - device.top), 1) << what;
                    EXPECT_LE(std::abs(placed.device.width - device.width), 1) << what;
                    EXPECT_LE(std::abs(placed.device.height - device.height), 1) << what;
                    // Saved again, the same file.
                    expectRect(app::settings::toStored(placed.device, placed.dpi), stored, what + ", saved again");
                }
            }
        }
    }

    // The place 2200,200 on the 200 % monitor right of a 100 % one is stored as 1100,100; without
    // its DPI it could as well be 1100,100 on the first monitor.
    const std::vector<Screen> two{{{0, 0, 1920, 1080}, 96}, {{1920, 0, 2560, 1440}, 192}};
    const std::vector<Screen> twoReversed{two[1], two[0]};
    for (const auto& screens : {two, twoReversed}) {
        const app::settings::Placement placed = app::settings::placeStored({1100, 100, 380, 268}, 192, screens, 96);
        EXPECT_EQ(placed.dpi, 192);
        expectRect(placed.device, {2200, 200, 760, 536}, "saved on the second monitor");
    }
    // A monitor that changed its scale since: the place stays where it was, the size follows the scale.
    const app::settings::Placement rescaled = app::settings::placeStored({1100, 100, 380, 268}, 192, {two[0], {{1920, 0, 2560, 1440}, 144}}, 96);
    EXPECT_EQ(rescaled.dpi, 144);
    expectRect(rescaled.device, {2200, 200, 570, 402}, "the second monitor now at 150 %");
    // A monitor gone: the place as saved, for keepOnScreen to bring onto a screen.
    const app::settings::Placement gone = app::settings::placeStored({1100, 100, 380, 268}, 192, {two[0]}, 96);
    EXPECT_EQ(gone.dpi, 192);
    expectRect(gone.device, {2200, 200, 760, 536}, "the second monitor gone");
    // A file without the DPI reads as it always did: at the first monitor's DPI that the place overlaps.
    const app::settings::Placement older = app::settings::placeStored({1100, 100, 380, 268}, 0, two, 120);
    EXPECT_EQ(older.dpi, 96);
    expectRect(older.device, {1100, 100, 380, 268}, "an older file");

    // The stored DPI: a number above 0; nothing otherwise.
    const std::pair<const char*, int> values[] = {{"192", 192}, {" 144", 144}, {"", 0}, {"0", 0}, {"-96", 0}, {"dpi", 0}, {"99999999", 6144}};
    for (const auto& [text, dpi] : values) EXPECT_EQ(app::settings::savedDpiFromSetting(text), dpi) << text;
}
