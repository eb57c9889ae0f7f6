#include "platform/text_rules.h"

#include <gtest/gtest.h>

#include "platform/file_names.h"

using Pieces = std::vector<std::string>;

// GBK characters whose trail byte is one of the separator bytes: 丂 is 81 40 ('@'),
// 亅 is 81 5C ('\').
static const std::string kTrailAt = "\x81\x40";
static const std::string kTrailBackslash = "\x81\x5C";
// No trail byte is '#' (23): a lead byte before it stands alone.
static const std::string kLeadThenHash = "\x81\x23";

TEST(SplitAt, PiecesAndTheEmptyLastPiece) {
    struct Case { std::string text, sep; Pieces want; };
    const Case cases[] = {
        {"", "$%$%", {}},
        {"a$%$%b$%$%", "$%$%", {"a", "b"}},
        {"a$%$%b", "$%$%", {"a", "b"}},
        {"$%$%$%$%", "$%$%", {"", ""}},
        {"a$%$%$%$%b", "$%$%", {"a", "", "b"}},
        {"新项目#@#@#工具#@#@#", "#@#@#", {"新项目", "工具"}},
        // The trail byte '@' followed by "#@#" is not a separator "@#@#".
        {"x" + kTrailAt + "#@#y@#@#z", "@#@#", {"x" + kTrailAt + "#@#y", "z"}},
        {kTrailAt + "#@#a", "#@#", {kTrailAt, "a"}},
        {kLeadThenHash + "@#@#a", "#@#", {"\x81", "@#a"}},
        {"C:\\" + kTrailBackslash + "\\b", "\\", {"C:", kTrailBackslash, "b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::text::splitAt(c.text, c.sep), c.want) << c.text;
}

TEST(SplitCharacters, DoubleByteAndCrLfUnits) {
    EXPECT_EQ(platform::text::splitCharacters("ab"), (Pieces{"a", "b"}));
    EXPECT_EQ(platform::text::splitCharacters("中a"), (Pieces{"中", "a"}));
    EXPECT_EQ(platform::text::splitCharacters("a\r\nb"), (Pieces{"a", "\r\n", "b"}));
    EXPECT_EQ(platform::text::splitCharacters("a\r"), (Pieces{"a", "\r"}));
    // A lead byte at the very end stands alone.
    EXPECT_EQ(platform::text::splitCharacters("a\xB0"), (Pieces{"a", "\xB0"}));
    // 0x80 itself is a single byte for this rule.
    EXPECT_EQ(platform::text::splitCharacters("\x80" "a"), (Pieces{"\x80", "a"}));
    EXPECT_TRUE(platform::text::splitCharacters("").empty());
}

// Lead bytes are 81..FE: the euro sign 80 and the byte FF stand alone, so a backslash or a
// separator right after them counts.
TEST(LeadBytes, EuroSignAndFFStandAlone) {
    EXPECT_EQ(platform::text::lastComponent("C:\\a\x80\\b.exe"), "b.exe");
    EXPECT_EQ(platform::text::lastComponent("C:\\a\xFF\\b.exe"), "b.exe");
    EXPECT_EQ(platform::text::lastComponent("C:\\a\xFE\\b.exe"), "a\xFE\\b.exe");
    EXPECT_EQ(platform::text::splitCharacters("\xFF" "a\xFE" "a"), (Pieces{"\xFF", "a", "\xFE" "a"}));
    EXPECT_EQ(platform::text::splitAt("x\x80@#@#y", "@#@#"), (Pieces{"x\x80", "y"}));
}

// One rule for a double-byte character, in the text walkers and in file names alike: a lead byte
// 81..FE followed by a trail byte 40..7E or 80..FE. A lead byte before anything else stands alone,
// so the byte after it counts as itself: a separator, a line break, a '/' or a ':'.
TEST(LeadBytes, ALeadByteJoinsOnlyATrailByte) {
    for (unsigned lead : {0x81u, 0xB0u, 0xFEu}) {
        for (unsigned next = 0; next <= 0xFF; ++next) {
            const bool trail = (next >= 0x40 && next <= 0x7E) || (next >= 0x80 && next <= 0xFE);
            const std::string pair{static_cast<char>(lead), static_cast<char>(next)};
            const std::string what = std::to_string(lead) + " " + std::to_string(next);
            EXPECT_EQ(platform::text::characterLength(pair + "x", 0), trail ? 2u : 1u) << what;
            EXPECT_EQ(platform::text::splitCharacters(pair).size(), trail ? 1u : 2u) << what;
            EXPECT_EQ(platform::text::endsWithLoneLeadByte(pair), !trail && platform::text::isLeadByte(static_cast<unsigned char>(next))) << what;
            // A file name keeps a whole character and makes a stray lead byte '_'.
            const std::string plain = platform::file_names::plainFileName("a" + pair + "b");
            ASSERT_EQ(plain.size(), 4u) << what;
            if (trail) EXPECT_EQ(plain.substr(1, 2), pair) << what;
            else EXPECT_EQ(plain[1], '_') << what;
        }
    }
    EXPECT_EQ(platform::text::splitAt("a\x81\r\nb", "\r\n"), (Pieces{"a\x81", "b"}));
    EXPECT_EQ(platform::file_names::plainFileName("\x81/..\x81:x"), "__..__x");
}

TEST(LeadBytes, LoneLeadByteAtTheEnd) {
    struct Case { std::string text; bool lone; };
    const Case cases[] = {
        {"", false}, {"a", false}, {"\x81", true}, {"a\xFE", true}, {"\x81\x81", false}, {"\x81\x81\x81", true},
        {"\x80", false}, {"\xFF", false}, {"中", false}, {"中\xB0", true}, {"\x81@\x81", true},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::text::endsWithLoneLeadByte(c.text), c.lone) << c.text;
}

TEST(TrimBlanks, SpacesAndFullWidthSpacesButNotTabs) {
    EXPECT_EQ(platform::text::trimBlanks("  a b  "), "a b");
    EXPECT_EQ(platform::text::trimBlanks("\xA1\xA1 x\xA1\xA1"), "x");
    EXPECT_EQ(platform::text::trimBlanks("\tx\t"), "\tx\t");
    EXPECT_EQ(platform::text::trimBlanks("   "), "");
    // The trail byte A1 of a character is not half a blank: 啊 is B0 A1.
    EXPECT_EQ(platform::text::trimBlanks("\xB0\xA1\xA1\xA1"), "\xB0\xA1");
}

TEST(TextBetween, QuotesAndTheQuoteWord) {
    EXPECT_EQ(platform::text::textBetween("\"C:\\Editor\\ed.exe\" \"%1\"", "\"", "\""), "C:\\Editor\\ed.exe");
    EXPECT_EQ(platform::text::textBetween("\"C:\\a b\\c.exe\" -x", "#引号", "#引号"), "C:\\a b\\c.exe");
    EXPECT_EQ(platform::text::textBetween("C:\\no\\quotes.exe %1", "\"", "\""), "");
    EXPECT_EQ(platform::text::textBetween("\"unclosed", "\"", "\""), "");
    EXPECT_EQ(platform::text::textBetween("[a][b]", "[", "]"), "a");
}

TEST(PathParts, ExtensionStemAndComponents) {
    EXPECT_EQ(platform::text::extensionOf("Setup.EXE"), "EXE");
    EXPECT_EQ(platform::text::extensionOf("README"), "README");
    EXPECT_EQ(platform::text::extensionOf("a.tar.gz"), "gz");
    EXPECT_EQ(platform::text::stemOf("notepad++.exe"), "notepad++");
    EXPECT_EQ(platform::text::stemOf("README"), "");
    EXPECT_EQ(platform::text::stemOf(".profile"), "");
    EXPECT_EQ(platform::text::lastComponent("C:\\Tools\\run.exe"), "run.exe");
    EXPECT_EQ(platform::text::lastComponent("C:\\"), "C:");
    EXPECT_EQ(platform::text::lastComponent("D:\\My.Documents"), "My.Documents");
    EXPECT_EQ(platform::text::lastComponent("x\\" + kTrailBackslash), kTrailBackslash);
    EXPECT_EQ(platform::text::keyFileName("D:\\"), "D:");
    EXPECT_EQ(platform::text::keyFileName("C:\\Games\\"), "Games");
    EXPECT_EQ(platform::text::keyFileName("C:\\Tools\\run.exe"), "run.exe");
    EXPECT_EQ(platform::text::keyFileName("run.exe"), "run.exe");
    // A name ending in a character whose trail byte is '\' keeps that character.
    EXPECT_EQ(platform::text::keyFileName("C:\\a" + kTrailBackslash), "a" + kTrailBackslash);
    EXPECT_EQ(platform::text::folderOf("C:\\Tools\\app.exe"), "C:\\Tools\\");
    EXPECT_EQ(platform::text::folderOf("app.exe"), "");
    EXPECT_EQ(platform::text::folderOf("C:\\" + kTrailBackslash + "x"), "C:\\");
}

TEST(ReadInteger, Spellings) {
    struct Case { std::string text; int want; };
    const Case cases[] = {
        {"", 0}, {"abc", 0}, {"42", 42}, {"  42px", 42}, {"-7", -7}, {"+8", 8}, {"- 7", 0},
        {"\t12", 12}, {"３０", 30}, {"－１２", -12}, {"＋５", 5}, {"\xA1\xA1" "15", 15},
        {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}, {"3.9", 3}, {"0x10", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::text::readInteger(c.text), c.want) << c.text;
}

TEST(ReplaceAll, WholeCharactersOnly) {
    EXPECT_EQ(platform::text::replaceAll("##APP##a.exe", "##APP##", "C:\\x\\"), "C:\\x\\a.exe");
    // "@A" never matches across the trail byte '@' of 丂; "#A" after a lone lead byte does.
    EXPECT_EQ(platform::text::replaceAll(kTrailAt + "A", "@A", "!"), kTrailAt + "A");
    EXPECT_EQ(platform::text::replaceAll(kLeadThenHash + "A", "#A", "!"), "\x81!");
    EXPECT_EQ(platform::text::replaceAll("aXbXc", "X", ""), "abc");
}
