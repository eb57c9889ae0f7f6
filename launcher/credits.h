// The credits of "关于程序": seven toasts, half a second apart.
#pragma once

class Toast;

namespace credits {

inline constexpr const char* kTexts[] = {"Orvane", "设计...", "开发...", "制作...", "2020年", "8月31日", "鸣谢！"};
inline constexpr int kPauseMilliseconds = 500;

// Runs on a worker that hands each text to the window thread; returns at once. The toast must
// live until the last text is shown (it lives as long as the program).
void showCredits(Toast& toast);

}  // namespace credits
