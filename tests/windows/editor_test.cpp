// The order editors on a real catalogue in a temporary run directory, driven the way a user
// would: rows selected in the list view, the buttons clicked, the window closed.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <objidl.h>
#include <gdiplus.h>

#include <chrono>
#include <thread>

#include "catalogue/catalogue.h"
#include "catalogue/category_format.h"
#include "editors/editor_form.h"
#include "editors/order_editors.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/ini_file.h"
#include "tests/windows/message_pump.h"
#include "tests/windows/temp_dir.h"

namespace {

using Names = std::vector<std::string>;

// Gives each test its own run directory, with the settings file at data\data.s, and a catalogue
// whose icon resolver names "remade.ico" for any path it is asked about. The tests then check that
// an item keeps the icon name its record gives.
struct Fixture {
    TempDir run;
    platform::IniFile settings{run.path() + "\\data\\data.s"};
    catalogue::Catalogue catalogue{run.path(), settings, [](const std::string&) {
        icons::ResolvedIcon r;
        r.iconName = "remade.ico";
        return r;
    }};

    std::string data(const std::string& name) const { return run.path() + "\\data\\" + name; }
    // The data folder is made before every write, so a test may write into a fresh run directory
    // before or after load.
    void write(const std::string& path, const std::string& bytes) {
        platform::files::createDirectory(run.path() + "\\data");
        platform::files::writeFileAtomically(path, bytes);
    }
    // Category files, the icon files they name (unless there already is such a file), and the
    // stored order; the first category is opened.
    void load(const std::vector<std::pair<std::string, std::string>>& categories) {
        // Each name is followed by "#@#@#". For example, {"甲", "乙"} gives "甲#@#@#乙#@#@#", the form
        // order() reads back.
        std::string order;
        for (const auto& [name, text] : categories) {
            write(data(name + ".tr2"), text);
            order += name + "#@#@#";
            // An icon file written here holds its own name. A file a test wrote beforehand keeps
            // its own bytes, so the two can be told apart afterwards.
            for (const auto& r : catalogue::category_format::parseCategoryText(text))
                if (!platform::files::entryExists(data(r.icon))) write(data(r.icon), r.icon);
        }
        // The order and the open category must be in the settings before load, which reads them.
        settings.writeSetting("类别数据", "类别", order);
        settings.writeSetting("类别数据", "打开", categories.front().first);
        catalogue.load();
    }
    std::string order() const { return settings.readSetting("类别数据", "类别"); }
};

// Builds one record: the fields are joined by "@#@#" and the record ends in "$%$%". The target is
// built from the name, so record("丙", "c.ico") gives "丙@#@#C:\丙.exe@#@#null@#@#c.ico$%$%", and a
// test can check the target.
std::string record(const std::string& name, const std::string& icon) {
    return name + "@#@#C:\\" + name + ".exe@#@#null@#@#" + icon + "$%$%";
}

// Sends the same WM_COMMAND a button click sends, with the button's handle. It goes straight to
// the window procedure, so the editor has acted by the time this returns.
void click(editors::OrderEditorWindow& w, editors::OrderEditorWindow::Button b) {
    SendMessageW(w.hwnd(), WM_COMMAND, MAKEWPARAM(b, BN_CLICKED), reinterpret_cast<LPARAM>(w.button(b)));
}

// What the list view shows, column "标题" top to bottom.
Names shownTitles(const editors::OrderEditorWindow& w) {
    Names titles;
    int n = static_cast<int>(SendMessageW(w.list(), LVM_GETITEMCOUNT, 0, 0));
    for (int r = 0; r < n; ++r) {
        wchar_t buf[256] = {};
        LVITEMW item{};
        // Sub-item 1 is the second column, which holds the titles.
        item.iSubItem = 1;
        item.pszText = buf;
        item.cchTextMax = 256;
        SendMessageW(w.list(), LVM_GETITEMTEXTW, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&item));
        // Narrowed to the same byte strings the catalogue's names use, so the result compares
        // directly with Names.
        titles.push_back(platform::gbk::narrow(buf));
    }
    return titles;
}

// Polls every 20 ms. It returns true as soon as the condition holds, and false once more than `ms`
// have passed with the condition still false.
bool waitFor(const std::function<bool()>& condition, int ms = 3000) {
    for (DWORD start = GetTickCount(); !condition(); Sleep(20))
        if (GetTickCount() - start > static_cast<DWORD>(ms)) return false;
    return true;
}

// The window as it shows on the screen, saved as PNG under build/artifacts (the tests run in
// build/win32/tests).
void screenshot(HWND w, const wchar_t* name) {
    // Lets the window paint first. The pixels are copied from the screen, so anything lying over
    // the window ends up in the image too.
    pumpMessages(200);
    RECT r;
    GetWindowRect(w, &r);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, r.right - r.left, r.bottom - r.top);
    HGDIOBJ old = SelectObject(dc, bmp);
    BitBlt(dc, 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY);
    // The bitmap is taken out of the memory DC before GDI+ reads it.
    SelectObject(dc, old);
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    // When GDI+ does not start, no file is written and the test goes on.
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok) {
        {
            Gdiplus::Bitmap image(bmp, nullptr);
            const CLSID png = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
            // The path is relative to the working directory.
            CreateDirectoryW(L"..\\..\\artifacts", nullptr);
            image.Save((std::wstring(L"..\\..\\artifacts\\") + name + L".png").c_str(), &png, nullptr);
        }
        Gdiplus::GdiplusShutdown(token);
    }
    DeleteObject(bmp);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

}  // namespace

TEST(ItemOrderEditor, ThirdRowUpTwiceAndSavedComesFirstInTheListsAndOnDisk) {
    Fixture f;
    // c.ico already exists with other bytes, so load leaves it alone. The check at 477 then looks
    // at the icon name, not the file.
    f.write(f.data("c.ico"), "C");
    f.load({{"工具", record("甲", "a.ico") + record("乙", "b.ico") + record("丙", "c.ico") + record("丁", "d.ico")}});
    ASSERT_EQ(f.catalogue.model().itemNames(), (Names{"甲", "乙", "丙", "丁"}));

    editors::OrderEditorWindow editor;
    ASSERT_TRUE(editors::createItemOrderEditor(editor, nullptr, f.catalogue, f.catalogue.model().openIndex()));
    EXPECT_EQ(shownTitles(editor), (Names{"甲", "乙", "丙", "丁"}));
    // Row 2 (丙) goes up to 1, then to 0. The selection follows the row, and a third Up at row 0
    // does nothing.
    editor.selectRow(2);
    click(editor, editors::OrderEditorWindow::kUp);
    click(editor, editors::OrderEditorWindow::kUp);
    EXPECT_EQ(editor.selectedRow(), 0);
    click(editor, editors::OrderEditorWindow::kUp);  // the first row stays first
    EXPECT_EQ(shownTitles(editor), (Names{"丙", "甲", "乙", "丁"}));
    // Nothing changes in the catalogue before "保存".
    EXPECT_EQ(f.catalogue.model().itemNames(), (Names{"甲", "乙", "丙", "丁"}));
    screenshot(editor.hwnd(), L"editor_items");

    click(editor, editors::OrderEditorWindow::kSave);
    // Saving closes the window.
    EXPECT_EQ(editor.hwnd(), nullptr);
    EXPECT_EQ(f.catalogue.model().itemNames(), (Names{"丙", "甲", "乙", "丁"}));
    EXPECT_EQ(f.catalogue.model().items()[0].target, "C:\\丙.exe");
    EXPECT_EQ(f.catalogue.model().items()[0].icon, "c.ico");  // the tile keeps its own picture
    const std::string saved = record("丙", "c.ico") + record("甲", "a.ico") + record("乙", "b.ico") + record("丁", "d.ico");
    // The category file is written after the click returns, so the test waits for its bytes.
    EXPECT_TRUE(waitFor([&] { return platform::files::readFileOrEmpty(f.data("工具.tr2")) == saved; }));
}

TEST(ItemOrderEditor, MarkedRowsLeaveWithTheirOwnIconFilesOnly) {
    Fixture f;
    f.write(f.run.path() + "\\outside.ico", "outside");
    f.load({{"工具", record("甲", "a.ico") + record("乙", "b.bmp") + record("丙", "c.ico") +
                       record("###删除项目###", "d.ico") + record("戊", "shared.ico") + record("己", "shared.ico") +
                       record("庚", "..\\outside.ico") + record("辛", "data.s")},
            {"其他", record("子", "c.ico")}});
    // All eight records of the first category, including the one already named like the deletion
    // mark.
    ASSERT_EQ(f.catalogue.model().items().size(), 8u);

    editors::OrderEditorWindow editor;
    ASSERT_TRUE(editors::createItemOrderEditor(editor, nullptr, f.catalogue, f.catalogue.model().openIndex()));
    // Every row but 3 (already marked) and 5 (己) is marked for deletion.
    for (int row : {0, 1, 2, 4, 6, 7}) {
        editor.selectRow(row);
        click(editor, editors::OrderEditorWindow::kDelete);
    }
    // A marked row still moves.
    editor.selectRow(1);
    // Rows 1 and 2 are both marked, so the shown titles do not reveal the swap.
    click(editor, editors::OrderEditorWindow::kDown);
    EXPECT_EQ(shownTitles(editor), (Names{"###删除项目###", "###删除项目###", "###删除项目###", "###删除项目###",
                                          "###删除项目###", "己", "###删除项目###", "###删除项目###"}));
    click(editor, editors::OrderEditorWindow::kSave);

    EXPECT_EQ(f.catalogue.model().itemNames(), (Names{"己"}));
    // a.ico, b.bmp and d.ico are named only by rows that leave. shared.ico is still named by 己,
    // c.ico is named by the category 其他, outside.ico lies outside the data folder, and data.s is
    // not an icon file.
    EXPECT_FALSE(platform::files::entryExists(f.data("a.ico")));
    EXPECT_FALSE(platform::files::entryExists(f.data("b.bmp")));
    EXPECT_FALSE(platform::files::entryExists(f.data("d.ico")));  // the item named like the mark went too
    // Still named by a kept item, by another category, or not an icon file of the data folder.
    EXPECT_EQ(platform::files::readFileOrEmpty(f.data("shared.ico")), "shared.ico");
    EXPECT_EQ(platform::files::readFileOrEmpty(f.data("c.ico")), "c.ico");
    EXPECT_EQ(platform::files::readFileOrEmpty(f.run.path() + "\\outside.ico"), "outside");
    EXPECT_TRUE(platform::files::isFile(f.data("data.s")));
    EXPECT_TRUE(waitFor([&] { return platform::files::readFileOrEmpty(f.data("工具.tr2")) == record("己", "shared.ico"); }));
    EXPECT_EQ(platform::files::readFileOrEmpty(f.data("其他.tr2")), record("子", "c.ico"));
}

TEST(ItemOrderEditor, TheCloseBoxDiscardsTheEdits) {
    Fixture f;
    const std::string text = record("甲", "a.ico") + record("乙", "b.ico");
    f.load({{"工具", text}});
    editors::OrderEditorWindow editor;
    ASSERT_TRUE(editors::createItemOrderEditor(editor, nullptr, f.catalogue, f.catalogue.model().openIndex()));
    editor.selectRow(0);
    click(editor, editors::OrderEditorWindow::kDown);
    click(editor, editors::OrderEditorWindow::kDelete);
    // The close box, in place of "保存", after a move and a mark.
    SendMessageW(editor.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(editor.hwnd(), nullptr);
    EXPECT_EQ(f.catalogue.model().itemNames(), (Names{"甲", "乙"}));
    // Gives any delayed write time to land before the file is compared with what was loaded.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_EQ(platform::files::readFileOrEmpty(f.data("工具.tr2")), text);
}

TEST(ItemOrderEditor, ModalOverItsOwnerUntilSaved) {
    Fixture f;
    f.load({{"工具", record("甲", "a.ico") + record("###删除项目###", "b.ico")}});
    // A hidden popup that owns the editor, so its enabled state shows whether the editor is modal.
    platform::win::UniqueWindow owner(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
    // While the editor is open its owner takes no input; then "保存" is clicked from outside.
    bool ownerDisabledWhileOpen = false;
    // The editor runs its loop on the test's thread, so everything that happens while it is open
    // happens here, and the Save is posted into that loop.
    std::thread user([&] {
        HWND editor = nullptr;
        waitFor([&] { return (editor = FindWindowW(nullptr, L"项目位置编辑器")) != nullptr; });
        ownerDisabledWhileOpen = waitFor([&] { return !IsWindowEnabled(owner.get()); });
        PostMessageW(editor, WM_COMMAND, MAKEWPARAM(editors::OrderEditorWindow::kSave, BN_CLICKED), 0);
    });
    // Returns only after the editor has closed, which is why the thread is joined afterwards.
    editors::openItemOrderEditor(owner.get(), f.catalogue, f.catalogue.model().openIndex());
    user.join();
    EXPECT_TRUE(ownerDisabledWhileOpen);
    EXPECT_TRUE(IsWindowEnabled(owner.get()));
    // The row already named like the mark is gone after saving.
    EXPECT_EQ(f.catalogue.model().itemNames(), (Names{"甲"}));
}

TEST(CategoryOrderEditor, TheOpenCategoryMovedToThirdStaysOpenAndKeepsItsOwnFile) {
    Fixture f;
    f.load({{"甲", record("一", "1.ico")}, {"乙", record("二", "2.ico")}, {"丙", ""}, {"丁", ""}});
    // Category indices count from 1 here, so the first category, 甲, is 1.
    ASSERT_EQ(f.catalogue.model().openIndex(), 1);
    int relayouts = 0;
    // Replaces the catalogue's listener, so every change the editor makes is counted.
    f.catalogue.setListener([&](catalogue::CatalogueModel::Change) { ++relayouts; });

    editors::OrderEditorWindow editor;
    ASSERT_TRUE(editors::createCategoryOrderEditor(editor, nullptr, f.catalogue));
    EXPECT_EQ(shownTitles(editor), (Names{"甲", "乙", "丙", "丁"}));
    // The category editor has no delete button.
    EXPECT_EQ(editor.button(editors::OrderEditorWindow::kDelete), nullptr);
    editor.selectRow(0);
    // 甲 goes from row 0 to row 2, giving 乙 丙 甲 丁. Row 3 (丁) cannot go further down.
    click(editor, editors::OrderEditorWindow::kDown);
    click(editor, editors::OrderEditorWindow::kDown);
    editor.selectRow(3);
    click(editor, editors::OrderEditorWindow::kDown);  // the last row stays last
    screenshot(editor.hwnd(), L"editor_categories");
    // For categories, closing the window keeps the moves.
    SendMessageW(editor.hwnd(), WM_CLOSE, 0, 0);

    // One change for the whole close, however many clicks there were.
    EXPECT_EQ(relayouts, 1);
    EXPECT_EQ(f.catalogue.model().categoryNames(), (Names{"乙", "丙", "甲", "丁"}));
    EXPECT_EQ(f.catalogue.model().categoryText(1), record("二", "2.ico"));
    // The open category is followed to its new place: third, counting from 1.
    EXPECT_EQ(f.catalogue.model().openIndex(), 3);
    EXPECT_EQ(f.catalogue.model().openName(), "甲");
    EXPECT_EQ(f.order(), "乙#@#@#丙#@#@#甲#@#@#丁#@#@#");

    // A later change of the open category goes to its own file and its own entry.
    f.catalogue.addItem({"新", "C:\\新.exe", "", "n.ico"});
    // flush writes now, so no wait is needed before reading the file.
    f.catalogue.flush();
    EXPECT_EQ(platform::files::readFileOrEmpty(f.data("甲.tr2")), record("一", "1.ico") + record("新", "n.ico"));
    EXPECT_EQ(f.catalogue.model().categoryText(3), record("一", "1.ico") + record("新", "n.ico"));
    EXPECT_EQ(platform::files::readFileOrEmpty(f.data("乙.tr2")), record("二", "2.ico"));

    // Closing without a move writes the order again, as shown.
    f.settings.writeSetting("类别数据", "类别", "stale");
    editors::OrderEditorWindow again;
    ASSERT_TRUE(editors::createCategoryOrderEditor(again, nullptr, f.catalogue));
    SendMessageW(again.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(f.order(), "乙#@#@#丙#@#@#甲#@#@#丁#@#@#");
}

// Checks the designed window size, then a resize: the list fills the client area except for a
// 120-pixel column on the right, where the 32-pixel-high buttons stack (Up at 32, Save at 160).
TEST(OrderEditors, DesignedSizeAndTheResizeRule) {
    Fixture f;
    f.load({{"甲", ""}});
    editors::OrderEditorWindow editor;
    ASSERT_TRUE(editors::createItemOrderEditor(editor, nullptr, f.catalogue, f.catalogue.model().openIndex()));
    RECT r;
    GetWindowRect(editor.hwnd(), &r);
    EXPECT_EQ(r.right - r.left, editors::editor_form::kWindowWidth);
    EXPECT_EQ(r.bottom - r.top, editors::editor_form::kWindowHeight);

    SetWindowPos(editor.hwnd(), nullptr, 0, 0, 700, 400, SWP_NOMOVE | SWP_NOZORDER);
    RECT client;
    GetClientRect(editor.hwnd(), &client);
    // Maps both corners of the control's screen rectangle into the editor's client coordinates.
    auto boundsOf = [&](HWND c) {
        RECT b;
        GetWindowRect(c, &b);
        MapWindowPoints(nullptr, editor.hwnd(), reinterpret_cast<POINT*>(&b), 2);
        return editors::editor_form::Box{b.left, b.top, b.right - b.left, b.bottom - b.top};
    };
    EXPECT_EQ(boundsOf(editor.list()), (editors::editor_form::Box{0, 0, client.right - 120, client.bottom}));
    EXPECT_EQ(boundsOf(editor.button(editors::OrderEditorWindow::kSave)), (editors::editor_form::Box{client.right - 120, 160, 120, 32}));
    EXPECT_EQ(boundsOf(editor.button(editors::OrderEditorWindow::kUp)), (editors::editor_form::Box{client.right - 120, 32, 120, 32}));
}
