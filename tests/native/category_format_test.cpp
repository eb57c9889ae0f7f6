#include "catalogue/category_format.h"
#include "catalogue/category_names.h"
#include "catalogue/icon_fields.h"

#include <gtest/gtest.h>

using namespace category_format;

TEST(CategoryFormat, RoundTripWithTheEmptyMarker) {
    const std::vector<Record> records = {
        {"工具", "##APP##tools\\run.exe", "", "a1.ico"},
        {"报告", "D:\\nullsoft\\x.exe", "-x null", ""},
    };
    const std::string text = formatCategoryText(records);
    EXPECT_EQ(text, "工具@#@###APP##tools\\run.exe@#@#null@#@#a1.ico$%$%"
                    "报告@#@#D:\\nullsoft\\x.exe@#@#-x null@#@#null$%$%");
    auto back = parseCategoryText(text);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].arguments, "");
    EXPECT_EQ(back[1].target, "D:\\nullsoft\\x.exe");
    EXPECT_EQ(back[1].arguments, "-x null");
    EXPECT_EQ(back[1].icon, "");
    EXPECT_EQ(formatCategoryText({}), "");
    EXPECT_TRUE(parseCategoryText("").empty());
}

TEST(CategoryFormat, HalfBrokenTexts) {
    // A name that is exactly "null" reads back empty.
    EXPECT_EQ(parseCategoryText("null@#@#C:\\a.exe@#@#null@#@#x.ico$%$%")[0].name, "");
    // 丂 (81 40) ends in '@': followed by "#@#" it must not start a field separator.
    auto gbk = parseCategoryText("a\x81\x40#@#b@#@#t@#@#null@#@#i.ico$%$%");
    ASSERT_EQ(gbk.size(), 1u);
    EXPECT_EQ(gbk[0].name, "a\x81\x40#@#b");
    EXPECT_EQ(gbk[0].target, "t");
    // Fewer than four fields: the missing ones are empty; an empty record between two record
    // separators is a record of empty fields; a text without its last separator still counts.
    auto few = parseCategoryText("only@#@#C:\\x.exe$%$%$%$%tail@#@#t@#@#a@#@#i@#@#extra");
    ASSERT_EQ(few.size(), 3u);
    EXPECT_EQ(few[0].target, "C:\\x.exe");
    EXPECT_EQ(few[0].icon, "");
    EXPECT_EQ(few[1].name, "");
    EXPECT_EQ(few[2].icon, "i");
    // A zero byte ends the text.
    EXPECT_EQ(parseCategoryText(std::string("a@#@#b@#@#c@#@#d$%$%\0e@#@#f$%$%", 30)).size(), 1u);
}

TEST(CategoryFormat, RunDirectoryToken) {
    const std::string run = "C:\\Tools";
    EXPECT_EQ(collapseRunDir("C:\\Tools\\notepad++.exe", run), "##APP##notepad++.exe");
    EXPECT_EQ(collapseRunDir("c:\\tools\\notepad++.exe", run), "c:\\tools\\notepad++.exe");  // case-sensitive
    EXPECT_EQ(collapseRunDir("C:\\ToolsX\\a.exe", run), "C:\\ToolsX\\a.exe");
    EXPECT_EQ(expandRunDir("##APP##notepad++.exe", run), "C:\\Tools\\notepad++.exe");
    EXPECT_EQ(expandRunDir("##app##x.exe", run), "##app##x.exe");
    EXPECT_EQ(expandRunDir("D:\\x.exe", run), "D:\\x.exe");
}

TEST(CategoryFormat, SeparatorsInNames) {
    for (const char* bad : {"a@#@#b", "x$%$%", "p#@#@#q", "@#@#@#"}) {
        EXPECT_TRUE(holdsSeparator(bad)) << bad;
        std::string fixed = withoutSeparators(bad);
        EXPECT_FALSE(holdsSeparator(fixed)) << fixed;
        EXPECT_EQ(parseCategoryText(formatCategoryText({{fixed, "t", "", "i.ico"}}))[0].name, fixed);
    }
    EXPECT_EQ(withoutSeparators("plain"), "plain");
    EXPECT_FALSE(holdsSeparator("a\x81\x40#@#b"));  // the '@' is a trail byte
}

TEST(CategoryNames, RefusedAndAccepted) {
    for (const char* ok : {"新项目", "工具", "My Tools", "a.b", "com10", "CONSOLE"})
        EXPECT_EQ(category_names::problemWith(ok), "") << ok;
    for (const char* bad : {"", ".", "..", "a\\b", "a/b", "c:", "x*", "q?", "\"q\"", "<", ">", "a|b", "tab\t",
                            "dot.", "blank ", "CON", "con.txt", "Lpt3", "nul", "a@#@#b", "a$%$%", "a#@#@#b", "..\\x"})
        EXPECT_NE(category_names::problemWith(bad), "") << bad;
    // The trail byte '\' of 亅 (81 5C) is part of a character, not a folder separator.
    EXPECT_EQ(category_names::problemWith("a\x81\x5C"), "");
}

TEST(IconFields, OnlyPlainIconFilesInTheDataFolder) {
    for (const char* ok : {"0123456789abcdef0123456789abcdef.ico", "x.BMP", "图标.ico"})
        EXPECT_TRUE(isOwnIconFile(ok)) << ok;
    for (const char* bad : {"", ".ico", "data.s", "工具.tr2", "..\\x.ico", "C:\\Windows\\x.ico", "sub/x.ico", "a.ico.exe",
                            "x.ico:s", "\x80\\x.ico", "CON.ico"})
        EXPECT_FALSE(isOwnIconFile(bad)) << bad;
}
