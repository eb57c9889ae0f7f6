// Reading a shortcut file through the shell's link interface. COM must be initialised on the
// calling thread (apartment-threaded, as the window thread has it).
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform::shell_link {

struct LinkFields {
    std::string target;        // empty for a shortcut to a place outside the file system
    std::string arguments;
    std::string iconLocation;  // the icon file and index as "%s,%d": ",0" when the shortcut names none
};

// Nothing when the file cannot be read as a shortcut.
std::optional<LinkFields> read(std::string_view path);

struct NewLink {
    std::string target, arguments, workingDirectory, description;
    std::string iconFile;
    int iconIndex = 0;
    int showCommand = 0;
};
// Writes the shortcut file, replacing one that is there. False when no link object could be made
// or it took no target; the save itself is attempted and not checked.
bool write(std::string_view path, const NewLink& link);

}  // namespace platform::shell_link
