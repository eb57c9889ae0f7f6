#include "shell/global_hotkey.h"

namespace shell {

static_assert(platform::hotkey::kAlt == MOD_ALT && platform::hotkey::kControl == MOD_CONTROL && platform::hotkey::kShift == MOD_SHIFT &&
              platform::hotkey::kWin == MOD_WIN);

namespace {
bool registerOn(HWND window, platform::hotkey::Combination c) {
    return RegisterHotKey(window, GlobalHotkey::kId, c.modifiers, c.key) != FALSE;
}
}  // namespace

bool GlobalHotkey::take(HWND window, platform::hotkey::Combination combination) {
    release();
    window_ = window;
    combination_ = combination;
    registered_ = registerOn(window_, combination_);
    return registered_;
}

bool GlobalHotkey::change(platform::hotkey::Combination combination) {
    const bool had = registered_;
    release();
    if (registerOn(window_, combination)) {
        combination_ = combination;
        registered_ = true;
        return true;
    }
    // Taken: the old one goes back (it was ours a moment ago, so it is free again).
    registered_ = had && registerOn(window_, combination_);
    return false;
}

void GlobalHotkey::release() {
    if (registered_) UnregisterHotKey(window_, kId);
    registered_ = false;
}

}  // namespace shell
