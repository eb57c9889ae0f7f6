#include <windows.h>
#include <commctrl.h>

#include "app/program.h"
#include "platform/handles.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    platform::win::ComScope com;  // the shell's dialogs and link objects want an apartment on the window thread
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    app::Program program;
    return program.run();
}
