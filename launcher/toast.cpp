#include "launcher/toast.h"

#include "launcher/toast_fade.h"
#include "platform/controls.h"
#include "platform/dpi.h"

namespace launcher {

namespace {
constexpr UINT_PTR kFadeTimer = 1;  // "时钟1" of the toast window
}

bool Toast::create(HWND anchor) {
    anchor_ = anchor;
    return window_.create([this] { onTick(); });
}

void Toast::showToast(const std::string& text) {
    text_ = text;
    HWND w = window_.hwnd();
    // Sized for the monitor it shows on.
    window_.setDpi(platform::dpi::forMonitorOf(anchor_));
    RECT size{};
    GetWindowRect(w, &size);
    const int width = size.right - size.left, height = size.bottom - size.top;
    const RECT place = platform::controls::centredOnMonitorOf(anchor_, width, height);
    window_.fitText(text_);
    platform::controls::setText(window_.label(), text_);
    platform::controls::setBounds(window_.label(), 0, 0, width, height);
    // Opaque from its first moment: the window still holds the opacity the last fade left it at.
    if (GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_LAYERED) SetLayeredWindowAttributes(w, 0, 255, LWA_ALPHA);
    SetWindowPos(w, HWND_TOPMOST, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    toastLevel_ = toast::kFullLevel;
    // Setting the timer again restarts it, so a toast shown during a fade gets its full ten ticks.
    SetTimer(w, kFadeTimer, toast::kTickMilliseconds, nullptr);
}

void Toast::onTick() {
    HWND w = window_.hwnd();
    toast::FadeStep step = toast::fadeStep(toastLevel_);
    toastLevel_ = step.level;
    // Layered so that it can be translucent, transparent so that clicks go through to what is below.
    SetWindowLongW(w, GWL_EXSTYLE, GetWindowLongW(w, GWL_EXSTYLE) | WS_EX_LAYERED | WS_EX_TRANSPARENT);
    SetLayeredWindowAttributes(w, 0, static_cast<BYTE>(step.alpha), LWA_ALPHA);
    if (step.finished) {
        ShowWindow(w, SW_HIDE);
        KillTimer(w, kFadeTimer);
    }
}

}  // namespace launcher
