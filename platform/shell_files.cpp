/*
 * Thin wrappers over shell calls: GBK text is widened with gbk::widen before each wide call, and
 * results are narrowed back with gbk::narrow.
 */
#include "platform/shell_files.h"

#include "platform/gbk.h"
#include "platform/handles.h"

namespace platform::shell_files {

void open(std::string_view file, std::string_view arguments, std::string_view workingFolder) {
    const std::wstring folder = gbk::widen(workingFolder);
    ShellExecuteW(nullptr, L"open", gbk::widen(file).c_str(), gbk::widen(arguments).c_str(),
                  folder.empty() ? nullptr : folder.c_str(), SW_SHOWNORMAL);
}

void selectInFileManager(std::string_view path) {
    std::wstring command = L"Explorer /select, \"" + gbk::widen(path) + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // When Explorer cannot be started nothing is reported; otherwise both returned handles are
    // owned by win::UniqueKernelHandle for the rest of the call.
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return;
    win::UniqueKernelHandle process(pi.hProcess), thread(pi.hThread);
    WaitForInputIdle(process.get(), 1000);
}

std::vector<std::string> takeDroppedPaths(HDROP drop) {
    // An index of 0xFFFFFFFF asks for the file count. A null buffer gives a path's length without
    // its terminator, so length + 1 is allocated and the string is cut to the copied count.
    const UINT n = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    std::vector<std::string> paths;
    for (UINT i = 0; i < n; ++i) {
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        path.resize(DragQueryFileW(drop, i, path.data(), length + 1));
        paths.push_back(gbk::narrow(path));
    }
    DragFinish(drop);
    return paths;
}

}  // namespace platform::shell_files
