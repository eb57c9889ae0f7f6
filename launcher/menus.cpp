#include "launcher/menus.h"

#include "platform/gbk.h"

namespace menus {

namespace {

// Entries in a submenu follow their title; the title opens the submenu built from them.
template <std::size_t N>
HMENU build(const Entry (&entries)[N]) {
    HMENU menu = CreatePopupMenu();
    for (std::size_t i = 0; i < N; ++i) {
        const Entry& e = entries[i];
        if (e.text[0] == '-' && e.text[1] == '\0') {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        std::wstring text = gbk::widen(e.text);
        if (i + 1 < N && entries[i + 1].inSubmenu) {
            HMENU sub = CreatePopupMenu();
            while (i + 1 < N && entries[i + 1].inSubmenu) {
                ++i;
                AppendMenuW(sub, MF_STRING, static_cast<UINT_PTR>(entries[i].command), gbk::widen(entries[i].text).c_str());
            }
            AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text.c_str());  // owned by menu now
            continue;
        }
        AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(e.command), text.c_str());
    }
    return menu;
}

}  // namespace

Menus::Menus()
    : tray_(build(kTrayMenu)), category_(build(kCategoryMenu)), item_(build(kItemMenu)), background_(build(kBackgroundMenu)) {}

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

}  // namespace menus
