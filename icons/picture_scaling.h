// Scaling a decoded picture to the size of its control, the same on every system: a cubic filter
// that widens when shrinking, so that every source pixel counts and a 256-pixel icon stays crisp
// at 30 pixels, worked on premultiplied alpha so that transparent pixels lend no colour.
#pragma once
#include <cstdint>
#include <vector>

#include "icons/bitmap_format.h"

namespace icons {

// The picture scaled to width x height and laid over an opaque background (0x00RRGGBB).
// Result: rows from the top, each pixel 0x00RRGGBB. Empty when a size is not positive.
std::vector<std::uint32_t> renderOver(const Pixels& picture, int width, int height, std::uint32_t background);

}  // namespace icons
