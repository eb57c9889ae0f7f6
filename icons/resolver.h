// The icon resolver: makes an icon file in the data folder for a path and names it.
#pragma once
#include <string>
#include <string_view>

namespace icons {

struct ResolvedIcon {
    std::string iconName;        // file name relative to the data folder; never empty
    bool keepFullName = false;   // the folder branch was taken: the item is named by its whole file name
    bool isShortcut = false;     // the path's extension is "lnk"
    std::string shortcutTarget;  // for a shortcut: its target path and arguments
    std::string shortcutArguments;
};

// path is a real path (the run-directory token already expanded); dataDirectory ends with a backslash.
ResolvedIcon resolveIcon(std::string_view path, std::string_view dataDirectory);

}  // namespace icons
