// The two conversions that feed the icon cache: a picture file to a 256x256 24-bit BMP
// thumbnail, and one icon of a file drawn at 128x128 over white to a 24-bit icon file.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace icons {

// True when the imaging library opened the picture and the thumbnail (exactly 256x256,
// stretched, without transparency) was written to bitmapPath; nothing is written otherwise.
bool writeThumbnail(std::string_view picturePath, std::string_view bitmapPath);

// Draws the icon that the system's icon extraction finds in iconFile at index (0 and up: its
// position counted from 0; below 0: the icon resource whose identifier is -index) and writes it
// as an icon file whose white pixels are transparent. The file is empty when nothing was drawn.
void renderIconToIco(std::string_view iconFile, int index, std::string_view iconPath);
// The bytes renderIconToIco writes: empty when nothing was drawn.
std::string renderedIcon(std::string_view iconFile, int index);

// A bitmap handle's pixels as a 24-bit bottom-up BMP file; empty when they cannot be read.
// The bitmap must not be selected into a device context.
std::string bmpOfBitmap(HBITMAP bitmap);

}  // namespace icons
