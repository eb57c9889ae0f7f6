// The real program (or the bare window that stands for the floor), started as a process of its
// own from a run folder, and driven from the benchmark's process: its main window found, its
// window thread hooked with program_timing.dll, input posted to it, its working set read.
#pragma once
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <functional>
#include <vector>
#include <string>

#include "bench/program_timing.h"
#include "platform/gbk.h"
#include "platform/handles.h"

namespace bench {

// A file beside the benchmark's own executable.
inline std::wstring besideBenchmark(const std::wstring& name) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path = self;
    return path.substr(0, path.find_last_of(L'\\') + 1) + name;
}

// The program measured: TESSARIN_EXE when set (an older build, say), else the one built beside
// the benchmarks (app\Tessarin.exe).
inline std::wstring programUnderTest() {
    wchar_t given[MAX_PATH];
    if (GetEnvironmentVariableW(L"TESSARIN_EXE", given, MAX_PATH) > 0) return given;
    std::wstring bench = besideBenchmark(L"");
    bench.pop_back();
    return bench.substr(0, bench.find_last_of(L'\\')) + L"\\app\\Tessarin.exe";
}

// The time of what never got done (the program ended, or nothing came within the time given): as
// slow as can be, so that a median or the slowest shows it.
inline constexpr double kNeverDone = 1e9;

inline LONGLONG clockNow() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}

inline double clockMs(LONGLONG ticks) {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return 1000.0 * static_cast<double>(ticks) / static_cast<double>(f.QuadPart);
}

class RunningProgram {
public:
    // Starts exe with the folder as its working directory; its main window is of windowClass.
    RunningProgram(const std::wstring& exe, const std::wstring& folder, const wchar_t* windowClass)
        : windowClass_(windowClass) {
        STARTUPINFOW si{};
        si.cb = sizeof si;
        std::wstring command = L"\"" + exe + L"\"";
        startedAt_ = clockNow();
        if (CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &info_)) {
            process_.reset(info_.hProcess);
            CloseHandle(info_.hThread);
        }
    }
    ~RunningProgram() {
        if (hook_) UnhookWindowsHookEx(hook_);
        if (process_) {
            TerminateProcess(process_.get(), 0);
            WaitForSingleObject(process_.get(), 10000);
        }
        if (view_) UnmapViewOfFile(view_);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    LONGLONG startedAt() const { return startedAt_; }
    HWND window() const { return window_; }
    bool running() const { return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }
    // Why it is not showing: still running, or ended with its exit code.
    std::string state() const {
        DWORD code = 0;
        if (running() || !process_ || !GetExitCodeProcess(process_.get(), &code)) return running() ? "still running" : "not started";
        return "ended with exit code " + std::to_string(code);
    }

    // Waits until the main window shows and ready(window) holds; false when the program ended or
    // the time ran out.
    bool waitForWindow(const std::function<bool(HWND)>& ready, DWORD timeoutMs) {
        const ULONGLONG end = GetTickCount64() + timeoutMs;
        while (running() && GetTickCount64() < end) {
            window_ = findWindow();
            if (window_ && IsWindowVisible(window_) && ready(window_)) return true;
            Sleep(1);
        }
        return false;
    }

    // Loads program_timing.dll into the program's window thread.
    bool hook() {
        section_.reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(timing::Shared),
                                          timing::sectionName(info_.dwProcessId).c_str()));
        if (!section_) return false;
        view_ = static_cast<timing::Shared*>(MapViewOfFile(section_.get(), FILE_MAP_WRITE, 0, 0, sizeof(timing::Shared)));
        HMODULE dll = LoadLibraryW(besideBenchmark(L"program_timing.dll").c_str());
        auto procedure = dll ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(dll, timing::kHookProcedure))) : nullptr;
        if (!view_ || !procedure) return false;
        hook_ = SetWindowsHookExW(WH_GETMESSAGE, procedure, dll, GetWindowThreadProcessId(window_, nullptr));
        return hook_ != nullptr;
    }

    // Arms the clock for the next startMessage the window thread takes, runs post (which posts
    // it), and waits for the last paint it causes: the milliseconds, or kNeverDone.
    double time(UINT startMessage, const std::function<void()>& post, DWORD timeoutMs = 30000) {
        if (!view_) return kNeverDone;
        view_->done = 0;
        view_->startMessage = startMessage;
        view_->armed = 1;
        post();
        const ULONGLONG end = GetTickCount64() + timeoutMs;
        while (!view_->done) {
            if (GetTickCount64() > end || !running()) return kNeverDone;
            Sleep(1);
        }
        return clockMs(view_->end - view_->start);
    }
    // The floor: everything the window shows, redrawn with the controls it has.
    double redraw() {
        const UINT m = RegisterWindowMessageW(timing::kRedrawMessage);
        return time(m, [&] { PostMessageW(window_, m, 0, 0); });
    }
    // Waits for the paints that are due; the clock reading when they are done (0: none in time).
    LONGLONG settled() {
        const UINT m = RegisterWindowMessageW(timing::kSettleMessage);
        return time(m, [&] { PostMessageW(window_, m, 0, 0); }) >= kNeverDone ? 0 : view_->end;
    }
    // A typed character, as WM_CHAR brings it.
    double type(wchar_t c) {
        return time(WM_CHAR, [&] { PostMessageW(window_, WM_CHAR, c, 1); });
    }
    double key(UINT vk) {
        return time(WM_KEYDOWN, [&] { PostMessageW(window_, WM_KEYDOWN, vk, 1); });
    }
    // A left click in the middle of a control of the window.
    double click(HWND control) {
        if (!control) return kNeverDone;
        RECT r;
        GetClientRect(control, &r);
        const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
        return time(WM_LBUTTONDOWN, [&] {
            PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
            PostMessageW(control, WM_LBUTTONUP, 0, at);
        });
    }

    PROCESS_MEMORY_COUNTERS memory() const {
        PROCESS_MEMORY_COUNTERS m{};
        m.cb = sizeof m;
        if (process_) GetProcessMemoryInfo(process_.get(), &m, sizeof m);
        return m;
    }

private:
    struct WindowSearch {
        const wchar_t* windowClass;
        DWORD process;
        HWND found;
    };
    static BOOL CALLBACK checkWindow(HWND w, LPARAM lp) {
        auto* s = reinterpret_cast<WindowSearch*>(lp);
        wchar_t name[64];
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid != s->process || !GetClassNameW(w, name, 64) || std::wstring(name) != s->windowClass) return TRUE;
        s->found = w;
        return FALSE;
    }
    HWND findWindow() const {
        WindowSearch s{windowClass_, info_.dwProcessId, nullptr};
        EnumWindows(checkWindow, reinterpret_cast<LPARAM>(&s));
        return s.found;
    }

    const wchar_t* windowClass_;
    PROCESS_INFORMATION info_{};
    platform::win::UniqueKernelHandle process_;
    platform::win::UniqueKernelHandle section_;
    timing::Shared* view_ = nullptr;
    HHOOK hook_ = nullptr;
    HWND window_ = nullptr;
    LONGLONG startedAt_ = 0;
};

struct ChildSearch {
    const wchar_t* windowClass;
    std::vector<HWND> found;
};

inline BOOL CALLBACK checkChild(HWND w, LPARAM lp) {
    auto* s = reinterpret_cast<ChildSearch*>(lp);
    wchar_t name[64];
    if (IsWindowVisible(w) && GetClassNameW(w, name, 64) && std::wstring(name) == s->windowClass) s->found.push_back(w);
    return TRUE;
}

// The visible children of a window of one class (the program's picture controls, say).
inline std::vector<HWND> visibleChildren(HWND window, const wchar_t* windowClass) {
    ChildSearch s{windowClass, {}};
    EnumChildWindows(window, checkChild, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

// From the creation of the program's process to the end of the paints of its first showing,
// once ready(window) holds; kNeverDone when it did not get there.
inline double startUpMs(RunningProgram& program, const std::function<bool(HWND)>& ready, DWORD timeoutMs) {
    if (!program.waitForWindow(ready, timeoutMs) || !program.hook()) return kNeverDone;
    const LONGLONG end = program.settled();
    return end ? clockMs(end - program.startedAt()) : kNeverDone;
}

// The working set once started: the larger of now and a second later.
inline std::size_t residentAtStart(const RunningProgram& program) {
    const std::size_t now = program.memory().WorkingSetSize;
    Sleep(1000);
    return std::max(now, static_cast<std::size_t>(program.memory().WorkingSetSize));
}

// The program's picture controls that show inside its client area: the tiles that show.
inline std::size_t tilesShown(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    std::size_t shown = 0;
    for (HWND picture : visibleChildren(window, L"TessarinPicture")) {
        RECT r, inside;
        GetWindowRect(picture, &r);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
        shown += IntersectRect(&inside, &r, &client) ? 1 : 0;
    }
    return shown;
}

// The program's label (a category button, say) that reads this GBK text; null when none does.
inline HWND labelReading(HWND window, const std::string& text) {
    const std::wstring wanted = platform::gbk::widen(text);
    for (HWND label : visibleChildren(window, L"TessarinLabel")) {
        wchar_t read[256] = {};
        GetWindowTextW(label, read, 256);
        if (wanted == read) return label;
    }
    return nullptr;
}

// Operations timed one after another, each between two redraws of what the window shows (the
// floor): as the operation finds the window, with the controls it has then, and as it leaves it.
struct Timed {
    std::vector<double> times, before, after;
};
inline void timeBetweenRedraws(RunningProgram& program, Timed& t, const std::function<double()>& operation) {
    t.before.push_back(program.redraw());
    t.times.push_back(operation());
    t.after.push_back(program.redraw());
}

// "jisuan" typed a character at a time, each keystroke timed between redraws, then Esc; `rounds`
// times over.
inline Timed typeJisuan(RunningProgram& program, int rounds) {
    Timed t;
    for (int round = 0; round < rounds; ++round) {
        for (wchar_t c : std::wstring(L"jisuan")) timeBetweenRedraws(program, t, [&] { return program.type(c); });
        program.key(VK_ESCAPE);
    }
    return t;
}

inline bool showsTiles(HWND window) { return tilesShown(window) > 0; }

}  // namespace bench
