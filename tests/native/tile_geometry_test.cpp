#include "launcher/tile_geometry.h"

#include <gtest/gtest.h>

using namespace tile_geometry;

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

TEST(TileGeometry, CategoryLabelSitsInTheBottomRightCorner) {
    Box b = placeCategoryLabel(60, 364, 229);
    EXPECT_EQ(b.x, 364 - 62);
    EXPECT_EQ(b.y, 229 - 16);
    EXPECT_EQ(b.width, 62);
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
