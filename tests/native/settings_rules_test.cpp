#include "app/settings_rules.h"

#include <gtest/gtest.h>

TEST(SettingsRules, GeometryTakesOnlyTheStoredParts) {
    settings::Rect designed{50, 50, 380, 268};
    auto only = settings::restoredGeometry(designed, "", "", "500", "");
    EXPECT_EQ(only.left, 50); EXPECT_EQ(only.top, 50); EXPECT_EQ(only.width, 500); EXPECT_EQ(only.height, 268);
    auto all = settings::restoredGeometry(designed, "-20", "3000", "200", "100");
    EXPECT_EQ(all.left, -20); EXPECT_EQ(all.top, 3000); EXPECT_EQ(all.width, 200); EXPECT_EQ(all.height, 100);
}

TEST(SettingsRules, TileSizeNeverReachesTheLayoutAsZeroOrLess) {
    EXPECT_EQ(settings::tileSizeFromSetting("", 30), 30);
    EXPECT_EQ(settings::tileSizeFromSetting("48", 30), 48);
    EXPECT_EQ(settings::tileSizeFromSetting("0", 48), 30);
    EXPECT_EQ(settings::tileSizeFromSetting("-5", 48), 30);
    EXPECT_EQ(settings::tileSizeFromSetting("big", 48), 30);
    EXPECT_EQ(settings::captionLimitFromSetting(""), 10);
    EXPECT_EQ(settings::captionLimitFromSetting("6"), 6);
    EXPECT_EQ(settings::captionLimitFromSetting("x"), 0);
    EXPECT_EQ(settings::iconSizeToStore(""), "30");
    EXPECT_EQ(settings::iconSizeToStore(" 40"), " 40");
}
