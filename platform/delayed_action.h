// Work that runs once, a while after it was asked for. Asking again before it has run moves it
// later, so a burst of requests yields one run. It rests on timers that Windows keeps, not on
// threads that sleep: a window timer for work that belongs on the window thread (it runs there,
// between messages), a thread-pool timer for work that must not wait for that thread (a save).
//
// Its owner's lifetime is its own: destroying it cancels the work and, for pool work, waits for
// a run in progress, so the work never runs against a freed object. Window work is asked for and
// destroyed on the window thread; pool work must not destroy its own helper.
#pragma once
#include <chrono>
#include <functional>
#include <memory>

namespace platform {

class DelayedAction {
public:
    enum class Runs { OnWindowThread, OnPoolThread };

    explicit DelayedAction(std::function<void()> work, Runs where = Runs::OnWindowThread);
    ~DelayedAction();
    DelayedAction(const DelayedAction&) = delete;
    DelayedAction& operator=(const DelayedAction&) = delete;

    // The work runs `delay` from now, and not at the time asked for before. The work may ask
    // again while it runs (a chain of steps).
    void schedule(std::chrono::milliseconds delay);
    // The waiting run is dropped; a run in progress finishes.
    void cancel();

private:
    struct Timer;
    std::unique_ptr<Timer> timer_;
};

}  // namespace platform
