#include "platform/ini.h"

#include <gtest/gtest.h>

TEST(IniRead, SectionsKeysAndLineEnds) {
    const std::string crlf = "[窗口数据]\r\nx=10\r\ny = 20 \r\n[设置]\r\n图标大小=48\r\n";
    const std::string lf = "[窗口数据]\nx=10\ny = 20 \n[设置]\n图标大小=48\n";
    for (const auto& file : {crlf, lf}) {
        EXPECT_EQ(ini::readValue(file, "窗口数据", "x"), "10");
        EXPECT_EQ(ini::readValue(file, "窗口数据", "y"), "20");
        EXPECT_EQ(ini::readValue(file, "设置", "图标大小"), "48");
        EXPECT_EQ(ini::readValue(file, "设置", "x"), "");
        EXPECT_EQ(ini::readValue(file, "无", "x"), "");
    }
    EXPECT_EQ(ini::readValue("", "a", "b"), "");
    EXPECT_EQ(ini::readValue("[A]\nKey=v", "a", "KEY"), "v");          // ASCII case is ignored
    EXPECT_EQ(ini::readValue("[a]\nk=\"quoted\"\n", "a", "k"), "quoted");
    EXPECT_EQ(ini::readValue("[a]\nk=1\n[a]\nk=2\n", "a", "k"), "1");
}

TEST(IniRead, LongValueIsCutOnWholeCharacters) {
    std::string value(10239, 'a');
    EXPECT_EQ(ini::readValue("[s]\nk=" + value + "bcd\n", "s", "k"), value);
    // 10,238 ASCII bytes then a double-byte character that would straddle the cut.
    std::string straddle = std::string(10238, 'a') + "中";
    EXPECT_EQ(ini::readValue("[s]\nk=" + straddle + "\n", "s", "k"), std::string(10238, 'a'));
}

TEST(IniWrite, OneKeyAtATime) {
    EXPECT_EQ(ini::writeValue("", "类别数据", "类别", "新项目#@#@#"), "[类别数据]\r\n类别=新项目#@#@#\r\n");
    const std::string file = "[窗口数据]\r\nx=1\r\ny=2\r\n\r\n[设置]\r\n显示文本=5\r\n";
    EXPECT_EQ(ini::writeValue(file, "窗口数据", "y", "30"), "[窗口数据]\r\nx=1\r\ny=30\r\n\r\n[设置]\r\n显示文本=5\r\n");
    EXPECT_EQ(ini::writeValue(file, "窗口数据", "w", "380"),
              "[窗口数据]\r\nx=1\r\ny=2\r\nw=380\r\n\r\n[设置]\r\n显示文本=5\r\n");
    EXPECT_EQ(ini::writeValue(file, "设置", "显示文本", ""), "[窗口数据]\r\nx=1\r\ny=2\r\n\r\n[设置]\r\n显示文本=\r\n");
    EXPECT_EQ(ini::writeValue("[a]\nk=1", "b", "k", "2"), "[a]\nk=1\r\n[b]\r\nk=2\r\n");
    // An LF file keeps its other lines as they are.
    EXPECT_EQ(ini::writeValue("[a]\nk=1\nz=9\n", "a", "k", "2"), "[a]\nk=2\r\nz=9\n");
}

TEST(IniWrite, ReadsBackWhatItWrote) {
    std::string file;
    const char* keys[] = {"x", "y", "w", "h"};
    for (int i = 0; i < 4; ++i) file = ini::writeValue(file, "窗口数据", keys[i], std::to_string(i * 100));
    file = ini::writeValue(file, "类别数据", "打开", "工具" "\x81\x40");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ini::readValue(file, "窗口数据", keys[i]), std::to_string(i * 100));
    EXPECT_EQ(ini::readValue(file, "类别数据", "打开"), "工具" "\x81\x40");
    file = ini::writeValue(file, "类别数据", "打开", "");
    EXPECT_NE(file.find("打开=\r\n"), std::string::npos);
    EXPECT_EQ(ini::readValue(file, "类别数据", "打开"), "");
}
