// Creating, renaming and deleting categories: the commands of the category menu.
#include "catalogue/catalogue.h"
#include "catalogue/category_format.h"
#include "catalogue/category_names.h"
#include "catalogue/icon_fields.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/text_rules.h"

namespace {
// The message shown whenever a typed name is refused because a category, or a file that differs
// from it only in letter case, already holds it.
constexpr const char* kNameTaken = "已存在同名类别！";
}  // namespace

// Nothing is added to the lists here: the reload finds the new file among the "*.tr2" files of the
// data folder and puts it after the names already in the stored order.
void Catalogue::createCategory(const std::string& name) {
    files::createDirectory(runDirectory_ + "\\data");
    const std::string path = categoryPath(name);
    // An existing category file is never emptied.
    if (!files::entryExists(path) && !files::writeFileAtomically(path, "")) return;
    loadCatalogue();
    if (view_.relayoutAll) view_.relayoutAll();
}

// The dialog offers the open category's name as its first text; cancelling it changes nothing.
void Catalogue::newCategory() {
    HiddenWhileAsking hidden(view_);
    auto typed = dialogs::askText(view_.owner, "类别新建名称", openCategoryName);
    if (!typed) return;
    const std::string& t = *typed;
    if (std::string problem = category_names::problemWith(t); !problem.empty()) {
        dialogs::showMessage(view_.owner, problem);
        return;
    }
    // A name that exists opens that category; a file that differs from it only in letter case
    // belongs to another category and is refused.
    if (findCategory(t) == 0) {
        // findCategory compares names exactly while the file system ignores letter case: with
        // "Games" listed, a typed "games" finds no category but does find the file, and is
        // refused.
        if (files::entryExists(categoryPath(t))) {
            dialogs::showMessage(view_.owner, kNameTaken);
            return;
        }
        createCategory(t);
    }
    // openCategoryIndex stays 0 when the file could not be created, so the last-open setting is
    // written only for a category that really opened.
    openCategory(t);
    if (openCategoryIndex != 0)
        settings_.writeSetting(kCategorySection, kLastOpenKey, categoryNames[static_cast<std::size_t>(openCategoryIndex - 1)]);
}

void Catalogue::renameCategory(int index) {
    if (index < 1 || index > static_cast<int>(categoryNames.size())) return;
    HiddenWhileAsking hidden(view_);
    const std::string old = categoryNames[static_cast<std::size_t>(index - 1)];
    auto typed = dialogs::askText(view_.owner, "修改类别名称", old);
    // Cancelling, or keeping the old text, ends the command with nothing changed.
    if (!typed || *typed == old) return;
    const std::string& t = *typed;
    if (std::string problem = category_names::problemWith(t); !problem.empty()) {
        dialogs::showMessage(view_.owner, problem);
        return;
    }
    // A rename such as "games" to "Games" finds its own file at the new path, so the file test is
    // skipped for it; an exact duplicate is still refused by findCategory.
    const bool onlyLetterCase = text::toLowerAscii(t) == text::toLowerAscii(old);
    if (findCategory(t) != 0 || (!onlyLetterCase && files::entryExists(categoryPath(t)))) {
        dialogs::showMessage(view_.owner, kNameTaken);
        return;
    }
    // Pending edits are written under the old name before the file moves, so no delayed save lands
    // at the old path afterwards.
    flushPendingSave();
    if (!files::renameFile(categoryPath(old), categoryPath(t))) return;  // nothing changes
    // A text still waiting for a retry moves to the new name, so the next retry writes the renamed
    // file.
    forgetUnsavedText(old, t);
    {
        std::lock_guard lock(mutex_);
        // Changed under the lock, which the delayed save also takes before it reads
        // openCategoryName.
        categoryNames[static_cast<std::size_t>(index - 1)] = t;
        if (openCategoryName == old) openCategoryName = t;
    }
    // The new name takes the old one's place in the stored order, so the reload keeps the category
    // where it was.
    writeCategoryOrder();
    // The reload reopens the last open category by its stored name, so it follows the rename.
    if (settings_.readSetting(kCategorySection, kLastOpenKey) == old)
        settings_.writeSetting(kCategorySection, kLastOpenKey, t);
    loadCatalogue();
    if (view_.relayoutAll) view_.relayoutAll();
}

void Catalogue::deleteCategory(int index) {
    if (index < 1 || index > static_cast<int>(categoryNames.size())) return;
    HiddenWhileAsking hidden(view_);
    const std::string name = categoryNames[static_cast<std::size_t>(index - 1)];
    if (dialogs::askYesNo(view_.owner, "是否删除该类别？" + name, "询问")) {
        flushPendingSave();
        // The icons come from the text in memory, which after flushPendingSave holds every saved
        // change of this category, open or not.
        for (const auto& r : category_format::parseCategoryText(categoryTexts[static_cast<std::size_t>(index - 1)])) {
            if (isOwnIconFile(r.icon) && files::isFile(dataDirectory_ + r.icon)) files::deleteFile(dataDirectory_ + r.icon);
        }
        files::deleteFile(categoryPath(name));
        // Dropping the waiting text keeps a later retry from writing the deleted file again.
        forgetUnsavedText(name);
        {
            std::lock_guard lock(mutex_);
            categoryNames.erase(categoryNames.begin() + (index - 1));
            categoryTexts.erase(categoryTexts.begin() + (index - 1));
            // A deleted open category is closed, so no later save can bring its file back.
            if (openCategoryIndex == index) {
                openCategoryIndex = 0;
                openCategoryName.clear();
                items.clear();
            } else if (openCategoryIndex > index) {
                --openCategoryIndex;
            }
        }
        writeCategoryOrder();
    }
    // The reload and relayout run whether the deletion was confirmed or not.
    loadCatalogue();
    if (view_.relayoutAll) view_.relayoutAll();
}
