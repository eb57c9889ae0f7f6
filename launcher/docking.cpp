#include "launcher/docking.h"

namespace docking {

namespace {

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

Edges edgesFor(const Rect& window, const Rect& monitor, const std::vector<Rect>& monitors) {
    Edges e;
    e.left = monitor.left;
    e.top = monitor.top;
    e.right = monitor.right();
    e.leftOuter = !columnCovered(monitors, monitor.left - 1, window);
    e.rightOuter = !columnCovered(monitors, monitor.right(), window);
    e.topOuter = !rowCovered(monitors, monitor.top - 1, window);
    return e;
}

Metrics metricsForDpi(int dpi) {
    if (dpi <= 0) dpi = 96;
    Metrics base;
    return {base.sideStrip * dpi / 96, base.topStrip * dpi / 96, base.nearMargin * dpi / 96};
}

Rect pullInFromEdge(Rect w, const Edges& e, const Metrics& m) {
    if (e.leftOuter && w.left <= e.left + m.sideStrip) w.left = e.left;
    else if (e.rightOuter && w.left >= e.right - m.sideStrip) w.left = e.right - w.width;
    else if (e.topOuter && w.top <= e.top + m.topStrip) w.top = e.top;
    return w;
}

Rect tuckAtEdge(Rect w, const Edges& e, const Metrics& m) {
    if (e.leftOuter && w.left <= e.left) w.left = e.left + m.sideStrip - w.width;
    else if (e.rightOuter && w.right() >= e.right) w.left = e.right - m.sideStrip;
    else if (e.topOuter && w.top <= e.top) w.top = e.top + m.topStrip - w.height;
    return w;
}

bool mouseOver(const Rect& w, Point p) {
    return w.left - 1 <= p.x && p.x <= w.right() && w.top - 1 <= p.y && p.y <= w.bottom();
}

bool mouseNear(const Rect& w, Point p, const Metrics& m) {
    return w.left - m.nearMargin <= p.x && p.x <= w.right() + m.nearMargin && w.top - m.nearMargin <= p.y &&
           p.y <= w.bottom() + m.nearMargin;
}

TickResult dockTick(DockState& state, const Rect& window, Point mouse, const Edges& edges, const Metrics& m) {
    TickResult r;
    r.window = window;
    // Raised on every tick the mouse is off it, so that a window opened meanwhile never covers it.
    r.raise = !mouseOver(window, mouse);
    if (mouseNear(window, mouse, m)) {
        r.window = pullInFromEdge(window, edges, m);
        state = DockState{};
        return r;
    }
    if (state.pinnedOpen) return r;
    r.window = tuckAtEdge(window, edges, m);
    state.awayFromMouse = true;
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
    if (hotkeyId == 0 || identifier != hotkeyId) return HotkeyAction::Ignore;
    if (state.awayFromMouse) return HotkeyAction::BringUp;
    return visible ? HotkeyAction::Hide : HotkeyAction::BringUp;
}

}  // namespace docking
