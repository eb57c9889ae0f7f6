/*
 * Carries out the item commands on the open category and wraps the platform's file and folder
 * pickers. Each command works from a path or a one-based tile number. It shows a message and
 * returns when it cannot act. Otherwise it changes the catalogue's item lists under the
 * catalogue's mutex and schedules a save. Adding and deleting also lay the window out again.
 */
#include "catalogue/item_operations.h"

#include <commdlg.h>
#include <shlobj.h>

#include "catalogue/catalogue.h"
#include "catalogue/category_format.h"
#include "catalogue/icon_fields.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/text_rules.h"

void addItem(Catalogue& catalogue, const std::string& path) {
    const std::string last = text::lastComponent(path);
    // The item's name is the path's last component: the whole of it when the resolved icon asks to
    // keep the full name, else its stem.
    const ResolvedIcon icon = catalogue.makeIcon(path);
    // A name taken from a file name cannot be refused, so a separator in it is made harmless.
    std::string name = category_format::withoutSeparators(icon.keepFullName ? last : text::stemOf(last));
    // A shortcut is stored by its target together with the shortcut's arguments, and the target is
    // collapsed against the run directory into the stored form.
    std::string target = category_format::collapseRunDir(icon.isShortcut ? icon.shortcutTarget : path, catalogue.runDirectory());
    // The icon image is cached and looked up before the lock is taken, so only the append itself
    // runs under the catalogue's mutex.
    catalogue.cacheIconImage(icon.iconName);
    std::string image = catalogue.lookupIconImage(icon.iconName);
    std::lock_guard lock(catalogue.mutex());
    catalogue.items.append(std::move(name), std::move(target), icon.shortcutArguments, icon.iconName, std::move(image));
}

void addPath(Catalogue& catalogue, const std::string& path) {
    // An index of 0 and an empty name each count as no open category; the message then has no
    // owner window.
    if (catalogue.openCategoryIndex == 0 || catalogue.openCategoryName.empty()) {
        dialogs::showMessage(nullptr, "请先打开一个类别！");
        return;
    }
    addItem(catalogue, path);
    catalogue.scheduleSave();
    catalogue.relayoutAll();
}

void addFileCommand(Catalogue& catalogue) {
    std::string path = chooseFile(nullptr, "", "项目添加", "所有文件（*.*）|*.*", true);
    if (!path.empty()) addPath(catalogue, path);
}

void addFolderCommand(Catalogue& catalogue) {
    std::string path = chooseFolder(nullptr, "项目添加");
    if (!path.empty()) addPath(catalogue, path);
}

void receiveDroppedPath(Catalogue& catalogue, const std::string& path) { addPath(catalogue, path); }

void renameItem(Catalogue& catalogue, int tile) {
    if (!catalogue.items.hasTile(tile)) return;
    // Tile 1 is index 0; hasTile has already turned away numbers outside the list.
    const std::size_t i = static_cast<std::size_t>(tile - 1);
    auto typed = dialogs::askText(catalogue.view().owner, "修改项目标题", catalogue.items.names[i]);
    // A cancelled dialog leaves the name as it was.
    if (!typed) return;
    // A typed name holding a separator is refused with a message rather than altered as addItem
    // alters file names, so the person can type another.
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
    // The icon name is copied before the item is erased. Its file is deleted only when the field
    // passes isOwnIconFile and names an existing file in the data folder, so a field with a folder
    // part never reaches deleteFile.
    const std::string icon = catalogue.items.icons[i];
    if (isOwnIconFile(icon) && files::isFile(catalogue.dataDirectory() + icon)) files::deleteFile(catalogue.dataDirectory() + icon);
    {
        std::lock_guard lock(catalogue.mutex());
        catalogue.items.erase(i);
    }
    // Unlike renameItem, the window is laid out again at once after the erase.
    catalogue.relayoutAll();
    catalogue.scheduleSave();
}

void viewItem(const Catalogue& catalogue, int tile) {
    if (!catalogue.items.hasTile(tile)) return;
    const std::size_t i = static_cast<std::size_t>(tile - 1);
    const ItemLists& it = catalogue.items;
    // The fields are joined with CRLF breaks for the message box; nothing is changed.
    dialogs::showMessage(catalogue.view().owner, "项目内容：\r\n名称：" + it.names[i] + "\r\n地址：" + it.targets[i] +
                                                     "\r\n参数：" + it.arguments[i] + "\r\n图标：" + it.icons[i]);
}

std::string chooseFile(HWND owner, std::string_view startFolder, std::string_view title, std::string_view filter,
                       bool keepDirectory) {
    // The platform wants each description and pattern followed by a zero, the last by two.
    std::wstring filters;
    // With an empty filter every file is offered. For example, "Icons|*.ico" becomes
    // "Icons\0*.ico\0" in this loop and gets its closing zero on the next line.
    for (const std::string& piece : text::splitAt(filter.empty() ? "所有文件(*.*)|*.*" : filter, "|"))
        filters += gbk::widen(piece) + L'\0';
    filters += L'\0';
    // An empty start folder or title falls back to the current directory or "打开文件".
    const std::wstring start = gbk::widen(startFolder.empty() ? files::currentDirectory() : std::string(startFolder));
    const std::wstring caption = gbk::widen(title.empty() ? "打开文件" : title);
    std::wstring file(32768, L'\0');  // long paths too, not only 512 bytes
    // Receives the chosen file's name without its folder; the function never returns it.
    std::wstring fileTitle(MAX_PATH, L'\0');
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filters.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrFileTitle = fileTitle.data();
    ofn.nMaxFileTitle = static_cast<DWORD>(fileTitle.size());
    ofn.lpstrInitialDir = start.c_str();
    ofn.lpstrTitle = caption.c_str();
    // The dialog can move the process's current directory, so the directory is read first and put
    // back afterwards when keepDirectory is false; addFileCommand passes true.
    const std::string before = files::currentDirectory();
    const bool chosen = GetOpenFileNameW(&ofn) != FALSE;
    if (!keepDirectory) files::setCurrentDirectory(before);
    // A cancel or a failure gives an empty string, which the callers take as nothing chosen.
    if (!chosen) return {};
    // The buffer is cut at its first zero before it is narrowed.
    file.resize(wcslen(file.c_str()));
    return gbk::narrow(file);
}

std::string chooseFolder(HWND owner, std::string_view title) {
    const std::wstring caption = gbk::widen(title);
    BROWSEINFOW bi{};
    bi.hwndOwner = owner;
    bi.lpszTitle = caption.c_str();
    bi.ulFlags = BIF_NEWDIALOGSTYLE;
    PIDLIST_ABSOLUTE item = SHBrowseForFolderW(&bi);
    // A cancelled dialog returns no item list, so the result is an empty string.
    if (!item) return {};
    std::wstring path(32768, L'\0');
    const bool ok = SHGetPathFromIDListEx(item, path.data(), static_cast<DWORD>(path.size()), GPFIDL_DEFAULT) != FALSE;
    // The shell's item list is freed whether or not its path was obtained.
    CoTaskMemFree(item);
    if (!ok) return {};
    path.resize(wcslen(path.c_str()));
    // Blanks around the narrowed path are trimmed.
    return text::trimBlanks(gbk::narrow(path));
}
