// The desktop's monitors, each with its whole rectangle, its work area (without the taskbar) and
// its DPI.
#pragma once
#include <windows.h>

#include <vector>

namespace platform::monitors {

struct Monitor {
    RECT whole, work;
    int dpi;
};
std::vector<Monitor> allMonitors();

}  // namespace platform::monitors
