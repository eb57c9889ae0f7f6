/*
 * Turns item commands into catalogue calls: adding a path to the open category, renaming,
 * removing, showing an item's fields, and starting or revealing its target. Each command that
 * takes an item reference looks it up in the catalogue's model first and does nothing when no item
 * is found. Targets are held in stored form and expanded against the run directory before any use
 * on disk.
 */
#include "commands/item_commands.h"

#include "catalogue/catalogue.h"
#include "catalogue/category_format.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/shell_files.h"
#include "platform/text_rules.h"

namespace commands {

namespace {
constexpr const char* kNoOpenCategory = "请先打开一个类别！";
constexpr const char* kBadItemName = "项目名称不能包含“@#@#”、“$%$%”或“#@#@#”，也不能以“@#”、“$%”或“#@”结尾！";
}  // namespace

void addPath(const Context& c, const std::string& path) {
    // Without an open category the path is refused with a message and nothing is added.
    if (!c.catalogue.model().hasOpenCategory()) {
        platform::dialogs::showMessage(nullptr, kNoOpenCategory);
        return;
    }
    c.catalogue.addItem(c.catalogue.itemFromPath(path));
}

void addFiles(const Context& c) {
    const std::string path = platform::dialogs::chooseFile(nullptr, "", "项目添加", "所有文件（*.*）|*.*", true);
    if (!path.empty()) addPath(c, path);
}

void addFolder(const Context& c) {
    const std::string path = platform::dialogs::chooseFolder(nullptr, "项目添加");
    if (!path.empty()) addPath(c, path);
}

void renameItem(const Context& c, catalogue::ItemRef at) {
    const catalogue::LaunchItem* item = c.catalogue.model().item(at);
    if (!item) return;
    auto typed = platform::dialogs::askText(c.owner, "修改项目标题", item->name);
    if (!typed) return;
    // The name is refused, and the item keeps its old one, when it holds any of the separator
    // sequences the category format relies on.
    if (catalogue::category_format::holdsSeparator(*typed)) {
        platform::dialogs::showMessage(c.owner, kBadItemName);
        return;
    }
    c.catalogue.renameItem(at, *typed);
}

void deleteItem(const Context& c, catalogue::ItemRef at) { c.catalogue.removeItem(at); }

void viewItem(const Context& c, catalogue::ItemRef at) {
    const catalogue::LaunchItem* i = c.catalogue.model().item(at);
    if (!i) return;
    platform::dialogs::showMessage(c.owner, "项目内容：\r\n名称：" + i->name + "\r\n地址：" + i->target + "\r\n参数：" + i->arguments +
                                      "\r\n图标：" + i->icon);
}

// The existence test runs on the expanded path, so a target stored relative to the run directory
// is checked where it really lies. The toast is optional and skipped when the context has none.
bool start(const Context& c, const std::string& storedTarget, const std::string& arguments) {
    const std::string target = catalogue::category_format::expandRunDir(storedTarget, c.catalogue.runDirectory());
    if (!platform::files::entryExists(target)) {
        if (c.toast) c.toast("文件失效");
        return false;
    }
    platform::shell_files::open(target, arguments, platform::text::folderOf(target));
    return true;
}

bool openItem(const Context& c, catalogue::ItemRef at) {
    const catalogue::LaunchItem* i = c.catalogue.model().item(at);
    // A missing item gives false without reaching start.
    return i && start(c, i->target, i->arguments);
}

void openItemFolder(const Context& c, catalogue::ItemRef at) {
    if (const catalogue::LaunchItem* i = c.catalogue.model().item(at))
        platform::shell_files::selectInFileManager(catalogue::category_format::expandRunDir(i->target, c.catalogue.runDirectory()));
}

}  // namespace commands
