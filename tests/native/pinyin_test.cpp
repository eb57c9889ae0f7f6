#include "platform/pinyin.h"

#include <gtest/gtest.h>

using Texts = std::vector<std::string>;

namespace {

Texts readingsOf(const std::string& character) {
    Texts out;
    for (std::string_view r : platform::pinyin::readings(character)) out.emplace_back(r);
    return out;
}

}  // namespace

// The generated table against readings looked up by hand: the common reading first, then the
// other modern readings (the modern dictionaries give 乐 yue and 长 chang), never a classical one
// (是 tí, 件 móu, 重 tóng, 信 shēn); ü is v.
TEST(PinyinTable, ReadingsOfKnownCharacters) {
    struct Case { std::string character; Texts want; };
    const Case cases[] = {
        {"行", {"xing", "hang", "heng"}},
        {"重", {"zhong", "chong"}},
        {"乐", {"le", "yue"}},
        {"长", {"zhang", "chang"}},
        {"还", {"hai", "huan"}},
        {"阿", {"a", "e"}},
        {"记", {"ji"}},
        {"是", {"shi"}},
        {"件", {"jian"}},
        {"事", {"shi"}},
        {"本", {"ben"}},
        {"信", {"xin"}},
        {"〇", {"ling"}},
        {"绿", {"lv", "lu"}},
        {"嗯", {"n", "ng"}},
        // Trail bytes '\' (乗 81 5C) and '@' (園 88 40).
        {"乗", {"cheng"}},
        {"園", {"yuan"}},
        // No reading: punctuation, kana, single bytes, more than one character.
        {"，", {}},
        {"あ", {}},
        {"a", {}},
        {"记事", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(readingsOf(c.character), c.want) << c.character;
}

TEST(PinyinSpell, CharactersSyllablesAndInitials) {
    // commonCount: how many of the syllables spell the common reading.
    struct Want { std::string character; Texts syllables; std::size_t commonCount; std::string initials; };
    struct Case { std::string text; std::vector<Want> want; };
    const Case cases[] = {
        {"QQ音乐", {{"q", {"q"}, 1, "q"}, {"q", {"q"}, 1, "q"}, {"音", {"yin"}, 1, "y"}, {"乐", {"le", "yue"}, 1, "ly"}}},
        // Full-width letters and digits are ASCII; blanks, punctuation and symbols go.
        {"Ａｂ ９,★·（长）", {{"a", {"a"}, 1, "a"}, {"b", {"b"}, 1, "b"}, {"9", {"9"}, 1, "9"}, {"长", {"zhang", "chang"}, 1, "zc"}}},
        // ü readings spelled both ways, once each; 绿's other reading lu is one of them.
        {"略绿", {{"略", {"lue", "lve"}, 2, "l"}, {"绿", {"lu", "lv"}, 2, "l"}}},
        // A letter without a reading stays, to be typed as itself.
        {"あ①", {{"あ", {}, 0, ""}, {"①", {}, 0, ""}}},
        // A trail byte '\' or '@' is not a character of its own; a lone lead byte at the end goes.
        {"乗\\園@x\xB0", {{"乗", {"cheng"}, 1, "c"}, {"園", {"yuan"}, 1, "y"}, {"x", {"x"}, 1, "x"}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const auto got = platform::pinyin::spell(c.text);
        ASSERT_EQ(got.size(), c.want.size()) << c.text;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].character, c.want[i].character) << c.text << " #" << i;
            EXPECT_EQ(got[i].syllables, c.want[i].syllables) << c.text << " #" << i;
            EXPECT_EQ(got[i].commonCount, c.want[i].commonCount) << c.text << " #" << i;
            EXPECT_EQ(got[i].initials, c.want[i].initials) << c.text << " #" << i;
        }
    }
}

// Where words start, shown as the folded text with a '|' before each word.
TEST(PinyinSpell, WordStarts) {
    const std::pair<std::string, std::string> cases[] = {
        {"Visual Studio Code", "|visual|studio|code"},
        {"WPS Office", "|wps|office"},
        {"PhotoShop", "|photo|shop"},
        {"XMLHttpRequest", "|xml|http|request"},
        {"iPhone", "|i|phone"},
        {"MSPaint", "|ms|paint"},
        {"Win10x64", "|win|10|x|64"},
        {"7-Zip", "|7|zip"},
        {"notepad++", "|notepad"},
        {"ＱＱ音乐Player", "|qq|音|乐|player"},
        {"百度 网盘", "|百|度|网|盘"},
        {"ABC", "|abc"},
        {"abc-DEF.ghi", "|abc|def|ghi"},
    };
    for (const auto& [text, want] : cases) {
        std::string got;
        for (const platform::pinyin::Spelling& s : platform::pinyin::spell(text)) got += (s.wordStart ? "|" : "") + s.character;
        EXPECT_EQ(got, want) << text;
    }
}

TEST(PinyinFoldText, OnlyLettersAndDigitsWithoutCase) {
    EXPECT_EQ(platform::pinyin::foldText("Photoshop 2024"), "photoshop2024");
    EXPECT_EQ(platform::pinyin::foldText("Notepad++ (x86)"), "notepadx86");
    EXPECT_EQ(platform::pinyin::foldText("ＱＱ　音乐！"), "qq音乐");
    EXPECT_EQ(platform::pinyin::foldText("C:\\乗\\"), "c乗");
    EXPECT_EQ(platform::pinyin::foldText(" 、。\t"), "");
}
