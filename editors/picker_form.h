// The icon picker window "选择图标" as designed, in 96-DPI pixels.
#pragma once

namespace editors::picker_form {

struct Box {
    int x, y, width, height;
};

inline constexpr const char* kTitle = "选择图标";
inline constexpr Box kWindow{50, 50, 380, 250};
inline constexpr Box kCombo{168, 56, 176, 20};     // "组合框1"; its list drops below
inline constexpr Box kPicture{24, 48, 128, 128};   // "图片框1"
inline constexpr Box kButton{248, 144, 96, 40};    // "按钮1"
inline constexpr const char* kButtonText = "选择图标";

}  // namespace editors::picker_form
