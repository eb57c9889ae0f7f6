// The four popup menus of the main window as tables, and the one enumeration of every command
// identifier their entries carry. The menus only report the chosen identifier; app/ maps each
// to its command.
#pragma once

namespace launcher::menus {

enum class Command : unsigned {
    None = 0,  // separators and submenu titles
    // The tray menu "托盘".
    About = 1001,
    SetIconSize,
    SetCaptionLength,
    SetWindowTitle,
    UseFaceYaHei,
    UseFaceSimSun,
    Autostart,
    ScreenOff,
    Restart,
    ShutDown,
    Exit,
    SetHotkey,
    RestoreBackup,  // the title of the submenu of snapshots, filled each time the tray menu opens
    // The category menu "类别右键"; the background menu "空白" shares its two add entries.
    NewCategory = 1101,
    RenameCategory,
    ReorderCategories,
    CategoryShortcuts,
    AddFiles,
    AddFolder,
    DeleteCategory,
    // The item menu "项目右键".
    OpenItem = 1201,
    OpenItemFolder,
    ItemShortcut,
    RenameItem,
    IconFromProgram,
    IconFromIconResource,
    IconFromImageFile,
    ViewItem,
    OpenIconFolder,
    ReorderItems,
    DeleteItem,
    // The snapshots in the submenu "恢复备份", newest first: one identifier each from here on.
    RestoreSnapshotFirst = 1301,
    RestoreSnapshotLast = RestoreSnapshotFirst + 31,
};

enum class MenuKind { Tray, Category, Item, Background };

struct Entry {
    const char* text;  // "-" is a separator
    Command command;
    bool inSubmenu;    // belongs to the submenu of the nearest entry above that is not in one
};

inline constexpr Entry kTrayMenu[] = {
    {"关于程序", Command::About, false},
    {"窗口界面设置", Command::None, false},
    {"设置_图标大小", Command::SetIconSize, true},
    {"设置_项目文本长度", Command::SetCaptionLength, true},
    {"设置_窗口标题", Command::SetWindowTitle, true},
    {"窗口字体设置", Command::None, false},
    {"设置字体_微软雅黑", Command::UseFaceYaHei, true},
    {"设置字体_宋体", Command::UseFaceSimSun, true},
    {"设置热键", Command::SetHotkey, false},
    {"恢复备份", Command::RestoreBackup, false},
    {"-", Command::None, false},
    {"开机启动程序", Command::Autostart, false},
    {"关闭屏幕", Command::ScreenOff, false},
    {"-", Command::None, false},
    {"重启电脑", Command::Restart, false},
    {"关闭电脑", Command::ShutDown, false},
    {"-", Command::None, false},
    {"退出", Command::Exit, false},
};

inline constexpr Entry kCategoryMenu[] = {
    {"类别新建", Command::NewCategory, false},
    {"类别更名", Command::RenameCategory, false},
    {"类别排序", Command::ReorderCategories, false},
    {"类别生成快捷方式", Command::CategoryShortcuts, false},
    {"-", Command::None, false},
    {"项目添加文件", Command::AddFiles, false},
    {"项目添加目录", Command::AddFolder, false},
    {"-", Command::None, false},
    {"类别删除", Command::DeleteCategory, false},
};

inline constexpr Entry kItemMenu[] = {
    {"打开文件", Command::OpenItem, false},
    {"打开文件目录", Command::OpenItemFolder, false},
    {"生成快捷方式", Command::ItemShortcut, false},
    {"-", Command::None, false},
    {"项目名称修改", Command::RenameItem, false},
    {"项目更改图标_从程序", Command::IconFromProgram, false},
    {"项目更改图标_从图标", Command::IconFromIconResource, false},
    {"项目更换图标_从文件", Command::IconFromImageFile, false},
    {"项目查看", Command::ViewItem, false},
    {"项目打开图标目录", Command::OpenIconFolder, false},
    {"项目排序", Command::ReorderItems, false},
    {"-", Command::None, false},
    {"项目删除", Command::DeleteItem, false},
};

inline constexpr Entry kBackgroundMenu[] = {
    {"项目添加文件", Command::AddFiles, false},
    {"项目添加目录", Command::AddFolder, false},
};

}  // namespace launcher::menus
