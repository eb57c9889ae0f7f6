// Adding items from paths and dropped files, renaming, deleting and viewing them.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <chrono>
#include <thread>

#include "catalogue/catalogue.h"
#include "commands/item_commands.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/ini_file.h"
#include "icons/resolver.h"
#include "platform/handles.h"
#include "shell/drop_target.h"
#include "shell/shortcut_writer.h"
#include "shell/os_version.h"
#include "tests/windows/dialog_answer.h"
#include "tests/windows/replace_counter.h"
#include "tests/windows/temp_dir.h"

namespace {

// Each path the catalogue resolves is recorded, and gets an icon file named i1.ico, i2.ico and so
// on, in order, holding "picture 1", "picture 2" and so on.
struct Fixture {
    TempDir run;
    platform::IniFile settings{run.path() + "\\data\\data.s"};
    std::vector<std::string> resolved;
    int relayouts = 0;
    // Declared after run, settings, resolved and relayouts, so all of them exist when the
    // catalogue is built; the lambda reaches catalogue.dataDirectory() only when it is called,
    // after construction.
    catalogue::Catalogue catalogue{run.path(), settings, [this](const std::string& path) {
        resolved.push_back(path);
        icons::ResolvedIcon r;
        r.iconName = "i" + std::to_string(resolved.size()) + ".ico";
        // Directories resolve with keepFullName set, which is what lets a folder named
        // My.Documents keep its whole name.
        r.keepFullName = platform::files::isDirectory(path);
        platform::files::writeFileAtomically(catalogue.dataDirectory() + r.iconName, "picture " + std::to_string(resolved.size()));
        return r;
    }};
    // With openOne, an empty category file is made and marked open in the settings before load;
    // without it, no category is open.
    Fixture(bool openOne = true) {
        if (openOne) {
            platform::files::createDirectory(run.path() + "\\data");
            platform::files::writeFileAtomically(run.path() + "\\data\\工具.tr2", "");
            settings.writeSetting("类别数据", "打开", "工具");
        }
        catalogue.load();
        // Set after load, so relayouts counts only the changes that the test itself makes.
        catalogue.setListener([this](catalogue::CatalogueModel::Change) { ++relayouts; });
    }
    // Initialised after catalogue, because members are built in the order they are declared.
    commands::Context context{catalogue};
    // Writes the bytes (one character by default) to a file in the run directory and returns its
    // full path.
    std::string file(const std::string& name, const std::string& bytes = "x") {
        std::string p = run.path() + "\\" + name;
        platform::files::writeFileAtomically(p, bytes);
        return p;
    }
};

// A WM_DROPFILES as the shell sends it: a DROPFILES header followed by the zero-separated wide paths.
HGLOBAL makeDrop(const std::vector<std::string>& paths) {
    // Each path ends with a wide zero, and one more zero ends the list: paths a and b give a, 0,
    // b, 0, 0.
    std::wstring list;
    for (const auto& p : paths) list += platform::gbk::widen(p) + L'\0';
    list += L'\0';
    // GHND allocates movable, zeroed memory sized for the header and then the list.
    HGLOBAL h = GlobalAlloc(GHND, sizeof(DROPFILES) + list.size() * sizeof(wchar_t));
    auto* df = static_cast<DROPFILES*>(GlobalLock(h));
    // pFiles is the byte offset of the list from the header's start; the list is copied right
    // after the header.
    df->pFiles = sizeof(DROPFILES);
    df->fWide = TRUE;
    memcpy(reinterpret_cast<BYTE*>(df) + sizeof(DROPFILES), list.data(), list.size() * sizeof(wchar_t));
    GlobalUnlock(h);
    return h;
}

// No WS_VISIBLE is given, so it stays hidden; it is destroyed along with the object.
struct HiddenWindow {
    HWND hwnd = CreateWindowExW(0, L"STATIC", L"drop", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ~HiddenWindow() { DestroyWindow(hwnd); }
};

}  // namespace

TEST(ItemOperations, AddingDerivesTheFieldsFromThePath) {
    Fixture f;
    platform::files::createDirectory(f.run.path() + "\\My.Documents");
    commands::addPath(f.context, f.file("notepad++.exe"));
    commands::addPath(f.context, f.run.path() + "\\My.Documents");
    commands::addPath(f.context, f.file("README"));
    commands::addPath(f.context, f.file("a@#@#b.txt"));
    // Items appear in the order they were added.
    const std::vector<catalogue::LaunchItem>& it = f.catalogue.model().items();
    ASSERT_EQ(it.size(), 4u);
    EXPECT_EQ(it[0].name, "notepad++");
    EXPECT_EQ(it[0].target, "##APP##notepad++.exe");   // inside the run directory: stored portable
    EXPECT_EQ(it[1].name, "My.Documents");             // a folder keeps its whole name
    EXPECT_EQ(it[2].name, "");                         // no extension: no base name
    EXPECT_EQ(it[3].name, "a@#@\xA3\xA3" "b");         // a separator in a file name is made harmless
    EXPECT_EQ(it[0].icon, "i1.ico");
    EXPECT_EQ(platform::files::readFileOrEmpty(f.catalogue.dataDirectory() + it[0].icon), "picture 1");  // made at once
    // The resolver receives the full path, not the portable form that is stored.
    EXPECT_EQ(f.resolved[0], f.run.path() + "\\notepad++.exe");
}

TEST(ItemOperations, ThreeDroppedFilesBecomeThreeItemsAndOneWrite) {
    Fixture f;
    HiddenWindow window;
    shell::DropTarget drop;
    drop.attach(window.hwnd, [&](const std::string& p) { commands::addPath(f.context, p); });
    const std::vector<std::string> paths = {f.file("c.exe"), f.file("a.txt"), f.file("长名字.doc")};
    // Counts replacements of the category file in the data directory; made before the drop so that
    // every write caused by the drop is seen.
    ReplaceCounter writes(f.run.path() + "\\data", "工具.tr2");
    // SendMessageW handles the drop before returning, so all three adds have run when the checks
    // begin.
    SendMessageW(window.hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop(paths)), 0);
    ASSERT_EQ(f.catalogue.model().items().size(), 3u);
    EXPECT_EQ(f.catalogue.model().itemNames(), (std::vector<std::string>{"c", "a", "长名字"}));
    // One relayout for each added item.
    EXPECT_EQ(f.relayouts, 3);
    // Three adds lead to a single file write within 1.2 seconds.
    EXPECT_EQ(writes.countFor(std::chrono::milliseconds(1200)), 1);
    // Each record holds name, target, arguments ("null" when there are none) and icon separated by
    // @#@#, and ends with $%$%.
    EXPECT_EQ(platform::files::readFileOrEmpty(f.run.path() + "\\data\\工具.tr2"),
              "c@#@###APP##c.exe@#@#null@#@#i1.ico$%$%a@#@###APP##a.txt@#@#null@#@#i2.ico$%$%"
              "长名字@#@###APP##长名字.doc@#@#null@#@#i3.ico$%$%");
    // Other messages still reach the window's own procedure.
    SetWindowTextW(window.hwnd, L"still mine");
    wchar_t caption[32] = {};
    GetWindowTextW(window.hwnd, caption, 32);
    EXPECT_STREQ(caption, L"still mine");
    // Detached while the window still exists; HiddenWindow is declared before drop and is
    // destroyed after it.
    drop.detach();
}

TEST(ItemOperations, ADropWithNoCategoryOpenAsksOncePerFile) {
    Fixture f(false);
    ASSERT_EQ(f.catalogue.model().openIndex(), 0);
    HiddenWindow window;
    shell::DropTarget drop;
    drop.attach(window.hwnd, [&](const std::string& p) { commands::addPath(f.context, p); });
    // One answer queued for each dropped file, each pressing the information box.
    DialogAnswers answers({press("信息："), press("信息："), press("信息：")});
    SendMessageW(window.hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop({f.file("1.txt"), f.file("2.txt"), f.file("3.txt")})), 0);
    EXPECT_EQ(answers.answered(), 3u);
    EXPECT_EQ(answers.seenTexts(), std::vector<std::string>(3, "请先打开一个类别！"));
    EXPECT_EQ(f.catalogue.model().items().size(), 0u);
    // The resolver never ran, so no icon file was made.
    EXPECT_TRUE(f.resolved.empty());
}

TEST(ItemOperations, RenameDeleteAndView) {
    Fixture f;
    commands::addPath(f.context, f.file("keep.exe"));
    commands::addPath(f.context, f.file("gone.exe"));
    {
        // Positions count from 1: category 1, item 1.
        DialogAnswers answers({typeAndPress("修改项目标题", "新名字")});
        commands::renameItem(f.context, {1, 1});
    }
    {
        // The typed name holds the record terminator $%$%, so it is refused with an information
        // box; the second item keeps its name.
        DialogAnswers answers({typeAndPress("修改项目标题", "bad$%$%name"), press("信息：")});
        commands::renameItem(f.context, {1, 2});
        EXPECT_EQ(answers.answered(), 2u);
    }
    EXPECT_EQ(f.catalogue.model().itemNames(), (std::vector<std::string>{"新名字", "gone"}));
    // Checked first, so that the later absence shows the delete removed the item's icon file.
    ASSERT_TRUE(platform::files::entryExists(f.run.path() + "\\data\\i2.ico"));
    commands::deleteItem(f.context, {1, 2});
    commands::deleteItem(f.context, {1, 7});  // no such item: nothing
    EXPECT_EQ(f.catalogue.model().items().size(), 1u);
    EXPECT_FALSE(platform::files::entryExists(f.run.path() + "\\data\\i2.ico"));
    EXPECT_TRUE(platform::files::entryExists(f.run.path() + "\\data\\i1.ico"));
    DialogAnswers answers({press("信息：")});
    commands::viewItem(f.context, {1, 1});
    EXPECT_EQ(answers.seenTexts(),
              std::vector<std::string>{"项目内容：\r\n名称：新名字\r\n地址：##APP##keep.exe\r\n参数：\r\n图标：i1.ico"});
}

TEST(ItemOperations, AnIconFileSharedByItemsOfAnyCategoryStaysUntilNoItemNamesIt) {
    Fixture f;
    const std::string data = f.catalogue.dataDirectory();
    // record("x", "shared.ico") gives "x@#@#C:\x.exe@#@#null@#@#shared.ico$%$%".
    auto record = [](const char* name, const char* icon) { return std::string(name) + "@#@#C:\\" + name + ".exe@#@#null@#@#" + icon + "$%$%"; };
    // Each icon file holds its own name as its contents.
    for (const char* icon : {"shared.ico", "w.ico"}) platform::files::writeFileAtomically(data + icon, icon);
    platform::files::writeFileAtomically(data + "工具.tr2", record("x", "shared.ico") + record("y", "shared.ico"));
    platform::files::writeFileAtomically(data + "其他.tr2", record("z", "shared.ico") + record("w", "w.ico"));
    f.settings.writeSetting("类别数据", "类别", "工具#@#@#其他#@#@#");
    // Loads again, to pick up the files and settings written above.
    f.catalogue.load();
    ASSERT_EQ(f.catalogue.model().openName(), "工具");

    commands::deleteItem(f.context, {1, 1});  // y of this category and z of the other still name it
    EXPECT_TRUE(platform::files::isFile(data + "shared.ico"));
    commands::deleteItem(f.context, {2, 1});  // an item of another category: y still names it
    EXPECT_TRUE(platform::files::isFile(data + "shared.ico"));
    f.catalogue.removeCategory(2);            // its own icon goes, the shared one stays
    EXPECT_FALSE(platform::files::isFile(data + "w.ico"));
    EXPECT_TRUE(platform::files::isFile(data + "shared.ico"));
    commands::deleteItem(f.context, {1, 1});  // the last item that names it
    EXPECT_FALSE(platform::files::isFile(data + "shared.ico"));
}

TEST(OsVersion, UnderWineNamesAWindowsThatFiltersMessages) {
    const std::string name = shell::os_version::osVersionName();
    EXPECT_FALSE(name.empty());
    // The streamed name is printed only when the check fails.
    EXPECT_TRUE(shell::os_version::needsMessageFilter(name)) << name;
}

TEST(ItemOperations, AShortcutIsAddedAsItsTargetAndArguments) {
    // The real resolver reads the shortcut; the item takes its target and arguments and the
    // shortcut's own base name.
    TempDir run;
    platform::IniFile settings{run.path() + "\\data\\data.s"};
    platform::files::createDirectory(run.path() + "\\data");
    platform::files::writeFileAtomically(run.path() + "\\data\\工具.tr2", "");
    settings.writeSetting("类别数据", "打开", "工具");
    // The real resolver, which writes the icon file into the data directory.
    catalogue::Catalogue catalogue{run.path(), settings, [&](const std::string& path) { return icons::resolveIcon(path, catalogue.dataDirectory()); }};
    catalogue.load();
    platform::win::ComScope com;
    const std::string target = run.path() + "\\编辑器.exe";
    // Two bytes, just so that the shortcut's target exists.
    platform::files::writeFileAtomically(target, "MZ");
    ASSERT_TRUE(shell::shortcuts::writeShortcut(run.path() + "\\我的编辑器.lnk", target, "--new 文件"));
    commands::addPath(commands::Context{catalogue}, run.path() + "\\我的编辑器.lnk");
    ASSERT_EQ(catalogue.model().items().size(), 1u);
    EXPECT_EQ(catalogue.model().itemNames()[0], "我的编辑器");
    // The target lies inside the run directory, so it is stored in portable form.
    EXPECT_EQ(catalogue.model().items()[0].target, "##APP##编辑器.exe");
    EXPECT_EQ(catalogue.model().items()[0].arguments, "--new 文件");
    EXPECT_TRUE(platform::files::isFile(catalogue.dataDirectory() + catalogue.model().items()[0].icon));
}
