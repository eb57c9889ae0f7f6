// probe: reads and pokes the windows of a running Tessarin for the end-to-end tests. It prints
// UTF-8 lines to its standard output (which the tests send to a file, never a pipe).
//   probe window <class>               x y width height visible caption of a top-level window
//   probe children <class>             one line per child: class x y width height visible text
//   probe client <class>               the screen position of the client area's top-left corner
//   probe titled <title>               the client area of a visible top-level window: x y width height
//   probe wait <class> [ms]            exit 0 once a visible top-level window of the class exists
//   probe tips [ms]                    once a tooltip shows (a balloon of the notification area is
//                                      one), the text of each visible tooltip, one per line
//   probe gone <class> [ms]            exit 0 once no top-level window of the class exists
//   probe dialog <title> [ms]          the texts of a visible top-level window with that title
//                                      (one line per control; line breaks written as \r and \n)
//   probe press <title> <button>       clicks the button with that text in that window
//   probe type <title> <text>          sets the text of the first edit box in that window
//   probe close <title>                asks the visible top-level window with that title to close
//   probe combo <title> [ms]           the first combo box in that window: its selected position
//                                      (-1 for none), then one line per entry
//   probe menu [ms]                    the entries of the open popup menu ("-" for separators; a
//                                      submenu's entries follow its line, each after a tab)
//   probe menupoints [ms]              its top-level entries, each with a tab and the screen point of its centre
//   probe measure <class>              per visible child with a text: its client width and height, then
//                                      the width and height of its text in its own font, a tab, the text
//   probe layered <class>              the alpha of a layered window, or "none"
//   probe hotkey <class> <id>          posts WM_HOTKEY with that identifier
//   probe post <class> <msg> <wp> <lp> posts a message
//   probe watch <class> <text> [ms]    watches a top-level window from inside this one process, for
//                                      what lasts less than a probe takes to start (a toast's half
//                                      second): "watching", then a line at each change, "ms visible
//                                      alpha exstyle text" (alpha -1 when not layered; the text of
//                                      its first child), until it has shown <text> and hidden (exit
//                                      0) or ms have passed (exit 1)
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string utf8(const std::wstring& w) {
    if (w.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

std::wstring textOf(HWND w) {
    wchar_t buf[2048] = {};
    GetWindowTextW(w, buf, 2048);
    return buf;
}

std::wstring classOf(HWND w) {
    wchar_t buf[256] = {};
    GetClassNameW(w, buf, 256);
    return buf;
}

struct TitleSearch {
    const std::wstring* title;
    HWND found;
};

BOOL CALLBACK matchTitle(HWND w, LPARAM lp) {
    auto* s = reinterpret_cast<TitleSearch*>(lp);
    if (IsWindowVisible(w) && textOf(w) == *s->title) {
        s->found = w;
        return FALSE;
    }
    return TRUE;
}

HWND findByTitle(const std::wstring& title) {
    TitleSearch s{&title, nullptr};
    EnumWindows(matchTitle, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

template <typename F>
HWND waitFor(F find, int ms) {
    for (int waited = 0;; waited += 50) {
        if (HWND w = find()) return w;
        if (waited >= ms) return nullptr;
        Sleep(50);
    }
}

void printRect(HWND w, bool child) {
    RECT r;
    GetWindowRect(w, &r);
    if (child) MapWindowPoints(HWND_DESKTOP, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
    std::printf("%ld %ld %ld %ld %d", r.left, r.top, r.right - r.left, r.bottom - r.top, IsWindowVisible(w) ? 1 : 0);
}

BOOL CALLBACK collectTooltip(HWND w, LPARAM lp) {
    if (IsWindowVisible(w) && classOf(w) == L"tooltips_class32") reinterpret_cast<std::vector<HWND>*>(lp)->push_back(w);
    return TRUE;
}

// A button by its text, or by its identifier written as #6.
HWND findButton(HWND dialog, const std::wstring& text) {
    if (!text.empty() && text[0] == L'#') return GetDlgItem(dialog, _wtoi(text.c_str() + 1));
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        std::wstring t = textOf(c);
        std::wstring bare;
        for (wchar_t ch : t) if (ch != L'&') bare += ch;
        if (bare == text || t == text) return c;
    }
    return nullptr;
}

// A menu handle (or a font handle) means nothing in another process, so the menu is read (or a
// text measured) inside the program's process: a call-window-procedure hook from probe_hook.dll
// (beside the probe) receives our message at the window and writes its answer into a shared section.
bool askInItsProcess(HWND window, const wchar_t* question, WPARAM wp, std::string& entries) {
    constexpr DWORD kSize = 1 << 16;
    HANDLE section = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize, L"TessarinProbeMenu");
    if (!section) return false;
    char* shared = static_cast<char*>(MapViewOfFile(section, FILE_MAP_ALL_ACCESS, 0, 0, kSize));
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dll = path;
    dll = dll.substr(0, dll.find_last_of(L'\\') + 1) + L"probe_hook.dll";
    HMODULE module = LoadLibraryW(dll.c_str());
    auto hookProc = module ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(module, "probeMenuHook"))) : nullptr;
    bool ok = false;
    if (shared && hookProc) {
        shared[0] = '\0';
        HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, hookProc, module, GetWindowThreadProcessId(window, nullptr));
        DWORD_PTR result = 0;
        if (hook) {
            SendMessageTimeoutW(window, RegisterWindowMessageW(question), wp, 0, SMTO_ABORTIFHUNG, 5000, &result);
            UnhookWindowsHookEx(hook);
        }
        entries.assign(shared, strnlen(shared, kSize));
        ok = !entries.empty();
    }
    if (shared) UnmapViewOfFile(shared);
    CloseHandle(section);
    return ok;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    std::wstring cmd = argv[1];
    auto arg = [&](int i) { return i < argc ? std::wstring(argv[i]) : std::wstring(); };
    auto number = [&](int i, int fallback) { return i < argc ? _wtoi(argv[i]) : fallback; };

    if (cmd == L"window" || cmd == L"children" || cmd == L"client" || cmd == L"layered" || cmd == L"hotkey" || cmd == L"post") {
        HWND w = FindWindowW(arg(2).c_str(), nullptr);
        if (!w) return 1;
        if (cmd == L"window") {
            printRect(w, false);
            std::printf(" %s\n", utf8(textOf(w)).c_str());
        } else if (cmd == L"client") {
            POINT p{0, 0};
            ClientToScreen(w, &p);
            RECT c;
            GetClientRect(w, &c);
            std::printf("%ld %ld %ld %ld\n", p.x, p.y, c.right, c.bottom);
        } else if (cmd == L"children") {
            for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
                std::printf("%s ", utf8(classOf(c)).c_str());
                printRect(c, true);
                std::printf(" %s\n", utf8(textOf(c)).c_str());
            }
        } else if (cmd == L"layered") {
            BYTE alpha = 0;
            DWORD flags = 0;
            if ((GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_LAYERED) && GetLayeredWindowAttributes(w, nullptr, &alpha, &flags))
                std::printf("%u %lx\n", alpha, GetWindowLongW(w, GWL_EXSTYLE));
            else
                std::printf("none\n");
        } else if (cmd == L"hotkey") {
            PostMessageW(w, WM_HOTKEY, static_cast<WPARAM>(number(3, 0)), MAKELPARAM(MOD_WIN, 0xC0));
        } else {
            PostMessageW(w, static_cast<UINT>(number(3, 0)), static_cast<WPARAM>(number(4, 0)), static_cast<LPARAM>(number(5, 0)));
        }
        std::fflush(stdout);
        return 0;
    }
    if (cmd == L"watch") {
        const std::wstring cls = arg(2), last = arg(3);
        const DWORD limit = static_cast<DWORD>(number(4, 30000));
        const DWORD start = GetTickCount();
        std::printf("watching\n");
        std::fflush(stdout);
        std::string previous;
        bool lastShown = false;
        for (;;) {
            const DWORD elapsed = GetTickCount() - start;
            HWND w = FindWindowW(cls.c_str(), nullptr);
            const bool visible = w && IsWindowVisible(w);
            const LONG ex = w ? GetWindowLongW(w, GWL_EXSTYLE) : 0;
            BYTE alpha = 0;
            DWORD flags = 0;
            const bool layered = (ex & WS_EX_LAYERED) && GetLayeredWindowAttributes(w, nullptr, &alpha, &flags);
            HWND child = w ? GetWindow(w, GW_CHILD) : nullptr;
            const std::wstring text = child ? textOf(child) : std::wstring();
            char state[64];
            std::snprintf(state, sizeof state, "%d %d %lx ", visible ? 1 : 0, layered ? alpha : -1, static_cast<unsigned long>(ex));
            const std::string line = state + utf8(text);
            if (line != previous) {
                std::printf("%lu %s\n", static_cast<unsigned long>(elapsed), line.c_str());
                std::fflush(stdout);
                previous = line;
            }
            if (visible && text == last) lastShown = true;
            if (lastShown && !visible) return 0;
            if (elapsed > limit) return 1;
            Sleep(5);
        }
    }
    if (cmd == L"wait") {
        std::wstring cls = arg(2);
        HWND w = waitFor([&] { HWND h = FindWindowW(cls.c_str(), nullptr); return h && IsWindowVisible(h) ? h : nullptr; }, number(3, 10000));
        return w ? 0 : 1;
    }
    if (cmd == L"tips") {
        std::vector<HWND> shown;
        waitFor([&] {
            shown.clear();
            EnumWindows(collectTooltip, reinterpret_cast<LPARAM>(&shown));
            return shown.empty() ? nullptr : shown.front();
        }, number(2, 10000));
        if (shown.empty()) return 1;
        for (HWND w : shown) {
            // A tooltip answers WM_GETTEXT with the text it shows; the message is carried across
            // processes, where GetWindowText would only read a caption.
            wchar_t text[1024] = {};
            DWORD_PTR copied = 0;
            SendMessageTimeoutW(w, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &copied);
            std::printf("%s\n", utf8(text).c_str());
        }
        std::fflush(stdout);
        return 0;
    }
    if (cmd == L"gone") {
        std::wstring cls = arg(2);
        for (int waited = 0; waited <= number(3, 10000); waited += 50) {
            if (!FindWindowW(cls.c_str(), nullptr)) return 0;
            Sleep(50);
        }
        return 1;
    }
    if (cmd == L"titled") {
        HWND w = findByTitle(arg(2));
        if (!w) return 1;
        POINT p{0, 0};
        ClientToScreen(w, &p);
        RECT c;
        GetClientRect(w, &c);
        std::printf("%ld %ld %ld %ld\n", p.x, p.y, c.right, c.bottom);
        std::fflush(stdout);
        return 0;
    }
    if (cmd == L"dialog") {
        std::wstring title = arg(2);
        HWND d = waitFor([&] { return findByTitle(title); }, number(3, 5000));
        if (!d) return 1;
        for (HWND c = GetWindow(d, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            // One line per control: line breaks inside a text are written as \r and \n.
            std::string t;
            for (char ch : utf8(textOf(c))) t += ch == '\r' ? std::string("\\r") : ch == '\n' ? std::string("\\n") : std::string(1, ch);
            std::printf("%s\t%s\n", utf8(classOf(c)).c_str(), t.c_str());
        }
        std::fflush(stdout);
        return 0;
    }
    if (cmd == L"close") {
        HWND d = findByTitle(arg(2));
        if (!d) return 1;
        PostMessageW(d, WM_CLOSE, 0, 0);
        return 0;
    }
    if (cmd == L"press" || cmd == L"type") {
        std::wstring title = arg(2);
        HWND d = waitFor([&] { return findByTitle(title); }, 5000);
        if (!d) return 1;
        if (cmd == L"press") {
            HWND b = findButton(d, arg(3));
            if (!b) return 1;
            PostMessageW(d, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(b), BN_CLICKED), reinterpret_cast<LPARAM>(b));
            return 0;
        }
        for (HWND c = GetWindow(d, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            if (_wcsicmp(classOf(c).c_str(), L"Edit") == 0) {
                SendMessageW(c, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(arg(3).c_str()));
                return 0;
            }
        }
        return 1;
    }
    if (cmd == L"combo") {
        std::wstring title = arg(2);
        HWND d = waitFor([&] { return findByTitle(title); }, number(3, 5000));
        if (!d) return 1;
        HWND combo = nullptr;
        for (HWND c = GetWindow(d, GW_CHILD); c && !combo; c = GetWindow(c, GW_HWNDNEXT))
            if (_wcsicmp(classOf(c).c_str(), L"ComboBox") == 0) combo = c;
        if (!combo) return 1;
        // The list's texts live in the program's process; these messages are carried across.
        std::printf("%d\n", static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)));
        const int n = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            wchar_t text[512] = {};
            if (SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) < 512)
                SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            std::printf("%s\n", utf8(text).c_str());
        }
        std::fflush(stdout);
        return 0;
    }
    if (cmd == L"menu" || cmd == L"menupoints") {
        HWND m = waitFor([] { HWND h = FindWindowW(L"#32768", nullptr); return h && IsWindowVisible(h) ? h : nullptr; }, number(2, 5000));
        if (!m) return 1;
        std::string entries;
        if (!askInItsProcess(m, L"TessarinProbeReadMenu", cmd == L"menupoints" ? 1 : 0, entries)) return 1;
        std::fputs(entries.c_str(), stdout);
        std::fflush(stdout);
        return 0;
    }
    if (cmd == L"measure") {
        HWND w = FindWindowW(arg(2).c_str(), nullptr);
        std::string lines;
        if (!w || !askInItsProcess(w, L"TessarinProbeMeasure", 0, lines)) return 1;
        std::fputs(lines.c_str(), stdout);
        std::fflush(stdout);
        return 0;
    }
    return 2;
}
