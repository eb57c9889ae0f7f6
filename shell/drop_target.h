// Files and folders dropped on the main window: each dropped path, in the shell's order, is
// handed to a receiver. The window is hooked with a subclass of its own, so this hook and the
// tray icon's can be removed and put back in any order without taking each other out.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <string>

namespace shell {

class DropTarget {
public:
    using Receiver = std::function<void(const std::string& path)>;

    DropTarget() = default;
    ~DropTarget() { detach(); }
    DropTarget(const DropTarget&) = delete;
    DropTarget& operator=(const DropTarget&) = delete;

    void attach(HWND window, Receiver receiver);
    void detach();

private:
    static LRESULT CALLBACK dropHookProc(HWND w, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self) noexcept;
    void receive(HDROP drop);

    HWND window_ = nullptr;
    Receiver receiver_;
};

}  // namespace shell
