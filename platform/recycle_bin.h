// The Recycle Bin: a file deleted so that the user can still bring it back from there.
#pragma once
#include <string_view>

namespace platform::recycle_bin {

// Whether the drive of the path keeps deleted files: a fixed disk. Sticks, network folders and
// optical discs have none, and the shell would delete there for good without a word.
bool hasRecycleBin(std::string_view path);

// Moves the file into the Recycle Bin through the shell's file operation with undo allowed,
// silently: no confirmation, no progress, no error box. False (and the file stays) when the
// drive has no bin or the operation did not take the file.
bool moveToRecycleBin(std::string_view path);

}  // namespace platform::recycle_bin
