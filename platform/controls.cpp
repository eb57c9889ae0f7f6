/*
 * Wraps Win32 window creation and text calls so callers pass GBK strings, and implements a
 * custom-painted label that can also act as a flat button. createLabel registers the label class
 * on first use and hands its LabelLook through CreateWindowExW. labelProc copies that look into a
 * heap LabelState in WM_NCCREATE, keeps the hover, press and font state there, and frees it in
 * WM_NCDESTROY. All drawing happens in WM_PAINT through paintLabel. Mouse messages go through
 * relayMouse, which manages capture and the pressed flag and calls forwardMouse to send
 * kMouseMessage to the parent.
 */
#include "platform/controls.h"

#include <windowsx.h>
#include <commctrl.h>

#include "platform/gbk.h"
#include "platform/handles.h"

namespace platform::controls {

namespace {

constexpr wchar_t kLabelClass[] = L"TessarinLabel";

// Per-window label data, reached through GWLP_USERDATA. `hot` is only ever set for button looks.
struct LabelState {
    LabelLook look;
    // Set by WM_SETFONT; null makes paintLabel use the stock GUI font. The label only borrows the
    // handle: WM_NCDESTROY deletes the state, not the font.
    HFONT font = nullptr;
    bool hot = false;
    bool pressed = false;
};

LabelState* stateOf(HWND w) { return reinterpret_cast<LabelState*>(GetWindowLongPtrW(w, GWLP_USERDATA)); }

// Adds `by` to each channel and saturates at 255: RGB(96,96,96) lightened by 28 is
// RGB(124,124,124), and a channel of 240 becomes 255.
COLORREF lighter(COLORREF c, int by) {
    auto up = [by](int v) { return v + by > 255 ? 255 : v + by; };
    return RGB(up(GetRValue(c)), up(GetGValue(c)), up(GetBValue(c)));
}

void paintLabel(HWND w, LabelState& st) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    RECT rc;
    GetClientRect(w, &rc);
    COLORREF bg = st.look.button && st.hot ? lighter(st.look.background, 28) : st.look.background;
    win::UniqueBrush brush(CreateSolidBrush(bg));
    FillRect(dc, &rc, brush.get());
    if (st.look.button) {
        // The border is 40 steps lighter than the unlit face, so it stays distinct from the hover
        // face, which is 28 lighter.
        win::UniqueBrush edge(CreateSolidBrush(lighter(st.look.background, 40)));
        FrameRect(dc, &rc, edge.get());
    }
    const std::wstring t = textW(w);
    if (!t.empty()) {
        win::ScopedSelect font(dc, st.font ? st.font : GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, st.look.text);
        // DT_NOPREFIX keeps an ampersand literal. DT_VCENTER takes effect only with DT_SINGLELINE,
        // so text never wraps.
        UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (st.look.button || st.look.centred ? DT_CENTER : DT_LEFT);
        DrawTextW(dc, t.c_str(), static_cast<int>(t.size()), &rc, format);
    }
    EndPaint(w, &ps);
}

LRESULT CALLBACK labelProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) noexcept {
    LabelState* st = stateOf(w);
    switch (msg) {
    // The state exists from the window's first message. The look is copied, so the LabelLook given
    // to CreateWindowExW need only outlive that call. Breaking to DefWindowProcW lets creation
    // continue.
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
        auto* fresh = new LabelState{*reinterpret_cast<const LabelLook*>(cs->lpCreateParams)};
        SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(fresh));
        break;
    }
    // Clearing the pointer keeps any later stateOf from reaching freed memory.
    case WM_NCDESTROY:
        delete st;
        SetWindowLongPtrW(w, GWLP_USERDATA, 0);
        break;
    case WM_ERASEBKGND:
        return 1;  // painted whole in WM_PAINT, so nothing flickers
    case WM_PAINT:
        if (st) { paintLabel(w, *st); return 0; }
        break;
    case WM_SETFONT:
        // LOWORD(lp) is WM_SETFONT's redraw flag.
        if (st) { st->font = reinterpret_cast<HFONT>(wp); if (LOWORD(lp)) InvalidateRect(w, nullptr, FALSE); }
        return 0;
    case WM_GETFONT:
        return st ? reinterpret_cast<LRESULT>(st->font) : 0;
    case WM_SETTEXT: {
        // DefWindowProcW stores the text that textW reads back; the label draws it itself, so it
        // must request a repaint.
        LRESULT r = DefWindowProcW(w, msg, wp, lp);
        InvalidateRect(w, nullptr, FALSE);
        return r;
    }
    case WM_MOUSEMOVE:
        // Testing `hot` first keeps it to one TrackMouseEvent per entry. The single WM_MOUSELEAVE
        // clears `hot`, so the next move asks again.
        if (st && st->look.button && !st->hot) {
            st->hot = true;
            TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, w, 0};
            TrackMouseEvent(&tme);
            InvalidateRect(w, nullptr, FALSE);
        }
        break;
    case WM_MOUSELEAVE:
        if (st) { st->hot = false; InvalidateRect(w, nullptr, FALSE); }
        break;
    // Double-clicks arrive because createLabel registers with CS_DBLCLKS. WM_CAPTURECHANGED also
    // falls through to DefWindowProcW, since relayMouse returns false for it.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_CAPTURECHANGED:
        if (st && relayMouse(w, msg, lp, st->pressed)) return 0;
        break;
    }
    return DefWindowProcW(w, msg, wp, lp);
}

}  // namespace

// A class this module already registered is left unchanged, so the first caller's procedure,
// style, brush and icon stay in force.
void registerClass(const wchar_t* name, WNDPROC proc, UINT style, HBRUSH background, HICON icon) {
    WNDCLASSEXW wc{};
    HINSTANCE inst = GetModuleHandleW(nullptr);
    if (GetClassInfoExW(inst, name, &wc)) return;
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    wc.hIcon = icon;
    wc.hIconSm = icon;
    RegisterClassExW(&wc);
}

// SendMessageW runs the parent's handler before returning. Messages outside the five mapped kinds
// return false and send nothing.
bool forwardMouse(HWND control, UINT msg) {
    MouseEvent e;
    switch (msg) {
    case WM_LBUTTONDOWN: e = MouseEvent::LeftPress; break;
    case WM_LBUTTONUP: e = MouseEvent::LeftClick; break;
    case WM_LBUTTONDBLCLK: e = MouseEvent::DoubleClick; break;
    case WM_RBUTTONDOWN: e = MouseEvent::RightPress; break;
    case WM_RBUTTONUP: e = MouseEvent::RightRelease; break;
    default: return false;
    }
    SendMessageW(GetParent(control), kMouseMessage, static_cast<WPARAM>(e), reinterpret_cast<LPARAM>(control));
    return true;
}

bool relayMouse(HWND control, UINT msg, LPARAM lp, bool& pressed) {
    switch (msg) {
    case WM_LBUTTONDOWN:
        pressed = true;
        // Capture keeps the release coming to this control even after the pointer has left it.
        SetCapture(control);
        return forwardMouse(control, msg);
    case WM_LBUTTONUP: {
        // Read before ReleaseCapture, which sends WM_CAPTURECHANGED and would clear `pressed`
        // synchronously.
        const bool click = pressed;
        pressed = false;
        if (GetCapture() == control) ReleaseCapture();
        // The coordinates are signed because a release under capture can lie left of or above the
        // control. For a 100 by 20 control, a release at (120, 5) or (-3, 5) is outside, so no
        // click is reported.
        POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        RECT rc;
        GetClientRect(control, &rc);
        if (click && PtInRect(&rc, p)) forwardMouse(control, msg);
        // Returns true even without a click, so the release never reaches DefWindowProcW.
        return true;
    }
    case WM_CAPTURECHANGED:
        // When another window takes capture, the press is cancelled, so a later release is not a
        // click.
        pressed = false;
        return false;
    default:
        return forwardMouse(control, msg);
    }
}

HWND createLabel(HWND parent, std::string_view text, int x, int y, int width, int height, HFONT font,
                 const LabelLook& look, bool visible, int id) {
    registerClass(kLabelClass, labelProc, CS_DBLCLKS, nullptr);
    // lpParam points at the caller's look, which labelProc only reads and copies; that is why the
    // const_cast is there. For a child window, the id travels in the HMENU slot.
    HWND w = CreateWindowExW(0, kLabelClass, gbk::widen(text).c_str(),
                             WS_CHILD | WS_CLIPSIBLINGS | (visible ? WS_VISIBLE : 0), x, y, width, height, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                             const_cast<LabelLook*>(&look));
    if (w && font) SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return w;
}

HWND createWindow(DWORD exStyle, const wchar_t* windowClass, std::string_view text, DWORD style, int x, int y, int width,
                  int height, HWND parent, int id, void* creationParameter) {
    // The widened temporary lives until the end of the full expression, so its pointer stays valid
    // for the call. The same holds in the helpers below.
    return CreateWindowExW(exStyle, windowClass, gbk::widen(text).c_str(), style, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), creationParameter);
}

void appendMenuText(HMENU menu, UINT flags, UINT_PTR identifier, std::string_view text) {
    AppendMenuW(menu, flags, identifier, gbk::widen(text).c_str());
}

void addComboText(HWND combo, std::string_view text) {
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(gbk::widen(text).c_str()));
}

void insertListRow(HWND list, int row, std::string_view firstColumn) {
    std::wstring t = gbk::widen(firstColumn);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    // LVITEMW wants a writable pointer, so the text is kept in a local wstring for the duration of
    // the send.
    item.pszText = t.data();
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void setListText(HWND list, int row, int column, std::string_view text) {
    std::wstring t = gbk::widen(text);
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = t.data();
    SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

std::string typedText(wchar_t character) { return gbk::narrow(std::wstring_view(&character, 1)); }

void setText(HWND window, std::string_view s) { SetWindowTextW(window, gbk::widen(s).c_str()); }

std::wstring textW(HWND window) {
    // The buffer holds n characters plus the terminator. The string is then cut to what
    // GetWindowTextW copied, which is 0 on failure. For "abc": n is 3, the buffer 4, and the final
    // size 3.
    const int n = GetWindowTextLengthW(window);
    std::wstring t(static_cast<std::size_t>(n) + 1, L'\0');
    t.resize(static_cast<std::size_t>(GetWindowTextW(window, t.data(), n + 1)));
    return t;
}

std::string text(HWND window) { return gbk::narrow(textW(window)); }

void registerDialogClass(const wchar_t* name, WNDPROC proc) {
    registerClass(name, proc, 0, GetSysColorBrush(COLOR_BTNFACE), LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)));
}

RECT centredOnMonitorOf(HWND window, int width, int height) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(window ? MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST) : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY),
                    &info);
    // The work area excludes the taskbar. For a work area of (0, 0, 1920, 1040) and an 800 by 600
    // box, x is 560 and y is 220. A box wider than the area starts to the left of it.
    const RECT& area = info.rcWork;
    const int x = area.left + (area.right - area.left - width) / 2;
    const int y = area.top + (area.bottom - area.top - height) / 2;
    return {x, y, x + width, y + height};
}

void setFont(HWND window, HFONT font, bool redraw) {
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
}

void setBounds(HWND window, int x, int y, int width, int height) {
    SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT boundsInParent(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    // A RECT is two POINTs in a row, so mapping two points converts both corners. For a window
    // with no parent, GetParent gives null, which means the screen, so the rectangle stays in
    // screen coordinates.
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// SW_SHOWNA shows the window without activating it, so focus does not move.
void show(HWND window, bool visible) { ShowWindow(window, visible ? SW_SHOWNA : SW_HIDE); }

}  // namespace platform::controls
