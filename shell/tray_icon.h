// The notification-area icon (`TrayIcon`): put into the notification area for the main window,
// with a hook on that window that turns the icon's mouse notifications, the shell's
// "TaskbarCreated" broadcast and the window's destruction into event codes for one handler.
//
// The hook is a comctl32 subclass (SetWindowSubclass) with this object as its reference data.
// Subclasses chain by themselves: each one can be removed and added again in any order without
// taking another one (the drop target's) out of the window, which replacing the window procedure
// and putting the old one back would do.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/handles.h"

namespace shell {

class TrayIcon {
public:
    using Handler = std::function<void(int)>;

    static constexpr UINT kCallbackMessage = 11685;
    static constexpr UINT kIconId = 1;
    static constexpr int kTaskbarCreatedEvent = 1120;
    static constexpr int kDestroyEvent = 1130;
    static constexpr UINT_PTR kSubclassId = 1;

    // Registers "TaskbarCreated"; no window is needed yet.
    TrayIcon();
    // Unhooks the window and deletes the icon.
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // Adds the icon for the owner, with the first image of the ICO bytes (the owner's small icon
    // when there are none) and the tip cut to 127 bytes. False when the owner is no window or the
    // shell refused.
    bool add(HWND owner, std::string_view iconBytes, std::string_view tip);
    // Unhooks the window if hooked, then deletes the icon of the last add.
    bool remove();
    // Hooks the owner of the last add so that its events reach the handler (none: they pass on).
    void setEventHandler(Handler handler);
    // A new tip for the icon, cut to 127 bytes like the one of add.
    bool setTip(std::string_view tip);
    // The notification area's own balloon over the icon: the kind is an NIIF_ value, the title
    // is cut to 63 bytes and the text to 255; a timeout of 0 means 3 s.
    bool showBalloon(DWORD kind, std::string_view title, std::string_view text, UINT timeout);

    // The icon of one image of an ICO file's bytes; null when the directory entry or the image
    // it names lies outside the bytes.
    static platform::win::UniqueIcon iconFromBytes(std::string_view bytes, int index, int& width, int& height);

    UINT taskbarCreatedMessage() const { return taskbarCreatedMessage_; }
    const NOTIFYICONDATAW& notifyData() const { return notifyData_; }
    bool hooked() const { return hooked_; }

private:
    static LRESULT CALLBACK hookProc(HWND w, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self) noexcept;
    void unhook();

    UINT taskbarCreatedMessage_ = 0;
    NOTIFYICONDATAW notifyData_{};
    HWND ownerWindow_ = nullptr;
    bool hooked_ = false;
    Handler handler_;
    platform::win::UniqueIcon icon_;
};

// The program's notification-area picture: an ICO file image of one 16x16 32-bit image.
std::string_view trayIconArt();
// The picture for the small-icon size the system asks for (SM_CXSMICON at the DPI of the
// notification area's monitor): that art at 16 pixels; at another size the image of the module's
// own icon (its first icon group) that draws best at it, so that a scaled screen shows it sharp.
std::string trayIconArtFor(int size, HMODULE module = GetModuleHandleW(nullptr));

}  // namespace shell
