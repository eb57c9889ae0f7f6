// The Recycle Bin: a file deleted so that the user can still bring it back from there.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform::recycle_bin {

// Whether the drive of the path keeps deleted files: a fixed disk. Sticks, network folders and
// optical discs have none, and the shell would delete there for good without a word.
bool hasRecycleBin(std::string_view path);

// Moves the files into the Recycle Bin in one shell file operation with undo allowed, silently:
// no confirmation, no progress, no error box. Files on a drive without a bin are left where they
// are. True when every file has left its place.
bool moveToRecycleBin(const std::vector<std::string>& paths);

}  // namespace platform::recycle_bin
