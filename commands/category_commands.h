// The category menu's commands that ask for a name or a yes: creating, renaming and deleting a
// category. The main window hides while their box is open.
#pragma once
#include "commands/context.h"

namespace commands {

// A new name opens a new empty category; a name that exists opens that category.
void newCategory(const Context& c);
void renameCategory(const Context& c, int index);
// Asks first; whatever the answer, the catalogue is read again.
void deleteCategory(const Context& c, int index);

}  // namespace commands
