#include "app/settings_rules.h"

#include "platform/text_rules.h"

namespace settings {

Rect restoredGeometry(Rect r, std::string_view x, std::string_view y, std::string_view w, std::string_view h) {
    if (!x.empty()) r.left = text::readInteger(x);
    if (!y.empty()) r.top = text::readInteger(y);
    if (!w.empty()) r.width = text::readInteger(w);
    if (!h.empty()) r.height = text::readInteger(h);
    return r;
}

int tileSizeFromSetting(std::string_view stored, int current) {
    if (stored.empty()) return current;
    int v = text::readInteger(stored);
    return v > 0 ? v : kDefaultTileSize;
}

int captionLimitFromSetting(std::string_view stored) {
    return stored.empty() ? kDefaultCaptionLimit : text::readInteger(stored);
}

std::string iconSizeToStore(std::string_view typed) {
    return typed.empty() ? std::to_string(kDefaultTileSize) : std::string(typed);
}

}  // namespace settings
