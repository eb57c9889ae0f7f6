#include "catalogue/snapshots.h"

#include <chrono>
#include <set>

#include "catalogue/category_names.h"
#include "catalogue/discarded_files.h"
#include "catalogue/icon_fields.h"
#include "icons/icon_key.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/ini_file.h"
#include "platform/md5.h"
#include "platform/text_rules.h"

namespace catalogue {

namespace {

constexpr const char* kSettingsFile = "data.s";
constexpr const char* kCategoryExtension = ".tr2";
// A snapshot is put together under this prefix and renamed when whole, so a snapshot cut short
// (the power went) is never taken for one.
constexpr const char* kUnfinishedPrefix = "~";
constexpr int kIconPassDelayMs = 5000;

// The category files of a folder that the loader would take: plain files with usable names.
std::vector<std::string> categoryFilesIn(const std::string& folder) {
    std::vector<std::string> files;
    for (const std::string& f : platform::files::listFiles(folder + "*.tr2"))
        if (category_names::problemWith(category_names::nameOfCategoryFile(f)).empty()) files.push_back(f);
    return files;
}

std::vector<std::string> iconFilesIn(const std::string& folder) {
    std::vector<std::string> icons;
    for (const std::string& f : platform::files::listFiles(folder + "*"))
        if (isOwnIconFile(f)) icons.push_back(f);
    return icons;
}

}  // namespace

Snapshots::Snapshots(std::string dataDirectory, Clock clock)
    : dataDirectory_(std::move(dataDirectory)),
      backupDirectory_(backupDirectory(dataDirectory_)),
      dataLower_(platform::text::toLowerAscii(dataDirectory_)),
      backupLower_(platform::text::toLowerAscii(backupDirectory_)),
      clock_(std::move(clock)) {}

Snapshots::Snapshots(std::string dataDirectory) : Snapshots(std::move(dataDirectory), localNow) {}

std::string Snapshots::iconsFolder() const { return backupDirectory_ + backup::kIconsFolder + "\\"; }

Snapshots::~Snapshots() {
    platform::files::setChangeWatcher(nullptr);
    stopping_ = true;
    if (worker_.joinable()) worker_.join();
    std::lock_guard wait(lock_);  // a snapshot in progress ends first
}

void Snapshots::waitForIcons() {
    hurry_ = true;
    std::thread worker;
    {
        std::lock_guard hold(lock_);
        worker.swap(worker_);
    }
    // Joined without the lock, which the worker takes for its last step.
    if (worker.joinable()) worker.join();
}

void Snapshots::watchChanges() {
    platform::files::setChangeWatcher([this](std::string_view path) { onChange(path); });
}

void Snapshots::onChange(std::string_view path) {
    const std::string lower = platform::text::toLowerAscii(path);
    // Outside the data folder, or the snapshots' own writes: nothing to keep first. Checked
    // before the lock, which the snapshot being made holds while it writes.
    if (lower.compare(0, dataLower_.size(), dataLower_) != 0) return;
    if (lower.compare(0, backupLower_.size(), backupLower_) == 0 || lower + "\\" == backupLower_) return;
    const std::string today = backup::dayName(clock_());
    std::lock_guard hold(lock_);
    if (today != lastDay_) makeDailyLocked(today);
    // An icon file the worker has not kept yet is kept now, as it is before it changes.
    std::lock_guard keeping(passLock_);
    if (!pass_) return;
    const std::string name(path.substr(dataDirectory_.size()));
    if (name.find('\\') == std::string::npos && isOwnIconFile(name)) keepIcon(*pass_, name);
}

void Snapshots::makeDaily() {
    const std::string today = backup::dayName(clock_());
    std::lock_guard hold(lock_);
    makeDailyLocked(today);
}

void Snapshots::makeDailyLocked(const std::string& today) {
    lastDay_ = today;
    pruneDeletedFolder(dataDirectory_, today);
    if (worker_.joinable() && workerDone_) worker_.join();
    // One worker at a time: while one still keeps icons, this snapshot keeps its own at once.
    const bool later = iconsInBackground_ && !worker_.joinable();
    // What is kept changes only with a new snapshot: the pruning too (it lists every kept icon).
    if (platform::files::entryExists(backupDirectory_ + today) || !make(today, !later)) return;
    if (later) keepIconsLater(today, today);  // it prunes once the icons are kept
    else prune(today);
}

void Snapshots::keepIconsLater(const std::string& name, const std::string& today) {
    {
        std::lock_guard keeping(passLock_);
        pass_ = std::make_unique<IconPass>();
    }
    workerDone_ = false;
    worker_ = std::thread([this, name, today] {
        // Housekeeping waits until the program has shown itself and met its first keys: the
        // first paint does not share the disk with it. The watcher keeps what changes meanwhile.
        for (int waited = 0; waited < kIconPassDelayMs && !stopping_ && !hurry_; waited += 50)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (const std::string& icon : iconFilesIn(dataDirectory_)) {
            if (stopping_) break;
            std::lock_guard keeping(passLock_);
            keepIcon(*pass_, icon);
        }
        std::unique_ptr<IconPass> pass;
        {
            std::lock_guard keeping(passLock_);
            pass = std::move(pass_);
        }
        platform::files::writeFileAtomically(backupDirectory_ + name + "\\" + backup::kIconList, backup::formatIconList(pass->list));
        // Only now: pruning deletes the kept icon files that no snapshot's list names.
        if (!stopping_) {
            std::lock_guard hold(lock_);
            prune(today);
        }
        workerDone_ = true;
    });
}

void Snapshots::keepIcon(IconPass& pass, const std::string& icon) {
    if (!pass.done.insert(platform::text::toLowerAscii(icon)).second) return;
    const std::string icons = iconsFolder();
    if (!platform::files::readWholeFileInto(dataDirectory_ + icon, pass.bytes)) return;
    const std::optional<std::string> digest = platform::crypto::md5(pass.bytes);
    if (!digest) return;
    const std::string kept = backup::keptIconName(icons::hexDigits(*digest), icon);
    if (!platform::files::isFile(icons + kept) && !platform::files::writeFileAtomically(icons + kept, pass.bytes)) return;
    pass.list.emplace_back(icon, kept);
}

std::string Snapshots::makeNow() {
    const backup::Moment now = clock_();
    std::lock_guard hold(lock_);
    // A second restore within the same second keeps the earlier present.
    const std::string name = backup::timedName(now);
    return make(name, true) ? name : std::string();
}

bool Snapshots::make(const std::string& name, bool iconsNow) {
    const std::vector<std::string> categories = categoryFilesIn(dataDirectory_);
    const bool hasSettings = platform::files::isFile(dataDirectory_ + kSettingsFile);
    if (categories.empty() && !hasSettings) return false;  // nothing to keep yet
    if (platform::files::entryExists(backupDirectory_ + name)) return false;
    const std::string icons = iconsFolder();
    const std::string unfinished = backupDirectory_ + kUnfinishedPrefix + name;
    if (!makePlainFolder(backupDirectory_)) return false;
    // Without a folder for them the icon files are left out, and the categories still kept.
    const bool keepsIcons = makePlainFolder(icons);
    removeFolder(unfinished);
    if (!makePlainFolder(unfinished)) return false;
    const std::string into = unfinished + "\\";

    bool whole = !hasSettings || platform::files::copyFile(dataDirectory_ + kSettingsFile, into + kSettingsFile);
    for (const std::string& f : categories) whole = platform::files::copyFile(dataDirectory_ + f, into + f) && whole;
    // Each icon file's bytes are kept once, whatever snapshot names them.
    if (iconsNow) {
        IconPass pass;
        for (const std::string& icon : keepsIcons ? iconFilesIn(dataDirectory_) : std::vector<std::string>()) keepIcon(pass, icon);
        whole = platform::files::writeFileAtomically(into + backup::kIconList, backup::formatIconList(pass.list)) && whole;
    }
    if (!whole || !platform::files::renameFile(unfinished, backupDirectory_ + name)) {
        removeFolder(unfinished);
        return false;
    }
    return true;
}

void Snapshots::prune(const std::string& today) {
    if (!isPlainFolder(backupDirectory_)) return;
    const std::vector<std::string> names = platform::files::listDirectory(backupDirectory_ + "*");
    for (const std::string& gone : backup::snapshotsToPrune(names, today)) removeFolder(backupDirectory_ + gone);
    for (const std::string& n : names)
        if (n.size() > 1 && n.compare(0, 1, kUnfinishedPrefix) == 0 && backup::isSnapshotName(n.substr(1)))
            removeFolder(backupDirectory_ + n);
    // An icon file no kept snapshot names goes.
    const std::string icons = iconsFolder();
    if (!isPlainFolder(icons)) return;
    std::set<std::string> named;
    for (const std::string& s : list())
        for (const auto& entry : backup::parseIconList(platform::files::readFileOrEmpty(backupDirectory_ + s + "\\" + backup::kIconList)))
            named.insert(platform::text::toLowerAscii(entry.second));
    for (const std::string& f : iconFilesIn(icons))
        if (named.count(platform::text::toLowerAscii(f)) == 0) platform::files::deleteFile(icons + f);
}

std::vector<std::string> Snapshots::list() const {
    std::vector<std::string> snapshots;
    if (!isPlainFolder(backupDirectory_)) return snapshots;
    for (const std::string& n : backup::newestFirst(platform::files::listDirectory(backupDirectory_ + "*")))
        if (isPlainFolder(backupDirectory_ + n)) snapshots.push_back(n);
    return snapshots;
}

bool Snapshots::restore(const std::string& name, platform::IniFile& settings,
                        const std::vector<std::pair<std::string, std::string>>& keys) {
    const std::string folder = backupDirectory_ + name + "\\";
    if (!backup::isSnapshotName(name) || !isPlainFolder(backupDirectory_) || !isPlainFolder(folder)) return false;

    const std::vector<std::string> kept = categoryFilesIn(folder);
    std::set<std::string> keptNames;
    for (const std::string& f : kept) keptNames.insert(platform::text::toLowerAscii(category_names::nameOfCategoryFile(f)));
    // The categories the snapshot does not hold leave, to the Recycle Bin.
    std::vector<std::string> gone;
    for (const std::string& f : categoryFilesIn(dataDirectory_))
        if (keptNames.count(platform::text::toLowerAscii(category_names::nameOfCategoryFile(f))) == 0) gone.push_back(dataDirectory_ + f);
    discardFiles(dataDirectory_, gone);
    for (const std::string& f : kept) {
        const std::optional<std::string> bytes = platform::files::readWholeFile(folder + f);
        const std::string target = dataDirectory_ + category_names::nameOfCategoryFile(f) + kCategoryExtension;
        if (bytes && platform::files::readWholeFile(target) != bytes) platform::files::writeFileAtomically(target, *bytes);
    }
    const std::string icons = iconsFolder();
    if (isPlainFolder(icons)) {
        for (const auto& [icon, copy] : backup::parseIconList(platform::files::readFileOrEmpty(folder + backup::kIconList))) {
            const std::optional<std::string> bytes = platform::files::readWholeFile(icons + copy);
            if (bytes && platform::files::readWholeFile(dataDirectory_ + icon) != bytes)
                platform::files::writeFileAtomically(dataDirectory_ + icon, *bytes);
        }
    }
    const std::string stored = platform::files::readFileOrEmpty(folder + kSettingsFile);
    for (const auto& [section, key] : keys) settings.writeSetting(section, key, platform::ini::readValue(stored, section, key));
    return true;
}

}  // namespace catalogue
