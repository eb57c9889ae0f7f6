#include "app/command_table.h"

namespace app {

using launcher::menus::Command;

void CommandTable::wire(Command command, std::function<void()> action) { actions_[command] = std::move(action); }

bool CommandTable::run(unsigned identifier) const {
    auto found = actions_.find(static_cast<Command>(identifier));
    if (found == actions_.end() || !found->second) return false;
    found->second();
    return true;
}

}  // namespace app
