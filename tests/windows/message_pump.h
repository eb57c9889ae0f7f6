// The tests' one message pump: dispatches this thread's messages (posted work, timers, sent
// messages) for a while, or until a condition holds.
#pragma once
#include <windows.h>

#include <functional>

// Dispatches every message for `milliseconds`, ending early once `done` holds; `afterEach` sees
// every message once it has been dispatched. Without a time it only empties the queue.
inline void pumpMessages(DWORD milliseconds = 0, const std::function<bool()>& done = {},
                         const std::function<void(const MSG&)>& afterEach = {}) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
            if (afterEach) afterEach(m);
        }
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= milliseconds || (done && done())) return;
        // Wakes for the next message, or soon, for a condition that no message brings.
        const DWORD left = milliseconds - elapsed;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, left < 5 ? left : 5, QS_ALLINPUT);
    }
}
