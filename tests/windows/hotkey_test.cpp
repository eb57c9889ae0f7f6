// The chosen hotkey on a real window: read from the settings file and registered, acting once per
// press however long it is held, told about in the notification area, and changed through its
// dialog (driven from a helper thread the way a user would fill it in) without a moment in which
// no hotkey is registered.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/hotkey_setting.h"
#include "editors/hotkey_dialog.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/ini_file.h"
#include "shell/global_hotkey.h"
#include "shell/tray_icon.h"
#include "tests/windows/hotkey_dialog_wait.h"
#include "tests/windows/message_pump.h"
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
    bool take(platform::hotkey::Combination c) { return RegisterHotKey(window, 1, c.modifiers, c.key) != FALSE; }
    void letGo() { UnregisterHotKey(window, 1); }
};

// Whether someone else holds the combination: it cannot be registered here.
bool heldElsewhere(platform::hotkey::Combination c) {
    Holder probe;
    return !probe.take(c);
}

// Key events as the keyboard sends them.
struct KeyEvent {
    WORD key;
    bool up = false;
};
void sendKeys(std::initializer_list<KeyEvent> events) {
    std::vector<INPUT> keys;
    for (const KeyEvent& e : events) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = e.key;
        i.ki.dwFlags = e.up ? KEYEVENTF_KEYUP : 0;
        keys.push_back(i);
    }
    ASSERT_EQ(SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT)), keys.size());
}

struct Fixture {
    TempDir run;
    platform::IniFile settings{run.path() + "\\data.s"};
    HWND window = makeWindow();
    app::hotkey_setting::ChosenHotkey chosen{settings};
    ~Fixture() { DestroyWindow(window); }
    std::string stored() const { return settings.readSetting("设置", "热键"); }
};

// Fills the dialog in as a user would, one step per press of a button, from a helper thread;
// the test's thread waits inside the dialog meanwhile.
struct Step {
    platform::hotkey::Combination keys;  // what the hotkey control and the Win box are set to
    int button;                // IDOK or IDCANCEL
};

class DialogDriver {
public:
    // Made on the thread that then waits in the dialog.
    explicit DialogDriver(std::vector<Step> steps) : steps_(std::move(steps)), waiting_(GetCurrentThreadId()) {
        worker_ = std::thread([this] { run(); });
    }
    ~DialogDriver() { finish(); }
    // Waits for the last step; read what the dialog showed only after this.
    void finish() {
        if (worker_.joinable()) worker_.join();
    }
    // The words the dialog showed for the current combination, and what it said after each step.
    std::string shownCurrent;
    platform::hotkey::Combination shownKeys;
    std::vector<std::string> said;

private:
    void run() {
        HWND d = hotkey_dialog_wait::find(waiting_);
        if (!d) return;
        shownCurrent = platform::controls::text(GetWindow(d, GW_CHILD));
        shownKeys = readKeys(d);
        for (const Step& s : steps_) {
            const unsigned m = s.keys.modifiers;
            const BYTE flags = static_cast<BYTE>(((m & platform::hotkey::kControl) ? HOTKEYF_CONTROL : 0) |
                                                 ((m & platform::hotkey::kAlt) ? HOTKEYF_ALT : 0) | ((m & platform::hotkey::kShift) ? HOTKEYF_SHIFT : 0));
            SendMessageW(GetDlgItem(d, editors::kHotkeyControlId), HKM_SETHOTKEY, MAKEWORD(s.keys.key, flags), 0);
            SendMessageW(GetDlgItem(d, editors::kHotkeyWinBoxId), BM_SETCHECK, (m & platform::hotkey::kWin) ? BST_CHECKED : BST_UNCHECKED, 0);
            SendMessageW(d, WM_COMMAND, MAKEWPARAM(s.button, BN_CLICKED), 0);
            said.push_back(IsWindow(d) ? platform::controls::text(GetDlgItem(d, editors::kHotkeyStatusId)) : "(closed)");
        }
        hotkey_dialog_wait::expectClosed(d);
    }
    static platform::hotkey::Combination readKeys(HWND d) {
        const LRESULT k = SendMessageW(GetDlgItem(d, editors::kHotkeyControlId), HKM_GETHOTKEY, 0, 0);
        const BYTE flags = HIBYTE(LOWORD(k));
        platform::hotkey::Combination c;
        c.key = LOBYTE(LOWORD(k));
        c.modifiers = ((flags & HOTKEYF_CONTROL) ? platform::hotkey::kControl : 0) | ((flags & HOTKEYF_ALT) ? platform::hotkey::kAlt : 0) |
                      ((flags & HOTKEYF_SHIFT) ? platform::hotkey::kShift : 0) |
                      (SendMessageW(GetDlgItem(d, editors::kHotkeyWinBoxId), BM_GETCHECK, 0, 0) == BST_CHECKED ? platform::hotkey::kWin : 0);
        return c;
    }

    std::vector<Step> steps_;
    DWORD waiting_;
    std::thread worker_;
};

constexpr platform::hotkey::Combination kCtrlAltK{platform::hotkey::kControl | platform::hotkey::kAlt, 'K'};
constexpr platform::hotkey::Combination kCtrlShiftF5{platform::hotkey::kControl | platform::hotkey::kShift, 0x74};
constexpr platform::hotkey::Combination kCtrlShiftJ{platform::hotkey::kControl | platform::hotkey::kShift, 'J'};

}  // namespace

TEST(Hotkey, TheStoredCombinationIsRegisteredAndAnythingElseMeansTheWindowsKeyWithBacktick) {
    const std::pair<const char*, platform::hotkey::Combination> cases[] = {
        {"Ctrl+Alt+K", kCtrlAltK}, {"", platform::hotkey::kDefault}, {"Ctrl+Nope", platform::hotkey::kDefault}, {"K", platform::hotkey::kDefault},
        {"Win+`", platform::hotkey::kDefault},
    };
    for (const auto& [stored, expected] : cases) {
        Fixture f;
        if (*stored) f.settings.writeSetting("设置", "热键", stored);
        ASSERT_TRUE(f.chosen.registerStored(f.window)) << stored;
        EXPECT_EQ(f.chosen.id(), 33001) << stored;
        EXPECT_TRUE(f.chosen.combination() == expected) << stored;
        EXPECT_TRUE(heldElsewhere(expected)) << stored;
        EXPECT_EQ(f.chosen.trayTip(), "Tessarin[Orvane]\n热键：" + platform::hotkey::format(expected)) << stored;
    }
    EXPECT_FALSE(heldElsewhere(kCtrlAltK)) << "given up with its window";
}

TEST(Hotkey, PressingTheStoredCombinationReachesTheWindow) {
    Fixture f;
    f.settings.writeSetting("设置", "热键", "Ctrl+Alt+K");
    ASSERT_TRUE(f.chosen.registerStored(f.window));
    sendKeys({{VK_CONTROL}, {VK_MENU}, {'K'}, {'K', true}, {VK_MENU, true}, {VK_CONTROL, true}});
    bool got = false;
    pumpMessages(2000, [&] { return got; }, [&](const MSG& m) {
        if (m.message == WM_HOTKEY && m.hwnd == f.window && m.wParam == 33001 && LOWORD(m.lParam) == (MOD_CONTROL | MOD_ALT) &&
            HIWORD(m.lParam) == 'K')
            got = true;
    });
    EXPECT_TRUE(got);
}

TEST(Hotkey, HoldingTheCombinationActsOncePerPress) {
    Fixture f;
    f.settings.writeSetting("设置", "热键", "Ctrl+Alt+K");
    ASSERT_TRUE(f.chosen.registerStored(f.window));
    int arrived = 0, acted = 0;
    auto pumpFor = [&](DWORD ms) {
        pumpMessages(ms, {}, [&](const MSG& m) {
            if (m.message != WM_HOTKEY || m.hwnd != f.window) return;
            ++arrived;
            if (f.chosen.acts(static_cast<int>(m.wParam))) ++acted;
        });
    };
    // Three holds: each a press and the key repeats of a held key (some systems send a WM_HOTKEY
    // for each), then the key let go. The modifiers stay down throughout.
    sendKeys({{VK_CONTROL}, {VK_MENU}});
    for (int hold = 0; hold < 3; ++hold) {
        for (int repeat = 0; repeat < 4; ++repeat) {
            sendKeys({{'K'}});
            pumpFor(60);
        }
        sendKeys({{'K', true}});
        pumpFor(120);
    }
    sendKeys({{VK_MENU, true}, {VK_CONTROL, true}});
    pumpFor(100);
    EXPECT_EQ(acted, 3) << arrived << " WM_HOTKEY arrived";
    // Another identifier never acts.
    EXPECT_FALSE(f.chosen.acts(33002));
}

namespace {

// Watches the hotkey's registration calls through the system: after each, which of the watched
// combinations are held (by the hotkey: nothing else here holds them).
struct RegistrationWatch {
    static inline std::vector<platform::hotkey::Combination> watched;
    static inline std::vector<std::string> log;

    static std::string held() {
        std::string names;
        for (const platform::hotkey::Combination& c : watched)
            if (heldElsewhere(c)) names += " " + platform::hotkey::format(c);
        return names.empty() ? " none" : names;
    }
    static BOOL WINAPI registerHotKey(HWND w, int id, UINT modifiers, UINT key) {
        const BOOL ok = RegisterHotKey(w, id, modifiers, key);
        log.push_back("register " + std::to_string(id) + ((modifiers & MOD_NOREPEAT) ? " once per press" : "") + ", held:" + held());
        return ok;
    }
    static BOOL WINAPI unregisterHotKey(HWND w, int id) {
        const BOOL ok = UnregisterHotKey(w, id);
        log.push_back("unregister " + std::to_string(id) + ", held:" + held());
        return ok;
    }
    // The calls of one step.
    static std::vector<std::string> take() { return std::exchange(log, {}); }
};

}  // namespace

TEST(Hotkey, AChangeRegistersTheNewCombinationBeforeGivingUpTheOld) {
    using W = RegistrationWatch;
    const HWND window = makeWindow();
    {
        shell::GlobalHotkey hotkey({W::registerHotKey, W::unregisterHotKey});
        W::watched = {platform::hotkey::kDefault, kCtrlAltK};
        ASSERT_TRUE(hotkey.take(window, platform::hotkey::kDefault));
        EXPECT_EQ(W::take(), (std::vector<std::string>{"register 33001 once per press, held: Win+`"}));

        // The second identifier for the new one; at no moment is neither held.
        ASSERT_TRUE(hotkey.change(kCtrlAltK));
        EXPECT_EQ(W::take(), (std::vector<std::string>{"register 33002 once per press, held: Win+` Ctrl+Alt+K",
                                                       "unregister 33001, held: Ctrl+Alt+K"}));
        EXPECT_EQ(hotkey.id(), 33002);
        EXPECT_TRUE(hotkey.combination() == kCtrlAltK);
        // Pressed, it arrives with that identifier and acts.
        sendKeys({{VK_CONTROL}, {VK_MENU}, {'K'}, {'K', true}, {VK_MENU, true}, {VK_CONTROL, true}});
        int acted = 0;
        pumpMessages(2000, [&] { return acted > 0; }, [&](const MSG& m) {
            if (m.message == WM_HOTKEY && m.hwnd == window && hotkey.acts(static_cast<int>(m.wParam))) ++acted;
        });
        EXPECT_EQ(acted, 1);
        EXPECT_FALSE(hotkey.acts(33001));

        // A combination another program holds: the current one is never given up.
        Holder other;
        ASSERT_TRUE(other.take(kCtrlShiftJ));
        W::watched = {kCtrlAltK};
        EXPECT_FALSE(hotkey.change(kCtrlShiftJ));
        EXPECT_EQ(W::take(), (std::vector<std::string>{"register 33001 once per press, held: Ctrl+Alt+K"}));
        EXPECT_EQ(hotkey.id(), 33002);
        EXPECT_TRUE(hotkey.combination() == kCtrlAltK);

        // The same one again changes nothing; another goes back to the first identifier.
        EXPECT_TRUE(hotkey.change(kCtrlAltK));
        EXPECT_TRUE(W::take().empty());
        W::watched = {kCtrlAltK, kCtrlShiftF5};
        ASSERT_TRUE(hotkey.change(kCtrlShiftF5));
        EXPECT_EQ(W::take(), (std::vector<std::string>{"register 33001 once per press, held: Ctrl+Alt+K Ctrl+Shift+F5",
                                                       "unregister 33002, held: Ctrl+Shift+F5"}));
        EXPECT_EQ(hotkey.id(), 33001);
    }
    EXPECT_EQ(W::take(), (std::vector<std::string>{"unregister 33001, held: none"})) << "given up with the hotkey";
    DestroyWindow(window);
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
    shell::TrayIcon tray;
    ASSERT_TRUE(tray.add(f.window, shell::trayIconArt(), f.chosen.trayTip()));
    EXPECT_EQ(platform::gbk::narrow(tray.notifyData().szInfo), "");
    f.chosen.tellWhenTaken(tray);
    EXPECT_EQ(platform::gbk::narrow(tray.notifyData().szTip), "Tessarin[Orvane]\n" + notice);
    EXPECT_EQ(platform::gbk::narrow(tray.notifyData().szInfo), notice);
    EXPECT_EQ(platform::gbk::narrow(tray.notifyData().szInfoTitle), "Tessarin");
    EXPECT_EQ(tray.notifyData().dwInfoFlags, static_cast<DWORD>(NIIF_WARNING));

    const std::string file = platform::files::readFileOrEmpty(f.settings.path());
    {
        // Still taken; then one without a modifier, and no key at all; then a free one.
        DialogDriver d({{kCtrlAltK, IDOK}, {{0, 'K'}, IDOK}, {{platform::hotkey::kControl, 0}, IDOK}, {kCtrlShiftF5, IDOK}});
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
    EXPECT_NE(platform::files::readFileOrEmpty(f.settings.path()), file);
    EXPECT_EQ(f.stored(), "Ctrl+Shift+F5");
    EXPECT_EQ(f.chosen.id(), 33001);
    EXPECT_TRUE(heldElsewhere(kCtrlShiftF5));
    EXPECT_EQ(platform::gbk::narrow(tray.notifyData().szTip), "Tessarin[Orvane]\n热键：Ctrl+Shift+F5");
}

TEST(Hotkey, TheDialogKeepsTheRegisteredOneWhenTheNewIsTakenAndStoresAFreeOne) {
    Fixture f;
    ASSERT_TRUE(f.chosen.registerStored(f.window));
    shell::TrayIcon tray;
    tray.add(f.window, shell::trayIconArt(), f.chosen.trayTip());
    Holder other;
    ASSERT_TRUE(other.take(kCtrlShiftJ));
    {
        // Taken, then Cancel: the Windows key with ` stays registered and nothing is written.
        DialogDriver d({{kCtrlShiftJ, IDOK}, {kCtrlAltK, IDCANCEL}});
        EXPECT_FALSE(f.chosen.choose(f.window, tray));
        d.finish();
        EXPECT_EQ(d.shownCurrent, "当前热键：Win+`");
        EXPECT_TRUE(d.shownKeys == platform::hotkey::kDefault);
        EXPECT_EQ(d.said, (std::vector<std::string>{"Ctrl+Shift+J 已被占用，请换一个", "(closed)"}));
    }
    EXPECT_FALSE(platform::files::entryExists(f.settings.path()));
    EXPECT_EQ(f.chosen.id(), 33001);
    EXPECT_TRUE(f.chosen.combination() == platform::hotkey::kDefault);
    EXPECT_TRUE(heldElsewhere(platform::hotkey::kDefault));
    EXPECT_FALSE(heldElsewhere(kCtrlAltK));
    EXPECT_TRUE(IsWindowEnabled(f.window)) << "the owner has its input back";
    EXPECT_EQ(platform::gbk::narrow(tray.notifyData().szTip), "Tessarin[Orvane]\n热键：Win+`");
    {
        DialogDriver d({{kCtrlAltK, IDOK}});
        EXPECT_TRUE(f.chosen.choose(f.window, tray));
    }
    EXPECT_EQ(f.stored(), "Ctrl+Alt+K");
    EXPECT_TRUE(heldElsewhere(kCtrlAltK));
    EXPECT_FALSE(heldElsewhere(platform::hotkey::kDefault)) << "the old one is given up";
    EXPECT_EQ(platform::gbk::narrow(tray.notifyData().szTip), "Tessarin[Orvane]\n热键：Ctrl+Alt+K");
}
