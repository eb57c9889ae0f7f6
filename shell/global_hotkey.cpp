#include "shell/global_hotkey.h"

static_assert(hotkey::kAlt == MOD_ALT && hotkey::kControl == MOD_CONTROL && hotkey::kShift == MOD_SHIFT &&
              hotkey::kWin == MOD_WIN);

namespace {
bool registerOn(HWND window, hotkey::Combination c) {
    return RegisterHotKey(window, GlobalHotkey::kId, c.modifiers, c.key) != FALSE;
}
}  // namespace

bool GlobalHotkey::take(HWND window, hotkey::Combination combination) {
    release();
    window_ = window;
    combination_ = combination;
    registered_ = registerOn(window_, combination_);
    return registered_;
}

bool GlobalHotkey::change(hotkey::Combination combination) {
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
