/*
 * Builds the four popup menus from their entry tables, keeps the handle of the empty snapshot
 * submenu so setRestoreEntries can refill it, and opens any of them for an owner window. The
 * constructor relies on member order: restore_ is declared before tray_, so it is already null
 * when building the tray menu writes the submenu handle into it, and only then can the placeholder
 * entry be added.
 */
#include "launcher/menus.h"

#include "platform/controls.h"

namespace launcher::menus {

namespace {

constexpr const char* kNoSnapshots = "（还没有备份）";

// Entries in a submenu follow their title; the title opens the submenu built from them. The
// snapshots' title opens an empty submenu, filled when the menu opens; it is handed back.
template <std::size_t N>
HMENU build(const Entry (&entries)[N], HMENU* restore = nullptr) {
    HMENU menu = CreatePopupMenu();
    for (std::size_t i = 0; i < N; ++i) {
        const Entry& e = entries[i];
        // Only the exact text "-" is a separator; any other text starting with a dash is an
        // ordinary entry.
        if (e.text[0] == '-' && e.text[1] == '\0') {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        // The following entries belong to this one, so it becomes a submenu title: its own command
        // is never appended (the titles in the tray table carry None), and i jumps past the
        // entries it took.
        if (i + 1 < N && entries[i + 1].inSubmenu) {
            HMENU sub = CreatePopupMenu();
            while (i + 1 < N && entries[i + 1].inSubmenu) {
                ++i;
                platform::controls::appendMenuText(sub, MF_STRING, static_cast<UINT_PTR>(entries[i].command), entries[i].text);
            }
            platform::controls::appendMenuText(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), e.text);  // owned by menu now
            continue;
        }
        // The snapshot title gets an empty submenu; only a caller passing restore learns its
        // handle, which is why only the tray menu can be refilled.
        if (e.command == Command::RestoreBackup) {
            HMENU sub = CreatePopupMenu();
            if (restore) *restore = sub;
            platform::controls::appendMenuText(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), e.text);
            continue;
        }
        platform::controls::appendMenuText(menu, MF_STRING, static_cast<UINT_PTR>(e.command), e.text);
    }
    return menu;
}

}  // namespace

Menus::Menus()
    : tray_(build(kTrayMenu, &restore_)), category_(build(kCategoryMenu)), item_(build(kItemMenu)), background_(build(kBackgroundMenu)) {
    setRestoreEntries({});
}

void Menus::setRestoreEntries(const std::vector<std::string>& labels) {
    // Null only when the tray table has no RestoreBackup entry.
    if (!restore_) return;
    while (GetMenuItemCount(restore_) > 0) DeleteMenu(restore_, 0, MF_BYPOSITION);
    const unsigned first = static_cast<unsigned>(Command::RestoreSnapshotFirst);
    // 1301 through 1332 gives 32 identifiers; a 40th label is never shown.
    const unsigned room = static_cast<unsigned>(Command::RestoreSnapshotLast) - first + 1;
    for (unsigned i = 0; i < labels.size() && i < room; ++i)
        platform::controls::appendMenuText(restore_, MF_STRING, first + i, labels[i]);
    // Identifier 0 and the grey state keep the placeholder from sending any command.
    if (labels.empty()) platform::controls::appendMenuText(restore_, MF_STRING | MF_GRAYED, 0, kNoSnapshots);
}

HMENU Menus::handle(MenuKind kind) const {
    switch (kind) {
    case MenuKind::Tray: return tray_.get();
    case MenuKind::Category: return category_.get();
    case MenuKind::Item: return item_.get();
    case MenuKind::Background: return background_.get();
    }
    return nullptr;
}

void Menus::setChecked(Command command, bool checked) {
    // Each menu is searched by identifier, so it does not matter which of the four menus holds the
    // entry, or whether it sits in a submenu.
    for (HMENU m : {tray_.get(), category_.get(), item_.get(), background_.get()})
        CheckMenuItem(m, static_cast<UINT>(command), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void Menus::open(MenuKind kind, HWND owner) const { openPopup(handle(kind), owner); }
void Menus::openAt(MenuKind kind, HWND owner, POINT point) const { openPopupAt(handle(kind), owner, point); }

void openPopup(HMENU menu, HWND owner) {
    POINT cursor{};
    GetCursorPos(&cursor);
    openPopupAt(menu, owner, cursor);
}

void openPopupAt(HMENU menu, HWND owner, POINT point) {
    SetForegroundWindow(owner);
    TrackPopupMenu(menu, TPM_RIGHTALIGN | TPM_TOPALIGN, point.x - 5, point.y - 5, 0, owner, nullptr);
    PostMessageW(owner, WM_NULL, 0, 0);
}

}  // namespace launcher::menus
