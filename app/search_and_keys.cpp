// Find as you type and the keys, wired to the program's commands: Enter starts a tile as a
// double-click does, Shift+Enter and the menu key reach the item menu's commands, and an item
// command on a search result acts on the result's own category.
//
// A result's command runs with the result's category made the open one in memory for the
// command's length, and the open category restored after it. So every item command (the
// dialogs, the icon picker, the order editor, the delayed save) works unchanged on the right
// category's lists, and what it changes is written to the right file: the switch back writes a
// waiting save first. "打开" in the settings is never written by this; the window shows the
// results throughout, searched again afterwards.
#include "app/program.h"
#include "launcher/launch.h"

void Program::wireKeyboard() {
    keyboard_ = std::make_unique<Keyboard>(window_, *layout_, *search_, *catalogue_);
    KeyboardActions actions;
    actions.start = [this](int tile) { startTile(tile); };
    actions.openFolder = [this](int tile) {
        aimItemMenu(tile);
        onMenuCommand(static_cast<UINT>(menus::Command::OpenItemFolder));
    };
    actions.itemMenu = [this](int tile, POINT at) { openItemMenu(tile, &at); };
    actions.openCategory = [this](int category) {
        search_->forgetQuery();
        catalogue_->openClickedCategory(category);
    };
    actions.hideWindow = [this] { behaviour_.hideWindow(); };
    keyboard_->setActions(std::move(actions));
    layout_->setTilesLaidOut([this] { keyboard_->tilesLaidOut(); });
}

void Program::startTile(int tile) {
    const std::optional<TileItem> item = search_->itemAt(tile);
    if (!item) return;
    // The selection frame is painted before the target starts.
    RedrawWindow(window_.hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    if (launchItem(item->record.target, item->record.arguments, runDirectory_))
        behaviour_.hideWindow();
    else
        toast_.showToast("文件失效");
}

void Program::aimItemMenu(int tile) {
    pointer_.menuTile = tile;
    menuResult_ = search_->active() ? search_->itemAt(tile) : std::nullopt;
}

void Program::openItemMenu(int tile, const POINT* at) {
    aimItemMenu(tile);
    if (at) menus_.openAt(menus::MenuKind::Item, window_.hwnd(), *at);
    else menus_.open(menus::MenuKind::Item, window_.hwnd());
}

bool Program::runOnMenuResult(UINT command) {
    using menus::Command;
    if (!menuResult_ || command < static_cast<UINT>(Command::OpenItem) || command > static_cast<UINT>(Command::DeleteItem))
        return false;
    const TileItem result = *menuResult_;
    const std::string openName = catalogue_->openCategoryName;
    const bool wasOpen = catalogue_->openCategoryIndex != 0;
    const int tile = pointer_.menuTile;
    catalogue_->openInMemory(result.category);
    pointer_.menuTile = result.item;
    commands_.run(command);
    pointer_.menuTile = tile;
    // By name: a command that reloads the catalogue may have moved the categories.
    catalogue_->openInMemory(wasOpen ? catalogue_->findCategory(openName) : 0);
    search_->catalogueChanged();
    layout_->relayoutAll();
    return true;
}
