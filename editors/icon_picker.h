// The icon picker "选择图标": lists the images of one icon file in a combo box, shows the chosen
// one, and on "选择图标" writes it over the target file. Any other way of closing writes nothing,
// and so does the button while no image is chosen.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "editors/picker_entries.h"
#include "platform/handles.h"

namespace editors {

class IconPicker {
public:
    static constexpr int kComboId = 100;
    // The button is the default one: Enter keeps the chosen image, Esc closes like the close box.
    static constexpr int kButtonId = IDOK;

    IconPicker() = default;
    ~IconPicker();
    IconPicker(const IconPicker&) = delete;
    IconPicker& operator=(const IconPicker&) = delete;

    // Lists the images of the icon file at sourcePath and shows the window; it does not wait.
    bool create(HWND owner, const std::string& sourcePath, std::string targetPath);
    // Keeps the owner disabled and runs the messages until the window has closed.
    void runModal();

    HWND hwnd() const { return hwnd_; }
    HWND combo() const { return combo_; }
    HWND pictureBox() const { return picture_; }
    HWND button() const { return GetDlgItem(hwnd_, kButtonId); }
    int dpi() const { return dpi_; }
    const std::vector<picker::Entry>& entries() const { return entries_; }

    // The window procedure's entry points (platform/member_window.h).
    void windowCreated(HWND w) { hwnd_ = w; }
    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);
    void windowDestroyed() { hwnd_ = combo_ = picture_ = nullptr; }

private:
    void onCreate();
    // The controls' places and font for the window's DPI.
    void applyDpi();
    void onCommand(int id, int code);
    int chosen() const;
    void closeWindow();

    HWND hwnd_ = nullptr;
    HWND owner_ = nullptr;
    HWND combo_ = nullptr;
    HWND picture_ = nullptr;
    int dpi_ = 96;
    std::string sourcePath_;
    std::string targetPath_;
    std::vector<picker::Entry> entries_;
    platform::win::UniqueFont font_;
};

// Opens the picker on the icon file at sourcePath, owned by `owner`, and returns once it has closed.
void openPicker(HWND owner, const std::string& sourcePath, const std::string& targetPath);

}  // namespace editors
