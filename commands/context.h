// What every command is handed: the catalogue it acts on and the window its boxes belong to.
// Each command has one shape: ask (platform/dialogs, the editors), check (the pure rules), then
// call the catalogue. An item command is handed where its item is (catalogue::ItemRef), the
// open category's or any other's; category indexes count from 1.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "catalogue/launch_item.h"

namespace catalogue {
class Catalogue;
}

namespace commands {

struct Context {
    explicit Context(catalogue::Catalogue& c, HWND ownerWindow = nullptr, std::function<void()> hide = {},
                     std::function<void()> show = {}, std::function<void(const std::string&)> showToast = {})
        : catalogue(c), owner(ownerWindow), hideWindow(std::move(hide)), showWindow(std::move(show)), toast(std::move(showToast)) {}

    catalogue::Catalogue& catalogue;
    HWND owner = nullptr;                            // owner of the boxes, dialogs and pickers
    // The main window, around the boxes that hide it: shown again, it takes the keyboard back.
    std::function<void()> hideWindow, showWindow;
    std::function<void(const std::string&)> toast;   // a short message that fades
};

// Hides the main window for the scope's life: while a command's box or picker is open. On every
// way out it shows again with the keyboard.
class HiddenWhileAsking {
public:
    explicit HiddenWhileAsking(const Context& c) : c_(c) {
        if (c_.hideWindow) c_.hideWindow();
    }
    ~HiddenWhileAsking() {
        if (c_.showWindow) c_.showWindow();
    }
    HiddenWhileAsking(const HiddenWhileAsking&) = delete;
    HiddenWhileAsking& operator=(const HiddenWhileAsking&) = delete;

private:
    const Context& c_;
};

}  // namespace commands
