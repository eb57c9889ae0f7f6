// Drives the icon picker window "选择图标" the way a user would: an entry of its combo box
// chosen (with the notification the box sends), its button clicked, or its close box. From
// another thread, PickerAnswers answers each picker that a command opens and waits on.
#pragma once
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "editors/icon_picker.h"
#include "platform/gbk.h"

namespace picker_driver {

inline std::vector<std::string> comboLabels(HWND picker) {
    HWND combo = GetDlgItem(picker, editors::IconPicker::kComboId);
    std::vector<std::string> labels;
    const int n = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        std::wstring text(static_cast<std::size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0)) + 1, L'\0');
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        labels.push_back(platform::gbk::narrow(text.c_str()));
    }
    return labels;
}

// Selects the entry at this position (from 0) as a click in the list would.
inline void choose(HWND picker, int index) {
    HWND combo = GetDlgItem(picker, editors::IconPicker::kComboId);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(picker, WM_COMMAND, MAKEWPARAM(editors::IconPicker::kComboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

inline void clickButton(HWND picker) {
    HWND button = GetDlgItem(picker, editors::IconPicker::kButtonId);
    SendMessageW(picker, WM_COMMAND, MAKEWPARAM(editors::IconPicker::kButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

inline HWND findPicker() {
    HWND w = FindWindowW(L"TessarinIconPicker", platform::gbk::widen("选择图标").c_str());
    return w && IsWindowVisible(w) ? w : nullptr;
}

}  // namespace picker_driver

class PickerAnswers {
public:
    // Each picker that opens gets the entry at `choice` (from 0) chosen, unless it is -1, and is
    // then closed by its button "选择图标" (keep) or by its close box.
    PickerAnswers(int choice, bool keep) : choice_(choice), keep_(keep) { worker_ = std::thread([this] { run(); }); }
    ~PickerAnswers() {
        stop_ = true;
        worker_.join();
    }
    PickerAnswers(const PickerAnswers&) = delete;
    PickerAnswers& operator=(const PickerAnswers&) = delete;

    int answered() const { return answered_.load(); }
    // What the last picker listed, and whether it had an owner that took no input while it was open.
    std::vector<std::string> labels() const {
        std::lock_guard lock(mutex_);
        return labels_;
    }
    bool ownerWasDisabled() const { return ownerDisabled_.load(); }

private:
    void run() {
        while (!stop_) {
            HWND picker = picker_driver::findPicker();
            if (!picker) {
                Sleep(10);
                continue;
            }
            {
                std::lock_guard lock(mutex_);
                labels_ = picker_driver::comboLabels(picker);
            }
            HWND owner = GetWindow(picker, GW_OWNER);
            ownerDisabled_ = owner && !IsWindowEnabled(owner);
            if (choice_ >= 0) picker_driver::choose(picker, choice_);
            ++answered_;  // before the answer: the command goes on as soon as the window has gone
            if (keep_) {
                HWND button = GetDlgItem(picker, editors::IconPicker::kButtonId);
                PostMessageW(picker, WM_COMMAND, MAKEWPARAM(editors::IconPicker::kButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(button));
            } else {
                PostMessageW(picker, WM_CLOSE, 0, 0);
            }
            for (int waited = 0; IsWindow(picker) && waited < 5000; waited += 10) Sleep(10);
        }
    }

    int choice_;
    bool keep_;
    std::atomic<bool> stop_{false};
    std::atomic<int> answered_{0};
    std::atomic<bool> ownerDisabled_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> labels_;
    std::thread worker_;
};
