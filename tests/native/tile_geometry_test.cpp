#include "launcher/tile_geometry.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <algorithm>
#include <climits>

using namespace launcher::tile_geometry;

TEST(TileGeometry, TheElevenItemExample) {
    // tileSize 30, client height 240, widest category name 52, widest caption 70, 11 items.
    CategoryBar bar = layoutCategoryBar({40, 52, 12});
    EXPECT_EQ(bar.width, 68);
    ASSERT_EQ(bar.buttons.size(), 3u);
    EXPECT_EQ(bar.buttons[2].y, 40);
    EXPECT_EQ(bar.buttons[2].width, 68);

    std::vector<int> widths(11, 30);
    widths[4] = 70;
    Tiles t = layoutTiles(widths, 30, 240, bar.width);
    EXPECT_EQ(t.rows, 8);
    EXPECT_EQ(t.columnWidth, 116);
    for (int m = 0; m < 8; ++m) {
        EXPECT_EQ(t.tiles[m].caption.x, 98);
        EXPECT_EQ(t.tiles[m].caption.y, 30 * m);
        EXPECT_EQ(t.tiles[m].column, 1);
    }
    for (int m = 8; m < 11; ++m) {
        EXPECT_EQ(t.tiles[m].caption.x, 214);
        EXPECT_EQ(t.tiles[m].caption.y, 30 * (m - 8));
        EXPECT_EQ(t.tiles[m].column, 2);
    }
    // Icons sit one tile left of their captions, square.
    EXPECT_EQ(t.tiles[10].icon.x, 184);
    EXPECT_EQ(t.tiles[10].icon.y, 60);
    EXPECT_EQ(t.tiles[10].icon.width, 30);
    EXPECT_EQ(t.tiles[10].caption.width, 116);
    EXPECT_EQ(t.tiles[10].caption.height, 30);
}

TEST(TileGeometry, EmptyBarsAndShortClients) {
    CategoryBar none = layoutCategoryBar({});
    EXPECT_EQ(none.width, 16);
    EXPECT_TRUE(none.buttons.empty());
    // The first tile's icon starts at x = 16 when there are no categories.
    Tiles t = layoutTiles({10}, 30, 240, none.width);
    EXPECT_EQ(t.tiles[0].icon.x, 16);
    // Item 17 starts the third column with 8 rows.
    Tiles many = layoutTiles(std::vector<int>(17, 10), 30, 240, 16);
    EXPECT_EQ(many.tiles[16].column, 3);
    EXPECT_EQ(many.tiles[16].caption.y, 0);
    // A client lower than one tile still lays out, one tile per column.
    Tiles low = layoutTiles({10, 10, 10}, 30, 20, 16);
    EXPECT_EQ(low.rows, 1);
    EXPECT_EQ(low.tiles[2].column, 3);
    EXPECT_EQ(low.tiles[2].caption.y, 0);
}

// Only the tiles that show get controls: their boxes come without placing the others, and must be
// exactly those of the whole layout that lie inside the client area (at least partly, from the
// first column reaching into it to the last starting inside it).
TEST(TileGeometry, TheShownTilesAreTheWholeLayoutsInsideTheClient) {
    struct Case { const char* what; std::size_t count; int tile, clientWidth, clientHeight, bar, margin, dpi; };
    const Case cases[] = {
        {"the eleven-item example", 11, 30, 364, 240, 68, 0, 96},
        {"more columns than fit", 400, 30, 1184, 701, 80, 0, 96},
        {"a column cut by the right edge", 40, 30, 300, 240, 16, 0, 96},
        {"at 150 %", 500, 30, 1776, 1051, 120, 0, 144},
        {"a client lower than a tile", 9, 30, 500, 20, 16, 0, 96},
        {"a client of no height", 9, 30, 500, 0, 16, 0, 96},
        {"a client of no width", 9, 30, 0, 240, 16, 0, 96},
        {"columns left of the client", 300, 30, 400, 240, 16, -2000, 96},
        {"every column left of the client", 30, 30, 400, 240, 16, -100000, 96},
        {"no tiles", 0, 30, 400, 240, 16, 0, 96},
        {"a huge tile size", 5, INT_MAX, 1000, 240, 16, 0, 96},
        {"extreme numbers", 7, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MIN, 96},
        {"one row of 20,000 columns", 20000, 256, 1000, 10, 16, 0, 96},
    };
    for (const Case& c : cases) {
        std::vector<int> widths(c.count);
        int widest = 0;
        for (std::size_t i = 0; i < widths.size(); ++i) widest = std::max(widest, widths[i] = static_cast<int>((i * 37) % 90));
        const Tiles all = layoutTiles(widths, c.tile, c.clientHeight, c.bar, c.margin, c.dpi);
        std::vector<Tile> inside;
        std::size_t first = c.count;
        for (std::size_t i = 0; i < all.tiles.size(); ++i) {
            const Tile& t = all.tiles[i];
            const bool reaches = t.icon.x < c.clientWidth && t.caption.x + t.caption.width > 0 && t.caption.y < c.clientHeight;
            if (inside.empty() && !reaches) continue;
            if (t.icon.x >= c.clientWidth) break;
            if (inside.empty()) first = i;
            inside.push_back(t);
        }
        const ShownTiles shown = layoutShownTiles(c.count, widest, c.tile, c.clientWidth, c.clientHeight, c.bar, c.margin, c.dpi);
        EXPECT_EQ(shown.columnWidth, all.columnWidth) << c.what;
        EXPECT_EQ(shown.rows, all.rows) << c.what;
        EXPECT_EQ(shown.first, first) << c.what;
        ASSERT_EQ(shown.tiles.size(), inside.size()) << c.what;
        for (std::size_t i = 0; i < inside.size(); ++i) {
            const Tile &a = shown.tiles[i], &b = inside[i];
            EXPECT_TRUE(a.caption.x == b.caption.x && a.caption.y == b.caption.y && a.caption.width == b.caption.width &&
                        a.caption.height == b.caption.height && a.icon.x == b.icon.x && a.icon.y == b.icon.y &&
                        a.icon.width == b.icon.width && a.column == b.column)
                << c.what << ", tile " << first + i;
        }
    }
    // The eleven-item example in a client as wide as one column shows the first column alone.
    const ShownTiles one = layoutShownTiles(11, 70, 30, 98 + 116 - 30, 240, 68);
    EXPECT_EQ(one.tiles.size(), 8u);
}

TEST(TileGeometry, CategoryLabelSitsInTheBottomRightCorner) {
    Box b = placeCategoryLabel(60, 364, 229);
    EXPECT_EQ(b.x, 364 - 62);
    EXPECT_EQ(b.y, 229 - 16);
    EXPECT_EQ(b.width, 62);
}

TEST(TileGeometry, DesignedSizesScaleWithTheDpi) {
    // The eleven-item example at 150 % and 200 %: names and captions measured in a font of that
    // scale, the client 1.5 and 2 times as high; the tile size stays the stored 30.
    struct Case { int dpi, barWidth, step, tile, columnWidth, firstCaption, secondColumn, labelWidth; };
    for (const Case& c : {Case{144, 78 + 24, 30, 45, 105 + 45 + 24, 102 + 45, 102 + 45 + 174, 90 + 3},
                          Case{192, 104 + 32, 40, 60, 140 + 60 + 32, 136 + 60, 136 + 60 + 232, 120 + 4}}) {
        const int k2 = c.dpi / 48;  // twice the scale
        CategoryBar bar = layoutCategoryBar({40 * k2 / 2, 52 * k2 / 2, 12 * k2 / 2}, 0, c.step, c.dpi);
        EXPECT_EQ(bar.width, c.barWidth) << c.dpi;
        EXPECT_EQ(bar.buttons[2].y, 2 * c.step) << c.dpi;
        std::vector<int> widths(11, 30 * k2 / 2);
        widths[4] = 70 * k2 / 2;
        Tiles t = layoutTiles(widths, 30, 240 * k2 / 2, bar.width, 0, c.dpi);
        EXPECT_EQ(t.rows, 8) << c.dpi;
        EXPECT_EQ(t.columnWidth, c.columnWidth) << c.dpi;
        EXPECT_EQ(t.tiles[0].caption.x, c.firstCaption) << c.dpi;
        EXPECT_EQ(t.tiles[8].caption.x, c.secondColumn) << c.dpi;
        EXPECT_EQ(t.tiles[10].caption.y, 2 * c.tile) << c.dpi;
        EXPECT_EQ(t.tiles[10].icon.width, c.tile) << c.dpi;
        EXPECT_EQ(placeCategoryLabel(60 * k2 / 2, 728, 458, 24, c.dpi).width, c.labelWidth) << c.dpi;
    }
    // At 125 % the 20-pixel step is 25 and the 16-pixel padding 20.
    CategoryBar bar = layoutCategoryBar({50, 50}, 0, 25, 120);
    EXPECT_EQ(bar.width, 70);
    EXPECT_EQ(bar.buttons[1].y, 25);
}

TEST(TruncateCaption, BytesOnWholeCharacters) {
    struct Case { std::string text; int limit; std::string want; };
    const Case cases[] = {
        {"abcdefghi", 10, "abcdefghi"},                 // nine letters stay
        {"abcdefghij", 10, "abcdefghi..."},             // exactly the limit is shortened
        {"记事本记事本", 10, "记事本记..."},            // 12 bytes: four characters (8 bytes) kept
        {"a记事本记事", 10, "a记事本记..."},            // 9 bytes kept: the fifth character would reach 11
        {"abcdefgh\r\nz", 10, "abcdefgh..."},          // CR LF is one unit: never cut between them
        {"abc", 0, ""},                                 // limit 0 or less: empty (0 is read as 10 by the caller)
        {"abc", -3, ""},
        {"", -3, ""},
        {"", 10, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(truncateCaption(c.text, c.limit), c.want) << c.text << " " << c.limit;
    EXPECT_EQ(effectiveCaptionLimit(0), 10);
    EXPECT_EQ(effectiveCaptionLimit(-2), -2);
}

// Numbers from files and from the system at the ends of their range: under the undefined-behaviour
// sanitizer any overflow or division by zero fails the test.
TEST(TileGeometry, ExtremeNumbersNeitherOverflowNorDivideByZero) {
    const int extremes[] = {INT_MIN, -1, 0, 1, 30, INT_MAX};
    for (int tile : extremes)
        for (int height : extremes)
            for (int bar : extremes)
                for (int margin : extremes) {
                    Tiles t = layoutTiles({INT_MAX, INT_MIN, 10, 10, 10}, tile, height, bar, margin);
                    ASSERT_EQ(t.tiles.size(), 5u);
                    EXPECT_GE(t.rows, 1);
                    EXPECT_GT(t.columnWidth, 0);
                    for (std::size_t i = 1; i < t.tiles.size(); ++i) {
                        EXPECT_GE(t.tiles[i].caption.x, t.tiles[i - 1].caption.x);
                        EXPECT_GT(t.tiles[i].icon.width, 0);
                        EXPECT_EQ(t.tiles[i].caption.x - t.tiles[i].icon.x, t.tiles[i].icon.width);
                    }
                    CategoryBar b = layoutCategoryBar({INT_MAX, INT_MIN}, margin, height);
                    EXPECT_GT(b.width, 0);
                    Box label = placeCategoryLabel(bar, tile, height, margin);
                    EXPECT_GE(label.width, 2);
                }
    // The icon size 2147483647 typed in the box: the columns stay apart and to the right.
    Tiles huge = layoutTiles({10, 10}, INT_MAX, 240, 16);
    EXPECT_GT(huge.columnWidth, 0);
    EXPECT_GT(huge.tiles[1].caption.x, huge.tiles[0].caption.x);
    // A hundred thousand items in one row of columns stay in order.
    Tiles many = layoutTiles(std::vector<int>(100000, 2000), 256, 10, 16);
    EXPECT_EQ(many.tiles.back().column, 100000);
    EXPECT_GT(many.tiles.back().caption.x, many.tiles[99998].caption.x);
}

// A 20 MB name: shortening reads only the bytes it keeps. The name lies in memory that cannot be
// read past its first page, so a walk over the whole name would fault.
TEST(TruncateCaption, ReadsOnlyAsFarAsTheLimit) {
    const std::size_t page = 4096, length = 20u << 20;
    void* area = mmap(nullptr, length, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(area, MAP_FAILED);
    ASSERT_EQ(mprotect(area, page, PROT_READ | PROT_WRITE), 0);
    char* name = static_cast<char*>(area);
    for (std::size_t i = 0; i < page; i += 2) { name[i] = '\xBC'; name[i + 1] = '\xC7'; }  // 记记记...
    const std::string_view whole(name, length);
    EXPECT_EQ(truncateCaption(whole, 10), "\xBC\xC7\xBC\xC7\xBC\xC7\xBC\xC7...");
    EXPECT_EQ(truncateCaption(whole, 11).size(), 10u + 3u);
    munmap(area, length);
}
