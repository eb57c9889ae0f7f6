#include "catalogue/category_format.h"
#include "catalogue/category_names.h"
#include "catalogue/icon_fields.h"

#include <gtest/gtest.h>

using namespace catalogue::category_format;

TEST(CategoryFormat, RoundTripWithTheEmptyMarker) {
    const std::vector<catalogue::LaunchItem> records = {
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
    // Fewer than four fields: the missing ones are empty; empty records between record separators
    // are no items; a text without its last separator still counts.
    auto few = parseCategoryText("$%$%only@#@#C:\\x.exe$%$%$%$%$%$%tail@#@#t@#@#a@#@#i@#@#extra");
    ASSERT_EQ(few.size(), 2u);
    EXPECT_EQ(few[0].target, "C:\\x.exe");
    EXPECT_EQ(few[0].icon, "");
    EXPECT_EQ(few[1].name, "tail");
    EXPECT_EQ(few[1].icon, "i");
    EXPECT_TRUE(parseCategoryText("$%$%$%$%").empty());
}

TEST(CategoryFormat, ZeroByteIsDataAndShowsAsABlank) {
    const std::string text("a@#@#b@#@#c@#@#d$%$%\0e@#@#f$%$%g@#@#h@#@#null@#@#i$%$%", 53);
    auto records = parseCategoryText(text);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].name, std::string("\0e", 2));
    EXPECT_EQ(records[2].name, "g");
    // Written back, nothing after the zero byte is lost.
    EXPECT_EQ(parseCategoryText(formatCategoryText(records)).size(), 3u);
    EXPECT_EQ(displayText(records[1].name), " e");
}

TEST(CategoryFormat, A20MegabyteFieldReadsAndWritesWhole) {
    const std::string name(20u << 20, 'n');
    const std::string text = formatCategoryText({{name, "C:\\t.exe", "", "a.ico"}, {"b", "t", "", "b.ico"}});
    const auto back = parseCategoryText(text);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].name.size(), name.size());
    EXPECT_EQ(back[1].name, "b");
}

TEST(CategoryFormat, ALoneLeadByteAtTheEndIsDroppedOnce) {
    const std::vector<catalogue::LaunchItem> records = {{"工具", "C:\\t.exe", "", "a.ico"}};
    const std::string written = formatCategoryText(records);
    for (const std::string& cut : {written + "\x81", written + "x@#@#\xB0"}) {
        auto first = parseCategoryText(cut);
        ASSERT_FALSE(first.empty()) << cut;
        EXPECT_EQ(first[0].name, "工具");
        // The second load reads what the first one wrote back.
        const std::string again = formatCategoryText(first);
        EXPECT_EQ(parseCategoryText(again).size(), first.size()) << cut;
        EXPECT_EQ(formatCategoryText(parseCategoryText(again)), again) << cut;
    }
    EXPECT_EQ(parseCategoryText(written + "\x81").size(), 1u);
    EXPECT_EQ(parseCategoryText(written + "x@#@#\xB0")[1].target, "");
}

TEST(CategoryFormat, AFieldNeverRunsIntoTheNextOne) {
    // Each field is tried in every position; the text must read back as one record whose other
    // fields are untouched, and the field as itself or, when it cannot be stored, made storable.
    for (const std::string bad : {"abc@#", "x$%", "a\x81", "t@#@#u", "v$%$%w", "#@#@", "@#@", "q$%$", "$%"}) {
        for (int position = 0; position < 4; ++position) {
            catalogue::LaunchItem r{"name", "C:\\t.exe", "-x", "i.ico"};
            std::string* fields[] = {&r.name, &r.target, &r.arguments, &r.icon};
            *fields[position] = bad;
            const auto back = parseCategoryText(formatCategoryText({r, {"next", "n", "", "n.ico"}}));
            ASSERT_EQ(back.size(), 2u) << bad << " at " << position;
            const std::string* read[] = {&back[0].name, &back[0].target, &back[0].arguments, &back[0].icon};
            for (int k = 0; k < 4; ++k) {
                if (k != position) {
                    EXPECT_EQ(*read[k], *fields[k]) << bad << " at " << position;
                }
            }
            EXPECT_TRUE(*read[position] == bad || *read[position] == withoutSeparators(bad)) << bad << " at " << position;
            EXPECT_EQ(back[1].name, "next");
        }
    }
    // A field that stands safely where it is written is kept as it is, even if it could not
    // stand before another separator: "x$%" before the field separator, "a#@" anywhere.
    const auto kept = parseCategoryText(formatCategoryText({{"x$%", "a#@", "@#@", "a$"}}));
    EXPECT_EQ(kept[0].name, "x$%");
    EXPECT_EQ(kept[0].target, "a#@");
    EXPECT_EQ(kept[0].arguments, "@#@");
    EXPECT_EQ(kept[0].icon, "a$");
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
    struct Case { std::string text; bool holds; };
    const Case cases[] = {
        {"a@#@#b", true}, {"x$%$%", true}, {"p#@#@#q", true}, {"@#@#@#", true},
        // Ends that would join the separator after them.
        {"abc@#", true}, {"$%", true}, {"x$%", true}, {"a#@", true}, {"a#@#@", true}, {"@#@", true},
        {"a\x81", true}, {"工具\xB0", true},
        {"plain", false}, {"a@", false}, {"a#", false}, {"abc#", false}, {"a$", false}, {"q%", false},
        {"a\x81\x40#@#b", false},  // the '@' is a trail byte
        {"x\x81@#", false},        // so is this one: "@#" is not a whole-character end
        {"a\x80", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(holdsSeparator(c.text), c.holds) << c.text;
        const std::string fixed = withoutSeparators(c.text);
        EXPECT_FALSE(holdsSeparator(fixed)) << c.text;
        if (!c.holds) {
            EXPECT_EQ(fixed, c.text);
        }
        EXPECT_EQ(parseCategoryText(formatCategoryText({{fixed, "t", "", "i.ico"}}))[0].name, fixed);
    }
    EXPECT_EQ(withoutSeparators("abc@#"), "abc@\xA3\xA3");
    EXPECT_EQ(withoutSeparators("x$%"), "x$\xA3\xA5");
    EXPECT_EQ(withoutSeparators("a#@"), "a#\xA3\xC0");
    EXPECT_EQ(withoutSeparators("a@#\x81"), "a@\xA3\xA3");
}

TEST(CategoryNames, RefusedAndAccepted) {
    for (const char* ok : {"新项目", "工具", "My Tools", "a.b", "com10", "CONSOLE"})
        EXPECT_EQ(catalogue::category_names::problemWith(ok), "") << ok;
    for (const char* bad : {"", ".", "..", "a\\b", "a/b", "c:", "x*", "q?", "\"q\"", "<", ">", "a|b", "tab\t",
                            "dot.", "blank ", "CON", "con.txt", "Lpt3", "nul", "a@#@#b", "a$%$%", "a#@#@#b", "..\\x",
                            "工具#@", "a#@#@", "x@#", "y$%"})
        EXPECT_NE(catalogue::category_names::problemWith(bad), "") << bad;
    // The trail byte '\' of 亅 (81 5C) is part of a character, not a folder separator.
    EXPECT_EQ(catalogue::category_names::problemWith("a\x81\x5C"), "");
}

TEST(CategoryNames, TheCategoryOfAFileIsItsNameWithoutEveryTr2) {
    const std::pair<const char*, const char*> cases[] = {
        {"工具.tr2", "工具"}, {"工具.TR2", "工具"}, {"a.tr2.Tr2", "a"}, {"a.tr2b.tr2", "ab"}, {".tr2", ""}};
    for (const auto& [file, name] : cases) EXPECT_EQ(catalogue::category_names::nameOfCategoryFile(file), name) << file;
}

TEST(IconFields, OnlyPlainIconFilesInTheDataFolder) {
    for (const char* ok : {"0123456789abcdef0123456789abcdef.ico", "x.BMP", "图标.ico"})
        EXPECT_TRUE(catalogue::isOwnIconFile(ok)) << ok;
    for (const char* bad : {"", ".ico", "data.s", "工具.tr2", "..\\x.ico", "C:\\Windows\\x.ico", "sub/x.ico", "a.ico.exe",
                            "x.ico:s", "\x80\\x.ico", "CON.ico"})
        EXPECT_FALSE(catalogue::isOwnIconFile(bad)) << bad;
}
