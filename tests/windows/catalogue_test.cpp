// The catalogue on real files in a temporary run directory: loading, the stored order, remade
// icons, the debounced save, and the category commands with their boxes answered by the test.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "catalogue/catalogue.h"
#include "commands/category_commands.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/ini_file.h"
#include "tests/windows/dialog_answer.h"
#include "tests/windows/replace_counter.h"
#include "tests/windows/temp_dir.h"

namespace {

// A run directory with its settings file and a catalogue whose icon maker writes a small file
// named after a counter, so remade icons can be told apart.
struct Fixture {
    TempDir run;
    platform::IniFile settings{run.path() + "\\data\\data.s"};
    int made = 0;
    catalogue::Catalogue catalogue{run.path(), settings, [this](const std::string& path) {
        icons::ResolvedIcon r;
        r.iconName = "made" + std::to_string(++made) + ".ico";
        platform::files::writeFileAtomically(catalogue.dataDirectory() + r.iconName, "icon for " + path);
        return r;
    }};
    commands::Context context{catalogue};
    std::string data(const std::string& name) const { return run.path() + "\\data\\" + name; }
    void write(const std::string& name, const std::string& bytes) {
        platform::files::createDirectory(run.path() + "\\data");
        platform::files::writeFileAtomically(data(name), bytes);
    }
    std::string order() const { return settings.readSetting("类别数据", "类别"); }
    // Stores the category order and the last open category, then loads the catalogue.
    void load(const std::string& storedOrder, const std::string& lastOpen) {
        if (!storedOrder.empty()) settings.writeSetting("类别数据", "类别", storedOrder);
        settings.writeSetting("类别数据", "打开", lastOpen);
        catalogue.load();
    }
};

}  // namespace

TEST(Catalogue, FirstStartMakesTheFirstCategory) {
    Fixture f;
    f.catalogue.load();
    ASSERT_EQ(f.catalogue.model().categoryNames(), std::vector<std::string>{"新项目"});
    EXPECT_EQ(platform::files::fileSize(f.data("新项目.tr2")), 0);
    EXPECT_EQ(f.order(), "新项目#@#@#");
    // The last open category is empty at the first start, so nothing opens.
    EXPECT_EQ(f.catalogue.model().openIndex(), 0);
}

TEST(Catalogue, StoredOrderFirstThenNewFilesAndGoneFilesDropOut) {
    Fixture f;
    f.write("工具.tr2", "");
    f.write("游戏.tr2", "");
    f.write("手工.TR2", "");
    f.load("游戏#@#@#已删除#@#@#工具#@#@#", "工具");
    EXPECT_EQ(f.catalogue.model().categoryNames(), (std::vector<std::string>{"游戏", "工具", "手工"}));
    EXPECT_EQ(f.order(), "游戏#@#@#工具#@#@#手工#@#@#");
    EXPECT_EQ(f.catalogue.model().openName(), "工具");
    EXPECT_EQ(f.catalogue.model().openIndex(), 2);
}

TEST(Catalogue, MissingIconsAreRemadeAndTheFileRewritten) {
    Fixture f;
    f.write("have.ico", "bytes of have");
    f.write("工具.tr2", "a@#@#C:\\a.exe@#@#null@#@#have.ico$%$%b@#@###APP##b.exe@#@#-x@#@#gone.ico$%$%c@#@#C:\\c@#@#null@#@#null$%$%");
    f.load("", "工具");
    EXPECT_EQ(platform::files::readFileOrEmpty(f.data("工具.tr2")),
              "a@#@#C:\\a.exe@#@#null@#@#have.ico$%$%b@#@###APP##b.exe@#@#-x@#@#made1.ico$%$%c@#@#C:\\c@#@#null@#@#made2.ico$%$%");
    // The resolver was handed the expanded target.
    EXPECT_EQ(platform::files::readFileOrEmpty(f.data("made1.ico")), "icon for " + f.run.path() + "\\b.exe");
    // The items name the remade files at once, and the next load finds them.
    ASSERT_EQ(f.catalogue.model().items().size(), 3u);
    EXPECT_EQ(f.catalogue.model().items()[0].icon, "have.ico");
    EXPECT_EQ(f.catalogue.model().items()[1].icon, "made1.ico");
    f.catalogue.load();
    EXPECT_EQ(f.catalogue.model().items()[1].icon, "made1.ico");
    EXPECT_EQ(f.made, 2);
}

TEST(Catalogue, ABurstOfChangesIsWrittenOnceAfterHalfASecond) {
    Fixture f;
    f.write("工具.tr2", "");
    f.load("", "工具");
    ASSERT_EQ(f.catalogue.model().openIndex(), 1);
    ReplaceCounter writes(f.run.path() + "\\data", "工具.tr2");
    for (int i = 0; i < 5; ++i) {
        f.catalogue.addItem({"n" + std::to_string(i), "C:\\t.exe", "", "i.ico"});
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(platform::files::fileSize(f.data("工具.tr2")), 0);  // nothing written yet
    EXPECT_EQ(writes.countFor(std::chrono::milliseconds(1500)), 1);
    EXPECT_EQ(f.catalogue.model().categoryText(1), platform::files::readFileOrEmpty(f.data("工具.tr2")));
    EXPECT_NE(f.catalogue.model().categoryText(1).find("n4@#@#"), std::string::npos);
}

TEST(Catalogue, AChangeFollowedAtOnceByASwitchIsOnDisk) {
    Fixture f;
    f.write("甲.tr2", "");
    f.write("乙.tr2", "");
    f.load("甲#@#@#乙#@#@#", "甲");
    f.catalogue.addItem({"x", "C:\\x.exe", "", "x.ico"});
    f.catalogue.openCategory(2);
    EXPECT_EQ(platform::files::readFileOrEmpty(f.data("甲.tr2")), "x@#@#C:\\x.exe@#@#null@#@#x.ico$%$%");
    EXPECT_EQ(f.settings.readSetting("类别数据", "打开"), "乙");
    // The waiting worker stands down: the switch's category file is left alone.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    EXPECT_EQ(platform::files::fileSize(f.data("乙.tr2")), 0);
}

TEST(CategoryCommands, RenamingTheOpenCategoryKeepsItOpen) {
    Fixture f;
    f.write("a.ico", "A");
    f.write("甲.tr2", "a@#@#C:\\a.exe@#@#null@#@#a.ico$%$%");
    f.write("乙.tr2", "");
    f.load("甲#@#@#乙#@#@#", "甲");
    {
        DialogAnswers answers({typeAndPress("修改类别名称", "丙")});
        commands::renameCategory(f.context, 1);
        EXPECT_EQ(answers.answered(), 1u);
    }
    EXPECT_EQ(f.catalogue.model().categoryNames(), (std::vector<std::string>{"丙", "乙"}));
    EXPECT_FALSE(platform::files::entryExists(f.data("甲.tr2")));
    EXPECT_EQ(f.catalogue.model().openName(), "丙");
    EXPECT_EQ(f.catalogue.model().openIndex(), 1);
    EXPECT_EQ(f.settings.readSetting("类别数据", "打开"), "丙");
    // A later change is saved into the renamed file, and nothing brings the old one back.
    f.catalogue.renameItem({1, 1}, "a");
    f.catalogue.flush();
    EXPECT_EQ(platform::files::readFileOrEmpty(f.data("丙.tr2")), "a@#@#C:\\a.exe@#@#null@#@#a.ico$%$%");
    EXPECT_FALSE(platform::files::entryExists(f.data("甲.tr2")));
}

TEST(CategoryCommands, DeletingTheOpenCategoryClosesItAndDeletesOnlyItsOwnIconFiles) {
    Fixture f;
    f.write("a.ico", "A");
    f.write("b.ico", "B");
    f.write("甲.tr2", "a@#@#C:\\a.exe@#@#null@#@#a.ico$%$%s@#@#C:\\s.exe@#@#null@#@#data.s$%$%t@#@#C:\\t@#@#null@#@#乙.tr2$%$%");
    f.write("乙.tr2", "b@#@#C:\\b.exe@#@#null@#@#b.ico$%$%");
    f.load("甲#@#@#乙#@#@#", "甲");
    {
        DialogAnswers answers({press("询问", IDYES)});
        commands::deleteCategory(f.context, 1);
        ASSERT_EQ(answers.answered(), 1u);
        EXPECT_EQ(answers.seenTexts()[0], "是否删除该类别？甲");
    }
    EXPECT_EQ(f.catalogue.model().categoryNames(), std::vector<std::string>{"乙"});
    EXPECT_FALSE(platform::files::entryExists(f.data("甲.tr2")));
    EXPECT_FALSE(platform::files::entryExists(f.data("a.ico")));
    // Fields that name the settings file or another category's file never delete them.
    EXPECT_TRUE(platform::files::entryExists(f.data("data.s")));
    EXPECT_TRUE(platform::files::entryExists(f.data("乙.tr2")));
    EXPECT_TRUE(platform::files::entryExists(f.data("b.ico")));
    EXPECT_EQ(f.catalogue.model().openIndex(), 0);
    EXPECT_EQ(f.catalogue.model().openName(), "");
    EXPECT_EQ(f.catalogue.model().items().size(), 0u);
    EXPECT_EQ(f.order(), "乙#@#@#");
}

TEST(CategoryCommands, InvalidOrTakenNamesAreRefusedAndTouchNoFile) {
    Fixture f;
    f.write("x.ico", "X");
    f.write("甲.tr2", "x@#@#C:\\x.exe@#@#null@#@#x.ico$%$%");
    f.write("乙.tr2", "");
    f.load("甲#@#@#乙#@#@#", "甲");
    const auto before = platform::files::listDirectory(f.data("*"));
    for (const char* bad : {"..\\outside", "", "a#@#@#b", "乙"}) {
        DialogAnswers answers({typeAndPress("修改类别名称", bad), press("信息：")});
        commands::renameCategory(f.context, 1);
        EXPECT_EQ(answers.answered(), 2u) << bad;
    }
    {
        // Creating a name that exists opens it and keeps its items.
        DialogAnswers answers({typeAndPress("类别新建名称", "甲")});
        commands::newCategory(f.context);
    }
    EXPECT_EQ(platform::files::listDirectory(f.data("*")), before);
    EXPECT_EQ(platform::files::readFileOrEmpty(f.data("甲.tr2")), "x@#@#C:\\x.exe@#@#null@#@#x.ico$%$%");
    EXPECT_EQ(f.catalogue.model().categoryNames(), (std::vector<std::string>{"甲", "乙"}));
    EXPECT_EQ(f.catalogue.model().openName(), "甲");
    EXPECT_FALSE(platform::files::entryExists(f.run.path() + "\\outside.tr2"));
}

TEST(CategoryCommands, NewCategoryIsCreatedEmptyAndOpened) {
    Fixture f;
    f.catalogue.load();
    {
        DialogAnswers answers({typeAndPress("类别新建名称", "工具")});
        commands::newCategory(f.context);
    }
    EXPECT_EQ(f.catalogue.model().categoryNames(), (std::vector<std::string>{"新项目", "工具"}));
    EXPECT_EQ(platform::files::fileSize(f.data("工具.tr2")), 0);
    EXPECT_EQ(f.catalogue.model().openName(), "工具");
    EXPECT_EQ(f.settings.readSetting("类别数据", "打开"), "工具");
}
