// The real program started as a process of its own, from the creation of its process to the end
// of the paints that show its tiles, against a bare window of the same size started the same
// way; and its working set then, against the bare window's plus the icon files of the tiles that
// show. Four categories of 1,000 items, each with a 256-pixel icon file of its own (263 KB);
// three starts of each, one after the other.
#include <algorithm>
#include <vector>

#include "bench/bench_util.h"
#include "bench/program_folder.h"
#include "bench/running_program.h"

namespace {
constexpr int kStarts = 3;
constexpr double kMemoryAllowanceMb = 16;
}  // namespace

int main() {
    const bench::ProgramFolder run(bench::programUnderTest(), L"start-up");
    if (!run.ready()) return 1;
    std::vector<double> starts, bareStarts;
    std::size_t resident = 0, bareResident = 0, peak = 0, shown = 0, shownIconBytes = 0;
    for (int i = 0; i < kStarts; ++i) {
        {
            bench::RunningProgram bare(bench::besideBenchmark(L"bare_window.exe"), run.path, L"TessarinBenchBare");
            bareStarts.push_back(bench::startUpMs(bare, [](HWND) { return true; }, 30000));
            bareResident = std::max(bareResident, bench::residentAtStart(bare));
        }
        bench::RunningProgram program(run.exe, run.path, L"Tessarin_413");
        const double ms = bench::startUpMs(program, bench::showsTiles, 120000);
        if (ms >= bench::kNeverDone) {
            std::printf("start-up: the program did not show its tiles (%s)\n", program.state().c_str());
            return 1;
        }
        starts.push_back(ms);
        shown = bench::tilesShown(program.window());
        shownIconBytes = run.iconBytesOfFirst(shown);
        resident = std::max(resident, bench::residentAtStart(program));
        peak = std::max(peak, static_cast<std::size_t>(program.memory().PeakWorkingSetSize));
    }
    bench::report("start-up (4 x 1,000 items, 256-px icons)", bench::median(starts), "bare window", bench::median(bareStarts));
    bench::reportMemory("resident at start (4 x 1,000, 256-px icons)", resident, "bare + icons shown", bareResident + shownIconBytes,
                        kMemoryAllowanceMb);
    std::printf("  (bare window %.1f MB, the icon files of the %zu tiles shown %.1f MB, the program's peak %.1f MB)\n",
                static_cast<double>(bareResident) / (1 << 20), shown, static_cast<double>(shownIconBytes) / (1 << 20),
                static_cast<double>(peak) / (1 << 20));
    return 0;
}
