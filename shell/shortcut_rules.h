// What a shortcut file holds for a target, and where it goes: pure rules of the shortcut writer.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace shell::shortcut_rules {

// The path with ".lnk" appended unless its last four bytes already are ".lnk" in any case.
std::string withLinkSuffix(std::string_view path);

// The target without its last component, each piece followed by a backslash (C:\Tools\app.exe
// gives C:\Tools\, and D:\Music\ gives D:\). Nothing when the target has no backslash: such a
// target gets no shortcut.
std::optional<std::string> workingDirectoryOf(std::string_view target);

// The shell's rule for an extension: a dot in the last component with no blank after it.
bool hasFileExtension(std::string_view target);

// The icon location given, else the target's own first icon when it has an extension (a file),
// else the shell's folder picture.
std::string iconLocationFor(std::string_view target, std::string_view given = {});

// folder\name, with the name made a plain file name so that it stays inside the folder, and no
// doubled backslash after a drive root such as C:\ .
std::string childPath(std::string_view folder, std::string_view name);

}  // namespace shell::shortcut_rules
