// The docking rules: any numbers from the system are safe, and on a sane monitor every window
// tucked at an edge comes back.
#include <string>

#include "launcher/docking.h"
#include "tests/fuzz/property.h"

namespace {

using fuzz::require;
using launcher::docking::Rect;

Rect anyRect(fuzz::Input& in) { return {in.integer(), in.integer(), in.integer(), in.integer()}; }

// Numbers of a real desktop: a window on the monitor, neither wider nor taller than it.
Rect saneMonitor(fuzz::Input& in) {
    return {in.byte() * 20 - 2560, in.byte() * 20 - 2560, 320 + in.byte() * 16, 240 + in.byte() * 16};
}

void check(std::string_view bytes) {
    fuzz::Input in(bytes);
    // Anything at all: only the sanitizers judge.
    {
        const Rect window = anyRect(in), monitor = anyRect(in);
        const std::vector<Rect> monitors{monitor, anyRect(in)};
        const launcher::docking::Metrics m{in.integer(), in.integer(), in.integer()};
        launcher::docking::DockState state{in.byte() % 2 == 1, in.byte() % 2 == 1, in.integer()};
        const auto edges = launcher::docking::edgesFor(window, monitor, monitors);
        const launcher::docking::Point mouse{in.integer(), in.integer()};
        const auto r = launcher::docking::dockTick(state, window, mouse, edges, m);
        require(state.awayTicks >= 0 && state.awayTicks < launcher::docking::kHideAfterTicks, "the away count stays in range");
        launcher::docking::bringUp(state, r.window, edges, m);
        launcher::docking::hotkeyAction(in.integer(), in.integer(), state, in.byte() % 2 == 1);
        launcher::docking::metricsForDpi(in.integer());
    }
    // A sane desktop: tucked at any edge, the window comes back onto its monitor.
    const Rect monitor = saneMonitor(in);
    const std::vector<Rect> monitors{monitor, saneMonitor(in)};
    const Rect window{monitor.left + in.integer() % (monitor.width + 400) - 200, monitor.top + in.integer() % (monitor.height + 400) - 200,
                      1 + in.byte() % 255 + in.byte() % 64 * 4, 1 + in.byte() % 255 + in.byte() % 64 * 3};
    if (window.width > monitor.width || window.height > monitor.height) return;
    const auto edges = launcher::docking::edgesFor(window, monitor, monitors);
    const auto metrics = launcher::docking::metricsForDpi(96 + in.byte() % 4 * 48);
    const Rect tucked = launcher::docking::tuckAtEdge(window, edges, metrics);
    if (tucked == window) return;
    const Rect back = launcher::docking::pullInFromEdge(tucked, edges, metrics);
    require(!edges.leftOuter || back.left >= edges.left, "back from the left edge");
    require(!edges.rightOuter || back.right() <= edges.right, "back from the right edge");
    require(!edges.topOuter || back.top >= edges.top, "back from the top edge");
}

fuzz::Registration registration("docking", check);

}  // namespace
