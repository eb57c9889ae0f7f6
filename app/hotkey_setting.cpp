#include "app/hotkey_setting.h"

#include "app/settings_rules.h"
#include "editors/hotkey_dialog.h"
#include "platform/ini_file.h"
#include "shell/tray_icon.h"

namespace hotkey_setting {

std::string takenNotice(hotkey::Combination c) {
    return "热键 " + hotkey::format(c) + " 已被占用，可在托盘菜单「设置热键」中更换";
}

bool ChosenHotkey::registerStored(HWND window) {
    return hotkey_.take(window, hotkey::fromSetting(settings_.readSetting(settings::kSettingsSection, kKey)));
}

std::string ChosenHotkey::trayTip() const {
    return hotkey_.registered() ? kTrayTip : std::string(kTrayTip) + "\n" + takenNotice(hotkey_.combination());
}

void ChosenHotkey::tellWhenTaken(TrayIcon& tray) const {
    if (!hotkey_.registered()) tray.showBalloon(NIIF_WARNING, "Tessarin", takenNotice(hotkey_.combination()), 10000);
}

bool ChosenHotkey::choose(HWND owner, TrayIcon& tray) {
    const bool changed = editors::chooseHotkey(owner, hotkey_.combination(), hotkey_.registered(), [this](hotkey::Combination c) {
        if (!hotkey_.change(c)) return false;
        settings_.writeSetting(settings::kSettingsSection, kKey, hotkey::format(c));
        return true;
    });
    if (changed) tray.setTip(trayTip());
    return changed;
}

}  // namespace hotkey_setting
