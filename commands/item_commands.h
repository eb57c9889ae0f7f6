// The commands on items: adding files and folders to the open category (by dialog or dropped),
// and renaming, deleting, viewing, starting an item of any category and showing it in its folder.
#pragma once
#include <string>

#include "commands/context.h"

namespace commands {

// Adds a path the way every command adds one: asks to open a category first when none is open,
// else adds the item the path makes (the catalogue saves it and tells the window).
void addPath(const Context& c, const std::string& path);
// "项目添加文件" and "项目添加目录": the path chosen in a dialog.
void addFiles(const Context& c);
void addFolder(const Context& c);

void renameItem(const Context& c, catalogue::ItemRef item);
void deleteItem(const Context& c, catalogue::ItemRef item);
void viewItem(const Context& c, catalogue::ItemRef item);

// Starts an item's target (stored form) with its arguments, its folder the working folder: the one
// way every item starts. False, with the toast "文件失效", when the target is gone.
bool start(const Context& c, const std::string& storedTarget, const std::string& arguments);
// "打开文件": the item started; false for a place without one.
bool openItem(const Context& c, catalogue::ItemRef item);
// "打开文件目录": the file manager with the target selected.
void openItemFolder(const Context& c, catalogue::ItemRef item);

}  // namespace commands
