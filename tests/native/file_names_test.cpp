#include "platform/file_names.h"

#include <gtest/gtest.h>

TEST(PlainFileName, NamesThatCouldLeaveTheFolderOrNameADevice) {
    struct Case { std::string name, want; };
    const Case cases[] = {
        {"记事本", "记事本"},
        {"a b.c", "a b.c"},
        {"..\\..\\evil", ".._.._evil"},
        {"..", "__"},
        {".", "_"},
        {"", "_"},
        {"C:\\Windows\\x", "C__Windows_x"},
        {"a/b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
        {"tab\there\r\n", "tab_here__"},
        {"name. .", "name___"},
        {"CON", "_CON"},
        {"con.lnk", "_con.lnk"},
        {"Lpt9 .txt", "_Lpt9 .txt"},
        {"COM0", "COM0"},
        {"CONSOLE", "CONSOLE"},
        // 亅 is 81 5C: its trail byte is a backslash only as a byte, and the character stays.
        {"\x81\x5C" "a", "\x81\x5C" "a"},
        // Bytes that are not whole GBK characters turn into separate characters when converted,
        // so a backslash after them must not pass as a trail byte.
        {"\x80\\x", "__x"},
        {"\xFF\\x", "__x"},
        {"\x81/", "__"},
        {"a\x81", "a_"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::file_names::plainFileName(c.name), c.want) << c.name;
        EXPECT_TRUE(platform::file_names::isPlainFileName(platform::file_names::plainFileName(c.name))) << c.name;
    }
}
