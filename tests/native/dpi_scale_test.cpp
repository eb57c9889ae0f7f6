// Designed sizes in device pixels at the common display scales, and stored values that survive
// being shown and saved again at any of them.
#include "platform/dpi_scale.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

constexpr int kDpis[] = {96, 120, 144, 168, 192, 288};
constexpr int kSizes[] = {0, 1, 2, 30, 104, 268};
// kScaled[dpi][size]: worked out by hand, halves rounded away from zero.
constexpr int kScaled[6][6] = {
    {0, 1, 2, 30, 104, 268},  // 100 %
    {0, 1, 3, 38, 130, 335},  // 125 %: 2.5 -> 3, 37.5 -> 38
    {0, 2, 3, 45, 156, 402},  // 150 %: 1.5 -> 2
    {0, 2, 4, 53, 182, 469},  // 175 %: 1.75 -> 2, 3.5 -> 4, 52.5 -> 53
    {0, 2, 4, 60, 208, 536},  // 200 %
    {0, 3, 6, 90, 312, 804},  // 300 %
};

}  // namespace

TEST(DpiScale, DesignedSizesAtEachScaleAndNegativePositionsMirrored) {
    for (int d = 0; d < 6; ++d)
        for (int s = 0; s < 6; ++s) {
            EXPECT_EQ(platform::dpi::scaled(kSizes[s], kDpis[d]), kScaled[d][s]) << kSizes[s] << " at " << kDpis[d];
            // A window tucked at the left edge lies at a negative position.
            EXPECT_EQ(platform::dpi::scaled(-kSizes[s], kDpis[d]), -kScaled[d][s]) << -kSizes[s] << " at " << kDpis[d];
            EXPECT_EQ(platform::dpi::unscaled(kScaled[d][s], kDpis[d]), kSizes[s]) << kScaled[d][s] << " at " << kDpis[d];
        }
    // A window 380 wide tucked leaving 2 pixels, at 150 %: 3 - 570 on screen, 2 - 380 stored.
    EXPECT_EQ(platform::dpi::scaled(-378, 144), -567);
    EXPECT_EQ(platform::dpi::unscaled(-567, 144), -378);
    EXPECT_EQ(platform::dpi::unscaled(-5, 120), -4);  // -4 exactly
    EXPECT_EQ(platform::dpi::unscaled(-3, 144), -2);  // -2 exactly
    EXPECT_EQ(platform::dpi::unscaled(5, 192), 3);    // 2.5 -> 3
    EXPECT_EQ(platform::dpi::unscaled(-5, 192), -3);
}

TEST(DpiScale, StoredValuesNeverDriftThroughRepeatedSaves) {
    for (int d : {72, 96, 97, 120, 143, 144, 168, 192, 240, 288, 480}) {
        for (int stored = -3000; stored <= 3000; ++stored) {
            int value = stored;
            // Read (stored -> device), shown, saved (device -> stored), five times over.
            const int firstSave = platform::dpi::unscaled(platform::dpi::scaled(value, d), d);
            for (int save = 0; save < 5; ++save) value = platform::dpi::unscaled(platform::dpi::scaled(value, d), d);
            ASSERT_EQ(value, firstSave) << stored << " at " << d;
            if (d >= 96) {
                ASSERT_EQ(firstSave, stored) << stored << " at " << d;
            }
            // And a device value saved and read again lands on the same pixel.
            const int device = stored;
            const int again = platform::dpi::scaled(platform::dpi::unscaled(device, d), d);
            if (d <= 96) {
                ASSERT_EQ(again, device) << device << " at " << d;
            }
            ASSERT_EQ(platform::dpi::scaled(platform::dpi::unscaled(again, d), d), again) << device << " at " << d;
        }
    }
}

TEST(DpiScale, NoDpiMeansTheDesignedOneAndExtremesSaturate) {
    for (int d : {0, -1, INT_MIN}) {
        EXPECT_EQ(platform::dpi::scaled(30, d), 30);
        EXPECT_EQ(platform::dpi::unscaled(30, d), 30);
    }
    EXPECT_EQ(platform::dpi::sane(INT_MAX), platform::dpi::kMaxDpi);
    EXPECT_EQ(platform::dpi::scaled(INT_MAX, 192), INT_MAX);
    EXPECT_EQ(platform::dpi::scaled(INT_MIN, 192), INT_MIN);
    EXPECT_EQ(platform::dpi::scaled(INT_MAX, INT_MAX), INT_MAX);
    EXPECT_EQ(platform::dpi::unscaled(INT_MIN, 1), INT_MIN);
    EXPECT_EQ(platform::dpi::unscaled(INT_MAX, INT_MAX), INT_MAX / 64 + 1);  // 33554431.98 rounds up
}
