#include "platform/temporary_names.h"

namespace {
bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}
}  // namespace

bool isOwnTemporaryName(std::string_view name) {
    constexpr std::string_view kSuffix = ".tmp";
    if (name.size() <= kSuffix.size() || name.substr(name.size() - kSuffix.size()) != kSuffix) return false;
    name.remove_suffix(kSuffix.size());
    for (int field = 0; field < 2; ++field) {
        const std::size_t dot = name.rfind('.');
        if (dot == std::string_view::npos || !allDigits(name.substr(dot + 1))) return false;
        name = name.substr(0, dot);
    }
    return !name.empty();
}
