// Temporary files that a killed save left in the data folder.
#pragma once
#include <string_view>

namespace app {

// Deletes this program's own leftover temporary files (and nothing else) from the folder,
// which ends with a backslash. Called at start, while the folder's lock is held.
void removeLeftoverTemporaryFiles(std::string_view dataDirectory);

}  // namespace app
