// Workers never touch a window: they hand work to the window thread, which runs it in order
// with every other message. Delayed work goes through platform/delayed_action.h.
#pragma once
#include <windows.h>

#include <functional>

namespace platform::window_thread {

// The message that carries posted work; the target window hands its lParam to runPosted.
inline constexpr UINT kRunPostedMessage = WM_APP + 1;

// The window whose thread runs posted work.
void setTarget(HWND window);
// Queues work for the window thread; dropped when there is no target window.
void post(std::function<void()> work);
// Runs (and frees) the work a kRunPostedMessage carried.
void runPosted(LPARAM lParam);

// Runs work on a new worker thread at once.
void startWorker(std::function<void()> work);

}  // namespace platform::window_thread
