// Bitmaps: a picture read has all its pixels, the icon written from a BMP reads back as the same
// picture, and a BMP the program writes reads back with its size and colours.
#include <string>

#include "icons/bitmap_format.h"
#include "icons/ico_format.h"
#include "tests/fuzz/property.h"

namespace {

using fuzz::require;

bool complete(const icons::Pixels& p) {
    return p.width > 0 && p.height > 0 && p.argb.size() == static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height);
}

void check(std::string_view b) {
    const auto picture = icons::readBmp(b);
    if (picture) require(complete(*picture), "a BMP read has all its pixels");
    if (auto icon = icons::readIconBitmap(b)) require(complete(*icon), "an icon bitmap read has all its pixels");
    if (auto ico = icons::bitmapToIco(b)) {
        require(picture.has_value(), "only a readable BMP becomes an icon");
        const auto entries = icons::readIconDirectory(*ico);
        require(entries.size() == 1, "the icon holds one image");
        const auto back = icons::readIconBitmap(icons::imageData(entries[0], *ico));
        require(back && back->width == picture->width && back->height == picture->height, "the icon has the BMP's size");
        require(icons::iconFileImages(*ico).has_value(), "the icon's directory matches its bytes");
    }

    // A 24-bit BMP as the program writes it, its rows taken from the input.
    fuzz::Input in(b);
    const int width = 1 + in.byte() % 40, height = 1 + in.byte() % 40;
    const std::size_t stride = (3 * static_cast<std::size_t>(width) + 3) / 4 * 4;
    std::string rows(in.remaining().substr(0, stride * height));
    rows.resize(stride * height, '\x5A');
    const auto written = icons::readBmp(icons::bmpFileBytes(width, height, static_cast<std::uint32_t>(rows.size()), rows));
    require(written && written->width == width && written->height == height, "a written BMP reads back with its size");
    // The first stored row is the bottom one; its first pixel is blue, green, red.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(rows[i])); };
    const std::uint32_t bottomLeft = 0xFF000000u | (byte(2) << 16) | (byte(1) << 8) | byte(0);
    require(written->argb[static_cast<std::size_t>(height - 1) * width] == bottomLeft, "a written BMP keeps its colours");
}

fuzz::Registration registration("bmp", check);

}  // namespace
