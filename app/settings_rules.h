// How stored settings become values on screen, as pure rules. Every number read from the settings
// file or typed into a box is brought into a sane range here, before anything computes with it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "launcher/main_window_form.h"

namespace app::settings {

inline constexpr const char* kWindowSection = "窗口数据";
// The DPI of the monitor the window was on when its place was saved.
inline constexpr const char* kWindowDpiKey = "dpi";
inline constexpr const char* kSettingsSection = "设置";
inline constexpr const char* kIconSizeKey = "图标大小";
inline constexpr const char* kCaptionLengthKey = "显示文本";
inline constexpr const char* kWindowTitleKey = "窗口标题";

inline constexpr int kDefaultTileSize = 30;
inline constexpr int kMinTileSize = 16;
inline constexpr int kMaxTileSize = 256;
inline constexpr int kDefaultCaptionLimit = 10;
// A caption of 255 bytes already runs across any screen; below 0 a caption shows nothing.
inline constexpr int kMaxCaptionLimit = 255;
inline constexpr int kNoCaptionLimit = -1;

// The main window has a sizing frame and a tool window's caption around its client area. At its
// widest (96 DPI, Windows 10's padded borders) the frame takes 8 pixels on each side and the
// caption 24, so a window this size still shows the hide button and the close button below it.
inline constexpr int kFrameWidth = 2 * 8;
inline constexpr int kFrameHeight = 2 * 8 + 24;
inline constexpr int kMinWindowWidth = launcher::form::kHideButton.width + kFrameWidth;
inline constexpr int kMinWindowHeight = launcher::form::kCloseButton.y + launcher::form::kCloseButton.height + kFrameHeight;
inline constexpr int kMaxWindowSize = 20000;
inline constexpr int kMaxWindowPosition = 100000;

struct Rect {
    int left, top, width, height;
};

// The window's rectangle after the stored x, y, w and h: each non-empty value replaces its part.
// Positions are kept within +-100000, sizes within [kMinWindow..., 20000].
Rect restoredGeometry(Rect current, std::string_view x, std::string_view y, std::string_view w, std::string_view h);

// Stored places and sizes are 96-DPI units, so a settings file means the same size at every
// display scale; on the screen they are device pixels at the DPI of the window's monitor.
Rect toDevice(const Rect& stored, int dpi);
Rect toStored(const Rect& device, int dpi);

// A monitor's whole rectangle (device pixels) and its DPI.
struct Screen {
    Rect whole;
    int dpi;
};
// The DPI a stored place is read at when the file names none (written before it was kept): that
// of the first monitor that the place, in device pixels at that monitor's DPI, overlaps; `fallback`
// when it overlaps none. Such a place can lie on two monitors at once, one of them wrongly.
int dpiOfStoredPlace(const Rect& stored, const std::vector<Screen>& screens, int fallback);

// The value of "dpi" as a DPI; 0 when it is empty or names none.
int savedDpiFromSetting(std::string_view stored);

// Where a stored geometry shows: device pixels, and the DPI of the monitor they lie on.
struct Placement {
    Rect device;
    int dpi;
};
// With the DPI it was saved at, the stored place in device pixels is where the window was, on
// every monitor layout: it comes back on the monitor it overlaps most (the one whose DPI the
// window had), at that monitor's DPI now. Without one (savedDpi 0), as dpiOfStoredPlace reads it.
// The size is stored in 96-DPI units and shows at the DPI of the monitor found.
Placement placeStored(const Rect& stored, int savedDpi, const std::vector<Screen>& screens, int fallback);

// The window moved onto the nearest work area when no work area shows at least `strip` pixels of
// it both across and down: centred in it when it fits, else at the area's left or top. A window
// that shows a strip somewhere (tucked at an edge, or partly off-screen) is returned unchanged.
// Nearest: the least distance between the window and the area; the first on a tie.
Rect keepOnScreen(Rect window, const std::vector<Rect>& workAreas, int strip);

// The tile size for a stored icon size: the current size when nothing is stored, the designed
// size when the stored text reads as 0 or less, else the reading kept within [16, 256].
int tileSizeFromSetting(std::string_view stored, int current);
// The caption limit: 10 when nothing is stored, else the integer reading kept within [-1, 255]
// (the layout treats 0 as 10, and a limit below 0 shows empty captions).
int captionLimitFromSetting(std::string_view stored);
// What the icon-size box stores for the typed text: the designed size for an empty text, else the
// size it reads as, written as a number.
std::string iconSizeToStore(std::string_view typed);
// What the caption-length box stores: the empty text as it is (the default applies), else the
// limit it reads as, written as a number.
std::string captionLimitToStore(std::string_view typed);

}  // namespace app::settings
