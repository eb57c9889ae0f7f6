/*
 * Keeps one notification-area icon in a NOTIFYICONDATAW record that add fills and that setTip,
 * showBalloon and remove reuse, so hWnd and uID stay those of the last add. setEventHandler hooks
 * the owner with a comctl32 subclass whose reference data is this object. hookProc turns the
 * callback message, the TaskbarCreated broadcast and WM_DESTROY into codes for the handler. At
 * WM_NCDESTROY it drops the subclass and its window properties. The destructor unhooks before
 * deleting the icon.
 */
#include "shell/tray_icon.h"

#include <commctrl.h>

#include <cstdint>

#include "icons/extraction.h"
#include "icons/picture_kind.h"
#include "platform/gbk.h"

namespace shell {

namespace {

// The art's bytes are compiled in; trayIconArt gives them out as a view.
const unsigned char kTrayIconArt[] = {
#include "shell/tray_icon_art.inc"
};

constexpr wchar_t kWinProcProperty[] = L"WinProc";
constexpr wchar_t kCallbackProperty[] = L"CallbackMessage";
constexpr wchar_t kTaskbarCreatedProperty[] = L"TaskbarCreatedMessage";
constexpr wchar_t kHandlerProperty[] = L"Exec Event";

// Reads four bytes starting at `at`, lowest first. The caller has already checked that they lie
// inside b.
std::uint32_t littleEndian32(std::string_view b, std::size_t at) {
    auto u = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24;
}

// A GBK text into a UTF-16 field of the record, cut to `limit` bytes of whole characters first.
template <std::size_t N>
void setField(wchar_t (&field)[N], std::string_view text, std::size_t limit) {
    platform::gbk::widenInto(field, N, text, limit);
}

}  // namespace

std::string_view trayIconArt() { return {reinterpret_cast<const char*>(kTrayIconArt), sizeof kTrayIconArt}; }

std::string trayIconArtFor(int size, HMODULE module) {
    constexpr int kArtSize = 16;
    // At 16 pixels, or when the module has no icon group or it yields no image, the built-in art
    // is used.
    if (size != kArtSize) {
        if (auto own = icons::moduleIconGroupBytes(module, 1)) {
            std::string picture = icons::iconFileForSize(*own, size);
            if (!picture.empty()) return picture;
        }
    }
    return std::string(trayIconArt());
}

TrayIcon::TrayIcon() : taskbarCreatedMessage_(RegisterWindowMessageW(L"TaskbarCreated")) {}

TrayIcon::~TrayIcon() { remove(); }

platform::win::UniqueIcon TrayIcon::iconFromBytes(std::string_view bytes, int index, int& width, int& height) {
    constexpr std::size_t kHeader = 6, kEntry = 16;
    if (index < 0 || bytes.size() < kHeader) return {};
    // The header's image count is a little-endian 16-bit value at bytes 4 and 5. Each 16-byte
    // directory entry follows the 6-byte header, so index 2 is read from byte 38.
    const std::size_t count = static_cast<unsigned char>(bytes[4]) | static_cast<unsigned char>(bytes[5]) << 8;
    const std::size_t entry = kHeader + kEntry * static_cast<std::size_t>(index);
    if (static_cast<std::size_t>(index) >= count || entry + kEntry > bytes.size()) return {};
    width = static_cast<unsigned char>(bytes[entry]);
    height = static_cast<unsigned char>(bytes[entry + 1]);
    // The entry holds the image's byte size at offset 8 and its place in the file at offset 12.
    // Testing size against bytes.size() - offset keeps offset + size from overflowing.
    const std::size_t size = littleEndian32(bytes, entry + 8), offset = littleEndian32(bytes, entry + 12);
    if (size == 0 || offset > bytes.size() || size > bytes.size() - offset) return {};
    auto* image = reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data() + offset));
    return platform::win::UniqueIcon(CreateIconFromResourceEx(image, static_cast<DWORD>(size), TRUE, 0x30000, 0, 0, LR_DEFAULTCOLOR));
}

bool TrayIcon::add(HWND owner, std::string_view iconBytes, std::string_view tip) {
    if (!IsWindow(owner)) return false;
    ownerWindow_ = owner;
    HICON icon = nullptr;
    if (!iconBytes.empty()) {
        int width = 0, height = 0;
        icon_ = iconFromBytes(iconBytes, 0, width, height);
        icon = icon_.get();
    } else {
        // Without bytes, the owner's small icon from WM_GETICON is shown and icon_ is left as it
        // was.
        icon = reinterpret_cast<HICON>(SendMessageW(owner, WM_GETICON, ICON_SMALL, 0));
    }
    notifyData_ = NOTIFYICONDATAW{};
    // The record as it ends with dwInfoFlags, which every Windows from 2000 on takes.
    notifyData_.cbSize = NOTIFYICONDATAW_V2_SIZE;
    notifyData_.hWnd = owner;
    notifyData_.uID = kIconId;
    notifyData_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO;
    notifyData_.uCallbackMessage = kCallbackMessage;
    notifyData_.hIcon = icon;
    // 127 leaves room for the terminator in the 128-character tip field.
    setField(notifyData_.szTip, tip, 127);
    notifyData_.uTimeout = 10000;
    // An elevated copy would not hear Explorer's broadcast without this.
    ChangeWindowMessageFilterEx(owner, taskbarCreatedMessage_, MSGFLT_ALLOW, nullptr);
    return Shell_NotifyIconW(NIM_ADD, &notifyData_) != FALSE;
}

bool TrayIcon::remove() {
    unhook();
    ownerWindow_ = nullptr;
    notifyData_.szInfo[0] = L'\0';
    notifyData_.szInfoTitle[0] = L'\0';
    // hWnd and uID are still those of the last add.
    return Shell_NotifyIconW(NIM_DELETE, &notifyData_) != FALSE;
}

bool TrayIcon::setTip(std::string_view tip) {
    setField(notifyData_.szTip, tip, 127);
    // Only the tip: with NIF_INFO a balloon still in the record would show again.
    NOTIFYICONDATAW tipOnly = notifyData_;
    tipOnly.uFlags = NIF_TIP;
    return Shell_NotifyIconW(NIM_MODIFY, &tipOnly) != FALSE;
}

bool TrayIcon::showBalloon(DWORD kind, std::string_view title, std::string_view text, UINT timeout) {
    notifyData_.dwInfoFlags = kind;
    setField(notifyData_.szInfoTitle, title, 63);
    setField(notifyData_.szInfo, text, 255);
    notifyData_.uTimeout = timeout ? timeout : 3000;
    return Shell_NotifyIconW(NIM_MODIFY, &notifyData_) != FALSE;
}

void TrayIcon::setEventHandler(Handler handler) {
    // A successful add must come first, since ownerWindow_ is set only by add and cleared by
    // remove.
    if (!IsWindow(ownerWindow_)) return;
    handler_ = std::move(handler);
    // The window is hooked only once. A later call just replaces handler_ and rewrites the
    // properties, and the same subclass serves the new handler.
    if (!hooked_) {
        SetPropW(ownerWindow_, kWinProcProperty, reinterpret_cast<HANDLE>(GetWindowLongPtrW(ownerWindow_, GWLP_WNDPROC)));
        hooked_ = SetWindowSubclass(ownerWindow_, hookProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this)) != FALSE;
    }
    SetPropW(ownerWindow_, kCallbackProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(kCallbackMessage)));
    SetPropW(ownerWindow_, kTaskbarCreatedProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(taskbarCreatedMessage_)));
    // The property holds the address of handler_ inside this object, so it only points at a
    // handler while the TrayIcon lives. An empty handler leaves any earlier value of the property
    // in place.
    if (handler_) SetPropW(ownerWindow_, kHandlerProperty, reinterpret_cast<HANDLE>(&handler_));
}

void TrayIcon::unhook() {
    if (!hooked_) return;
    RemoveWindowSubclass(ownerWindow_, hookProc, kSubclassId);
    hooked_ = false;
}

LRESULT CALLBACK TrayIcon::hookProc(HWND w, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) noexcept {
    auto* self = reinterpret_cast<TrayIcon*>(ref);
    bool ours = true;
    int code = 0;
    // The callback's lParam carries the mouse message that becomes the code; for example,
    // WM_LBUTTONUP gives 514.
    if (msg == kCallbackMessage) code = static_cast<int>(lp);
    else if (msg == self->taskbarCreatedMessage_) code = kTaskbarCreatedEvent;
    else if (msg == WM_DESTROY) code = kDestroyEvent;
    else ours = false;
    if (ours && self->handler_) {
        // A copy: the handler may hook the window again with a new handler while it runs
        // (the icon re-created after "TaskbarCreated").
        Handler handler = self->handler_;
        handler(code);
        // WM_DESTROY still goes on to the next procedure after the handler, so the window's own
        // destruction handling runs. The other events are answered with 0 here.
        if (msg != WM_DESTROY) return 0;
    }
    if (msg == WM_NCDESTROY) {
        // A subclass must be gone before its window; so must the properties.
        self->unhook();
        for (const wchar_t* p : {kWinProcProperty, kCallbackProperty, kTaskbarCreatedProperty, kHandlerProperty}) RemovePropW(w, p);
    }
    return DefSubclassProc(w, msg, wp, lp);
}

}  // namespace shell
