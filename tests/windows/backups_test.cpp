// Nothing is lost by a slip, on real files: deleted files land in the Recycle Bin (under Wine the
// desktop's trash folder) or, without one, in data\backup\deleted\; a snapshot is made once a day,
// before the first write of a new day too, from whatever thread writes; ten are kept; a restore
// gives back a snapshot's categories, icons and settings; and nothing in data\backup\ is ever
// read as a category. The clock is handed in, so a test can let midnight pass.
#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "catalogue/catalogue.h"
#include "catalogue/discarded_files.h"
#include "catalogue/snapshots.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/ini_file.h"
#include "platform/md5.h"
#include "platform/recycle_bin.h"
#include "icons/icon_key.h"
#include "tests/windows/temp_dir.h"

namespace {

namespace backup = catalogue::backup;

// The names the Recycle Bin shows, through the shell.
std::vector<std::string> recycleBinNames() {
    // The shell's folder objects are COM objects, so the calling thread joins a single-threaded
    // apartment before any of them is asked for.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::vector<std::string> names;
    LPITEMIDLIST bin = nullptr;
    IShellFolder* desktop = nullptr;
    IShellFolder* folder = nullptr;
    IEnumIDList* items = nullptr;
    // Each step runs only if the one before it succeeded. EnumObjects is compared with S_OK rather
    // than SUCCEEDED because it may return S_FALSE with no enumerator when the bin is empty, and
    // items would then be null.
    if (SUCCEEDED(SHGetSpecialFolderLocation(nullptr, CSIDL_BITBUCKET, &bin)) && SUCCEEDED(SHGetDesktopFolder(&desktop)) &&
        SUCCEEDED(desktop->BindToObject(bin, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&folder))) &&
        folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, &items) == S_OK) {
        LPITEMIDLIST item = nullptr;
        // Items come one at a time. The shell allocates each ID list, and it is freed with
        // CoTaskMemFree once its name has been read.
        while (items->Next(1, &item, nullptr) == S_OK) {
            STRRET name{};
            wchar_t text[MAX_PATH] = {};
            // StrRetToBufW copies the STRRET into text whatever form the shell chose. A name that
            // fails either call is skipped rather than ending the walk.
            if (SUCCEEDED(folder->GetDisplayNameOf(item, SHGDN_NORMAL, &name)) && SUCCEEDED(StrRetToBufW(&name, item, text, MAX_PATH)))
                names.push_back(platform::gbk::narrow(text));
            CoTaskMemFree(item);
        }
    }
    // Released in the reverse order of acquisition. Each pointer may still be null when an earlier
    // step of the chain failed.
    if (items) items->Release();
    if (folder) folder->Release();
    if (desktop) desktop->Release();
    // bin is null if SHGetSpecialFolderLocation failed, and CoTaskMemFree accepts null.
    CoTaskMemFree(bin);
    return names;
}

// Matches on a prefix, so a stem such as "回收4012-98765" finds "回收4012-98765" or
// "回收4012-98765.tr2", whether or not the bin shows the extension.
bool inRecycleBin(const std::string& stem) {
    for (const std::string& n : recycleBinNames())
        if (n.compare(0, stem.size(), stem) == 0) return true;
    return false;
}

// The Recycle Bin outlives the temporary directory. The process id and tick count keep this run's
// names apart from items left there by earlier runs, e.g. "own" becomes "own4012-98765".
std::string unique(const std::string& base) {
    return base + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount());
}

// Starts at 2026-01-10 09:00:00. Tests move time forward by changing its fields.
struct Clock {
    backup::Moment now{2026, 1, 10, 9, 0, 0};
};

// Members initialise in declaration order: run comes before dataDir, which uses its path, and
// clock comes before snapshots, whose lambda reads it.
struct Fixture {
    TempDir run;
    std::string dataDir = run.path() + "\\data\\";
    Clock clock;
    // The lambda reads clock.now on every call, so setting f.clock.now later changes what the
    // snapshots take as today.
    catalogue::Snapshots snapshots{dataDir, [this] { return clock.now; }};
    Fixture() { platform::files::createDirectory(run.path() + "\\data"); }
    std::string data(const std::string& name) const { return dataDir + name; }
    std::string backupOf(const std::string& name) const { return dataDir + "backup\\" + name; }
    void write(const std::string& path, const std::string& bytes) { platform::files::writeFileAtomically(path, bytes); }
    std::string read(const std::string& path) const { return platform::files::readFileOrEmpty(path); }
    // Sorted so comparisons do not depend on listing order. Dates such as "2026-01-10" sort before
    // "icons".
    std::vector<std::string> backupFolder() const {
        std::vector<std::string> names = platform::files::listDirectory(dataDir + "backup\\*");
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Builds the name a snapshot keeps an icon under from the MD5 hex digits of its bytes and the
// icon's own name, the same way the code under test does.
std::string keptName(const std::string& bytes, const std::string& icon) {
    return backup::keptIconName(icons::hexDigits(*platform::crypto::md5(bytes)), icon);
}

}  // namespace

TEST(RecycleBin, ADeletedCategoryFileLandsInTheBinAndAnIconAnotherItemNamesStays) {
    TempDir run;
    platform::IniFile settings{run.path() + "\\data\\data.s"};
    catalogue::Catalogue catalogue{run.path(), settings, [](const std::string&) { return icons::ResolvedIcon{}; }};
    platform::files::createDirectory(run.path() + "\\data");
    const std::string data = run.path() + "\\data\\";
    const std::string name = unique("回收");
    const std::string ownIcon = unique("own") + ".ico";
    // Only with a bin do the deleted files go there; otherwise they would go to
    // data\backup\deleted\.
    EXPECT_TRUE(platform::recycle_bin::hasRecycleBin(data));
    // The own icon is named only by this category, while shared.ico is also named by 游戏.tr2, so
    // only the own icon should leave with the category.
    platform::files::writeFileAtomically(data + name + ".tr2", "a@#@#C:\\a.exe@#@#null@#@#" + ownIcon + "$%$%b@#@#C:\\b.exe@#@#null@#@#shared.ico$%$%");
    platform::files::writeFileAtomically(data + "游戏.tr2", "y@#@#C:\\y.exe@#@#null@#@#shared.ico$%$%");
    platform::files::writeFileAtomically(data + ownIcon, "own");
    platform::files::writeFileAtomically(data + "shared.ico", "shared");
    catalogue.load();
    catalogue.removeCategory(catalogue.model().findCategory(name));

    EXPECT_FALSE(platform::files::entryExists(data + name + ".tr2"));
    EXPECT_TRUE(inRecycleBin(name));
    EXPECT_FALSE(platform::files::entryExists(data + ownIcon));
    // The bin is searched by the icon's name without its four-character ".ico".
    EXPECT_TRUE(inRecycleBin(ownIcon.substr(0, ownIcon.size() - 4)));
    EXPECT_EQ(platform::files::readFileOrEmpty(data + "shared.ico"), "shared");
    // Nothing went to the folder kept for drives without a bin.
    EXPECT_FALSE(platform::files::entryExists(data + "backup"));
}

TEST(RecycleBin, WithoutABinDeletedFilesWaitThirtyDaysInTheBackupFolder) {
    Fixture f;
    for (int i = 0; i < 2; ++i) {
        f.write(f.data("工具.tr2"), "text " + std::to_string(i));
        // The same name deleted twice on one day: the second copy is kept as "工具 (2).tr2" rather
        // than overwriting the first.
        EXPECT_TRUE(catalogue::keepInDeletedFolder(f.dataDir, f.data("工具.tr2"), "2026-01-10"));
    }
    EXPECT_FALSE(platform::files::entryExists(f.data("工具.tr2")));
    EXPECT_EQ(f.read(f.backupOf("deleted\\2026-01-10\\工具.tr2")), "text 0");
    EXPECT_EQ(f.read(f.backupOf("deleted\\2026-01-10\\工具 (2).tr2")), "text 1");
    // With today 2026-01-10, 2025-12-11 is exactly thirty days back and stays, while 2025-12-10
    // (thirty-one) and 2025-12-01 go. A folder whose name is not a date is left alone.
    for (const char* day : {"2025-12-01", "2025-12-10", "2025-12-11", "kept by hand"}) {
        platform::files::createDirectory(f.backupOf("deleted\\") + day);
        f.write(f.backupOf("deleted\\") + day + "\\x.ico", "x");
    }
    catalogue::pruneDeletedFolder(f.dataDir, "2026-01-10");
    std::vector<std::string> left = platform::files::listDirectory(f.backupOf("deleted\\*"));
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"2025-12-11", "2026-01-10", "kept by hand"}));
}

TEST(Snapshots, MadeOncePerDayBeforeAnythingIsWritten) {
    Fixture f;
    f.write(f.data("data.s"), "[类别数据]\r\n类别=工具#@#@#\r\n");
    f.write(f.data("工具.tr2"), "version 1");
    f.write(f.data("a.ico"), "picture a");
    // Not a settings, category or icon file, so it must stay out of the snapshot.
    f.write(f.data("notes.txt"), "not ours");
    f.snapshots.makeDaily();
    EXPECT_EQ(f.backupFolder(), (std::vector<std::string>{"2026-01-10", "icons"}));
    EXPECT_EQ(f.read(f.backupOf("2026-01-10\\工具.tr2")), "version 1");
    EXPECT_EQ(f.read(f.backupOf("2026-01-10\\data.s")), "[类别数据]\r\n类别=工具#@#@#\r\n");
    EXPECT_FALSE(platform::files::entryExists(f.backupOf("2026-01-10\\notes.txt")));
    // icons.txt maps each icon to its kept name. The bytes themselves sit once in backup\icons\.
    EXPECT_EQ(backup::parseIconList(f.read(f.backupOf("2026-01-10\\icons.txt"))),
              (backup::IconList{{"a.ico", keptName("picture a", "a.ico")}}));
    EXPECT_EQ(f.read(f.backupOf("icons\\" + keptName("picture a", "a.ico"))), "picture a");

    // A second start the same day keeps the morning's snapshot.
    f.write(f.data("工具.tr2"), "version 2");
    // Later the same day: makeDaily must not replace the snapshot already made today.
    f.clock.now.hour = 18;
    f.snapshots.makeDaily();
    EXPECT_EQ(f.read(f.backupOf("2026-01-10\\工具.tr2")), "version 1");
    EXPECT_EQ(f.backupFolder(), (std::vector<std::string>{"2026-01-10", "icons"}));

    // The next day's snapshot shares the icon copy; a picture changed under its name is kept anew.
    f.clock.now.day = 11;
    f.write(f.data("b.ico"), "picture a");
    f.write(f.data("a.ico"), "picture a, changed");
    f.snapshots.makeDaily();
    EXPECT_EQ(backup::parseIconList(f.read(f.backupOf("2026-01-11\\icons.txt"))),
              (backup::IconList{{"a.ico", keptName("picture a, changed", "a.ico")}, {"b.ico", keptName("picture a", "b.ico")}}));
    // Three list entries, two files: b.ico holds the bytes a.ico had on day 10, so it reuses that
    // copy, and only the changed a.ico adds one.
    EXPECT_EQ(platform::files::listDirectory(f.backupOf("icons\\*")).size(), 2u);
}

TEST(Snapshots, IconsKeptInTheBackgroundAreKeptAsTheyWereBeforeAChange) {
    Fixture f;
    f.write(f.data("工具.tr2"), "version 1");
    for (int i = 0; i < 300; ++i) f.write(f.data("i" + std::to_string(i) + ".ico"), "picture " + std::to_string(i));
    // The order matters here: background keeping is chosen before makeDaily, and watchChanges
    // starts after it, so writes that follow are seen while icons are still being copied.
    f.snapshots.keepIconsInBackground();
    f.snapshots.makeDaily();
    f.snapshots.watchChanges();
    // The category files are there at once; icon files changed while the worker runs are kept first.
    EXPECT_EQ(f.read(f.backupOf("2026-01-10\\工具.tr2")), "version 1");
    // These writes race the worker. The kept copies must still hold the old bytes, so the watcher
    // keeps each icon before a write replaces it.
    f.write(f.data("i299.ico"), "changed 299");
    f.write(f.data("i0.ico"), "changed 0");
    f.snapshots.waitForIcons();

    const backup::IconList list = backup::parseIconList(f.read(f.backupOf("2026-01-10\\icons.txt")));
    const std::map<std::string, std::string> kept(list.begin(), list.end());
    // Every icon is listed, whether the worker or the watcher kept it.
    ASSERT_EQ(kept.size(), 300u);
    for (int i : {0, 150, 299}) {
        const std::string icon = "i" + std::to_string(i) + ".ico";
        EXPECT_EQ(f.read(f.backupOf("icons\\" + kept.at(icon))), "picture " + std::to_string(i)) << icon;
    }
    EXPECT_EQ(f.backupFolder(), (std::vector<std::string>{"2026-01-10", "icons"}));
}

TEST(Snapshots, TheFirstWriteOfANewDayMakesItsSnapshotFirstOnAnyThread) {
    Fixture f;
    f.write(f.data("工具.tr2"), "version 1");
    f.snapshots.makeDaily();
    f.snapshots.watchChanges();
    // A write on the snapshot's own day makes no new one.
    f.write(f.data("工具.tr2"), "version 2");
    EXPECT_EQ(f.backupFolder(), (std::vector<std::string>{"2026-01-10", "icons"}));

    // Just after midnight: the snapshot holds what the data folder held before the write.
    f.clock.now = {2026, 1, 11, 0, 0, 5};
    // The first write after midnight makes 2026-01-11's snapshot before it lands, so the snapshot
    // holds version 2.
    f.write(f.data("工具.tr2"), "version 3");
    EXPECT_EQ(f.read(f.backupOf("2026-01-11\\工具.tr2")), "version 2");
    EXPECT_EQ(f.read(f.data("工具.tr2")), "version 3");
    // A second write that day leaves the day's snapshot as it was.
    f.write(f.data("工具.tr2"), "version 4");
    EXPECT_EQ(f.read(f.backupOf("2026-01-11\\工具.tr2")), "version 2");

    // A write outside the data folder, or into the backups, is no change of the data.
    f.clock.now.day = 12;
    // Neither path is in the data folder proper, so day 12 gets no snapshot from them.
    f.write(f.run.path() + "\\outside.txt", "x");
    f.write(f.backupOf("note.txt"), "x");
    EXPECT_FALSE(platform::files::entryExists(f.backupOf("2026-01-12")));

    // Saves run on pool threads: many at once make one snapshot, before any of them lands.
    std::vector<std::thread> writers;
    // All eight writes race to be first of the day. Only one snapshot is made, and it lists only
    // 工具.tr2 because none of the 新 files had landed.
    for (int i = 0; i < 8; ++i)
        writers.emplace_back([&f, i] { platform::files::writeFileAtomically(f.data("新" + std::to_string(i) + ".tr2"), "x"); });
    for (std::thread& t : writers) t.join();
    EXPECT_EQ(f.read(f.backupOf("2026-01-12\\工具.tr2")), "version 4");
    EXPECT_EQ(platform::files::listDirectory(f.backupOf("2026-01-12\\*.tr2")), std::vector<std::string>{"工具.tr2"});
    EXPECT_EQ(platform::files::listDirectory(f.data("新*.tr2")).size(), 8u);
    // note.txt, written earlier into the backups, is listed among them but never made a snapshot.
    EXPECT_EQ(f.backupFolder(), (std::vector<std::string>{"2026-01-10", "2026-01-11", "2026-01-12", "icons", "note.txt"}));
}

TEST(Snapshots, TheTenNewestAreKeptWithTheIconsTheyName) {
    Fixture f;
    f.write(f.data("工具.tr2"), "x");
    platform::files::createDirectory(f.dataDir + "backup");
    platform::files::createDirectory(f.backupOf("icons"));
    // Twelve old snapshots plus today's make thirteen. The ten newest are today's and 2025-12-12
    // back to 2025-12-04, so December 1 to 3 go.
    for (int day = 1; day <= 12; ++day) {
        const std::string name = backup::dayName({2025, 12, day});
        const std::string copy = keptName("icon of " + name, "a.ico");
        platform::files::createDirectory(f.backupOf(name));
        f.write(f.backupOf(name + "\\icons.txt"), backup::formatIconList({{"a.ico", copy}}));
        f.write(f.backupOf("icons\\" + copy), "icon of " + name);
    }
    platform::files::createDirectory(f.backupOf("mine"));
    f.snapshots.makeDaily();
    const std::vector<std::string> kept = f.snapshots.list();
    ASSERT_EQ(kept.size(), 10u);
    EXPECT_EQ(kept.front(), "2026-01-10");
    // list() runs newest first.
    EXPECT_EQ(kept.back(), "2025-12-04");
    EXPECT_TRUE(platform::files::isDirectory(f.backupOf("mine")));
    for (int day = 1; day <= 12; ++day) {
        const std::string name = backup::dayName({2025, 12, day});
        // A kept icon copy survives only while a kept snapshot's icons.txt names it, so copies
        // from days 1 to 3 are removed.
        EXPECT_EQ(platform::files::entryExists(f.backupOf("icons\\" + keptName("icon of " + name, "a.ico"))), day >= 4) << name;
    }
}

TEST(Snapshots, ARestoreGivesBackTheSnapshotsCategoriesIconsAndSettings) {
    Fixture f;
    platform::IniFile settings{f.data("data.s")};
    catalogue::Catalogue catalogue{f.run.path(), settings, [](const std::string&) { return icons::ResolvedIcon{}; }};
    const std::string tools = "a@#@#C:\\a.exe@#@#null@#@#a.ico$%$%";
    f.write(f.data("工具.tr2"), tools);
    f.write(f.data("a.ico"), "custom picture");
    settings.writeSetting("类别数据", "类别", "工具#@#@#");
    settings.writeSetting("设置", "图标大小", "40");
    f.snapshots.makeDaily();

    // Later that day: the category deleted, another made, the picture and the settings changed.
    f.write(f.data("游戏.tr2"), "");
    catalogue.load();
    // The only category, 工具, is deleted: indices start at one, as openIndex 0 means nothing open.
    catalogue.removeCategory(1);
    f.write(f.data("a.ico"), "another picture");
    settings.writeSetting("设置", "图标大小", "20");
    catalogue.load();
    ASSERT_EQ(catalogue.model().categoryNames(), (std::vector<std::string>{"游戏"}));

    f.clock.now.hour = 15;
    // makeNow names its snapshot with the time too, here hour 15 giving "_150000", so it stands
    // beside the day's own.
    const std::string present = f.snapshots.makeNow();
    EXPECT_EQ(present, "2026-01-10_150000");
    // Only these setting keys are taken back from the snapshot's data.s.
    const std::vector<std::pair<std::string, std::string>> keys = {{"类别数据", "类别"}, {"设置", "图标大小"}};
    ASSERT_TRUE(f.snapshots.restore("2026-01-10", settings, keys));
    EXPECT_EQ(f.read(f.data("工具.tr2")), tools);
    EXPECT_FALSE(platform::files::entryExists(f.data("游戏.tr2")));
    EXPECT_EQ(f.read(f.data("a.ico")), "custom picture");
    EXPECT_EQ(settings.readSetting("设置", "图标大小"), "40");
    catalogue.load();
    EXPECT_EQ(catalogue.model().categoryNames(), (std::vector<std::string>{"工具"}));

    // The present kept before the restore brings the later state back.
    ASSERT_TRUE(f.snapshots.restore(present, settings, keys));
    catalogue.load();
    EXPECT_EQ(catalogue.model().categoryNames(), (std::vector<std::string>{"游戏"}));
    EXPECT_EQ(f.read(f.data("a.ico")), "another picture");
    EXPECT_EQ(settings.readSetting("设置", "图标大小"), "20");
    // No snapshot exists for that day, so the restore reports failure.
    EXPECT_FALSE(f.snapshots.restore("2026-01-09", settings, keys));
}

TEST(Snapshots, NothingUnderTheBackupFolderIsReadAsACategory) {
    Fixture f;
    platform::IniFile settings{f.data("data.s")};
    catalogue::Catalogue catalogue{f.run.path(), settings, [](const std::string&) { return icons::ResolvedIcon{}; }};
    f.write(f.data("工具.tr2"), "");
    f.snapshots.makeDaily();
    f.write(f.backupOf("秘密.tr2"), "");
    f.write(f.backupOf("2026-01-10\\旧.tr2"), "");
    platform::files::createDirectory(f.backupOf("deleted"));
    platform::files::createDirectory(f.backupOf("deleted\\2026-01-10"));
    f.write(f.backupOf("deleted\\2026-01-10\\删掉.tr2"), "");
    // Even when the stored order names them.
    settings.writeSetting("类别数据", "类别", "backup\\秘密#@#@#backup\\2026-01-10\\工具#@#@#工具#@#@#");
    catalogue.load();
    EXPECT_EQ(catalogue.model().categoryNames(), (std::vector<std::string>{"工具"}));
}
