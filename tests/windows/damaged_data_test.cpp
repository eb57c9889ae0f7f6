// Damaged and hostile data folders: what the catalogue shows and what is on disk afterwards,
// saves that fail, leftover temporary files, and the folder's lock under contention.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "app/instance_lock.h"
#include "app/leftovers.h"
#include "catalogue/catalogue.h"
#include "catalogue/discarded_files.h"
#include "catalogue/category_names.h"
#include "catalogue/snapshots.h"
#include "catalogue/use_count_file.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/ini_file.h"
#include "platform/save_failures.h"
#include "tests/windows/temp_dir.h"

namespace {

// The program's folder sits one level below the test's folder, so "..\..\x" from its data
// folder names a file in the test's folder: outside every folder the program owns.
struct Fixture {
    TempDir root;
    std::string run = root.path() + "\\app";
    platform::IniFile settings{run + "\\data\\data.s"};
    int made = 0;
    catalogue::Catalogue catalogue{run, settings, [this](const std::string& path) {
        icons::ResolvedIcon r;
        r.iconName = "made" + std::to_string(++made) + ".ico";
        platform::files::writeFileAtomically(catalogue.dataDirectory() + r.iconName, "icon for " + path);
        return r;
    }};
    Fixture() {
        platform::files::createDirectory(run);
        platform::files::createDirectory(run + "\\data");
    }
    std::string data(const std::string& name) const { return run + "\\data\\" + name; }
    void write(const std::string& name, const std::string& bytes) { platform::files::writeFileAtomically(data(name), bytes); }
};

// Every report of a failed save, as the program's message box would receive it.
struct ReportedFailures {
    std::vector<std::string> paths;
    ReportedFailures() {
        platform::save_failures::setHandler([this](const std::string& path, const std::string& reason) {
            EXPECT_FALSE(reason.empty());
            paths.push_back(path);
        });
    }
    ~ReportedFailures() { platform::save_failures::setHandler(nullptr); }
};

// Holds a file open without sharing, as another program that locks it would.
platform::win::UniqueFile lockedByAnotherProgram(const std::string& path) {
    return platform::win::UniqueFile(CreateFileW(platform::gbk::widen(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
}

const std::string kVictim = "outside@#@#C:\\v.exe@#@#null@#@#v.ico$%$%";

}  // namespace

// Each case stores a category order and a last-open name in the settings, then loads; only names
// that pass the checks appear. The open name survives only when it is among the shown names,
// otherwise it comes back empty.
TEST(DamagedData, StoredCategoryNamesAreCheckedLikeTypedOnes) {
    struct Case {
        const char* what;
        std::string order, lastOpen;
        std::vector<std::string> shown;
        std::string openName;
    };
    // A thousand copies of one name must collapse to a single shown category.
    const std::string many = [] {
        std::string s;
        for (int i = 0; i < 1000; ++i) s += "工具#@#@#";
        return s;
    }();
    const std::vector<Case> cases = {
        {"a name that climbs out of the folder", "工具#@#@#..\\..\\victim#@#@#", "..\\..\\victim", {"工具"}, ""},
        {"a path with a drive", "C:\\victim#@#@#工具#@#@#", "工具", {"工具"}, "工具"},
        {"a reserved device name", "工具#@#@#CON#@#@#", "CON", {"工具"}, ""},
        {"the same name 1,000 times", many, "工具", {"工具"}, "工具"},
        {"names that differ only in letter case", "Tools#@#@#工具#@#@#TOOLS#@#@#", "TOOLS", {"Tools", "工具"}, ""},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.write("工具.tr2", "a@#@#C:\\a.exe@#@#null@#@#a.ico$%$%");
        f.write("a.ico", "A");
        // Only the letter-case case needs a second category file on disk. The first spelling is
        // kept and the later variant is dropped.
        if (c.order.find("Tools") != std::string::npos) f.write("Tools.tr2", "");
        // A category file in the test's folder, which the ".." names would reach if they were
        // followed.
        platform::files::writeFileAtomically(f.root.path() + "\\victim.tr2", kVictim);
        f.settings.writeSetting("类别数据", "类别", c.order);
        f.settings.writeSetting("类别数据", "打开", c.lastOpen);
        f.catalogue.load();

        EXPECT_EQ(f.catalogue.model().categoryNames(), c.shown) << c.what;
        EXPECT_EQ(f.catalogue.model().openName(), c.openName) << c.what;
        // Loading must not write to the file outside, nor make an icon anywhere. The one stored
        // record names an existing a.ico, so no icon needs making.
        EXPECT_EQ(platform::files::readFileOrEmpty(f.root.path() + "\\victim.tr2"), kVictim) << c.what;
        EXPECT_FALSE(platform::files::entryExists(f.root.path() + "\\made1.ico")) << c.what;
        EXPECT_EQ(f.made, 0) << c.what;
    }
}

// A dropped name is not enough reason to rewrite the stored order. Only a change in the set of
// category files rewrites it, and the refused name is not carried into the new order.
TEST(DamagedData, ARefusedNameLeavesTheStoredOrderUntilItIsWrittenForAnotherReason) {
    Fixture f;
    f.write("工具.tr2", "");
    const std::string stored = "工具#@#@#..\\..\\victim#@#@#";
    f.settings.writeSetting("类别数据", "类别", stored);
    f.catalogue.load();
    EXPECT_EQ(f.settings.readSetting("类别数据", "类别"), stored);
    f.write("游戏.tr2", "");  // a new file changes the order
    f.catalogue.load();
    // The new order keeps the existing name first, adds the new file after it, and leaves out the
    // refused name.
    EXPECT_EQ(f.settings.readSetting("类别数据", "类别"), "工具#@#@#游戏#@#@#");
}

// Each damaged text is loaded, written back after a change, and loaded again. items counts the
// records kept, and afterSave shows which damage survives a save: a zero byte inside a name is
// kept, while empty records and a trailing lone byte are dropped.
TEST(DamagedData, DamagedCategoryTextsKeepEveryRecordOnDisk) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t items;
        int iconsMade;
        std::string afterSave;  // the file once the catalogue has written it back
    };
    const std::string a = "a@#@#C:\\a.exe@#@#null@#@#a.ico$%$%";
    const std::string b = "b@#@#C:\\b.exe@#@#null@#@#a.ico$%$%";
    // Built with an explicit length of 3 so the zero byte stays in the string; a plain literal
    // would end at it.
    const std::string zeroName = std::string("z\0z", 3) + "@#@#C:\\z.exe@#@#null@#@#a.ico$%$%";
    const std::vector<Case> cases = {
        {"a zero byte inside a name", a + zeroName + b, 3, 0, a + zeroName + b},
        {"empty records between separators", a + "$%$%$%$%" + b + "$%$%", 2, 0, a + b},
        {"a lone lead byte at the end", a + b + "\x81", 2, 0, a + b},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.write("a.ico", "A");
        f.write("工具.tr2", c.text);
        f.settings.writeSetting("类别数据", "打开", "工具");
        f.catalogue.load();
        // ASSERT rather than EXPECT, because the rename below needs the records to be there.
        ASSERT_EQ(f.catalogue.model().items().size(), c.items) << c.what;
        EXPECT_EQ(f.made, c.iconsMade) << c.what;
        f.catalogue.renameItem({1, 1}, "a");  // any change writes the whole category back
        f.catalogue.flush();
        EXPECT_EQ(platform::files::readFileOrEmpty(f.data("工具.tr2")), c.afterSave) << c.what;
        // A second start finds a settled file: nothing more changes.
        f.catalogue.load();
        EXPECT_EQ(f.catalogue.model().items().size(), c.items) << c.what;
        EXPECT_EQ(platform::files::readFileOrEmpty(f.data("工具.tr2")), c.afterSave) << c.what;
        EXPECT_EQ(f.made, c.iconsMade) << c.what;
    }
}

// Each case plants a different hostile layout inside the data folder's backup folder before
// snapshots are made, pruned, listed and restored. Afterwards, nothing outside the data folder may
// have changed, and every loaded category name must pass the name checks.
TEST(DamagedData, AHostileBackupFolderBreaksNothingAndNothingOutsideTheDataFolderIsWritten) {
    struct Case {
        const char* what;
        std::function<void(Fixture&)> plant;
    };
    // Creates a folder inside the data folder.
    auto folder = [](Fixture& f, const std::string& name) { platform::files::createDirectory(f.data(name)); };
    const std::vector<Case> cases = {
        {"a file where the backup folder should be", [](Fixture& f) { f.write("backup", "not a folder"); }},
        {"a file where today's snapshot should be",
         [&](Fixture& f) {
             folder(f, "backup");
             f.write("backup\\2026-01-10", "not a folder");
         }},
        {"files where the icon copies and the deleted files should go",
         [&](Fixture& f) {
             folder(f, "backup");
             f.write("backup\\icons", "not a folder");
             f.write("backup\\deleted", "not a folder");
         }},
        {"a snapshot whose names point outside the data folder",
         [&](Fixture& f) {
             folder(f, "backup");
             folder(f, "backup\\icons");
             folder(f, "backup\\2026-01-09");
             // A folder named like a category file, so anything that reads every .tr2 entry meets
             // a folder instead of a file.
             folder(f, "backup\\2026-01-09\\目录.tr2");  // a folder named like a category file
             f.write("backup\\icons\\a.ico", "copy");
             // Each line pairs two icon names with "|". Every pair has one side that climbs out of
             // the data folder or carries a drive.
             f.write("backup\\2026-01-09\\icons.txt",
                     "..\\..\\..\\victim.ico|a.ico\r\na.ico|..\\..\\..\\victim.ico\r\nC:\\victim.ico|a.ico\r\n");
             f.write("backup\\2026-01-09\\data.s",
                     "[类别数据]\r\n类别=..\\..\\..\\victim#@#@#工具#@#@#\r\n打开=..\\..\\..\\victim\r\n");
             f.write("backup\\2026-01-09\\工具.tr2", kVictim);
             f.write("backup\\2026-01-09\\CON.tr2", kVictim);
         }},
        {"a thousand snapshot folders",
         [&](Fixture& f) {
             folder(f, "backup");
             // i/336 picks the year and (i/28)%12 the month, with 336 = 12 × 28, so all 1000
             // folders name distinct days. For example, i = 29 gives year offset 0, month 2, day
             // 2.
             for (int i = 0; i < 1000; ++i)
                 folder(f, "backup\\" + catalogue::backup::dayName({2020 + i / 336, 1 + i / 28 % 12, 1 + i % 28}));
         }},
        {"an unfinished snapshot and names that only look like dates",
         [&](Fixture& f) {
             folder(f, "backup");
             // Names shaped almost like snapshot folders, each holding a category file with the
             // outside record.
             for (const char* name : {"backup\\~2026-01-09", "backup\\2026-02-30", "backup\\2026-01-09 (2)"}) {
                 folder(f, name);
                 f.write(std::string(name) + "\\工具.tr2", kVictim);
             }
         }},
    };
    // The settings keys a restore brings back from a snapshot's data.s.
    const std::vector<std::pair<std::string, std::string>> keys = {{"类别数据", "类别"}, {"类别数据", "打开"}, {"设置", "图标大小"}};
    for (const Case& c : cases) {
        Fixture f;
        f.write("工具.tr2", "a@#@#C:\\a.exe@#@#null@#@#a.ico$%$%b@#@#C:\\b.exe@#@#null@#@#b.ico$%$%");
        f.write("a.ico", "A");
        f.write("b.ico", "B");
        f.write("x.ico", "X");
        platform::files::writeFileAtomically(f.root.path() + "\\victim.tr2", kVictim);
        platform::files::writeFileAtomically(f.root.path() + "\\victim.ico", "victim");
        c.plant(f);
        // Lists the test's folder before anything runs, so any file created or removed there shows
        // up as a difference.
        std::vector<std::string> outside = platform::files::listDirectory(f.root.path() + "\\*");
        std::sort(outside.begin(), outside.end());

        catalogue::backup::Moment now{2026, 1, 10, 9, 0, 0};
        // The clock lambda captures now by reference, so setting now.day later changes the moment
        // the snapshots see.
        catalogue::Snapshots snapshots(f.run + "\\data\\", [&now] { return now; });
        snapshots.makeDaily();
        snapshots.watchChanges();
        now.day = 11;  // a write of the next day makes its snapshot first
        f.catalogue.load();
        f.catalogue.removeItem({1, 1});
        f.catalogue.flush();
        // x.ico goes to the deleted folder, then a prune with a later day runs over whatever the
        // case planted there.
        catalogue::keepInDeletedFolder(f.run + "\\data\\", f.data("x.ico"), "2026-01-11");
        catalogue::pruneDeletedFolder(f.run + "\\data\\", "2026-03-01");
        const std::vector<std::string> listed = snapshots.list();
        // However many folders were planted, the list is held to kSnapshotsKept plus one.
        EXPECT_LE(listed.size(), catalogue::backup::kSnapshotsKept + 1) << c.what;
        for (const std::string& name : listed) {
            // Each listed snapshot is restored in turn and loaded, so a hostile one would reach
            // the catalogue's names here.
            snapshots.restore(name, f.settings, keys);
            f.catalogue.load();
            for (const std::string& n : f.catalogue.model().categoryNames())
                EXPECT_TRUE(catalogue::category_names::problemWith(n).empty()) << c.what << ": " << n;
        }

        std::vector<std::string> outsideAfter = platform::files::listDirectory(f.root.path() + "\\*");
        std::sort(outsideAfter.begin(), outsideAfter.end());
        // The sorted listing of the test's folder must equal the one taken before the case ran.
        EXPECT_EQ(outsideAfter, outside) << c.what;
        EXPECT_EQ(platform::files::readFileOrEmpty(f.root.path() + "\\victim.tr2"), kVictim) << c.what;
        EXPECT_EQ(platform::files::readFileOrEmpty(f.root.path() + "\\victim.ico"), "victim") << c.what;
        // The program's folder must still hold only its data folder; nothing escaped one level up.
        EXPECT_EQ(platform::files::listDirectory(f.run + "\\*"), std::vector<std::string>{"data"}) << c.what;
        EXPECT_TRUE(f.catalogue.model().categoryCount() >= 1) << c.what;
    }
}

// Each case plants something at the use-count file's path. counted says whether the good line's
// weight of 3 is still read after loading.
TEST(DamagedData, ADamagedOrHostileUseCountFileMeansStartingWithoutCounts) {
    const catalogue::LaunchItem used{"记事本", "C:\\windows\\notepad.exe", "", "a.ico"};
    // One line of the count file: a weight, the current time, the program's path, each followed by
    // a tab, then CRLF.
    const std::string good = "3.000\t" + std::to_string(static_cast<long long>(std::time(nullptr))) + "\tC:\\windows\\notepad.exe\t\r\n";
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> plant;
        bool counted;  // the good line is still read
    };
    // 4096 bytes of 0xff, which form no valid line.
    const std::string junk(4096, '\xff');
    const Case cases[] = {
        {"a good file", [&](const std::string& p) { platform::files::writeFileAtomically(p, good); }, true},
        {"garbage around a good line", [&](const std::string& p) { platform::files::writeFileAtomically(p, junk + "\r\n" + good + junk); }, true},
        {"zero bytes and cut lines", [&](const std::string& p) { platform::files::writeFileAtomically(p, std::string("1.0\t\0\t", 7) + "\r\n2"); }, false},
        {"a folder in its place", [](const std::string& p) { platform::files::createDirectory(p); }, false},
        {"larger than any file of counts", [&](const std::string& p) { platform::files::writeFileAtomically(p, good + std::string(17u << 20, 'x')); }, false},
    };
    for (const Case& c : cases) {
        Fixture f;
        const std::string path = f.catalogue.dataDirectory() + catalogue::kUseCountFileName;
        c.plant(path);
        catalogue::UseCountFile uses(f.catalogue.dataDirectory());
        uses.load();
        // A weight above 2.9 means the good line's 3.000 was read.
        EXPECT_EQ(uses.weight(used) > 2.9, c.counted) << c.what;
        // A start counts whatever the file held, and the next start reads it back.
        uses.countStart(used);
        uses.flush();
        catalogue::UseCountFile again(f.catalogue.dataDirectory());
        again.load();
        // In the folder case the path is no file, so nothing could be saved and the reread is
        // skipped.
        if (platform::files::isFile(path)) {
            // Whatever the file held, the one counted start must come back as a weight above 0.9.
            EXPECT_GT(again.weight(used), 0.9) << c.what;
        }
    }
}

// While another program holds the category file, two additions each try to save. Only the first
// failure is reported, and the changes are written once the file is free.
TEST(FailedSaves, ACategoryThatCannotBeWrittenIsToldOnceAndWrittenLater) {
    ReportedFailures reported;
    Fixture f;
    f.write("工具.tr2", "a@#@#C:\\a.exe@#@#null@#@#a.ico$%$%");
    f.write("游戏.tr2", "");
    f.write("a.ico", "A");
    f.settings.writeSetting("类别数据", "打开", "工具");
    f.catalogue.load();
    ASSERT_EQ(f.catalogue.model().openName(), "工具");
    {
        platform::win::UniqueFile held = lockedByAnotherProgram(f.data("工具.tr2"));
        ASSERT_TRUE(held);
        // Each addition is flushed at once, so two save attempts meet the locked file.
        for (const char* name : {"b", "c"}) {
            f.catalogue.addItem({name, "C:\\t.exe", "", "a.ico"});
            f.catalogue.flush();
        }
        // Two failed saves, one report.
        EXPECT_EQ(reported.paths, std::vector<std::string>{f.data("工具.tr2")});
        // The change survives a switch and a reload while the file stays locked.
        f.catalogue.openCategory(2);
        f.catalogue.load();
        f.catalogue.openCategory(f.catalogue.model().findCategory("工具"));
        EXPECT_EQ(f.catalogue.model().items().size(), 3u);
    }
    // After the lock is released and before the next flush, the file still holds only the first
    // record.
    EXPECT_EQ(platform::files::readFileOrEmpty(f.data("工具.tr2")), "a@#@#C:\\a.exe@#@#null@#@#a.ico$%$%");
    f.catalogue.flush();
    EXPECT_EQ(platform::files::readFileOrEmpty(f.data("工具.tr2")),
              "a@#@#C:\\a.exe@#@#null@#@#a.ico$%$%b@#@#C:\\t.exe@#@#null@#@#a.ico$%$%c@#@#C:\\t.exe@#@#null@#@#a.ico$%$%");
    // The later successful save adds no report.
    EXPECT_EQ(reported.paths.size(), 1u);
}

// Settings writes that fail while the file is locked stay in memory and are reported once. The
// next successful write saves them all together with the values that only the file held.
TEST(FailedSaves, ASettingsFileThatCannotBeReadIsNeverReplaced) {
    ReportedFailures reported;
    TempDir dir;
    const std::string path = dir.path() + "\\data.s";
    const std::string original = "[设置]\r\n图标大小=40\r\n显示文本=8\r\n";
    platform::files::writeFileAtomically(path, original);
    platform::IniFile settings(path);
    {
        platform::win::UniqueFile held = lockedByAnotherProgram(path);
        // Two writes fail against the locked file.
        settings.writeSetting("窗口数据", "x", "10");
        settings.writeSetting("窗口数据", "y", "20");
        EXPECT_EQ(reported.paths, std::vector<std::string>{path});
        EXPECT_TRUE(settings.hasUnsavedValues());
        EXPECT_EQ(settings.readSetting("窗口数据", "x"), "10");  // kept in memory
    }
    EXPECT_EQ(platform::files::readFileOrEmpty(path), original);
    settings.writeSetting("窗口数据", "w", "300");
    // One write after the lock is gone saves every pending value.
    EXPECT_FALSE(settings.hasUnsavedValues());
    for (auto [key, value] : {std::pair{"x", "10"}, {"y", "20"}, {"w", "300"}})
        EXPECT_EQ(settings.readSetting("窗口数据", key), value) << key;
    // A key never written in this run is still there, so the save kept the file's existing
    // contents.
    EXPECT_EQ(settings.readSetting("设置", "显示文本"), "8");
}

// The program's temporary names end in two number fields and ".tmp" after a real file name. Names
// with one number, a field that is not a number, or no such fields are left alone.
TEST(Leftovers, OnlyOurOwnTemporaryFilesAreRemoved) {
    TempDir dir;
    const std::string data = dir.path() + "\\";
    const std::vector<std::string> ours = {"data.s.212.1.tmp", "其他.tr2.220.13.tmp", "made1.ico.9.0.tmp"};
    const std::vector<std::string> theirs = {"notes.tmp", "a.1.tmp", "x.tr2.a.1.tmp", "data.s", "其他.tr2"};
    for (const auto& n : ours) platform::files::writeFileAtomically(data + n, "x");
    for (const auto& n : theirs) platform::files::writeFileAtomically(data + n, "x");
    app::removeLeftoverTemporaryFiles(data);
    for (const auto& n : ours) EXPECT_FALSE(platform::files::entryExists(data + n)) << n;
    for (const auto& n : theirs) EXPECT_TRUE(platform::files::entryExists(data + n)) << n;
}

// Twenty rounds of two threads racing for the same folder's lock.
TEST(InstanceLock, TwoCopiesStartingTogetherNeverBothRun) {
    for (int round = 0; round < 20; ++round) {
        TempDir dir;
        std::atomic<int> ready{0};
        bool held[2] = {false, false};
        platform::win::UniqueFile locks[2];
        std::vector<std::thread> starts;
        for (int i = 0; i < 2; ++i)
            starts.emplace_back([&, i] {
                ++ready;
                // Spins until both threads are here, so the two lock attempts overlap as closely
                // as possible.
                while (ready.load() < 2) {}
                locks[i] = app::tryTakeInstanceLock(dir.path(), held[i]);
            });
        for (auto& t : starts) t.join();
        // Exactly one holds the lock, and the other knows it is held: it ends, it does not run.
        EXPECT_EQ(static_cast<bool>(locks[0]) + static_cast<bool>(locks[1]), 1) << round;
        EXPECT_EQ(held[0] + held[1], 1) << round;
    }
}

TEST(InstanceLock, ALockThatCannotBeWrittenRunsWithoutTheLock) {
    TempDir dir;
    // A lock "file" that cannot be opened for writing: access is denied, nobody holds it.
    ASSERT_TRUE(platform::files::createDirectory(dir.path() + "\\open"));
    // Starts as true so the test sees the call set it to false.
    bool held = true;
    platform::win::UniqueFile lock = app::tryTakeInstanceLock(dir.path(), held);
    EXPECT_FALSE(held);
    EXPECT_FALSE(lock);
}
