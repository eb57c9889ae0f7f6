#include "app/settings_rules.h"

#include <algorithm>

#include "platform/dpi_scale.h"
#include "platform/text_rules.h"

namespace app::settings {

namespace {

int position(int v) { return std::clamp(v, -kMaxWindowPosition, kMaxWindowPosition); }

// A rectangle's span on one axis, in 64 bits so that no sum of numbers from the system overflows.
struct Span {
    long long begin, size;
    long long end() const { return begin + size; }
};

long long overlap(Span a, Span b) { return std::min(a.end(), b.end()) - std::max(a.begin, b.begin); }
long long gap(Span a, Span b) { return std::max({0LL, b.begin - a.end(), a.begin - b.end()}); }

// Centred in the area when it fits, else at its start. Not against an edge: a window there
// would tuck away at once.
int placedIn(Span w, Span area) {
    if (w.size > area.size) return static_cast<int>(area.begin);
    return static_cast<int>(area.begin + (area.size - w.size) / 2);
}

// Numbers from the system are brought into range first: coordinates within 2^28, sizes within
// 2^24, so every gap stays below 2^30 and a sum of two squared gaps fits in 64 bits.
constexpr int kMaxCoordinate = 1 << 28;
constexpr int kMaxSize = 1 << 24;
Span span(int begin, int size) {
    return {std::clamp(begin, -kMaxCoordinate, kMaxCoordinate), std::clamp(size, 0, kMaxSize)};
}
Span across(const Rect& r) { return span(r.left, r.width); }
Span down(const Rect& r) { return span(r.top, r.height); }

}  // namespace

Rect restoredGeometry(Rect r, std::string_view x, std::string_view y, std::string_view w, std::string_view h) {
    if (!x.empty()) r.left = platform::text::readInteger(x);
    if (!y.empty()) r.top = platform::text::readInteger(y);
    if (!w.empty()) r.width = platform::text::readInteger(w);
    if (!h.empty()) r.height = platform::text::readInteger(h);
    return {position(r.left), position(r.top), std::clamp(r.width, kMinWindowWidth, kMaxWindowSize),
            std::clamp(r.height, kMinWindowHeight, kMaxWindowSize)};
}

Rect toDevice(const Rect& r, int d) {
    return {platform::dpi::scaled(r.left, d), platform::dpi::scaled(r.top, d), platform::dpi::scaled(r.width, d), platform::dpi::scaled(r.height, d)};
}

Rect toStored(const Rect& r, int d) {
    return {platform::dpi::unscaled(r.left, d), platform::dpi::unscaled(r.top, d), platform::dpi::unscaled(r.width, d), platform::dpi::unscaled(r.height, d)};
}

int dpiOfStoredPlace(const Rect& stored, const std::vector<Screen>& screens, int fallback) {
    for (const Screen& s : screens) {
        const Rect device = toDevice(stored, s.dpi);
        if (overlap(across(device), across(s.whole)) > 0 && overlap(down(device), down(s.whole)) > 0) return s.dpi;
    }
    return fallback;
}

int savedDpiFromSetting(std::string_view stored) {
    const int v = stored.empty() ? 0 : platform::text::readInteger(stored);
    return v > 0 ? platform::dpi::sane(v) : 0;
}

Placement placeStored(const Rect& stored, int savedDpi, const std::vector<Screen>& screens, int fallback) {
    if (savedDpi <= 0) {
        const int d = dpiOfStoredPlace(stored, screens, fallback);
        return {toDevice(stored, d), d};
    }
    const Rect saved = toDevice(stored, savedDpi);
    // The monitor the window showed most on: the one the system gave it the DPI of. On a tie, the
    // upper left one, so the order the system lists monitors in does not count.
    const Screen* on = nullptr;
    long long most = 0;
    for (const Screen& s : screens) {
        const long long x = overlap(across(saved), across(s.whole)), y = overlap(down(saved), down(s.whole));
        if (x <= 0 || y <= 0) continue;
        const long long area = x * y;
        const bool before = on && (s.whole.left < on->whole.left || (s.whole.left == on->whole.left && s.whole.top < on->whole.top));
        if (!on || area > most || (area == most && before)) {
            on = &s;
            most = area;
        }
    }
    const int d = on ? on->dpi : savedDpi;
    return {{saved.left, saved.top, platform::dpi::scaled(stored.width, d), platform::dpi::scaled(stored.height, d)}, d};
}

Rect keepOnScreen(Rect window, const std::vector<Rect>& workAreas, int strip) {
    const long long least = std::max(strip, 1);
    const Span x = across(window), y = down(window);
    for (const Rect& a : workAreas)
        if (overlap(x, across(a)) >= least && overlap(y, down(a)) >= least) return window;
    const Rect* nearest = nullptr;
    long long best = 0;
    for (const Rect& a : workAreas) {
        const long long dx = gap(x, across(a)), dy = gap(y, down(a)), d = dx * dx + dy * dy;
        if (!nearest || d < best) {
            nearest = &a;
            best = d;
        }
    }
    if (!nearest) return window;
    window.left = placedIn(x, across(*nearest));
    window.top = placedIn(y, down(*nearest));
    return window;
}

int tileSizeFromSetting(std::string_view stored, int current) {
    const int v = stored.empty() ? current : platform::text::readInteger(stored);
    return v > 0 ? std::clamp(v, kMinTileSize, kMaxTileSize) : kDefaultTileSize;
}

int captionLimitFromSetting(std::string_view stored) {
    if (stored.empty()) return kDefaultCaptionLimit;
    return std::clamp(platform::text::readInteger(stored), kNoCaptionLimit, kMaxCaptionLimit);
}

std::string iconSizeToStore(std::string_view typed) {
    return std::to_string(typed.empty() ? kDefaultTileSize : tileSizeFromSetting(typed, kDefaultTileSize));
}

std::string captionLimitToStore(std::string_view typed) {
    return typed.empty() ? std::string() : std::to_string(captionLimitFromSetting(typed));
}

}  // namespace app::settings
