// An icon location as the registry and shortcut files write it: a file and an index joined by a
// comma ("C:\x\a.dll,2", "%SystemRoot%\system32\imageres.dll,-102").
#pragma once
#include <string>
#include <string_view>

namespace icons {

struct IconLocation {
    std::string file;  // blanks trimmed; empty when the text holds no comma
    int index = 0;     // the number after the last comma (or of the whole text), truncated toward zero
};

IconLocation splitIconLocation(std::string_view text);

// A registry index counts icons from 0; icon group positions count from 1.
int positionOfIndex(int index);

}  // namespace icons
