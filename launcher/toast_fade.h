// How the toast fades: its level drops by a step every tick and becomes the window's opacity.
#pragma once

namespace launcher::toast {

inline constexpr int kFullLevel = 100;   // percent, at every new toast
inline constexpr int kLevelStep = 10;    // per tick
inline constexpr int kTickMilliseconds = 50;

struct FadeStep {
    int level;      // the level after this tick
    int alpha;      // the opacity it gives, 0 to 255
    bool finished;  // the toast is gone: hide it and stop the ticks
};

// The tick that follows `level`.
FadeStep fadeStep(int level);

}  // namespace launcher::toast
