// Shortcut files for launch items: one for an item, or one per item of a category in a sub-folder
// named after it, written into a folder the user picks.
#pragma once
#include <string>
#include <string_view>

namespace shell::shortcuts {

inline constexpr const char* kFolderPrompt = "请选择保存目录：";
inline constexpr const char* kSavedTo = "保存到：\r\n";

// Writes the shortcut file (".lnk" appended when missing), replacing one that exists. True when
// the link object was made, its target set and the save attempted; false, and nothing written,
// for a target without a backslash. The working directory is the target's folder; an empty icon
// location means the target's own icon for a file and the shell's folder picture otherwise.
bool writeShortcut(std::string_view path, std::string_view target, std::string_view arguments = {},
                   std::string_view iconLocation = {}, int windowStyle = 0, std::string_view description = {});

// folder\name.lnk for the item, its stored target expanded ("##APP##" is the run directory) and
// its arguments as stored. The name is made a plain file name, so it stays inside the folder.
bool writeItemShortcut(std::string_view folder, std::string_view name, std::string_view storedTarget,
                       std::string_view arguments, std::string_view runDirectory);

// Creates folder\category and writes one shortcut per record of the category's stored text into
// it, without arguments. Gives the sub-folder's path.
std::string writeCategoryShortcuts(std::string_view folder, std::string_view categoryName,
                                   std::string_view categoryText, std::string_view runDirectory);

}  // namespace shell::shortcuts
