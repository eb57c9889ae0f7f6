/*
 * String rules for shortcut files: the .lnk suffix, the working directory, the extension test, the
 * icon location and the child path, all worked on byte strings without touching the file system.
 */
#include "shell/shortcut_rules.h"

#include <vector>

#include "platform/file_names.h"
#include "platform/text_rules.h"

namespace shell::shortcut_rules {

std::string withLinkSuffix(std::string_view path) {
    std::string out(path);
    if (!platform::text::endsWithIgnoringCase(path, ".lnk")) out += ".lnk";
    return out;
}

std::optional<std::string> workingDirectoryOf(std::string_view target) {
    std::vector<std::string> pieces = platform::text::splitAt(target, "\\");
    // Two pieces need at least one backslash. Every piece but the last is kept with its backslash,
    // so C:\Tools\app.exe gives C:\Tools\.
    if (pieces.size() < 2) return std::nullopt;
    std::string folder;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) folder += pieces[i] + "\\";
    return folder;
}

bool hasFileExtension(std::string_view target) {
    bool dot = false;
    // Steps by whole characters, so a trail byte of a multi-byte character is never taken for a
    // dot, backslash or blank. A later backslash or blank clears an earlier dot: C:\my.dir\run
    // gives false.
    for (std::size_t i = 0; i < target.size(); i += platform::text::characterLength(target, i)) {
        if (target[i] == '\\' || target[i] == ' ') dot = false;
        else if (target[i] == '.') dot = true;
    }
    return dot;
}

std::string iconLocationFor(std::string_view target, std::string_view given) {
    if (!given.empty()) return std::string(given);
    if (hasFileExtension(target)) return std::string(target) + ",0";
    return "SHELL32.dll,4";
}

std::string childPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    // A backslash is added only when folderOf gives less than the whole path, so a folder that
    // already ends as one, such as C:\, gets none.
    if (platform::text::folderOf(path).size() != path.size()) path += '\\';
    return path + platform::file_names::plainFileName(name);
}

}  // namespace shell::shortcut_rules
