// The chosen hotkey on a real window: read from the settings file and registered, told about in
// the notification area when another registration holds it, and changed through its dialog,
// driven from a helper thread the way a user would fill it in.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/hotkey_setting.h"
#include "editors/hotkey_dialog.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/ini_file.h"
#include "shell/tray_icon.h"
#include "tests/windows/temp_dir.h"

namespace {

HWND makeWindow() {
    return CreateWindowExW(0, L"STATIC", L"hotkey test", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
}

// Another program's registration: it holds a combination for as long as it lives.
struct Holder {
    HWND window = makeWindow();
    ~Holder() {
        UnregisterHotKey(window, 1);
        DestroyWindow(window);
    }
    // True when the combination was free (and is now held here).
    bool take(hotkey::Combination c) { return RegisterHotKey(window, 1, c.modifiers, c.key) != FALSE; }
    void letGo() { UnregisterHotKey(window, 1); }
};

// Whether someone else holds the combination: it cannot be registered here.
bool heldElsewhere(hotkey::Combination c) {
    Holder probe;
    return !probe.take(c);
}

struct Fixture {
    TempDir run;
    IniFile settings{run.path() + "\\data.s"};
    HWND window = makeWindow();
    hotkey_setting::ChosenHotkey chosen{settings};
    ~Fixture() { DestroyWindow(window); }
    std::string stored() const { return settings.readSetting("设置", "热键"); }
};

// Fills the dialog in as a user would, one step per press of a button, from a helper thread;
// the test's thread waits inside the dialog meanwhile.
struct Step {
    hotkey::Combination keys;  // what the hotkey control and the Win box are set to
    int button;                // IDOK or IDCANCEL
};

class DialogDriver {
public:
    explicit DialogDriver(std::vector<Step> steps) : steps_(std::move(steps)) { worker_ = std::thread([this] { run(); }); }
    ~DialogDriver() { finish(); }
    // Waits for the last step; read what the dialog showed only after this.
    void finish() {
        if (worker_.joinable()) worker_.join();
    }
    // The words the dialog showed for the current combination, and what it said after each step.
    std::string shownCurrent;
    hotkey::Combination shownKeys;
    std::vector<std::string> said;

private:
    void run() {
        HWND d = nullptr;
        for (int waited = 0; !d && waited < 10000; waited += 20) {
            d = FindWindowW(L"TessarinHotkeyDialog", gbk::widen(editors::kHotkeyDialogTitle).c_str());
            if (!d || !IsWindowVisible(d)) {
                d = nullptr;
                Sleep(20);
            }
        }
        if (!d) return;
        shownCurrent = controls::text(GetWindow(d, GW_CHILD));
        shownKeys = readKeys(d);
        for (const Step& s : steps_) {
            const unsigned m = s.keys.modifiers;
            const BYTE flags = static_cast<BYTE>(((m & hotkey::kControl) ? HOTKEYF_CONTROL : 0) |
                                                 ((m & hotkey::kAlt) ? HOTKEYF_ALT : 0) | ((m & hotkey::kShift) ? HOTKEYF_SHIFT : 0));
            SendMessageW(GetDlgItem(d, editors::kHotkeyControlId), HKM_SETHOTKEY, MAKEWORD(s.keys.key, flags), 0);
            SendMessageW(GetDlgItem(d, editors::kHotkeyWinBoxId), BM_SETCHECK, (m & hotkey::kWin) ? BST_CHECKED : BST_UNCHECKED, 0);
            SendMessageW(d, WM_COMMAND, MAKEWPARAM(s.button, BN_CLICKED), 0);
            said.push_back(IsWindow(d) ? controls::text(GetDlgItem(d, editors::kHotkeyStatusId)) : "(closed)");
        }
    }
    static hotkey::Combination readKeys(HWND d) {
        const LRESULT k = SendMessageW(GetDlgItem(d, editors::kHotkeyControlId), HKM_GETHOTKEY, 0, 0);
        const BYTE flags = HIBYTE(LOWORD(k));
        hotkey::Combination c;
        c.key = LOBYTE(LOWORD(k));
        c.modifiers = ((flags & HOTKEYF_CONTROL) ? hotkey::kControl : 0) | ((flags & HOTKEYF_ALT) ? hotkey::kAlt : 0) |
                      ((flags & HOTKEYF_SHIFT) ? hotkey::kShift : 0) |
                      (SendMessageW(GetDlgItem(d, editors::kHotkeyWinBoxId), BM_GETCHECK, 0, 0) == BST_CHECKED ? hotkey::kWin : 0);
        return c;
    }

    std::vector<Step> steps_;
    std::thread worker_;
};

constexpr hotkey::Combination kCtrlAltK{hotkey::kControl | hotkey::kAlt, 'K'};
constexpr hotkey::Combination kCtrlShiftF5{hotkey::kControl | hotkey::kShift, 0x74};
constexpr hotkey::Combination kCtrlShiftJ{hotkey::kControl | hotkey::kShift, 'J'};

}  // namespace

TEST(Hotkey, TheStoredCombinationIsRegisteredAndAnythingElseMeansTheWindowsKeyWithBacktick) {
    const std::pair<const char*, hotkey::Combination> cases[] = {
        {"Ctrl+Alt+K", kCtrlAltK}, {"", hotkey::kDefault}, {"Ctrl+Nope", hotkey::kDefault}, {"K", hotkey::kDefault},
        {"Win+`", hotkey::kDefault},
    };
    for (const auto& [stored, expected] : cases) {
        Fixture f;
        if (*stored) f.settings.writeSetting("设置", "热键", stored);
        ASSERT_TRUE(f.chosen.registerStored(f.window)) << stored;
        EXPECT_EQ(f.chosen.id(), 33001) << stored;
        EXPECT_TRUE(f.chosen.combination() == expected) << stored;
        EXPECT_TRUE(heldElsewhere(expected)) << stored;
        EXPECT_EQ(f.chosen.trayTip(), "Tessarin[Orvane]");
    }
    EXPECT_FALSE(heldElsewhere(kCtrlAltK)) << "given up with its window";
}

TEST(Hotkey, PressingTheStoredCombinationReachesTheWindow) {
    Fixture f;
    f.settings.writeSetting("设置", "热键", "Ctrl+Alt+K");
    ASSERT_TRUE(f.chosen.registerStored(f.window));
    std::vector<INPUT> keys;
    for (WORD vk : {WORD(VK_CONTROL), WORD(VK_MENU), WORD('K')}) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = vk;
        keys.push_back(i);
    }
    for (int n = 2; n >= 0; --n) {
        INPUT up = keys[static_cast<std::size_t>(n)];
        up.ki.dwFlags = KEYEVENTF_KEYUP;
        keys.push_back(up);
    }
    ASSERT_EQ(SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT)), keys.size());
    MSG m;
    bool got = false;
    for (int waited = 0; !got && waited < 2000; waited += 10) {
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
            if (m.message == WM_HOTKEY && m.hwnd == f.window && m.wParam == 33001 && LOWORD(m.lParam) == (MOD_CONTROL | MOD_ALT) &&
                HIWORD(m.lParam) == 'K')
                got = true;
        Sleep(10);
    }
    EXPECT_TRUE(got);
}

TEST(Hotkey, ATakenCombinationAtStartIsToldOnceAndAnotherCanBeChosen) {
    Fixture f;
    Holder other;
    ASSERT_TRUE(other.take(kCtrlAltK));
    f.settings.writeSetting("设置", "热键", "Ctrl+Alt+K");
    EXPECT_FALSE(f.chosen.registerStored(f.window));
    EXPECT_EQ(f.chosen.id(), 0);

    // The start-up order: the icon with its tip, then the balloon.
    const std::string notice = "热键 Ctrl+Alt+K 已被占用，可在托盘菜单「设置热键」中更换";
    TrayIcon tray;
    ASSERT_TRUE(tray.add(f.window, trayIconArt(), f.chosen.trayTip()));
    EXPECT_EQ(gbk::narrow(tray.notifyData().szInfo), "");
    f.chosen.tellWhenTaken(tray);
    EXPECT_EQ(gbk::narrow(tray.notifyData().szTip), "Tessarin[Orvane]\n" + notice);
    EXPECT_EQ(gbk::narrow(tray.notifyData().szInfo), notice);
    EXPECT_EQ(gbk::narrow(tray.notifyData().szInfoTitle), "Tessarin");
    EXPECT_EQ(tray.notifyData().dwInfoFlags, static_cast<DWORD>(NIIF_WARNING));

    const std::string file = files::readFileOrEmpty(f.settings.path());
    {
        // Still taken; then one without a modifier, and no key at all; then a free one.
        DialogDriver d({{kCtrlAltK, IDOK}, {{0, 'K'}, IDOK}, {{hotkey::kControl, 0}, IDOK}, {kCtrlShiftF5, IDOK}});
        EXPECT_TRUE(f.chosen.choose(nullptr, tray));
        d.finish();
        EXPECT_EQ(d.shownCurrent, "当前热键：Ctrl+Alt+K（已被占用，未生效）");
        EXPECT_TRUE(d.shownKeys == kCtrlAltK);
        ASSERT_EQ(d.said.size(), 4u);
        EXPECT_EQ(d.said[0], "Ctrl+Alt+K 已被占用，请换一个");
        EXPECT_EQ(d.said[1], "热键须含 Ctrl、Alt、Shift 或 Win 之一");
        EXPECT_EQ(d.said[2], "请在框中按下新的组合键");
        EXPECT_EQ(d.said[3], "(closed)");
    }
    EXPECT_NE(files::readFileOrEmpty(f.settings.path()), file);
    EXPECT_EQ(f.stored(), "Ctrl+Shift+F5");
    EXPECT_EQ(f.chosen.id(), 33001);
    EXPECT_TRUE(heldElsewhere(kCtrlShiftF5));
    EXPECT_EQ(gbk::narrow(tray.notifyData().szTip), "Tessarin[Orvane]");
}

TEST(Hotkey, TheDialogKeepsTheRegisteredOneWhenTheNewIsTakenAndStoresAFreeOne) {
    Fixture f;
    ASSERT_TRUE(f.chosen.registerStored(f.window));
    TrayIcon tray;
    tray.add(f.window, trayIconArt(), f.chosen.trayTip());
    Holder other;
    ASSERT_TRUE(other.take(kCtrlShiftJ));
    {
        // Taken, then Cancel: the Windows key with ` stays registered and nothing is written.
        DialogDriver d({{kCtrlShiftJ, IDOK}, {kCtrlAltK, IDCANCEL}});
        EXPECT_FALSE(f.chosen.choose(f.window, tray));
        d.finish();
        EXPECT_EQ(d.shownCurrent, "当前热键：Win+`");
        EXPECT_TRUE(d.shownKeys == hotkey::kDefault);
        EXPECT_EQ(d.said, (std::vector<std::string>{"Ctrl+Shift+J 已被占用，请换一个", "(closed)"}));
    }
    EXPECT_FALSE(files::entryExists(f.settings.path()));
    EXPECT_EQ(f.chosen.id(), 33001);
    EXPECT_TRUE(f.chosen.combination() == hotkey::kDefault);
    EXPECT_TRUE(heldElsewhere(hotkey::kDefault));
    EXPECT_FALSE(heldElsewhere(kCtrlAltK));
    EXPECT_TRUE(IsWindowEnabled(f.window)) << "the owner has its input back";
    {
        DialogDriver d({{kCtrlAltK, IDOK}});
        EXPECT_TRUE(f.chosen.choose(f.window, tray));
    }
    EXPECT_EQ(f.stored(), "Ctrl+Alt+K");
    EXPECT_TRUE(heldElsewhere(kCtrlAltK));
    EXPECT_FALSE(heldElsewhere(hotkey::kDefault)) << "the old one is given up";
}
