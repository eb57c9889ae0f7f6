#include "app/program.h"

#include <gdiplus.h>

#include "app/instance_lock.h"
#include "app/settings.h"
#include "catalogue/item_operations.h"
#include "icons/resolver.h"
#include "launcher/launch.h"
#include "platform/dialogs.h"
#include "platform/files.h"

namespace {
constexpr int kHotkeyId = 33001;
constexpr UINT kHotkeyModifiers = MOD_WIN;
constexpr UINT kHotkeyKey = 0xC0;  // the key left of 1 on a US layout
}  // namespace

// The program-wide objects exist before any window; the exit routine destroys them.
Program::Program() : tray_(std::make_unique<TrayIcon>()) {}
Program::~Program() = default;

int Program::run() {
    runDirectory_ = files::runDirectory();
    lock_ = takeInstanceLock(runDirectory_);

    MainWindow::Events events;
    events.created = [this] { onMainWindowCreated(); };
    events.closeRequested = [this] { onCloseRequested(); };
    events.menuCommand = [this](UINT c) { onMenuCommand(c); };
    events.sessionEnding = [this] { endProgram(); };
    events.controlMouse = [this](controls::MouseEvent e, HWND c) { onControlMouse(e, c); };
    events.hotkey = [this](int identifier) { behaviour_.onHotkey(identifier, hotkeyId_); };
    events.sizeChanged = [this] { behaviour_.onSizeChanged(); };
    events.timer = [this](UINT_PTR timer) { behaviour_.onTimer(timer); };
    events.backgroundMouse = [this](controls::MouseEvent e) { onBackgroundMouse(e); };
    if (!window_.create(std::move(events))) return 1;
    toast_.create(window_.hwnd());
    window_.show();
    behaviour_.start();

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    endProgram();
}

void Program::onMainWindowCreated() {
    dataDirectory_ = runDirectory_ + "\\data\\";
    settings_ = std::make_unique<IniFile>(runDirectory_ + "\\data\\data.s");
    // The layout is made with the catalogue below; size changes before it have nothing to lay out.
    LayoutHooks hooks;
    hooks.relayoutAll = [this] { if (layout_) layout_->relayoutAll(); };
    hooks.placeCategoryLabel = [this] { if (layout_) layout_->placeCategoryLabel(); };
    hooks.hideSelectionFrame = [this] { frame_.hide(); };
    hooks.saveGeometry = [this] { settings::saveGeometry(*settings_, window_); };
    behaviour_.setHooks(std::move(hooks));
    commands_ = makeCommandTable({*settings_, window_, toast_, [this] { endProgram(); }});

    hotkeyId_ = RegisterHotKey(window_.hwnd(), kHotkeyId, kHotkeyModifiers, kHotkeyKey) ? kHotkeyId : 0;
    settings::restoreGeometry(*settings_, window_);
    settings::applySettings(*settings_, window_);

    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&gdiplusToken_, &input, nullptr);

    createTrayIcon();

    catalogue_ = std::make_unique<Catalogue>(runDirectory_, *settings_, [this](const std::string& path) {
        return resolveIcon(path, dataDirectory_);
    });
    layout_ = std::make_unique<TileLayout>(window_, *catalogue_);
    CatalogueView view;
    view.owner = window_.hwnd();
    view.hide = [this] { window_.hide(); };
    view.show = [this] { window_.show(); };
    view.layoutCategoryBar = [this] { layout_->layoutCategoryBar(); };
    view.layoutTiles = [this] { layout_->layoutTiles(); };
    view.relayoutAll = [this] { layout_->relayoutAll(); };
    catalogue_->setView(std::move(view));

    dropTarget_->detach();
    dropTarget_->attach(window_.hwnd(), [this](const std::string& path) { receiveDroppedPath(*catalogue_, path); });

    catalogue_->loadCatalogue();
    layout_->layoutCategoryBar();
}

void Program::onControlMouse(controls::MouseEvent event, HWND control) {
    using controls::MouseEvent;
    if (event == MouseEvent::LeftClick) {
        if (int i = identifyCategory(control, *layout_, frame_)) catalogue_->openClickedCategory(i);
        return;
    }
    if (event == MouseEvent::LeftPress || event == MouseEvent::DoubleClick) {
        selectedTile_ = identifyTile(control, *layout_, window_.tileSize, frame_);
        if (event != MouseEvent::DoubleClick || selectedTile_ == 0) return;
        // The frame is painted before the target starts.
        RedrawWindow(window_.hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        const std::size_t i = static_cast<std::size_t>(selectedTile_ - 1);
        if (launchItem(catalogue_->items.targets[i], catalogue_->items.arguments[i], runDirectory_)) window_.hide();
    }
}

void Program::createTrayIcon() {
    tray_->remove();
    tray_->add(window_.hwnd(), trayIconArt(), "Tessarin[Orvane]");
    tray_->setEventHandler([this](int code) { onTrayEvent(code); });
}

void Program::onTrayEvent(int code) {
    switch (code) {
    case TrayIcon::kTaskbarCreatedEvent: createTrayIcon(); break;
    case WM_LBUTTONDBLCLK: behaviour_.bringUp(); break;
    case WM_RBUTTONUP: menus_.open(menus::MenuKind::Tray, window_.hwnd()); break;
    default: break;  // single clicks, moves, the window's destruction
    }
}

void Program::onCloseRequested() {
    if (!dialogs::askYesNo(nullptr, "是否关闭程序？")) return;
    settings::saveGeometry(*settings_, window_);
    endProgram();
}

void Program::onMenuCommand(UINT command) { commands_.run(command); }

void Program::onBackgroundMouse(controls::MouseEvent event) {
    if (event == controls::MouseEvent::LeftPress) behaviour_.dragByBackground();
    else if (event == controls::MouseEvent::RightPress) menus_.open(menus::MenuKind::Background, window_.hwnd());
}

void Program::endProgram() {
    // No change is lost to an exit: a save still waiting out its delay is written now.
    if (catalogue_) catalogue_->flushPendingSave();
    tray_.reset();
    dropTarget_.reset();
    ExitProcess(0);
}
