/*
 * Builds the quoted Run value and matches a read value against the quoted or bare path.
 */
#include "shell/autostart_rules.h"

namespace shell::autostart_rules {

std::string runValueFor(std::string_view programPath) { return "\"" + std::string(programPath) + "\""; }

bool runValueMatches(std::string_view value, std::string_view programPath) {
    // An empty path never matches, not even an empty value.
    if (programPath.empty()) return false;
    return value == programPath || value == runValueFor(programPath);
}

}  // namespace shell::autostart_rules
