// What the icon picker lists for a file: one labelled entry per image that has bytes, nothing
// for a file that is not an icon file or whose directory cannot be trusted.
#include <gtest/gtest.h>

#include <cstdint>

#include "icons/ico_format.h"
#include "editors/picker_entries.h"

namespace {

void put16(std::string& s, unsigned v) { s += static_cast<char>(v & 0xFF); s += static_cast<char>((v >> 8) & 0xFF); }
void put32(std::string& s, std::uint32_t v) { put16(s, v & 0xFFFF); put16(s, v >> 16); }

// One directory entry as written in the file, any value allowed.
struct Raw {
    unsigned width, height;
    std::int32_t size, offset;
};

std::string iconFile(const std::vector<Raw>& entries, unsigned count, const std::string& images) {
    std::string s;
    put16(s, 0);
    put16(s, 1);
    put16(s, count);
    for (const Raw& e : entries) {
        s += static_cast<char>(e.width);
        s += static_cast<char>(e.height);
        s += std::string(2, '\0');
        put16(s, 1);
        put16(s, 32);
        put32(s, static_cast<std::uint32_t>(e.size));
        put32(s, static_cast<std::uint32_t>(e.offset));
    }
    return s + images;
}

std::string bitmap(std::size_t size, char filler) {
    std::string s;
    put32(s, 40);
    s.resize(size, filler);
    return s;
}

std::string png(std::size_t size) {
    std::string s("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\0\x30\0\0\0\x30", 24);
    s.resize(size, 'p');
    return s;
}

// Images behind a directory of n entries start at 6 + 16n.
std::int32_t at(unsigned entries, std::size_t before) { return static_cast<std::int32_t>(6 + 16 * entries + before); }

std::vector<std::string> labels(const std::vector<editors::picker::Entry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.label);
    return out;
}

}  // namespace

TEST(IconPicker, EntryLabelsGivePositionSizeAndPngBytes) {
    icons::IconEntry bmp;
    bmp.width = 48;
    bmp.height = 48;
    bmp.size = 9640;
    EXPECT_EQ(editors::picker::entryLabel(3, bmp), "3_48*48");
    icons::IconEntry tall = bmp;
    tall.width = 16;
    tall.height = 32;
    EXPECT_EQ(editors::picker::entryLabel(12, tall), "12_16*32");
    icons::IconEntry p;
    p.width = p.height = 256;
    p.size = 40125;
    p.isPng = true;
    EXPECT_EQ(editors::picker::entryLabel(5, p), "5_256*256_png40125");
}

TEST(IconPicker, ListsEveryImageWithBytesInDirectoryOrder) {
    // 16 and 32 pixel bitmaps, an entry of size 0, a 256-pixel bitmap (bytes 0 and 0), a PNG.
    const std::string b16 = bitmap(200, 'a'), b32 = bitmap(600, 'b'), b256 = bitmap(900, 'c'), p = png(300);
    const std::string file = iconFile({{16, 16, 200, at(5, 0)},
                                       {24, 24, 0, at(5, 200)},
                                       {32, 32, 600, at(5, 200)},
                                       {0, 0, 900, at(5, 800)},
                                       {48, 48, 300, at(5, 1700)}},
                                      5, b16 + b32 + b256 + p);
    const auto entries = editors::picker::listEntries(file);
    EXPECT_EQ(labels(entries), (std::vector<std::string>{"1_16*16", "3_32*32", "4_256*256", "5_256*256_png300"}));
    ASSERT_EQ(entries.size(), 4u);
    // Each entry holds what keeping it writes: a bitmap behind its single-image header, a PNG alone.
    const auto directory = icons::readIconDirectory(file);
    EXPECT_EQ(entries[0].bytes, icons::singleImageBytes(directory[0], file));
    EXPECT_EQ(entries[1].bytes.substr(22), b32);
    EXPECT_EQ(entries[2].bytes.substr(0, 8), std::string("\0\0\1\0\1\0\0\0", 8));  // 256 written as 0
    EXPECT_EQ(entries[3].bytes, p);
}

TEST(IconPicker, ListsNothingItCannotTrustAndLeavesOutEntriesWithoutBytes) {
    const std::string b = bitmap(100, 'x');
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> expected;
    };
    const std::string bmpFile = "BM" + std::string(60, '\0');
    const Case cases[] = {
        {"empty", "", {}},
        {"a BMP thumbnail", bmpFile, {}},
        {"a count of 0", iconFile({}, 0, b), {}},
        {"a directory running past the data", iconFile({{16, 16, 100, 22}}, 9, b), {}},
        {"the count's high byte is not read", iconFile({{16, 16, 100, 22}}, 0x101, b), {"1_16*16"}},
        {"negative size and offset past the end", iconFile({{16, 16, -5, 38}, {32, 32, 100, 9999}, {48, 48, 100, 54}}, 3, b),
         {"3_48*48"}},
        {"an image running past the end is taken as far as it goes", iconFile({{16, 16, 5000, 22}}, 1, b), {"1_16*16"}},
        {"a PNG image too short to be one", iconFile({{16, 16, 20, 22}}, 1, png(20)), {}},
        {"a cursor file", [&] { std::string s = iconFile({{32, 32, 100, 22}}, 1, b); s[2] = 2; return s; }(), {"1_32*32"}},
        {"PNG data alone, as reducing leaves a PNG image", png(400), {"1_256*256_png400"}},
        {"PNG data too short to be a picture", png(22), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(labels(editors::picker::listEntries(c.bytes)), c.expected) << c.what;
    EXPECT_EQ(editors::picker::listEntries(png(400))[0].bytes, png(400));
    // What a cut-short entry keeps is a file whose directory matches its bytes.
    const std::string kept = editors::picker::listEntries(iconFile({{16, 16, 5000, 22}}, 1, b))[0].bytes;
    EXPECT_EQ(kept.substr(22), b);
    EXPECT_TRUE(icons::iconFileImages(kept));
    EXPECT_EQ(labels(editors::picker::listEntries(iconFile({{0, 0, 5000, 22}}, 1, png(300)))),
              std::vector<std::string>{"1_256*256_png300"});
}
