#include "app/command_table.h"

#include "app/program.h"
#include "app/settings.h"
#include "catalogue/category_format.h"
#include "catalogue/item_operations.h"
#include "editors/order_editors.h"
#include "icons/icon_commands.h"
#include "launcher/credits.h"
#include "launcher/launch.h"
#include "shell/autostart.h"
#include "shell/power.h"
#include "shell/shortcut_writer.h"

using menus::Command;

void CommandTable::wire(Command command, std::function<void()> action) { actions_[command] = std::move(action); }

bool CommandTable::run(unsigned identifier) const {
    auto found = actions_.find(static_cast<Command>(identifier));
    if (found == actions_.end() || !found->second) return false;
    found->second();
    return true;
}

void Program::wireCommands() {
    CommandTable& t = commands_;
    IniFile& settings = *settings_;
    Catalogue& catalogue = *catalogue_;
    // The tray menu.
    t.wire(Command::About, [this] { credits::showCredits(toast_); });
    t.wire(Command::SetIconSize, [this, &settings] { settings::askIconSize(settings, window_); });
    t.wire(Command::SetCaptionLength, [this, &settings] { settings::askCaptionLength(settings, window_); });
    t.wire(Command::SetWindowTitle, [this, &settings] { settings::askWindowTitle(settings, window_); });
    t.wire(Command::UseFaceYaHei, [this] { settings::useFace(window_, "微软雅黑"); });
    t.wire(Command::UseFaceSimSun, [this] { settings::useFace(window_, "宋体"); });
    t.wire(Command::SetHotkey, [this] { hotkey_->choose(window_.hwnd(), *tray_); });
    t.wire(Command::Autostart, [this] {
        autostartChecked_ = autostart::toggleAutostart(window_.hwnd(), autostartChecked_);
        menus_.setChecked(Command::Autostart, autostartChecked_);
    });
    t.wire(Command::ScreenOff, [] { power::turnScreenOff(); });
    t.wire(Command::Restart, [] { power::restartComputer(); });
    t.wire(Command::ShutDown, [] { power::shutDownComputer(); });
    t.wire(Command::Exit, [this] { endProgram(); });
    // The category menu and the background menu.
    t.wire(Command::NewCategory, [&catalogue] { catalogue.newCategory(); });
    t.wire(Command::RenameCategory, [this, &catalogue] { catalogue.renameCategory(pointer_.menuCategory); });
    t.wire(Command::DeleteCategory, [this, &catalogue] { catalogue.deleteCategory(pointer_.menuCategory); });
    t.wire(Command::ReorderCategories, [this, &catalogue] {
        behaviour_.aroundOrderEditor(
            [this, &catalogue] { editors::openCategoryOrderEditor(window_.hwnd(), catalogue, [this] { layout_->relayoutAll(); }); },
            false);
    });
    t.wire(Command::CategoryShortcuts, [this, &catalogue] {
        const int c = pointer_.menuCategory;
        if (c < 1 || c > static_cast<int>(catalogue.categoryNames.size())) return;
        const std::size_t i = static_cast<std::size_t>(c - 1);
        shortcuts::makeCategoryShortcuts(window_.hwnd(), catalogue.categoryNames[i], catalogue.categoryTexts[i], runDirectory_);
    });
    t.wire(Command::AddFiles, [&catalogue] { addFileCommand(catalogue); });
    t.wire(Command::AddFolder, [&catalogue] { addFolderCommand(catalogue); });
    // The item menu.
    t.wire(Command::OpenItem, [this, &catalogue] {
        const int tile = pointer_.menuTile;
        if (!catalogue.items.hasTile(tile)) return;
        const std::size_t i = static_cast<std::size_t>(tile - 1);
        if (!launchItem(catalogue.items.targets[i], catalogue.items.arguments[i], runDirectory_)) toast_.showToast("文件失效");
    });
    t.wire(Command::OpenItemFolder, [this, &catalogue] {
        if (!catalogue.items.hasTile(pointer_.menuTile)) return;
        showInFolder(category_format::expandRunDir(catalogue.items.targets[static_cast<std::size_t>(pointer_.menuTile - 1)],
                                                   runDirectory_));
    });
    t.wire(Command::ItemShortcut, [this, &catalogue] {
        if (!catalogue.items.hasTile(pointer_.menuTile)) return;
        const std::size_t i = static_cast<std::size_t>(pointer_.menuTile - 1);
        shortcuts::makeItemShortcut(window_.hwnd(), catalogue.items.names[i], catalogue.items.targets[i],
                                    catalogue.items.arguments[i], runDirectory_);
    });
    t.wire(Command::ReorderItems, [this, &catalogue] {
        behaviour_.aroundOrderEditor([this, &catalogue] { editors::openItemOrderEditor(window_.hwnd(), catalogue); }, true);
    });
    t.wire(Command::RenameItem, [this, &catalogue] { renameItem(catalogue, pointer_.menuTile); });
    t.wire(Command::IconFromProgram, [this, &catalogue] { changeIconFromProgram(catalogue, pointer_.menuTile); });
    t.wire(Command::IconFromIconResource, [this, &catalogue] { changeIconFromIcon(catalogue, pointer_.menuTile); });
    t.wire(Command::IconFromImageFile, [this, &catalogue] { changeIconFromFile(catalogue, pointer_.menuTile); });
    t.wire(Command::ViewItem, [this, &catalogue] { viewItem(catalogue, pointer_.menuTile); });
    t.wire(Command::OpenIconFolder, [this, &catalogue] { showIconFile(catalogue, pointer_.menuTile); });
    t.wire(Command::DeleteItem, [this, &catalogue] { deleteItem(catalogue, pointer_.menuTile); });
}
