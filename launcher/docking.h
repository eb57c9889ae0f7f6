// The docking rules of the main window: when it slides off a screen edge leaving a thin strip,
// when it comes back, when it is raised and when it hides. Pure: the state, the mouse, the
// window's rectangle and the edges of its monitor in; the new rectangle and what to do out.
#pragma once
#include <algorithm>
#include <climits>
#include <vector>

namespace launcher::docking {

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    // Saturated at the int range; the rules themselves work on rectangles brought into range first.
    int right() const { return saturated(static_cast<long long>(left) + width); }
    int bottom() const { return saturated(static_cast<long long>(top) + height); }
    bool operator==(const Rect& o) const {
        return left == o.left && top == o.top && width == o.width && height == o.height;
    }
    bool operator!=(const Rect& o) const { return !(*this == o); }
    static int saturated(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }
};

struct Point {
    int x = 0, y = 0;
};

// The edges the window can tuck at: those of the monitor it is on. An edge that another monitor
// touches beside the window is no edge of the desktop there: tucking at it would leave the
// window showing on the neighbour, and pulling in from it would drag the window across screens.
struct Edges {
    int left = 0, top = 0, right = 0;
    bool leftOuter = true, topOuter = true, rightOuter = true;
};

// The edges for a window on `monitor`, given every monitor of the desktop (monitor among them).
// With one monitor all three edges are outer.
Edges edgesFor(const Rect& window, const Rect& monitor, const std::vector<Rect>& monitors);

// Pixel distances, in 96-DPI pixels unless scaled. Every rule brings rectangles, edges and
// distances into sane ranges (coordinates within 2^28, sizes and distances not negative) before
// any arithmetic, so numbers from the system can never overflow it.
struct Metrics {
    int sideStrip = 2;    // what stays on the screen at the left or right edge
    int topStrip = 4;     // what stays on the screen at the top edge
    int nearMargin = 20;  // how close the mouse must come to count as near
};
Metrics metricsForDpi(int dpi);

struct DockState {
    bool awayFromMouse = false;  // the last tick found the mouse away while not pinned
    bool pinnedOpen = false;     // brought up and the mouse has not come near since
    int awayTicks = 0;           // consecutive away ticks while not pinned
};

// 30 s of dock ticks 100 ms apart.
inline constexpr int kHideAfterTicks = 300;

// Back from every outer edge the window lies past (the one it is tucked at): flush with the left or
// the right edge, down to the top edge. A window past none snaps to an edge it is within a strip
// of, by the first matching rule: the left edge, the right edge, the top edge.
Rect pullInFromEdge(Rect window, const Edges& edges, const Metrics& m = {});
// First matching rule: off the left, the right or the top edge, leaving the strip. No bottom edge.
Rect tuckAtEdge(Rect window, const Edges& edges, const Metrics& m = {});

// Over: the mouse on the window (one pixel of slack at the left and top).
bool mouseOver(const Rect& window, Point mouse);
// Near: within the margin of the window's current rectangle, tucked or not.
bool mouseNear(const Rect& window, Point mouse, const Metrics& m = {});

struct TickResult {
    Rect window;        // where the window goes
    bool raise = false;  // above all normal windows without staying there
    bool hide = false;   // after the move
};
// One tick of the dock timer for a visible window.
TickResult dockTick(DockState& state, const Rect& window, Point mouse, const Edges& edges, const Metrics& m = {});

// The window made visible: pulled in from an edge and pinned. Returns where it goes.
Rect bringUp(DockState& state, const Rect& window, const Edges& edges, const Metrics& m = {});

enum class HotkeyAction { Ignore, BringUp, Hide };
// The hotkey hides the window while the mouse is near it or while it is pinned, and brings it up
// when it is hidden or the mouse has left it. Another identifier (or no registered hotkey) is ignored.
HotkeyAction hotkeyAction(int identifier, int hotkeyId, const DockState& state, bool visible);

}  // namespace launcher::docking
