// The autostart value in the real Run key of the machine (Wine lets the test write it), and the
// power commands that can run under a test.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/gbk.h"
#include "platform/handles.h"
#include "platform/registry.h"
#include "shell/autostart.h"
#include "shell/autostart_rules.h"
#include "shell/power.h"
#include "tests/windows/message_pump.h"

namespace {

const std::string kValuePath = std::string(shell::autostart_rules::kRunKey) + "\\" + shell::autostart_rules::kValueName;

void setRunValue(const std::string& data) {
    platform::win::UniqueKey key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, platform::gbk::widen(shell::autostart_rules::kRunKey).c_str(), 0, nullptr, 0,
                              KEY_SET_VALUE, nullptr, key.put(), nullptr), ERROR_SUCCESS);
    std::wstring w = platform::gbk::widen(data);
    RegSetValueExW(key.get(), L"tessarin", 0, REG_SZ, reinterpret_cast<const BYTE*>(w.c_str()),
                   static_cast<DWORD>((w.size() + 1) * sizeof(wchar_t)));
}

void deleteRunValue() {
    platform::win::UniqueKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, platform::gbk::widen(shell::autostart_rules::kRunKey).c_str(), 0, KEY_SET_VALUE, key.put()) ==
        ERROR_SUCCESS)
        RegDeleteValueW(key.get(), L"tessarin");
}

// Leaves the Run key as it found it.
struct RunValueGuard {
    std::string before = platform::registry::readText(HKEY_LOCAL_MACHINE, kValuePath);
    ~RunValueGuard() { before.empty() ? deleteRunValue() : setRunValue(before); }
};

}  // namespace

TEST(Autostart, ToggledTwiceWritesTheQuotedPathThenDeletesIt) {
    RunValueGuard guard;
    deleteRunValue();
    const std::string program = "C:\\Program Files\\便携\\Tessarin.exe";
    EXPECT_FALSE(shell::autostart::isAutostartSetFor(program));

    shell::autostart::Toggle on = shell::autostart::toggleAutostartFor(program, false);
    EXPECT_TRUE(on.checked);
    EXPECT_STREQ(on.message, "已设置开机启动！");
    EXPECT_EQ(platform::registry::readText(HKEY_LOCAL_MACHINE, kValuePath), "\"C:\\Program Files\\便携\\Tessarin.exe\"");

    shell::autostart::Toggle off = shell::autostart::toggleAutostartFor(program, true);
    EXPECT_FALSE(off.checked);
    EXPECT_STREQ(off.message, "已去除开机启动！");
    EXPECT_EQ(platform::registry::readText(HKEY_LOCAL_MACHINE, kValuePath), "");

    // Checked, but nothing to delete: the error, and the mark follows the registry.
    shell::autostart::Toggle nothing = shell::autostart::toggleAutostartFor(program, true);
    EXPECT_FALSE(nothing.checked);
    EXPECT_STREQ(nothing.message, "错误！（请使用管理员权限运行本程序）");
}

TEST(Autostart, ABarePathCountsAnotherPathDoesNotAndAToggleWritesItAnew) {
    RunValueGuard guard;
    const std::string program = "C:\\Tessarin\\Tessarin.exe";
    setRunValue(program);
    EXPECT_TRUE(shell::autostart::isAutostartSetFor(program));
    setRunValue("C:\\Other\\Tessarin.exe");
    EXPECT_FALSE(shell::autostart::isAutostartSetFor(program));
    setRunValue("c:\\tessarin\\tessarin.exe");
    EXPECT_FALSE(shell::autostart::isAutostartSetFor(program));

    // Unchecked, so the toggle writes the current path over the other one.
    EXPECT_TRUE(shell::autostart::toggleAutostartFor(program, false).checked);
    EXPECT_EQ(platform::registry::readText(HKEY_LOCAL_MACHINE, kValuePath), "\"C:\\Tessarin\\Tessarin.exe\"");
}

namespace {

std::atomic<int> monitorOffMessages{0};

LRESULT CALLBACK recordMonitorPower(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_MONITORPOWER) {
        if (lp == 2) ++monitorOffMessages;
        return 0;  // the test's display stays on
    }
    return DefWindowProcW(w, msg, wp, lp);
}

HWND makeTopLevel(const wchar_t* cls) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = recordMonitorPower;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = cls;
    RegisterClassW(&wc);
    return CreateWindowExW(0, cls, L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

TEST(TurnScreenOff, ReturnsAtOnceAndReachesEveryWindowPastAHungOne) {
    // A window whose thread never reads its messages: a plain broadcast would wait for it forever.
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread hung([&] {
        platform::win::UniqueWindow w(makeTopLevel(L"TessarinHungWindow"));
        SetEvent(ready);
        WaitForSingleObject(release, 30000);
    });
    WaitForSingleObject(ready, 5000);

    platform::win::UniqueWindow mine(makeTopLevel(L"TessarinScreenOffTest"));
    monitorOffMessages = 0;
    shell::power::turnScreenOff();
    // This thread has read no message yet, so the call cannot have waited for the broadcast.
    EXPECT_EQ(monitorOffMessages.load(), 0);
    pumpMessages(10000, [] { return monitorOffMessages.load() != 0; });
    EXPECT_EQ(monitorOffMessages.load(), 1);
    SetEvent(release);
    hung.join();
    CloseHandle(release);
    CloseHandle(ready);
}

TEST(ShutdownPrivilege, IsEnabledAfterwards) {
    shell::power::enableShutdownPrivilege();
    platform::win::UniqueKernelHandle token;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put()));
    PRIVILEGE_SET set{};
    set.PrivilegeCount = 1;
    LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &set.Privilege[0].Luid);
    BOOL enabled = FALSE;
    ASSERT_TRUE(PrivilegeCheck(token.get(), &set, &enabled));
    EXPECT_TRUE(enabled);
}
