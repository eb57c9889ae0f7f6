// Icon files as bytes: reading the directory, building a single-image file, choosing the
// largest image, and writing a multi-image file from an icon group. Every reader stays inside
// the bytes it is given, whatever the directory claims.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace icons {

// One directory entry as the reader sees it.
struct IconEntry {
    int width = 0;    // 0 in the file means 256 (when width and height are both 0); a PNG counts as 256
    int height = 0;
    int bitCount = 0;
    std::int32_t size = 0;    // as stored; may be negative or point past the data
    std::int32_t offset = 0;
    bool isPng = false;
};

bool startsWithPngSignature(std::string_view bytes);
// Reserved 0 and type 1 (icon) or 2 (cursor, laid out the same way).
bool hasIconHeader(std::string_view bytes);

// The entries in directory order. The count is the low byte of the count field; entries whose
// 16 bytes do not lie wholly inside the data are not read. Data without an icon header (a
// bitmap or a PNG file under an icon's name) has no directory and gives no entries.
std::vector<IconEntry> readIconDirectory(std::string_view bytes);

// The entry's image data: `size` bytes from `offset`, fewer when the data ends first; empty when
// the offset or size is negative or the offset lies past the end.
std::string_view imageData(const IconEntry& entry, std::string_view bytes);

// The entry as a file of its own: a bitmap image behind a 22-byte single-image header, a PNG
// image as it is. The header gives the size of the image data present, so a file cut short yields
// a file whose directory matches its bytes. Empty when the entry has no image data or its PNG data
// is too short to be one.
std::string singleImageBytes(const IconEntry& entry, std::string_view bytes);

// What reducing an icon file to its largest image (most bytes; the first on a tie) writes, or
// nothing when the output must stay untouched: no icon header, no entry of at least one byte, a
// count of 0, a directory that runs past the data, or a chosen image that yields no bytes. PNG
// data (what reducing leaves of a PNG image) is one image already and comes back unchanged.
std::optional<std::string> largestImageBytes(std::string_view fileBytes);

// One image of an icon group with the directory fields it is written with.
struct IconImage {
    std::uint8_t width = 0;   // 0 for 256
    std::uint8_t height = 0;
    std::uint8_t colorCount = 0;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 0;
    std::string data;
};

// An icon file holding the images in order, each placed directly behind the previous one.
std::string iconFileBytes(const std::vector<IconImage>& images);

// A module's icon group directory: per image its fields and its icon resource identifier.
struct GroupImage {
    IconImage fields;   // data left empty
    std::uint16_t id = 0;
};
// Nothing when the directory is shorter than its count says.
std::optional<std::vector<GroupImage>> readGroupDirectory(std::string_view bytes);

// The images of an icon file (reserved 0, type 1) as one group; nothing when the file is not
// an icon file or an image lies outside it.
std::optional<std::vector<IconImage>> iconFileImages(std::string_view fileBytes);

}  // namespace icons
