/*
 * Builds and runs a top-level window that holds a report list view and up to four push buttons,
 * editing its own copy of the rows and handing it to the Events callbacks. create stores the
 * owner, rows and callbacks before creating the window, because WM_CREATE runs onCreate inside
 * that call and builds the controls from them. Button commands change rows_ through order_rows and
 * redraw only the list rows they touched. Save fires `saved` and closes directly, while the close
 * box and Esc go through WM_CLOSE and fire `closing`. runModal is meant to follow a create that
 * returned true.
 */
#include "editors/order_editor_window.h"

#include <commctrl.h>

#include "editors/editor_form.h"
#include "platform/controls.h"
#include "platform/dpi.h"
#include "platform/fonts.h"
#include "platform/member_window.h"
#include "platform/modal_loop.h"

namespace editors {

namespace {

constexpr wchar_t kClassName[] = L"TessarinOrderEditor";

void place(HWND control, const editor_form::Box& b) {
    SetWindowPos(control, nullptr, b.x, b.y, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// windowDestroyed clears hwnd_ once the window is gone, so a window already closed is not
// destroyed twice.
OrderEditorWindow::~OrderEditorWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
}

bool OrderEditorWindow::create(HWND owner, const char* title, int buttonCount, std::vector<order_rows::Row> rows,
                               Events events) {
    // The list view class must be registered by the common controls before onCreate creates a
    // WC_LISTVIEWW child.
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    platform::controls::registerDialogClass(kClassName, platform::memberWindowProc<OrderEditorWindow>);
    owner_ = owner;
    buttonCount_ = buttonCount;
    rows_ = std::move(rows);
    events_ = std::move(events);
    // Opens over the owner's monitor, at its DPI.
    dpi_ = platform::dpi::forMonitorOf(owner);
    RECT r = platform::controls::centredOnMonitorOf(owner, platform::dpi::scaled(editor_form::kWindowWidth, dpi_),
                                          platform::dpi::scaled(editor_form::kWindowHeight, dpi_));
    // Passing `this` as creation data lets the member window procedure bind messages to this
    // object; hwnd_ is set through windowCreated during this call, so a null hwnd_ afterwards
    // means creation failed.
    platform::controls::createWindow(0, kClassName, title, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, owner, 0, this);
    if (!hwnd_) return false;
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    return true;
}

LRESULT OrderEditorWindow::handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE:
        onCreate();
        return 0;
    case WM_SIZE:
        onSize();
        return 0;
    case WM_DPICHANGED:
        onDpiChanged(platform::dpi::fromMessage(wp), lp);
        return 0;
    case WM_COMMAND:
        onCommand(LOWORD(wp));
        return 0;
    case WM_CLOSE:
        // `closing` sees the rows as edited so far; the save path calls closeWindow without
        // WM_CLOSE, so it never reaches here.
        if (events_.closing) events_.closing(rows_);
        closeWindow();
        return 0;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

void OrderEditorWindow::onCreate() {
    const auto lb = platform::dpi::scaledBox(editor_form::kList, dpi_);
    list_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                                LVS_NOSORTHEADER,
                            lb.x, lb.y, lb.width, lb.height, hwnd_, reinterpret_cast<HMENU>(kListId),
                            GetModuleHandleW(nullptr), nullptr);
    // Full-row selection lets a click on the title column select the row too.
    SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // Their widths follow the DPI (applyDpi).
    const wchar_t* columns[] = {L"id", L"标题"};
    for (int c = 0; c < 2; ++c) {
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT | LVCF_SUBITEM;
        col.pszText = const_cast<wchar_t*>(columns[c]);
        col.iSubItem = c;
        SendMessageW(list_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
    }
    // Button ids run from kUp, so a count of 2 makes ids 101 and 102 and a count of 4 adds 103 and
    // 104; the count must not exceed the entries in kButtons or kButtonTexts.
    for (int i = 0; i < buttonCount_; ++i) {
        const auto b = platform::dpi::scaledBox(editor_form::kButtons[static_cast<std::size_t>(i)], dpi_);
        platform::controls::createWindow(0, WC_BUTTONW, editor_form::kButtonTexts[static_cast<std::size_t>(i)],
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, b.x, b.y, b.width, b.height, hwnd_, kUp + i);
    }
    // The controls must exist before their font and column widths are set and before the rows are
    // filled and laid out.
    applyDpi();
    fillRows();
    onSize();
}

// The new font is put on every control before font_ takes it, so the old font is released only
// when no control still uses it.
void OrderEditorWindow::applyDpi() {
    platform::win::UniqueFont font = platform::fonts::createDialogFont(dpi_);
    platform::controls::setFont(list_, font.get());
    for (int i = 0; i < buttonCount_; ++i) platform::controls::setFont(button(static_cast<Button>(kUp + i)), font.get());
    font_ = std::move(font);  // the controls have let go of the old one
    SendMessageW(list_, LVM_SETCOLUMNWIDTH, 0, platform::dpi::scaled(editor_form::kIdColumnWidth, dpi_));
    SendMessageW(list_, LVM_SETCOLUMNWIDTH, 1, platform::dpi::scaled(editor_form::kTitleColumnWidth, dpi_));
}

// dpi_ is stored first so that the font, the columns and the layout after the move all use the new
// DPI.
void OrderEditorWindow::onDpiChanged(int d, LPARAM suggested) {
    dpi_ = d;
    applyDpi();
    platform::dpi::takeSuggestedRect(hwnd_, suggested);
    onSize();
}

// List item i always shows rows_[i]; showRow, selectedRow and selectRow all rely on this
// one-to-one indexing.
void OrderEditorWindow::fillRows() {
    SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        platform::controls::insertListRow(list_, static_cast<int>(r), rows_[r].id);
        platform::controls::setListText(list_, static_cast<int>(r), 1, rows_[r].title);
    }
}

void OrderEditorWindow::onSize() {
    // WM_SIZE may arrive while list_ is null, before onCreate has made it or after windowDestroyed
    // has cleared it.
    if (!list_) return;
    RECT c{};
    GetClientRect(hwnd_, &c);
    editor_form::Layout l = editor_form::layoutFor(c.right - c.left, c.bottom - c.top, dpi_);
    place(list_, l.list);
    for (int i = 0; i < buttonCount_; ++i) place(button(static_cast<Button>(kUp + i)), l.buttons[static_cast<std::size_t>(i)]);
}

void OrderEditorWindow::onCommand(int id) {
    const int s = selectedRow();
    switch (id) {
    case kUp:
    case kDown: {
        // A returned index equal to s means nothing moved (no selection, or an edge row). For
        // example, s = 2 moved up swaps rows 2 and 1 and returns 1.
        int moved = id == kUp ? order_rows::moveRowUp(rows_, s) : order_rows::moveRowDown(rows_, s);
        if (moved == s) return;
        // Both rows changed places, so both list rows are redrawn and the selection follows the
        // moved row.
        showRow(s);
        showRow(moved);
        selectRow(moved);
        return;
    }
    case kDelete:
        // Fewer than four buttons means there is no delete button, so the command is ignored; with
        // no selection it does nothing as well.
        if (buttonCount_ < 4 || s < 0) return;
        order_rows::markRowDeleted(rows_, s);
        showRow(s);
        return;
    case kSave:
        // The two-button editor has no save; only its closing callback applies the rows.
        if (buttonCount_ < 4) return;
        if (events_.saved) events_.saved(rows_);
        closeWindow();
        return;
    case IDCANCEL:  // Esc
        // Esc is routed through WM_CLOSE so that it fires `closing` exactly as the close box does.
        SendMessageW(hwnd_, WM_CLOSE, 0, 0);
        return;
    }
}

void OrderEditorWindow::showRow(int row) {
    // Out-of-range rows such as -1 are ignored, so callers may pass an unchecked selection.
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return;
    platform::controls::setListText(list_, row, 0, rows_[static_cast<std::size_t>(row)].id);
    platform::controls::setListText(list_, row, 1, rows_[static_cast<std::size_t>(row)].title);
}

int OrderEditorWindow::selectedRow() const {
    // Starting from -1 searches from the first item; the result is -1 when nothing is selected.
    return static_cast<int>(SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void OrderEditorWindow::selectRow(int row) {
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
    // FALSE asks the list to scroll until the row is fully visible.
    SendMessageW(list_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

void OrderEditorWindow::closeWindow() {
    if (owner_) EnableWindow(owner_, TRUE);
    DestroyWindow(hwnd_);
}

void OrderEditorWindow::runModal() { platform::runModalLoop(hwnd_, owner_); }

}  // namespace editors
