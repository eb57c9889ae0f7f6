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

Program::Program() = default;
Program::~Program() = default;

int Program::run() {
    runDirectory_ = files::runDirectory();
    lock_ = takeInstanceLock(runDirectory_);

    MainWindow::Events events;
    events.created = [this] { onMainWindowCreated(); };
    events.closeRequested = [this] { onCloseRequested(); };
    events.menuCommand = [this](UINT c) { onMenuCommand(c); };
    events.sessionEnding = [this] { endProgram(); };
    if (!window_.create(std::move(events))) return 1;
    toast_.create();
    window_.show();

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

    hotkeyId_ = RegisterHotKey(window_.hwnd(), kHotkeyId, kHotkeyModifiers, kHotkeyKey) ? kHotkeyId : 0;
    settings::restoreGeometry(*settings_, window_);
    settings::applySettings(*settings_, window_);

    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&gdiplusToken_, &input, nullptr);
}

void Program::onCloseRequested() {
    if (!dialogs::askYesNo(nullptr, "是否关闭程序？")) return;
    settings::saveGeometry(*settings_, window_);
    endProgram();
}

void Program::onMenuCommand(UINT) {}

void Program::endProgram() {
    ExitProcess(0);
}
