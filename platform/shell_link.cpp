#include "platform/shell_link.h"

#include <windows.h>
#include <objidl.h>
#include <shlobj.h>

#include <vector>

#include "platform/gbk.h"
#include "platform/handles.h"

namespace platform::shell_link {

namespace {
// The target path is read into 1024 bytes' worth of characters, as the shell's own dialogs do.
constexpr int kPathLimit = 1024;
constexpr int kArgumentsLimit = 32768;  // a command line's limit
std::string pathOfItemList(IShellLinkW* link) {
    PIDLIST_ABSOLUTE items = nullptr;
    if (FAILED(link->GetIDList(&items)) || !items) return {};
    wchar_t path[MAX_PATH] = L"";
    const bool ok = SHGetPathFromIDListW(items, path);
    CoTaskMemFree(items);
    return ok ? gbk::narrow(path) : std::string();
}

}  // namespace

std::optional<LinkFields> read(std::string_view path) {
    win::ComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.putVoid())))
        return std::nullopt;
    win::ComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.putVoid()))) return std::nullopt;
    if (FAILED(file->Load(gbk::widen(path).c_str(), STGM_READ))) return std::nullopt;

    LinkFields f;
    std::vector<wchar_t> buffer(kArgumentsLimit, L'\0');
    if (link->GetPath(buffer.data(), kPathLimit, nullptr, SLGP_UNCPRIORITY) == S_OK) f.target = gbk::narrow(buffer.data());
    // '?' cannot be part of a file name: the path was stored in a code page that lacked some of
    // its characters (Wine writes the link's path in the system's ANSI page). The item list
    // keeps the names in UTF-16.
    if (f.target.find('?') != std::string::npos) f.target = pathOfItemList(link.get());
    buffer[0] = L'\0';
    if (SUCCEEDED(link->GetArguments(buffer.data(), kArgumentsLimit))) f.arguments = gbk::narrow(buffer.data());
    buffer[0] = L'\0';
    int index = 0;
    if (FAILED(link->GetIconLocation(buffer.data(), MAX_PATH, &index))) buffer[0] = L'\0', index = 0;
    f.iconLocation = gbk::narrow(buffer.data()) + "," + std::to_string(index);
    return f;
}

bool write(std::string_view path, const NewLink& l) {
    win::ComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.putVoid())))
        return false;
    if (FAILED(link->SetPath(gbk::widen(l.target).c_str()))) return false;
    link->SetWorkingDirectory(gbk::widen(l.workingDirectory).c_str());
    link->SetIconLocation(gbk::widen(l.iconFile).c_str(), l.iconIndex);
    link->SetShowCmd(l.showCommand);
    link->SetDescription(gbk::widen(l.description).c_str());
    link->SetArguments(gbk::widen(l.arguments).c_str());
    link->SetHotkey(0);
    win::ComPtr<IPersistFile> persist;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, persist.putVoid()))) persist->Save(gbk::widen(path).c_str(), TRUE);
    return true;
}

}  // namespace platform::shell_link
