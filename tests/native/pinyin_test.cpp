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

// The generated table against readings looked up by hand: polyphones keep every reading, the
// modern dictionaries add the simplified characters' second readings (乐 yue, 长 chang), ü is v.
TEST(PinyinTable, ReadingsOfKnownCharacters) {
    struct Case { std::string character; Texts want; };
    const Case cases[] = {
        {"行", {"hang", "heng", "xing"}},
        {"重", {"chong", "tong", "zhong"}},
        {"乐", {"le", "yue"}},
        {"长", {"chang", "zhang"}},
        {"记", {"ji"}},
        {"事", {"shi", "zi"}},
        {"本", {"ben"}},
        {"微", {"wei"}},
        {"信", {"shen", "xin"}},
        {"〇", {"ling"}},
        {"绿", {"lu", "lv"}},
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
    struct Want { std::string character; Texts syllables; std::string initials; };
    struct Case { std::string text; std::vector<Want> want; };
    const Case cases[] = {
        {"QQ音乐", {{"q", {"q"}, "q"}, {"q", {"q"}, "q"}, {"音", {"yin"}, "y"}, {"乐", {"le", "yue"}, "ly"}}},
        // Full-width letters and digits are ASCII; blanks, punctuation and symbols go.
        {"Ａｂ ９,★·（长）", {{"a", {"a"}, "a"}, {"b", {"b"}, "b"}, {"9", {"9"}, "9"}, {"长", {"chang", "zhang"}, "cz"}}},
        // ü readings spelled both ways, once each.
        {"略", {{"略", {"lue", "lve"}, "l"}}},
        // A letter without a reading stays, to be typed as itself.
        {"あ①", {{"あ", {}, ""}, {"①", {}, ""}}},
        // A trail byte '\' or '@' is not a character of its own; a lone lead byte at the end goes.
        {"乗\\園@x\xB0", {{"乗", {"cheng"}, "c"}, {"園", {"yuan"}, "y"}, {"x", {"x"}, "x"}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const auto got = platform::pinyin::spell(c.text);
        ASSERT_EQ(got.size(), c.want.size()) << c.text;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].character, c.want[i].character) << c.text << " #" << i;
            EXPECT_EQ(got[i].syllables, c.want[i].syllables) << c.text << " #" << i;
            EXPECT_EQ(got[i].initials, c.want[i].initials) << c.text << " #" << i;
        }
    }
}

TEST(PinyinFoldText, OnlyLettersAndDigitsWithoutCase) {
    EXPECT_EQ(platform::pinyin::foldText("Photoshop 2024"), "photoshop2024");
    EXPECT_EQ(platform::pinyin::foldText("Notepad++ (x86)"), "notepadx86");
    EXPECT_EQ(platform::pinyin::foldText("ＱＱ　音乐！"), "qq音乐");
    EXPECT_EQ(platform::pinyin::foldText("C:\\乗\\"), "c乗");
    EXPECT_EQ(platform::pinyin::foldText(" 、。\t"), "");
}
