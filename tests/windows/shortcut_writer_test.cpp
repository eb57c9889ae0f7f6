// Shortcut files written and read back through the shell's link interface.
#include <gtest/gtest.h>

#include <shlobj.h>
#include <shobjidl.h>

#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/handles.h"
#include "shell/shortcut_writer.h"
#include "tests/windows/temp_dir.h"

namespace {

struct Link {
    std::string target, workingDirectory, iconFile, arguments;
    int iconIndex = -1;
    int showCommand = -1;  // read from the file: Wine's link object always reports 1
};

Link readLink(const std::string& path) {
    platform::win::ComScope com;
    Link out;
    platform::win::ComPtr<IShellLinkW> link;
    platform::win::ComPtr<IPersistFile> file;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.putVoid())) ||
        FAILED(link->QueryInterface(IID_IPersistFile, file.putVoid())) ||
        FAILED(file->Load(platform::gbk::widen(path).c_str(), STGM_READ)))
        return out;
    // The target from the item ID list, as the shell resolves it: Wine's GetPath gives the copy
    // in the link's volume information, kept in the system code page, where Chinese names are lost.
    wchar_t buf[MAX_PATH] = {};
    PIDLIST_ABSOLUTE id = nullptr;
    if (SUCCEEDED(link->GetIDList(&id)) && id) {
        SHGetPathFromIDListW(id, buf);
        CoTaskMemFree(id);
    }
    out.target = platform::gbk::narrow(buf);
    buf[0] = 0;
    link->GetWorkingDirectory(buf, MAX_PATH);
    out.workingDirectory = platform::gbk::narrow(buf);
    buf[0] = 0;
    link->GetIconLocation(buf, MAX_PATH, &out.iconIndex);
    out.iconFile = platform::gbk::narrow(buf);
    buf[0] = 0;
    link->GetArguments(buf, MAX_PATH);
    out.arguments = platform::gbk::narrow(buf);
    std::string bytes = platform::files::readFileOrEmpty(path);
    if (bytes.size() >= 0x40) out.showCommand = static_cast<unsigned char>(bytes[0x3C]);
    return out;
}

std::size_t entriesIn(const std::string& folder) { return platform::files::listDirectory(folder + "\\*").size(); }

}  // namespace

TEST(WriteShortcut, TargetFolderIconAndArgumentsOfTheLinkFile) {
    TempDir dir;
    struct Case { std::string target, arguments, folder, iconFile; int iconIndex; };
    const Case cases[] = {
        {"C:\\app.exe", "", "C:\\", "C:\\app.exe", 0},
        {"D:\\Music", "", "D:\\", "SHELL32.dll", 4},
        {"C:\\Tools\\工具 二.exe", "-x \"y z\"", "C:\\Tools\\", "C:\\Tools\\工具 二.exe", 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string path = dir.path() + "\\link" + std::to_string(n++);
        ASSERT_TRUE(shell::shortcuts::writeShortcut(path, c.target, c.arguments)) << c.target;
        Link l = readLink(path + ".lnk");
        EXPECT_EQ(l.target, c.target);
        EXPECT_EQ(l.workingDirectory, c.folder);
        EXPECT_EQ(l.iconFile, c.iconFile);
        EXPECT_EQ(l.iconIndex, c.iconIndex);
        EXPECT_EQ(l.arguments, c.arguments);
        EXPECT_EQ(l.showCommand, 0);
    }
}

TEST(WriteShortcut, ReplacesAnExistingFileAndWritesNothingForATargetWithoutBackslash) {
    TempDir dir;
    const std::string path = dir.path() + "\\a.LNK";
    ASSERT_TRUE(platform::files::writeFileAtomically(path, "not a link"));
    ASSERT_TRUE(shell::shortcuts::writeShortcut(path, "C:\\app.exe"));
    EXPECT_EQ(readLink(path).target, "C:\\app.exe");
    EXPECT_EQ(entriesIn(dir.path()), 1u);  // replaced, not a second file a.LNK.lnk

    EXPECT_FALSE(shell::shortcuts::writeShortcut(dir.path() + "\\b", "app.exe"));
    EXPECT_FALSE(platform::files::entryExists(dir.path() + "\\b.lnk"));
    // The file of that name goes first, so an old shortcut does not stay behind.
    EXPECT_FALSE(shell::shortcuts::writeShortcut(path, "app.exe"));
    EXPECT_FALSE(platform::files::entryExists(path));
}

TEST(ItemShortcut, KeepsTheArgumentsAndTheNameInsideTheFolder) {
    TempDir dir;
    const std::string chosen = dir.path() + "\\选择";
    ASSERT_TRUE(platform::files::createDirectory(chosen));
    EXPECT_TRUE(shell::shortcuts::writeItemShortcut(chosen, {"运行", "E:\\便携\\Tessarin\\tools\\run.exe", "--fast"}));
    Link l = readLink(chosen + "\\运行.lnk");
    EXPECT_EQ(l.target, "E:\\便携\\Tessarin\\tools\\run.exe");
    EXPECT_EQ(l.workingDirectory, "E:\\便携\\Tessarin\\tools\\");
    EXPECT_EQ(l.arguments, "--fast");

    // A name that climbs out of the folder, or names the folder's parent, stays one file inside it.
    for (const char* name : {"..\\..\\逃出", "..", "a\\b:c"}) {
        EXPECT_TRUE(shell::shortcuts::writeItemShortcut(chosen, {name, "C:\\app.exe", ""})) << name;
    }
    EXPECT_EQ(entriesIn(chosen), 4u);
    EXPECT_EQ(entriesIn(dir.path()), 1u);
    EXPECT_TRUE(platform::files::isFile(chosen + "\\.._.._逃出.lnk"));
    EXPECT_TRUE(platform::files::isFile(chosen + "\\...lnk"));
    EXPECT_TRUE(platform::files::isFile(chosen + "\\a_b_c.lnk"));
}

TEST(CategoryShortcuts, OneLinkPerItemWithoutArgumentsInTheCategorysFolder) {
    TempDir dir;
    const std::vector<shell::shortcuts::ItemLink> items = {
        {"工具", "E:\\T\\tools\\run.exe", "--fast"}, {"音乐", "D:\\Music", ""}, {"坏的", "nobackslash", ""}};
    std::string sub = shell::shortcuts::writeCategoryShortcuts(dir.path(), "常用", items);
    EXPECT_EQ(sub, dir.path() + "\\常用");
    EXPECT_EQ(entriesIn(sub), 2u);
    Link tool = readLink(sub + "\\工具.lnk");
    EXPECT_EQ(tool.target, "E:\\T\\tools\\run.exe");
    EXPECT_EQ(tool.arguments, "");
    EXPECT_EQ(readLink(sub + "\\音乐.lnk").iconFile, "SHELL32.dll");

    // An empty category still gets its folder; a category name cannot climb out either.
    EXPECT_EQ(shell::shortcuts::writeCategoryShortcuts(dir.path(), "空", {}), dir.path() + "\\空");
    EXPECT_TRUE(platform::files::isDirectory(dir.path() + "\\空"));
    std::string inside = shell::shortcuts::writeCategoryShortcuts(dir.path(), "..", {{"x", "C:\\app.exe", ""}});
    EXPECT_EQ(inside, dir.path() + "\\__");
    EXPECT_TRUE(platform::files::isFile(inside + "\\x.lnk"));
}
