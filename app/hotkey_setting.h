// The hotkey the user chose: read from the settings file at start and registered, told about
// in the notification area when it is taken, and changed from the tray menu.
#pragma once
#include <windows.h>

#include <string>

#include "shell/global_hotkey.h"

namespace platform {
class IniFile;
}
namespace shell {
class TrayIcon;
}

namespace app::hotkey_setting {

// Section "设置", key "热键": the combination as text; missing or unreadable means Win+`.
inline constexpr const char* kKey = "热键";
inline constexpr const char* kTrayTip = "Tessarin[Orvane]";

// "热键 Win+` 已被占用，可在托盘菜单「设置热键」中更换"
std::string takenNotice(platform::hotkey::Combination c);

class ChosenHotkey {
public:
    explicit ChosenHotkey(platform::IniFile& settings) : settings_(settings) {}

    // Registers the stored combination on the window; false when another registration holds it
    // (the program then runs without a hotkey until one is chosen).
    bool registerStored(HWND window);
    // The identifier WM_HOTKEY carries while a hotkey is registered, else 0.
    int id() const { return hotkey_.id(); }
    platform::hotkey::Combination combination() const { return hotkey_.combination(); }
    // Whether a WM_HOTKEY should reach the window: one per press of the registered combination,
    // however long its key is held.
    bool acts(int identifier) { return hotkey_.acts(identifier); }

    // The icon's tip: the program's name, and under it the hotkey registered, or the notice while
    // none is.
    std::string trayTip() const;
    // Once, after the icon is in the notification area at start: the notice as a balloon when
    // the stored combination could not be had.
    void tellWhenTaken(shell::TrayIcon& tray) const;
    // The tray entry: the dialog; a combination is stored only once it is registered. Afterwards
    // the tip tells what is registered. True when the hotkey changed.
    bool choose(HWND owner, shell::TrayIcon& tray);

private:
    platform::IniFile& settings_;
    shell::GlobalHotkey hotkey_;
};

}  // namespace app::hotkey_setting
