#include "shell/global_hotkey.h"

namespace shell {

static_assert(platform::hotkey::kAlt == MOD_ALT && platform::hotkey::kControl == MOD_CONTROL && platform::hotkey::kShift == MOD_SHIFT &&
              platform::hotkey::kWin == MOD_WIN);

namespace {
#ifndef MOD_NOREPEAT
constexpr UINT MOD_NOREPEAT = 0x4000;
#endif
// Often enough that a release and the next press are never both missed: a person's presses of
// one key come more than this apart.
constexpr std::chrono::milliseconds kKeyWatchInterval{25};
}  // namespace

bool GlobalHotkey::take(HWND window, platform::hotkey::Combination combination) {
    release();
    window_ = window;
    combination_ = combination;
    id_ = kId;
    registered_ = calls_.registerHotKey(window_, id_, combination_.modifiers | MOD_NOREPEAT, combination_.key) != FALSE;
    return registered_;
}

bool GlobalHotkey::change(platform::hotkey::Combination combination) {
    if (registered_ && combination == combination_) return true;
    // Beside the current one, the other identifier; with none registered, the first.
    const int next = registered_ && id_ == kId ? kOtherId : kId;
    if (!calls_.registerHotKey(window_, next, combination.modifiers | MOD_NOREPEAT, combination.key)) return false;
    if (registered_) calls_.unregisterHotKey(window_, id_);
    id_ = next;
    combination_ = combination;
    registered_ = true;
    held_ = false;
    keyWatch_.cancel();
    return true;
}

void GlobalHotkey::release() {
    if (registered_) calls_.unregisterHotKey(window_, id_);
    registered_ = false;
    held_ = false;
    keyWatch_.cancel();
}

bool GlobalHotkey::acts(int identifier) {
    if (!registered_ || identifier != id_ || held_) return false;
    held_ = true;
    keyWatch_.schedule(kKeyWatchInterval);
    return true;
}

void GlobalHotkey::watchKey() {
    if (GetAsyncKeyState(static_cast<int>(combination_.key)) & 0x8000) keyWatch_.schedule(kKeyWatchInterval);
    else held_ = false;
}

}  // namespace shell
