#include "catalogue/use_counts.h"

#include <gtest/gtest.h>

#include "launcher/search_match.h"

using catalogue::use_counts::Counts;
using catalogue::use_counts::Key;
using catalogue::use_counts::Use;
namespace use_counts = catalogue::use_counts;

namespace {

constexpr std::int64_t kDay = 24 * 60 * 60;
constexpr std::int64_t kNow = 1'750'000'000;  // June 2025

const Key kCalc{"C:\\Windows\\System32\\calc.exe", ""};
const Key kNotepad{"C:\\Windows\\System32\\notepad.exe", ""};
const Key kNotes{"C:\\Windows\\System32\\notepad.exe", "D:\\notes.txt"};

}  // namespace

TEST(UseCounts, StartsHalveEveryThirtyDays) {
    Counts counts;
    use_counts::countStart(counts, kCalc, kNow);
    struct Case { std::int64_t at; double want; };
    const Case cases[] = {
        {kNow, 1.0},
        {kNow + 30 * kDay, 0.5},
        {kNow + 60 * kDay, 0.25},
        {kNow + 15 * kDay, 0.7071},
        {kNow - 10 * kDay, 1.0},  // a clock set back does not make a count grow
    };
    for (const auto& c : cases) EXPECT_NEAR(use_counts::weight(counts, kCalc, c.at), c.want, 1e-3) << c.at - kNow;
    EXPECT_EQ(use_counts::weight(counts, kNotepad, kNow), 0);

    // A second start 30 days later adds one to what is left of the first.
    use_counts::countStart(counts, kCalc, kNow + 30 * kDay);
    EXPECT_NEAR(use_counts::weight(counts, kCalc, kNow + 30 * kDay), 1.5, 1e-3);
    EXPECT_NEAR(use_counts::weight(counts, kCalc, kNow + 60 * kDay), 0.75, 1e-3);
    // A start with the clock set back counts one more, as of the later time.
    use_counts::countStart(counts, kCalc, kNow);
    EXPECT_NEAR(use_counts::weight(counts, kCalc, kNow + 30 * kDay), 2.5, 1e-3);
}

// Keys are the target and the arguments: other arguments are another item; forgetting one leaves
// the others; keepOnly keeps the counts of the items that are there.
TEST(UseCounts, ForgetAndKeepOnly) {
    Counts counts;
    for (const Key& k : {kCalc, kNotepad, kNotes}) use_counts::countStart(counts, k, kNow);
    use_counts::countStart(counts, kNotes, kNow);
    EXPECT_NEAR(use_counts::weight(counts, kNotes, kNow), 2.0, 1e-9);
    EXPECT_NEAR(use_counts::weight(counts, kNotepad, kNow), 1.0, 1e-9);

    use_counts::forget(counts, kNotepad);
    EXPECT_EQ(use_counts::weight(counts, kNotepad, kNow), 0);
    EXPECT_EQ(counts.size(), 2u);

    use_counts::keepOnly(counts, {kNotes, kNotepad});
    EXPECT_EQ(counts.size(), 1u);
    EXPECT_NEAR(use_counts::weight(counts, kNotes, kNow), 2.0, 1e-9);
}

// A count that has faded to nothing goes at the next start; a full file gives up its faintest.
TEST(UseCounts, FadedAndFaintestGiveWay) {
    Counts counts;
    use_counts::countStart(counts, kCalc, kNow);
    use_counts::countStart(counts, kNotepad, kNow + 100 * kDay);
    EXPECT_EQ(counts.size(), 2u);  // 1/10 of a start is left of calc
    use_counts::countStart(counts, kNotepad, kNow + 210 * kDay);
    EXPECT_EQ(counts.size(), 1u);  // 1/128 of a start is not
    EXPECT_EQ(counts.count(kNotepad), 1u);

    Counts full;
    for (std::size_t i = 0; i < use_counts::kMostItems; ++i)
        full[{"C:\\p" + std::to_string(i) + ".exe", ""}] = Use{i == 7 ? 500u : 2000u, kNow};
    use_counts::countStart(full, kCalc, kNow);
    EXPECT_EQ(full.size(), use_counts::kMostItems);
    EXPECT_EQ(full.count({"C:\\p7.exe", ""}), 0u);
    EXPECT_NEAR(use_counts::weight(full, kCalc, kNow), 1.0, 1e-9);

    // A key longer than the file can hold is not counted.
    Counts none;
    use_counts::countStart(none, {std::string(use_counts::kLongestText + 1, 'x'), ""}, kNow);
    EXPECT_TRUE(none.empty());
}

// What a person starts rises above the items of its rank, by how much and how lately, but never
// above a better rank.
TEST(UseCounts, WeightsOrderTheResultsOfARank) {
    const Key clip{"D:\\clip.exe", ""}, shot{"D:\\shot.exe", ""}, notebook{"D:\\jsb\\jsb.exe", ""},
        calculator{"##APP##tools\\calc.exe", ""}, jet{"D:\\jb.exe", ""}, clock{"D:\\clock.exe", "/alarm"};
    Counts counts;
    for (int i = 0; i < 5; ++i) use_counts::countStart(counts, shot, kNow - 120 * kDay);       // 0.31 now
    use_counts::countStart(counts, notebook, kNow - kDay);                                      // 0.98 now
    for (int i = 0; i < 3; ++i) use_counts::countStart(counts, calculator, kNow - 20 * kDay);  // 1.89 now
    for (int i = 0; i < 9; ++i) use_counts::countStart(counts, clock, kNow);
    const std::vector<std::pair<std::string, Key>> items = {
        {"剪贴板", clip}, {"截图", shot}, {"记事本", notebook}, {"计算器", calculator}, {"JetBrains", jet}, {"闹钟", clock}};
    std::vector<launcher::search::Row> rows;
    for (std::size_t i = 0; i < items.size(); ++i)
        rows.push_back({1, static_cast<int>(i) + 1, items[i].first, items[i].second.target,
                        use_counts::weight(counts, items[i].second, kNow)});
    std::vector<std::string> order;
    for (const launcher::search::Hit& h : launcher::search::SearchIndex(rows).find("j"))
        order.push_back(items[static_cast<std::size_t>(h.item - 1)].first);
    // JetBrains is a name prefix; 闹钟 (clock) does not start with j, however much it is used.
    EXPECT_EQ(order, (std::vector<std::string>{"JetBrains", "计算器", "记事本", "截图", "剪贴板"}));
}

TEST(UseCounts, FileText) {
    Counts counts;
    counts[{"##APP##乗\\園@.exe", "-a\t\"100%\"\r\n"}] = Use{2750, kNow};
    counts[{"", ""}] = Use{1, 0};
    const std::string text = "0.001\t0\t\t\r\n"
                             "2.750\t1750000000\t##APP##乗\\園@.exe\t-a%09\"100%25\"%0D%0A\r\n";
    EXPECT_EQ(use_counts::format(counts), text);
    EXPECT_EQ(use_counts::parse(text), counts);
}

// Damaged and hostile files: every good line is read, every other line left out.
TEST(UseCounts, DamagedFilesGiveTheGoodLines) {
    const std::string good = "1.000\t1750000000\tC:\\a.exe\t\r\n";
    const Counts goodCounts{{{"C:\\a.exe", ""}, Use{1000, 1750000000}}};
    struct Case { std::string name, text; Counts want; };
    const Case cases[] = {
        {"empty", "", {}},
        {"only line ends", "\r\n\n\r\n", {}},
        {"not a counts file", "[设置]\r\n热键=Ctrl+K\r\n", {}},
        {"binary", std::string("\0\xFF\x81\t\t\t", 6), {}},
        {"a line ending in LF alone", "1.000\t1750000000\tC:\\a.exe\t\n", goodCounts},
        {"no line end at the end", "1.000\t1750000000\tC:\\a.exe\t", goodCounts},
        {"cut short", good + "2.500\t17500", goodCounts},
        {"too few fields", "2.000\t1750000000\tC:\\b.exe\r\n" + good, goodCounts},
        {"a tab too many", good + "2.000\t1750000000\tC:\\b.exe\t\t\r\n", goodCounts},
        {"no decimals", good + "2\t1750000000\tC:\\b.exe\t\r\n", goodCounts},
        {"two decimals", good + "2.50\t1750000000\tC:\\b.exe\t\r\n", goodCounts},
        {"a negative count", good + "-2.000\t1750000000\tC:\\b.exe\t\r\n", goodCounts},
        {"a zero count", good + "0.000\t1750000000\tC:\\b.exe\t\r\n", goodCounts},
        {"too many starts", good + "1000000.001\t1750000000\tC:\\b.exe\t\r\n", goodCounts},
        {"a huge number", good + "99999999999999999999.000\t1750000000\tC:\\b.exe\t\r\n", goodCounts},
        {"a negative time", good + "2.000\t-1\tC:\\b.exe\t\r\n", goodCounts},
        {"a time past the year 3000", good + "2.000\t32503680001\tC:\\b.exe\t\r\n", goodCounts},
        {"a bad escape", good + "2.000\t1750000000\tC:\\b%G0.exe\t\r\n", goodCounts},
        {"an escape cut short", good + "2.000\t1750000000\tC:\\b.exe\t%0", goodCounts},
        {"a raw control byte", good + "2.000\t1750000000\tC:\\b\x01.exe\t\r\n", goodCounts},
        {"a bare CR inside", good + "2.000\t1750000000\tC:\\b\r.exe\t\r\n", goodCounts},
        {"a target too long", good + "2.000\t1750000000\t" + std::string(use_counts::kLongestText + 1, 'x') + "\t\r\n", goodCounts},
        {"a second line for one item", good + "9.000\t1750000000\tC:\\a.exe\t\r\n", goodCounts},
    };
    for (const auto& c : cases) EXPECT_EQ(use_counts::parse(c.text), c.want) << c.name;

    // Lines past the most items a file holds are not read.
    std::string many;
    for (std::size_t i = 0; i <= use_counts::kMostItems; ++i) many += "1.000\t0\tC:\\p" + std::to_string(i) + ".exe\t\r\n";
    EXPECT_EQ(use_counts::parse(many).size(), use_counts::kMostItems);
}
