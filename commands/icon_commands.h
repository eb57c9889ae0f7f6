// The item menu's icon commands: a new picture from the item's program, from one image of its
// own icon file, or from any picture, icon or program file; and its icon file shown in the file
// manager. They change only the contents of the item's icon file, never its record, so the
// catalogue is reloaded and laid out again but nothing is saved.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "commands/context.h"

namespace commands {

// The open-file dialog of "项目更换图标_从文件" opened in startFolder: the chosen path, or empty.
using IconFileChooser = std::function<std::string(HWND owner, const std::string& startFolder)>;
std::string chooseIconFile(HWND owner, const std::string& startFolder);

// "项目更改图标_从程序": the first icon group of the item's program (an .exe target) in the picker.
void changeIconFromProgram(const Context& c, catalogue::ItemRef item);
// "项目更改图标_从图标": the images of the item's own icon file in the picker.
void changeIconFromIcon(const Context& c, catalogue::ItemRef item);
// "项目更换图标_从文件": an icon file's largest image, a program's or library's icon through the
// picker, or any other file copied over the icon file.
void changeIconFromFile(const Context& c, catalogue::ItemRef item, const IconFileChooser& choose = chooseIconFile);
// "项目打开图标目录": the file manager with the item's icon file selected.
void showIconFile(const Context& c, catalogue::ItemRef item);

// After an icon file changed: the catalogue read again (the window lays itself out, with every
// picture read afresh, on the catalogue's notice).
void finishIconChange(const Context& c);

}  // namespace commands
