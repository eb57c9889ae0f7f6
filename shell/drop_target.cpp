#include "shell/drop_target.h"

#include <commctrl.h>
#include <vector>

#include "platform/shell_files.h"
#include "shell/os_version.h"

namespace shell {

namespace {

constexpr UINT_PTR kSubclassId = 0x7E55D209;
constexpr UINT kCopyGlobalData = 0x49;

// Lets the drop messages through from less privileged processes (an Explorer that is not
// elevated) where the system has a message filter; looked up at run time, as older systems lack it.
void allowDropsFromLowerIntegrity() {
    using Filter = BOOL(WINAPI*)(UINT, DWORD);
    auto filter = reinterpret_cast<Filter>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "ChangeWindowMessageFilter")));
    if (!filter) return;
    for (UINT msg : {static_cast<UINT>(WM_DROPFILES), static_cast<UINT>(WM_COPYDATA), kCopyGlobalData}) filter(msg, 1);
}

}  // namespace

void DropTarget::attach(HWND window, Receiver receiver) {
    window_ = window;
    receiver_ = std::move(receiver);
    DragAcceptFiles(window_, TRUE);
    SetWindowSubclass(window_, dropHookProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    if (os_version::needsMessageFilter(os_version::osVersionName())) allowDropsFromLowerIntegrity();
}

void DropTarget::detach() {
    if (!window_) return;
    DragAcceptFiles(window_, FALSE);
    RemoveWindowSubclass(window_, dropHookProc, kSubclassId);
    window_ = nullptr;
}

void DropTarget::receive(HDROP drop) {
    // All paths are taken before the first is handed on: handling one may open a box.
    for (const std::string& p : platform::shell_files::takeDroppedPaths(drop))
        if (receiver_) receiver_(p);
}

LRESULT CALLBACK DropTarget::dropHookProc(HWND w, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR self) noexcept {
    if (msg == WM_DROPFILES) {
        reinterpret_cast<DropTarget*>(self)->receive(reinterpret_cast<HDROP>(wp));
        return 0;
    }
    return DefSubclassProc(w, msg, wp, lp);
}

}  // namespace shell
