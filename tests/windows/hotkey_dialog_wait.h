// For a helper thread that drives the hotkey dialog while the test's thread waits inside it.
// The wait is bounded: when the dialog does not show, or stays open when it should have closed,
// the test fails and the test's thread is let out of the dialog, instead of waiting for ever.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include "editors/hotkey_dialog.h"
#include "platform/gbk.h"

namespace hotkey_dialog_wait {

// The visible dialog, or null (and a failed test) when it has not shown within `ms`. Then the
// waiting thread is sent a quit: our modal loop closes its window on it and returns.
inline HWND find(DWORD waitingThread, int ms = 10000) {
    const std::wstring title = platform::gbk::widen(editors::kHotkeyDialogTitle);
    for (int waited = 0; waited < ms; waited += 20) {
        HWND d = FindWindowW(L"TessarinHotkeyDialog", title.c_str());
        if (d && IsWindowVisible(d)) return d;  // before that, still being made
        Sleep(20);
    }
    ADD_FAILURE() << "the hotkey dialog did not show within " << ms << " ms";
    PostThreadMessageW(waitingThread, WM_QUIT, 0, 0);
    return nullptr;
}

// After the last step: a dialog still open is a failure, and it is closed.
inline void expectClosed(HWND dialog, int ms = 5000) {
    for (int waited = 0; IsWindow(dialog) && waited < ms; waited += 20) Sleep(20);
    if (!IsWindow(dialog)) return;
    ADD_FAILURE() << "the hotkey dialog stayed open";
    PostMessageW(dialog, WM_CLOSE, 0, 0);
}

}  // namespace hotkey_dialog_wait
