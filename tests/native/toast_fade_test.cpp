#include "launcher/toast_fade.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ToastFade, TenTicksFromFullToGone) {
    std::vector<int> alphas;
    int level = toast::kFullLevel;
    for (int tick = 1; tick <= 20; ++tick) {
        toast::FadeStep s = toast::fadeStep(level);
        alphas.push_back(s.alpha);
        level = s.level;
        if (s.finished) break;
    }
    EXPECT_EQ(alphas, (std::vector<int>{229, 204, 178, 153, 127, 102, 76, 51, 25, 0}));
    EXPECT_EQ(alphas.size() * toast::kTickMilliseconds, 500u);
    // A level that was already spent never gives a negative opacity.
    EXPECT_EQ(toast::fadeStep(5).alpha, 0);
    EXPECT_TRUE(toast::fadeStep(5).finished);
}
