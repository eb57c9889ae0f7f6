// The notification-area icon on a real window: its picture, its tip, and its hook chained with
// another one (the drop target's) across a re-creation after "TaskbarCreated".
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls.h"
#include "shell/tray_icon.h"

namespace {

// A plain top-level window that records what reaches its own procedure.
std::vector<UINT>* seenByWindow = nullptr;

LRESULT CALLBACK recordingProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (seenByWindow && (msg == TrayIcon::kCallbackMessage || msg == WM_APP + 50 || msg == WM_DESTROY)) seenByWindow->push_back(msg);
    return DefWindowProcW(w, msg, wp, lp);
}

HWND makeWindow() {
    controls::registerClass(L"TrayIconTestWindow", recordingProc, 0, nullptr);
    return CreateWindowExW(0, L"TrayIconTestWindow", L"tray test", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// Stands in for the drop target's hook: installed after the tray icon's, it counts its message.
LRESULT CALLBACK otherHook(HWND w, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR count) {
    if (msg == WM_APP + 50) ++*reinterpret_cast<int*>(count);
    return DefSubclassProc(w, msg, wp, lp);
}

}  // namespace

TEST(TrayIcon, PictureFromTheIcoBytesWithEveryEntryBoundsChecked) {
    int width = 0, height = 0;
    std::string_view art = trayIconArt();
    EXPECT_EQ(art.size(), 1150u);
    win::UniqueIcon icon = TrayIcon::iconFromBytes(art, 0, width, height);
    ASSERT_TRUE(icon);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 16);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon.get(), &info));
    BITMAP bm{};
    GetObjectW(info.hbmColor, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 16);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);

    std::string bytes(art);
    EXPECT_FALSE(TrayIcon::iconFromBytes(bytes, 1, width, height)) << "only one entry";
    EXPECT_FALSE(TrayIcon::iconFromBytes(bytes, -1, width, height));
    EXPECT_FALSE(TrayIcon::iconFromBytes(bytes.substr(0, 15), 0, width, height)) << "entry cut off";
    EXPECT_FALSE(TrayIcon::iconFromBytes(bytes.substr(0, 600), 0, width, height)) << "image cut off";
    std::string farOffset = bytes;
    farOffset[6 + 12 + 1] = '\x7f';  // the image offset points past the end
    EXPECT_FALSE(TrayIcon::iconFromBytes(farOffset, 0, width, height));
    std::string hugeSize = bytes;
    for (int i = 8; i < 12; ++i) hugeSize[6 + i] = '\xff';  // 4 GB of image
    EXPECT_FALSE(TrayIcon::iconFromBytes(hugeSize, 0, width, height));
}

TEST(TrayIcon, RecordAsAddFillsItAndTheTipIsCutAtWholeCharacters) {
    HWND w = makeWindow();
    {
        TrayIcon tray;
        EXPECT_FALSE(tray.add(nullptr, trayIconArt(), "x")) << "no owner window";
        EXPECT_TRUE(tray.add(w, trayIconArt(), "Tessarin[Orvane]"));
        const NOTIFYICONDATAW& d = tray.notifyData();
        EXPECT_EQ(d.cbSize, NOTIFYICONDATAW_V2_SIZE);
        EXPECT_EQ(d.hWnd, w);
        EXPECT_EQ(d.uID, 1u);
        EXPECT_EQ(d.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO));
        EXPECT_EQ(d.uCallbackMessage, 11685u);
        EXPECT_NE(d.hIcon, nullptr);
        EXPECT_STREQ(d.szTip, L"Tessarin[Orvane]");
        EXPECT_EQ(d.uTimeout, 10000u);

        EXPECT_TRUE(tray.remove());
        EXPECT_TRUE(tray.add(w, trayIconArt(), std::string(200, 'a')));
        EXPECT_EQ(std::wstring(tray.notifyData().szTip), std::wstring(127, L'a'));
        // 100 double-byte characters: 63 of them fit in 127 bytes, never half of the 64th.
        std::string chinese;
        for (int i = 0; i < 100; ++i) chinese += "启";
        EXPECT_TRUE(tray.remove());
        EXPECT_TRUE(tray.add(w, {}, chinese));
        EXPECT_EQ(std::wstring(tray.notifyData().szTip), std::wstring(63, L'启'));
    }
    DestroyWindow(w);
}

TEST(TrayIcon, BalloonAndNewTipAreCutLikeTheTipAndGoWithTheIcon) {
    HWND w = makeWindow();
    {
        TrayIcon tray;
        ASSERT_TRUE(tray.add(w, trayIconArt(), "Tessarin[Orvane]"));
        std::string chinese;
        for (int i = 0; i < 200; ++i) chinese += "启";
        EXPECT_TRUE(tray.showBalloon(NIIF_WARNING, std::string(100, 't'), chinese, 0));
        const NOTIFYICONDATAW& d = tray.notifyData();
        EXPECT_EQ(std::wstring(d.szInfoTitle), std::wstring(63, L't'));
        EXPECT_EQ(std::wstring(d.szInfo), std::wstring(127, L'启')) << "255 bytes hold 127 whole characters";
        EXPECT_EQ(d.uTimeout, 3000u);
        EXPECT_EQ(d.dwInfoFlags, static_cast<DWORD>(NIIF_WARNING));

        EXPECT_TRUE(tray.setTip("Tessarin[Orvane]\n" + std::string(200, 'b')));
        EXPECT_EQ(std::wstring(d.szTip), L"Tessarin[Orvane]\n" + std::wstring(127 - 17, L'b'));
        // The icon re-created (Explorer restarted) shows no balloon again.
        tray.remove();
        EXPECT_EQ(d.szInfo[0], L'\0');
        EXPECT_EQ(d.szInfoTitle[0], L'\0');
    }
    DestroyWindow(w);
}

TEST(TrayIcon, HookTurnsNotificationsIntoEventsAndSurvivesReCreationWithTheOtherHook) {
    std::vector<UINT> seen;
    seenByWindow = &seen;
    HWND w = makeWindow();
    const auto originalProc = GetWindowLongPtrW(w, GWLP_WNDPROC);
    std::vector<int> events;
    int otherHookCount = 0;
    {
        TrayIcon tray;
        // createTrayIcon as the program does it; a re-creation runs it again from inside the hook.
        std::function<void()> create;
        create = [&] {
            tray.remove();
            tray.add(w, trayIconArt(), "Tessarin[Orvane]");
            tray.setEventHandler([&](int code) {
                events.push_back(code);
                if (code == TrayIcon::kTaskbarCreatedEvent) create();
            });
        };
        create();
        ASSERT_TRUE(tray.hooked());
        // The drop target hooks in after the tray icon.
        ASSERT_TRUE(SetWindowSubclass(w, otherHook, 7, reinterpret_cast<DWORD_PTR>(&otherHookCount)));

        EXPECT_EQ(reinterpret_cast<UINT_PTR>(GetPropW(w, L"CallbackMessage")), 11685u);
        EXPECT_EQ(reinterpret_cast<UINT_PTR>(GetPropW(w, L"TaskbarCreatedMessage")), tray.taskbarCreatedMessage());
        EXPECT_EQ(reinterpret_cast<LONG_PTR>(GetPropW(w, L"WinProc")), originalProc);
        EXPECT_NE(GetPropW(w, L"Exec Event"), nullptr);

        // Mouse notifications reach the handler and stop there.
        EXPECT_EQ(SendMessageW(w, TrayIcon::kCallbackMessage, 1, WM_LBUTTONDBLCLK), 0);
        SendMessageW(w, TrayIcon::kCallbackMessage, 1, WM_RBUTTONUP);
        SendMessageW(w, TrayIcon::kCallbackMessage, 1, WM_MOUSEMOVE);
        EXPECT_EQ(events, (std::vector<int>{WM_LBUTTONDBLCLK, WM_RBUTTONUP, WM_MOUSEMOVE}));
        EXPECT_TRUE(seen.empty()) << "the window's own procedure saw a notification";

        // Explorer restarted: the icon is added again and the window hooked again, once.
        SendMessageW(w, tray.taskbarCreatedMessage(), 0, 0);
        EXPECT_EQ(events.back(), TrayIcon::kTaskbarCreatedEvent);
        EXPECT_TRUE(tray.hooked());
        events.clear();
        SendMessageW(w, TrayIcon::kCallbackMessage, 1, WM_LBUTTONDBLCLK);
        EXPECT_EQ(events, (std::vector<int>{WM_LBUTTONDBLCLK}));
        // The other hook is still in the window.
        SendMessageW(w, WM_APP + 50, 0, 0);
        EXPECT_EQ(otherHookCount, 1);

        // Removed: the notifications go on to the window's own procedure; the other hook stays.
        tray.remove();
        events.clear();
        seen.clear();
        SendMessageW(w, TrayIcon::kCallbackMessage, 1, WM_LBUTTONDBLCLK);
        SendMessageW(w, WM_APP + 50, 0, 0);
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(seen, (std::vector<UINT>{TrayIcon::kCallbackMessage, WM_APP + 50}));
        EXPECT_EQ(otherHookCount, 2);

        // Hooked again, the window's destruction is reported and still reaches the window.
        create();
        seen.clear();
        events.clear();
        RemoveWindowSubclass(w, otherHook, 7);
        DestroyWindow(w);
        EXPECT_EQ(events, (std::vector<int>{TrayIcon::kDestroyEvent}));
        EXPECT_EQ(seen, (std::vector<UINT>{WM_DESTROY}));
        EXPECT_FALSE(tray.hooked());
    }
    seenByWindow = nullptr;
}
