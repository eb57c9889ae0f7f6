// Icon files from modules and icon files: one icon group copied out whole, and an icon file
// reduced to its largest image.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace icons {

// Writes the icon group at `position` (counted from 1; lower counts as 1) of a module (a path
// ending in exe, dll or icl) or of an icon file (ico; its images are its only group) as a
// complete icon file at iconPath, replacing it. Writes nothing when there is no such group.
void extractIconGroup(std::string_view modulePath, int position, std::string_view iconPath);
// The same group as the bytes of an icon file; nothing when there is no such group.
std::optional<std::string> iconGroupBytes(std::string_view modulePath, int position);
// The same from a module already loaded (the program's own: GetModuleHandleW(nullptr)).
std::optional<std::string> moduleIconGroupBytes(HMODULE module, int position);

// Rewrites outputPath to hold only the largest image of the icon file at inputPath (the one with
// the most bytes). Leaves outputPath untouched when there is nothing to take.
void reduceToLargestImage(std::string_view inputPath, std::string_view outputPath);
// What reducing a file of these bytes in place leaves in it.
std::string reducedIcon(std::string bytes);

}  // namespace icons
