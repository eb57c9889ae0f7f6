/*
 * Posts a heap-allocated std::function to the target window in a message's lParam; runPosted takes
 * ownership back and frees it after running.
 */
#include "platform/window_thread.h"

#include <atomic>
#include <memory>
#include <thread>

namespace platform::window_thread {

namespace {
std::atomic<HWND> target{nullptr};
}

void setTarget(HWND window) { target = window; }

void post(std::function<void()> work) {
    HWND w = target.load();
    if (!w) return;
    auto* heap = new std::function<void()>(std::move(work));
    // A failed post never delivers the message, so the function is freed here instead.
    if (!PostMessageW(w, kRunPostedMessage, 0, reinterpret_cast<LPARAM>(heap))) delete heap;
}

void runPosted(LPARAM lParam) {
    std::unique_ptr<std::function<void()>> work(reinterpret_cast<std::function<void()>*>(lParam));
    if (work && *work) (*work)();
}

void startWorker(std::function<void()> work) { std::thread(std::move(work)).detach(); }

}  // namespace platform::window_thread
