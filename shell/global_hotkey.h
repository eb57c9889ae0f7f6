// The program's one global hotkey, registered on a window under a fixed identifier. It can be
// exchanged for another combination without ever leaving the program with none when the new
// one is taken.
#pragma once
#include <windows.h>

#include "platform/hotkey_combination.h"

class GlobalHotkey {
public:
    // The identifier WM_HOTKEY carries: the first one a process hands out.
    static constexpr int kId = 33001;

    GlobalHotkey() = default;
    ~GlobalHotkey() { release(); }
    GlobalHotkey(const GlobalHotkey&) = delete;
    GlobalHotkey& operator=(const GlobalHotkey&) = delete;

    // Registers the combination on the window (any earlier registration given up first). False
    // when another registration holds it: then no hotkey is registered, and the combination is
    // still kept as the one wanted.
    bool take(HWND window, hotkey::Combination combination);
    // Registers the new combination in place of the current one. When it is taken, the current
    // one is registered again and false is returned.
    bool change(hotkey::Combination combination);
    void release();

    // kId while a hotkey is registered, else 0.
    int id() const { return registered_ ? kId : 0; }
    bool registered() const { return registered_; }
    // The combination registered, or the one wanted when registration failed.
    hotkey::Combination combination() const { return combination_; }

private:
    HWND window_ = nullptr;
    hotkey::Combination combination_ = hotkey::kDefault;
    bool registered_ = false;
};
