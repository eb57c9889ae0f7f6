// The program: its paths, its settings file, its two top-level windows, the start-up sequence
// and the exit routine.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "app/command_table.h"
#include "catalogue/catalogue.h"
#include "launcher/main_window.h"
#include "launcher/menus.h"
#include "launcher/selection.h"
#include "launcher/tile_layout.h"
#include "launcher/toast.h"
#include "launcher/window_behaviour.h"
#include "platform/controls.h"
#include "shell/drop_target.h"
#include "platform/handles.h"
#include "platform/ini_file.h"
#include "shell/tray_icon.h"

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
    void onControlMouse(controls::MouseEvent event, HWND control);
    void onBackgroundMouse(controls::MouseEvent event);
    // Puts the icon (back) into the notification area and hooks the main window for its events.
    void createTrayIcon();
    void onTrayEvent(int code);
    // The exit routine: a waiting save is written first, the notification-area icon is removed
    // and the drop target detached, then the process ends with exit code 0.
    [[noreturn]] void endProgram();

    std::string runDirectory_;
    std::string dataDirectory_;
    std::unique_ptr<IniFile> settings_;
    win::UniqueFile lock_;
    std::unique_ptr<TrayIcon> tray_;
    MainWindow window_;
    WindowBehaviour behaviour_{window_};
    Toast toast_;
    menus::Menus menus_;
    CommandTable commands_;
    std::unique_ptr<Catalogue> catalogue_;
    std::unique_ptr<TileLayout> layout_;
    SelectionFrame frame_{window_};
    std::unique_ptr<DropTarget> dropTarget_ = std::make_unique<DropTarget>();
    int selectedTile_ = 0;
    int hotkeyId_ = 0;
    ULONG_PTR gdiplusToken_ = 0;
};
