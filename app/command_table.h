// Which command each menu entry runs. The menus only report an entry's identifier; this table,
// filled at start-up (Program::wireCommands in app/wiring.cpp), is the one place that knows what each one does.
#pragma once
#include <functional>
#include <map>
#include <vector>

#include "launcher/menu_entries.h"

namespace app {

class CommandTable {
public:
    void wire(launcher::menus::Command command, std::function<void()> action);
    // One action for a range of identifiers (the entries of a submenu filled as it opens); it is
    // handed the identifier's offset from the first.
    void wireRange(launcher::menus::Command first, launcher::menus::Command last, std::function<void(unsigned offset)> action);
    // Runs the command of the entry with this identifier; false when nothing is wired to it.
    bool run(unsigned identifier) const;

private:
    struct Range {
        unsigned first, last;
        std::function<void(unsigned)> action;
    };
    std::map<launcher::menus::Command, std::function<void()>> actions_;
    std::vector<Range> ranges_;
};

}  // namespace app
