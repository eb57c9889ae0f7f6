// The toast: one short message in the toast window that fades out within half a second.
#pragma once
#include <windows.h>

#include <string>

#include "launcher/toast_window.h"

namespace launcher {

class Toast {
public:
    Toast() = default;
    Toast(const Toast&) = delete;
    Toast& operator=(const Toast&) = delete;

    // Creates the toast window, hidden. Toasts show centred over the monitor of `anchor`.
    bool create(HWND anchor);
    // Shows the text at full level and starts the fade; a toast still fading is replaced.
    // Window thread only: workers post it (see showCredits).
    void showToast(const std::string& text);

    HWND hwnd() const { return window_.hwnd(); }
    const std::string& text() const { return text_; }

private:
    void onTick();

    ToastWindow window_;
    HWND anchor_ = nullptr;
    int toastLevel_ = 0;
    std::string text_;
};

}  // namespace launcher
