#include "launcher/window_behaviour.h"

#include <vector>

#include "launcher/main_window.h"
#include "platform/monitors.h"

namespace launcher {

namespace {

docking::Rect toRect(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

void run(const std::function<void()>& hook) {
    if (hook) hook();
}

}  // namespace

void WindowBehaviour::start() {
    SetTimer(window_.hwnd(), kDockTimer, kDockMilliseconds, nullptr);
    started_ = true;
}

void WindowBehaviour::onHotkey(int identifier, int hotkeyId) {
    switch (docking::hotkeyAction(identifier, hotkeyId, state_, window_.visible())) {
    case docking::HotkeyAction::BringUp: bringUp(); break;
    case docking::HotkeyAction::Hide: hideWindow(); break;
    case docking::HotkeyAction::Ignore: break;
    }
}

void WindowBehaviour::bringUp() {
    const bool wasHidden = !window_.visible();
    window_.show();
    // The hotkey's message and the notification icon's click give this process the right to
    // take the foreground from whichever window had it.
    SetForegroundWindow(window_.hwnd());
    SetFocus(window_.hwnd());
    docking::Rect r = rect();
    moveTo(docking::bringUp(state_, r, edges(r), metrics()));
    if (wasHidden) run(hooks_.broughtUpHidden);
}

void WindowBehaviour::hideWindow() { window_.hide(); }

bool WindowBehaviour::onTimer(UINT_PTR timer) {
    if (timer == kDockTimer) {
        dockTick();
        return true;
    }
    return false;
}

void WindowBehaviour::dockTick() {
    POINT mouse{};
    GetCursorPos(&mouse);
    if (!window_.visible()) return;
    docking::Rect r = rect();
    docking::TickResult result = docking::dockTick(state_, r, {mouse.x, mouse.y}, edges(r), metrics());
    // While a modal box has the window disabled, raising it would cover the box the user must answer.
    if (result.raise && IsWindowEnabled(window_.hwnd())) raise();
    moveTo(result.window);
    if (result.hide) hideWindow();
}

void WindowBehaviour::raise() {
    // Above every normal window, without staying always-on-top.
    constexpr UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    SetWindowPos(window_.hwnd(), HWND_TOPMOST, 0, 0, 0, 0, flags);
    SetWindowPos(window_.hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, flags);
}

void WindowBehaviour::moveTo(const docking::Rect& r) {
    if (r == rect()) return;
    SetWindowPos(window_.hwnd(), nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

docking::Rect WindowBehaviour::rect() const { return toRect(window_.windowRect()); }

docking::Edges WindowBehaviour::edges(const docking::Rect& r) const {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(window_.hwnd(), MONITOR_DEFAULTTONEAREST), &info);
    std::vector<docking::Rect> screens;
    for (const platform::monitors::Monitor& m : platform::monitors::allMonitors()) screens.push_back(toRect(m.whole));
    return docking::edgesFor(r, toRect(info.rcMonitor), screens);
}

docking::Metrics WindowBehaviour::metrics() const { return docking::metricsForDpi(window_.dpi()); }

void WindowBehaviour::onSizeChanged() {
    run(hooks_.placeCategoryLabel);
    if (!started_) return;

    // A drag or a resize sends a burst of these: each moves both waits on, so each runs once.
    saveGeometryLater_.schedule(std::chrono::milliseconds(kGeometrySaveDelayMilliseconds));
    relayoutLater_.schedule(std::chrono::milliseconds(kRelayoutDelayMilliseconds));
}

void WindowBehaviour::dragByBackground() {
    POINT p{};
    GetCursorPos(&p);
    SendMessageW(window_.hwnd(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(p.x, p.y));
    run(hooks_.relayoutAll);
    run(hooks_.hideSelectionFrame);
}

void WindowBehaviour::aroundOrderEditor(const std::function<void()>& runEditor, bool relayoutAfter) {
    hideWindow();
    run(runEditor);
    if (relayoutAfter) run(hooks_.relayoutAll);
    window_.show();
}

}  // namespace launcher
