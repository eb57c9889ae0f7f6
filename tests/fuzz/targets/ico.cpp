// Icon files: no reader leaves the data, a reduced icon reads back as itself with a directory that
// matches its bytes, and an icon group written from a file's images reads back the same.
#include <string>

#include "icons/bitmap_format.h"
#include "icons/ico_format.h"
#include "tests/fuzz/property.h"

namespace {

using fuzz::require;

// Reads the four bytes at offset 14 as a little-endian 32-bit number: the byte count of the lone
// directory entry, after the 6-byte header and 8 bytes into its 16-byte entry.
std::uint32_t sizeField(const std::string& single) {
    std::uint32_t v = 0;
    // Runs from byte 17 down to 14 so the highest byte is shifted in first; the caller only gets
    // here after checking the size is at least 22.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(single[14 + i]);
    return v;
}

// Images match only in the same order, with every directory field and every data byte equal.
bool sameImages(const std::vector<icons::IconImage>& a, const std::vector<icons::IconImage>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].width != b[i].width || a[i].height != b[i].height || a[i].colorCount != b[i].colorCount ||
            a[i].planes != b[i].planes || a[i].bitCount != b[i].bitCount || a[i].data != b[i].data)
            return false;
    return true;
}

void check(std::string_view b) {
    for (const icons::IconEntry& e : icons::readIconDirectory(b)) {
        const std::string_view data = icons::imageData(e, b);
        // An entry may give empty data, but any data it gives must be a view into b itself,
        // checked by comparing pointers against b's bounds.
        require(data.empty() || (data.data() >= b.data() && data.data() + data.size() <= b.data() + b.size()),
                "image data lies inside the file");
        const std::string single = icons::singleImageBytes(e, b);
        if (!single.empty() && !e.isPng) {
            // 22 is one 6-byte header plus one 16-byte entry, and the image follows; && stops
            // before sizeField when the size is wrong.
            require(single.size() == 22 + data.size() && sizeField(single) == data.size(), "the header gives the bytes present");
            const auto images = icons::iconFileImages(single);
            require(images && images->size() == 1 && (*images)[0].data == data, "a single image reads back");
        }
        if (!e.isPng)
            if (auto pixels = icons::readIconBitmap(data))
                require(pixels->argb.size() == static_cast<std::size_t>(pixels->width) * pixels->height, "a bitmap has its pixels");
    }
    // largestImageBytes must settle after one pass; a PNG result is bare PNG bytes with no icon
    // directory, so only a non-PNG result is read as an icon.
    if (auto reduced = icons::largestImageBytes(b)) {
        require(icons::largestImageBytes(*reduced) == reduced, "reducing a reduced icon changes nothing");
        if (!icons::startsWithPngSignature(*reduced))
            require(icons::iconFileImages(*reduced).has_value() && icons::readIconDirectory(*reduced).size() == 1,
                    "a reduced icon's directory matches its bytes");
    }
    // Any file whose images read must survive being written by iconFileBytes and read again.
    if (auto images = icons::iconFileImages(b)) {
        const std::string again = icons::iconFileBytes(*images);
        const auto back = icons::iconFileImages(again);
        require(back && sameImages(*back, *images), "an icon group written from a file's images reads back");
    }
    // The result is dropped; this call runs only so the sanitizers can judge it.
    icons::readGroupDirectory(b);
}

fuzz::Registration registration("ico", check);

}  // namespace
