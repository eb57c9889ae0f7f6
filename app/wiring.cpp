// What each menu entry runs, and the one wire from the catalogue's changes to the window.
#include "app/program.h"
#include "app/settings.h"
#include "commands/category_commands.h"
#include "commands/icon_commands.h"
#include "commands/item_commands.h"
#include "commands/shortcut_commands.h"
#include "editors/order_editors.h"
#include "shell/autostart.h"
#include "shell/power.h"

namespace app {

using launcher::menus::Command;

void Program::wireCommands() {
    // Every relayout goes through here: the catalogue's changes and the window's own moments
    // (a settled resize, a drag by the background, an order editor closed).
    catalogue_->setListener([this](catalogue::CatalogueModel::Change change) {
        // A search shown meanwhile looks at the items again, a renamed one too: the results are
        // searched again, while a category's tiles show a new name from their next layout on.
        const bool renamed = change == catalogue::CatalogueModel::Change::ItemRenamed;
        // What no item starts any more has no use count to keep.
        if (!renamed && change != catalogue::CatalogueModel::Change::Opened) uses_->keepOnly(catalogue_->model());
        if (renamed && !search_->active()) return;
        search_->catalogueChanged();
        if (renamed) layout_->layoutTiles();
        else layout_->catalogueChanged(change);
    });
    launcher::LayoutHooks hooks;
    hooks.relayoutAll = [this] { layout_->relayoutAll(); };
    hooks.placeCategoryLabel = [this] { layout_->placeCategoryLabel(); };
    hooks.hideSelectionFrame = [this] { frame_.hide(); };
    hooks.saveGeometry = [this] { settings::saveGeometry(*settings_, window_); };
    // Summoned again, the window starts a fresh search.
    hooks.broughtUpHidden = [this] { search_->setQuery({}); };
    behaviour_.setHooks(std::move(hooks));

    CommandTable& t = commands_;
    platform::IniFile& settings = *settings_;
    catalogue::Catalogue& catalogue = *catalogue_;
    const commands::Context& c = *context_;
    // The tray menu. The settings it sets can be undone.
    const settings::Remember remember = [&catalogue](const char* section, const char* key, const std::string& from,
                                                     const std::string& to) {
        catalogue.recordEdit(catalogue::edits::ChangeSetting{section, key, from, to});
    };
    t.wire(Command::About, [this] { credits_.show(); });
    t.wire(Command::SetIconSize, [this, &settings, remember] { settings::askIconSize(settings, window_, remember); });
    t.wire(Command::SetCaptionLength, [this, &settings, remember] { settings::askCaptionLength(settings, window_, remember); });
    t.wire(Command::SetWindowTitle, [this, &settings, remember] { settings::askWindowTitle(settings, window_, remember); });
    t.wire(Command::UseFaceYaHei, [this] { useFace("微软雅黑"); });
    t.wire(Command::UseFaceSimSun, [this] { useFace("宋体"); });
    t.wire(Command::SetHotkey, [this] { hotkey_->choose(window_.hwnd(), *tray_); });
    t.wire(Command::Autostart, [this] {
        autostartChecked_ = shell::autostart::toggleAutostart(window_.hwnd(), autostartChecked_);
        menus_.setChecked(Command::Autostart, autostartChecked_);
    });
    t.wire(Command::ScreenOff, [] { shell::power::turnScreenOff(); });
    t.wire(Command::Restart, [] { shell::power::restartComputer(); });
    t.wire(Command::ShutDown, [] { shell::power::shutDownComputer(); });
    t.wire(Command::Exit, [this] { endProgram(); });
    t.wireRange(Command::RestoreSnapshotFirst, Command::RestoreSnapshotLast, [this](unsigned choice) { restoreSnapshot(choice); });
    // The category menu and the background menu.
    t.wire(Command::NewCategory, [&c] { commands::newCategory(c); });
    t.wire(Command::RenameCategory, [this, &c] { commands::renameCategory(c, pointer_.menuCategory); });
    t.wire(Command::DeleteCategory, [this, &c] { commands::deleteCategory(c, pointer_.menuCategory); });
    t.wire(Command::ReorderCategories, [this, &catalogue] {
        behaviour_.aroundOrderEditor([this, &catalogue] { editors::openCategoryOrderEditor(window_.hwnd(), catalogue); }, false);
    });
    t.wire(Command::CategoryShortcuts, [this, &c] { commands::makeCategoryShortcuts(c, pointer_.menuCategory); });
    t.wire(Command::AddFiles, [&c] { commands::addFiles(c); });
    t.wire(Command::AddFolder, [&c] { commands::addFolder(c); });
    // The item menu.
    t.wire(Command::OpenItem, [this, &c] { commands::openItem(c, menuItem_); });
    t.wire(Command::OpenItemFolder, [this, &c] { commands::openItemFolder(c, menuItem_); });
    t.wire(Command::ItemShortcut, [this, &c] { commands::makeItemShortcut(c, menuItem_); });
    t.wire(Command::ReorderItems, [this, &catalogue] {
        behaviour_.aroundOrderEditor(
            [this, &catalogue] { editors::openItemOrderEditor(window_.hwnd(), catalogue, menuItem_.category); }, true);
    });
    t.wire(Command::RenameItem, [this, &c] { commands::renameItem(c, menuItem_); });
    t.wire(Command::IconFromProgram, [this, &c] { commands::changeIconFromProgram(c, menuItem_); });
    t.wire(Command::IconFromIconResource, [this, &c] { commands::changeIconFromIcon(c, menuItem_); });
    t.wire(Command::IconFromImageFile, [this, &c] { commands::changeIconFromFile(c, menuItem_); });
    t.wire(Command::ViewItem, [this, &c] { commands::viewItem(c, menuItem_); });
    t.wire(Command::OpenIconFolder, [this, &c] { commands::showIconFile(c, menuItem_); });
    t.wire(Command::DeleteItem, [this, &c] { commands::deleteItem(c, menuItem_); });
}

}  // namespace app
