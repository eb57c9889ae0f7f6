// probe_hook.dll: loaded into the program's process by the probe's hook, it writes the entries
// of the open popup menu (as "probe menu" prints them), or the texts of a window's children
// measured in their own fonts, into the probe's shared section.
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

// Per visible child with a text: its client size, then the size of its text drawn in its own font
// (a font handle means nothing in another process either).
void measureChildren(HWND parent, std::string& out) {
    HDC dc = GetDC(parent);
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        wchar_t text[512] = {};
        const int n = GetWindowTextW(c, text, 512);
        if (!IsWindowVisible(c) || n == 0) continue;
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(c, WM_GETFONT, 0, 0)));
        SIZE extent{};
        GetTextExtentPoint32W(dc, text, n, &extent);
        SelectObject(dc, old);
        RECT r{};
        GetClientRect(c, &r);
        out += std::to_string(r.right) + " " + std::to_string(r.bottom) + " " + std::to_string(extent.cx) + " " +
               std::to_string(extent.cy) + "\t" + utf8(text) + "\n";
    }
    ReleaseDC(parent, dc);
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK probeMenuHook(int code, WPARAM wp, LPARAM lp) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lp);
    const bool menu = call->message == RegisterWindowMessageW(L"TessarinProbeReadMenu");
    if (code == HC_ACTION && (menu || call->message == RegisterWindowMessageW(L"TessarinProbeMeasure"))) {
        std::string out;
        if (menu)
            describe(reinterpret_cast<HMENU>(SendMessageW(call->hwnd, MN_GETHMENU, 0, 0)), "", out,
                     call->wParam ? call->hwnd : nullptr);
        else
            measureChildren(call->hwnd, out);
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
