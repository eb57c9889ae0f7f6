// The four popup menus as built from their tables, and the way they open.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/menus.h"
#include "platform/gbk.h"

namespace {

// One line per entry: "-" for a separator, a tab before each entry of a submenu.
std::vector<std::string> linesOf(HMENU menu, const std::string& indent = "") {
    // Lines of a submenu follow their parent's line, each with one more tab, so a line's index
    // differs from its entry's position in the menu.
    std::vector<std::string> lines;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        // Asks for type, state and submenu; the text is read separately with GetMenuStringW.
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        // A separator has no text, so it gives "-" alone.
        if (info.fType & MFT_SEPARATOR) {
            lines.push_back(indent + "-");
            continue;
        }
        wchar_t text[256] = {};
        // Text longer than 255 characters is cut short by the buffer.
        GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
        lines.push_back(indent + platform::gbk::narrow(text) + ((info.fState & MFS_CHECKED) ? " [checked]" : ""));
        if (info.hSubMenu)
            for (auto& line : linesOf(info.hSubMenu, indent + "\t")) lines.push_back(line);
    }
    return lines;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(Menus, FourMenusInOrderWithSeparatorsAndTheTraySubmenus) {
    launcher::menus::Menus m;
    EXPECT_EQ(linesOf(m.handle(launcher::menus::MenuKind::Tray)),
              (Lines{"关于程序", "窗口界面设置", "\t设置_图标大小", "\t设置_项目文本长度", "\t设置_窗口标题", "窗口字体设置",
                     "\t设置字体_微软雅黑", "\t设置字体_宋体", "设置热键", "恢复备份", "\t（还没有备份）", "-", "开机启动程序", "关闭屏幕", "-",
                     "重启电脑", "关闭电脑", "-", "退出"}));
    EXPECT_EQ(linesOf(m.handle(launcher::menus::MenuKind::Category)),
              (Lines{"类别新建", "类别更名", "类别排序", "类别生成快捷方式", "-", "项目添加文件", "项目添加目录", "-", "类别删除"}));
    EXPECT_EQ(linesOf(m.handle(launcher::menus::MenuKind::Item)),
              (Lines{"打开文件", "打开文件目录", "生成快捷方式", "-", "项目名称修改", "项目更改图标_从程序", "项目更改图标_从图标",
                     "项目更换图标_从文件", "项目查看", "项目打开图标目录", "项目排序", "-", "项目删除"}));
    EXPECT_EQ(linesOf(m.handle(launcher::menus::MenuKind::Background)), (Lines{"项目添加文件", "项目添加目录"}));

    // The add entries carry one identifier in both menus; the tray's entries theirs.
    EXPECT_EQ(GetMenuItemID(m.handle(launcher::menus::MenuKind::Background), 0), static_cast<UINT>(launcher::menus::Command::AddFiles));
    EXPECT_EQ(GetMenuItemID(m.handle(launcher::menus::MenuKind::Category), 5), static_cast<UINT>(launcher::menus::Command::AddFiles));
    // GetMenuItemID counts only top-level entries: position 3 is the hotkey entry, and position 12
    // is the last entry.
    EXPECT_EQ(GetMenuItemID(m.handle(launcher::menus::MenuKind::Tray), 3), static_cast<UINT>(launcher::menus::Command::SetHotkey));
    EXPECT_EQ(GetMenuItemID(m.handle(launcher::menus::MenuKind::Tray), 12), static_cast<UINT>(launcher::menus::Command::Exit));
    // Position 2 is the font submenu, and its second entry is the SimSun face.
    EXPECT_EQ(GetMenuItemID(GetSubMenu(m.handle(launcher::menus::MenuKind::Tray), 2), 1), static_cast<UINT>(launcher::menus::Command::UseFaceSimSun));

    m.setChecked(launcher::menus::Command::Autostart, true);
    // Index 12 of the lines, which counts submenu lines, is the autostart entry, not the entry at
    // menu position 12.
    EXPECT_EQ(linesOf(m.handle(launcher::menus::MenuKind::Tray))[12], "开机启动程序 [checked]");
    m.setChecked(launcher::menus::Command::Autostart, false);
    EXPECT_EQ(linesOf(m.handle(launcher::menus::MenuKind::Tray))[12], "开机启动程序");
}

TEST(Menus, TheSnapshotsSubmenuIsFilledAnewEachTime) {
    launcher::menus::Menus m;
    // Position 4 of the tray menu is the snapshots submenu.
    HMENU restore = GetSubMenu(m.handle(launcher::menus::MenuKind::Tray), 4);
    ASSERT_NE(restore, nullptr);
    // With none, one grey entry that chooses nothing.
    ASSERT_EQ(GetMenuItemCount(restore), 1);
    // Identifier 0, so choosing the entry would send no command.
    EXPECT_EQ(GetMenuItemID(restore, 0), 0u);
    EXPECT_TRUE(GetMenuState(restore, 0, MF_BYPOSITION) & MF_GRAYED);

    m.setRestoreEntries({"2026-12-13 10:00:00（恢复前）", "2026-12-13", "2026-12-12"});
    EXPECT_EQ(linesOf(restore), (Lines{"2026-12-13 10:00:00（恢复前）", "2026-12-13", "2026-12-12"}));
    const UINT first = static_cast<UINT>(launcher::menus::Command::RestoreSnapshotFirst);
    // Entries get consecutive identifiers from RestoreSnapshotFirst on.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(GetMenuItemID(restore, i), first + static_cast<UINT>(i));

    // No more entries than identifiers, and fewer the next time.
    m.setRestoreEntries(std::vector<std::string>(100, "2026-01-01"));
    // The number of identifiers from First to Last inclusive caps how many of the 100 entries are
    // shown.
    const int room = static_cast<int>(launcher::menus::Command::RestoreSnapshotLast) - static_cast<int>(first) + 1;
    EXPECT_EQ(GetMenuItemCount(restore), room);
    EXPECT_EQ(GetMenuItemID(restore, room - 1), static_cast<UINT>(launcher::menus::Command::RestoreSnapshotLast));
    // The entries from the earlier call are gone; only this one remains.
    m.setRestoreEntries({"2026-12-12"});
    EXPECT_EQ(linesOf(restore), (Lines{"2026-12-12"}));
}

namespace {
// File-scope, because the timer callback has no other way to hand back what it saw.
RECT openedAt{};
// Runs inside openPopup's menu loop; once a visible popup menu window (class #32768) is found, it
// records its rectangle, stops the timer and ends the menu so that openPopup returns.
void CALLBACK readAndCloseMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    if (HWND menu = FindWindowW(L"#32768", nullptr); menu && IsWindowVisible(menu)) {
        GetWindowRect(menu, &openedAt);
        KillTimer(nullptr, timer);
        EndMenu();
    }
}
}  // namespace

TEST(Menus, OpensRightAlignedFivePixelsLeftOfAndAboveTheCursorThenPostsANullMessage) {
    HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    launcher::menus::Menus m;
    // With the cursor at (600, 400), the menu is expected to have its right edge at 595 and its
    // top at 395.
    SetCursorPos(600, 400);
    // A thread timer with no window, firing every 100 milliseconds; its callback receives its
    // identifier to kill.
    UINT_PTR timer = SetTimer(nullptr, 0, 100, readAndCloseMenu);
    launcher::menus::openPopup(m.handle(launcher::menus::MenuKind::Category), owner);
    // Also stops the timer if the callback never found a visible menu.
    KillTimer(nullptr, timer);
    EXPECT_EQ(openedAt.right, 595);
    EXPECT_EQ(openedAt.top, 395);
    EXPECT_GT(openedAt.right - openedAt.left, 0);
    MSG msg;
    // PM_REMOVE takes the WM_NULL off the owner's queue, so it does not linger after the test.
    EXPECT_TRUE(PeekMessageW(&msg, owner, WM_NULL, WM_NULL, PM_REMOVE));
    DestroyWindow(owner);
}
