// Find as you type and the keys on the real main window: characters sent as WM_CHAR build the
// query and lay the results out; Backspace and Esc; the focus frame under the arrows; Enter on
// a result starts that result's own target; the hotkey's bring-up takes the keyboard focus.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/category_format.h"
#include "commands/item_commands.h"
#include "launcher/keyboard.h"
#include "launcher/main_window.h"
#include "launcher/search_view.h"
#include "launcher/selection.h"
#include "launcher/tile_layout.h"
#include "launcher/window_behaviour.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "tests/windows/message_pump.h"
#include "tests/windows/icon_fixtures.h"
#include "tests/windows/temp_dir.h"

namespace {

using Records = std::vector<catalogue::LaunchItem>;

struct Child {
    RECT bounds;
    bool visible;
};

BOOL CALLBACK collectChild(HWND child, LPARAM out) {
    reinterpret_cast<std::vector<Child>*>(out)->push_back({platform::controls::boundsInParent(child), IsWindowVisible(child) != FALSE});
    return TRUE;
}

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Two categories with their own launch targets: the recorder, copied into a folder per item.
// "工具" is open and stored as the last open one; "附件" comes second.
class SearchKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string data = run.path() + "\\data\\";
        platform::files::createDirectory(run.path() + "\\data");
        const std::string recorder = fixtures::tessarinExe().substr(0, fixtures::tessarinExe().rfind("\\app\\")) +
                                     "\\tests\\recorder.exe";
        for (const char* folder : {"工具箱", "计算"}) {
            platform::files::createDirectory(run.path() + "\\" + folder);
            ASSERT_TRUE(CopyFileW(platform::gbk::widen(recorder).c_str(), platform::gbk::widen(run.path() + "\\" + folder + "\\recorder.exe").c_str(),
                                  FALSE))
                << recorder;
        }
        Records tools = {{"画图", "C:\\nowhere\\mspaint.exe", "", ""},
                         {"计算器", "##APP##计算\\recorder.exe", "--calc", ""}};
        for (int i = 3; i <= 12; ++i) tools.push_back({"工具" + std::to_string(i), "C:\\t.exe", "", ""});
        const Records accessories = {{"记事本", "##APP##工具箱\\recorder.exe", "--from 记事本", ""},
                                     {"写字板", "C:\\nowhere\\write.exe", "", ""}};
        platform::files::writeFileAtomically(data + "工具.tr2", catalogue::category_format::formatCategoryText(tools));
        platform::files::writeFileAtomically(data + "附件.tr2", catalogue::category_format::formatCategoryText(accessories));
        settings.writeSetting("类别数据", "类别", "工具#@#@#附件#@#@#");
        settings.writeSetting("类别数据", "打开", "工具");

        launcher::MainWindow::Events events;
        events.keyboard = [this](UINT msg, WPARAM wp, LPARAM lp) { return keyboard.onMessage(msg, wp, lp); };
        ASSERT_TRUE(window.create(std::move(events)));
        SetWindowPos(window.hwnd(), nullptr, 300, 200, 380, 268, SWP_NOZORDER);
        window.show();
        catalogue.setListener([this](catalogue::CatalogueModel::Change change) {
            search.catalogueChanged();
            layout.catalogueChanged(change);
        });
        layout.setTilesLaidOut([this] { keyboard.tilesLaidOut(); });
        launcher::KeyboardActions actions;
        actions.start = [this](int tile) {
            const auto item = search.itemAt(tile);
            ASSERT_TRUE(item.has_value());
            started.push_back(item->item.name);
            commands::start(commands::Context(catalogue), item->item.target, item->item.arguments);
        };
        actions.hideWindow = [this] { window.hide(); };
        actions.openCategory = [this](int c) {
            search.forgetQuery();
            catalogue.openCategory(c);
        };
        keyboard.setActions(std::move(actions));
        catalogue.load();
        ASSERT_EQ(catalogue.model().openName(), "工具");
    }
    void TearDown() override { DestroyWindow(window.hwnd()); }

    void type(const std::wstring& text) {
        for (wchar_t c : text) SendMessageW(window.hwnd(), WM_CHAR, c, 1);
    }
    void key(UINT vk) { SendMessageW(window.hwnd(), WM_KEYDOWN, vk, 1); }
    std::string label() const { return platform::controls::text(window.categoryLabel()); }
    std::vector<std::string> captions() const {
        std::vector<std::string> out;
        for (HWND c : layout.tileCaptions()) out.push_back(platform::controls::text(c));
        return out;
    }
    // Whether a visible frame of the focus frame's thickness lies on the tile's box.
    bool framed(int tile) const {
        HWND caption = layout.captionOfTile(tile);
        if (!caption) return false;
        const RECT box = launcher::tileBox(caption, window.tileSize);
        std::vector<Child> children;
        EnumChildWindows(window.hwnd(), collectChild, reinterpret_cast<LPARAM>(&children));
        bool top = false, bottom = false;
        for (const Child& c : children) {
            if (!c.visible) continue;
            top |= sameRect(c.bounds, {box.left, box.top, box.right, box.top + 2});
            bottom |= sameRect(c.bounds, {box.left, box.bottom - 2, box.right, box.bottom});
        }
        return top && bottom;
    }

    TempDir run;
    platform::IniFile settings{run.path() + "\\data\\data.s"};
    catalogue::Catalogue catalogue{run.path(), settings, [](const std::string&) { return icons::ResolvedIcon{}; }};
    launcher::MainWindow window;
    launcher::TileLayout layout{window, catalogue.model(), catalogue.dataDirectory()};
    launcher::SearchView search{catalogue.model(), layout};
    launcher::Keyboard keyboard{window, layout, search, catalogue.model()};
    std::vector<std::string> started;
};

}  // namespace

TEST_F(SearchKeysTest, TypedCharactersShowTheResultsOfEveryCategoryAndEscGoesBackThenHides) {
    EXPECT_TRUE(IsWindowUnicode(window.hwnd()));
    type(L"jsb");
    EXPECT_EQ(search.query(), "jsb");
    EXPECT_EQ(captions(), (std::vector<std::string>{"记事本"}));
    EXPECT_EQ(label(), "搜索：jsb");
    // Searching opens nothing and stores nothing.
    EXPECT_EQ(catalogue.model().openName(), "工具");
    EXPECT_EQ(settings.readSetting("类别数据", "打开"), "工具");

    key(VK_BACK);
    key(VK_BACK);
    EXPECT_EQ(search.query(), "j");
    // Initials first, in the catalogue's order; then 工具3... ("gongju": a syllable starts with j).
    const std::vector<std::string> found = captions();
    ASSERT_GE(found.size(), 3u);
    EXPECT_EQ((std::vector<std::string>{found[0], found[1], found[2]}), (std::vector<std::string>{"计算器", "记事本", "工具3"}));

    // Chinese typed through an input method: its keys while composing are its own, its text
    // arrives as characters.
    key(VK_BACK);
    SendMessageW(window.hwnd(), WM_IME_STARTCOMPOSITION, 0, 0);
    key(VK_ESCAPE);
    key(VK_PROCESSKEY);
    SendMessageW(window.hwnd(), WM_IME_ENDCOMPOSITION, 0, 0);
    type(L"写字");
    EXPECT_EQ(search.query(), "写字");
    EXPECT_EQ(captions(), (std::vector<std::string>{"写字板"}));

    key(VK_ESCAPE);
    EXPECT_FALSE(search.active());
    EXPECT_EQ(label(), "类别：工具");
    EXPECT_EQ(captions().front(), "画图");
    EXPECT_TRUE(window.visible());
    key(VK_ESCAPE);
    EXPECT_FALSE(window.visible());
}

TEST_F(SearchKeysTest, ANewSearchSeesChangesMadeSinceTheLastOne) {
    pumpMessages(1500);  // the index is built in the background meanwhile
    type(L"jsb");
    EXPECT_EQ(captions(), (std::vector<std::string>{"记事本"}));
    key(VK_ESCAPE);
    // A new caption in another category, and one in the open category not yet saved and laid
    // out (as a rename leaves it).
    catalogue.renameItem({2, 2}, "计事表");
    catalogue.renameItem({1, 2}, "记事簿");
    type(L"jsb");
    EXPECT_EQ(captions(), (std::vector<std::string>{"记事簿", "记事本", "计事表"}));
    key(VK_ESCAPE);
    // An index built in the background for the catalogue as it was is not the one searched.
    pumpMessages(1500);
    catalogue.renameItem({2, 1}, "记事簿二");
    type(L"jsb");
    EXPECT_EQ(captions(), (std::vector<std::string>{"记事簿", "记事簿二", "计事表"}));
}

TEST_F(SearchKeysTest, TheLabelCountsTheResultsThatDidNotFit) {
    SetWindowPos(window.hwnd(), nullptr, 0, 0, 200, 130, SWP_NOZORDER | SWP_NOMOVE);
    type(L"gj");  // 工具3 to 工具12
    ASSERT_EQ(search.resultCount(), 10u);
    const std::size_t shown = layout.tileCaptions().size();
    ASSERT_GT(shown, 0u);
    ASSERT_LT(shown, 10u);
    EXPECT_EQ(label(), "搜索：gj（另有 " + std::to_string(10 - shown) + " 项）");
}

TEST_F(SearchKeysTest, ArrowsMoveTheFocusFrameDownTheColumnAndOnToTheNext) {
    const int rows = layout.rows();
    const int last = static_cast<int>(layout.tileCaptions().size());
    ASSERT_GT(last, rows) << "the fixture needs a second column";
    EXPECT_EQ(keyboard.focusedTile(), 0);
    key(VK_DOWN);
    EXPECT_EQ(keyboard.focusedTile(), 1);
    EXPECT_TRUE(framed(1));
    key(VK_UP);
    EXPECT_EQ(keyboard.focusedTile(), 1);
    for (int i = 1; i < rows; ++i) key(VK_DOWN);
    EXPECT_EQ(keyboard.focusedTile(), rows);
    key(VK_DOWN);  // the column break
    EXPECT_EQ(keyboard.focusedTile(), rows + 1);
    EXPECT_TRUE(framed(rows + 1));
    EXPECT_FALSE(framed(rows));
    key(VK_LEFT);
    EXPECT_EQ(keyboard.focusedTile(), 1);
    key(VK_END);
    EXPECT_EQ(keyboard.focusedTile(), last);
    key(VK_DOWN);  // the last tile with controls: the frame stays
    EXPECT_EQ(keyboard.focusedTile(), last);
    key(VK_HOME);
    EXPECT_EQ(keyboard.focusedTile(), 1);
    EXPECT_TRUE(framed(1));

    // Other tiles (the results of a query) start without a frame, and the arrows move it there too.
    type(L"j");
    EXPECT_EQ(keyboard.focusedTile(), 0);
    EXPECT_FALSE(framed(1));
    key(VK_DOWN);
    key(VK_DOWN);
    EXPECT_TRUE(framed(2));
}

TEST_F(SearchKeysTest, TheFrameStaysOnlyWhileTheSameTilesShow) {
    key(VK_DOWN);
    key(VK_DOWN);
    layout.relayoutAll();  // the same tiles laid out again, as after a resize
    EXPECT_EQ(keyboard.focusedTile(), 2);
    EXPECT_TRUE(framed(2));
    // The results of a query that reads as the open category's name, then that category again:
    // other tiles each time, though the same text names them.
    type(L"工具");
    EXPECT_EQ(keyboard.focusedTile(), 0);
    key(VK_DOWN);
    ASSERT_EQ(keyboard.focusedTile(), 1);
    key(VK_ESCAPE);
    ASSERT_FALSE(search.active());
    EXPECT_EQ(keyboard.focusedTile(), 0);
    EXPECT_FALSE(framed(1));
    key(VK_DOWN);
    key(VK_NEXT);  // the next category
    EXPECT_EQ(keyboard.focusedTile(), 0);
}

TEST_F(SearchKeysTest, EnterStartsTheFramedResultWithItsOwnArgumentsAndFolder) {
    const std::string recorded = run.path() + "\\工具箱\\recorded.txt";
    type(L"j");
    key(VK_DOWN);
    key(VK_DOWN);  // the second result, 记事本 of "附件"; the open category's second tile is 计算器
    key(VK_RETURN);
    EXPECT_EQ(started, (std::vector<std::string>{"记事本"}));
    std::string text;
    for (int i = 0; i < 200 && !platform::files::isFile(recorded); ++i) Sleep(50);
    Sleep(200);
    text = platform::files::readFileOrEmpty(recorded);
    EXPECT_NE(text.find("--from \xE8\xAE\xB0\xE4\xBA\x8B\xE6\x9C\xAC\n"), std::string::npos) << text;  // UTF-8 记事本
    EXPECT_NE(text.find("\\\xE5\xB7\xA5\xE5\x85\xB7\xE7\xAE\xB1"), std::string::npos) << text;        // UTF-8 \工具箱
    EXPECT_FALSE(platform::files::isFile(run.path() + "\\计算\\recorded.txt"));

    // With nothing framed, Enter starts the first result.
    type(L"s");
    key(VK_RETURN);
    EXPECT_EQ(started.back(), "计算器");
    const std::string calculator = run.path() + "\\计算\\recorded.txt";
    for (int i = 0; i < 200 && !platform::files::isFile(calculator); ++i) Sleep(50);
    EXPECT_TRUE(platform::files::isFile(calculator));
    Sleep(200);  // the recorder has ended before its folder goes
}

TEST_F(SearchKeysTest, CategoryKeysOpenTheNextCategoryAndStoreIt) {
    type(L"jsb");
    BYTE keys[256] = {};
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    key(VK_TAB);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    EXPECT_FALSE(search.active());
    EXPECT_EQ(catalogue.model().openName(), "附件");
    EXPECT_EQ(settings.readSetting("类别数据", "打开"), "附件");
    EXPECT_EQ(label(), "类别：附件");
    key(VK_NEXT);  // round to the first
    EXPECT_EQ(catalogue.model().openName(), "工具");
    key(VK_PRIOR);
    EXPECT_EQ(catalogue.model().openName(), "附件");
}

TEST(BringUp, TakesTheForegroundAndTheKeyboardFocus) {
    launcher::MainWindow window;
    ASSERT_TRUE(window.create({}));
    launcher::WindowBehaviour behaviour(window);
    // Still showing (tucked at an edge, say) behind another window: showing it again would not
    // activate it.
    window.show();
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 100, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(other);
    ASSERT_EQ(GetForegroundWindow(), other);
    behaviour.bringUp();
    EXPECT_EQ(GetForegroundWindow(), window.hwnd());
    EXPECT_EQ(GetFocus(), window.hwnd());
    DestroyWindow(other);
    DestroyWindow(window.hwnd());
}
