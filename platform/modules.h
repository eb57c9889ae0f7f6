// Modules and picture files opened by GBK path, for the pictures inside them.
#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <string_view>

#include "platform/handles.h"

namespace platform::modules {

// A program, library or icon library loaded as data only, for its resources; empty when it cannot be.
win::UniqueLibrary loadAsData(std::string_view path);

// The system's icon extraction on a file: the icon at `index` (0 and up: its position; below 0:
// the resource of identifier -index). Null for none, 1 for a file that is no module or icon file;
// the caller destroys any other.
HICON extractIcon(std::string_view file, int index);

// A picture file opened by GDI+ (which must have been started), or null. The caller disposes it.
Gdiplus::GpImage* openImageFile(std::string_view path);

}  // namespace platform::modules
