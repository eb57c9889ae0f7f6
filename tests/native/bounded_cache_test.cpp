// The icon pictures' cache keeps within its budget by forgetting the least recently used.
#include "platform/bounded_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Cache = platform::BoundedCache<std::string, int>;

std::vector<std::string> held(Cache& c, const std::vector<std::string>& keys) {
    std::vector<std::string> found;
    for (const std::string& k : keys)
        if (c.find(k)) found.push_back(k);
    return found;
}

}  // namespace

TEST(BoundedCache, ForgetsTheLeastRecentlyUsedToStayWithinItsBudget) {
    Cache c(100);
    c.put("a", 1, 40);
    c.put("b", 2, 40);
    ASSERT_NE(c.find("a"), nullptr);  // a is now used more recently than b
    c.put("c", 3, 40);                // 120 > 100: b goes
    EXPECT_EQ(c.heldSize(), 80u);
    EXPECT_EQ(held(c, {"a", "b", "c"}), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(*c.find("c"), 3);

    // Replacing a key counts its new size once.
    c.put("a", 9, 10);
    EXPECT_EQ(c.heldSize(), 50u);
    EXPECT_EQ(*c.find("a"), 9);

    // One value larger than the whole budget stays alone, as the newest.
    c.put("big", 4, 500);
    EXPECT_EQ(c.count(), 1u);
    EXPECT_EQ(c.heldSize(), 500u);
    c.put("d", 5, 1);
    EXPECT_EQ(held(c, {"big", "d"}), (std::vector<std::string>{"d"}));

    c.clear();
    EXPECT_EQ(c.count(), 0u);
    EXPECT_EQ(c.heldSize(), 0u);
    EXPECT_EQ(c.find("d"), nullptr);
}
