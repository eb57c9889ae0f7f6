// A catalogue of 100,000 items with icons (a category of 97,000 and three of 1,000, each item
// with a 48-pixel icon file of its own) in the real program: it starts, switches and searches
// within a second each. The start is timed from the creation of its process to the end of the
// paints that show its tiles, against a bare window started the same way; a switch (a click on a
// category button) and a keystroke inside its window thread to their last paint, beside
// redrawing what the window shows. The slowest of each counts. The working set at start is shown
// too.
#include <algorithm>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "bench/program_folder.h"
#include "bench/running_program.h"

namespace {
constexpr int kRounds = 3;
constexpr double kLimitMs = 1000;
}  // namespace

int main() {
    const bench::ProgramFolder run(bench::programUnderTest(), L"huge");
    if (!run.ready()) return 1;
    double bare = 0;
    std::size_t bareResident = 0;
    {
        bench::RunningProgram window(bench::besideBenchmark(L"bare_window.exe"), run.path, L"TessarinBenchBare");
        bare = bench::startUpMs(window, [](HWND) { return true; }, 30000);
        bareResident = bench::residentAtStart(window);
    }
    bench::RunningProgram program(run.exe, run.path, L"Tessarin_413");
    const double start = bench::startUpMs(program, bench::showsTiles, 120000);
    bench::reportWithin("start-up (100,000 items with icons)", start, "bare window", bare, bare + kLimitMs,
                        "a second beyond the floor");
    if (start >= bench::kNeverDone) {
        std::printf("  the program did not show its tiles (%s)\n", program.state().c_str());
        return 1;
    }
    // No goal: the catalogue's own 100,000 records are more than the allowance.
    const std::size_t shownIcons = run.iconBytesOfFirst(bench::tilesShown(program.window()));
    std::printf("  resident at start %.1f MB (bare window %.1f MB, the icon files of the tiles shown %.1f MB)\n",
                static_cast<double>(bench::residentAtStart(program)) / (1 << 20), static_cast<double>(bareResident) / (1 << 20),
                static_cast<double>(shownIcons) / (1 << 20));

    bench::Timed intoHuge, intoSmall;
    for (int round = 0; round < kRounds; ++round) {
        bench::timeBetweenRedraws(program, intoSmall, [&] { return program.click(bench::labelReading(program.window(), run.categories[1])); });
        bench::timeBetweenRedraws(program, intoHuge, [&] { return program.click(bench::labelReading(program.window(), run.categories[0])); });
    }
    const bench::Timed typed = bench::typeJisuan(program, kRounds);
    bench::reportWithin("switch to the 97,000 items (slowest)", bench::slowest(intoHuge.times), "redraw what shows",
                        bench::median(intoHuge.before), kLimitMs, "a second in all");
    bench::reportWithin("switch to 1,000 of them (slowest)", bench::slowest(intoSmall.times), "redraw what shows",
                        bench::median(intoSmall.before), kLimitMs, "a second in all");
    bench::reportWithin("keystroke over 100,000 items (slowest)", bench::slowest(typed.times), "redraw what shows",
                        bench::median(typed.before), kLimitMs, "a second in all");
    std::printf("  (the first keystroke, which builds the search index, %.2f ms; the slowest after it %.2f ms)\n", typed.times.front(),
                bench::slowest(std::vector<double>(typed.times.begin() + 1, typed.times.end())));
    return 0;
}
