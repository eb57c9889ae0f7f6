// Starting the program with Windows: the value "tessarin" under the machine-wide Run key. The
// tray menu's entry carries a check mark that the caller sets from what these functions return.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace shell::autostart {

// The value names this program (its path, quoted or bare, exact case).
bool checkAutostart();
bool isAutostartSetFor(std::string_view programPath);

// What a toggle did: the check mark's new state and the message to show.
struct Toggle {
    bool checked;
    const char* message;
};

// Removes the value when the entry is checked, writes the quoted path otherwise; decides from the
// check mark, not from the registry. Shows nothing.
Toggle toggleAutostartFor(std::string_view programPath, bool checked);

// The menu command: toggles, shows the message and gives the new check state.
bool toggleAutostart(HWND owner, bool checked);

}  // namespace shell::autostart
