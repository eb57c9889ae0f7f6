// Starting an item's target, and showing it in the file manager.
#pragma once
#include <string>
#include <string_view>

// Starts the target (stored form; the run-directory token is expanded here) with its arguments
// and its folder as the working directory. False when the target no longer exists: nothing starts.
bool launchItem(std::string_view storedTarget, std::string_view arguments, std::string_view runDirectory);

// Opens a file manager window with the path selected. The path is quoted, so a comma or a blank
// in it selects the right file.
void showInFolder(std::string_view path);
