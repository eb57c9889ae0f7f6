#include "app/program.h"

#include <gdiplus.h>

#include "app/instance_lock.h"
#include "app/settings.h"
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
    LayoutHooks hooks;
    hooks.hideSelectionFrame = [this] {
        for (HWND label : window_.frameLabels()) controls::show(label, false);
    };
    hooks.saveGeometry = [this] { settings::saveGeometry(*settings_, window_); };
    behaviour_.setHooks(std::move(hooks));
    commands_ = makeCommandTable({*settings_, window_, toast_, [this] { endProgram(); }});

    hotkeyId_ = RegisterHotKey(window_.hwnd(), kHotkeyId, kHotkeyModifiers, kHotkeyKey) ? kHotkeyId : 0;
    settings::restoreGeometry(*settings_, window_);
    settings::applySettings(*settings_, window_);

    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&gdiplusToken_, &input, nullptr);

    createTrayIcon();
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
    tray_.reset();
    ExitProcess(0);
}
