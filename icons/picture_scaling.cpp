/*
 * Scales a decoded ARGB picture in two separable passes, rows first and then columns, using
 * precomputed Catmull-Rom taps for each destination pixel. It then lays the result over an opaque
 * background. Pixels become premultiplied float channels before filtering, and are clamped and
 * rounded back to 0x00RRGGBB at the end.
 */
#include "icons/picture_scaling.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace icons {

namespace {

using Channels = std::array<float, 4>;  // premultiplied: alpha, red, green, blue, each 0..255

// Catmull-Rom: sharp without the overshoot of a wider kernel.
float cubic(float x) {
    x = std::fabs(x);
    if (x < 1) return (1.5f * x - 2.5f) * x * x + 1;
    // Between 1 and 2 the weight goes slightly negative, e.g. cubic(1.5) = -0.0625, which sharpens
    // edges but can overshoot the 0..255 range.
    if (x < 2) return ((-0.5f * x + 2.5f) * x - 4) * x + 2;
    return 0;
}

struct Tap {
    int first = 0;
    std::vector<float> weights;
};

// For each destination pixel, the source pixels it reads and their weights (summing to 1).
std::vector<Tap> tapsFor(int from, int to) {
    const float scale = static_cast<float>(from) / static_cast<float>(to);
    // When shrinking, the kernel is stretched by the scale so that it spans every source pixel;
    // when enlarging, it keeps its natural reach of 2. Example: 256 to 32 gives scale 8 and a
    // reach of 16 source pixels on each side.
    const float widen = std::max(scale, 1.0f);
    const float support = 2 * widen;
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        // Pixel centres lie at half-integers: at scale 8, destination pixel 0 centres on source
        // position 4.0.
        const float centre = (static_cast<float>(i) + 0.5f) * scale;
        // Taps outside the picture are dropped rather than repeating the edge pixel, which would
        // weigh the border too much.
        const int lo = std::max(0, static_cast<int>(std::floor(centre - support)));
        const int hi = std::min(from - 1, static_cast<int>(std::ceil(centre + support)));
        Tap& t = taps[static_cast<std::size_t>(i)];
        t.first = lo;
        float sum = 0;
        for (int j = lo; j <= hi; ++j) {
            const float w = cubic((static_cast<float>(j) + 0.5f - centre) / widen);
            t.weights.push_back(w);
            sum += w;
        }
        // Renormalising after edge taps are dropped keeps a flat area flat up to the border.
        if (sum != 0)
            for (float& w : t.weights) w /= sum;
    }
    return taps;
}

Channels premultiplied(std::uint32_t argb) {
    const float a = static_cast<float>(argb >> 24);
    const float k = a / 255.0f;
    return {a, static_cast<float>((argb >> 16) & 0xFF) * k, static_cast<float>((argb >> 8) & 0xFF) * k,
            static_cast<float>(argb & 0xFF) * k};
}

// One pass along rows (or, with the strides swapped, along columns).
void pass(const std::vector<Channels>& in, std::vector<Channels>& out, int lines, std::size_t inStep,
          std::size_t inLineStep, const std::vector<Tap>& taps, std::size_t outStep, std::size_t outLineStep) {
    for (int line = 0; line < lines; ++line) {
        for (std::size_t i = 0; i < taps.size(); ++i) {
            Channels sum{};
            const Tap& t = taps[i];
            for (std::size_t k = 0; k < t.weights.size(); ++k) {
                const auto j = static_cast<std::size_t>(t.first) + k;
                // The two strides let one loop walk rows (step 1, line stride equal to the width)
                // or columns (step equal to the width, line stride 1).
                const Channels& c = in[static_cast<std::size_t>(line) * inLineStep + j * inStep];
                for (int ch = 0; ch < 4; ++ch) sum[ch] += c[ch] * t.weights[k];
            }
            out[static_cast<std::size_t>(line) * outLineStep + i * outStep] = sum;
        }
    }
}

}  // namespace

std::vector<std::uint32_t> renderOver(const Pixels& picture, int width, int height, std::uint32_t background) {
    if (width <= 0 || height <= 0 || picture.width <= 0 || picture.height <= 0 ||
        picture.argb.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
        return {};
    const auto sw = static_cast<std::size_t>(picture.width), sh = static_cast<std::size_t>(picture.height);
    const auto dw = static_cast<std::size_t>(width), dh = static_cast<std::size_t>(height);

    std::vector<Channels> source(sw * sh);
    std::transform(picture.argb.begin(), picture.argb.end(), source.begin(), premultiplied);
    std::vector<Channels> across(sh * dw);
    // Each of the source's rows goes from sw to dw pixels, giving sh rows of dw.
    pass(source, across, picture.height, 1, sw, tapsFor(picture.width, width), 1, dw);
    std::vector<Channels> scaled(dh * dw);
    // Each of the dw columns of that intermediate result goes from sh to dh pixels.
    pass(across, scaled, width, dw, 1, tapsFor(picture.height, height), dw, 1);

    const float back[3] = {static_cast<float>((background >> 16) & 0xFF), static_cast<float>((background >> 8) & 0xFF),
                           static_cast<float>(background & 0xFF)};
    std::vector<std::uint32_t> out(dw * dh);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Negative lobes can push alpha outside 0..255 and colour above alpha; clamping colour to
        // alpha keeps each value a valid premultiplied one.
        const float a = std::clamp(scaled[i][0], 0.0f, 255.0f);
        std::uint32_t px = 0;
        for (int ch = 0; ch < 3; ++ch) {
            // Example: alpha 128, premultiplied red 64 and background red 96 give 64 + 96 × (1 −
            // 128/255) ≈ 111.8, which rounds to 112.
            const float colour = std::clamp(scaled[i][ch + 1], 0.0f, a) + back[ch] * (1 - a / 255.0f);
            // Red, green and blue are shifted in in that order, so the top byte stays zero.
            px = (px << 8) | static_cast<std::uint32_t>(std::lround(std::clamp(colour, 0.0f, 255.0f)));
        }
        out[i] = px;
    }
    return out;
}

}  // namespace icons
