// The DPI of windows and monitors, and system metrics at a DPI. The per-monitor functions exist
// from Windows 8.1 and 10 on and are looked up at run time; without them every window has the
// system's DPI, which is then the only one there is.
#pragma once
#include <windows.h>

#include "platform/dpi_scale.h"

namespace platform {

namespace dpi {

// The DPI of the primary monitor when the program started: where windows are first created.
int systemDpi();
// The DPI the window is drawn at now.
int forWindow(HWND window);
int forMonitor(HMONITOR monitor);
// The DPI of the monitor nearest to the window (the primary monitor when there is none): the
// DPI a window about to open over it will have.
int forMonitorOf(HWND window);
// GetSystemMetrics for a DPI (SM_CXSMICON: the small icon's size at that DPI).
int systemMetric(int index, int dpi);
// The window rectangle around a client rectangle, with the frame of that DPI.
void adjustWindowRect(RECT& rect, DWORD style, DWORD exStyle, int dpi);

// WM_DPICHANGED's new DPI, and the window moved to the rectangle the system suggests for it.
inline int fromMessage(WPARAM wp) { return sane(HIWORD(wp)); }
void takeSuggestedRect(HWND window, LPARAM lp);

}  // namespace dpi

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

}  // namespace platform
