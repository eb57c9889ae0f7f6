// Workers never touch a window: they hand work to the window thread, which runs it in order
// with every other message. Delayed work runs on short-lived workers.
#pragma once
#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>

namespace window_thread {

// The message that carries posted work; the target window hands its lParam to runPosted.
inline constexpr UINT kRunPostedMessage = WM_APP + 1;

// The window whose thread runs posted work.
void setTarget(HWND window);
// Queues work for the window thread; dropped when there is no target window.
void post(std::function<void()> work);
// Runs (and frees) the work a kRunPostedMessage carried.
void runPosted(LPARAM lParam);

// Runs work on a new worker thread after the delay.
void afterDelay(std::chrono::milliseconds delay, std::function<void()> work);
// Runs work on a new worker thread at once.
void startWorker(std::function<void()> work);

}  // namespace window_thread

// A burst of triggers yields one action: each trigger raises the generation and hands the new
// value to its worker; only the worker whose value is still current acts, and its reset to 0 is
// a compare-and-set, so a trigger that came while it acted is never cancelled.
class Debounce {
public:
    int raise() { return ++generation_; }
    bool isCurrent(int g) const { return generation_.load() == g; }
    void settle(int g) { generation_.compare_exchange_strong(g, 0); }
    int value() const { return generation_.load(); }

private:
    std::atomic<int> generation_{0};
};
