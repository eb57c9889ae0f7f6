#include "launcher/search_match.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using launcher::search::Hit;
using launcher::search::Rank;
using launcher::search::Row;
using launcher::search::SearchIndex;

namespace {

struct Want {
    int category, item;
    Rank rank;
};

std::vector<Want> found(const SearchIndex& index, const std::string& query) {
    std::vector<Want> out;
    for (const Hit& h : index.find(query)) out.push_back({h.category, h.item, h.rank});
    return out;
}

bool operator==(const Want& a, const Want& b) { return a.category == b.category && a.item == b.item && a.rank == b.rank; }

std::ostream& operator<<(std::ostream& os, const Want& w) {
    return os << "{" << w.category << "," << w.item << ",rank " << static_cast<int>(w.rank) << "}";
}

// A catalogue whose names each answer to one family of queries.
const std::vector<Row> kCatalogue = {
    {1, 1, "记事本", "C:\\windows\\system32\\notepad.exe"},
    {1, 2, "命令提示符", "C:\\windows\\system32\\cmd.exe"},
    {1, 3, "Windows 文件夹", "C:\\windows\\"},
    {2, 1, "QQ音乐", "D:\\Tencent\\QQMusic\\QQMusic.exe"},
    {2, 2, "Photoshop 2024", "D:\\Adobe\\PS.exe"},
    {2, 3, "重庆地图", "D:\\maps\\map.exe"},
    {3, 1, "绿色浏览器", "D:\\web\\browser.exe"},
    // Trail bytes: 園 is 88 40 ('@'), 乗 is 81 5C ('\').
    {3, 2, "園丁工具", "D:\\garden.exe"},
    {3, 3, "乗法表", "D:\\乗\\table.exe"},
    {3, 4, "ＷｉＦｉ助手", "D:\\wifi\\helper.exe"},
    {4, 1, "Visual Studio Code", "D:\\VS Code\\Code.exe"},
    {4, 2, "XMLHttpTester", "D:\\xml.exe"},
};

}  // namespace

TEST(SearchMatch, EachWayOfTypingAName) {
    const SearchIndex index(kCatalogue);
    struct Case { std::string query; std::vector<Want> want; };
    const Case cases[] = {
        // Full pinyin, initials, a mix, and from the second character on.
        {"jishiben", {{1, 1, Rank::PinyinPrefix}}},
        {"jishibe", {{1, 1, Rank::PinyinPrefix}}},
        {"jsb", {{1, 1, Rank::InitialsPrefix}}},
        {"JSB", {{1, 1, Rank::InitialsPrefix}}},
        // One letter of the last syllable is only its initial: a mix, like the others.
        {"jishib", {{1, 1, Rank::WordInitials}}},
        {"jsben", {{1, 1, Rank::WordInitials}}},
        {"jishbe", {{1, 1, Rank::WordInitials}}},
        {"shiben", {{1, 1, Rank::Substring}}},
        {"事本", {{1, 1, Rank::Substring}}},
        // The target's file name without its extension, also for a folder.
        {"notepad", {{1, 1, Rank::TargetName}}},
        {"NOTE", {{1, 1, Rank::TargetName}}},
        {"exe", {}},
        {"wjj", {{1, 3, Rank::Substring}}},
        {"windows", {{1, 3, Rank::NamePrefix}}},
        {"wwjj", {{1, 3, Rank::WordInitials}}},
        // Both modern readings of a polyphone; the classical tóng of 重 is gone.
        {"cq", {{2, 3, Rank::InitialsPrefix}}},
        {"zq", {{2, 3, Rank::InitialsPrefix}}},
        {"chongqing", {{2, 3, Rank::PinyinPrefix}}},
        {"zhongqingditu", {{2, 3, Rank::PinyinPrefix}}},
        {"zqdt", {{2, 3, Rank::InitialsPrefix}}},
        {"tongqing", {}},
        // ASCII and Chinese in one name, typed either way, full-width or with blanks.
        {"qq音乐", {{2, 1, Rank::ExactName}}},
        {"QQ 音乐", {{2, 1, Rank::ExactName}}},
        {"ＱＱ", {{2, 1, Rank::NamePrefix}}},
        {"qqyinyue", {{2, 1, Rank::PinyinPrefix}}},
        {"qq音yue", {{2, 1, Rank::PinyinPrefix}}},
        {"qqyy", {{2, 1, Rank::InitialsPrefix}}},
        {"qyy", {{2, 1, Rank::WordInitials}}},
        {"yinyue", {{2, 1, Rank::Substring}}},
        {"photoshop 2024", {{2, 2, Rank::ExactName}}},
        {"PHOTO", {{2, 2, Rank::NamePrefix}}},
        {"p2024", {{2, 2, Rank::WordInitials}}},
        {"shop2024", {{2, 2, Rank::Substring}}},
        {"ps", {{2, 2, Rank::TargetName}}},  // one word: no s to start a word
        {"wifi", {{3, 4, Rank::NamePrefix}}},
        {"wifizs", {{3, 4, Rank::InitialsPrefix}}},
        // Words: Latin words, CamelCase parts, each typed by its start.
        {"vsc", {{4, 1, Rank::WordInitials}}},
        {"vscode", {{4, 1, Rank::WordInitials}}},
        {"visualsc", {{4, 1, Rank::WordInitials}}},
        {"sc", {{4, 1, Rank::Substring}}},
        {"code", {{4, 1, Rank::Substring}}},
        {"xht", {{4, 2, Rank::WordInitials}}},
        {"httpt", {{4, 2, Rank::Substring}}},
        {"lsc", {}},   // a word is never entered in its middle and left early
        {"vcs", {}},   // nor taken out of order
        // ü typed as v or u.
        {"lvse", {{3, 1, Rank::PinyinPrefix}}},
        {"luse", {{3, 1, Rank::PinyinPrefix}}},
        {"lsllq", {{3, 1, Rank::InitialsPrefix}}},
        // Characters whose trail byte is '@' or '\'.
        {"ydgj", {{3, 2, Rank::InitialsPrefix}}},
        {"園丁", {{3, 2, Rank::NamePrefix}}},
        {"乗", {{3, 3, Rank::NamePrefix}}},
        {"chengfa", {{3, 3, Rank::PinyinPrefix}}},
        {"@", {}},
        {"\\", {}},
        // 鞘 is C7 CA: the bytes between 记 (BC C7) and 事 (CA C2), not a character of the name.
        {"鞘", {}},
        // Nothing to match.
        {"", {}},
        {"  ，。", {}},
        {"xyz", {}},
        {"jsbx", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(found(index, c.query), c.want) << c.query;
}

// Real program names and what people type for them: the first result, and names that must not
// show at all. The catalogue order puts a wrong answer first wherever ranking by catalogue order
// alone would show it.
TEST(SearchMatch, RealNamesFirstResult) {
    const std::vector<std::string> names = {
        "是否备份", "提示音设置", "文件同步", "阿牛助手", "安装程序", "恩人名单", "二手交易",
        "Visual Studio Code", "Adobe Photoshop", "WPS Office", "Windows Media Player", "计算器",
        "记事本", "重庆地图", "中国银行", "长沙旅游", "微信", "QQ音乐", "网易云音乐", "腾讯会议",
        "百度网盘", "360安全卫士", "搜狗输入法", "爱奇艺", "有道词典", "Google Chrome", "截图工具",
        "任务管理器", "控制面板", "画图", "常用工具", "迅雷",
    };
    std::vector<Row> rows;
    for (std::size_t i = 0; i < names.size(); ++i) rows.push_back({1, static_cast<int>(i) + 1, names[i], "C:\\x.exe"});
    const SearchIndex index(rows);
    struct Case {
        std::string query, first;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        // Classical readings are not readings: 是 is never tí, 件 never móu.
        {"ti", "提示音设置", {"是否备份"}},
        {"wm", "Windows Media Player", {"文件同步"}},
        {"mou", "", {"文件同步"}},
        // A whole syllable before initials.
        {"an", "安装程序", {}},
        {"er", "二手交易", {}},
        // Word initials of Latin words.
        {"vsc", "Visual Studio Code", {}},
        {"ap", "Adobe Photoshop", {}},
        {"wo", "WPS Office", {}},
        {"gc", "Google Chrome", {}},
        // Polyphones by the reading that the name needs.
        {"chong", "重庆地图", {}},
        {"cqdt", "重庆地图", {}},
        {"hang", "中国银行", {}},
        {"zgyh", "中国银行", {}},
        {"changsha", "长沙旅游", {}},
        {"csly", "长沙旅游", {}},
        // What else people type.
        {"jsq", "计算器", {"记事本"}},
        {"jsb", "记事本", {"计算器"}},
        {"wx", "微信", {}},
        {"wyy", "网易云音乐", {}},
        {"txhy", "腾讯会议", {}},
        {"bdwp", "百度网盘", {}},
        {"360", "360安全卫士", {}},
        {"aqws", "360安全卫士", {}},
        {"sgsrf", "搜狗输入法", {}},
        {"aqy", "爱奇艺", {"安装程序"}},
        {"ydcd", "有道词典", {}},
        {"jietu", "截图工具", {}},
        {"rwgl", "任务管理器", {}},
        {"kzmb", "控制面板", {}},
        {"huatu", "画图", {}},
        {"xl", "迅雷", {}},
        {"chrome", "Google Chrome", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> shown;
        for (const Hit& h : index.find(c.query)) shown.push_back(names[static_cast<std::size_t>(h.item - 1)]);
        EXPECT_EQ(shown.empty() ? std::string() : shown.front(), c.first) << c.query;
        for (const std::string& name : c.absent)
            EXPECT_EQ(std::count(shown.begin(), shown.end(), name), 0) << c.query << " shows " << name;
    }
}

TEST(SearchMatch, RankFirstThenCatalogueOrder) {
    // Given out of order: the index orders by category and item itself.
    const SearchIndex index(std::vector<Row>{
        {4, 1, "地图", "C:\\maps\\xian.exe"},
        {3, 2, "古西安", ""},
        {2, 2, "先锋", ""},
        {1, 5, "西安", ""},
        {3, 1, "XianTool", ""},
        {5, 1, "xian", ""},
        {1, 2, "西", ""},
    });
    const std::vector<Want> want = {
        {5, 1, Rank::ExactName},
        {3, 1, Rank::NamePrefix},
        {1, 5, Rank::PinyinPrefix},  // xi an
        {2, 2, Rank::PinyinPrefix},  // xian feng
        {3, 2, Rank::Substring},
        {4, 1, Rank::TargetName},
    };
    EXPECT_EQ(found(index, "xian"), want);
    // One rank: catalogue order.
    EXPECT_EQ(found(index, "x"), (std::vector<Want>{{3, 1, Rank::NamePrefix},
                                                  {5, 1, Rank::NamePrefix},
                                                  {1, 2, Rank::InitialsPrefix},
                                                  {1, 5, Rank::InitialsPrefix},
                                                  {2, 2, Rank::InitialsPrefix},
                                                  {3, 2, Rank::Substring},
                                                  {4, 1, Rank::TargetName}}));
}

// Within a rank the item used more comes first, then a match by common readings, then catalogue
// order; no weight lifts an item over a better rank.
TEST(SearchMatch, UseThenCommonReadingWithinARank) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Row> rows = {
        {1, 1, "长沙旅游", "", 0},     // chang: the other reading of 长 (zhang)
        {1, 2, "常用工具", "", 0},     // chang: the common reading
        {1, 3, "Chang", "", 0},        // a better rank
        {1, 4, "长城", "", 0.5},       // used a little
        {1, 5, "唱吧", "", 4},         // used most
        {1, 6, "肠胃指南", "", -3},    // a negative weight counts as none
        {1, 7, "尝鲜", "", nan},       // and so does not a number
    };
    const SearchIndex index(rows);
    std::vector<std::pair<int, bool>> order;
    for (const Hit& h : index.find("chang")) order.push_back({h.item, h.commonReading});
    EXPECT_EQ(order, (std::vector<std::pair<int, bool>>{
                         {3, true}, {5, true}, {4, false}, {2, true}, {6, true}, {7, true}, {1, false}}));

    // Used alike, the common reading first; the catalogue order decides last.
    const SearchIndex alike(std::vector<Row>{{1, 1, "长沙", "", 2}, {1, 2, "常州", "", 2}, {1, 3, "昌平", "", 2}});
    std::vector<int> items;
    for (const Hit& h : alike.find("chang")) items.push_back(h.item);
    EXPECT_EQ(items, (std::vector<int>{2, 3, 1}));

    // A mix of readings is not a common one: 银行 is yin xing in common, yin hang otherwise.
    const SearchIndex bank(std::vector<Row>{{1, 1, "银行", ""}});
    for (const auto& [query, common] : std::vector<std::pair<std::string, bool>>{{"yh", false}, {"yx", true}, {"yinhang", false}, {"hang", false}, {"银", true}}) {
        const std::vector<Hit> hits = bank.find(query);
        ASSERT_EQ(hits.size(), 1u) << query;
        EXPECT_EQ(hits[0].commonReading, common) << query;
    }
}

TEST(SearchMatch, LongQueriesAndLongNames) {
    const std::string longAscii(200, 'a');
    // 吖 reads ya and a, so "yaya" splits as ya|ya, y|a|ya, ya|y|a, y|a|y|a: the ways to read a
    // long query grow like the Fibonacci numbers.
    std::string calls;
    for (int i = 0; i < 60; ++i) calls += "吖";
    calls += "本";
    std::string ya;
    for (int i = 0; i < 40; ++i) ya += "ya";
    std::string words;
    for (int i = 0; i < 60; ++i) words += "Ya ";
    const SearchIndex index(std::vector<Row>{{1, 1, longAscii, ""}, {1, 2, calls, ""}, {1, 3, "记事本", ""}, {1, 4, words, ""}});
    struct Case { std::string query; std::vector<Want> want; };
    const Case cases[] = {
        {longAscii, {{1, 1, Rank::ExactName}}},
        {longAscii + "a", {}},
        {std::string(200, 'j'), {}},
        {ya, {{1, 4, Rank::NamePrefix}, {1, 2, Rank::PinyinPrefix}}},
        // Almost fits (本 takes one b, not two): the failing end is found without trying every
        // way to split the query.
        {ya + "bb", {}},
        {std::string(100, 'y'), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(found(index, c.query), c.want) << c.query.substr(0, 20);
}
