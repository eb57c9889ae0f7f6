/*
 * Tests which file names are recognised as temporaries left by an atomic write, so only those are
 * taken as the program's own.
 */
#include "platform/temporary_names.h"

#include <gtest/gtest.h>

#include <string>

TEST(TemporaryNames, OnlyTheNamesAnAtomicWriteMakes) {
    struct Case { std::string name; bool own; };
    // Accepted names end in two dot-separated decimals, each at most 4294967295 with no leading
    // zero, then a lower-case .tmp, after a non-empty base such as data.s.
    const Case cases[] = {
        {"data.s.212.1.tmp", true},
        {"其他.tr2.220.0.tmp", true},
        {"0123456789abcdef0123456789abcdef.ico.4294967295.4294967295.tmp", true},
        {"a.b.c.7.8.tmp", true},
        {"a.tmp", false},
        {"a.1.tmp", false},
        {"a.x.1.tmp", false},
        {"a.1.x.tmp", false},
        {".1.2.tmp", false},
        {"a..2.tmp", false},
        {"a.1..tmp", false},
        {"a.01.2.tmp", false},
        {"a.1.4294967296.tmp", false},
        {"a.1.99999999999.tmp", false},
        {"a.1.2.TMP", false},
        {"a.1.2.tmp.bak", false},
        {"a.-1.2.tmp", false},
        {"a.1.2", false},
        {"data.s", false},
        {"", false},
        {".tmp", false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::temporary_names::isOwnTemporaryName(c.name), c.own) << c.name;
}
