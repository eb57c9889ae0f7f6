// The desktop's monitors, each with its whole rectangle and its work area (without the taskbar).
#pragma once
#include <windows.h>

#include <vector>

namespace platform::monitors {

struct Monitor {
    RECT whole, work;
};
std::vector<Monitor> allMonitors();

}  // namespace platform::monitors
