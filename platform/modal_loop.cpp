/*
 * Runs a nested message loop until the given window is destroyed, with the owner disabled for that
 * time.
 */
#include "platform/modal_loop.h"

namespace platform {

void runModalLoop(HWND window, HWND owner) {
    if (!IsWindow(window)) return;
    if (owner) EnableWindow(owner, FALSE);
    MSG m;
    while (IsWindow(window)) {
        const BOOL got = GetMessageW(&m, nullptr, 0, 0);
        // GetMessageW gives 0 for WM_QUIT and -1 for an error; both close the window, and only a
        // real quit is posted again with its exit code.
        if (got <= 0) {
            if (IsWindow(window)) SendMessageW(window, WM_CLOSE, 0, 0);
            if (got == 0) PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        if (!IsDialogMessageW(window, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    if (owner) EnableWindow(owner, TRUE);
}

}  // namespace platform
