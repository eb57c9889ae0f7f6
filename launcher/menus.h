// The four popup menus of the main window, built once from their tables, and the one way every
// one of them opens.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "launcher/menu_entries.h"
#include "platform/handles.h"

namespace launcher::menus {

class Menus {
public:
    Menus();
    Menus(const Menus&) = delete;
    Menus& operator=(const Menus&) = delete;

    HMENU handle(MenuKind kind) const;
    // The check mark of an entry ("开机启动程序"), wherever the entry appears.
    void setChecked(Command command, bool checked);
    // The entries of the submenu "恢复备份", one per label with the identifiers from
    // RestoreSnapshotFirst on (as many as there are identifiers); with none, one grey entry says so.
    void setRestoreEntries(const std::vector<std::string>& labels);
    // Opens the menu at the cursor for the owner; the chosen entry reaches the owner as WM_COMMAND.
    void open(MenuKind kind, HWND owner) const;
    // The same, as if the cursor were at this screen point (a menu opened from the keyboard).
    void openAt(MenuKind kind, HWND owner, POINT point) const;

private:
    // Before the menus: building the tray menu sets it.
    HMENU restore_ = nullptr;  // the submenu of snapshots, owned by the tray menu
    platform::win::UniqueMenu tray_, category_, item_, background_;
};

// Brings the owner to the foreground, tracks the menu right-aligned with its top-right corner
// 5 pixels left of and above the cursor, and posts WM_NULL afterwards so that the menu closes
// when the user clicks elsewhere (the documented quirk of menus opened from the notification area).
void openPopup(HMENU menu, HWND owner);
void openPopupAt(HMENU menu, HWND owner, POINT point);

}  // namespace launcher::menus
