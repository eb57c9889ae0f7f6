/*
 * Starts and ends the program. run takes the instance lock, readies snapshots and the data folder,
 * wires the main window's events and runs the message loop. The window's created event builds the
 * settings, hotkey, tray icon, catalogue, views and commands in dependency order. Every way out,
 * whether the loop's end, the session's end or a confirmed close, goes through endProgram, which
 * flushes pending saves and ends the process.
 */
#include "app/program.h"

#include <gdiplus.h>

#include <algorithm>

#include "app/instance_lock.h"
#include "app/leftovers.h"
#include "app/settings.h"
#include "commands/item_commands.h"
#include "icons/resolver.h"
#include "platform/dialogs.h"
#include "platform/dpi.h"
#include "platform/files.h"
#include "platform/save_failures.h"
#include "platform/window_thread.h"
#include "shell/autostart.h"

namespace app {

Program::Program() : tray_(std::make_unique<shell::TrayIcon>()), dropTarget_(std::make_unique<shell::DropTarget>()) {}
Program::~Program() = default;

int Program::run() {
    runDirectory_ = platform::files::runDirectory();
    // Ends the process here when another copy holds the lock; otherwise an empty lock_ means this
    // copy runs unlocked.
    lock_ = takeInstanceLock(runDirectory_);
    // Before anything is written: the data folder as the day found it.
    snapshots_ = std::make_unique<catalogue::Snapshots>(runDirectory_ + "\\data\\");
    // With thousands of icons keeping them takes long: the window shows meanwhile.
    snapshots_->keepIconsInBackground();
    snapshots_->makeDaily();
    snapshots_->watchChanges();
    // The first category would create it moments later; made first, no early write of the
    // settings file counts as a failed save.
    platform::files::createDirectory(runDirectory_ + "\\data");
    // Only a copy that holds the lock may tidy: no other copy writes here meanwhile.
    if (lock_) removeLeftoverTemporaryFiles(runDirectory_ + "\\data\\");

    launcher::MainWindow::Events events;
    events.created = [this] { onMainWindowCreated(); };
    events.closeRequested = [this] { onCloseRequested(); };
    events.menuCommand = [this](UINT c) { onMenuCommand(c); };
    events.sessionEnding = [this] { endProgram(); };
    // hotkey_ is null until onMainWindowCreated, so an early WM_HOTKEY is dropped.
    events.hotkey = [this](int identifier) { if (hotkey_ && hotkey_->acts(identifier)) behaviour_.onHotkey(identifier, hotkey_->id()); };
    events.sizeChanged = [this] { behaviour_.onSizeChanged(); };
    events.timer = [this](UINT_PTR timer) { behaviour_.onTimer(timer); };
    events.backgroundMouse = [this](platform::controls::MouseEvent e) { onBackgroundMouse(e); };
    // A DPI change hides the selection frame and relays out every tile if the layout exists yet.
    // It then rebuilds the tray icon if its size changed.
    events.dpiChanged = [this] {
        frame_.hide();
        if (layout_) layout_->relayoutAll();
        onDisplayChanged();
    };
    events.displayChanged = [this] { onDisplayChanged(); };
    // Returns false until wireKeyboard has made keyboard_.
    events.keyboard = [this](UINT msg, WPARAM wp, LPARAM lp) { return keyboard_ && keyboard_->onMessage(msg, wp, lp); };
    // Dereferences layout_, search_ and catalogue_ unchecked, so it relies on control mouse events
    // coming only after onMainWindowCreated has built them.
    events.controlMouse = [this](platform::controls::MouseEvent e, HWND c) {
        launcher::PointerActions actions;
        actions.openItemMenu = [this] { openItemMenu(pointer_.menuTile); };
        actions.openCategoryMenu = [this] { menus_.open(launcher::menus::MenuKind::Category, window_.hwnd()); };
        actions.launchAndHide = [this](int tile) { startTile(tile); };
        // A category opened by a click ends the search.
        const std::vector<HWND>& buttons = layout_->categoryButtons();
        if (e == platform::controls::MouseEvent::LeftClick && std::find(buttons.begin(), buttons.end(), c) != buttons.end())
            search_->forgetQuery();
        launcher::onPointerEvent(e, c, pointer_, *catalogue_, *layout_, frame_, window_.tileSizeOnScreen(), actions);
    };
    // A window that cannot be created ends run with 1 before any message loop.
    if (!window_.create(std::move(events))) return 1;
    toast_.create(window_.hwnd());
    window_.show();
    behaviour_.start();

    MSG msg;
    // GetMessageW gives 0 for WM_QUIT and -1 on error; either ends the loop.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // endProgram never returns, so run has no return statement after the loop.
    endProgram();
}

void Program::onMainWindowCreated() {
    dataDirectory_ = runDirectory_ + "\\data\\";
    settings_ = std::make_unique<platform::IniFile>(runDirectory_ + "\\data\\data.s");
    platform::save_failures::setHandler([](const std::string& path, const std::string& reason) {
        // Saves run on workers too; the box belongs on the window thread.
        platform::window_thread::post([message = platform::save_failures::messageFor(path, reason)] {
            platform::dialogs::showMessage(nullptr, message, "Tessarin");
        });
    });

    // The hotkey is made before createTrayIcon, whose tip comes from hotkey_->trayTip, and
    // registered before tellWhenTaken reports on it.
    hotkey_ = std::make_unique<hotkey_setting::ChosenHotkey>(*settings_);
    hotkey_->registerStored(window_.hwnd());
    settings::restoreGeometry(*settings_, window_);
    settings::applySettings(*settings_, window_);

    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&gdiplusToken_, &input, nullptr);

    createTrayIcon();
    hotkey_->tellWhenTaken(*tray_);
    dropTarget_->detach();
    dropTarget_->attach(window_.hwnd(), [this](const std::string& path) { commands::addPath(*context_, path); });
    autostartChecked_ = shell::autostart::checkAutostart();
    menus_.setChecked(launcher::menus::Command::Autostart, autostartChecked_);

    catalogue_ = std::make_unique<catalogue::Catalogue>(runDirectory_, *settings_, [this](const std::string& path) {
        return icons::resolveIcon(path, dataDirectory_);
    });
    layout_ = std::make_unique<launcher::TileLayout>(window_, catalogue_->model(), dataDirectory_);
    search_ = std::make_unique<launcher::SearchView>(catalogue_->model(), *layout_);
    uses_ = std::make_unique<catalogue::UseCountFile>(dataDirectory_);
    uses_->load();
    search_->setWeight([this](const catalogue::LaunchItem& item) { return uses_->weight(item); }, [this] { return uses_->revision(); });
    // context_ needs the catalogue, so it is emplaced only after catalogue_ exists and before the
    // three wiring calls.
    context_.emplace(*catalogue_, window_.hwnd(), [this] { window_.hide(); }, [this] { behaviour_.takeKeyboard(); },
                     [this](const std::string& text) { toast_.showToast(text); });
    wireCommands();
    wireKeyboard();
    wireUndo();

    // The catalogue's change lays the window out, with the category bar.
    catalogue_->load();
}

int Program::trayIconSize() {
    // The notification area is on the primary monitor.
    return platform::dpi::systemMetric(SM_CXSMICON, platform::dpi::forMonitorOf(nullptr));
}

void Program::onDisplayChanged() {
    // trayIconSize_ stays 0 until createTrayIcon first runs, so display changes before then
    // rebuild nothing. Moving from 100% to 150% scaling takes the small icon from 16 to 24 pixels,
    // and the icon is rebuilt.
    if (trayIconSize_ != 0 && trayIconSize() != trayIconSize_) createTrayIcon();
}

void Program::createTrayIcon() {
    // Removed first, so a rebuild after a size change or a taskbar restart replaces the icon.
    tray_->remove();
    trayIconSize_ = trayIconSize();
    tray_->add(window_.hwnd(), shell::trayIconArtFor(trayIconSize_), hotkey_->trayTip());
    tray_->setEventHandler([this](int code) { onTrayEvent(code); });
}

void Program::onTrayEvent(int code) {
    switch (code) {
    case shell::TrayIcon::kTaskbarCreatedEvent: createTrayIcon(); break;
    case WM_LBUTTONDBLCLK: behaviour_.bringUp(); break;
    case WM_RBUTTONUP:
        // Refilled on every right click, just before the menu opens.
        listSnapshots();
        menus_.open(launcher::menus::MenuKind::Tray, window_.hwnd());
        break;
    default: break;  // single clicks, moves, the window's destruction
    }
}

void Program::onCloseRequested() {
    if (!platform::dialogs::askYesNo(nullptr, "是否关闭程序？")) return;
    // Geometry is saved only on this path; the session's end and the loop's end go to endProgram
    // without it. Answering No leaves everything as it was.
    settings::saveGeometry(*settings_, window_);
    endProgram();
}

void Program::onMenuCommand(UINT command) {
    behaviour_.aroundCommand([this, command] { commands_.run(command); });
}

void Program::onBackgroundMouse(platform::controls::MouseEvent event) {
    // A left press drags the window and a right press opens the background menu; other events do
    // nothing.
    if (event == platform::controls::MouseEvent::LeftPress) behaviour_.dragByBackground();
    else if (event == platform::controls::MouseEvent::RightPress) menus_.open(launcher::menus::MenuKind::Background, window_.hwnd());
}

void Program::endProgram() {
    // No change is lost to an exit: a save still waiting out its delay is written now.
    if (catalogue_) catalogue_->flush();
    // The null checks let this run whatever part of start-up has happened.
    if (settings_) settings_->flush();
    if (uses_) uses_->flush();
    // Reset by hand because ExitProcess unwinds nothing. Program, a local of wWinMain, is never
    // destroyed, so these destructors would not run otherwise.
    tray_.reset();
    dropTarget_.reset();
    ExitProcess(0);
}

}  // namespace app
