#include "platform/delayed_action.h"

#include <windows.h>

#include <atomic>

#include "platform/controls.h"

namespace platform {

namespace {
constexpr wchar_t kWindowClass[] = L"TessarinDelayedAction";
constexpr UINT_PTR kTimerId = 1;
}  // namespace

struct DelayedAction::Timer {
    std::function<void()> work;
    Runs where;
    HWND window = nullptr;     // window work: the message-only window whose timer it is, made at the first request
    PTP_TIMER pool = nullptr;  // pool work
    std::atomic<bool> closing{false};

    static LRESULT CALLBACK windowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) noexcept {
        if (msg != WM_TIMER || wp != kTimerId) return DefWindowProcW(w, msg, wp, lp);
        KillTimer(w, kTimerId);  // once, unless the work asks again
        auto* self = reinterpret_cast<Timer*>(GetWindowLongPtrW(w, GWLP_USERDATA));
        if (self && self->work) self->work();
        return 0;
    }

    static void CALLBACK poolCallback(PTP_CALLBACK_INSTANCE, PVOID context, PTP_TIMER) noexcept {
        auto* self = static_cast<Timer*>(context);
        if (self->work) self->work();
    }
};

DelayedAction::DelayedAction(std::function<void()> work, Runs where) : timer_(std::make_unique<Timer>()) {
    timer_->work = std::move(work);
    timer_->where = where;
    if (where == Runs::OnPoolThread) timer_->pool = CreateThreadpoolTimer(Timer::poolCallback, timer_.get(), nullptr);
}

DelayedAction::~DelayedAction() {
    if (timer_->pool) {
        // A run in progress may ask again before it sees `closing`: the second round cancels that.
        timer_->closing = true;
        for (int round = 0; round < 2; ++round) {
            SetThreadpoolTimer(timer_->pool, nullptr, 0, 0);
            WaitForThreadpoolTimerCallbacks(timer_->pool, TRUE);
        }
        CloseThreadpoolTimer(timer_->pool);
    }
    if (HWND w = timer_->window) {
        // The window forgets this object first, so a timer message still queued finds nothing.
        SetWindowLongPtrW(w, GWLP_USERDATA, 0);
        if (GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId()) DestroyWindow(w);
        else PostMessageW(w, WM_CLOSE, 0, 0);  // only its own thread can destroy it
    }
}

void DelayedAction::schedule(std::chrono::milliseconds delay) {
    const long long ms = delay.count() > 0 ? delay.count() : 0;
    if (timer_->where == Runs::OnPoolThread) {
        if (!timer_->pool || timer_->closing) return;
        ULARGE_INTEGER due;
        due.QuadPart = static_cast<ULONGLONG>(-ms * 10000);  // negative: relative, in 100 ns
        FILETIME when{due.LowPart, due.HighPart};
        SetThreadpoolTimer(timer_->pool, &when, 0, 0);
        return;
    }
    if (!timer_->window) {
        controls::registerClass(kWindowClass, Timer::windowProc, 0, nullptr);
        timer_->window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                         GetModuleHandleW(nullptr), nullptr);
        if (!timer_->window) return;
        SetWindowLongPtrW(timer_->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(timer_.get()));
    }
    // Setting the timer again restarts its wait.
    SetTimer(timer_->window, kTimerId, static_cast<UINT>(ms), nullptr);
}

void DelayedAction::cancel() {
    if (timer_->pool) SetThreadpoolTimer(timer_->pool, nullptr, 0, 0);
    if (timer_->window) KillTimer(timer_->window, kTimerId);
}

}  // namespace platform
