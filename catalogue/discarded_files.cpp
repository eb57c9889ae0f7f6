/*
 * Takes the files the program discards out of the data folder without destroying them, and clears
 * old day folders of the deleted area. discardFiles first offers every path to the Recycle Bin in
 * one call; only when that fails is each still existing file moved by keepInDeletedFolder into a
 * folder for today's date. Each folder on the way, and each folder pruneDeletedFolder or
 * removeFolder touches, must pass isPlainFolder, which refuses a link, so no move or delete
 * follows a link out of the data folder.
 */
#include "catalogue/discarded_files.h"

#include <windows.h>

#include "platform/files.h"
#include "platform/recycle_bin.h"
#include "platform/text_rules.h"

namespace catalogue {

// Only year to second are kept from the local clock; the day folder names are built from this by
// backup::dayName.
backup::Moment localNow() {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

std::string backupDirectory(const std::string& dataDirectory) { return dataDirectory + backup::kBackupFolder + "\\"; }

void discardFiles(const std::string& dataDirectory, const std::vector<std::string>& paths) {
    // A true answer from the bin counts for all paths; none is checked afterwards.
    if (paths.empty() || platform::recycle_bin::moveToRecycleBin(paths)) return;
    // The day is taken once, so every file of one call lands in the same day folder even across
    // midnight.
    const std::string today = backup::dayName(localNow());
    for (const std::string& p : paths)
        if (platform::files::isFile(p)) keepInDeletedFolder(dataDirectory, p, today);
}

void discardFile(const std::string& dataDirectory, const std::string& path) { discardFiles(dataDirectory, {path}); }

bool keepInDeletedFolder(const std::string& dataDirectory, const std::string& path, const std::string& day) {
    const std::string deleted = backupDirectory(dataDirectory) + backup::kDeletedFolder + "\\";
    const std::string folder = deleted + day + "\\";
    // The backup folder, the deleted folder and the day folder are made in that order; when any is
    // not a plain folder afterwards the file stays where it was and false is returned.
    for (const std::string& f : {backupDirectory(dataDirectory), deleted, folder})
        if (!makePlainFolder(f)) return false;
    // freeName is given a test of whether a name is already taken in the day folder, so an earlier
    // file of the same name is not overwritten.
    const std::string name = backup::freeName(platform::text::lastComponent(path),
                                              [&](const std::string& n) { return platform::files::entryExists(folder + n); });
    return platform::files::renameFile(path, folder + name);
}

void pruneDeletedFolder(const std::string& dataDirectory, const std::string& today) {
    const std::string deleted = backupDirectory(dataDirectory) + backup::kDeletedFolder + "\\";
    // When either parent is missing or a link, nothing is pruned.
    if (!isPlainFolder(backupDirectory(dataDirectory)) || !isPlainFolder(deleted)) return;
    for (const std::string& day : backup::deletedToPrune(platform::files::listDirectory(deleted + "*"), today)) removeFolder(deleted + day);
}

bool isPlainFolder(const std::string& path) {
    // Asked without the trailing backslash, so that a link answers for itself.
    std::string_view p = path;
    while (!p.empty() && p.back() == '\\') p.remove_suffix(1);
    const std::optional<unsigned long> a = platform::files::attributes(p);
    return a && (*a & FILE_ATTRIBUTE_DIRECTORY) && !(*a & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool makePlainFolder(const std::string& path) {
    platform::files::createDirectory(path);
    return isPlainFolder(path);
}

void removeFolder(const std::string& folder) {
    if (!isPlainFolder(folder)) return;
    // Only the folder's files are deleted here; the folder itself is then handed to
    // removeDirectory.
    for (const std::string& name : platform::files::listFiles(folder + "\\*")) platform::files::deleteFile(folder + "\\" + name);
    platform::files::removeDirectory(folder);
}

}  // namespace catalogue
