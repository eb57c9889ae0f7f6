// A window of our own made modal: its owner takes no input and the messages run here until the
// window has gone, so the command that opened it waits for its answer.
#pragma once
#include <windows.h>

namespace platform {

// Keeps the owner (if any) disabled until the window is destroyed, then enables it again. Tab,
// Enter and Esc work as in a dialog. When the program is asked to end meanwhile, the window is
// closed as its close box would close it and the quit is passed on to the outer loop.
void runModalLoop(HWND window, HWND owner);

}  // namespace platform
