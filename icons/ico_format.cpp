#include "icons/ico_format.h"

#include <algorithm>

#include "icons/byte_io.h"

namespace icons {

namespace {

using namespace bytes;

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kGroupRecordSize = 14;
constexpr std::size_t kSingleHeaderSize = 22;
// A PNG's height field ends at byte 24; data shorter than 23 bytes cannot be a picture.
constexpr std::size_t kShortestPng = 23;

std::size_t countByte(std::string_view b) { return b.size() > 4 ? u8(b, 4) : 0; }

// The whole directory (header and every entry the count byte promises) lies inside the data.
bool directoryFits(std::string_view b) {
    return b.size() >= kHeaderSize && fits(b, kHeaderSize, kEntrySize * countByte(b));
}

}  // namespace

bool startsWithPngSignature(std::string_view b) {
    return b.size() >= 8 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1A\n", 8);
}

bool hasIconHeader(std::string_view b) {
    return b.size() >= kHeaderSize && u16(b, 0) == 0 && (u16(b, 2) == 1 || u16(b, 2) == 2);
}

std::string_view imageData(const IconEntry& e, std::string_view b) {
    if (e.offset < 0 || e.size <= 0) return {};
    auto offset = static_cast<std::size_t>(e.offset);
    if (offset >= b.size()) return {};
    return b.substr(offset, std::min(static_cast<std::size_t>(e.size), b.size() - offset));
}

std::vector<IconEntry> readIconDirectory(std::string_view b) {
    std::vector<IconEntry> entries;
    if (!hasIconHeader(b)) return entries;
    const std::size_t n = countByte(b);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = kHeaderSize + kEntrySize * i;
        if (!fits(b, at, kEntrySize)) break;
        IconEntry e;
        e.width = u8(b, at);
        e.height = u8(b, at + 1);
        e.bitCount = u8(b, at + 6);
        e.size = i32(b, at + 8);
        e.offset = i32(b, at + 12);
        if (e.width == 0 && e.height == 0) e.width = e.height = 256;
        if (startsWithPngSignature(imageData(e, b))) {
            e.isPng = true;
            e.width = e.height = 256;
        }
        entries.push_back(e);
    }
    return entries;
}

std::string singleImageBytes(const IconEntry& e, std::string_view b) {
    std::string_view data = imageData(e, b);
    if (data.empty()) return {};
    // A PNG image is its own file. It is returned unchanged: for the 256-pixel images that icons
    // carry, byte 22 (inside the height field) is 1 already, and for other sizes writing 1 there
    // would change the height and break the chunk's checksum.
    if (e.isPng) return data.size() < kShortestPng ? std::string() : std::string(data);
    std::string out;
    out.reserve(kSingleHeaderSize + data.size());
    put16(out, 0);
    put16(out, 1);
    put16(out, 1);
    put8(out, static_cast<unsigned>(e.width) % 256);
    put8(out, static_cast<unsigned>(e.height) % 256);
    put8(out, 0);
    put8(out, 0);
    put16(out, 1);
    put16(out, 32);  // whatever the image's own depth: the image's header says the truth
    // The size of the bytes that follow, not the entry's: an image cut short by the end of its file
    // is kept as far as it goes, and the file written must read back as what it holds.
    put32(out, static_cast<std::uint32_t>(data.size()));
    put32(out, kSingleHeaderSize);
    out.append(data);
    return out;
}

std::optional<std::string> largestImageBytes(std::string_view fileBytes) {
    if (startsWithPngSignature(fileBytes))
        return fileBytes.size() < kShortestPng ? std::nullopt : std::optional<std::string>(fileBytes);
    if (!hasIconHeader(fileBytes) || countByte(fileBytes) == 0 || !directoryFits(fileBytes)) return std::nullopt;
    const std::vector<IconEntry> entries = readIconDirectory(fileBytes);
    std::int32_t largest = 0;
    for (const IconEntry& e : entries) largest = std::max(largest, e.size);
    auto chosen = std::find_if(entries.begin(), entries.end(),
                               [largest](const IconEntry& e) { return e.size >= 1 && e.size == largest; });
    if (chosen == entries.end()) return std::nullopt;
    std::string single = singleImageBytes(*chosen, fileBytes);
    if (single.empty()) return std::nullopt;
    return single;
}

std::string iconFileBytes(const std::vector<IconImage>& images) {
    std::string out;
    put16(out, 0);
    put16(out, 1);
    put16(out, static_cast<unsigned>(images.size()));
    std::size_t offset = kHeaderSize + kEntrySize * images.size();
    for (const IconImage& im : images) {
        put8(out, im.width);
        put8(out, im.height);
        put8(out, im.colorCount);
        put8(out, 0);
        put16(out, im.planes);
        put16(out, im.bitCount);
        put32(out, static_cast<std::uint32_t>(im.data.size()));
        put32(out, static_cast<std::uint32_t>(offset));
        offset += im.data.size();
    }
    for (const IconImage& im : images) out += im.data;
    return out;
}

std::optional<std::vector<GroupImage>> readGroupDirectory(std::string_view b) {
    if (b.size() < kHeaderSize) return std::nullopt;
    const std::size_t n = u16(b, 4);
    if (!fits(b, kHeaderSize, kGroupRecordSize * n)) return std::nullopt;
    std::vector<GroupImage> images(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = kHeaderSize + kGroupRecordSize * i;
        IconImage& f = images[i].fields;
        f.width = u8(b, at);
        f.height = u8(b, at + 1);
        f.colorCount = u8(b, at + 2);
        f.planes = u16(b, at + 4);
        f.bitCount = u16(b, at + 6);
        images[i].id = u16(b, at + 12);
    }
    return images;
}

std::optional<std::vector<IconImage>> iconFileImages(std::string_view b) {
    if (!hasIconHeader(b) || u16(b, 2) != 1) return std::nullopt;
    const std::size_t n = u16(b, 4);
    if (n == 0 || !fits(b, kHeaderSize, kEntrySize * n)) return std::nullopt;
    std::vector<IconImage> images(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = kHeaderSize + kEntrySize * i;
        const std::int32_t size = i32(b, at + 8), offset = i32(b, at + 12);
        if (size <= 0 || offset < 0 || !fits(b, static_cast<std::size_t>(offset), static_cast<std::size_t>(size)))
            return std::nullopt;
        IconImage& im = images[i];
        im.width = u8(b, at);
        im.height = u8(b, at + 1);
        im.colorCount = u8(b, at + 2);
        im.planes = u16(b, at + 4);
        im.bitCount = u16(b, at + 6);
        im.data = std::string(b.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(size)));
    }
    return images;
}

}  // namespace icons
