/*
 * Lists the monitors by enumerating them with a callback that appends each one to the vector
 * passed in the LPARAM.
 */
#include "platform/monitors.h"

#include "platform/dpi.h"

namespace platform::monitors {

namespace {
BOOL CALLBACK collect(HMONITOR monitor, HDC, LPRECT, LPARAM out) noexcept {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // A monitor whose information cannot be read is skipped; returning TRUE keeps the enumeration
    // going.
    if (GetMonitorInfoW(monitor, &info))
        reinterpret_cast<std::vector<Monitor>*>(out)->push_back({info.rcMonitor, info.rcWork, dpi::forMonitor(monitor)});
    return TRUE;
}
}  // namespace

std::vector<Monitor> allMonitors() {
    std::vector<Monitor> found;
    EnumDisplayMonitors(nullptr, nullptr, collect, reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace platform::monitors
