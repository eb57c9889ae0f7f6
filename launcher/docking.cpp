#include "launcher/docking.h"

#include "platform/dpi_scale.h"

namespace launcher::docking {

namespace {

// With these bounds, sums such as a coordinate plus a size (2^28 + 2^24) stay far inside the int
// range.
constexpr int kMaxCoordinate = 1 << 28;
constexpr int kMaxSize = 1 << 24;
constexpr int kMaxDistance = 1 << 16;

int coordinate(int v) { return std::clamp(v, -kMaxCoordinate, kMaxCoordinate); }

Rect sane(Rect r) {
    return {coordinate(r.left), coordinate(r.top), std::clamp(r.width, 0, kMaxSize), std::clamp(r.height, 0, kMaxSize)};
}

Edges sane(Edges e) {
    e.left = coordinate(e.left);
    e.top = coordinate(e.top);
    e.right = coordinate(e.right);
    return e;
}

Metrics sane(Metrics m) {
    return {std::clamp(m.sideStrip, 0, kMaxDistance), std::clamp(m.topStrip, 0, kMaxDistance),
            std::clamp(m.nearMargin, 0, kMaxDistance)};
}

// Whether some monitor covers the column x for any row the window spans.
bool columnCovered(const std::vector<Rect>& monitors, int x, const Rect& window) {
    for (const Rect& m : monitors)
        if (m.left <= x && x < m.right() && m.top < window.bottom() && window.top < m.bottom()) return true;
    return false;
}

// Whether some monitor covers the row y for any column the window spans.
bool rowCovered(const std::vector<Rect>& monitors, int y, const Rect& window) {
    for (const Rect& m : monitors)
        if (m.top <= y && y < m.bottom() && m.left < window.right() && window.left < m.right()) return true;
    return false;
}

}  // namespace

Edges edgesFor(const Rect& windowRect, const Rect& monitorRect, const std::vector<Rect>& all) {
    const Rect window = sane(windowRect), monitor = sane(monitorRect);
    std::vector<Rect> monitors;
    monitors.reserve(all.size());
    for (const Rect& m : all) monitors.push_back(sane(m));
    Edges e;
    e.left = monitor.left;
    e.top = monitor.top;
    e.right = monitor.right();
    // Probes the column just left of the monitor and the column at right(), one past its last
    // pixel; any monitor covering either one makes that edge inner.
    e.leftOuter = !columnCovered(monitors, monitor.left - 1, window);
    e.rightOuter = !columnCovered(monitors, monitor.right(), window);
    e.topOuter = !rowCovered(monitors, monitor.top - 1, window);
    return e;
}

Metrics metricsForDpi(int d) {
    const Metrics base;
    return {platform::dpi::scaled(base.sideStrip, d), platform::dpi::scaled(base.topStrip, d), platform::dpi::scaled(base.nearMargin, d)};
}

Rect pullInFromEdge(Rect window, const Edges& edges, const Metrics& metrics) {
    Rect w = sane(window);
    const Edges e = sane(edges);
    const Metrics m = sane(metrics);
    // Pulled back from the edge it lies past: a window tucked at the top whose left edge is a
    // pixel or two right of the monitor's must come down, not only move left.
    const bool pastLeft = e.leftOuter && w.left < e.left;
    const bool pastRight = e.rightOuter && w.right() > e.right;
    const bool pastTop = e.topOuter && w.top < e.top;
    if (pastLeft || pastRight || pastTop) {
        // Left takes precedence when both hold, as for a window wider than its monitor.
        if (pastLeft) w.left = e.left;
        else if (pastRight) w.left = e.right - w.width;
        if (pastTop) w.top = e.top;
        return w;
    }
    // Example with sideStrip 2 and the monitor's left edge at 0: a window at left 1 snaps to 0,
    // while one at left 3 stays put.
    if (e.leftOuter && w.left <= e.left + m.sideStrip) w.left = e.left;
    else if (e.rightOuter && w.left >= e.right - m.sideStrip) w.left = e.right - w.width;
    else if (e.topOuter && w.top <= e.top + m.topStrip) w.top = e.top;
    return w;
}

Rect tuckAtEdge(Rect window, const Edges& edges, const Metrics& metrics) {
    Rect w = sane(window);
    const Edges e = sane(edges);
    const Metrics m = sane(metrics);
    // Example with width 300 and sideStrip 2: left becomes -298, so only columns 0 and 1 remain on
    // the screen.
    if (e.leftOuter && w.left <= e.left) w.left = e.left + m.sideStrip - w.width;
    else if (e.rightOuter && w.right() >= e.right) w.left = e.right - m.sideStrip;
    else if (e.topOuter && w.top <= e.top) w.top = e.top + m.topStrip - w.height;
    return w;
}

bool mouseOver(const Rect& window, Point p) {
    const Rect w = sane(window);
    // Both ends are inclusive: a window at left 0 and width 10 counts x from -1 through 10.
    return w.left - 1 <= p.x && p.x <= w.right() && w.top - 1 <= p.y && p.y <= w.bottom();
}

bool mouseNear(const Rect& window, Point p, const Metrics& metrics) {
    const Rect w = sane(window);
    const Metrics m = sane(metrics);
    return w.left - m.nearMargin <= p.x && p.x <= w.right() + m.nearMargin && w.top - m.nearMargin <= p.y &&
           p.y <= w.bottom() + m.nearMargin;
}

TickResult dockTick(DockState& state, const Rect& window, Point mouse, const Edges& edges, const Metrics& m) {
    TickResult r;
    r.window = window;
    // A count passed in out of range is brought back, so the hide always comes within
    // kHideAfterTicks ticks.
    state.awayTicks = std::clamp(state.awayTicks, 0, kHideAfterTicks - 1);
    // Raised on every tick the mouse is off it, so that a window opened meanwhile never covers it.
    r.raise = !mouseOver(window, mouse);
    if (mouseNear(window, mouse, m)) {
        r.window = pullInFromEdge(window, edges, m);
        // Resetting clears pinnedOpen and the away count, so the next departure starts a fresh
        // countdown.
        state = DockState{};
        return r;
    }
    // A pinned window is neither tucked nor counted toward hiding until the mouse has come near
    // once.
    if (state.pinnedOpen) return r;
    r.window = tuckAtEdge(window, edges, m);
    state.awayFromMouse = true;
    // The hide comes on the 300th consecutive away tick; the count restarts at 0 for the next time
    // the window is shown.
    if (++state.awayTicks >= kHideAfterTicks) {
        state.awayTicks = 0;
        r.hide = true;
    }
    return r;
}

Rect bringUp(DockState& state, const Rect& window, const Edges& edges, const Metrics& m) {
    state.awayFromMouse = false;
    state.pinnedOpen = true;
    return pullInFromEdge(window, edges, m);
}

HotkeyAction hotkeyAction(int identifier, int hotkeyId, const DockState& state, bool visible) {
    // A hotkeyId of 0 means no hotkey is registered, so even an identifier of 0 is ignored.
    if (hotkeyId == 0 || identifier != hotkeyId) return HotkeyAction::Ignore;
    // A window the mouse has left is brought up even while it is still visible, for example when
    // it is tucked at an edge.
    if (state.awayFromMouse) return HotkeyAction::BringUp;
    return visible ? HotkeyAction::Hide : HotkeyAction::BringUp;
}

}  // namespace launcher::docking
