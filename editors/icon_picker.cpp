/*
 * Runs the icon picker as a hand-built window. create registers the class, stores both paths and
 * opens the window sized for the owner monitor's DPI; runModal then runs the modal loop until
 * closeWindow destroys it. On WM_CREATE the combo box, button and picture control are made and the
 * source file's images listed; a selection change shows the chosen entry's bytes, and the button
 * writes them over the target before closing. Every way out passes through closeWindow, which
 * re-enables the owner first.
 */
#include "editors/icon_picker.h"

#include <commctrl.h>

#include "editors/picker_form.h"
#include "icons/picture_control.h"
#include "platform/controls.h"
#include "platform/dpi.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/member_window.h"
#include "platform/modal_loop.h"

namespace editors {

namespace {

constexpr wchar_t kClassName[] = L"TessarinIconPicker";
// The combo box's height covers its list when it drops down.
constexpr int kDroppedListHeight = 200;

}  // namespace

// A picker destroyed while its window still exists closes it and re-enables the owner;
// windowDestroyed clears hwnd_, so a window already gone is not destroyed twice.
IconPicker::~IconPicker() {
    if (hwnd_) closeWindow();
}

bool IconPicker::create(HWND owner, const std::string& sourcePath, std::string targetPath) {
    platform::controls::registerDialogClass(kClassName, platform::memberWindowProc<IconPicker>);
    owner_ = owner;
    sourcePath_ = sourcePath;
    targetPath_ = std::move(targetPath);
    // Opens over the owner's monitor, at its DPI.
    dpi_ = platform::dpi::forMonitorOf(owner);
    // Position and size both come from the scaled design box.
    const auto w = platform::dpi::scaledBox(picker_form::kWindow, dpi_);
    platform::controls::createWindow(0, kClassName, picker_form::kTitle, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, w.x, w.y, w.width,
                           w.height, owner, 0, this);
    // hwnd_ is set by windowCreated during createWindow, so null here means creation failed and
    // openPicker skips the modal loop.
    if (!hwnd_) return false;
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    return true;
}

LRESULT IconPicker::handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE:
        onCreate();
        return 0;
    case WM_COMMAND:
        onCommand(LOWORD(wp), HIWORD(wp));
        return 0;
    case WM_DPICHANGED:
        dpi_ = platform::dpi::fromMessage(wp);
        applyDpi();
        platform::dpi::takeSuggestedRect(hwnd_, lp);
        return 0;
    case WM_CLOSE:  // the close box, Esc, the program ending: nothing is written
        closeWindow();
        return 0;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

void IconPicker::onCreate() {
    // Placed and lettered by applyDpi.
    combo_ = platform::controls::createWindow(0, WC_COMBOBOXW, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                                    0, 0, 0, 0, hwnd_, kComboId);
    platform::controls::createWindow(0, WC_BUTTONW, picker_form::kButtonText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                           0, 0, 0, 0, hwnd_, kButtonId);
    picture_ = icons::picture::create(hwnd_, 0, 0, 0, 0, true);
    applyDpi();

    // The entries keep each image's bytes, so the source file is not read again after this point.
    entries_ = picker::listEntries(platform::files::readFileOrEmpty(sourcePath_));
    SendMessageW(combo_, CB_RESETCONTENT, 0, 0);
    for (const picker::Entry& e : entries_) platform::controls::addComboText(combo_, e.label);
    SetFocus(combo_);
}

void IconPicker::applyDpi() {
    const auto c = platform::dpi::scaledBox(picker_form::kCombo, dpi_);
    // The list adds 200 design pixels below the box, scaled like everything else.
    platform::controls::setBounds(combo_, c.x, c.y, c.width, c.height + platform::dpi::scaled(kDroppedListHeight, dpi_));
    const auto b = platform::dpi::scaledBox(picker_form::kButton, dpi_);
    platform::controls::setBounds(button(), b.x, b.y, b.width, b.height);
    const auto p = platform::dpi::scaledBox(picker_form::kPicture, dpi_);
    platform::controls::setBounds(picture_, p.x, p.y, p.width, p.height);
    platform::win::UniqueFont font = platform::fonts::createDialogFont(dpi_);
    // The picture control gets no font; only the combo box and the button show text.
    for (HWND control : {combo_, button()}) platform::controls::setFont(control, font.get());
    font_ = std::move(font);  // the controls have let go of the old one
}

int IconPicker::chosen() const {
    const LRESULT i = SendMessageW(combo_, CB_GETCURSEL, 0, 0);
    // Maps CB_ERR (no selection) and any index past entries_ to -1, so callers need only test for
    // a negative value.
    return i >= 0 && static_cast<std::size_t>(i) < entries_.size() ? static_cast<int>(i) : -1;
}

void IconPicker::onCommand(int id, int code) {
    if (id == kComboId && code == CBN_SELCHANGE) {
        const int i = chosen();
        // Without a valid selection the picture is cleared with empty bytes.
        icons::picture::setPicture(picture_, i < 0 ? std::string() : entries_[static_cast<std::size_t>(i)].bytes);
    } else if (id == kButtonId) {
        // With nothing chosen the file keeps its picture rather than being emptied.
        const int i = chosen();
        if (i >= 0) platform::files::writeFileAtomically(targetPath_, entries_[static_cast<std::size_t>(i)].bytes);
        closeWindow();
    } else if (id == IDCANCEL) {
        // Cancel (Esc) goes through WM_CLOSE, so it leaves exactly as the close box does, writing
        // nothing.
        SendMessageW(hwnd_, WM_CLOSE, 0, 0);
    }
}

void IconPicker::closeWindow() {
    // The owner gets its input back before the window goes, so it can take the activation.
    if (owner_) EnableWindow(owner_, TRUE);
    DestroyWindow(hwnd_);
}

// Returns once the window is destroyed; it relies on create having succeeded.
void IconPicker::runModal() { platform::runModalLoop(hwnd_, owner_); }

void openPicker(HWND owner, const std::string& sourcePath, const std::string& targetPath) {
    // The picker lives on this frame, and its destructor closes any window still open when the
    // loop returns.
    IconPicker picker;
    if (picker.create(owner, sourcePath, targetPath)) picker.runModal();
}

}  // namespace editors
