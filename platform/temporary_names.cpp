#include "platform/temporary_names.h"

#include <cstdint>

namespace platform::temporary_names {

namespace {

// Takes ".<number>" off the end of `name`, where number is what std::to_wstring makes of a 32-bit
// unsigned value.
bool takeNumber(std::string_view& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view digits = name.substr(dot + 1);
    if (digits.empty() || digits.size() > 10 || (digits.size() > 1 && digits[0] == '0')) return false;
    std::uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > UINT32_MAX) return false;
    name = name.substr(0, dot);
    return true;
}

}  // namespace

bool isOwnTemporaryName(std::string_view name) {
    constexpr std::string_view kSuffix = ".tmp";
    if (name.size() <= kSuffix.size() || name.substr(name.size() - kSuffix.size()) != kSuffix) return false;
    name.remove_suffix(kSuffix.size());
    return takeNumber(name) && takeNumber(name) && !name.empty();
}

}  // namespace platform::temporary_names
