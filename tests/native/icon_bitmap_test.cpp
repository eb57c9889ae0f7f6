// Bitmaps as bytes: the BMP writer and reader, the bitmap images of icon files, and the icon
// writer with its exact layout.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "icons/bitmap_format.h"

namespace {

unsigned at8(const std::string& s, std::size_t i) { return static_cast<unsigned char>(s[i]); }
std::uint32_t at16(const std::string& s, std::size_t i) { return at8(s, i) | (at8(s, i + 1) << 8); }
std::uint32_t at32(const std::string& s, std::size_t i) { return at16(s, i) | (at16(s, i + 2) << 16); }
void put32(std::string& s, std::uint32_t v) {
    for (int b = 0; b < 4; ++b) s += static_cast<char>((v >> (8 * b)) & 0xFF);
}

using Colour = std::function<std::uint32_t(int x, int y)>;  // 0x00RRGGBB, y from the top

// A 24-bit BMP as the program writes one from a bitmap handle.
std::string bmp(int w, int h, const Colour& colour) {
    const std::size_t stride = (3 * static_cast<std::size_t>(w) + 3) / 4 * 4;
    std::string rows(stride * static_cast<std::size_t>(h), '\0');
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = colour(x, h - 1 - r);
            char* p = &rows[static_cast<std::size_t>(r) * stride + 3 * static_cast<std::size_t>(x)];
            p[0] = static_cast<char>(c & 0xFF);
            p[1] = static_cast<char>((c >> 8) & 0xFF);
            p[2] = static_cast<char>((c >> 16) & 0xFF);
        }
    return icons::bmpFileBytes(w, h, static_cast<std::uint32_t>(rows.size()), rows);
}

// An info header followed by a palette, for hand-made bitmaps of other depths.
std::string infoHeader(int w, int h, unsigned bits, std::uint32_t compression = 0, std::uint32_t coloursUsed = 0) {
    std::string s;
    put32(s, 40);
    put32(s, static_cast<std::uint32_t>(w));
    put32(s, static_cast<std::uint32_t>(h));
    s += std::string("\1\0", 2);
    s += static_cast<char>(bits);
    s += '\0';
    put32(s, compression);
    put32(s, 0);
    put32(s, 0);
    put32(s, 0);
    put32(s, coloursUsed);
    put32(s, 0);
    return s;
}

std::string bmpFile(const std::string& info, const std::string& palette, const std::string& rows) {
    std::string s = "BM";
    put32(s, static_cast<std::uint32_t>(14 + info.size() + palette.size() + rows.size()));
    put32(s, 0);
    put32(s, static_cast<std::uint32_t>(14 + info.size() + palette.size()));
    return s + info + palette + rows;
}

}  // namespace

TEST(BmpFile, WriterLayoutAndReaderRoundTrip) {
    const std::string file = bmp(3, 2, [](int x, int y) { return static_cast<std::uint32_t>(0x102030 * (x + 1) + y); });
    // 14 + 40 bytes of headers, rows of 9 colour bytes padded to 12.
    ASSERT_EQ(file.size(), 54u + 24u);
    EXPECT_EQ(file.substr(0, 2), "BM");
    EXPECT_EQ(at32(file, 2), 78u);
    EXPECT_EQ(at32(file, 10), 54u);
    EXPECT_EQ(at32(file, 14), 40u);
    EXPECT_EQ(at32(file, 18), 3u);
    EXPECT_EQ(at32(file, 22), 2u);
    EXPECT_EQ(at16(file, 28), 24u);
    EXPECT_EQ(at32(file, 34), 24u);
    // The bottom row comes first, blue first.
    EXPECT_EQ(at8(file, 54), 0x31u);
    EXPECT_EQ(at8(file, 56), 0x10u);

    auto p = icons::readBmp(file);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->width, 3);
    EXPECT_EQ(p->height, 2);
    EXPECT_EQ(p->argb[0], 0xFF102030u);
    EXPECT_EQ(p->argb[3 + 2], 0xFF306091u);
    EXPECT_FALSE(icons::readBmp(file.substr(0, file.size() - 1)));
    EXPECT_FALSE(icons::readBmp("BM"));
}

TEST(BmpFile, ReadsPalettesBitFieldsAndTopDownRows) {
    // 1 bit: black and red; row "10" then "01" (top-down through the negative height).
    const std::string palette2 = std::string("\0\0\0\0\0\0\xFF\0", 8);
    auto mono = icons::readBmp(bmpFile(infoHeader(2, -2, 1), palette2, std::string("\x80\0\0\0\x40\0\0\0", 8)));
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->argb, (std::vector<std::uint32_t>{0xFFFF0000, 0xFF000000, 0xFF000000, 0xFFFF0000}));

    // 4 bits with a palette of 2 used colours; an index past the palette reads black.
    auto nibbles = icons::readBmp(bmpFile(infoHeader(2, 1, 4, 0, 2), palette2, std::string("\x1F\0\0\0", 4)));
    ASSERT_TRUE(nibbles);
    EXPECT_EQ(nibbles->argb, (std::vector<std::uint32_t>{0xFFFF0000, 0xFF000000}));

    // 16 bits with bit fields 5-6-5: pure green.
    std::string masks;
    for (std::uint32_t m : {0xF800u, 0x07E0u, 0x001Fu}) put32(masks, m);
    auto fields = icons::readBmp(bmpFile(infoHeader(1, 1, 16, 3), masks, std::string("\xE0\x07\0\0", 4)));
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->argb[0], 0xFF00FF00u);

    // A palette or a depth the reader does not know.
    EXPECT_FALSE(icons::readBmp(bmpFile(infoHeader(2, 1, 8), "", std::string(4, '\0'))));
    EXPECT_FALSE(icons::readBmp(bmpFile(infoHeader(2, 1, 7), "", std::string(4, '\0'))));
    EXPECT_FALSE(icons::readBmp(bmpFile(infoHeader(0, 1, 24), "", std::string(4, '\0'))));
}

TEST(IconBitmap, AlphaChannelOrElseTheMaskGivesTransparency) {
    // 2x1, 32 bits: the image's height counts colour rows and mask together.
    std::string withAlpha = infoHeader(2, 2, 32);
    put32(withAlpha, 0x80FF0000);
    put32(withAlpha, 0x00000000);
    withAlpha += std::string("\0\0\0\0", 4);  // mask, ignored when alpha is present
    auto a = icons::readIconBitmap(withAlpha);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->argb, (std::vector<std::uint32_t>{0x80FF0000, 0x00000000}));

    // The same colours without any alpha: the mask (second pixel set) decides.
    std::string noAlpha = infoHeader(2, 2, 32);
    put32(noAlpha, 0x00FF0000);
    put32(noAlpha, 0x0000FF00);
    noAlpha += std::string("\x40\0\0\0", 4);
    auto m = icons::readIconBitmap(noAlpha);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->argb, (std::vector<std::uint32_t>{0xFFFF0000, 0x00000000}));
}

TEST(BitmapToIco, ExactLayoutFor128Pixels) {
    // White is transparent, also a white pixel in the middle of the picture.
    const std::string ico = icons::bitmapToIco(bmp(128, 128, [](int x, int y) -> std::uint32_t {
        if (x == 64 && y == 64) return 0xFFFFFF;
        return x < 96 ? 0x112233 : 0xFFFFFF;
    })).value();
    ASSERT_EQ(ico.size(), 51262u);
    EXPECT_EQ(ico.substr(0, 6), std::string("\0\0\1\0\1\0", 6));
    EXPECT_EQ(at8(ico, 6), 128u);
    EXPECT_EQ(at8(ico, 7), 128u);
    EXPECT_EQ(at16(ico, 10), 1u);
    EXPECT_EQ(at16(ico, 12), 24u);
    EXPECT_EQ(at32(ico, 14), 40u + 128 * 384 + 128 * 16);
    EXPECT_EQ(at32(ico, 18), 22u);
    EXPECT_EQ(at32(ico, 22), 40u);
    EXPECT_EQ(at32(ico, 26), 128u);
    EXPECT_EQ(at32(ico, 30), 256u);
    EXPECT_EQ(at16(ico, 36), 24u);
    EXPECT_EQ(at32(ico, 38), 0u);
    EXPECT_EQ(at32(ico, 42), 128u * 384);
    for (std::size_t i = 46; i < 62; ++i) EXPECT_EQ(at8(ico, i), 0u) << i;

    const std::size_t colour = 62, mask = 62 + 128 * 384;
    // Bottom row first: pixel 0 of the first row is the picture's bottom-left, blue green red.
    EXPECT_EQ(ico.substr(colour, 3), "\x33\x22\x11");
    // Its mask row: 96 opaque pixels, then 32 transparent ones.
    EXPECT_EQ(ico.substr(mask, 16), std::string(12, '\0') + std::string(4, '\xFF'));
    // A transparent pixel's colour bytes are 0.
    EXPECT_EQ(ico.substr(colour + 3 * 100, 3), std::string(3, '\0'));
    EXPECT_EQ(ico.substr(colour + 3 * 95, 3), "\x33\x22\x11");
    // The white pixel at (64, 64), in stored row 127 - 64, is masked like the white background.
    const std::size_t row = 127 - 64;
    EXPECT_EQ(at8(ico, mask + row * 16 + 8), 0x80u);
    EXPECT_EQ(at8(ico, mask + row * 16 + 7), 0x00u);
    EXPECT_EQ(ico.substr(colour + row * 384 + 3 * 64, 3), std::string(3, '\0'));
}

TEST(BitmapToIco, RowPaddingForOddWidthsAndTheSizeLimit) {
    struct Case { int width; std::size_t colourRow, maskRow; };
    for (const Case c : {Case{20, 60, 4}, Case{33, 100, 8}, Case{1, 4, 4}, Case{255, 768, 32}}) {
        const std::string ico = icons::bitmapToIco(bmp(c.width, 3, [](int x, int) {
            return x % 3 == 0 ? 0xFFFFFFu : 0x0000FFu;
        })).value();
        EXPECT_EQ(ico.size(), 62 + 3 * c.colourRow + 3 * c.maskRow) << c.width;
        EXPECT_EQ(at32(ico, 42), 3 * c.colourRow) << c.width;
        // A partly filled mask byte is stored, and the pad bytes after it are 0.
        const std::size_t mask = 62 + 3 * c.colourRow;
        const std::size_t bytesOfBits = (static_cast<std::size_t>(c.width) + 7) / 8;
        EXPECT_EQ(at8(ico, mask) & 0x80u, 0x80u) << c.width;
        for (std::size_t i = bytesOfBits; i < c.maskRow; ++i) EXPECT_EQ(at8(ico, mask + i), 0u) << c.width;
        // Colour pad bytes are 0 and the next row starts right after them.
        for (std::size_t i = 3 * static_cast<std::size_t>(c.width); i < c.colourRow; ++i) EXPECT_EQ(at8(ico, 62 + i), 0u);
        if (c.width > 1) {
            EXPECT_EQ(ico.substr(62 + c.colourRow + 3, 3), std::string("\xFF\0\0", 3)) << c.width;
        }
    }
    EXPECT_FALSE(icons::bitmapToIco(bmp(256, 2, [](int, int) { return 0u; })));
    EXPECT_FALSE(icons::bitmapToIco(bmp(2, 256, [](int, int) { return 0u; })));
    EXPECT_FALSE(icons::bitmapToIco("not a bitmap"));
}

TEST(BitmapToIco, CursorHeaderAndAnotherTransparentColour) {
    const std::string cur = icons::bitmapToIco(bmp(4, 4, [](int x, int) { return x == 0 ? 0x00FF00u : 0xFFFFFFu; }),
                                               0x00FF00, true, 3, 0x102).value();
    EXPECT_EQ(at16(cur, 2), 2u);
    EXPECT_EQ(at16(cur, 10), 3u);
    EXPECT_EQ(at16(cur, 12), 2u);
    const std::size_t mask = 62 + 4 * 12;
    EXPECT_EQ(at8(cur, mask), 0x80u);
    EXPECT_EQ(cur.substr(62 + 3, 3), "\xFF\xFF\xFF");
}
