#include "catalogue/item_operations.h"

#include "catalogue/catalogue.h"
#include "catalogue/category_format.h"
#include "catalogue/icon_fields.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/text_rules.h"

void addItem(Catalogue& catalogue, const std::string& path) {
    const std::string last = text::lastComponent(path);
    const ResolvedIcon icon = catalogue.makeIcon(path);
    // A name taken from a file name cannot be refused, so a separator in it is made harmless.
    std::string name = category_format::withoutSeparators(icon.keepFullName ? last : text::stemOf(last));
    std::string target = category_format::collapseRunDir(icon.isShortcut ? icon.shortcutTarget : path, catalogue.runDirectory());
    catalogue.cacheIconImage(icon.iconName);
    std::string image = catalogue.lookupIconImage(icon.iconName);
    std::lock_guard lock(catalogue.mutex());
    catalogue.items.append(std::move(name), std::move(target), icon.shortcutArguments, icon.iconName, std::move(image));
}

void addPath(Catalogue& catalogue, const std::string& path) {
    if (catalogue.openCategoryIndex == 0 || catalogue.openCategoryName.empty()) {
        dialogs::showMessage(nullptr, "请先打开一个类别！");
        return;
    }
    addItem(catalogue, path);
    catalogue.scheduleSave();
    catalogue.relayoutAll();
}

void addFileCommand(Catalogue& catalogue) {
    std::string path = dialogs::chooseFile(nullptr, "", "项目添加", "所有文件（*.*）|*.*", true);
    if (!path.empty()) addPath(catalogue, path);
}

void addFolderCommand(Catalogue& catalogue) {
    std::string path = dialogs::chooseFolder(nullptr, "项目添加");
    if (!path.empty()) addPath(catalogue, path);
}

void receiveDroppedPath(Catalogue& catalogue, const std::string& path) { addPath(catalogue, path); }

void renameItem(Catalogue& catalogue, int tile) {
    if (!catalogue.items.hasTile(tile)) return;
    const std::size_t i = static_cast<std::size_t>(tile - 1);
    auto typed = dialogs::askText(catalogue.view().owner, "修改项目标题", catalogue.items.names[i]);
    if (!typed) return;
    if (category_format::holdsSeparator(*typed)) {
        dialogs::showMessage(catalogue.view().owner, "项目名称不能包含“@#@#”、“$%$%”或“#@#@#”，也不能以“@#”、“$%”或“#@”结尾！");
        return;
    }
    {
        std::lock_guard lock(catalogue.mutex());
        catalogue.items.names[i] = *typed;
    }
    // The tile shows the new name from the next layout pass on.
    catalogue.scheduleSave();
}

void deleteItem(Catalogue& catalogue, int tile) {
    if (!catalogue.items.hasTile(tile)) return;
    const std::size_t i = static_cast<std::size_t>(tile - 1);
    const std::string icon = catalogue.items.icons[i];
    if (isOwnIconFile(icon) && files::isFile(catalogue.dataDirectory() + icon)) files::deleteFile(catalogue.dataDirectory() + icon);
    {
        std::lock_guard lock(catalogue.mutex());
        catalogue.items.erase(i);
    }
    catalogue.relayoutAll();
    catalogue.scheduleSave();
}

void viewItem(const Catalogue& catalogue, int tile) {
    if (!catalogue.items.hasTile(tile)) return;
    const std::size_t i = static_cast<std::size_t>(tile - 1);
    const ItemLists& it = catalogue.items;
    dialogs::showMessage(catalogue.view().owner, "项目内容：\r\n名称：" + it.names[i] + "\r\n地址：" + it.targets[i] +
                                                     "\r\n参数：" + it.arguments[i] + "\r\n图标：" + it.icons[i]);
}
