// One window, one object: the object rides in on WM_NCCREATE (as the creation parameter), is kept
// in the window's user data, gets every message in its member `handle`, and is told when the
// window is gone. T provides windowCreated(HWND), handle(UINT, WPARAM, LPARAM) and windowDestroyed().
#pragma once
#include <windows.h>

namespace platform {

template <typename T>
LRESULT CALLBACK memberWindowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) noexcept {
    T* self = reinterpret_cast<T*>(GetWindowLongPtrW(w, GWLP_USERDATA));
    if (msg == WM_NCCREATE) {
        self = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->windowCreated(w);
    }
    if (!self) return DefWindowProcW(w, msg, wp, lp);
    const LRESULT r = self->handle(msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrW(w, GWLP_USERDATA, 0);
        self->windowDestroyed();
    }
    return r;
}

}  // namespace platform
