// The main window as designed, in 96-DPI pixels: its place and size and its fixed controls.
#pragma once

#include "platform/dpi_scale.h"

namespace launcher::form {

struct Box {
    int x, y, width, height;
};

inline constexpr Box kMainWindow{50, 50, 380, 268};
inline constexpr const wchar_t* kMainWindowClass = L"Tessarin_413";
inline constexpr const char* kMainWindowCaption = "Tessarin";
inline constexpr unsigned char kBackgroundGrey = 96;  // red, green and blue alike

inline constexpr Box kCategoryButtonTemplate{0, 0, 104, 20};  // "超级按钮1"
inline constexpr Box kCaptionTemplate{104, 0, 112, 30};       // "标签1"; its height is the designed tile size
inline constexpr Box kIconTemplate{248, 120, 30, 30};         // "图片框1"
inline constexpr Box kCanvas{280, 120, 30, 30};               // "画板1"
inline constexpr Box kCategoryLabel{88, 80, 200, 16};         // "标签3"
inline constexpr Box kHideButton{344, 0, 30, 30};             // "超级按钮3", text "-"
inline constexpr Box kCloseButton{344, 32, 30, 30};           // "超级按钮4", text "ｘ"
inline constexpr Box kToastWindow{50, 50, 400, 200};

inline constexpr const char* kTemplateFace = "微软雅黑";
inline constexpr int kTemplateFontHeight = 12;
inline constexpr int kToastFontHeight = 67;

// The hide button sits in the top-right corner of the client area, the close button right below
// it; clientWidth in device pixels at dpi.
struct CornerButtons {
    Box hide, close;
};
inline CornerButtons cornerButtons(int clientWidth, int dpi = platform::dpi::kDesignDpi) {
    const int hideWidth = platform::dpi::scaled(kHideButton.width, dpi), hideHeight = platform::dpi::scaled(kHideButton.height, dpi);
    const int closeWidth = platform::dpi::scaled(kCloseButton.width, dpi), closeHeight = platform::dpi::scaled(kCloseButton.height, dpi);
    Box hide{clientWidth - hideWidth, 0, hideWidth, hideHeight};
    Box close{clientWidth - closeWidth, hide.y + hide.height, closeWidth, closeHeight};
    return {hide, close};
}

}  // namespace launcher::form
