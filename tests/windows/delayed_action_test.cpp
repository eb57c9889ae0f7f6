// The delayed-action helper on both kinds of timer: a burst runs once after the last request,
// on the thread it belongs to, and a helper destroyed first never runs its work.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "platform/delayed_action.h"
#include "tests/windows/message_pump.h"

using platform::DelayedAction;

TEST(DelayedAction, ABurstRunsOnceAfterTheLastRequestOnItsOwnThread) {
    // Both kinds of timer run the same checks.
    for (DelayedAction::Runs where : {DelayedAction::Runs::OnWindowThread, DelayedAction::Runs::OnPoolThread}) {
        const bool onWindow = where == DelayedAction::Runs::OnWindowThread;
        SCOPED_TRACE(onWindow ? "window thread" : "pool thread");
        std::atomic<int> runs{0};
        // Atomics, because on the pool the callback writes these from another thread.
        std::atomic<DWORD> ranAt{0}, ranOn{0};
        DelayedAction action([&] {
            ranAt = GetTickCount();
            ranOn = GetCurrentThreadId();
            ++runs;
        }, where);
        DWORD last = 0;
        // Five requests 50 ms apart, each before the previous 150 ms delay ends, so the work keeps
        // being put off.
        for (int i = 0; i < 5; ++i) {
            action.schedule(std::chrono::milliseconds(150));
            last = GetTickCount();
            pumpMessages(50);
        }
        EXPECT_EQ(runs.load(), 0);
        // Pumps messages until the first run, for at most 2 s.
        pumpMessages(2000, [&] { return runs.load() > 0; });
        pumpMessages(300);  // nothing more follows
        EXPECT_EQ(runs.load(), 1);
        // 140 rather than 150 allows for the coarse resolution of GetTickCount.
        EXPECT_GE(ranAt.load() - last, 140u);
        // Only the window-thread kind runs on the test's own thread.
        EXPECT_EQ(ranOn.load() == GetCurrentThreadId(), onWindow);
    }
}

TEST(DelayedAction, DestroyedOrCancelledBeforeItsTimeItNeverRuns) {
    for (DelayedAction::Runs where : {DelayedAction::Runs::OnWindowThread, DelayedAction::Runs::OnPoolThread}) {
        SCOPED_TRACE(where == DelayedAction::Runs::OnWindowThread ? "window thread" : "pool thread");
        // Shared so each callback's copy keeps the counter alive, even if it ran after this scope.
        auto runs = std::make_shared<std::atomic<int>>(0);
        {
            DelayedAction action([runs] { ++*runs; }, where);
            action.schedule(std::chrono::milliseconds(50));
        }
        DelayedAction cancelled([runs] { ++*runs; }, where);
        cancelled.schedule(std::chrono::milliseconds(50));
        cancelled.cancel();
        pumpMessages(400);
        EXPECT_EQ(runs->load(), 0);
    }
}

// Destroying the helper while its pool callback sleeps must block until the callback finishes.
TEST(DelayedAction, DestroyingWaitsForAPoolRunInProgress) {
    std::atomic<bool> started{false}, finished{false};
    auto action = std::make_unique<DelayedAction>([&] {
        started = true;
        Sleep(200);
        finished = true;
    }, DelayedAction::Runs::OnPoolThread);
    // A zero delay starts the run at once.
    action->schedule(std::chrono::milliseconds(0));
    pumpMessages(2000, [&] { return started.load(); });
    ASSERT_TRUE(started.load());
    action.reset();
    // reset returned only after the callback set finished.
    EXPECT_TRUE(finished.load());
}
