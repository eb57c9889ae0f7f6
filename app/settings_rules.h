// How stored settings become values on screen, as pure rules.
#pragma once
#include <string>
#include <string_view>

namespace settings {

inline constexpr const char* kWindowSection = "窗口数据";
inline constexpr const char* kSettingsSection = "设置";
inline constexpr const char* kIconSizeKey = "图标大小";
inline constexpr const char* kCaptionLengthKey = "显示文本";
inline constexpr const char* kWindowTitleKey = "窗口标题";

inline constexpr int kDefaultTileSize = 30;
inline constexpr int kDefaultCaptionLimit = 10;

struct Rect {
    int left, top, width, height;
};

// The window's rectangle after the stored x, y, w and h: each non-empty value replaces its part.
Rect restoredGeometry(Rect current, std::string_view x, std::string_view y, std::string_view w, std::string_view h);

// The tile size for a stored icon size: the current size when nothing is stored, the designed
// size when the stored text reads as 0 or less (the layout divides by it).
int tileSizeFromSetting(std::string_view stored, int current);
// The caption limit: 10 when nothing is stored, else the integer reading (the layout treats 0 as 10).
int captionLimitFromSetting(std::string_view stored);
// What the icon-size box stores for the typed text: the designed size for an empty text.
std::string iconSizeToStore(std::string_view typed);

}  // namespace settings
