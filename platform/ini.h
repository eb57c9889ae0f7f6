// The INI engine: the platform's layout ([section], key=value, CRLF, GBK, no byte-order mark),
// read and updated one key at a time as pure functions over the file's text.
#pragma once
#include <string>
#include <string_view>

namespace ini {

// A value longer than this is cut, as a 10,240-byte read buffer would cut it.
constexpr std::size_t kReadLimit = 10239;

// The value of key in section, or empty when the section or key is missing. Section and key
// names compare ASCII letters without case; blanks around names and values are dropped.
std::string readValue(std::string_view fileText, std::string_view section, std::string_view key);

// The file's text with key in section set to value. An empty value is written as "key=": the
// key stays. Every other line is kept byte for byte; a missing section is appended.
std::string writeValue(std::string_view fileText, std::string_view section, std::string_view key,
                       std::string_view value);

}  // namespace ini
