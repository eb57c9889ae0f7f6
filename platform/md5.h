// The MD5 digest (RFC 1321) computed by the system's cryptographic provider.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform::crypto {

// The 16 digest bytes, or nothing when the provider is not available.
std::optional<std::string> md5(std::string_view bytes);

}  // namespace platform::crypto
