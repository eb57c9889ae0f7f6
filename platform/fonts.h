// Fonts by face name, and text measured in a font (the measuring canvas of the layout).
#pragma once
#include <windows.h>

#include <string_view>

#include "platform/handles.h"

namespace fonts {

// height is the character height in pixels.
win::UniqueFont create(std::string_view face, int height, int weight = FW_NORMAL);
// The face name of a font.
std::wstring faceOf(HFONT font);
// The same font with another face; size and style stay.
win::UniqueFont withFace(HFONT font, std::string_view face);
// The pixel width of a GBK text drawn in the font.
int textWidth(HFONT font, std::string_view gbk);

}  // namespace fonts
