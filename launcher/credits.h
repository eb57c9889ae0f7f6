// The credits of "关于程序": seven toasts, half a second apart.
#pragma once
#include <cstddef>

#include "platform/delayed_action.h"

namespace launcher {

class Toast;

namespace credits {

inline constexpr const char* kTexts[] = {"Orvane", "设计...", "开发...", "制作...", "2020年", "8月31日", "鸣谢！"};
inline constexpr int kPauseMilliseconds = 500;

class Credits {
public:
    explicit Credits(Toast& toast) : toast_(toast) {}
    Credits(const Credits&) = delete;
    Credits& operator=(const Credits&) = delete;

    // Shows the first text and returns; the others follow on the window thread. Asked again
    // meanwhile, the credits start over.
    void show();

private:
    void showNext();

    Toast& toast_;
    std::size_t next_ = 0;
    platform::DelayedAction nextLater_{[this] { showNext(); }};
};

}  // namespace credits

}  // namespace launcher
