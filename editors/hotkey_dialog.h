// The small modal window that chooses the global hotkey: the system's hotkey control for the
// key with Ctrl, Alt and Shift, and a "Win" check box beside it, because that control cannot
// take the Windows key.
#pragma once
#include <windows.h>

#include <functional>

#include "platform/hotkey_combination.h"

namespace editors {

inline constexpr const char* kHotkeyDialogTitle = "设置热键";
// Control identifiers, for whoever drives the window.
inline constexpr int kHotkeyControlId = 101;
inline constexpr int kHotkeyWinBoxId = 102;
inline constexpr int kHotkeyStatusId = 103;

// Shows the current combination in words (and whether it is registered) and waits. OK with a
// combination that has a modifier hands it to `tryCombination`; when that gives false (the
// combination is taken) the window says so and stays open. A combination without a modifier,
// or one that cannot be a hotkey (platform::hotkey::canBeHotkey), is refused in the window.
// True when a combination was accepted; false for Cancel or close.
bool chooseHotkey(HWND owner, platform::hotkey::Combination current, bool registered,
                  const std::function<bool(platform::hotkey::Combination)>& tryCombination);

}  // namespace editors
