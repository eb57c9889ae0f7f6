// What the picture control decides without a window: the kind of picture bytes, which image of
// an icon file to draw at a size, and the scaling filter.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <tuple>

#include "icons/ico_format.h"
#include "icons/picture_kind.h"
#include "icons/picture_scaling.h"

namespace {

icons::Pixels solid(int w, int h, std::uint32_t argb) { return {w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w * h), argb)}; }

int channelOf(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

std::string iconOf(const std::vector<std::pair<int, std::size_t>>& widthsAndSizes) {
    std::vector<icons::IconImage> images;
    for (auto [w, size] : widthsAndSizes) {
        icons::IconImage im;
        im.width = im.height = static_cast<std::uint8_t>(w % 256);
        im.data = std::string(size, static_cast<char>('a' + images.size()));
        images.push_back(im);
    }
    return icons::iconFileBytes(images);
}

}  // namespace

TEST(PictureKind, ToldByContent) {
    using icons::PictureKind;
    EXPECT_EQ(icons::pictureKindOf(""), PictureKind::Empty);
    EXPECT_EQ(icons::pictureKindOf(std::string("\x89PNG\r\n\x1A\n....", 12)), PictureKind::Png);
    EXPECT_EQ(icons::pictureKindOf("BM6\0\0\0"), PictureKind::Bmp);
    EXPECT_EQ(icons::pictureKindOf(std::string("\0\0\1\0\1\0", 6)), PictureKind::Icon);
    EXPECT_EQ(icons::pictureKindOf(std::string("\0\0\2\0\1\0", 6)), PictureKind::Icon);
    EXPECT_EQ(icons::pictureKindOf(std::string("\0\0\1\0\0\0", 6)), PictureKind::Other);
    EXPECT_EQ(icons::pictureKindOf("\xFF\xD8\xFF\xE0 JFIF"), PictureKind::Other);
}

TEST(PictureKind, IconImageForASize) {
    const std::string file = iconOf({{16, 300}, {32, 1000}, {48, 2000}, {0, 900}, {32, 1200}});
    auto widthAndSize = [&](int size) {
        auto e = icons::iconImageForSize(file, size);
        return e ? std::make_pair(e->width, e->size) : std::make_pair(-1, -1);
    };
    EXPECT_EQ(widthAndSize(16), std::make_pair(16, 300));
    EXPECT_EQ(widthAndSize(30), std::make_pair(32, 1200));  // the deeper of the two 32-pixel images
    EXPECT_EQ(widthAndSize(48), std::make_pair(48, 2000));
    EXPECT_EQ(widthAndSize(128), std::make_pair(256, 900));
    EXPECT_EQ(icons::iconImageForSize(iconOf({{256, 900}}), 512)->width, 256);
    EXPECT_FALSE(icons::iconImageForSize(file.substr(0, 6 + 16 * 5), 48));  // no image data at all
}

TEST(PictureKind, IconFileForASizeHoldsThatImageAlone) {
    const std::string file = iconOf({{16, 300}, {24, 500}, {32, 1000}, {0, 900}});
    for (auto [size, width, image] : {std::tuple{24, 24, 1}, {28, 32, 2}, {40, 256, 3}, {8, 16, 0}}) {
        const std::string one = icons::iconFileForSize(file, size);
        const auto entries = icons::readIconDirectory(one);
        ASSERT_EQ(entries.size(), 1u) << size;
        EXPECT_EQ(entries[0].width, width) << size;
        const auto original = icons::readIconDirectory(file)[static_cast<std::size_t>(image)];
        EXPECT_EQ(icons::imageData(entries[0], one), icons::imageData(original, file)) << size;
    }
    EXPECT_EQ(icons::iconFileForSize("not an icon", 16), "");
}

TEST(PictureScaling, FlatColoursStayExactAtEverySize) {
    for (auto [from, to] : {std::pair{256, 30}, {32, 48}, {48, 48}, {1, 128}, {300, 7}}) {
        const auto out = icons::renderOver(solid(from, from, 0xFF336699), to, to, 0x606060);
        ASSERT_EQ(out.size(), static_cast<std::size_t>(to * to));
        for (std::uint32_t px : out) ASSERT_EQ(px, 0x336699u) << from << "->" << to;
    }
    // Transparent shows the background; half alpha lies halfway.
    EXPECT_EQ(icons::renderOver(solid(64, 64, 0x00FFFFFF), 30, 30, 0x606060)[100], 0x606060u);
    const std::uint32_t half = icons::renderOver(solid(8, 8, 0x80FF0000), 8, 8, 0x000000)[10];
    EXPECT_NEAR(channelOf(half, 16), 128, 1);
    EXPECT_EQ(channelOf(half, 8), 0);
    EXPECT_TRUE(icons::renderOver(solid(8, 8, 0xFF000000), 0, 8, 0).empty());
}

TEST(PictureScaling, ShrinkingAveragesFineDetailAndKeepsEdgesSharp) {
    // One-pixel stripes of black and white shrunk eightfold: every source pixel counts, so the
    // result is an even grey, not the black or white that sampling a few pixels would give.
    icons::Pixels stripes = solid(256, 256, 0xFF000000);
    for (int y = 0; y < 256; ++y)
        for (int x = 1; x < 256; x += 2) stripes.argb[static_cast<std::size_t>(y * 256 + x)] = 0xFFFFFFFF;
    const auto grey = icons::renderOver(stripes, 32, 32, 0);
    for (int x = 0; x < 32; ++x) EXPECT_NEAR(channelOf(grey[static_cast<std::size_t>(16 * 32 + x)], 8), 128, 6) << x;

    // A hard edge between red and transparent stays within two pixels at 30 pixels.
    icons::Pixels halves = solid(256, 256, 0x00000000);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 128; ++x) halves.argb[static_cast<std::size_t>(y * 256 + x)] = 0xFFFF0000;
    const auto edge = icons::renderOver(halves, 30, 30, 0x606060);
    for (int x = 0; x < 30; ++x) {
        const std::uint32_t px = edge[static_cast<std::size_t>(15 * 30 + x)];
        if (x < 14) {
            EXPECT_EQ(px, 0xFF0000u) << x;
        } else if (x > 15) {
            EXPECT_EQ(px, 0x606060u) << x;
        }
    }
    // Colour never comes from transparent pixels: no dark fringe between red and grey.
    for (int x = 13; x <= 16; ++x) {
        const std::uint32_t px = edge[static_cast<std::size_t>(15 * 30 + x)];
        EXPECT_GE(channelOf(px, 16), 0x60) << x;
        EXPECT_LE(std::abs(channelOf(px, 8) - channelOf(px, 0)), 1) << x;
    }
}
