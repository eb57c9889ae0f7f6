/*
 * Exercises the docking logic for a window that tucks into screen edges. A scenario runner replays
 * mouse ticks and hotkey presses against one DockState, the way the window glue does. It
 * recomputes the edges from the current rectangle at each step, then compares the resulting
 * rectangle and visibility with the expected ones. Further tests cover the away-tick hide count,
 * when a tick asks to raise the window, which hotkey identifiers count, extreme integers that must
 * not overflow or strand a tucked window, and how strips and margin scale with the DPI.
 */
#include "launcher/docking.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using launcher::docking::DockState;
using launcher::docking::Point;
using launcher::docking::Rect;

namespace {

// A single 1280 by 800 monitor at the origin; rectangles are written as left, top, width, height,
// the order in which run compares them.
const Rect kScreen{0, 0, 1280, 800};
const std::vector<Rect> kOneScreen{kScreen};
// Two monitors side by side: the left one primary.
const std::vector<Rect> kSideBySide{{0, 0, 1280, 800}, {1280, 0, 1280, 800}};
// A second monitor above the primary one.
const std::vector<Rect> kStacked{{0, 0, 1280, 800}, {0, -800, 1280, 800}};
// A smaller second monitor to the right, starting 200 px lower.
const std::vector<Rect> kOffset{{0, 0, 1280, 800}, {1280, 200, 1024, 600}};

// One step of a scenario: a dock tick with the mouse at `mouse`, or the hotkey; then the
// window's rectangle and visibility that must follow.
struct Step {
    // When set, the step presses the hotkey and its mouse point is ignored.
    bool hotkey;
    Point mouse;
    // The rectangle expected after the step, not an input.
    Rect window;
    bool visible = true;
};
// Ticks default to expecting a visible window, so only hiding steps spell out false.
Step tick(Point mouse, Rect window, bool visible = true) { return {false, mouse, window, visible}; }
// A hotkey step has no mouse position; the expected visibility must be stated because a press may
// hide or bring up the window.
Step hotkey(Rect window, bool visible) { return {true, {}, window, visible}; }

struct Scenario {
    const char* name;
    std::vector<Rect> monitors;
    // Index into monitors; that monitor is passed to edgesFor as the window's own, and the whole
    // list decides which of its edges are shared.
    int monitor;  // the one the window is on
    Rect start;
    std::vector<Step> steps;
};

// Runs the steps the way the window's glue does: the edges come from the current rectangle,
// a hidden window has no ticks, the hotkey's action is applied.
void run(const Scenario& s) {
    // Fresh per scenario, so pinned, away and counter state never leaks from one scenario into the
    // next.
    DockState state;
    Rect window = s.start;
    bool visible = true;
    // The same identifier is passed as both pressed and registered, so hotkeyAction treats it as a
    // match and never returns Ignore here.
    const int kId = 33001;
    for (std::size_t i = 0; i < s.steps.size(); ++i) {
        const Step& step = s.steps[i];
        // Edges follow the current rectangle, so a tucked window is judged where it now lies, as
        // the real glue does.
        launcher::docking::Edges edges = launcher::docking::edgesFor(window, s.monitors[s.monitor], s.monitors);
        if (step.hotkey) {
            // Hide leaves the rectangle unchanged; BringUp both shows the window and replaces its
            // rectangle with the pulled-in one.
            switch (launcher::docking::hotkeyAction(kId, kId, state, visible)) {
            case launcher::docking::HotkeyAction::Hide: visible = false; break;
            case launcher::docking::HotkeyAction::BringUp:
                visible = true;
                window = launcher::docking::bringUp(state, window, edges);
                break;
            case launcher::docking::HotkeyAction::Ignore: break;
            }
        } else if (visible) {
            auto r = launcher::docking::dockTick(state, window, step.mouse, edges);
            window = r.window;
            // A hide request from the tick only changes visibility; the returned rectangle is
            // still taken first.
            if (r.hide) visible = false;
        }
        // Declared after the step runs, so it labels only this step's five checks with the
        // scenario name and a one-based step number.
        SCOPED_TRACE(std::string(s.name) + ", step " + std::to_string(i + 1));
        EXPECT_EQ(window.left, step.window.left);
        EXPECT_EQ(window.top, step.window.top);
        EXPECT_EQ(window.width, step.window.width);
        EXPECT_EQ(window.height, step.window.height);
        EXPECT_EQ(visible, step.visible);
    }
}

// Lies outside every window rectangle it is used with here, so a tick there always counts as the
// mouse being away.
constexpr Point kFarAway{700, 700};

}  // namespace

TEST(Docking, ScenariosOnOneAndTwoMonitors) {
    // Worked numbers for a 380 by 268 window on the 1280 by 800 screen: a left tuck leaves 2
    // pixels showing at -378, a right tuck starts at 1280 - 2 = 1278, a top tuck sits at 4 - 268 =
    // -264, and a pull-in from the right lands flush at 1280 - 380 = 900.
    const std::vector<Scenario> scenarios = {
        {"dragged to left -5, mouse away, then at x 10", kOneScreen, 0, {-5, 100, 380, 268},
         {tick({600, 300}, {-378, 100, 380, 268}),
          tick({10, 200}, {0, 100, 380, 268})}},
        {"left 1 only snaps once the mouse is near, tucks on the next away tick", kOneScreen, 0, {1, 100, 380, 268},
         {tick({900, 700}, {1, 100, 380, 268}),
          tick({200, 200}, {0, 100, 380, 268}),
          tick({900, 700}, {-378, 100, 380, 268})}},
        {"right edge passed: tucks to screen width - 2, comes back flush", kOneScreen, 0, {1000, 100, 380, 268},
         {tick({100, 700}, {1278, 100, 380, 268}),
          tick({1259, 300}, {900, 100, 380, 268})}},
        {"top 0: tucks to 4 - height, back once the mouse is within 20 px of the strip", kOneScreen, 0, {100, 0, 380, 268},
         {tick({900, 700}, {100, -264, 380, 268}),
          tick({300, 25}, {100, -264, 380, 268}),
          tick({300, 24}, {100, 0, 380, 268})}},
        {"a window in the middle only moves when it touches an edge", kOneScreen, 0, {300, 200, 380, 268},
         {tick(kFarAway, {300, 200, 380, 268}), tick({400, 300}, {300, 200, 380, 268})}},
        {"hotkey with the mouse over it hides; again brings it up pulled in and pinned", kOneScreen, 0, {0, 100, 380, 268},
         {tick({100, 150}, {0, 100, 380, 268}),
          hotkey({0, 100, 380, 268}, false),
          tick(kFarAway, {0, 100, 380, 268}, false),
          hotkey({0, 100, 380, 268}, true),
          // Pinned: the mouse far away neither tucks nor counts towards the hide.
          tick(kFarAway, {0, 100, 380, 268}),
          tick(kFarAway, {0, 100, 380, 268}),
          // Near once: no longer pinned; the next away tick tucks.
          tick({395, 300}, {0, 100, 380, 268}),
          tick({401, 300}, {-378, 100, 380, 268}),
          // Tucked with the mouse away: the hotkey brings it up, not hides it.
          hotkey({0, 100, 380, 268}, true)}},
        {"side by side: the shared edge neither tucks nor pulls in", kSideBySide, 0, {1000, 100, 380, 268},
         {tick({100, 700}, {1000, 100, 380, 268})}},
        {"side by side: on the right monitor one pixel into the left one stays put", kSideBySide, 1, {1279, 100, 380, 268},
         {tick({2400, 700}, {1279, 100, 380, 268}), tick({1300, 200}, {1279, 100, 380, 268})}},
        {"side by side: the right monitor's right edge is outer", kSideBySide, 1, {2300, 100, 380, 268},
         {tick({1400, 700}, {2558, 100, 380, 268}), tick({2550, 200}, {2180, 100, 380, 268})}},
        {"side by side: the left monitor's left edge and both tops are outer", kSideBySide, 0, {0, 300, 380, 268},
         {tick({900, 100}, {-378, 300, 380, 268})}},
        {"side by side: top of the right monitor", kSideBySide, 1, {1500, 0, 380, 268},
         {tick({2400, 700}, {1500, -264, 380, 268})}},
        {"a monitor above: the top edge is shared", kStacked, 0, {100, 0, 380, 268},
         {tick({900, 700}, {100, 0, 380, 268})}},
        {"a lower monitor to the right: the edge beside the window is outer above it", kOffset, 0, {1000, 0, 380, 150},
         {tick({100, 700}, {1278, 0, 380, 150})}},
        {"a lower monitor to the right: the edge beside the window is shared below", kOffset, 0, {1000, 300, 380, 268},
         {tick({100, 100}, {1000, 300, 380, 268})}},
        {"tucked at the top one pixel right of the left edge comes back down and tucks at the top again", kOneScreen, 0,
         {1, 0, 380, 268},
         {tick(kFarAway, {1, -264, 380, 268}),
          tick({100, 10}, {1, 0, 380, 268}),
          tick(kFarAway, {1, -264, 380, 268}),
          tick(kFarAway, {1, -264, 380, 268}),
          hotkey({1, 0, 380, 268}, true)}},
        {"tucked at the left while lying above the top: back at both edges", kOneScreen, 0, {-5, -100, 380, 268},
         {tick(kFarAway, {-378, -100, 380, 268}),
          tick({1, 50}, {0, 0, 380, 268})}},
        {"past the right edge with the mouse near: flush with it, as at the left", kOneScreen, 0, {1000, 100, 380, 268},
         {tick({1100, 200}, {900, 100, 380, 268})}},
    };
    // Each scenario gets its own state and window through run.
    for (const Scenario& s : scenarios) run(s);
}

TEST(Docking, AwayFor300TicksHidesThenTheHotkeyBringsItUpPinned) {
    DockState state;
    Rect window{300, 200, 380, 268};
    auto edges = launcher::docking::edgesFor(window, kScreen, kOneScreen);
    // The first kHideAfterTicks - 1 away ticks must not hide, and the next one must, so the limit
    // is exact rather than merely reached.
    for (int i = 1; i < launcher::docking::kHideAfterTicks; ++i) ASSERT_FALSE(launcher::docking::dockTick(state, window, kFarAway, edges).hide) << i;
    EXPECT_TRUE(launcher::docking::dockTick(state, window, kFarAway, edges).hide);
    // Hiding resets the counter to zero but records that the mouse was away, which is what makes
    // the next hotkey press bring the window up.
    EXPECT_EQ(state.awayTicks, 0);
    EXPECT_TRUE(state.awayFromMouse);
    EXPECT_EQ(launcher::docking::hotkeyAction(33001, 33001, state, false), launcher::docking::HotkeyAction::BringUp);
    // bringUp pins the window open and clears the away flag, so the far-away mouse no longer
    // counts towards a hide.
    launcher::docking::bringUp(state, window, edges);
    EXPECT_TRUE(state.pinnedOpen);
    EXPECT_FALSE(state.awayFromMouse);

    // A tick with the mouse near in between starts the count again.
    state = {};
    // After 200 away ticks, one tick at (310, 210) inside the window must reset the count;
    // otherwise the following kHideAfterTicks - 1 away ticks would exceed the limit and hide.
    for (int i = 0; i < 200; ++i) launcher::docking::dockTick(state, window, kFarAway, edges);
    launcher::docking::dockTick(state, window, {310, 210}, edges);
    for (int i = 1; i < launcher::docking::kHideAfterTicks; ++i) ASSERT_FALSE(launcher::docking::dockTick(state, window, kFarAway, edges).hide);
}

// The window covers x 100 to 479 and y 100 to 367; the points (99, 99) and (480, 368), one pixel
// past its corners, still count as on it, while x 98, x 481 and y 369 raise.
TEST(Docking, RaisedOnlyWhileTheMouseIsOffTheWindow) {
    DockState state;
    Rect window{100, 100, 380, 268};
    auto edges = launcher::docking::edgesFor(window, kScreen, kOneScreen);
    struct Case { Point mouse; bool raise; };
    for (Case c : {Case{{99, 99}, false}, Case{{480, 368}, false}, Case{{98, 200}, true}, Case{{481, 200}, true},
                   Case{{200, 369}, true}, Case{kFarAway, true}}) {
        // Reset per case so that each raise decision depends only on that case's mouse position.
        state = {};
        EXPECT_EQ(launcher::docking::dockTick(state, window, c.mouse, edges).raise, c.raise) << c.mouse.x << "," << c.mouse.y;
    }
}

TEST(Docking, HotkeyOfAnotherIdentifierOrWithoutARegistrationIsIgnored) {
    DockState state;
    EXPECT_EQ(launcher::docking::hotkeyAction(33002, 33001, state, true), launcher::docking::HotkeyAction::Ignore);
    // An identifier of 0 counts as no registration, even though pressed and registered are equal.
    EXPECT_EQ(launcher::docking::hotkeyAction(0, 0, state, true), launcher::docking::HotkeyAction::Ignore);
    EXPECT_EQ(launcher::docking::hotkeyAction(33001, 33001, state, true), launcher::docking::HotkeyAction::Hide);
    // With a matching identifier and fresh state, visibility alone decides: a shown window hides,
    // a hidden one is brought up.
    EXPECT_EQ(launcher::docking::hotkeyAction(33001, 33001, state, false), launcher::docking::HotkeyAction::BringUp);
}

// Rectangles, monitors, distances and counters at the ends of their range: under the undefined-
// behaviour sanitizer any overflow fails the test, and a tucked window still comes back.
TEST(Docking, ExtremeNumbersNeitherOverflowNorStrandTheWindow) {
    // Pairs from this list fill positions, sizes, metrics and state, so every sum and difference
    // the code forms meets both ends of the int range.
    const int extremes[] = {INT_MIN, -30000, -1, 0, 1, 40000, INT_MAX};
    for (int a : extremes)
        for (int b : extremes) {
            // Swapping a and b between window and monitor gives negative, zero and huge widths and
            // heights as well as positions.
            const Rect window{a, b, b, a};
            const Rect monitor{b, a, a, b};
            // The third monitor stretches from INT_MAX across INT_MIN, so edge sharing is also
            // tested against rectangles that cannot be added up plainly.
            const std::vector<Rect> monitors{monitor, {a, a, b, b}, {INT_MAX, INT_MIN, INT_MAX, INT_MAX}};
            auto edges = launcher::docking::edgesFor(window, monitor, monitors);
            launcher::docking::Metrics m{a, b, a};
            DockState state{true, false, a};
            auto r = launcher::docking::dockTick(state, window, {a, b}, edges, m);
            // Whatever the extreme starting state, the away count after a tick is never negative.
            EXPECT_GE(state.awayTicks, 0);
            launcher::docking::bringUp(state, r.window, edges, m);
            // The result is unused; the call exists so that the sanitizer checks the DPI scaling
            // with each extreme value.
            launcher::docking::metricsForDpi(a);
        }
    // right() saturates: INT_MAX plus a width of INT_MAX stays INT_MAX instead of wrapping.
    EXPECT_EQ((Rect{INT_MAX, INT_MIN, INT_MAX, INT_MIN}.right()), INT_MAX);
    // bottom() likewise stays at INT_MIN when a negative height pushes it below the range.
    EXPECT_EQ((Rect{INT_MAX, INT_MIN, INT_MAX, INT_MIN}.bottom()), INT_MIN);
    // On a sane monitor every tuck is undone by the pull, at any of the three edges.
    auto edges = launcher::docking::edgesFor({0, 0, 380, 268}, kScreen, kOneScreen);
    // The cases cover the left, right and top edges, the top edge one pixel in from the left, the
    // top-right corner and a window lying past the top-left corner.
    for (Rect w : {Rect{0, 300, 380, 268}, Rect{1100, 300, 380, 268}, Rect{500, 0, 380, 268}, Rect{1, 0, 380, 268},
                   Rect{1278, 0, 380, 268}, Rect{-10, -10, 380, 268}}) {
        // Tuck followed by pull-in must always land fully back on the screen, at any edge.
        Rect back = launcher::docking::pullInFromEdge(launcher::docking::tuckAtEdge(w, edges), edges);
        EXPECT_TRUE(back.left >= 0 && back.right() <= 1280 && back.top >= 0) << w.left << "," << w.top;
    }
}

TEST(Docking, StripsAndMarginScaleWithTheDpi) {
    // At 144 DPI (150 %) the designed strips of 2 and 4 and the margin of 20 become 3, 6 and 30.
    auto m = launcher::docking::metricsForDpi(144);
    EXPECT_EQ(m.sideStrip, 3);
    EXPECT_EQ(m.topStrip, 6);
    EXPECT_EQ(m.nearMargin, 30);
    auto edges = launcher::docking::edgesFor({0, 0, 600, 400}, {0, 0, 1920, 1200}, {{0, 0, 1920, 1200}});
    // The tuck at the left leaves the 3-pixel side strip of the 600-wide window showing: 3 - 600 =
    // -597.
    EXPECT_EQ(launcher::docking::tuckAtEdge({-2, 100, 600, 400}, edges, m).left, 3 - 600);
    // A window showing only its 3-pixel strip is pulled back flush with the left edge at 0.
    EXPECT_EQ(launcher::docking::pullInFromEdge({3, 100, 600, 400}, edges, m).left, 0);
    EXPECT_EQ(launcher::docking::metricsForDpi(96).nearMargin, 20);
    // At 125 % the strips round like every other designed size: 2.5 -> 3, 5 -> 5, 25 -> 25.
    m = launcher::docking::metricsForDpi(120);
    EXPECT_EQ((std::vector<int>{m.sideStrip, m.topStrip, m.nearMargin}), (std::vector<int>{3, 5, 25}));
    m = launcher::docking::metricsForDpi(192);
    EXPECT_EQ((std::vector<int>{m.sideStrip, m.topStrip, m.nearMargin}), (std::vector<int>{4, 8, 40}));
}
