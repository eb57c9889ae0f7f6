// Icon files as bytes: the directory reader, the choice of the largest image, the single-image
// header, the group writer, and hostile files that must never be read outside their data.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "icons/bitmap_format.h"
#include "icons/ico_format.h"
#include "icons/picture_kind.h"

namespace {

void put16(std::string& s, unsigned v) { s += static_cast<char>(v & 0xFF); s += static_cast<char>((v >> 8) & 0xFF); }
void put32(std::string& s, std::uint32_t v) { put16(s, v & 0xFFFF); put16(s, v >> 16); }
unsigned at8(const std::string& s, std::size_t i) { return static_cast<unsigned char>(s[i]); }
std::uint32_t at32(const std::string& s, std::size_t i) {
    return at8(s, i) | (at8(s, i + 1) << 8) | (at8(s, i + 2) << 16) | (static_cast<std::uint32_t>(at8(s, i + 3)) << 24);
}

// One directory entry as raw fields, so that a test can write any value, hostile ones included.
struct RawEntry {
    unsigned width, height, bitCount;
    std::int32_t size, offset;
};

std::string header(unsigned countField, unsigned type = 1) {
    std::string s;
    put16(s, 0);
    put16(s, type);
    put16(s, countField);
    return s;
}

std::string directory(const std::vector<RawEntry>& entries, unsigned countField) {
    std::string s = header(countField);
    for (const RawEntry& e : entries) {
        s += static_cast<char>(e.width);
        s += static_cast<char>(e.height);
        s += '\0';
        s += '\0';
        put16(s, 1);
        put16(s, e.bitCount);
        put32(s, static_cast<std::uint32_t>(e.size));
        put32(s, static_cast<std::uint32_t>(e.offset));
    }
    return s;
}

// Bitmap image data: an info header start and a filler byte that tells the images apart.
std::string bitmapData(std::size_t size, char filler) {
    std::string s;
    put32(s, 40);
    s.resize(size, filler);
    return s;
}

// PNG data of the given size whose first chunk says width w and height h.
std::string pngData(std::size_t size, std::uint32_t w = 256, std::uint32_t h = 256) {
    std::string s("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
    s.resize(size, 'p');
    return s;
}

// An icon file of the given images, their entries saying (width, height, bit count).
struct Image {
    unsigned width, height, bitCount;
    std::string data;
};
std::string iconFile(const std::vector<Image>& images) {
    std::vector<RawEntry> entries;
    std::int32_t offset = static_cast<std::int32_t>(6 + 16 * images.size());
    for (const Image& im : images) {
        entries.push_back({im.width, im.height, im.bitCount, static_cast<std::int32_t>(im.data.size()), offset});
        offset += static_cast<std::int32_t>(im.data.size());
    }
    std::string s = directory(entries, static_cast<unsigned>(images.size()));
    for (const Image& im : images) s += im.data;
    return s;
}

}  // namespace

TEST(IconDirectory, ReadsEntriesWith256ForZeroAndForPng) {
    const std::string file = iconFile({{16, 16, 4, bitmapData(296, 'a')},
                                       {0, 0, 32, bitmapData(600, 'b')},
                                       {48, 48, 32, pngData(100)},
                                       {0, 32, 8, bitmapData(50, 'c')}});
    const auto entries = icons::readIconDirectory(file);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].width, 16);
    EXPECT_EQ(entries[0].bitCount, 4);
    EXPECT_EQ(entries[0].size, 296);
    EXPECT_EQ(entries[0].offset, 6 + 16 * 4);
    EXPECT_FALSE(entries[0].isPng);
    EXPECT_EQ(entries[1].width, 256);
    EXPECT_EQ(entries[1].height, 256);
    EXPECT_EQ(entries[1].offset, 6 + 16 * 4 + 296);
    // A PNG image counts as 256 pixels whatever its entry says.
    EXPECT_TRUE(entries[2].isPng);
    EXPECT_EQ(entries[2].width, 256);
    EXPECT_EQ(entries[2].height, 256);
    // Only both bytes 0 mean 256.
    EXPECT_EQ(entries[3].width, 0);
    EXPECT_EQ(entries[3].height, 32);

    EXPECT_TRUE(icons::readIconDirectory("").empty());
    // Only the low byte of the count field counts: 0x0101 is one entry.
    std::string lowByte = file;
    lowByte[4] = 1;
    lowByte[5] = 1;
    EXPECT_EQ(icons::readIconDirectory(lowByte).size(), 1u);
    // A bitmap or PNG file is no icon file.
    EXPECT_TRUE(icons::readIconDirectory("BM" + file.substr(2)).empty());
    EXPECT_TRUE(icons::readIconDirectory(pngData(300)).empty());
}

TEST(IconDirectory, ImageDataIsCutAtTheEndOfTheFile) {
    const std::string data = bitmapData(100, 'x');
    const std::string file = directory({{32, 32, 32, 100, 22}}, 1) + data.substr(0, 50);
    const auto entries = icons::readIconDirectory(file);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(icons::imageData(entries[0], file), data.substr(0, 50));
    // Taken as far as it goes, behind a header that gives the size of what was taken: the file
    // reads back as one whole image, and reducing it again changes nothing.
    const std::string single = icons::singleImageBytes(entries[0], file);
    EXPECT_EQ(single.size(), 22u + 50u);
    EXPECT_EQ(at32(single, 14), 50u);
    EXPECT_EQ(icons::largestImageBytes(file), single);
    EXPECT_EQ(icons::largestImageBytes(single), single);
    const auto images = icons::iconFileImages(single);
    ASSERT_TRUE(images);
    EXPECT_EQ((*images)[0].data, data.substr(0, 50));
    // A PNG signature that is cut short is no PNG.
    const std::string png = pngData(100);
    const std::string shortPng = directory({{0, 0, 32, 100, 22}}, 1) + png.substr(0, 7);
    EXPECT_FALSE(icons::readIconDirectory(shortPng)[0].isPng);
}

TEST(ReduceToLargestImage, MostBytesWinsAndTheFirstOnATie) {
    const std::string png = pngData(5000);
    const std::vector<Image> images = {{16, 16, 32, bitmapData(1128, '1')},
                                       {32, 32, 32, bitmapData(4264, '2')},
                                       {48, 48, 32, bitmapData(9640, '3')},
                                       {0, 0, 32, png}};
    // The 48-pixel bitmap has the most bytes: it stays, behind a 22-byte header.
    auto reduced = icons::largestImageBytes(iconFile(images));
    ASSERT_TRUE(reduced);
    EXPECT_EQ(reduced->substr(22), images[2].data);
    const std::string expectedHeader("\0\0\1\0\1\0\x30\x30\0\0\1\0\x20\0\xA8\x25\0\0\x16\0\0\0", 22);
    EXPECT_EQ(reduced->substr(0, 22), expectedHeader);

    // A PNG with more bytes wins and is written bare.
    std::vector<Image> withBigPng = images;
    withBigPng[3].data = pngData(20000);
    EXPECT_EQ(icons::largestImageBytes(iconFile(withBigPng)), withBigPng[3].data);

    // Two images of equal size: the first in directory order.
    const std::vector<Image> tie = {{16, 16, 32, bitmapData(100, 'a')}, {32, 32, 32, bitmapData(300, 'b')},
                                    {48, 48, 32, bitmapData(300, 'c')}};
    EXPECT_EQ(icons::largestImageBytes(iconFile(tie))->substr(22), tie[1].data);
}

TEST(ReduceToLargestImage, HeaderSays32BitsAndZeroFor256AndReducingAgainChangesNothing) {
    // An 8-bit 256-pixel image: entry bytes 0 and 0, colour count 0, 8 bits per pixel.
    const std::string file = iconFile({{0, 0, 8, bitmapData(2000, 'e')}, {16, 16, 8, bitmapData(300, 'f')}});
    auto reduced = icons::largestImageBytes(file);
    ASSERT_TRUE(reduced);
    EXPECT_EQ(at8(*reduced, 6), 0u);
    EXPECT_EQ(at8(*reduced, 7), 0u);
    EXPECT_EQ(at8(*reduced, 12), 32u);
    EXPECT_EQ(at32(*reduced, 14), 2000u);
    EXPECT_EQ(at32(*reduced, 18), 22u);
    EXPECT_EQ(icons::largestImageBytes(*reduced), reduced);

    // What reducing leaves of a PNG image is one image already.
    const std::string png = pngData(300, 48, 48);
    EXPECT_EQ(icons::largestImageBytes(png), png);
}

TEST(ReduceToLargestImage, UndefinedOrEmptyInputsLeaveTheOutputUntouched) {
    const std::string image = bitmapData(100, 'a');
    const struct Case { const char* name; std::string file; } cases[] = {
        {"empty", ""},
        {"count byte 0", directory({{16, 16, 32, 100, 22}}, 0) + image},
        {"count 256 is 0", directory({{16, 16, 32, 100, 22}}, 0x100) + image},
        {"directory past the end", directory({{16, 16, 32, 100, 38}}, 2)},
        {"no size above 0", directory({{16, 16, 32, 0, 38}, {32, 32, 32, -5, 38}}, 2) + image},
        {"negative offset", directory({{16, 16, 32, 100, -10}}, 1) + image},
        {"offset past the end", directory({{16, 16, 32, 100, 5000}}, 1) + image},
        {"offset past the int range", directory({{16, 16, 32, 100, INT32_MIN}}, 1) + image},
        {"PNG shorter than 23 bytes", directory({{0, 0, 32, 22, 22}}, 1) + pngData(22)},
        {"bare PNG shorter than 23 bytes", pngData(22)},
        {"a bitmap file", "BM" + std::string(60, '\0')},
        {"header only", header(1)},
    };
    for (const Case& c : cases) EXPECT_FALSE(icons::largestImageBytes(c.file)) << c.name;
    // 23 bytes of PNG data are enough.
    EXPECT_EQ(icons::largestImageBytes(directory({{0, 0, 32, 23, 22}}, 1) + pngData(23)), pngData(23));
}

TEST(SingleImageBytes, PngDataIsKeptAsItIs) {
    // A 48-pixel PNG keeps its height field (byte 22 stays 0), so it remains a valid picture.
    const std::string png = pngData(400, 48, 48);
    const std::string file = iconFile({{48, 48, 32, png}});
    const auto entries = icons::readIconDirectory(file);
    EXPECT_EQ(icons::singleImageBytes(entries[0], file), png);
}

TEST(IconGroupWriter, PlacesImagesBehindTheDirectoryInGroupOrder) {
    std::vector<icons::IconImage> images(3);
    images[0] = {16, 16, 16, 1, 4, bitmapData(296, 'a')};
    images[1] = {0, 0, 0, 1, 32, pngData(900)};
    images[2] = {48, 48, 0, 1, 32, bitmapData(9640, 'c')};
    const std::string file = icons::iconFileBytes(images);
    EXPECT_EQ(file.substr(0, 6), std::string("\0\0\1\0\3\0", 6));
    EXPECT_EQ(file.size(), 6u + 48 + 296 + 900 + 9640);
    std::uint32_t offset = 6 + 48;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const std::size_t e = 6 + 16 * i;
        EXPECT_EQ(at8(file, e), images[i].width);
        EXPECT_EQ(at8(file, e + 2), images[i].colorCount);
        EXPECT_EQ(at32(file, e + 8), images[i].data.size());
        EXPECT_EQ(at32(file, e + 12), offset);
        EXPECT_EQ(file.substr(offset, images[i].data.size()), images[i].data);
        offset += static_cast<std::uint32_t>(images[i].data.size());
    }

    // Read back as a group of an icon file: the same images.
    auto back = icons::iconFileImages(file);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ((*back)[i].data, images[i].data);
        EXPECT_EQ((*back)[i].bitCount, images[i].bitCount);
    }
    // A cursor file, an image outside the file and a file without images are no group.
    std::string cursor = file;
    cursor[2] = 2;
    EXPECT_FALSE(icons::iconFileImages(cursor));
    EXPECT_FALSE(icons::iconFileImages(file.substr(0, file.size() - 1)));
    EXPECT_FALSE(icons::iconFileImages(header(0)));
}

TEST(IconGroupWriter, GroupDirectoryGivesEachImagesResourceIdentifier) {
    std::string group = header(2);
    for (unsigned id : {7u, 300u}) {
        group += std::string("\x20\x20\0\0\1\0\x20\0", 8);
        put32(group, 4264);
        put16(group, id);
    }
    auto images = icons::readGroupDirectory(group);
    ASSERT_TRUE(images);
    ASSERT_EQ(images->size(), 2u);
    EXPECT_EQ((*images)[0].id, 7u);
    EXPECT_EQ((*images)[1].id, 300u);
    EXPECT_EQ((*images)[1].fields.width, 32u);
    EXPECT_EQ((*images)[1].fields.bitCount, 32u);
    EXPECT_FALSE(icons::readGroupDirectory(group.substr(0, group.size() - 1)));
    EXPECT_FALSE(icons::readGroupDirectory("\0\0\1"));
}

// Every reader over cut and scrambled icon files: under the address sanitizer any read outside
// the data fails the test.
TEST(HostileIconFiles, NoReaderLeavesTheData) {
    const std::string good = iconFile({{16, 16, 32, bitmapData(300, 'a')},
                                       {0, 0, 32, pngData(200)},
                                       {48, 48, 32, bitmapData(900, 'c')}});
    std::vector<std::string> files;
    for (std::size_t n = 0; n <= good.size(); n += (n < 80 ? 1 : 37)) files.push_back(good.substr(0, n));
    std::mt19937 random(1321);
    for (int i = 0; i < 3000; ++i) {
        std::string f = good.substr(0, random() % (good.size() + 1));
        for (int k = random() % 6; k >= 0 && !f.empty(); --k) f[random() % std::min<std::size_t>(f.size(), 60)] = static_cast<char>(random());
        files.push_back(std::move(f));
    }
    // Sizes and offsets at the ends of their range.
    for (std::int32_t v : {INT32_MIN, -1, 0x7FFFFFFF, static_cast<std::int32_t>(good.size())})
        for (bool sizeField : {true, false}) {
            std::string f = good;
            const std::size_t at = 6 + 16 + (sizeField ? 8 : 12);
            for (int b = 0; b < 4; ++b) f[at + b] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * b)) & 0xFF);
            files.push_back(std::move(f));
        }

    std::size_t readable = 0;
    for (const std::string& f : files) {
        for (const auto& e : icons::readIconDirectory(f)) {
            const std::string single = icons::singleImageBytes(e, f);
            if (!e.isPng) icons::readIconBitmap(icons::imageData(e, f));
            readable += single.empty() ? 0 : 1;
        }
        if (auto reduced = icons::largestImageBytes(f)) icons::largestImageBytes(*reduced);
        icons::iconFileImages(f);
        icons::readGroupDirectory(f);
        icons::iconImageForSize(f, 48);
        icons::pictureKindOf(f);
    }
    // The scrambled files still held readable images, so the readers really ran over them.
    EXPECT_GT(readable, 1000u);
}
