/*
 * Creates a borderless, topmost popup that never takes activation, with one white-on-dark label
 * covering it. Its window procedure sends timer ticks to the callback given to create. On a DPI
 * change it moves the window to the suggested place and resizes it through setDpi. setDpi rebuilds
 * the designed font only when the DPI differs or no font exists yet, and always resets the window
 * and label to the designed size. fitText then picks the label's font for a text: the designed
 * one, or a smaller one kept until a different height is needed. create must run first, since the
 * other methods use its window and label.
 */
#include "launcher/toast_window.h"

#include <algorithm>

#include "launcher/main_window_form.h"
#include "platform/controls.h"
#include "platform/dpi.h"
#include "platform/fonts.h"

namespace launcher {

namespace {
constexpr wchar_t kToastClass[] = L"Tessarin_Toast";
constexpr COLORREF kToastBackground = RGB(40, 40, 40);
// A wide text is drawn no smaller than this (designed pixels), and keeps this margin at each side.
constexpr int kSmallestFontHeight = 14;
constexpr int kTextMargin = 8;
}  // namespace

LRESULT CALLBACK ToastWindow::proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) noexcept {
    // Stores the `this` passed to CreateWindowExW, so later messages find their object; messages
    // before this one see a null self.
    if (msg == WM_NCCREATE)
        SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
    auto* self = reinterpret_cast<ToastWindow*>(GetWindowLongPtrW(w, GWLP_USERDATA));
    if (msg == WM_TIMER && self && self->tick_) {
        self->tick_();
        return 0;
    }
    if (msg == WM_DPICHANGED && self) {
        // The suggested place, but the size exactly as designed for the new DPI.
        const RECT* r = reinterpret_cast<const RECT*>(lp);
        SetWindowPos(w, nullptr, r->left, r->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        self->setDpi(platform::dpi::fromMessage(wp));
        return 0;
    }
    // Cleared as the window ends, so no later message reaches the object.
    if (msg == WM_NCDESTROY) SetWindowLongPtrW(w, GWLP_USERDATA, 0);
    return DefWindowProcW(w, msg, wp, lp);
}

bool ToastWindow::create(std::function<void()> tick) {
    tick_ = std::move(tick);
    background_.reset(CreateSolidBrush(kToastBackground));
    platform::controls::registerClass(kToastClass, proc, 0, background_.get());
    const int systemDpi = platform::dpi::systemDpi();
    const auto b = platform::dpi::scaledBox(form::kToastWindow, systemDpi);
    // No owner and no taskbar button; it never takes the focus from the window the user works in.
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kToastClass, L"", WS_POPUP, b.x, b.y,
                            b.width, b.height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!hwnd_) return false;
    label_ = platform::controls::createLabel(hwnd_, "开启划词", 0, 0, b.width, b.height, nullptr,
                                   {RGB(255, 255, 255), kToastBackground, false, true}, true);
    // Builds the designed font the first time, since font_ is still null.
    setDpi(systemDpi);
    return true;
}

void ToastWindow::setDpi(int d) {
    if (d != dpi_ || !font_) {
        platform::win::UniqueFont font = platform::fonts::create(form::kTemplateFace, platform::dpi::scaled(form::kToastFontHeight, d));
        platform::controls::setFont(label_, font.get());
        font_ = std::move(font);  // the label lets go of the old one first
        // A smaller font made at the old DPI no longer matches, so the next wide text builds one
        // afresh.
        smallerHeight_ = 0;
        dpi_ = d;
    }
    const int width = platform::dpi::scaled(form::kToastWindow.width, d), height = platform::dpi::scaled(form::kToastWindow.height, d);
    SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    platform::controls::setBounds(label_, 0, 0, width, height);
}

}  // namespace launcher

namespace launcher {

void ToastWindow::fitText(std::string_view text) {
    const int designed = platform::dpi::scaled(form::kToastFontHeight, dpi_);
    const int room = platform::dpi::scaled(form::kToastWindow.width - 2 * kTextMargin, dpi_);
    const int wide = platform::fonts::textWidth(font_.get(), text);
    int height = designed;
    // With hypothetical numbers: designed 30, room 300 and wide 450 give 30 * 300 / 450 = 20,
    // unless the scaled smallest height is larger.
    if (wide > room) height = std::max(platform::dpi::scaled(kSmallestFontHeight, dpi_), designed * room / wide);
    if (height == designed) {
        // Back to the designed font, which a previous wide text may have replaced on the label.
        platform::controls::setFont(label_, font_.get());
        return;
    }
    if (height != smallerHeight_) {
        platform::win::UniqueFont font = platform::fonts::create(form::kTemplateFace, height);
        // The label takes the new font before smaller_ lets go of the old one, so it never holds a
        // deleted font.
        platform::controls::setFont(label_, font.get());
        smaller_ = std::move(font);
        smallerHeight_ = height;
    }
    platform::controls::setFont(label_, smaller_.get());
}

}  // namespace launcher
