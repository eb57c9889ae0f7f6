/*
 * These tests cover platform::ini::readValue and writeValue, which work on a whole INI file held
 * in a string. readValue finds a key within a section, ignoring ASCII case. It trims surrounding
 * blanks and quotes, and returns an empty string when nothing matches. writeValue returns a new
 * file text: it replaces the key's line or adds the key to its section, and it appends a new
 * section when the section is missing. It returns the file unchanged for names it refuses. Several
 * tests write and then read back, so both functions must agree on line ends, names and values.
 */
#include "platform/ini.h"

#include <gtest/gtest.h>

TEST(IniRead, SectionsKeysAndLineEnds) {
    // The CRLF and LF copies must give the same answers, and the blanks around "y = 20 " are
    // trimmed from both the key and the value.
    const std::string crlf = "[窗口数据]\r\nx=10\r\ny = 20 \r\n[设置]\r\n图标大小=48\r\n";
    const std::string lf = "[窗口数据]\nx=10\ny = 20 \n[设置]\n图标大小=48\n";
    for (const auto& file : {crlf, lf}) {
        EXPECT_EQ(platform::ini::readValue(file, "窗口数据", "x"), "10");
        EXPECT_EQ(platform::ini::readValue(file, "窗口数据", "y"), "20");
        EXPECT_EQ(platform::ini::readValue(file, "设置", "图标大小"), "48");
        // Lookup is scoped to the section: x exists only under another section, so this gives an
        // empty result.
        EXPECT_EQ(platform::ini::readValue(file, "设置", "x"), "");
        EXPECT_EQ(platform::ini::readValue(file, "无", "x"), "");
    }
    EXPECT_EQ(platform::ini::readValue("", "a", "b"), "");
    EXPECT_EQ(platform::ini::readValue("[A]\nKey=v", "a", "KEY"), "v");          // ASCII case is ignored
    EXPECT_EQ(platform::ini::readValue("[a]\nk=\"quoted\"\n", "a", "k"), "quoted");
    // With a repeated section and key, the first occurrence wins.
    EXPECT_EQ(platform::ini::readValue("[a]\nk=1\n[a]\nk=2\n", "a", "k"), "1");
}

TEST(IniRead, LongValueIsCutOnWholeCharacters) {
    std::string value(10239, 'a');
    // A value is cut to at most 10239 bytes: the 10239 'a's come back and "bcd" is dropped.
    EXPECT_EQ(platform::ini::readValue("[s]\nk=" + value + "bcd\n", "s", "k"), value);
    // 10,238 ASCII bytes then a double-byte character that would straddle the cut.
    std::string straddle = std::string(10238, 'a') + "中";
    // 10238 ASCII bytes plus a two-byte character would make 10240 bytes, so the whole character
    // is dropped rather than half of it kept.
    EXPECT_EQ(platform::ini::readValue("[s]\nk=" + straddle + "\n", "s", "k"), std::string(10238, 'a'));
}

TEST(IniWrite, OneKeyAtATime) {
    EXPECT_EQ(platform::ini::writeValue("", "类别数据", "类别", "新项目#@#@#"), "[类别数据]\r\n类别=新项目#@#@#\r\n");
    const std::string file = "[窗口数据]\r\nx=1\r\ny=2\r\n\r\n[设置]\r\n显示文本=5\r\n";
    // A replaced value leaves every other byte, including the blank line and the other section, as
    // it was.
    EXPECT_EQ(platform::ini::writeValue(file, "窗口数据", "y", "30"), "[窗口数据]\r\nx=1\r\ny=30\r\n\r\n[设置]\r\n显示文本=5\r\n");
    // A new key goes after the last key of its section, before the blank line that separates
    // sections.
    EXPECT_EQ(platform::ini::writeValue(file, "窗口数据", "w", "380"),
              "[窗口数据]\r\nx=1\r\ny=2\r\nw=380\r\n\r\n[设置]\r\n显示文本=5\r\n");
    EXPECT_EQ(platform::ini::writeValue(file, "设置", "显示文本", ""), "[窗口数据]\r\nx=1\r\ny=2\r\n\r\n[设置]\r\n显示文本=\r\n");
    // The file has no final line end, so "\r\n" is added before the appended "[b]" section.
    EXPECT_EQ(platform::ini::writeValue("[a]\nk=1", "b", "k", "2"), "[a]\nk=1\r\n[b]\r\nk=2\r\n");
    // An LF file keeps its other lines as they are.
    EXPECT_EQ(platform::ini::writeValue("[a]\nk=1\nz=9\n", "a", "k", "2"), "[a]\nk=2\r\nz=9\n");
}

TEST(IniWrite, ReadsBackWhatItWrote) {
    std::string file;
    const char* keys[] = {"x", "y", "w", "h"};
    for (int i = 0; i < 4; ++i) file = platform::ini::writeValue(file, "窗口数据", keys[i], std::to_string(i * 100));
    // The value mixes Chinese text with raw non-ASCII bytes, which must survive the write and the
    // read-back unchanged.
    file = platform::ini::writeValue(file, "类别数据", "打开", "工具" "\x81\x40");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(platform::ini::readValue(file, "窗口数据", keys[i]), std::to_string(i * 100));
    EXPECT_EQ(platform::ini::readValue(file, "类别数据", "打开"), "工具" "\x81\x40");
    file = platform::ini::writeValue(file, "类别数据", "打开", "");
    // Writing an empty value keeps the key as "打开=" instead of removing the line.
    EXPECT_NE(file.find("打开=\r\n"), std::string::npos);
    EXPECT_EQ(platform::ini::readValue(file, "类别数据", "打开"), "");
}

TEST(IniWrite, ABareCrEndsALineLikeCrLf) {
    // Cut short after a CR, or edited with CR-only line ends: writing another key never pushes
    // the CR into a value.
    for (const std::string file : {"[a]\r\nz=1\r", "[a]\rz=1\r", "[a]\rz=1", "[a]\r\nz=1\r\r\n"}) {
        EXPECT_EQ(platform::ini::readValue(file, "a", "z"), "1") << file;
        for (const char* section : {"a", "b"}) {
            const std::string written = platform::ini::writeValue(file, section, "k", "2");
            EXPECT_EQ(platform::ini::readValue(written, "a", "z"), "1") << file << section;
            EXPECT_EQ(platform::ini::readValue(written, section, "k"), "2") << file << section;
        }
        EXPECT_EQ(platform::ini::readValue(platform::ini::writeValue(file, "a", "z", "3"), "a", "z"), "3") << file;
    }
    // Only the rewritten line gets CRLF, while the CR-only lines before it stay as they are.
    EXPECT_EQ(platform::ini::writeValue("[a]\rx=1\ry=2\r", "a", "y", "3"), "[a]\rx=1\ry=3\r\n");
    EXPECT_EQ(platform::ini::writeValue("[a]\rx=1\r", "a", "y", "3"), "[a]\rx=1\ry=3\r\n");
}

TEST(IniWrite, NamesALineCannotHoldAreRefusedAlike) {
    const std::string file = "[s]\r\nk=1\r\n";
    struct Case { std::string section, key; };
    // The refused names contain '=', '[' or ']' inside them, line breaks, a leading or trailing
    // blank, a lead byte directly before '=', or are empty.
    const Case refused[] = {
        {"s", "k\x81="}, {"s\x81", "k"}, {"s", "a=b"}, {"a]b", "k"}, {"s", " k"}, {"s ", "k"}, {"", "k"}, {"s", ""},
        {"s", "[k"}, {"s", "k\r\nx"}, {"s\nt", "k"},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(platform::ini::writeValue(file, c.section, c.key, "v"), file) << c.section << "/" << c.key;
        // readValue also finds nothing for these names, even when such a raw line is present, so
        // reading stays consistent with what writing allows.
        EXPECT_EQ(platform::ini::readValue(file + c.key + "=v\r\n", c.section, c.key), "") << c.section << "/" << c.key;
    }
    // A name whose last character has ']' as its trail byte is whole and reads back; so is one that
    // ends in a lead byte, which stands alone before '=' (no trail byte is '=').
    for (const Case& c : {Case{"s", "k\x81"}, Case{"s\x81]", "k"}, Case{"工具", "打开"}}) {
        const std::string written = platform::ini::writeValue(file, c.section, c.key, "v");
        EXPECT_EQ(platform::ini::readValue(written, c.section, c.key), "v") << c.section << "/" << c.key;
        EXPECT_EQ(platform::ini::readValue(written, "s", "k"), "1");
    }
}

TEST(IniWrite, AValueNeverReachesIntoAnotherLine) {
    // Each CR or LF in a value becomes a space: "\r\n" gives two spaces, so the injected "[s]" and
    // "k=99999" stay inside t and k keeps 1.
    const std::string written = platform::ini::writeValue("[s]\r\nk=1\r\n", "s", "t", "x\r\n[s]\r\nk=99999\ry");
    EXPECT_EQ(platform::ini::readValue(written, "s", "k"), "1");
    EXPECT_EQ(platform::ini::readValue(written, "s", "t"), "x  [s]  k=99999 y");
}
