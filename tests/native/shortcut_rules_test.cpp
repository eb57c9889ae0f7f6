/*
 * Tests the pure path rules used when making a shortcut: the working directory and icon location
 * derived from a target path, and link file names kept inside a chosen folder. Each table case is
 * checked against both derivations, with the target as the failure message.
 */
#include "shell/shortcut_rules.h"

#include <gtest/gtest.h>

TEST(ShortcutRules, WorkingDirectoryAndIconLocationOfATarget) {
    struct Case { std::string target; std::optional<std::string> folder; std::string icon; };
    // A target with a dotted extension gets its own icon at index 0; a folder, an extensionless
    // name or an empty target gets SHELL32.dll,4; a target with no backslash has no working
    // directory.
    const Case cases[] = {
        {"C:\\app.exe", "C:\\", "C:\\app.exe,0"},
        {"C:\\Tools\\app.exe", "C:\\Tools\\", "C:\\Tools\\app.exe,0"},
        {"D:\\Music", "D:\\", "SHELL32.dll,4"},
        {"D:\\Music\\", "D:\\", "SHELL32.dll,4"},
        {"D:\\my.folder\\", "D:\\", "SHELL32.dll,4"},
        {"D:\\a.b c", "D:\\", "SHELL32.dll,4"},  // a blank after the dot: no extension
        {"D:\\x.", "D:\\", "D:\\x.,0"},
        {"\\\\server\\share\\doc.txt", "\\\\server\\share\\", "\\\\server\\share\\doc.txt,0"},
        // 亅 is 81 5C: its trail byte does not split the path.
        {"E:\\\x81\x5C" "x\\y.exe", "E:\\\x81\x5C" "x\\", "E:\\\x81\x5C" "x\\y.exe,0"},
        {"app.exe", std::nullopt, "app.exe,0"},
        {"", std::nullopt, "SHELL32.dll,4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shell::shortcut_rules::workingDirectoryOf(c.target), c.folder) << c.target;
        EXPECT_EQ(shell::shortcut_rules::iconLocationFor(c.target), c.icon) << c.target;
    }
    // An icon location passed as the second argument is returned as is, in place of the one
    // derived from the target.
    EXPECT_EQ(shell::shortcut_rules::iconLocationFor("C:\\app.exe", "D:\\i.ico,3"), "D:\\i.ico,3");
}

TEST(ShortcutRules, FileNamesStayInsideTheChosenFolder) {
    EXPECT_EQ(shell::shortcut_rules::withLinkSuffix("C:\\x\\a"), "C:\\x\\a.lnk");
    EXPECT_EQ(shell::shortcut_rules::withLinkSuffix("C:\\x\\a.LNK"), "C:\\x\\a.LNK");
    EXPECT_EQ(shell::shortcut_rules::childPath("C:\\x", "工具.lnk"), "C:\\x\\工具.lnk");
    EXPECT_EQ(shell::shortcut_rules::childPath("C:\\", "a.lnk"), "C:\\a.lnk");
    // A backslash in the name becomes '_', so the name cannot climb out of the folder, and a bare
    // '..' becomes '__'.
    EXPECT_EQ(shell::shortcut_rules::childPath("C:\\x", "..\\..\\evil.lnk"), "C:\\x\\.._.._evil.lnk");
    EXPECT_EQ(shell::shortcut_rules::childPath("C:\\x", ".."), "C:\\x\\__");
}
