/*
 * Starts an item's target through the shell and opens a file manager window with a path selected,
 * converting the narrow strings to wide ones for the Windows calls.
 */
#include "launcher/launch.h"

#include <windows.h>
#include <shellapi.h>

#include "catalogue/category_format.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/handles.h"
#include "platform/text_rules.h"

bool launchItem(std::string_view storedTarget, std::string_view arguments, std::string_view runDirectory) {
    const std::string target = category_format::expandRunDir(storedTarget, runDirectory);
    // The existence check comes after the run-directory token is expanded, so it tests the path
    // that would really run.
    if (!files::entryExists(target)) return false;
    const std::string directory = text::folderOf(target);
    ShellExecuteW(nullptr, L"open", gbk::widen(target).c_str(), gbk::widen(arguments).c_str(),
                  directory.empty() ? nullptr : gbk::widen(directory).c_str(), SW_SHOWNORMAL);
    return true;
}

void showInFolder(std::string_view path) {
    // Explorer takes "/select," followed by the quoted path as its command line.
    std::wstring command = L"Explorer /select, \"" + gbk::widen(path) + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return;
    win::UniqueKernelHandle process(pi.hProcess), thread(pi.hThread);
    // Waits at most one second for Explorer to become ready for input before returning.
    WaitForInputIdle(process.get(), 1000);
}
