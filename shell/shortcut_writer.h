// Shortcut files for launch items: one for an item, or one per item of a category in a sub-folder
// named after it, written into a folder the user picks.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace shell::shortcuts {

inline constexpr const char* kFolderPrompt = "请选择保存目录：";
inline constexpr const char* kSavedTo = "保存到：\r\n";

// Writes the shortcut file (".lnk" appended when missing), replacing one that exists. True when
// the link object was made, its target set and the save attempted; false, and nothing written,
// for a target without a backslash. The working directory is the target's folder; an empty icon
// location means the target's own icon for a file and the shell's folder picture otherwise.
bool writeShortcut(std::string_view path, std::string_view target, std::string_view arguments = {},
                   std::string_view iconLocation = {}, int windowStyle = 0, std::string_view description = {});

// One shortcut of a launch item: the name its file gets, and the path it starts with its arguments.
struct ItemLink {
    std::string name, target, arguments;
};

// folder\name.lnk for the item. The name is made a plain file name, so it stays inside the folder.
bool writeItemShortcut(std::string_view folder, const ItemLink& item);

// Creates folder\category and writes one shortcut per item into it, without arguments. Gives the
// sub-folder's path.
std::string writeCategoryShortcuts(std::string_view folder, std::string_view categoryName, const std::vector<ItemLink>& items);

}  // namespace shell::shortcuts
