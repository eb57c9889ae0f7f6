/*
 * Writes shortcut files for one item or for every item of a category, after asking for a
 * destination folder; cancelling that dialog ends the command with nothing written. Each shortcut
 * carries the item's name, its target expanded against the run directory, and its arguments.
 */
#include "commands/shortcut_commands.h"

#include "catalogue/catalogue.h"
#include "catalogue/category_format.h"
#include "platform/dialogs.h"
#include "shell/shortcut_writer.h"

namespace commands {

namespace {

// The shortcut starts what the item starts: its stored target made a real path again.
shell::shortcuts::ItemLink linkOf(const Context& c, const catalogue::LaunchItem& item) {
    return {item.name, catalogue::category_format::expandRunDir(item.target, c.catalogue.runDirectory()), item.arguments};
}

}  // namespace

void makeItemShortcut(const Context& c, catalogue::ItemRef at) {
    const catalogue::LaunchItem* item = c.catalogue.model().item(at);
    if (!item) return;
    const std::string folder = platform::dialogs::chooseFolder(c.owner, shell::shortcuts::kFolderPrompt);
    if (folder.empty()) return;
    shell::shortcuts::writeItemShortcut(folder, linkOf(c, *item));
}

void makeCategoryShortcuts(const Context& c, int index) {
    const catalogue::CatalogueModel& model = c.catalogue.model();
    // Categories are numbered from 1, so index 3 reads categoryNames()[2]. Out-of-range indexes
    // return before the folder is asked for.
    if (index < 1 || index > static_cast<int>(model.categoryCount())) return;
    const std::string folder = platform::dialogs::chooseFolder(c.owner, shell::shortcuts::kFolderPrompt);
    if (folder.empty()) return;
    std::vector<shell::shortcuts::ItemLink> links;
    for (const catalogue::LaunchItem& item : model.itemsOf(index)) links.push_back(linkOf(c, item));
    const std::string subFolder =
        shell::shortcuts::writeCategoryShortcuts(folder, model.categoryNames()[static_cast<std::size_t>(index - 1)], links);
    platform::dialogs::showMessage(c.owner, shell::shortcuts::kSavedTo + subFolder);
}

}  // namespace commands
