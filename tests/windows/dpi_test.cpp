// Every window of the program at 100 % and at 200 % after WM_DPICHANGED (Wine gives all monitors
// one DPI, so a change of monitor is this message): designed sizes and fonts scale, the main
// window lays out again once, and the stored geometry stays in 96-DPI units, with its DPI.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "app/settings.h"
#include "catalogue/catalogue.h"
#include "catalogue/category_format.h"
#include "editors/hotkey_dialog.h"
#include "editors/icon_picker.h"
#include "editors/order_editors.h"
#include "launcher/keyboard.h"
#include "launcher/main_window.h"
#include "launcher/search_view.h"
#include "launcher/selection.h"
#include "launcher/tile_geometry.h"
#include "launcher/tile_layout.h"
#include "launcher/toast_window.h"
#include "launcher/window_behaviour.h"
#include "platform/controls.h"
#include "platform/dpi.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/ini_file.h"
#include "shell/tray_icon.h"
#include "tests/windows/hotkey_dialog_wait.h"
#include "tests/windows/icon_fixtures.h"
#include "tests/windows/message_pump.h"
#include "tests/windows/temp_dir.h"

namespace {

using Box = std::vector<LONG>;  // x, y, width, height

Box boxOf(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }
Box boundsOf(HWND control) { return boxOf(platform::controls::boundsInParent(control)); }
Box windowBox(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return boxOf(r);
}
// The designed box at a scale of k.
Box times(int k, Box b) {
    for (LONG& v : b) v *= k;
    return b;
}

int fontHeight(HWND control) {
    LOGFONTW lf{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof lf, &lf);
    return -lf.lfHeight;
}

// The system's message for a move to a monitor of this DPI, with the rectangle it suggests.
void changeDpi(HWND w, int dpi, RECT suggested) {
    SendMessageW(w, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

// A main window with two categories, the second open with three items, laid out as the program does.
struct MainWindowFixture {
    TempDir run;
    platform::IniFile settings{run.path() + "\\data\\data.s"};
    catalogue::Catalogue catalogue{run.path(), settings, [](const std::string&) { return icons::ResolvedIcon{}; }};
    launcher::MainWindow window;
    launcher::TileLayout layout{window, catalogue.model(), catalogue.dataDirectory()};
    launcher::WindowBehaviour behaviour{window};
    launcher::SelectionFrame frame{window};
    launcher::SearchView search{catalogue.model(), layout};
    launcher::Keyboard keys{window, layout, search, catalogue.model()};
    int dpiRelayouts = 0, delayedRelayouts = 0;

    MainWindowFixture() {
        platform::files::createDirectory(run.path() + "\\data");
        platform::files::writeFileAtomically(run.path() + "\\data\\短.tr2", "");
        std::vector<catalogue::LaunchItem> records;
        for (const char* name : {"记事本", "一个很长的名字", "画图"}) records.push_back({name, "C:\\t.exe", "", "null"});
        platform::files::writeFileAtomically(run.path() + "\\data\\工具和程序.tr2", catalogue::category_format::formatCategoryText(records));
        settings.writeSetting("类别数据", "类别", "短#@#@#工具和程序#@#@#");
        settings.writeSetting("类别数据", "打开", "工具和程序");
        launcher::MainWindow::Events events;
        events.sizeChanged = [this] { behaviour.onSizeChanged(); };
        events.timer = [this](UINT_PTR t) { behaviour.onTimer(t); };
        events.dpiChanged = [this] {
            ++dpiRelayouts;
            layout.relayoutAll();
        };
        window.create(std::move(events));
        SetWindowPos(window.hwnd(), nullptr, 300, 200, 380, 268, SWP_NOZORDER);
        catalogue.setListener([this](catalogue::CatalogueModel::Change change) { layout.catalogueChanged(change); });
        layout.setTilesLaidOut([this] { keys.tilesLaidOut(); });
        catalogue.load();
        launcher::LayoutHooks hooks;
        hooks.relayoutAll = [this] { ++delayedRelayouts; };
        behaviour.setHooks(std::move(hooks));
        behaviour.start();
        // The focus frame on the second tile, from the keyboard.
        for (int press = 0; press < 2; ++press) keys.onMessage(WM_KEYDOWN, VK_DOWN, 0);
    }
    ~MainWindowFixture() { DestroyWindow(window.hwnd()); }

    // Everything designed on the main window, checked at a scale of k.
    void expectScaled(int k) {
        SCOPED_TRACE("scale " + std::to_string(k));
        const SIZE client = window.clientSize();
        EXPECT_EQ(window.dpi(), 96 * k);
        EXPECT_EQ(fontHeight(window.categoryButtonTemplate()), 12 * k);
        const platform::fonts::TextMeasurer measure(window.templateFont());

        // The corner buttons at the client's right edge, one below the other.
        HWND hide = nullptr, close = nullptr;
        for (HWND c = GetWindow(window.hwnd(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            if (platform::controls::text(c) == "-") hide = c;
            if (platform::controls::text(c) == "ｘ") close = c;
        }
        EXPECT_EQ(boundsOf(hide), (Box{client.cx - 30 * k, 0, 30 * k, 30 * k}));
        EXPECT_EQ(boundsOf(close), (Box{client.cx - 30 * k, 30 * k, 30 * k, 30 * k}));
        EXPECT_EQ(fontHeight(hide), 12 * k);

        // Category buttons: the 20-pixel step and height, 16 pixels beside the widest name.
        const auto& buttons = layout.categoryButtons();
        ASSERT_EQ(buttons.size(), 2u);
        const LONG barWidth = measure.width("工具和程序") + 16 * k;
        EXPECT_EQ(boundsOf(buttons[0]), (Box{0, 0, barWidth, 20 * k}));
        EXPECT_EQ(boundsOf(buttons[1]), (Box{0, 20 * k, barWidth, 20 * k}));
        EXPECT_EQ(fontHeight(buttons[1]), 12 * k);

        // Tiles: 30-pixel squares, captions as high, the column 16 pixels wider than caption and icon.
        ASSERT_EQ(layout.tileIcons().size(), 3u);
        int widest = 0;
        for (const char* name : {"记事本", "一个很长的名字", "画图"})
            widest = std::max(widest, measure.width(launcher::tile_geometry::truncateCaption(name, 10)));
        const LONG column = widest + 30 * k + 16 * k;
        for (int row = 0; row < 3; ++row) {
            const auto i = static_cast<std::size_t>(row);
            EXPECT_EQ(boundsOf(layout.tileIcons()[i]), (Box{barWidth, 30 * k * row, 30 * k, 30 * k})) << row;
            EXPECT_EQ(boundsOf(layout.tileCaptions()[i]), (Box{barWidth + 30 * k, 30 * k * row, column, 30 * k})) << row;
            EXPECT_EQ(fontHeight(layout.tileCaptions()[i]), 12 * k);
        }

        // The category label in the bottom-right corner, 16 pixels high, 2 wider than its text.
        const LONG labelWidth = measure.width("类别：工具和程序") + 2 * k;
        EXPECT_EQ(boundsOf(window.categoryLabel()), (Box{client.cx - labelWidth, client.cy - 16 * k, labelWidth, 16 * k}));

        // The keyboard's focus frame around the second tile, two pixels thick: the only labels
        // without a text that show.
        ASSERT_EQ(keys.focusedTile(), 2);
        std::vector<Box> edges;
        for (HWND c = GetWindow(window.hwnd(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            wchar_t cls[32] = {};
            GetClassNameW(c, cls, 32);
            if ((GetWindowLongW(c, GWL_STYLE) & WS_VISIBLE) && std::wstring(cls) == L"TessarinLabel" && platform::controls::text(c).empty())
                edges.push_back(boundsOf(c));
        }
        std::sort(edges.begin(), edges.end());
        const LONG top = 30 * k, t = 2 * k;
        EXPECT_EQ(edges, (std::vector<Box>{{barWidth, top, t, 30 * k},
                                           {barWidth, top, column, t},
                                           {barWidth, top + 30 * k - t, column, t},
                                           {barWidth + column - t, top, t, 30 * k}}));

        // The selection frame around a tile: its icon and caption, one pixel thick.
        EXPECT_EQ(launcher::identifyTile(layout.tileCaptions()[1], layout, window.tileSizeOnScreen(), frame), 2);
        EXPECT_EQ(boundsOf(window.frameLabels()[0]), (Box{barWidth, 30 * k, column, k}));
        frame.hide();
    }
};

}  // namespace

TEST(Dpi, TheExecutableDeclaresPerMonitorAwarenessWithItsFallbacks) {
    using Query = BOOL(WINAPI*)(DWORD, HANDLE, const wchar_t*, const wchar_t*, wchar_t*, SIZE_T, SIZE_T*);
    const auto query = reinterpret_cast<Query>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "QueryActCtxSettingsW")));
    ASSERT_NE(query, nullptr);
    const std::wstring exe = platform::gbk::widen(fixtures::tessarinExe());
    ACTCTXW request{};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = exe.c_str();
    request.lpResourceName = MAKEINTRESOURCEW(1);
    HANDLE context = CreateActCtxW(&request);
    ASSERT_NE(context, INVALID_HANDLE_VALUE);
    // What the loader reads from the manifest, each in its own namespace.
    auto setting = [&](const wchar_t* ns, const wchar_t* name) {
        wchar_t value[64] = {};
        SIZE_T written = 0;
        return query(0, context, ns, name, value, 64, &written) ? std::wstring(value) : std::wstring(L"(none)");
    };
    EXPECT_EQ(setting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"), L"PerMonitorV2, PerMonitor");
    EXPECT_EQ(setting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"), L"true/pm");
    ReleaseActCtx(context);
}

TEST(Dpi, MainWindowScalesEverythingAndLaysOutOnceAtTheNewDpi) {
    MainWindowFixture f;
    f.expectScaled(1);

    // To a monitor at 200 %: the system suggests the same window twice as large.
    const RECT suggested{600, 400, 600 + 760, 400 + 536};
    changeDpi(f.window.hwnd(), 192, suggested);
    EXPECT_EQ(windowBox(f.window.hwnd()), boxOf(suggested));
    EXPECT_EQ(f.dpiRelayouts, 1);
    f.expectScaled(2);
    // The resize that came with it schedules no second relayout.
    pumpMessages(1300);
    EXPECT_EQ(f.delayedRelayouts, 0);
    EXPECT_EQ(f.dpiRelayouts, 1);

    // What is stored is what the window measures at 100 %.
    app::settings::saveGeometry(f.settings, f.window);
    for (auto [key, value] : {std::pair{"x", "300"}, {"y", "200"}, {"w", "380"}, {"h", "268"}, {"dpi", "192"}})
        EXPECT_EQ(f.settings.readSetting("窗口数据", key), value) << key;

    // And back to 100 %.
    changeDpi(f.window.hwnd(), 96, {300, 200, 680, 468});
    EXPECT_EQ(f.dpiRelayouts, 2);
    f.expectScaled(1);
}

TEST(Dpi, OrderEditorScalesItsButtonsColumnsAndFont) {
    MainWindowFixture f;
    editors::OrderEditorWindow editor;
    ASSERT_TRUE(editors::createItemOrderEditor(editor, nullptr, f.catalogue, f.catalogue.model().openIndex()));
    EXPECT_EQ(windowBox(editor.hwnd())[2], 539);
    EXPECT_EQ(windowBox(editor.hwnd())[3], 592);
    for (int k : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(k));
        if (k == 2) {
            // Twice as wide, and as high as this screen allows.
            const RECT suggested{0, 0, 1078, 760};
            changeDpi(editor.hwnd(), 192, suggested);
            EXPECT_EQ(windowBox(editor.hwnd()), boxOf(suggested));
        }
        RECT client{};
        GetClientRect(editor.hwnd(), &client);
        EXPECT_EQ(boundsOf(editor.list()), (Box{0, 0, client.right - 120 * k, client.bottom}));
        EXPECT_EQ(boundsOf(editor.button(editors::OrderEditorWindow::kDelete)), (Box{client.right - 120 * k, 128 * k, 120 * k, 32 * k}));
        EXPECT_EQ(SendMessageW(editor.list(), LVM_GETCOLUMNWIDTH, 0, 0), 60 * k);
        EXPECT_EQ(SendMessageW(editor.list(), LVM_GETCOLUMNWIDTH, 1, 0), 300 * k);
        EXPECT_EQ(fontHeight(editor.list()), 14 * k);
        EXPECT_EQ(fontHeight(editor.button(editors::OrderEditorWindow::kSave)), 14 * k);
    }
}

TEST(Dpi, IconPickerScalesItsControlsAndFont) {
    fixtures::GdiplusScope gdiplus;
    TempDir dir;
    const std::string source = dir.path() + "\\图标.ico";
    platform::files::writeFileAtomically(source, platform::files::readFileOrEmpty(fixtures::sourceFile("app/tessarin.ico")));
    editors::IconPicker picker;
    ASSERT_TRUE(picker.create(nullptr, source, dir.path() + "\\target.ico"));
    for (int k : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(k));
        if (k == 2) changeDpi(picker.hwnd(), 192, {100, 100, 100 + 760, 100 + 500});
        EXPECT_EQ(windowBox(picker.hwnd())[2], 380 * k);
        EXPECT_EQ(windowBox(picker.hwnd())[3], 250 * k);
        const Box combo = boundsOf(picker.combo());
        EXPECT_EQ((Box{combo[0], combo[1], combo[2]}), times(k, {168, 56, 176}));
        EXPECT_EQ(boundsOf(picker.pictureBox()), times(k, {24, 48, 128, 128}));
        EXPECT_EQ(boundsOf(picker.button()), times(k, {248, 144, 96, 40}));
        EXPECT_EQ(fontHeight(picker.combo()), 14 * k);
        EXPECT_EQ(fontHeight(picker.button()), 14 * k);
    }
}

TEST(Dpi, ToastScalesItsWindowAndFont) {
    launcher::ToastWindow toast;
    ASSERT_TRUE(toast.create());
    for (int k : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(k));
        if (k == 2) changeDpi(toast.hwnd(), 192, {50, 50, 850, 450});
        const Box box = windowBox(toast.hwnd());
        EXPECT_EQ((Box{box[2], box[3]}), times(k, {400, 200}));
        EXPECT_EQ(boundsOf(toast.label()), times(k, {0, 0, 400, 200}));
        EXPECT_EQ(fontHeight(toast.label()), 67 * k);
    }
    DestroyWindow(toast.hwnd());
}

TEST(Dpi, HotkeyDialogScalesItsControlsAndFont) {
    // The dialog waits modally on this thread; a helper looks at it, moves it to 200 % and cancels.
    std::vector<Box> okButton;
    std::vector<int> fonts;
    Box client;
    std::thread helper([&, waiting = GetCurrentThreadId()] {
        HWND d = hotkey_dialog_wait::find(waiting);
        if (!d) return;
        RECT c{};
        GetClientRect(d, &c);
        client = boxOf(c);
        for (int dpi : {96, 192}) {
            if (dpi == 192) changeDpi(d, 192, {0, 0, 700, 340});
            okButton.push_back(boundsOf(GetDlgItem(d, IDOK)));
            fonts.push_back(fontHeight(GetDlgItem(d, editors::kHotkeyControlId)));
        }
        PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
        hotkey_dialog_wait::expectClosed(d);
    });
    EXPECT_FALSE(editors::chooseHotkey(nullptr, platform::hotkey::kDefault, true, [](platform::hotkey::Combination) { return true; }));
    helper.join();
    EXPECT_EQ(client, (Box{0, 0, 340, 148}));
    EXPECT_EQ(okButton, (std::vector<Box>{{166, 106, 76, 28}, times(2, {166, 106, 76, 28})}));
    EXPECT_EQ(fonts, (std::vector<int>{14, 28}));
}

TEST(Dpi, TrayIconTakesTheProgramsImageForTheSizeAsked) {
    platform::win::UniqueLibrary exe(LoadLibraryExW(platform::gbk::widen(fixtures::tessarinExe()).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(exe);
    EXPECT_EQ(shell::trayIconArtFor(16, exe.get()), std::string(shell::trayIconArt())) << "at 100 % the drawn art";
    // Small-icon sizes at 125 %, 150 %, 175 % (no image of its own: the next larger) and 200 %.
    for (auto [asked, width] : {std::pair{20, 20}, {24, 24}, {28, 32}, {32, 32}}) {
        int w = 0, h = 0;
        platform::win::UniqueIcon icon = shell::TrayIcon::iconFromBytes(shell::trayIconArtFor(asked, exe.get()), 0, w, h);
        ASSERT_TRUE(icon) << asked;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon.get(), &info));
        BITMAP bm{};
        GetObjectW(info.hbmColor, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, width) << asked;
        EXPECT_EQ(w, width) << asked;
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
    // A module without an icon of its own falls back to the art.
    EXPECT_EQ(shell::trayIconArtFor(32, GetModuleHandleW(nullptr)), std::string(shell::trayIconArt()));
}
