// Names that come from outside (item captions, category names from files a person can edit)
// become file names. These rules keep such a name one plain file name, so it can never climb out
// of the folder it is put in, name a device, or lose characters to the file system.
#pragma once
#include <string>
#include <string_view>

namespace platform::file_names {

// The name made into one plain file name: the characters a file name cannot hold (\ / : * ? " < >
// | and control characters) and stray bytes that are not whole GBK characters become '_', as do
// trailing dots and blanks (the file system drops them, and "." and ".." name folders); a
// reserved device name (CON, NUL, COM1...) gets a leading '_'; the empty name becomes "_".
std::string plainFileName(std::string_view name);

// The name is already a plain file name.
bool isPlainFileName(std::string_view name);

}  // namespace platform::file_names
