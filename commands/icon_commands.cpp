#include "commands/icon_commands.h"

#include <optional>

#include "catalogue/catalogue.h"
#include "catalogue/category_format.h"
#include "catalogue/icon_fields.h"
#include "icons/extraction.h"
#include "editors/icon_picker.h"
#include "launcher/launch.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/text_rules.h"

namespace {

constexpr const char* kDialogTitle = "图标文件";
constexpr const char* kDialogFilter =
    "文件(*.bmp;*.jpg;*.png;*.ico;*.gif;*.cur)|*.bmp;*.jpg;*.png;*.ico;*.gif;*.cur;*.exe;*.dll";

// The item's icon file. Its name is taken once, before anything reloads the item lists.
struct IconFile {
    std::string name;
    std::string path;
};

// Icon fields come from files a person can edit: the commands touch no file through a field
// that is not a plain icon file name in the data folder.
std::optional<IconFile> ownIconFile(const Catalogue& c, int tile) {
    if (!c.items.hasTile(tile)) return std::nullopt;
    const std::string& name = c.items.icons[static_cast<std::size_t>(tile - 1)];
    if (!isOwnIconFile(name)) return std::nullopt;
    return IconFile{name, c.dataDirectory() + name};
}

std::string expandedTarget(const Catalogue& c, int tile) {
    return category_format::expandRunDir(c.items.targets[static_cast<std::size_t>(tile - 1)], c.runDirectory());
}

// The folder a target lies in, with a backslash at its end; empty when the target names none.
std::string folderOfTarget(std::string_view target) {
    std::string folder = text::folderOf(target);
    if (folder.empty()) return {};
    folder.pop_back();
    return text::trimBlanks(folder) + "\\";
}

// The picker on the icon the resolver makes for a program: the resolver's file is only a source
// and goes once the picker has closed, so no extra file stays in the data folder.
void pickFromResolvedIcon(Catalogue& c, const std::string& path, const IconFile& icon) {
    const std::string made = c.makeIcon(path).iconName;
    openPicker(c.view().owner, c.dataDirectory() + made, icon.path);
    if (made != icon.name && isOwnIconFile(made)) files::deleteFile(c.dataDirectory() + made);
}

}  // namespace

std::string chooseIconFile(HWND owner, const std::string& startFolder) {
    return dialogs::chooseFile(owner, startFolder, kDialogTitle, kDialogFilter, false);
}

void changeIconFromProgram(Catalogue& catalogue, int tile) {
    const auto icon = ownIconFile(catalogue, tile);
    if (!icon) return;
    const std::string target = expandedTarget(catalogue, tile);
    if (target.empty()) return;
    HiddenWhileAsking hidden(catalogue.view());
    if (!text::endsWithIgnoringCase(target, ".exe")) return;
    pickFromResolvedIcon(catalogue, target, *icon);
    finishIconChange(catalogue, icon->name);
}

void changeIconFromIcon(Catalogue& catalogue, int tile) {
    const auto icon = ownIconFile(catalogue, tile);
    if (!icon) return;
    HiddenWhileAsking hidden(catalogue.view());
    openPicker(catalogue.view().owner, icon->path, icon->path);
    finishIconChange(catalogue, icon->name);
}

void changeIconFromFile(Catalogue& catalogue, int tile, const IconFileChooser& choose) {
    const auto icon = ownIconFile(catalogue, tile);
    if (!icon) return;
    HiddenWhileAsking hidden(catalogue.view());
    const std::string chosen = choose(catalogue.view().owner, folderOfTarget(expandedTarget(catalogue, tile)));
    if (chosen.empty()) return;
    if (text::endsWithIgnoringCase(chosen, ".ico")) {
        icons::reduceToLargestImage(chosen, icon->path);
    } else if (text::endsWithIgnoringCase(chosen, ".exe") || text::endsWithIgnoringCase(chosen, ".dll")) {
        pickFromResolvedIcon(catalogue, chosen, *icon);
    } else if (auto bytes = files::readWholeFile(chosen)) {
        // Replaced in one step: the old picture stays when the chosen file cannot be read, and
        // choosing the icon file itself loses nothing.
        files::writeFileAtomically(icon->path, *bytes);
    }
    finishIconChange(catalogue, icon->name);
}

void showIconFile(const Catalogue& catalogue, int tile) {
    if (!catalogue.items.hasTile(tile)) return;
    showInFolder(catalogue.dataDirectory() + catalogue.items.icons[static_cast<std::size_t>(tile - 1)]);
}

void refreshCachedIcon(Catalogue& catalogue, const std::string& iconName) {
    if (!catalogue.iconImageCache.contains(iconName)) return;
    catalogue.iconImageCache.replace(iconName, files::readFileOrEmpty(catalogue.dataDirectory() + iconName));
}

void finishIconChange(Catalogue& catalogue, const std::string& iconName) {
    refreshCachedIcon(catalogue, iconName);
    catalogue.loadCatalogue();
    catalogue.relayoutAll();
}
