// program_timing.dll: the message hook (WH_GETMESSAGE) a benchmark installs on the program's
// window thread. It sees every message that thread takes from its queue, before the program
// dispatches it, and times an operation as program_timing.h describes.
#include "bench/program_timing.h"

namespace {

using bench::timing::Shared;

Shared* shared() {
    static Shared* view = [] {
        HANDLE section = OpenFileMappingW(FILE_MAP_WRITE, FALSE, bench::timing::sectionName(GetCurrentProcessId()).c_str());
        return section ? static_cast<Shared*>(MapViewOfFile(section, FILE_MAP_WRITE, 0, 0, sizeof(Shared))) : nullptr;
    }();
    return view;
}

UINT message(const wchar_t* name) { return RegisterWindowMessageW(name); }

LONGLONG now() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}

bool measuring = false;
bool markerPosted = false;

void postMarker() {
    if (!markerPosted)
        markerPosted = PostThreadMessageW(GetCurrentThreadId(), message(bench::timing::kMarkerMessage), 0, 0) != FALSE;
}

void taken(const MSG& m, Shared& s) {
    if (!measuring) {
        if (!s.armed || m.message != s.startMessage) return;
        s.armed = 0;
        s.paints = 0;
        measuring = true;
        s.start = now();
        if (m.message == message(bench::timing::kRedrawMessage))
            RedrawWindow(m.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        // Taken after the message has been dispatched, and after whatever it posted.
        postMarker();
        return;
    }
    if (m.message == WM_PAINT) {
        ++s.paints;
        postMarker();  // taken once this paint is done
    } else if (m.message == message(bench::timing::kMarkerMessage) && m.hwnd == nullptr) {
        markerPosted = false;
        const DWORD waiting = HIWORD(GetQueueStatus(QS_PAINT | QS_POSTMESSAGE));
        // Posted messages are taken before paints: behind them a marker would come round again
        // before any paint could run, so a pending paint is left to post the next marker.
        if (waiting & QS_PAINT) return;
        if (waiting & QS_POSTMESSAGE) return postMarker();
        s.end = now();
        measuring = false;
        s.done = 1;
    }
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK timingHook(int code, WPARAM removed, LPARAM lp) {
    if (code == HC_ACTION && removed == PM_REMOVE)
        if (Shared* s = shared()) taken(*reinterpret_cast<const MSG*>(lp), *s);
    return CallNextHookEx(nullptr, code, removed, lp);
}
