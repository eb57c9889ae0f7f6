// Which command each menu entry runs. The menus only report an entry's identifier; this table,
// filled at start-up (Program::wireCommands in app/wiring.cpp), is the one place that knows what each one does.
#pragma once
#include <functional>
#include <map>

#include "launcher/menu_entries.h"

namespace app {

class CommandTable {
public:
    void wire(launcher::menus::Command command, std::function<void()> action);
    // Runs the command of the entry with this identifier; false when nothing is wired to it.
    bool run(unsigned identifier) const;

private:
    std::map<launcher::menus::Command, std::function<void()>> actions_;
};

}  // namespace app
