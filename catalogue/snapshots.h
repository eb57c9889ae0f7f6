// The daily snapshots of the data folder under data\backup\ (backup_rules.h names the folders):
// the settings file and every category file as they were at the first start of a day, or just
// before the first change of a day when the program runs across midnight; the icon files, each
// kept once by its bytes, so that custom icons survive; the last 10 snapshots kept. A restore
// first keeps the present as a snapshot of its own, then puts the chosen one back.
//
// Every change of the data folder passes platform::files' change watcher, on whichever thread
// makes it (saves run on pool threads): the snapshot of a new day is made there, under a lock,
// before the change lands. What the snapshot itself writes, under data\backup\, is not a change
// of the data.
//
// Keeping the icon files reads every one of them: with thousands of icons that takes long, so the
// program lets a worker thread keep them after the snapshot's other files. An icon file about to
// change meanwhile is kept first, as it was, by the watcher.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/backup_rules.h"

namespace platform {
class IniFile;
}

namespace catalogue {

class Snapshots {
public:
    using Clock = std::function<backup::Moment()>;

    // `dataDirectory` ends with a backslash.
    explicit Snapshots(std::string dataDirectory, Clock clock);
    explicit Snapshots(std::string dataDirectory);
    // Stops watching, and stops keeping icons where the worker has got to.
    ~Snapshots();
    Snapshots(const Snapshots&) = delete;
    Snapshots& operator=(const Snapshots&) = delete;

    // Today's snapshot unless it exists, then the old ones pruned, and the deleted files older
    // than 30 days. At start, before anything is written. Nothing is made for a data folder that
    // holds neither a settings file nor a category file.
    void makeDaily();
    // From now on the daily snapshots keep their icon files on a worker thread.
    void keepIconsInBackground() { iconsInBackground_ = true; }
    // Until the worker has kept the icon files of the last snapshot, which it then starts at once.
    void waitForIcons();
    // From now on the first change of the data folder on a day that has no snapshot yet makes it first.
    void watchChanges();
    // The present, under a name with the time (before a restore): the name, or empty when it
    // could not be made.
    std::string makeNow();

    // The snapshots, newest first.
    std::vector<std::string> list() const;

    // Puts the snapshot back: its category files (the categories it does not hold go to the
    // Recycle Bin), the icon files it names, and the given keys of the settings file (a key the
    // snapshot lacks is written empty). Only names a category or an icon file may have are
    // written, and only inside the data folder. False when there is no such snapshot.
    bool restore(const std::string& name, platform::IniFile& settings,
                 const std::vector<std::pair<std::string, std::string>>& keys);

private:
    // The icon files of a snapshot being kept: the list so far, and what it holds.
    struct IconPass {
        backup::IconList list;
        std::set<std::string> done;  // icon names, letter case folded
        std::string bytes;           // one icon's, read into the same buffer each time
    };

    std::string iconsFolder() const;  // where each icon file's bytes are kept once
    void onChange(std::string_view path);
    void makeDailyLocked(const std::string& today);
    bool make(const std::string& name, bool iconsNow);
    void prune(const std::string& today);
    // Keeps one icon file of the data folder in backup\icons\ unless the pass holds it already.
    void keepIcon(IconPass& pass, const std::string& icon);
    void keepIconsLater(const std::string& name, const std::string& today);

    std::string dataDirectory_, backupDirectory_;
    std::string dataLower_, backupLower_;  // to tell where a changed path lies
    Clock clock_;
    std::mutex lock_;
    std::string lastDay_;  // the day whose snapshot is made or was found
    bool iconsInBackground_ = false;
    std::mutex passLock_;  // taken after lock_, never before it
    std::unique_ptr<IconPass> pass_;  // while the worker keeps icons
    std::atomic<bool> stopping_{false};
    std::atomic<bool> hurry_{false};  // someone waits for the icons: no pause first
    std::atomic<bool> workerDone_{false};  // the worker's last step: it holds no lock any more
    std::thread worker_;
};

}  // namespace catalogue
