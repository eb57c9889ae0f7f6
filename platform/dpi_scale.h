// Designed sizes are 96-DPI pixels ("at 100 %"); the screen has device pixels at its own DPI.
// One rounding everywhere: to the nearest pixel, halves away from zero (as MulDiv does), so a
// size and a position scale alike and a negative position mirrors a positive one.
#pragma once

namespace platform::dpi {

inline constexpr int kDesignDpi = 96;
// A DPI that is not positive means the designed DPI; beyond 64 times it, 64 times it.
inline constexpr int kMaxDpi = 64 * kDesignDpi;

int sane(int dpi);

// A designed 96-DPI value in device pixels at `dpi`; saturated at the int range.
int scaled(int designed, int dpi);
// A device value back in 96-DPI units: what is stored. For any DPI of 96 or more,
// unscaled(scaled(v)) == v; below 96, scaled(unscaled(d)) == d. Either way a value read, shown
// and saved again settles after one save and never drifts.
int unscaled(int device, int dpi);

// A designed box of a form (x, y, width, height) in device pixels.
template <typename Box>
Box scaledBox(const Box& b, int dpi) {
    return {scaled(b.x, dpi), scaled(b.y, dpi), scaled(b.width, dpi), scaled(b.height, dpi)};
}

}  // namespace platform::dpi
