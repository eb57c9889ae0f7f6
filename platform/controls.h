// Window and control helpers: class registration, and the program's own label and flat button,
// which paint their text in their font and report their mouse events to the parent window.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace platform::controls {

enum class MouseEvent : WPARAM { LeftPress = 1, LeftClick, DoubleClick, RightPress, RightRelease };

// Sent to the parent: wParam is the MouseEvent, lParam the control that raised it.
inline constexpr UINT kMouseMessage = WM_APP + 2;

// Registers a window class of this module once; later calls find it registered.
void registerClass(const wchar_t* name, WNDPROC proc, UINT style, HBRUSH background, HICON icon = nullptr);

// Reports a mouse message of a child control to its parent as a MouseEvent. Returns true when
// the message was one of the reported kinds.
bool forwardMouse(HWND control, UINT msg);

// The mouse handling every control of the program shares: a left press (captured), a click (a
// release over the control after a press on it), a double-click and the right button's press
// and release reach the parent. `pressed` is the control's own state. True when handled.
bool relayMouse(HWND control, UINT msg, LPARAM lp, bool& pressed);

struct LabelLook {
    COLORREF text = RGB(255, 255, 255);
    COLORREF background = RGB(96, 96, 96);
    bool button = false;    // a flat button: centred text, a border, lit while the mouse is over it
    bool centred = false;
};

HWND createLabel(HWND parent, std::string_view text, int x, int y, int width, int height, HFONT font,
                 const LabelLook& look, bool visible, int id = 0);

// A dialog-like window class of ours: the dialog face colour and the program's icon.
void registerDialogClass(const wchar_t* name, WNDPROC proc);

// A rectangle of that size centred on the work area of the monitor the window is on (the
// primary monitor when there is no window).
RECT centredOnMonitorOf(HWND window, int width, int height);

// CreateWindowExW with a GBK text: a top-level window (the parent is its owner) or a child
// control with its identifier. The creation parameter reaches WM_NCCREATE.
HWND createWindow(DWORD exStyle, const wchar_t* windowClass, std::string_view text, DWORD style, int x, int y, int width,
                  int height, HWND parent, int id = 0, void* creationParameter = nullptr);
// A menu's next entry (MF_STRING, or MF_POPUP with the submenu as the identifier).
void appendMenuText(HMENU menu, UINT flags, UINT_PTR identifier, std::string_view text);
// A combo box's next entry.
void addComboText(HWND combo, std::string_view text);
// A list view's new row with the text of its first column; the text of one of its columns.
void insertListRow(HWND list, int row, std::string_view firstColumn);
void setListText(HWND list, int row, int column, std::string_view text);

// The GBK text of a character that WM_CHAR brought.
std::string typedText(wchar_t character);

void setText(HWND window, std::string_view gbk);
std::wstring textW(HWND window);
std::string text(HWND window);
void setFont(HWND window, HFONT font, bool redraw = true);
void setBounds(HWND window, int x, int y, int width, int height);
// The window's rectangle in its parent's client coordinates.
RECT boundsInParent(HWND window);
void show(HWND window, bool visible);

}  // namespace platform::controls
