/*
 * Maps menu identifiers to single actions or to ranges sharing one action; run dispatches an
 * identifier to the first match.
 */
#include "app/command_table.h"

namespace app {

using launcher::menus::Command;

void CommandTable::wire(Command command, std::function<void()> action) { actions_[command] = std::move(action); }

void CommandTable::wireRange(Command first, Command last, std::function<void(unsigned)> action) {
    ranges_.push_back({static_cast<unsigned>(first), static_cast<unsigned>(last), std::move(action)});
}

bool CommandTable::run(unsigned identifier) const {
    // Ranges are searched first, in wiring order, so they win over single actions. With first 500,
    // identifier 503 runs the range's action with offset 3.
    for (const Range& r : ranges_)
        if (identifier >= r.first && identifier <= r.last && r.action) {
            r.action(identifier - r.first);
            return true;
        }
    auto found = actions_.find(static_cast<Command>(identifier));
    if (found == actions_.end() || !found->second) return false;
    found->second();
    return true;
}

}  // namespace app
