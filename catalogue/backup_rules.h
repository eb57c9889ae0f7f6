// The rules of data\backup\, pure: how snapshot folders are named and told apart from anything
// else a person may put there, which ones are kept, how the restore menu shows them, the list of
// icon files a snapshot holds, and when a file kept in deleted\ may go.
//
// data\backup\<YYYY-MM-DD>\          the snapshot made at the first start or first write of a day
// data\backup\<YYYY-MM-DD_HHMMSS>\   the present, kept just before a restore
// data\backup\icons\                 icon files, each kept once by its bytes' digest
// data\backup\deleted\<YYYY-MM-DD>\  files deleted on a drive without a Recycle Bin
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace catalogue::backup {

inline constexpr const char* kBackupFolder = "backup";
inline constexpr const char* kIconsFolder = "icons";
inline constexpr const char* kDeletedFolder = "deleted";
// In each snapshot: which icon file of the data folder is which kept copy.
inline constexpr const char* kIconList = "icons.txt";
inline constexpr std::size_t kSnapshotsKept = 10;
inline constexpr int kDaysDeletedKept = 30;

// A local date and time, as the clock tells it.
struct Moment {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// "2026-12-13" and "2026-12-13_153012".
std::string dayName(const Moment& m);
std::string timedName(const Moment& m);

// The day a name stands for, counted in days (any fixed origin): a valid date "YYYY-MM-DD",
// alone or with "_HHMMSS" when `timedToo`; nothing for anything else.
std::optional<long> dayNumber(std::string_view name, bool timedToo = false);
bool isSnapshotName(std::string_view name);

// The snapshots among folder names, newest first.
std::vector<std::string> newestFirst(const std::vector<std::string>& names);
// The snapshots to delete so that the `keep` newest stay; today's daily snapshot always stays,
// whatever dates a changed clock has left ahead of it. Other names are never touched.
std::vector<std::string> snapshotsToPrune(const std::vector<std::string>& names, std::string_view today,
                                          std::size_t keep = kSnapshotsKept);
// The day folders of deleted\ older than `days` days before today.
std::vector<std::string> deletedToPrune(const std::vector<std::string>& names, std::string_view today,
                                        int days = kDaysDeletedKept);

// The restore menu's entry: "2026-12-13", or "2026-12-13 15:30:12（恢复前）" for a timed one.
std::string menuLabel(std::string_view name);

// The icon list: one "<icon file>|<kept copy>" per line. Reading keeps only lines whose two
// names are plain icon file names, so no line can reach outside the folders it belongs to.
using IconList = std::vector<std::pair<std::string, std::string>>;
std::string formatIconList(const IconList& list);
IconList parseIconList(std::string_view text);
// The kept copy's name: the digest of its bytes (hexadecimal) and the icon file's extension.
std::string keptIconName(std::string_view digestHex, std::string_view icon);

// A name not yet taken in a folder: the name itself, else "stem (2).ext", "stem (3).ext"...
std::string freeName(std::string_view name, const std::function<bool(const std::string&)>& taken);

}  // namespace catalogue::backup
