// Files between the program and the shell: opening one as a double-click would, showing one in the
// file manager, and taking the paths of a drop.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform::shell_files {

// The shell opens the file with the arguments, in the working folder (none when empty).
void open(std::string_view file, std::string_view arguments, std::string_view workingFolder);

// A file manager window with the path selected. The path is quoted, so a comma or a blank in it
// selects the right file. Waits up to a second for the window to take input.
void selectInFileManager(std::string_view path);

// The dropped paths in the shell's order, each whole however long; the drop is finished.
std::vector<std::string> takeDroppedPaths(HDROP drop);

}  // namespace platform::shell_files
