// A keystroke and a category switch in the real program, each timed inside its window thread
// from the message to the end of the last paint it caused, against redrawing what the window
// shows with the controls it has, measured just before each of them (and, shown beside, just
// after). Four categories of 400 items in a 1200x740 window; "jisuan" typed a character at a
// time, cleared with Esc, five times over; the categories opened by a click on their buttons,
// each five times.
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "bench/program_folder.h"
#include "bench/running_program.h"

namespace {

constexpr int kRounds = 5;
constexpr double kGoal = 1.5;

}  // namespace

int main() {
    const bench::ProgramFolder run(bench::programUnderTest(), L"typing");
    if (!run.ready()) return 1;
    bench::RunningProgram program(run.exe, run.path, L"Tessarin_413");
    if (!program.waitForWindow(bench::showsTiles, 60000) || !program.hook()) {
        std::printf("typing: the program did not show its tiles (%s)\n", program.state().c_str());
        return 1;
    }
    program.settled();
    program.redraw();

    const bench::Timed typed = bench::typeJisuan(program, kRounds);
    bench::Timed switched;
    for (int round = 0; round < kRounds; ++round)
        for (std::size_t c = 1; c <= run.categories.size(); ++c)
            bench::timeBetweenRedraws(program, switched, [&] {
                return program.click(bench::labelReading(program.window(), run.categories[c % run.categories.size()]));
            });
    bench::reportGoal("keystroke to painted (1,600 items)", bench::median(typed.times), "redraw what shows",
                      bench::median(typed.before), kGoal);
    bench::reportAlso("the redraw of what it shows after the keystroke", bench::median(typed.times), bench::median(typed.after));
    bench::reportGoal("category switch to painted (1,600 items)", bench::median(switched.times), "redraw what shows",
                      bench::median(switched.before), kGoal);
    bench::reportAlso("the redraw of what it shows after the switch", bench::median(switched.times), bench::median(switched.after));
    return 0;
}
