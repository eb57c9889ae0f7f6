#include "commands/shortcut_commands.h"

#include "catalogue/catalogue.h"
#include "platform/dialogs.h"
#include "shell/shortcut_writer.h"

namespace commands {

void makeItemShortcut(const Context& c, int tile) {
    const catalogue::LaunchItem* item = c.catalogue.model().item(tile);
    if (!item) return;
    const std::string folder = platform::dialogs::chooseFolder(c.owner, shell::shortcuts::kFolderPrompt);
    if (folder.empty()) return;
    shell::shortcuts::writeItemShortcut(folder, item->name, item->target, item->arguments, c.catalogue.runDirectory());
}

void makeCategoryShortcuts(const Context& c, int index) {
    const catalogue::CatalogueModel& model = c.catalogue.model();
    if (index < 1 || index > static_cast<int>(model.categoryCount())) return;
    const std::string folder = platform::dialogs::chooseFolder(c.owner, shell::shortcuts::kFolderPrompt);
    if (folder.empty()) return;
    const std::string subFolder = shell::shortcuts::writeCategoryShortcuts(
        folder, model.categoryNames()[static_cast<std::size_t>(index - 1)], model.categoryText(index), c.catalogue.runDirectory());
    platform::dialogs::showMessage(c.owner, shell::shortcuts::kSavedTo + subFolder);
}

}  // namespace commands
