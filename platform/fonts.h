// Fonts by face name, and text measured in a font (the measuring canvas of the layout).
#pragma once
#include <windows.h>

#include <string_view>

#include "platform/dpi_scale.h"
#include "platform/handles.h"

namespace platform::fonts {

// height is the character height in device pixels.
win::UniqueFont create(std::string_view face, int height, int weight = FW_NORMAL);
// The font of the program's own dialog-like windows (the order editors, the icon picker) at a DPI.
inline win::UniqueFont createDialogFont(int dpi) { return create("微软雅黑", dpi::scaled(14, dpi)); }
// Measures texts in one font on one memory DC: the measuring canvas of the layout. A layout
// pass measures every name and caption with one of these rather than a DC per text.
class TextMeasurer {
public:
    explicit TextMeasurer(HFONT font);
    // The pixel width of a GBK text drawn in the font.
    int width(std::string_view gbk) const;

private:
    win::UniqueDC dc_;
    win::ScopedSelect font_;
};

// The pixel width of one GBK text drawn in the font.
int textWidth(HFONT font, std::string_view gbk);

}  // namespace platform::fonts
