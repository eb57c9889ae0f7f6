/*
 * Carries out the commands that create, rename and delete a category. Each one keeps the main
 * window hidden while its box is open, checks the typed name against the category name rules and
 * against existing categories and files, and then calls the Catalogue.
 */
#include "commands/category_commands.h"

#include "catalogue/catalogue.h"
#include "catalogue/category_names.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/text_rules.h"

namespace commands {

namespace {

constexpr const char* kNameTaken = "已存在同名类别！";

// Category indexes count from 1.
bool inRange(const Context& c, int index) {
    return index >= 1 && index <= static_cast<int>(c.catalogue.model().categoryCount());
}

// The typed name when it can name a category; else the box that says why not, and nothing.
std::optional<std::string> usableName(const Context& c, std::optional<std::string> typed) {
    if (!typed) return std::nullopt;
    // A non-empty problem text is the reason the name is refused; it is shown, and the command
    // ends.
    if (std::string problem = catalogue::category_names::problemWith(*typed); !problem.empty()) {
        platform::dialogs::showMessage(c.owner, problem);
        return std::nullopt;
    }
    return typed;
}

}  // namespace

void newCategory(const Context& c) {
    HiddenWhileAsking hidden(c);
    catalogue::Catalogue& catalogue = c.catalogue;
    const auto name = usableName(c, platform::dialogs::askText(c.owner, "类别新建名称", catalogue.model().openName()));
    if (!name) return;
    // A name that exists opens that category; a file that differs from it only in letter case
    // belongs to another category and is refused.
    if (catalogue.model().findCategory(*name) == 0) {
        // There is no category by this name, but an entry exists at its path, which belongs to
        // another category.
        if (platform::files::entryExists(catalogue.categoryPath(*name))) {
            platform::dialogs::showMessage(c.owner, kNameTaken);
            return;
        }
        catalogue.createCategory(*name);
    }
    // The name is looked up again so that a newly created category opens by its new index.
    catalogue.openCategory(catalogue.model().findCategory(*name));
}

void renameCategory(const Context& c, int index) {
    if (!inRange(c, index)) return;
    HiddenWhileAsking hidden(c);
    catalogue::Catalogue& catalogue = c.catalogue;
    const std::string old = catalogue.model().categoryNames()[static_cast<std::size_t>(index - 1)];
    auto typed = platform::dialogs::askText(c.owner, "修改类别名称", old);
    // A cancelled box or an unchanged name ends the command before any rule is checked.
    if (!typed || *typed == old) return;
    const auto name = usableName(c, std::move(typed));
    if (!name) return;
    // When only the letter case changes, the entry at the new path is the category's own file, so
    // the file check is skipped.
    const bool onlyLetterCase = platform::text::toLowerAscii(*name) == platform::text::toLowerAscii(old);
    if (catalogue.model().findCategory(*name) != 0 || (!onlyLetterCase && platform::files::entryExists(catalogue.categoryPath(*name)))) {
        platform::dialogs::showMessage(c.owner, kNameTaken);
        return;
    }
    catalogue.renameCategory(index, *name);
}

void deleteCategory(const Context& c, int index) {
    if (!inRange(c, index)) return;
    HiddenWhileAsking hidden(c);
    const std::string name = c.catalogue.model().categoryNames()[static_cast<std::size_t>(index - 1)];
    // A "no" answer reads the catalogue again, and a "yes" answer removes the category.
    if (platform::dialogs::askYesNo(c.owner, "是否删除该类别？" + name, "询问")) c.catalogue.removeCategory(index);
    else c.catalogue.load();
}

}  // namespace commands
