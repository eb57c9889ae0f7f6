// Files the program deletes from the data folder (a deleted category's file, icon files no item
// names any more) go where the user can still bring them back: the Recycle Bin, or where the
// drive has none (a stick, a network folder) data\backup\deleted\<YYYY-MM-DD>\, kept 30 days.
#pragma once
#include <string>
#include <vector>

#include "catalogue/backup_rules.h"

namespace catalogue {

// The local date and time: the clock the backups go by.
backup::Moment localNow();

// The files leave their places for the bin (in one operation) or the deleted folder. A file that
// cannot be moved at all stays where it is.
void discardFiles(const std::string& dataDirectory, const std::vector<std::string>& paths);
void discardFile(const std::string& dataDirectory, const std::string& path);
// The file moved into deleted\<day>\ under a name not taken there.
bool keepInDeletedFolder(const std::string& dataDirectory, const std::string& path, const std::string& day);
// The day folders of deleted\ older than 30 days before today, with what they hold.
void pruneDeletedFolder(const std::string& dataDirectory, const std::string& today);

// data\backup\ (with its backslash), where nothing is ever read as a category.
std::string backupDirectory(const std::string& dataDirectory);

// A folder of its own: not a link that leads somewhere else, where a write or a delete would land
// outside the data folder.
bool isPlainFolder(const std::string& path);
// Makes the folder unless it is there; true when it is a plain folder afterwards.
bool makePlainFolder(const std::string& path);
// Deletes the files of a plain folder (files only, nothing below) and the folder when it is empty then.
void removeFolder(const std::string& folder);

}  // namespace catalogue
