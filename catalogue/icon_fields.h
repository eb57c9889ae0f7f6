// Icon fields come from files a person can edit; only a plain icon file name inside the data
// folder may be written or deleted through one, never a category file or the settings file.
#pragma once
#include <string_view>

namespace catalogue {

// A plain file name (no folder part, no drive, not "." or "..") ending in ".ico" or ".bmp".
bool isOwnIconFile(std::string_view iconField);

}  // namespace catalogue
