// Find as you type and the keys, wired to the program's commands: Enter starts a tile as a
// double-click does, Shift+Enter and the menu key reach the item menu's commands, and an item
// command on a search result acts on the result's own item, in its own category: every item
// command is handed where its item is. "打开" in the settings is never written by a search; the
// window shows the results throughout, searched again after a change.
#include "app/program.h"
#include "commands/item_commands.h"

namespace app {

void Program::wireKeyboard() {
    keyboard_ = std::make_unique<launcher::Keyboard>(window_, *layout_, *search_, catalogue_->model());
    launcher::KeyboardActions actions;
    actions.start = [this](int tile) { startTile(tile); };
    actions.openFolder = [this](int tile) {
        aimItemMenu(tile);
        onMenuCommand(static_cast<UINT>(launcher::menus::Command::OpenItemFolder));
    };
    actions.itemMenu = [this](int tile, POINT at) { openItemMenu(tile, &at); };
    actions.openCategory = [this](int category) {
        search_->forgetQuery();
        catalogue_->openCategory(category);
    };
    actions.hideWindow = [this] { behaviour_.hideWindow(); };
    actions.undo = [this](bool redo) { undoOrRedo(redo); };
    keyboard_->setActions(std::move(actions));
    layout_->setTilesLaidOut([this] { keyboard_->tilesLaidOut(); });
}

void Program::startTile(int tile) {
    const std::optional<launcher::TileItem> shown = search_->itemAt(tile);
    if (!shown) return;
    // The selection frame is painted before the target starts.
    RedrawWindow(window_.hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    if (!commands::start(*context_, shown->item.target, shown->item.arguments)) return;
    // What a person starts most is found first next time.
    uses_->countStart(shown->item);
    behaviour_.hideWindow();
}

void Program::aimItemMenu(int tile) {
    pointer_.menuTile = tile;
    const std::optional<launcher::TileItem> shown = search_->itemAt(tile);
    menuItem_ = shown ? shown->at : catalogue::ItemRef{};
}

void Program::openItemMenu(int tile, const POINT* at) {
    aimItemMenu(tile);
    if (at) menus_.openAt(launcher::menus::MenuKind::Item, window_.hwnd(), *at);
    else menus_.open(launcher::menus::MenuKind::Item, window_.hwnd());
}

}  // namespace app
