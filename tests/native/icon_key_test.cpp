// The text an icon key is digested from, and icon locations split into file and index.
#include <gtest/gtest.h>

#include <climits>

#include "icons/icon_key.h"
#include "icons/icon_location.h"

TEST(IconKey, DateAndTimeTextInItsFourForms) {
    struct Case { icons::LocalTime t; std::string want; };
    const Case cases[] = {
        {{2023, 7, 5, 9, 3, 7}, "2023年7月5日9时3分7秒"},
        {{2023, 7, 5, 9, 3, 0}, "2023年7月5日9时3分"},
        {{2023, 12, 31, 14, 0, 0}, "2023年12月31日14时"},
        {{2024, 1, 1, 0, 0, 0}, "2024年1月1日"},
        // A unit that is 0 is still written when a later one is not.
        {{2023, 7, 5, 0, 0, 7}, "2023年7月5日0时0分7秒"},
        {{2023, 7, 5, 0, 10, 0}, "2023年7月5日0时10分"},
    };
    for (const Case& c : cases) EXPECT_EQ(icons::dateTimeText(c.t), c.want) << c.want;
    // The units are GBK bytes: 年 C4EA, 月 D4C2, 日 C8D5, 时 CAB1, 分 B7D6, 秒 C3EB.
    EXPECT_EQ(icons::dateTimeText({2023, 7, 5, 9, 3, 7}),
              "2023\xC4\xEA" "7\xD4\xC2" "5\xC8\xD5" "9\xCA\xB1" "3\xB7\xD6" "7\xC3\xEB");
}

TEST(IconKey, SourceTextAndHexDigits) {
    EXPECT_EQ(icons::keySource("2023年7月5日14时", "run.exe", 1), "2023年7月5日14时run.exe");
    EXPECT_EQ(icons::keySource("2023年7月5日14时", "run.exe", 2), "2023年7月5日14时run.exe#2");
    EXPECT_EQ(icons::keySource("2023年7月5日", "D:", 12), "2023年7月5日D:#12");
    EXPECT_EQ(icons::hexDigits(std::string("\x00\x0F\xA5\xFF\x10", 5)), "000fa5ff10");
    EXPECT_EQ(icons::fallbackDigest("a").size(), 16u);
    EXPECT_NE(icons::fallbackDigest("a"), icons::fallbackDigest("b"));
}

TEST(IconLocation, FileAndIndexAtTheLastComma) {
    struct Case { std::string text, file; int index; };
    const Case cases[] = {
        {"C:\\x\\a.dll,2", "C:\\x\\a.dll", 2},
        {"C:\\Windows\\system32\\imageres.dll,-102", "C:\\Windows\\system32\\imageres.dll", -102},
        {" C:\\a b\\c.ico , 3", "C:\\a b\\c.ico", 3},
        {"\xA1\xA1" "C:\\c.ico\xA1\xA1,1", "C:\\c.ico", 1},  // full-width blanks
        {"C:\\a,b\\c.dll,7", "C:\\a,b\\c.dll", 7},
        {"C:\\c.dll,2.9", "C:\\c.dll", 2},
        {"C:\\c.dll,-2.9", "C:\\c.dll", -2},
        {"C:\\c.dll,", "C:\\c.dll", 0},
        {",0", "", 0},
        {"C:\\icons\\app.ico", "", 0},
        {"5", "", 5},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        const icons::IconLocation l = icons::splitIconLocation(c.text);
        EXPECT_EQ(l.file, c.file) << c.text;
        EXPECT_EQ(l.index, c.index) << c.text;
    }
    EXPECT_EQ(icons::positionOfIndex(0), 1);
    EXPECT_EQ(icons::positionOfIndex(1), 2);
    EXPECT_EQ(icons::positionOfIndex(INT_MAX), INT_MAX);
}
