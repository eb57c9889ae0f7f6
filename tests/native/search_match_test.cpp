#include "launcher/search_match.h"

#include <gtest/gtest.h>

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
};

}  // namespace

TEST(SearchMatch, EachWayOfTypingAName) {
    const SearchIndex index(kCatalogue);
    struct Case { std::string query; std::vector<Want> want; };
    const Case cases[] = {
        // Initials, full pinyin, a mix, and from the second character on.
        {"jsb", {{1, 1, Rank::InitialsPrefix}}},
        {"JSB", {{1, 1, Rank::InitialsPrefix}}},
        {"jishiben", {{1, 1, Rank::PinyinPrefix}}},
        {"jishib", {{1, 1, Rank::PinyinPrefix}}},
        {"jsben", {{1, 1, Rank::Substring}}},
        {"jishbe", {{1, 1, Rank::Substring}}},
        {"shiben", {{1, 1, Rank::Substring}}},
        {"事本", {{1, 1, Rank::Substring}}},
        // The target's file name without its extension, also for a folder.
        {"notepad", {{1, 1, Rank::TargetName}}},
        {"NOTE", {{1, 1, Rank::TargetName}}},
        {"exe", {}},
        {"wjj", {{1, 3, Rank::Substring}}},
        {"windows", {{1, 3, Rank::NamePrefix}}},
        // Every reading of a polyphone.
        {"cq", {{2, 3, Rank::InitialsPrefix}, {1, 2, Rank::Substring}}},  // 提示: chi qi
        {"zq", {{2, 3, Rank::InitialsPrefix}}},
        {"chongqing", {{2, 3, Rank::PinyinPrefix}}},
        {"zhongqingditu", {{2, 3, Rank::PinyinPrefix}}},
        {"zqdt", {{2, 3, Rank::InitialsPrefix}}},
        {"tongqdi", {{2, 3, Rank::Substring}}},
        // ASCII and Chinese in one name, typed either way, full-width or with blanks.
        {"qq音乐", {{2, 1, Rank::ExactName}}},
        {"QQ 音乐", {{2, 1, Rank::ExactName}}},
        {"ＱＱ", {{2, 1, Rank::NamePrefix}}},
        {"qqyy", {{2, 1, Rank::InitialsPrefix}}},
        {"qqyinyue", {{2, 1, Rank::PinyinPrefix}}},
        {"qq音yue", {{2, 1, Rank::PinyinPrefix}}},
        {"yinyue", {{2, 1, Rank::Substring}}},
        {"photoshop 2024", {{2, 2, Rank::ExactName}}},
        {"PHOTO", {{2, 2, Rank::NamePrefix}}},
        {"shop2024", {{2, 2, Rank::Substring}}},
        {"ps", {{2, 2, Rank::TargetName}}},
        {"wifi", {{3, 4, Rank::NamePrefix}}},
        {"wifizs", {{3, 4, Rank::InitialsPrefix}}},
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

TEST(SearchMatch, LongQueriesAndLongNames) {
    const std::string longAscii(200, 'a');
    // 呵 reads ha and a (among others), so "haha" splits as ha|ha, h|a|ha, ha|h|a, h|a|h|a: the
    // ways to read a long query grow like the Fibonacci numbers.
    std::string laughter;
    for (int i = 0; i < 60; ++i) laughter += "呵";
    std::string ha;
    for (int i = 0; i < 40; ++i) ha += "ha";
    const SearchIndex index(std::vector<Row>{{1, 1, longAscii, ""}, {1, 2, laughter, ""}, {1, 3, "记事本", ""}});
    struct Case { std::string query; std::vector<Want> want; };
    const Case cases[] = {
        {longAscii, {{1, 1, Rank::ExactName}}},
        {longAscii + "a", {}},
        {std::string(200, 'j'), {}},
        {ha, {{1, 2, Rank::PinyinPrefix}}},
        // Almost fits (no reading of 呵 starts with e): the failing end is found without trying
        // every way to split the query.
        {ha + "e", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(found(index, c.query), c.want) << c.query.substr(0, 20);
}
