// The INI engine: the platform's layout ([section], key=value, CRLF, GBK, no byte-order mark),
// read and updated one key at a time as pure functions over the file's text.
#pragma once
#include <string>
#include <string_view>

namespace platform::ini {

// A value longer than this is cut, as a 10,240-byte read buffer would cut it.
constexpr std::size_t kReadLimit = 10239;

// Lines end at CR LF, LF or a CR alone. A section or key name that a line cannot hold so that it
// reads back (empty, with blanks around it or a line break, a section name with ']' or ending in a
// lead byte that would join the ']', a key with '=' or starting with '[') is refused alike by both
// functions: it reads as empty and writing it leaves the text unchanged.

// Whether a line can hold the section and key names so that they read back; both functions
// refuse the names when it cannot.
bool canHold(std::string_view section, std::string_view key);

// The value of key in section, or empty when the section or key is missing. Section and key
// names compare ASCII letters without case; blanks around names and values are dropped.
std::string readValue(std::string_view fileText, std::string_view section, std::string_view key);

// The file's text with key in section set to value. An empty value is written as "key=": the
// key stays. Every other line is kept byte for byte; a missing section is appended. A line break
// inside the value is written as a blank, so no value can reach into another line.
std::string writeValue(std::string_view fileText, std::string_view section, std::string_view key,
                       std::string_view value);

}  // namespace platform::ini
