/*
 * Checks the Run value made for a path: it is the path in double quotes. A value matches only that
 * exact path, quoted or bare, while differing case, another drive, added arguments, a missing
 * closing quote or an empty value do not.
 */
#include "shell/autostart_rules.h"

#include <gtest/gtest.h>

TEST(AutostartRules, TheQuotedAndTheBarePathCountAnotherPathDoesNot) {
    const std::string path = "C:\\Program Files\\工具\\Tessarin.exe";
    EXPECT_EQ(shell::autostart_rules::runValueFor(path), "\"C:\\Program Files\\工具\\Tessarin.exe\"");
    EXPECT_TRUE(shell::autostart_rules::runValueMatches(shell::autostart_rules::runValueFor(path), path));
    EXPECT_TRUE(shell::autostart_rules::runValueMatches(path, path));
    for (const char* other : {"", "C:\\Program Files\\工具\\tessarin.exe", "D:\\Tessarin.exe",
                              "\"C:\\Program Files\\工具\\Tessarin.exe\" -x", "\"C:\\Program Files\\工具\\Tessarin.exe"})
        EXPECT_FALSE(shell::autostart_rules::runValueMatches(other, path)) << other;
    // An empty value matches nothing, not even an empty path.
    EXPECT_FALSE(shell::autostart_rules::runValueMatches("", ""));
}
