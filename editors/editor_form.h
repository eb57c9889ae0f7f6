// The order editors' windows as designed, in 96-DPI pixels, and where their controls go when the
// window is resized: the list fills the left, the buttons keep to the right edge.
#pragma once
#include <array>

namespace editors::editor_form {

struct Box {
    int x, y, width, height;
    bool operator==(const Box& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

inline constexpr int kWindowWidth = 539;
inline constexpr int kWindowHeight = 592;
inline constexpr Box kList{0, 0, 400, 552};  // "超级列表框1"
inline constexpr int kIdColumnWidth = 60;
inline constexpr int kTitleColumnWidth = 300;

// "按钮1".."按钮4": 上移, 下移, 删除, 保存 (the category editor has the first two).
inline constexpr std::array<Box, 4> kButtons{{{408, 32, 120, 32}, {408, 72, 120, 32}, {408, 128, 120, 32}, {408, 160, 120, 32}}};
inline constexpr std::array<const char*, 4> kButtonTexts{"上移", "下移", "删除", "保存"};

struct Layout {
    Box list;
    std::array<Box, 4> buttons;
};

// The list as wide as the client area less one button and as high as the client area; each
// button's left edge one button width from the right, its top as designed. Never negative. The
// client's size in device pixels at dpi; the designed sizes scaled to it.
Layout layoutFor(int clientWidth, int clientHeight, int dpi = 96);

}  // namespace editors::editor_form
