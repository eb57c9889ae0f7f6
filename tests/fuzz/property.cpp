/*
 * Holds the target registry and the failure handler, and splits input into values. Input reads
 * bytes front to back, and reads past the end give zeros.
 */
#include "tests/fuzz/property.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>

namespace fuzz {

namespace {

void abortWith(const std::string& what) {
    std::fprintf(stderr, "property failed: %s\n", what.c_str());
    std::abort();
}

FailureHandler handler = abortWith;

}  // namespace

std::vector<Target>& targets() {
    static std::vector<Target> all;
    return all;
}

// A null handler brings back the default, so handler is never null.
void setFailureHandler(FailureHandler h) { handler = h ? h : abortWith; }

void require(bool holds, const std::string& what) {
    if (!holds) handler(what);
}

std::uint8_t Input::byte() {
    if (rest_.empty()) return 0;
    const auto b = static_cast<std::uint8_t>(rest_[0]);
    rest_.remove_prefix(1);
    return b;
}

int Input::integer() {
    std::uint32_t v = 0;
    // Big-endian: bytes 01 02 03 04 give 0x01020304.
    for (int i = 0; i < 4; ++i) v = (v << 8) | byte();
    return static_cast<int>(v);
}

std::string Input::text(std::size_t longest) {
    std::size_t n = byte();
    // Above 255, a second length byte follows: bytes 01 00 give 256, before the value is cut to
    // longest and to what remains.
    if (longest > 255) n = (n << 8) | byte();
    n = std::min({n, longest, rest_.size()});
    std::string t(rest_.substr(0, n));
    rest_.remove_prefix(n);
    return t;
}

}  // namespace fuzz
