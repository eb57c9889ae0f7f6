// What the benchmarks that drive the real program share with program_timing.dll, which their
// message hook loads into the program's process: the section both map, and the messages.
//
// The DLL times on the program's window thread, from a message taken from the queue to the end
// of the last paint it caused. A paint is done when a message posted behind it is taken from
// the queue; the operation is done when such a message is taken and no paint and no posted
// message is left.
#pragma once
#include <windows.h>

#include <string>

namespace bench::timing {

// The section of the program with this process id.
inline std::wstring sectionName(DWORD process) { return L"TessarinBenchTiming-" + std::to_wstring(process); }
// Posted to the main window: redraws everything it shows, with the controls it has (the floor).
inline constexpr wchar_t kRedrawMessage[] = L"TessarinBenchRedraw";
// Posted to the main window: starts nothing, waits for the paints that are due.
inline constexpr wchar_t kSettleMessage[] = L"TessarinBenchSettle";
// Posted behind a paint by the DLL itself.
inline constexpr wchar_t kMarkerMessage[] = L"TessarinBenchMarker";
inline constexpr char kHookProcedure[] = "timingHook";

struct Shared {
    volatile LONG armed;  // set by the benchmark; the next startMessage taken starts the clock
    UINT startMessage;
    volatile LONG done;   // set by the DLL when the last paint is done
    LONGLONG start;       // QueryPerformanceCounter, the same clock in every process
    LONGLONG end;
    LONG paints;          // paint messages taken meanwhile
};

}  // namespace bench::timing
