// The program's one global hotkey, registered on a window. It can be exchanged for another
// combination without ever leaving the program with none, and it acts once for each press, however
// long the key is held.
#pragma once
#include <windows.h>

#include "platform/delayed_action.h"
#include "platform/hotkey_combination.h"

namespace shell {

// The system's registration calls. The program keeps the defaults; a test can watch the calls.
struct HotkeyCalls {
    BOOL(WINAPI* registerHotKey)(HWND, int, UINT, UINT) = RegisterHotKey;
    BOOL(WINAPI* unregisterHotKey)(HWND, int) = UnregisterHotKey;
};

class GlobalHotkey {
public:
    // The identifiers WM_HOTKEY carries: the first one a process hands out, and the next for the
    // moment of a change, when the new combination is registered while the old one still holds.
    // They take turns: each change moves to the other.
    static constexpr int kId = 33001;
    static constexpr int kOtherId = 33002;

    explicit GlobalHotkey(HotkeyCalls calls = {}) : calls_(calls) {}
    ~GlobalHotkey() { release(); }
    GlobalHotkey(const GlobalHotkey&) = delete;
    GlobalHotkey& operator=(const GlobalHotkey&) = delete;

    // Registers the combination on the window (any earlier registration given up first). False
    // when another registration holds it: then no hotkey is registered, and the combination is
    // still kept as the one wanted.
    bool take(HWND window, platform::hotkey::Combination combination);
    // Registers the new combination, and only then gives up the current one. When the new one is
    // taken, nothing changes and false is returned.
    bool change(platform::hotkey::Combination combination);
    void release();

    // The identifier WM_HOTKEY carries while a hotkey is registered, else 0.
    int id() const { return registered_ ? id_ : 0; }
    bool registered() const { return registered_; }
    // The combination registered, or the one wanted when registration failed.
    platform::hotkey::Combination combination() const { return combination_; }

    // Whether a WM_HOTKEY should act: it carries the registered identifier, and the hotkey's key
    // has been let go since the last one that acted. The registration asks the system for one
    // message per press (MOD_NOREPEAT), but not every system honours that: Wine sends one for
    // every key repeat. So after a press that acts, the key is watched until it is up.
    bool acts(int identifier);

private:
    void watchKey();

    HotkeyCalls calls_;
    HWND window_ = nullptr;
    platform::hotkey::Combination combination_ = platform::hotkey::kDefault;
    bool registered_ = false;
    int id_ = kId;
    bool held_ = false;  // the key has stayed down since the press that acted
    platform::DelayedAction keyWatch_{[this] { watchKey(); }};
};

}  // namespace shell
