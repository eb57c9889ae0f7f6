// "生成快捷方式" and "类别生成快捷方式": the folder asked for, then the shortcut files written.
#pragma once
#include "commands/context.h"

namespace commands {

// One shortcut for the item, named after it.
void makeItemShortcut(const Context& c, catalogue::ItemRef item);
// A sub-folder named after the category with one shortcut per item; a box tells where.
void makeCategoryShortcuts(const Context& c, int index);

}  // namespace commands
