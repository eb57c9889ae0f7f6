// Registry texts, named the way the program names them: one text whose part after the last
// backslash is the value name (empty for the key's default value) and whose part before it is the key.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace platform::registry {

// The value as text; expandable strings come back with their variables expanded. A missing key
// or value reads as empty. 32-bit builds see the 32-bit view, as Windows gives it.
std::string readText(HKEY root, std::string_view keyAndValue);
// Writes the text as a string value, making the key when it is missing. False when it could not.
bool writeText(HKEY root, std::string_view keyAndValue, std::string_view text);
// Deletes the value; when there is no such value, a sub-key of that name instead. False when
// neither went (a missing key counts as not gone).
bool deleteValueOrSubKey(HKEY root, std::string_view keyAndValue);

}  // namespace platform::registry
