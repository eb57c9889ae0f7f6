// The desktop's monitors, each with its whole rectangle, its work area (without the taskbar) and
// its DPI.
#pragma once
#include <windows.h>

#include <vector>

namespace monitors {

struct Monitor {
    RECT whole, work;
    int dpi;
};
std::vector<Monitor> allMonitors();

}  // namespace monitors
