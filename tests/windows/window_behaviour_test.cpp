// The main window's behaviour on the real window: the delayed relayout and geometry save after
// size changes, the hotkey, the raise, taking the keyboard, and the order editors' hide and show.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "launcher/main_window.h"
#include "launcher/window_behaviour.h"
#include "tests/windows/message_pump.h"

namespace {

class WindowBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        launcher::MainWindow::Events events;
        events.sizeChanged = [this] { behaviour.onSizeChanged(); };
        events.timer = [this](UINT_PTR t) { behaviour.onTimer(t); };
        ASSERT_TRUE(window.create(std::move(events)));
        // Away from every screen edge, so that nothing tucks.
        SetWindowPos(window.hwnd(), nullptr, 300, 200, 380, 268, SWP_NOZORDER);
        window.show();
        launcher::LayoutHooks hooks;
        hooks.relayoutAll = [this] {
            ++relayouts;
            relayoutAt = GetTickCount();
        };
        hooks.saveGeometry = [this] {
            ++saves;
            saveAt = GetTickCount();
            saveThread = GetCurrentThreadId();
        };
        behaviour.setHooks(std::move(hooks));
    }
    void TearDown() override { DestroyWindow(window.hwnd()); }

    void mouseOverWindow() { SetCursorPos(400, 300); }
    void mouseFarAway() { SetCursorPos(1200, 780); }

    launcher::MainWindow window;
    launcher::WindowBehaviour behaviour{window};
    int relayouts = 0, saves = 0;
    DWORD relayoutAt = 0, saveAt = 0, saveThread = 0;
};

}  // namespace

TEST_F(WindowBehaviourTest, BurstOfSizeChangesGivesOneRelayoutAndOneGeometrySave) {
    // Before the start the window is only taking its stored size: nothing is scheduled.
    SetWindowPos(window.hwnd(), nullptr, 0, 0, 390, 270, SWP_NOMOVE | SWP_NOZORDER);
    behaviour.start();
    mouseOverWindow();
    SetWindowPos(window.hwnd(), nullptr, 0, 0, 400, 280, SWP_NOMOVE | SWP_NOZORDER);
    pumpMessages(100);
    SetWindowPos(window.hwnd(), nullptr, 0, 0, 420, 300, SWP_NOMOVE | SWP_NOZORDER);
    const DWORD lastChange = GetTickCount();

    pumpMessages(1600);
    EXPECT_EQ(relayouts, 1);
    EXPECT_GE(relayoutAt - lastChange, 490u);  // the relayout timer runs between 500 and 1000 ms after

    pumpMessages(lastChange + 4500 - GetTickCount());
    EXPECT_EQ(saves, 0);
    pumpMessages(lastChange + 6500 - GetTickCount());
    EXPECT_EQ(saves, 1);
    EXPECT_GE(saveAt - lastChange, 4990u);
    EXPECT_EQ(saveThread, GetCurrentThreadId()) << "the geometry is saved on the window thread";
    EXPECT_EQ(relayouts, 1);
}

TEST_F(WindowBehaviourTest, HotkeyHidesWhileTheMouseIsNearAndBringsItUpPinned) {
    behaviour.start();
    mouseOverWindow();
    pumpMessages(250);
    behaviour.onHotkey(33002, 33001);
    EXPECT_TRUE(window.visible()) << "another identifier is ignored";
    behaviour.onHotkey(33001, 33001);
    EXPECT_FALSE(window.visible());
    behaviour.onHotkey(33001, 33001);
    EXPECT_TRUE(window.visible());
    EXPECT_TRUE(behaviour.state().pinnedOpen);

    // Pinned: the mouse far away changes nothing until it has come near once.
    mouseFarAway();
    pumpMessages(300);
    EXPECT_TRUE(behaviour.state().pinnedOpen);
    EXPECT_FALSE(behaviour.state().awayFromMouse);
    mouseOverWindow();
    pumpMessages(250);
    mouseFarAway();
    pumpMessages(250);
    EXPECT_FALSE(behaviour.state().pinnedOpen);
    EXPECT_TRUE(behaviour.state().awayFromMouse);
    // Away: the hotkey brings it up rather than hiding it.
    behaviour.onHotkey(33001, 33001);
    EXPECT_TRUE(window.visible());
    EXPECT_TRUE(behaviour.state().pinnedOpen);
}

TEST_F(WindowBehaviourTest, RaisedAboveANormalWindowWithoutStayingOnTop) {
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 250, 150, 300, 300, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    auto isAbove = [](HWND upper, HWND lower) {
        for (HWND w = GetWindow(upper, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
            if (w == lower) return true;
        return false;
    };
    ASSERT_TRUE(isAbove(other, window.hwnd()));
    behaviour.start();
    mouseFarAway();
    pumpMessages(250);
    EXPECT_TRUE(isAbove(window.hwnd(), other));
    EXPECT_FALSE(GetWindowLongW(window.hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    DestroyWindow(other);
}

TEST_F(WindowBehaviourTest, TakingTheKeyboardShowsTheWindowInPlaceAndWinsItBackFromABoxClosingAfter) {
    RECT before{}, after{};
    GetWindowRect(window.hwnd(), &before);
    window.hide();
    HWND box = CreateWindowExW(0, L"STATIC", L"box", WS_POPUP | WS_VISIBLE, 320, 220, 120, 60, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(box);
    pumpMessages(300);  // the window system's own answers to the change have come
    ASSERT_EQ(GetForegroundWindow(), box);

    behaviour.takeKeyboard();
    EXPECT_TRUE(window.visible());
    GetWindowRect(window.hwnd(), &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_FALSE(behaviour.state().pinnedOpen) << "not a bring-up: the docking state stays";
    EXPECT_EQ(GetForegroundWindow(), window.hwnd());
    EXPECT_EQ(GetFocus(), window.hwnd());

    // A box that hands the keyboard on after its last message, as a closing one may: the window
    // takes it back once the messages of the moment are handled.
    SetForegroundWindow(box);
    pumpMessages(1000, [&] { return GetForegroundWindow() == window.hwnd(); });
    EXPECT_EQ(GetForegroundWindow(), window.hwnd());
    EXPECT_EQ(GetFocus(), window.hwnd());
    DestroyWindow(box);
}

// A top-level window of its own thread, as a program a command starts has: it takes the
// foreground when asked and lives until the end of the scope.
class WindowOfAnotherThread {
public:
    WindowOfAnotherThread() {
        thread_ = std::thread([this] {
            HWND w = CreateWindowExW(0, L"STATIC", L"started", WS_POPUP | WS_VISIBLE, 700, 200, 120, 60, nullptr, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
            hwnd_ = w;
            while (!stop_) pumpMessages(20);
            DestroyWindow(w);
        });
        while (!hwnd_) Sleep(5);
    }
    ~WindowOfAnotherThread() {
        stop_ = true;
        thread_.join();
    }
    HWND hwnd() const { return hwnd_; }

private:
    std::atomic<HWND> hwnd_{nullptr};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST_F(WindowBehaviourTest, AfterACommandTheKeyboardComesBackFromItsBoxButNotFromWhatItStarted) {
    HWND elsewhere = CreateWindowExW(0, L"STATIC", L"elsewhere", WS_POPUP | WS_VISIBLE, 700, 400, 120, 60, nullptr,
                                     nullptr, GetModuleHandleW(nullptr), nullptr);
    pumpMessages(300);
    behaviour.aroundCommand([&] {
        HWND box = CreateWindowExW(0, L"STATIC", L"box", WS_POPUP | WS_VISIBLE, 320, 220, 120, 60, window.hwnd(), nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
        SetForegroundWindow(box);
        DestroyWindow(box);
        SetForegroundWindow(elsewhere);  // where the window system put the keyboard after the box
    });
    pumpMessages(1000, [&] { return GetForegroundWindow() == window.hwnd(); });
    EXPECT_EQ(GetForegroundWindow(), window.hwnd());
    EXPECT_EQ(GetFocus(), window.hwnd());

    WindowOfAnotherThread started;
    pumpMessages(300);
    behaviour.aroundCommand([&] { SetForegroundWindow(started.hwnd()); });
    pumpMessages(300);
    EXPECT_EQ(GetForegroundWindow(), started.hwnd());
    DestroyWindow(elsewhere);
}

TEST_F(WindowBehaviourTest, OrderEditorHidesTheWindowWhileOpen) {
    bool visibleDuringEditor = true;
    behaviour.aroundOrderEditor([&] { visibleDuringEditor = window.visible(); }, true);
    EXPECT_FALSE(visibleDuringEditor);
    EXPECT_TRUE(window.visible());
    EXPECT_EQ(relayouts, 1);
    behaviour.aroundOrderEditor([] {}, false);
    EXPECT_EQ(relayouts, 1) << "the category editor lays the window out itself";
}
