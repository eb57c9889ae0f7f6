// The toast on real windows: its fade in opacity steps, a restart during a fade, the credits.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/credits.h"
#include "launcher/toast.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/window_thread.h"
#include "tests/windows/message_pump.h"

namespace {

// Reads the toast's current opacity, or -1 when the window is not layered or the layered
// attributes cannot be read, so a missing reading is never mistaken for a fully faded 0.
int alphaOf(HWND w) {
    BYTE alpha = 0;
    DWORD flags = 0;
    if (!(GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_LAYERED) || !GetLayeredWindowAttributes(w, nullptr, &alpha, &flags)) return -1;
    return alpha;
}

// The opacities the window takes, in order, until it hides.
std::vector<int> fadeOf(HWND w) {
    std::vector<int> alphas;
    int last = alphaOf(w);
    // Reads the opacity after every pumped message until the window hides, keeping only changes,
    // so a level that lasts many messages appears once; a -1 reading is not kept but still becomes
    // the last value compared.
    pumpMessages(
        3000, [&] { return !IsWindowVisible(w); },
        [&](const MSG&) {
            int a = alphaOf(w);
            if (a != last && a >= 0) alphas.push_back(a);
            last = a;
        });
    return alphas;
}

// The anchor runs the work that workers post, as the main window does.
LRESULT CALLBACK anchorProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    // Posted work arrives here with its payload in lParam and is handed to runPosted; it returns 0
    // instead of reaching DefWindowProcW.
    if (msg == platform::window_thread::kRunPostedMessage) {
        platform::window_thread::runPosted(lp);
        return 0;
    }
    return DefWindowProcW(w, msg, wp, lp);
}

// Each step is 255 times the tenths left, truncated: the third is 255 * 7 / 10 = 178.5, kept as
// 178, and the tenth is 0.
const std::vector<int> kSteps{229, 204, 178, 153, 127, 102, 76, 51, 25, 0};

// SetUp creates the anchor before the toast that is created against it and only then aims posted
// work at the anchor; TearDown clears that target before destroying the anchor.
struct ToastTest : ::testing::Test {
    void SetUp() override {
        platform::controls::registerClass(L"ToastTestAnchor", anchorProc, 0, nullptr);
        anchor = CreateWindowExW(0, L"ToastTestAnchor", L"anchor", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        // A fatal failure here makes gtest skip the test body, so no test runs against a toast
        // that was not created.
        ASSERT_TRUE(toast.create(anchor));
        platform::window_thread::setTarget(anchor);
    }
    void TearDown() override {
        platform::window_thread::setTarget(nullptr);
        DestroyWindow(anchor);
    }
    HWND anchor = nullptr;
    launcher::Toast toast;
};

}  // namespace

TEST_F(ToastTest, ShowsCentredAndFadesInTenStepsLettingClicksThrough) {
    toast.showToast("文件失效");
    HWND w = toast.hwnd();
    EXPECT_TRUE(IsWindowVisible(w));
    HWND label = GetWindow(w, GW_CHILD);
    EXPECT_EQ(platform::controls::text(label), "文件失效");
    RECT r{}, l{};
    GetWindowRect(w, &r);
    GetWindowRect(label, &l);
    EXPECT_EQ(l.right - l.left, r.right - r.left);
    EXPECT_EQ(l.bottom - l.top, r.bottom - r.top);
    MONITORINFO m{};
    m.cbSize = sizeof m;
    GetMonitorInfoW(MonitorFromWindow(anchor, MONITOR_DEFAULTTONEAREST), &m);
    // Centres are compared as doubled sums to avoid halving; the tolerance of 1 absorbs an odd
    // difference in width or height.
    EXPECT_LE(std::abs((r.left + r.right) - (m.rcWork.left + m.rcWork.right)), 1);
    EXPECT_LE(std::abs((r.top + r.bottom) - (m.rcWork.top + m.rcWork.bottom)), 1);

    const DWORD shown = GetTickCount();
    EXPECT_EQ(fadeOf(w), kSteps);
    EXPECT_FALSE(IsWindowVisible(w));
    // Ten steps end no sooner than 450 ms after the toast was shown.
    EXPECT_GE(GetTickCount() - shown, 450u);
    const LONG ex = GetWindowLongW(w, GWL_EXSTYLE);
    EXPECT_TRUE(ex & WS_EX_LAYERED);
    // A layered window with WS_EX_TRANSPARENT lets mouse clicks pass through to whatever lies
    // beneath it.
    EXPECT_TRUE(ex & WS_EX_TRANSPARENT);
}

TEST_F(ToastTest, ANewToastDuringAFadeReplacesTheTextAndStartsAgain) {
    toast.showToast("一");
    HWND w = toast.hwnd();
    // Stops once the fade has reached 153; the assert below requires it to land on that level
    // exactly rather than past it.
    pumpMessages(3000, [&] { int a = alphaOf(w); return a >= 0 && a <= 153; });
    ASSERT_EQ(alphaOf(w), 153);
    toast.showToast("二");
    EXPECT_EQ(platform::controls::text(GetWindow(w, GW_CHILD)), "二");
    EXPECT_EQ(alphaOf(w), 255) << "opaque at once, not at the fade's level until the next tick";
    EXPECT_EQ(fadeOf(w), kSteps);
    // After a fade to nothing too.
    toast.showToast("三");
    EXPECT_EQ(alphaOf(w), 255);
}

TEST_F(ToastTest, CreditsShowSevenTextsInOrderHalfASecondApart) {
    launcher::credits::Credits credits(toast);
    credits.show();
    std::vector<std::string> texts;
    std::vector<DWORD> times;
    pumpMessages(
        6000, [&] { return texts.size() == 7 && !IsWindowVisible(toast.hwnd()); },
        [&](const MSG&) {
            // A text is recorded only when it differs from the last one, so many messages during
            // one text add a single entry and its time.
            if (IsWindowVisible(toast.hwnd()) && (texts.empty() || texts.back() != toast.text())) {
                texts.push_back(toast.text());
                times.push_back(GetTickCount());
            }
        });
    EXPECT_EQ(texts, (std::vector<std::string>{"Orvane", "设计...", "开发...", "制作...", "2020年", "8月31日", "鸣谢！"}));
    // Half a second apart is checked with a 400 ms floor.
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 400u) << i;
    EXPECT_FALSE(IsWindowVisible(toast.hwnd())) << "the last text fades out too";
}

TEST_F(ToastTest, AWideTextIsDrawnSmallerSoThatItFitsAndAShortOneAsDesigned) {
    HWND label = GetWindow(toast.hwnd(), GW_CHILD);
    auto fontHeight = [&] {
        LOGFONTW f{};
        // lfHeight can be negative, meaning a character height, so its absolute value is compared.
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)), sizeof f, &f);
        return std::abs(f.lfHeight);
    };
    auto drawnWidth = [&](const std::string& text) {
        return platform::fonts::textWidth(reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)), text);
    };
    toast.showToast("文件失效");
    const int designed = fontHeight();
    RECT r{};
    // The client width is taken while the short text shows, and it bounds every wider text's drawn
    // width.
    GetClientRect(toast.hwnd(), &r);
    for (const std::string text : {"已撤销：删除「记事本」", "已恢复：更名「一个很长很长的项目名称」为「另一个」"}) {
        toast.showToast(text);
        EXPECT_LT(fontHeight(), designed) << text;
        EXPECT_LE(drawnWidth(text), r.right) << text;
    }
    toast.showToast("鸣谢！");
    // The designed height comes back for a short text, so the smaller font does not stay after a
    // wide toast.
    EXPECT_EQ(fontHeight(), designed);
}
