// bare_window.exe: the floor of the program's start-up and memory. A top-level window of the
// size the benchmarks give the program, with nothing in it, shown and left to its message loop.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSW c{};
    c.lpfnWndProc = DefWindowProcW;
    c.hInstance = instance;
    c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    c.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    c.lpszClassName = L"TessarinBenchBare";
    RegisterClassW(&c);
    HWND w = CreateWindowExW(0, c.lpszClassName, L"bare", WS_OVERLAPPEDWINDOW, 40, 30, 1200, 740, nullptr, nullptr, instance, nullptr);
    ShowWindow(w, SW_SHOW);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
