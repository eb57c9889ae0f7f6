// The program: its paths, its settings file, its windows and program-wide objects, the start-up
// sequence and the exit routine.
#pragma once
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "app/command_table.h"
#include "app/hotkey_setting.h"
#include "catalogue/catalogue.h"
#include "catalogue/use_count_file.h"
#include "catalogue/snapshots.h"
#include "commands/context.h"
#include "launcher/credits.h"
#include "launcher/keyboard.h"
#include "launcher/main_window.h"
#include "launcher/menus.h"
#include "launcher/pointer_events.h"
#include "launcher/search_view.h"
#include "launcher/selection.h"
#include "launcher/tile_layout.h"
#include "launcher/toast.h"
#include "launcher/window_behaviour.h"
#include "platform/controls.h"
#include "platform/handles.h"
#include "platform/ini_file.h"
#include "shell/drop_target.h"
#include "shell/tray_icon.h"

namespace app {

class Program {
public:
    Program();
    ~Program();
    // Takes the lock, creates the windows and runs the message loop until the program ends.
    int run();

private:
    void onMainWindowCreated();
    void onCloseRequested();
    void onMenuCommand(UINT command);
    void onBackgroundMouse(platform::controls::MouseEvent event);
    // Puts the icon (back) into the notification area and hooks the main window for its events.
    void createTrayIcon();
    // The small-icon size the notification area asks for now; the icon is put back when it changes.
    static int trayIconSize();
    void onDisplayChanged();
    void onTrayEvent(int code);
    // Every menu entry whose command exists, wired to it, and the catalogue's changes wired to the
    // window (app/wiring.cpp).
    void wireCommands();
    // Find as you type and the keys (app/search_and_keys.cpp).
    void wireKeyboard();
    // Starts the item of a tile as a double-click does: it starts and the window hides, or the
    // toast tells that its target is gone.
    void startTile(int tile);
    // The tile the item menu's commands act on (menuTile), and where its item is: the open
    // category's, or a search result's own category.
    void aimItemMenu(int tile);
    // The item menu for a tile: at the cursor, or at a point when the keyboard opened it.
    void openItemMenu(int tile, const POINT* at = nullptr);
    // Undo and redo, the font commands that can be undone, and the restore of a snapshot
    // (app/undo_and_backups.cpp).
    void wireUndo();
    void undoOrRedo(bool redo);
    void useFace(const std::string& face);
    void applySettingsAsAtStart();
    // Fills the submenu "恢复备份" with the snapshots there are now.
    void listSnapshots();
    void restoreSnapshot(unsigned choice);
    // The exit routine: a waiting save is written first, the notification-area icon is removed
    // and the drop target detached, then the process ends with exit code 0.
    [[noreturn]] void endProgram();

    std::string runDirectory_;
    std::string dataDirectory_;
    std::unique_ptr<platform::IniFile> settings_;
    platform::win::UniqueFile lock_;
    // Program-wide objects, made before any window; the exit routine destroys them in this order.
    std::unique_ptr<shell::TrayIcon> tray_;
    std::unique_ptr<shell::DropTarget> dropTarget_;
    launcher::MainWindow window_;
    launcher::WindowBehaviour behaviour_{window_};
    launcher::Toast toast_;
    launcher::credits::Credits credits_{toast_};
    launcher::menus::Menus menus_;
    CommandTable commands_;
    // Made before anything is written; it watches every change of the data folder.
    std::unique_ptr<catalogue::Snapshots> snapshots_;
    std::vector<std::string> snapshotChoices_;  // the snapshots the submenu lists, in its order
    std::unique_ptr<catalogue::Catalogue> catalogue_;
    std::unique_ptr<catalogue::UseCountFile> uses_;  // how much each item is started, for search
    std::optional<commands::Context> context_;  // what the commands act on, once the catalogue exists
    std::unique_ptr<launcher::TileLayout> layout_;
    std::unique_ptr<launcher::SearchView> search_;
    std::unique_ptr<launcher::Keyboard> keyboard_;
    catalogue::ItemRef menuItem_;  // the item of menuTile, wherever it is
    launcher::SelectionFrame frame_{window_};
    launcher::PointerState pointer_;
    bool autostartChecked_ = false;  // the check mark of "开机启动程序"
    std::unique_ptr<hotkey_setting::ChosenHotkey> hotkey_;  // made with the settings file
    int trayIconSize_ = 0;
    ULONG_PTR gdiplusToken_ = 0;
};

}  // namespace app
