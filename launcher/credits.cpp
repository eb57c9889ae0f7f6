#include "launcher/credits.h"

#include <chrono>
#include <iterator>
#include <string>
#include <thread>

#include "launcher/toast.h"
#include "platform/window_thread.h"

namespace credits {

void showCredits(Toast& toast) {
    window_thread::startWorker([&toast] {
        for (std::size_t i = 0; i < std::size(kTexts); ++i) {
            if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(kPauseMilliseconds));
            std::string text = kTexts[i];
            window_thread::post([&toast, text] { toast.showToast(text); });
        }
    });
}

}  // namespace credits
