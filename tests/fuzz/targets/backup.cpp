// The backup folder's rules: a snapshot name read as a date writes back the same; the icon list
// reads back what it wrote and no line of it names a path; pruning deletes only snapshots and
// keeps today's and the newest ones.
#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/backup_rules.h"
#include "catalogue/icon_fields.h"
#include "platform/file_names.h"
#include "tests/fuzz/property.h"

namespace {

using fuzz::require;
namespace backup = catalogue::backup;

void check(std::string_view bytes) {
    fuzz::Input in(bytes);
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) names.push_back(in.text(20));
    const std::string today = in.text(20);
    const std::size_t keep = in.byte() % 12;
    const std::string list(in.remaining());

    for (const std::string& n : names) {
        if (!backup::isSnapshotName(n)) continue;
        require(platform::file_names::isPlainFileName(n), "a snapshot name is a plain folder name");
        const std::string day = n.substr(0, 10);
        backup::Moment m{std::stoi(day.substr(0, 4)), std::stoi(day.substr(5, 2)), std::stoi(day.substr(8, 2))};
        require(backup::dayName(m) == day, "a snapshot's date writes back the same");
    }
    const std::vector<std::string> pruned = backup::snapshotsToPrune(names, today, keep);
    const std::vector<std::string> snapshots = backup::newestFirst(names);
    for (const std::string& p : pruned) {
        require(backup::isSnapshotName(p), "only snapshots are pruned");
        require(p != today, "today's snapshot is never pruned");
    }
    require(snapshots.size() - pruned.size() >= std::min(snapshots.size(), keep), "the newest are kept");
    for (std::size_t i = 0; i + 1 < snapshots.size(); ++i)
        if (std::find(pruned.begin(), pruned.end(), snapshots[i]) != pruned.end() && snapshots[i + 1] != today)
            require(std::find(pruned.begin(), pruned.end(), snapshots[i + 1]) != pruned.end(), "what is pruned is older than what is kept");

    const backup::IconList read = backup::parseIconList(list);
    for (const auto& [icon, kept] : read)
        require(catalogue::isOwnIconFile(icon) && catalogue::isOwnIconFile(kept), "every line names two plain icon files");
    require(backup::parseIconList(backup::formatIconList(read)) == read, "the icon list reads back what it wrote");
}

fuzz::Registration registration("backup", check);

}  // namespace
