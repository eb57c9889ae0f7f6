// The rules of data\backup\: which folder names are snapshots, which are kept, what the restore
// menu shows, the icon list that no line of can reach outside its folders, and when a deleted
// file may go.
#include "catalogue/backup_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace backup = catalogue::backup;
using Names = std::vector<std::string>;

// A snapshot name is a real calendar day written YYYY-MM-DD, with an optional _HHMMSS time.
// Out-of-range fields, unpadded parts, any extra character or suffix, a leading sign and
// parent-folder forms are refused, while a leap day such as 2024-02-29 is accepted.
TEST(BackupRules, SnapshotNamesAreDatesAndNothingElse) {
    EXPECT_EQ(backup::dayName({2026, 3, 7, 9, 5, 1}), "2026-03-07");
    EXPECT_EQ(backup::timedName({2026, 3, 7, 9, 5, 1}), "2026-03-07_090501");
    for (const char* name : {"2026-12-13", "2024-02-29", "2026-12-13_235959", "0001-01-01"})
        EXPECT_TRUE(backup::isSnapshotName(name)) << name;
    for (const char* name : {"icons", "deleted", "2026-13-01", "2026-02-29", "2026-12-32", "2026-12-00", "2026-1-13", "2026-12-13 ",
                             "2026-12-13_246000", "2026-12-13_1200", "2026-12-13.tr2", "..", "2026-12-13\\..", "+026-12-13",
                             "~2026-12-13", ""})
        EXPECT_FALSE(backup::isSnapshotName(name)) << name;
    // Days count across months and years.
    EXPECT_EQ(*backup::dayNumber("2026-03-01") - *backup::dayNumber("2026-02-28"), 1);
    // 2024 is a leap year, so from 28 February to 1 March is two days.
    EXPECT_EQ(*backup::dayNumber("2024-03-01") - *backup::dayNumber("2024-02-28"), 2);
    EXPECT_EQ(*backup::dayNumber("2027-01-01") - *backup::dayNumber("2026-12-31"), 1);
    EXPECT_FALSE(backup::dayNumber("2026-12-13_101010").has_value());  // a timed name only when asked
    // With the second argument true, the time part is ignored and the name counts as its day.
    EXPECT_EQ(backup::dayNumber("2026-12-13_101010", true), backup::dayNumber("2026-12-13"));
}

TEST(BackupRules, TheTenNewestSnapshotsStayAndTodaysAlways) {
    struct Case {
        const char* what;
        Names names;
        std::string today;
        Names pruned;
        std::size_t keep = backup::kSnapshotsKept;
    };
    Names twelve;
    // Twelve January days with ten kept: the two oldest go, listed newest first.
    for (int d = 1; d <= 12; ++d) twelve.push_back(backup::dayName({2026, 1, d}));
    Names aheadOfToday = {"2026-01-05"};
    // There are eleven snapshots and ten places. Plain pruning would drop 2026-01-05 as the
    // oldest, but it is today, so it stays and 2030-01-01 goes instead.
    for (int d = 1; d <= 10; ++d) aheadOfToday.push_back(backup::dayName({2030, 1, d}));
    const std::vector<Case> cases = {
        {"twelve days", twelve, "2026-01-12", {"2026-01-02", "2026-01-01"}},
        {"ten days", Names(twelve.begin(), twelve.begin() + 10), "2026-01-10", {}},
        {"a timed snapshot counts and sorts after its day's",
         {"2026-01-01", "2026-01-01_120000", "2026-01-02"},
         "2026-01-02",
         {"2026-01-01"},
         2},
        {"other folders are never touched", {"icons", "deleted", "notes", "2026-01-01", "~2026-01-01"}, "2026-01-01", {}},
        // A clock set back leaves dates ahead of today: today's snapshot stays all the same.
        {"dates ahead of today", aheadOfToday, "2026-01-05", {"2030-01-01"}},
    };
    for (const Case& c : cases) EXPECT_EQ(backup::snapshotsToPrune(c.names, c.today, c.keep), c.pruned) << c.what;
    // Names that are not snapshots are dropped, and a timed snapshot sorts ahead of the plain one
    // of its day.
    EXPECT_EQ(backup::newestFirst({"icons", "2026-01-01", "2026-01-02_080000", "2026-01-02", "x"}),
              (Names{"2026-01-02_080000", "2026-01-02", "2026-01-01"}));
}

TEST(BackupRules, DeletedFilesStayThirtyDays) {
    const Names names = {"2026-01-01", "2026-01-30", "2026-01-31", "2026-02-10", "icons", "2026-02-31"};
    // From 2026-03-02, 2026-01-30 is 31 days old and goes, while 2026-01-31 is 30 days old and
    // stays; icons and the impossible 2026-02-31 are ignored.
    EXPECT_EQ(backup::deletedToPrune(names, "2026-03-02"), (Names{"2026-01-01", "2026-01-30"}));
    EXPECT_EQ(backup::deletedToPrune(names, "2026-01-31"), (Names{}));
    // A today that is not a valid day prunes nothing.
    EXPECT_EQ(backup::deletedToPrune(names, "not a day"), (Names{}));
}

TEST(BackupRules, TheRestoreMenuShowsDatesAndTimes) {
    EXPECT_EQ(backup::menuLabel("2026-12-13"), "2026-12-13");
    // A timed name is shown as the date, a space, the time with colons and a fixed suffix.
    EXPECT_EQ(backup::menuLabel("2026-12-13_153012"), "2026-12-13 15:30:12（恢复前）");
}

TEST(BackupRules, TheIconListReadsBackAndKeepsEveryLineInItsFolders) {
    const backup::IconList list = {{"0123456789abcdef0123456789abcdef.ico", "ffffffffffffffffffffffffffffffff.ico"},
                                   {"made1.bmp", "00000000000000000000000000000000.bmp"}};
    EXPECT_EQ(backup::parseIconList(backup::formatIconList(list)), list);
    const std::string hostile =
        "..\\..\\victim.ico|aaaa.ico\r\n"
        "a.ico|..\\..\\..\\victim.ico\r\n"
        "C:\\windows\\x.ico|b.ico\n"
        "data.s|c.ico\n"
        "d.ico|工具.tr2\n"
        "no bar at all\n"
        "e.ico|f.ico|g.ico\n"
        "h.ico|i.ico";  // the last line needs no line end
    // Only the last line survives. Parent or absolute paths, non-icon names, a line without a bar
    // and a line with two bars are all dropped.
    EXPECT_EQ(backup::parseIconList(hostile), (backup::IconList{{"h.ico", "i.ico"}}));
    // The result takes the first argument as its stem and the second's extension in lower case.
    EXPECT_EQ(backup::keptIconName("00ff", "Made1.BMP"), "00ff.bmp");
}

TEST(BackupRules, AFreeNameInAFolder) {
    std::set<std::string> taken = {"a.ico", "a (2).ico", "工具.tr2", "x"};
    auto isTaken = [&](const std::string& n) { return taken.count(n) != 0; };
    EXPECT_EQ(backup::freeName("b.ico", isTaken), "b.ico");
    // Both a.ico and a (2).ico are taken, so the counter goes on to 3; the number goes before the
    // extension, or at the end when there is none.
    EXPECT_EQ(backup::freeName("a.ico", isTaken), "a (3).ico");
    EXPECT_EQ(backup::freeName("工具.tr2", isTaken), "工具 (2).tr2");
    EXPECT_EQ(backup::freeName("x", isTaken), "x (2)");
}
