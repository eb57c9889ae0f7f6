#include "shell/power.h"

#include <windows.h>

#include "platform/handles.h"
#include "platform/window_thread.h"

namespace shell::power {

namespace {
// A window that does not answer within this time is passed over, so one hung program cannot
// hold the broadcast (and its worker) forever.
constexpr UINT kPerWindowTimeoutMs = 1000;
constexpr LPARAM kMonitorOff = 2;
}  // namespace

void enableShutdownPrivilege() {
    platform::win::UniqueKernelHandle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.put())) return;
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (!LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid)) return;
    AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr);
}

void restartComputer() {
    enableShutdownPrivilege();
    ExitWindowsEx(EWX_REBOOT, 0);
}

void shutDownComputer() {
    enableShutdownPrivilege();
    ExitWindowsEx(EWX_SHUTDOWN, 0xFFFF);
}

void turnScreenOff() {
    platform::window_thread::startWorker([] {
        SendMessageTimeoutW(HWND_BROADCAST, WM_SYSCOMMAND, SC_MONITORPOWER, kMonitorOff, SMTO_ABORTIFHUNG,
                            kPerWindowTimeoutMs, nullptr);
    });
}

}  // namespace shell::power
