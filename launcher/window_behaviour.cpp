#include "launcher/window_behaviour.h"

#include <vector>

#include "launcher/main_window.h"
#include "platform/monitors.h"
#include "platform/window_thread.h"

namespace launcher {

namespace {

docking::Rect toRect(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

void run(const std::function<void()>& hook) {
    if (hook) hook();
}

// Notes, while a command runs, whether a window of this thread other than the main window was
// activated: a box, a picker or an editor.
class ActivationWatch {
public:
    explicit ActivationWatch(HWND mainWindow) : outer_(current), main_(mainWindow) {
        current = this;
        hook_ = SetWindowsHookExW(WH_CBT, onCbt, nullptr, GetCurrentThreadId());
    }
    ~ActivationWatch() {
        if (hook_) UnhookWindowsHookEx(hook_);
        current = outer_;
    }
    ActivationWatch(const ActivationWatch&) = delete;
    ActivationWatch& operator=(const ActivationWatch&) = delete;

    bool anotherActivated() const { return anotherActivated_; }

private:
    static LRESULT CALLBACK onCbt(int code, WPARAM wp, LPARAM lp) {
        // A command inside another (a modal loop runs messages) tells the outer one too.
        for (ActivationWatch* w = current; w; w = w->outer_)
            if (code == HCBT_ACTIVATE && reinterpret_cast<HWND>(wp) != w->main_) w->anotherActivated_ = true;
        return CallNextHookEx(nullptr, code, wp, lp);
    }

    static inline ActivationWatch* current = nullptr;  // the window thread's innermost
    ActivationWatch* outer_;
    HWND main_;
    HHOOK hook_ = nullptr;
    bool anotherActivated_ = false;
};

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
    takeKeyboard();
    docking::Rect r = rect();
    moveTo(docking::bringUp(state_, r, edges(r), metrics()));
    if (wasHidden) run(hooks_.broughtUpHidden);
}

void WindowBehaviour::takeKeyboard() {
    HWND w = window_.hwnd();
    // Shown without activating, then made the foreground window: the same steps whether it was
    // hidden or not.
    if (!window_.visible()) ShowWindow(w, SW_SHOWNA);
    // The hotkey's message, the notification icon's click and a box just answered give this
    // process the right to take the foreground from whichever window has it.
    SetForegroundWindow(w);
    focusAfresh();
    // Once more when the messages queued now are handled. A box that closes hands the keyboard
    // on after its last message. And under Wine the X server ignores a focus request dated
    // before its last change of focus: Wine dates the request by the message being handled,
    // which for the notification icon's (a sent message) or a box's last one is older than the
    // change that the click or the box's closing made. A message posted now dates it now.
    platform::window_thread::post([this, w] {
        if (!window_.visible()) return;
        SetForegroundWindow(w);
        focusAfresh();
    });
}

void WindowBehaviour::aroundCommand(const std::function<void()>& command) {
    bool asked = false;
    {
        ActivationWatch watch(window_.hwnd());
        run(command);
        asked = watch.anotherActivated();
    }
    if (asked && window_.visible()) takeKeyboard();
}

void WindowBehaviour::focusAfresh() {
    // Even when the window holds the focus already: after a box the system may count it as
    // ours while the keys go elsewhere (the X focus under Wine), and only a change of focus
    // moves them.
    SetFocus(nullptr);
    SetFocus(window_.hwnd());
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
    takeKeyboard();
}

}  // namespace launcher
