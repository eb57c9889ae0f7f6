#include "app/settings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/settings_rules.h"
#include "launcher/docking.h"
#include "launcher/main_window.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "platform/monitors.h"

namespace app::settings {

void restoreGeometry(const platform::IniFile& file, launcher::MainWindow& window) {
    const std::string x = file.readSetting(kWindowSection, "x"), y = file.readSetting(kWindowSection, "y"),
                      w = file.readSetting(kWindowSection, "w"), h = file.readSetting(kWindowSection, "h");
    const int savedDpi = savedDpiFromSetting(file.readSetting(kWindowSection, kWindowDpiKey));
    RECT r = window.windowRect();
    // Stored in 96-DPI units: converted here, and only here, to and from the screen's pixels.
    const Rect current = toStored({r.left, r.top, r.right - r.left, r.bottom - r.top}, window.dpi());
    const Rect stored = restoredGeometry(current, x, y, w, h);
    std::vector<Rect> workAreas;
    std::vector<Screen> screens;
    for (const platform::monitors::Monitor& m : platform::monitors::allMonitors()) {
        // While the desktop starts, a work area can read as empty; the whole monitor stands in.
        const RECT& a = m.work.right > m.work.left && m.work.bottom > m.work.top ? m.work : m.whole;
        if (a.right > a.left && a.bottom > a.top) workAreas.push_back({a.left, a.top, a.right - a.left, a.bottom - a.top});
        screens.push_back({{m.whole.left, m.whole.top, m.whole.right - m.whole.left, m.whole.bottom - m.whole.top}, m.dpi});
    }
    // Back on the monitor it was saved on; an older file without the DPI is read as it always was.
    const Placement placed = placeStored(stored, savedDpi, screens, window.dpi());
    const int dpi = placed.dpi;
    // A place stored on a monitor that is gone (or typed by hand) comes back onto a screen.
    const launcher::docking::Metrics strips = launcher::docking::metricsForDpi(dpi);
    const Rect g = keepOnScreen(placed.device, workAreas, std::min(strips.sideStrip, strips.topStrip));  // a tucked window stays tucked
    // Onto a monitor of another DPI first, so that the system's resize for the new DPI comes
    // before the size is set rather than after.
    if (dpi != window.dpi()) SetWindowPos(window.hwnd(), nullptr, g.left, g.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(window.hwnd(), nullptr, g.left, g.top, g.width, g.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void applySettings(const platform::IniFile& file, launcher::MainWindow& window) {
    window.tileSize = tileSizeFromSetting(file.readSetting(kSettingsSection, kIconSizeKey), window.tileSize);
    window.captionLimit = captionLimitFromSetting(file.readSetting(kSettingsSection, kCaptionLengthKey));
    std::string title = file.readSetting(kSettingsSection, kWindowTitleKey);
    if (!title.empty()) platform::controls::setText(window.hwnd(), title);
}

void saveGeometry(platform::IniFile& file, const launcher::MainWindow& window) {
    RECT r = window.windowRect();
    const Rect g = toStored({r.left, r.top, r.right - r.left, r.bottom - r.top}, window.dpi());
    file.writeSetting(kWindowSection, "x", std::to_string(g.left));
    file.writeSetting(kWindowSection, "y", std::to_string(g.top));
    file.writeSetting(kWindowSection, "w", std::to_string(g.width));
    file.writeSetting(kWindowSection, "h", std::to_string(g.height));
    // With the DPI they were stored at, the place names one spot on every monitor layout.
    file.writeSetting(kWindowSection, kWindowDpiKey, std::to_string(window.dpi()));
}

namespace {

// Stores a typed value, and tells what it replaced.
void store(platform::IniFile& file, const char* key, const std::string& value, const Remember& remember) {
    const std::string before = file.readSetting(kSettingsSection, key);
    file.writeSetting(kSettingsSection, key, value);
    if (remember && before != value) remember(kSettingsSection, key, before, value);
}

}  // namespace

void askIconSize(platform::IniFile& file, launcher::MainWindow& window, const Remember& remember) {
    if (auto typed = platform::dialogs::askText(window.hwnd(), "图标大小", std::to_string(window.tileSize)))
        store(file, kIconSizeKey, iconSizeToStore(*typed), remember);
    applySettings(file, window);
}

void askCaptionLength(platform::IniFile& file, launcher::MainWindow& window, const Remember& remember) {
    if (auto typed = platform::dialogs::askText(window.hwnd(), "显示文本", std::to_string(window.captionLimit)))
        store(file, kCaptionLengthKey, captionLimitToStore(*typed), remember);
    applySettings(file, window);
}

void askWindowTitle(platform::IniFile& file, launcher::MainWindow& window, const Remember& remember) {
    if (auto typed = platform::dialogs::askText(window.hwnd(), "设置窗口标题", platform::controls::text(window.hwnd())))
        store(file, kWindowTitleKey, *typed, remember);
    applySettings(file, window);
}

void useFace(launcher::MainWindow& window, const char* face) { window.setTemplateFace(face); }

}  // namespace app::settings
