// probe_hook.dll: loaded into the program's process by the probe's hook, it writes the entries
// of the open popup menu (as "probe menu" prints them) into the probe's shared section.
#include <windows.h>

#include <cstring>
#include <string>

namespace {

std::string utf8(const wchar_t* w) {
    int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
    std::string s(n > 0 ? static_cast<std::size_t>(n - 1) : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, w, -1, s.data(), n, nullptr, nullptr);
    return s;
}

// With `where`, each entry of the open menu ends with a tab and the screen point of its centre.
void describe(HMENU menu, const std::string& indent, std::string& out, HWND menuWindow = nullptr) {
    int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        if (info.fType & MFT_SEPARATOR) {
            out += indent + "-\n";
            continue;
        }
        wchar_t buf[256] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), buf, 256, MF_BYPOSITION);
        out += indent + utf8(buf) + ((info.fState & MFS_CHECKED) ? " [checked]" : "") + (info.hSubMenu ? " [submenu]" : "");
        RECT r;
        if (menuWindow && GetMenuItemRect(menuWindow, menu, static_cast<UINT>(i), &r))
            out += "\t" + std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2);
        out += "\n";
        if (info.hSubMenu && !menuWindow) describe(info.hSubMenu, indent + "\t", out);
    }
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK probeMenuHook(int code, WPARAM wp, LPARAM lp) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lp);
    if (code == HC_ACTION && call->message == RegisterWindowMessageW(L"TessarinProbeReadMenu")) {
        std::string out;
        describe(reinterpret_cast<HMENU>(SendMessageW(call->hwnd, MN_GETHMENU, 0, 0)), "", out,
                 call->wParam ? call->hwnd : nullptr);
        if (HANDLE section = OpenFileMappingW(FILE_MAP_WRITE, FALSE, L"TessarinProbeMenu")) {
            if (char* shared = static_cast<char*>(MapViewOfFile(section, FILE_MAP_WRITE, 0, 0, 0))) {
                std::size_t n = out.size() < (1u << 16) - 1 ? out.size() : (1u << 16) - 1;
                std::memcpy(shared, out.data(), n);
                shared[n] = '\0';
                UnmapViewOfFile(shared);
            }
            CloseHandle(section);
        }
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}
