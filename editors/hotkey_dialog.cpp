/*
 * Builds and runs the modal hotkey window without a dialog template. run registers the class,
 * sizes the frame for the owner monitor's DPI, creates the window and then runs the modal loop
 * until close destroys it. The member window procedure routes messages to handle, which builds the
 * controls on WM_CREATE, checks the choice on OK and lays the controls out again on a DPI change.
 * Each control is recorded with its 96-DPI place so applyDpi can move and re-font all of them. The
 * caller's tryCombination decides whether a valid combination is taken; a refusal is only
 * reported.
 */
#include "editors/hotkey_dialog.h"

#include <commctrl.h>

#include <utility>
#include <vector>

#include "platform/controls.h"
#include "platform/dpi.h"
#include "platform/fonts.h"
#include "platform/handles.h"
#include "platform/member_window.h"
#include "platform/modal_loop.h"

namespace editors {

namespace {

constexpr wchar_t kClassName[] = L"TessarinHotkeyDialog";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;
// The client area and its controls in 96-DPI pixels: one column, all right edges at 326.
constexpr int kClientWidth = 340, kClientHeight = 148;
struct Place {
    int x, y, width, height;
};
constexpr Place kCurrent{14, 14, 312, 20};
constexpr Place kPrompt{14, 44, 62, 24};
constexpr Place kKeyBox{78, 44, 174, 24};
constexpr Place kWinBox{262, 44, 64, 24};
constexpr Place kStatus{14, 78, 312, 20};
constexpr Place kOk{166, 106, 76, 28};
constexpr Place kCancel{250, 106, 76, 28};

// The hotkey control's HOTKEYF_ flags and the modifier bits of a registration.
unsigned modifiersOf(BYTE flags) {
    // Translates bit by bit; the Win key has no HOTKEYF_ bit, so flagsOf drops kWin and the check
    // box carries it instead. Example: HOTKEYF_CONTROL with HOTKEYF_SHIFT gives kControl with
    // kShift.
    return ((flags & HOTKEYF_CONTROL) ? platform::hotkey::kControl : 0) | ((flags & HOTKEYF_ALT) ? platform::hotkey::kAlt : 0) |
           ((flags & HOTKEYF_SHIFT) ? platform::hotkey::kShift : 0);
}
BYTE flagsOf(unsigned modifiers) {
    return static_cast<BYTE>(((modifiers & platform::hotkey::kControl) ? HOTKEYF_CONTROL : 0) |
                             ((modifiers & platform::hotkey::kAlt) ? HOTKEYF_ALT : 0) | ((modifiers & platform::hotkey::kShift) ? HOTKEYF_SHIFT : 0));
}

class HotkeyDialog {
public:
    // tryCombination is held by reference, so the function object must outlive the dialog.
    HotkeyDialog(platform::hotkey::Combination current, bool registered, const std::function<bool(platform::hotkey::Combination)>& tryCombination)
        : current_(current), registered_(registered), tryCombination_(tryCombination) {}

    bool run(HWND owner) {
        // The hotkey control class has to be registered with the common controls before onCreate
        // creates one.
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_HOTKEY_CLASS};
        InitCommonControlsEx(&icc);
        platform::controls::registerDialogClass(kClassName, platform::memberWindowProc<HotkeyDialog>);
        owner_ = owner;
        // Opens over the owner's monitor, at its DPI.
        dpi_ = platform::dpi::forMonitorOf(owner);
        // The client size is scaled first and then grown to the whole frame for this style at the
        // same DPI, so the client area, not the outer window, matches the design.
        RECT frame{0, 0, platform::dpi::scaled(kClientWidth, dpi_), platform::dpi::scaled(kClientHeight, dpi_)};
        platform::dpi::adjustWindowRect(frame, kStyle, kExStyle, dpi_);
        const RECT r = platform::controls::centredOnMonitorOf(owner, frame.right - frame.left, frame.bottom - frame.top);
        platform::controls::createWindow(kExStyle, kClassName, kHotkeyDialogTitle, kStyle, r.left, r.top, r.right - r.left,
                               r.bottom - r.top, owner, 0, this);
        // hwnd_ is set by windowCreated during createWindow; null here means creation failed.
        if (!hwnd_) return false;
        ShowWindow(hwnd_, SW_SHOW);
        SetForegroundWindow(hwnd_);
        // Focus starts in the key box so a combination can be pressed at once.
        SetFocus(GetDlgItem(hwnd_, kHotkeyControlId));
        // Returns once the window is destroyed; accepted_ is true only when onOk got through every
        // check.
        platform::runModalLoop(hwnd_, owner_);
        return accepted_;
    }

    void windowCreated(HWND w) { hwnd_ = w; }
    void windowDestroyed() { hwnd_ = nullptr; }
    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp) {
        switch (msg) {
        case WM_CREATE: onCreate(); return 0;
        case WM_COMMAND:
            if (LOWORD(wp) == IDOK) onOk();
            else if (LOWORD(wp) == IDCANCEL) close();
            // A new choice: the word about the last one no longer applies.
            else if ((LOWORD(wp) == kHotkeyControlId && HIWORD(wp) == EN_CHANGE) ||
                     (LOWORD(wp) == kHotkeyWinBoxId && HIWORD(wp) == BN_CLICKED))
                platform::controls::setText(GetDlgItem(hwnd_, kHotkeyStatusId), "");
            return 0;
        case WM_CTLCOLORSTATIC:
            // The refusal in red, on the window's own face.
            if (reinterpret_cast<HWND>(lp) == GetDlgItem(hwnd_, kHotkeyStatusId)) {
                SetTextColor(reinterpret_cast<HDC>(wp), RGB(192, 0, 0));
                SetBkColor(reinterpret_cast<HDC>(wp), GetSysColor(COLOR_BTNFACE));
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
            }
            // Other static controls fall through to the default colouring.
            break;
        case WM_CLOSE: close(); return 0;
        case WM_DPICHANGED:
            // The controls are moved and re-fonted for the new DPI before the window takes the
            // rectangle the system suggests.
            dpi_ = platform::dpi::fromMessage(wp);
            applyDpi();
            platform::dpi::takeSuggestedRect(hwnd_, lp);
            return 0;
        }
        return DefWindowProcW(hwnd_, msg, wp, lp);
    }

private:
    // Returns the handle so onCreate can set initial state; the two label statics share id 0 and
    // are never looked up.
    HWND add(const wchar_t* cls, const std::string& text, DWORD style, const Place& p, int id) {
        // Placed and lettered by applyDpi.
        HWND c = platform::controls::createWindow(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, hwnd_, id);
        placed_.emplace_back(c, p);
        return c;
    }

    // The controls' places and font for the window's DPI.
    void applyDpi() {
        // A fresh font for the current DPI; the previous font_ stays alive until every control has
        // been switched.
        platform::win::UniqueFont font = platform::fonts::createDialogFont(dpi_);
        for (const auto& [control, place] : placed_) {
            const Place b = platform::dpi::scaledBox(place, dpi_);
            platform::controls::setBounds(control, b.x, b.y, b.width, b.height);
            platform::controls::setFont(control, font.get());
        }
        font_ = std::move(font);  // the controls have let go of the old one
    }

    void onCreate() {
        std::string current = "当前热键：" + platform::hotkey::format(current_);
        if (!registered_) current += "（已被占用，未生效）";
        add(WC_STATICW, current, SS_LEFT | SS_CENTERIMAGE, kCurrent, 0);
        add(WC_STATICW, "新热键：", SS_LEFT | SS_CENTERIMAGE, kPrompt, 0);
        HWND keyBox = add(HOTKEY_CLASSW, "", WS_TABSTOP | WS_BORDER, kKeyBox, kHotkeyControlId);
        // HKM_SETHOTKEY takes the virtual key in the low byte and HOTKEYF_ flags in the high byte:
        // Ctrl+Alt with key 0x41 is sent as 0x0641, as HOTKEYF_CONTROL (2) with HOTKEYF_ALT (4)
        // makes 6.
        SendMessageW(keyBox, HKM_SETHOTKEY, MAKEWORD(current_.key, flagsOf(current_.modifiers)), 0);
        HWND win = add(WC_BUTTONW, "Win", WS_TABSTOP | BS_AUTOCHECKBOX, kWinBox, kHotkeyWinBoxId);
        // The Win modifier is shown only by the check box, since flagsOf cannot carry it.
        SendMessageW(win, BM_SETCHECK, (current_.modifiers & platform::hotkey::kWin) ? BST_CHECKED : BST_UNCHECKED, 0);
        add(WC_STATICW, "", SS_LEFT | SS_CENTERIMAGE, kStatus, kHotkeyStatusId);
        add(WC_BUTTONW, "确定", WS_TABSTOP | BS_DEFPUSHBUTTON, kOk, IDOK);
        add(WC_BUTTONW, "取消", WS_TABSTOP | BS_PUSHBUTTON, kCancel, IDCANCEL);
        applyDpi();
    }

    void onOk() {
        // The reply's low word uses the same layout onCreate sent: key in the low byte, HOTKEYF_
        // flags in the high byte.
        const LRESULT chosen = SendMessageW(GetDlgItem(hwnd_, kHotkeyControlId), HKM_GETHOTKEY, 0, 0);
        platform::hotkey::Combination c;
        c.key = LOBYTE(LOWORD(chosen));
        c.modifiers = modifiersOf(HIBYTE(LOWORD(chosen)));
        if (SendMessageW(GetDlgItem(hwnd_, kHotkeyWinBoxId), BM_GETCHECK, 0, 0) == BST_CHECKED) c.modifiers |= platform::hotkey::kWin;
        // The checks run in order, each returning after writing its reason to the status line: no
        // key, no modifier, not usable as a hotkey, then refused by tryCombination. Only a
        // combination past all four sets accepted_.
        if (c.key == 0) return say("请在框中按下新的组合键");
        if (c.modifiers == 0) return say("热键须含 Ctrl、Alt、Shift 或 Win 之一");
        // What the settings file could not give back (a modifier key alone, a mouse button).
        if (!platform::hotkey::canBeHotkey(c)) return say(platform::hotkey::format(c) + " 不能用作热键");
        // Asked last, so tryCombination only sees combinations with a key and a modifier that
        // canBeHotkey allows.
        if (!tryCombination_(c)) return say(platform::hotkey::format(c) + " 已被占用，请换一个");
        accepted_ = true;
        close();
    }

    void say(const std::string& text) {
        platform::controls::setText(GetDlgItem(hwnd_, kHotkeyStatusId), text);
        // Focus goes back to the key box so another combination can be pressed straight away.
        SetFocus(GetDlgItem(hwnd_, kHotkeyControlId));
    }

    // Gives the owner back its input before the window goes, so it can take the activation.
    void close() {
        if (owner_) EnableWindow(owner_, TRUE);
        DestroyWindow(hwnd_);
        // A close sent from another thread is handled inside the modal loop's wait for a message;
        // one posted message lets the loop see that the window has gone.
        PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
    }

    platform::hotkey::Combination current_;
    bool registered_;
    const std::function<bool(platform::hotkey::Combination)>& tryCombination_;
    HWND hwnd_ = nullptr;
    HWND owner_ = nullptr;
    bool accepted_ = false;
    // Replaced in run by the owner monitor's DPI before the window exists.
    int dpi_ = platform::dpi::kDesignDpi;
    // Every child control with its design place, filled by add in onCreate and walked by applyDpi.
    std::vector<std::pair<HWND, Place>> placed_;
    platform::win::UniqueFont font_;
};

}  // namespace

bool chooseHotkey(HWND owner, platform::hotkey::Combination current, bool registered,
                  const std::function<bool(platform::hotkey::Combination)>& tryCombination) {
    // The dialog lives on this frame for the whole modal loop, which keeps the caller's
    // tryCombination alive as long as the dialog holds it.
    HotkeyDialog dialog(current, registered, tryCombination);
    return dialog.run(owner);
}

}  // namespace editors
