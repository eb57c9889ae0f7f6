/*
 * This test feeds shell::os_version::Facts into baseName and checks the display name it builds
 * from the version numbers, the workstation flag, edition flags and the product name. It then
 * checks needsMessageFilter, which decides from that name alone whether a message filter is
 * needed. An unknown version number gives an empty name, and an unknown product gives a failure
 * message that includes the version.
 */
#include "shell/os_version.h"

#include <gtest/gtest.h>

using shell::os_version::Facts;

TEST(OsVersion, BaseNamesAndTheMessageFilter) {
    struct Case { Facts facts; std::string name; bool filter; };
    auto facts = [](unsigned major, unsigned minor, bool ws) { Facts f; f.major = major; f.minor = minor; f.workstation = ws; return f; };
    Facts xp64 = facts(5, 2, true); xp64.amd64 = true;
    Facts r2 = facts(5, 2, false); r2.serverR2 = true;
    Facts storage = facts(5, 2, false); storage.suiteMask = 0x2000;
    // For a 10.0 server, the product name is shown as it is.
    Facts server10 = facts(10, 0, false); server10.productName = "Windows Server 2019 Datacenter";
    Facts unknown = facts(6, 1, true); unknown.productKnown = false;
    const Case cases[] = {
        {facts(10, 0, true), "Windows 10", true},
        {server10, "Windows Server 2019 Datacenter", true},
        {facts(6, 1, true), "Windows 7", true},
        {facts(6, 0, false), "Windows Server 2008", true},
        {facts(5, 1, true), "Windows XP", false},
        {xp64, "Windows XP Professional x64 Edition", false},
        {r2, "Windows Server 2003 R2, ", true},
        {storage, "Windows Storage Server 2003", true},
        {facts(5, 2, false), "Windows Server 2003, ", true},
        {facts(5, 0, true), "Windows 2000", true},
        {facts(10, 1, true), "", true},
        {unknown, "获取失败，请检查版本:6.1", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shell::os_version::baseName(c.facts), c.name);
        // Among these cases, only the two XP names give false, and an empty name still gives true.
        EXPECT_EQ(shell::os_version::needsMessageFilter(shell::os_version::baseName(c.facts)), c.filter) << c.name;
    }
}
