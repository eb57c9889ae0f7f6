#include "shell/shortcut_writer.h"

#include "icons/icon_location.h"
#include "platform/files.h"
#include "platform/handles.h"
#include "platform/shell_link.h"
#include "shell/shortcut_rules.h"

namespace shell::shortcuts {

// The shell's link object is what the Script Host's shortcut object drives underneath; used
// directly it writes the same file, works where the Script Host is switched off, and reports
// each property's result.
bool writeShortcut(std::string_view path, std::string_view target, std::string_view arguments,
                   std::string_view iconLocation, int windowStyle, std::string_view description) {
    const std::string file = shortcut_rules::withLinkSuffix(path);
    if (platform::files::isFile(file)) platform::files::deleteFile(file);
    std::optional<std::string> workingDirectory = shortcut_rules::workingDirectoryOf(target);
    if (!workingDirectory) return false;

    platform::win::ComScope com;
    const icons::IconLocation icon = icons::splitIconLocation(shortcut_rules::iconLocationFor(target, iconLocation));
    return platform::shell_link::write(file, {std::string(target), std::string(arguments), *workingDirectory, std::string(description),
                                    icon.file, icon.index, windowStyle});
}

bool writeItemShortcut(std::string_view folder, const ItemLink& item) {
    return writeShortcut(shortcut_rules::childPath(folder, item.name + ".lnk"), item.target, item.arguments);
}

std::string writeCategoryShortcuts(std::string_view folder, std::string_view categoryName, const std::vector<ItemLink>& items) {
    std::string subFolder = shortcut_rules::childPath(folder, categoryName);
    platform::files::createDirectory(subFolder);
    for (const ItemLink& item : items) writeShortcut(shortcut_rules::childPath(subFolder, item.name + ".lnk"), item.target);
    return subFolder;
}

}  // namespace shell::shortcuts
