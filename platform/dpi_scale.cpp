#include "platform/dpi_scale.h"

#include <algorithm>
#include <climits>

namespace platform::dpi {

namespace {

// value * numerator / denominator rounded to the nearest, halves away from zero. The operands
// stay within 2^31 * 2^13, far inside 64 bits.
int mulDiv(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    const long long q = product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
    return static_cast<int>(std::clamp<long long>(q, INT_MIN, INT_MAX));
}

}  // namespace

int sane(int d) { return d <= 0 ? kDesignDpi : std::min(d, kMaxDpi); }

int scaled(int designed, int d) { return mulDiv(designed, sane(d), kDesignDpi); }

int unscaled(int device, int d) { return mulDiv(device, kDesignDpi, sane(d)); }

}  // namespace platform::dpi
