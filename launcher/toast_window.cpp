#include "launcher/toast_window.h"

#include "launcher/main_window_form.h"
#include "platform/controls.h"
#include "platform/fonts.h"

namespace launcher {

namespace {
constexpr wchar_t kToastClass[] = L"Tessarin_Toast";
constexpr COLORREF kToastBackground = RGB(40, 40, 40);
}  // namespace

LRESULT CALLBACK ToastWindow::proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) noexcept {
    if (msg == WM_NCCREATE)
        SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
    auto* self = reinterpret_cast<ToastWindow*>(GetWindowLongPtrW(w, GWLP_USERDATA));
    if (msg == WM_TIMER && self && self->tick_) {
        self->tick_();
        return 0;
    }
    if (msg == WM_NCDESTROY) SetWindowLongPtrW(w, GWLP_USERDATA, 0);
    return DefWindowProcW(w, msg, wp, lp);
}

bool ToastWindow::create(std::function<void()> tick) {
    tick_ = std::move(tick);
    background_.reset(CreateSolidBrush(kToastBackground));
    platform::controls::registerClass(kToastClass, proc, 0, background_.get());
    const auto& b = form::kToastWindow;
    // No owner and no taskbar button; it never takes the focus from the window the user works in.
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kToastClass, L"", WS_POPUP, b.x, b.y,
                            b.width, b.height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!hwnd_) return false;
    font_ = platform::fonts::create(form::kTemplateFace, form::kToastFontHeight);
    label_ = platform::controls::createLabel(hwnd_, "开启划词", 0, 0, b.width, b.height, font_.get(),
                                   {RGB(255, 255, 255), kToastBackground, false, true}, true);
    return true;
}

}  // namespace launcher
