/*
 * Drives fadeStep from kFullLevel, feeding back each returned level, and checks its ten alphas,
 * their half-second total and that a spent level gives zero.
 */
#include "launcher/toast_fade.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ToastFade, TenTicksFromFullToGone) {
    std::vector<int> alphas;
    int level = launcher::toast::kFullLevel;
    // Twenty is a cap so that a fade which never reports finished still ends the loop.
    for (int tick = 1; tick <= 20; ++tick) {
        launcher::toast::FadeStep s = launcher::toast::fadeStep(level);
        alphas.push_back(s.alpha);
        level = s.level;
        if (s.finished) break;
    }
    EXPECT_EQ(alphas, (std::vector<int>{229, 204, 178, 153, 127, 102, 76, 51, 25, 0}));
    EXPECT_EQ(alphas.size() * launcher::toast::kTickMilliseconds, 500u);
    // A level that was already spent never gives a negative opacity.
    EXPECT_EQ(launcher::toast::fadeStep(5).alpha, 0);
    EXPECT_TRUE(launcher::toast::fadeStep(5).finished);
}
