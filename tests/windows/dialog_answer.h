// Answers the modal boxes a command opens while the test's thread waits inside it: a helper
// thread finds the box by its title, types into its edit box and presses a button.
#pragma once
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/controls.h"
#include "platform/gbk.h"

class DialogAnswers {
public:
    struct Answer {
        std::string title;     // GBK
        std::string text;      // typed into the box's edit box when typeText is set
        bool typeText = false;
        int button = IDOK;     // IDOK, IDCANCEL, IDYES, IDNO
    };

    // Answers each box in order as it appears; a box not answered within 10 s fails the test's wait.
    explicit DialogAnswers(std::vector<Answer> answers) : answers_(std::move(answers)) {
        worker_ = std::thread([this] { run(); });
    }
    ~DialogAnswers() {
        stop_ = true;
        worker_.join();
    }
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;

    std::size_t answered() const { return answered_.load(); }
    // The static texts of each answered box, in order (the message of a message box).
    std::vector<std::string> seenTexts() const { return seen_; }

private:
    static HWND findVisible(const std::wstring& title) {
        for (HWND w = FindWindowW(nullptr, title.c_str()); w; w = FindWindowExW(nullptr, w, nullptr, title.c_str()))
            if (IsWindowVisible(w) && GetWindowThreadProcessId(w, nullptr) != 0) return w;
        return nullptr;
    }

    void run() {
        for (const Answer& a : answers_) {
            const std::wstring title = platform::gbk::widen(a.title);
            HWND box = nullptr;
            for (int waited = 0; !box && waited < 10000 && !stop_; waited += 20) {
                box = findVisible(title);
                if (!box) Sleep(20);
            }
            if (!box) return;
            std::string texts;
            for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
                wchar_t cls[64] = {};
                GetClassNameW(c, cls, 64);
                if (_wcsicmp(cls, L"Static") == 0) texts += platform::controls::text(c);
                if (a.typeText && _wcsicmp(cls, L"Edit") == 0) SendMessageW(c, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(platform::gbk::widen(a.text).c_str()));
            }
            seen_.push_back(texts);
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(a.button, BN_CLICKED), 0);
            ++answered_;
            // Wait until the box has gone before looking for the next one of the same title.
            for (int waited = 0; IsWindow(box) && IsWindowVisible(box) && waited < 5000; waited += 10) Sleep(10);
        }
    }

    std::vector<Answer> answers_;
    std::vector<std::string> seen_;
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> answered_{0};
    std::thread worker_;
};

inline DialogAnswers::Answer typeAndPress(std::string title, std::string text, int button = IDOK) {
    return {std::move(title), std::move(text), true, button};
}
inline DialogAnswers::Answer press(std::string title, int button = IDOK) { return {std::move(title), {}, false, button}; }
