/*
 * Keeps the global hotkey and its setting in step. The stored text is registered at start, and a
 * failed registration shows in the tray tip and once as a balloon. A combination from the dialog
 * is written only after it registers.
 */
#include "app/hotkey_setting.h"

#include "app/settings_rules.h"
#include "editors/hotkey_dialog.h"
#include "platform/ini_file.h"
#include "shell/tray_icon.h"

namespace app::hotkey_setting {

std::string takenNotice(platform::hotkey::Combination c) {
    return "热键 " + platform::hotkey::format(c) + " 已被占用，可在托盘菜单「设置热键」中更换";
}

bool ChosenHotkey::registerStored(HWND window) {
    return hotkey_.take(window, platform::hotkey::fromSetting(settings_.readSetting(settings::kSettingsSection, kKey)));
}

std::string ChosenHotkey::trayTip() const {
    return std::string(kTrayTip) + "\n" +
           (hotkey_.registered() ? "热键：" + platform::hotkey::format(hotkey_.combination()) : takenNotice(hotkey_.combination()));
}

void ChosenHotkey::tellWhenTaken(shell::TrayIcon& tray) const {
    if (!hotkey_.registered()) tray.showBalloon(NIIF_WARNING, "Tessarin", takenNotice(hotkey_.combination()), 10000);
}

bool ChosenHotkey::choose(HWND owner, shell::TrayIcon& tray) {
    const bool changed = editors::chooseHotkey(owner, hotkey_.combination(), hotkey_.registered(), [this](platform::hotkey::Combination c) {
        // A combination that fails to register returns false and leaves the stored setting
        // untouched.
        if (!hotkey_.change(c)) return false;
        settings_.writeSetting(settings::kSettingsSection, kKey, platform::hotkey::format(c));
        return true;
    });
    // Refreshed whether or not the dialog changed anything.
    tray.setTip(trayTip());
    return changed;
}

}  // namespace app::hotkey_setting
