/*
 * Tells what kind of picture some bytes hold from their leading bytes, and picks the icon-file
 * image that best suits a requested pixel size, optionally repacking that single image as an icon
 * file of its own.
 */
#include "icons/picture_kind.h"

#include "icons/byte_io.h"

namespace icons {

PictureKind pictureKindOf(std::string_view b) {
    using namespace bytes;
    if (b.empty()) return PictureKind::Empty;
    if (startsWithPngSignature(b)) return PictureKind::Png;
    if (b.size() >= 2 && b.substr(0, 2) == "BM") return PictureKind::Bmp;
    // An icon header whose 16-bit value at offset 4 is zero announces no images, so such bytes
    // fall through to Other.
    if (hasIconHeader(b) && u16(b, 4) >= 1) return PictureKind::Icon;
    return PictureKind::Other;
}

std::optional<IconEntry> iconImageForSize(std::string_view fileBytes, int size) {
    std::optional<IconEntry> best;
    auto better = [size](const IconEntry& a, const IconEntry& b) {
        const bool aBigEnough = a.width >= size, bBigEnough = b.width >= size;
        if (aBigEnough != bBigEnough) return aBigEnough;
        // Example for size 32 with widths 16, 48 and 64: 48 and 64 beat 16, and the narrower 48
        // wins; with only 16 and 24, the wider 24 wins.
        if (a.width != b.width) return aBigEnough ? a.width < b.width : a.width > b.width;
        return a.size > b.size;
    };
    for (const IconEntry& e : readIconDirectory(fileBytes)) {
        if (imageData(e, fileBytes).empty()) continue;
        if (!best || better(e, *best)) best = e;
    }
    return best;
}

std::string iconFileForSize(std::string_view fileBytes, int size) {
    const auto entry = iconImageForSize(fileBytes, size);
    if (!entry) return {};
    IconImage image;
    // The one-byte fields hold 256 as 0.
    image.width = static_cast<std::uint8_t>(entry->width % 256);
    image.height = static_cast<std::uint8_t>(entry->height % 256);
    image.bitCount = static_cast<std::uint16_t>(entry->bitCount);
    image.data = std::string(imageData(*entry, fileBytes));
    return iconFileBytes({image});
}

}  // namespace icons
