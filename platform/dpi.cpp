/*
 * Answers DPI questions with the per-monitor functions of user32.dll and shcore.dll when
 * GetProcAddress finds them, and with older calls at the system DPI otherwise. Each function
 * pointer is looked up once, in a function-local static, on the first call. forWindow falls back
 * to forMonitorOf, and forMonitor to systemDpi. Every DPI returned passes through sane, which
 * keeps it between 1 and kMaxDpi.
 */
#include "platform/dpi.h"

#include "platform/handles.h"

namespace platform::dpi {

namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetDpiForSystemFn = UINT(WINAPI*)();
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

template <typename F>
F lookUp(HMODULE module, const char* name) {
    // The result is null when either the module or the export is missing, and every caller tests
    // it before use.
    return module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

HMODULE user32() { return GetModuleHandleW(L"user32.dll"); }

// shcore.dll (Windows 8.1 on) stays loaded for the life of the process once asked for.
HMODULE shcore() {
    // If the load fails, this is null, and forMonitor then answers with the system DPI.
    static const HMODULE module = LoadLibraryW(L"shcore.dll");
    return module;
}

}  // namespace

int forMonitor(HMONITOR monitor) {
    static const auto getDpiForMonitor = lookUp<GetDpiForMonitorFn>(shcore(), "GetDpiForMonitor");
    UINT x = 0, y = 0;
    // An x of zero is treated like a failed call.
    if (getDpiForMonitor && monitor && SUCCEEDED(getDpiForMonitor(monitor, kEffectiveDpi, &x, &y)) && x > 0)
        return sane(static_cast<int>(x));
    return systemDpi();
}

int systemDpi() {
    static const auto getDpiForSystem = lookUp<GetDpiForSystemFn>(user32(), "GetDpiForSystem");
    if (getDpiForSystem) return sane(static_cast<int>(getDpiForSystem()));
    // Without GetDpiForSystem, the screen DC's logical pixels per inch give the system DPI.
    win::ScopedGetDC screen(nullptr);
    return sane(GetDeviceCaps(screen.get(), LOGPIXELSX));
}

int forWindow(HWND window) {
    static const auto getDpiForWindow = lookUp<GetDpiForWindowFn>(user32(), "GetDpiForWindow");
    if (getDpiForWindow && window) {
        const UINT d = getDpiForWindow(window);
        // GetDpiForWindow gives 0 for an invalid handle, which falls through to the monitor.
        if (d > 0) return sane(static_cast<int>(d));
    }
    return forMonitorOf(window);
}

int forMonitorOf(HWND window) {
    return forMonitor(window ? MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)
                             : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY));
}

int systemMetric(int index, int d) {
    static const auto getSystemMetricsForDpi = lookUp<GetSystemMetricsForDpiFn>(user32(), "GetSystemMetricsForDpi");
    if (getSystemMetricsForDpi) return getSystemMetricsForDpi(index, static_cast<UINT>(sane(d)));
    // Windows 8.1 knows a monitor's DPI but gives metrics only at the system's.
    const int metric = GetSystemMetrics(index), system = systemDpi();
    // The metric is converted through 96-DPI units. For example, a 16-pixel metric at a system DPI
    // of 96, asked for at 144, unscales to 16 and scales to 24. At the system's own DPI it is
    // returned unchanged.
    return sane(d) == system ? metric : scaled(unscaled(metric, system), d);
}

void adjustWindowRect(RECT& rect, DWORD style, DWORD exStyle, int d) {
    static const auto adjustForDpi = lookUp<AdjustWindowRectExForDpiFn>(user32(), "AdjustWindowRectExForDpi");
    // The FALSE means no menu bar is added to the frame. The fallback gives the frame at the
    // system DPI.
    if (adjustForDpi) adjustForDpi(&rect, style, FALSE, exStyle, static_cast<UINT>(sane(d)));
    else AdjustWindowRectEx(&rect, style, FALSE, exStyle);
}

void takeSuggestedRect(HWND window, LPARAM lp) {
    const RECT* r = reinterpret_cast<const RECT*>(lp);
    // A null lParam leaves the window where it is.
    if (!r) return;
    SetWindowPos(window, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace platform::dpi
