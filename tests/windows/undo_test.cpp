// Undo and redo on the catalogue with real files: every change a person can make, undone, leaves
// the data folder as it was (category files byte for byte, icon files, the stored order), and made
// again leaves it as the change did; the icon files a change took away come back from the bytes
// held with it.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "catalogue/catalogue.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "tests/windows/temp_dir.h"

namespace {

const std::string kTools = "a@#@#C:\\a.exe@#@#null@#@#a.ico$%$%b@#@#C:\\b.exe@#@#-x@#@#b.ico$%$%c@#@#C:\\c.exe@#@#null@#@#shared.ico$%$%";
const std::string kGames = "y@#@#C:\\y.exe@#@#null@#@#shared.ico$%$%";

// 工具 (a, b, c; open) and 游戏 (y); c and y share an icon file.
struct Fixture {
    TempDir run;
    platform::IniFile settings{run.path() + "\\data\\data.s"};
    catalogue::Catalogue catalogue{run.path(), settings, [](const std::string&) { return icons::ResolvedIcon{}; }};
    Fixture() {
        platform::files::createDirectory(run.path() + "\\data");
        write("工具.tr2", kTools);
        write("游戏.tr2", kGames);
        for (const char* icon : {"a.ico", "b.ico", "shared.ico"}) write(icon, std::string("picture of ") + icon);
        settings.writeSetting("类别数据", "类别", "工具#@#@#游戏#@#@#");
        settings.writeSetting("类别数据", "打开", "工具");
        catalogue.load();
    }
    std::string data(const std::string& name) const { return run.path() + "\\data\\" + name; }
    void write(const std::string& name, const std::string& bytes) { platform::files::writeFileAtomically(data(name), bytes); }
    // Every file of the data folder but the settings file, with its bytes; the stored order; the
    // categories as the catalogue shows them. Waiting saves are written first.
    std::map<std::string, std::string> folder() {
        catalogue.flush();
        std::map<std::string, std::string> files;
        for (const std::string& name : platform::files::listDirectory(data("*")))
            if (name != "data.s" && platform::files::isFile(data(name))) files[name] = platform::files::readFileOrEmpty(data(name));
        files["order in the settings"] = settings.readSetting("类别数据", "类别");
        std::string shown;
        for (const std::string& n : catalogue.model().categoryNames()) shown += n + "|";
        files["categories shown"] = shown;
        return files;
    }
};

using Outcome = catalogue::Catalogue::HistoryStep::Outcome;

}  // namespace

TEST(Undo, EveryChangeUndoneLeavesTheDataFolderAsItWas) {
    struct Case {
        const char* what;
        std::function<void(Fixture&)> change;
        std::string toast;
    };
    const std::vector<Case> cases = {
        {"an item deleted, with the icon file only it named", [](Fixture& f) { f.catalogue.removeItem({1, 1}); }, "删除「a」"},
        {"an item deleted whose icon file another item names", [](Fixture& f) { f.catalogue.removeItem({1, 3}); }, "删除「c」"},
        {"an item of another category than the open one deleted", [](Fixture& f) { f.catalogue.removeItem({2, 1}); }, "删除「y」"},
        {"an item added", [](Fixture& f) {
             // As a command adds one: its icon file is made first.
             f.write("new.ico", "picture of n");
             f.catalogue.addItem({"n", "C:\\n.exe", "", "new.ico"});
         }, "添加「n」"},
        {"an item renamed", [](Fixture& f) { f.catalogue.renameItem({1, 2}, "记事本"); }, "更名「b」为「记事本」"},
        {"items reordered", [](Fixture& f) { f.catalogue.reorderItems(1, {2, 0, 1}, {}); }, "项目排序「工具」"},
        {"items reordered and deleted in the editor", [](Fixture& f) { f.catalogue.reorderItems(1, {2}, {0, 1}); }, "项目排序「工具」（删除 2 项）"},
        {"a category created", [](Fixture& f) { f.catalogue.createCategory("文档"); }, "新建类别「文档」"},
        {"a category renamed", [](Fixture& f) { f.catalogue.renameCategory(2, "娱乐"); }, "类别更名「游戏」为「娱乐」"},
        {"the open category renamed", [](Fixture& f) { f.catalogue.renameCategory(1, "常用"); }, "类别更名「工具」为「常用」"},
        {"the open category deleted", [](Fixture& f) { f.catalogue.removeCategory(1); }, "删除类别「工具」"},
        {"categories reordered", [](Fixture& f) { f.catalogue.reorderCategories({1, 0}); }, "类别排序"},
    };
    for (const Case& c : cases) {
        Fixture f;
        const auto before = f.folder();
        c.change(f);
        const auto changed = f.folder();
        EXPECT_NE(changed, before) << c.what;

        const auto undone = f.catalogue.undo();
        EXPECT_EQ(undone.outcome, Outcome::Done) << c.what;
        EXPECT_EQ(undone.what, c.toast) << c.what;
        EXPECT_EQ(f.folder(), before) << c.what;

        EXPECT_EQ(f.catalogue.redo().outcome, Outcome::Done) << c.what;
        EXPECT_EQ(f.folder(), changed) << c.what;
        // Back and forth once more: the icon files taken away by the redo come back again.
        EXPECT_EQ(f.catalogue.undo().outcome, Outcome::Done) << c.what;
        EXPECT_EQ(f.folder(), before) << c.what;
        EXPECT_EQ(f.catalogue.undo().outcome, Outcome::Nothing) << c.what;
    }
}

TEST(Undo, TheIconFileOfADeletedItemComesBackWithItsBytes) {
    Fixture f;
    f.write("a.ico", "a custom picture");
    f.catalogue.removeItem({1, 1});
    EXPECT_FALSE(platform::files::entryExists(f.data("a.ico")));
    EXPECT_TRUE(platform::files::isFile(f.data("shared.ico")));
    f.catalogue.undo();
    EXPECT_EQ(platform::files::readFileOrEmpty(f.data("a.ico")), "a custom picture");
    ASSERT_NE(f.catalogue.model().item({1, 1}), nullptr);
    EXPECT_EQ(f.catalogue.model().item({1, 1})->icon, "a.ico");
    // The category reopens where it was: the restart reads the same.
    f.catalogue.flush();
    EXPECT_EQ(platform::files::readFileOrEmpty(f.data("工具.tr2")), kTools);
    // A deleted category comes back open when it was the last open one, with its file and icons.
    f.catalogue.removeCategory(1);
    EXPECT_FALSE(platform::files::entryExists(f.data("工具.tr2")));
    EXPECT_FALSE(f.catalogue.model().hasOpenCategory());
    f.catalogue.undo();
    EXPECT_EQ(platform::files::readFileOrEmpty(f.data("工具.tr2")), kTools);
    EXPECT_EQ(platform::files::readFileOrEmpty(f.data("a.ico")), "a custom picture");
    EXPECT_EQ(f.catalogue.model().openName(), "工具");
}

TEST(Undo, ANewChangeClearsRedoAndAChangeMadeBehindItsBackIsRefused) {
    Fixture f;
    f.catalogue.renameItem({1, 1}, "甲");
    f.catalogue.undo();
    f.catalogue.renameItem({1, 2}, "乙");
    EXPECT_EQ(f.catalogue.redo().outcome, Outcome::Nothing);
    EXPECT_EQ(f.catalogue.model().item({1, 1})->name, "a");

    // The file edited by hand and read again: the item the undo would take out is not there.
    f.catalogue.removeItem({1, 1});
    f.catalogue.undo();
    f.catalogue.flush();
    f.write("工具.tr2", kGames);
    f.catalogue.load();
    const auto refused = f.catalogue.redo();
    EXPECT_EQ(refused.outcome, Outcome::Refused);
    EXPECT_EQ(refused.what, "删除「a」");
    EXPECT_EQ(f.catalogue.model().itemsOf(1).size(), 1u);
    EXPECT_FALSE(f.catalogue.history().canUndo());
    EXPECT_FALSE(f.catalogue.history().canRedo());
}

TEST(Undo, SettingsAndIconFilesRecordedByTheirCommands) {
    Fixture f;
    std::vector<std::pair<std::string, std::string>> applied;
    f.catalogue.setSettingApplier([&](const std::string& key, const std::string& value) { applied.emplace_back(key, value); });

    f.settings.writeSetting("设置", "图标大小", "48");
    f.catalogue.recordEdit(catalogue::edits::ChangeSetting{"设置", "图标大小", "", "48"});
    f.catalogue.recordEdit(catalogue::edits::ChangeSetting{"", "字体", "微软雅黑", "宋体"});
    f.write("a.ico", "new picture");
    f.catalogue.recordEdit(catalogue::edits::RewriteIcon{"a.ico", "a", "picture of a.ico", "new picture"});

    EXPECT_EQ(f.catalogue.undo().what, "更换图标「a」");
    EXPECT_EQ(platform::files::readFileOrEmpty(f.data("a.ico")), "picture of a.ico");
    EXPECT_EQ(f.catalogue.undo().what, "设置字体「宋体」");
    EXPECT_EQ(f.catalogue.undo().what, "设置图标大小「48」");
    EXPECT_EQ(f.settings.readSetting("设置", "图标大小"), "");
    EXPECT_EQ(applied, (std::vector<std::pair<std::string, std::string>>{{"字体", "微软雅黑"}, {"图标大小", ""}}));

    f.catalogue.redo();
    f.catalogue.redo();
    f.catalogue.redo();
    EXPECT_EQ(f.settings.readSetting("设置", "图标大小"), "48");
    EXPECT_EQ(platform::files::readFileOrEmpty(f.data("a.ico")), "new picture");
    EXPECT_EQ(applied.back(), (std::pair<std::string, std::string>{"字体", "宋体"}));
}
