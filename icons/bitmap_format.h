// Device-independent bitmaps as bytes: the 24-bit BMP file the program writes, a reader for BMP
// files and for the bitmap images inside icon files, and the small icon writer that turns a BMP
// of at most 255x255 pixels into a single-image icon file.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace icons {

// A decoded picture: rows from the top, each pixel 0xAARRGGBB (straight, not premultiplied alpha).
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

// A BMP file around 24-bit pixel rows stored bottom-up, each padded to a multiple of 4 bytes.
// imageSize is written into the info header as given.
std::string bmpFileBytes(int width, int height, std::uint32_t imageSize, std::string_view rows);

// A BMP file (1, 4, 8, 16, 24 or 32 bits, uncompressed or with bit fields); every pixel opaque.
// Nothing for data that is not such a file or ends before its last row.
std::optional<Pixels> readBmp(std::string_view fileBytes);

// The bitmap image of an icon directory entry: info header, colour rows and the 1-bit mask.
// Transparency comes from a 32-bit image's alpha channel, or from the mask when it has none.
std::optional<Pixels> readIconBitmap(std::string_view imageBytes);

// A 24-bit single-image icon (or cursor) file whose pixels of colour `transparent` (0x00BBGGRR)
// are masked. Nothing when the BMP cannot be read or is wider or taller than 255 pixels.
std::optional<std::string> bitmapToIco(std::string_view bmp, std::uint32_t transparent = 0xFFFFFF, bool cursor = false,
                                       int hotspotX = 0, int hotspotY = 0);

}  // namespace icons
