// The names of the temporary files that an atomic write leaves behind when the program is killed
// in the middle of it: "<target file name>.<process id>.<counter>.tmp", both numbers decimal.
#pragma once
#include <string_view>

namespace platform::temporary_names {

// True exactly for such a name: a non-empty target name, then two 32-bit unsigned numbers written
// as decimals without leading zeros, then ".tmp" in lower case. Nothing else is ours to remove.
bool isOwnTemporaryName(std::string_view fileName);

}  // namespace platform::temporary_names
