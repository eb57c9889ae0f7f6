#include "app/command_table.h"

#include "app/settings.h"
#include "launcher/credits.h"

using menus::Command;

void CommandTable::wire(Command command, std::function<void()> action) { actions_[command] = std::move(action); }

bool CommandTable::run(unsigned identifier) const {
    auto found = actions_.find(static_cast<Command>(identifier));
    if (found == actions_.end() || !found->second) return false;
    found->second();
    return true;
}

CommandTable makeCommandTable(const CommandTargets& t) {
    CommandTable table;
    IniFile& settings = t.settings;
    MainWindow& window = t.window;
    Toast& toast = t.toast;
    table.wire(Command::About, [&toast] { credits::showCredits(toast); });
    table.wire(Command::SetIconSize, [&settings, &window] { settings::askIconSize(settings, window); });
    table.wire(Command::SetCaptionLength, [&settings, &window] { settings::askCaptionLength(settings, window); });
    table.wire(Command::SetWindowTitle, [&settings, &window] { settings::askWindowTitle(settings, window); });
    table.wire(Command::UseFaceYaHei, [&window] { settings::useFace(window, "微软雅黑"); });
    table.wire(Command::UseFaceSimSun, [&window] { settings::useFace(window, "宋体"); });
    table.wire(Command::Exit, t.exitProgram);
    return table;
}
