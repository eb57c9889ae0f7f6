#include "commands/icon_commands.h"

#include <optional>

#include "catalogue/catalogue.h"
#include "catalogue/category_format.h"
#include "catalogue/icon_fields.h"
#include "editors/icon_picker.h"
#include "icons/extraction.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/shell_files.h"
#include "platform/text_rules.h"

namespace commands {

namespace {

constexpr const char* kDialogTitle = "图标文件";
constexpr const char* kDialogFilter =
    "文件(*.bmp;*.jpg;*.png;*.ico;*.gif;*.cur)|*.bmp;*.jpg;*.png;*.ico;*.gif;*.cur;*.exe;*.dll";

// The item's icon file. Its name is taken once, before anything reloads the item lists, with
// its bytes before the change, so that the change can be undone.
struct IconFile {
    std::string name;
    std::string path;
    std::string item;
    std::optional<std::string> before;
};

// Icon fields come from files a person can edit: the commands touch no file through a field
// that is not a plain icon file name in the data folder.
std::optional<IconFile> ownIconFile(const catalogue::Catalogue& c, catalogue::ItemRef at) {
    const catalogue::LaunchItem* item = c.model().item(at);
    if (!item || !catalogue::isOwnIconFile(item->icon)) return std::nullopt;
    const std::string path = c.dataDirectory() + item->icon;
    return IconFile{item->icon, path, item->name, platform::files::readWholeFile(path)};
}

// The new picture shown, and the change kept so that it can be undone: the file's bytes before
// and after, when they differ.
void finishRememberingChange(const Context& c, const IconFile& icon) {
    const std::optional<std::string> after = platform::files::readWholeFile(icon.path);
    if (icon.before && after && *icon.before != *after)
        c.catalogue.recordEdit(catalogue::edits::RewriteIcon{icon.name, icon.item, *icon.before, *after});
    finishIconChange(c);
}

std::string expandedTarget(const catalogue::Catalogue& c, catalogue::ItemRef at) {
    const catalogue::LaunchItem* item = c.model().item(at);
    return item ? catalogue::category_format::expandRunDir(item->target, c.runDirectory()) : std::string();
}

// The folder a target lies in, with a backslash at its end; empty when the target names none.
std::string folderOfTarget(std::string_view target) {
    std::string folder = platform::text::folderOf(target);
    if (folder.empty()) return {};
    folder.pop_back();
    return platform::text::trimBlanks(folder) + "\\";
}

// The picker on the icon the resolver makes for a program: the resolver's file is only a source
// and goes once the picker has closed, so no extra file stays in the data folder.
void pickFromResolvedIcon(const Context& c, const std::string& path, const IconFile& icon) {
    const std::string made = c.catalogue.makeIcon(path).iconName;
    editors::openPicker(c.owner, c.catalogue.dataDirectory() + made, icon.path);
    if (made != icon.name && catalogue::isOwnIconFile(made)) platform::files::deleteFile(c.catalogue.dataDirectory() + made);
}

}  // namespace

std::string chooseIconFile(HWND owner, const std::string& startFolder) {
    return platform::dialogs::chooseFile(owner, startFolder, kDialogTitle, kDialogFilter, false);
}

void changeIconFromProgram(const Context& c, catalogue::ItemRef at) {
    const auto icon = ownIconFile(c.catalogue, at);
    if (!icon) return;
    const std::string target = expandedTarget(c.catalogue, at);
    if (target.empty()) return;
    HiddenWhileAsking hidden(c);
    if (!platform::text::endsWithIgnoringCase(target, ".exe")) return;
    pickFromResolvedIcon(c, target, *icon);
    finishRememberingChange(c, *icon);
}

void changeIconFromIcon(const Context& c, catalogue::ItemRef at) {
    const auto icon = ownIconFile(c.catalogue, at);
    if (!icon) return;
    HiddenWhileAsking hidden(c);
    editors::openPicker(c.owner, icon->path, icon->path);
    finishRememberingChange(c, *icon);
}

void changeIconFromFile(const Context& c, catalogue::ItemRef at, const IconFileChooser& choose) {
    const auto icon = ownIconFile(c.catalogue, at);
    if (!icon) return;
    HiddenWhileAsking hidden(c);
    const std::string chosen = choose(c.owner, folderOfTarget(expandedTarget(c.catalogue, at)));
    if (chosen.empty()) return;
    if (platform::text::endsWithIgnoringCase(chosen, ".ico")) {
        icons::reduceToLargestImage(chosen, icon->path);
    } else if (platform::text::endsWithIgnoringCase(chosen, ".exe") || platform::text::endsWithIgnoringCase(chosen, ".dll")) {
        pickFromResolvedIcon(c, chosen, *icon);
    } else if (auto bytes = platform::files::readWholeFile(chosen)) {
        // Replaced in one step: the old picture stays when the chosen file cannot be read, and
        // choosing the icon file itself loses nothing.
        platform::files::writeFileAtomically(icon->path, *bytes);
    }
    finishRememberingChange(c, *icon);
}

void showIconFile(const Context& c, catalogue::ItemRef at) {
    if (const catalogue::LaunchItem* item = c.catalogue.model().item(at)) platform::shell_files::selectInFileManager(c.catalogue.dataDirectory() + item->icon);
}

void finishIconChange(const Context& c) { c.catalogue.load(); }

}  // namespace commands
