/*
 * Shows the credit texts one by one as toasts; each text schedules the next after a fixed pause
 * until the list runs out.
 */
#include "launcher/credits.h"

#include <chrono>
#include <iterator>

#include "launcher/toast.h"

namespace launcher::credits {

void Credits::show() {
    next_ = 0;
    showNext();
}

void Credits::showNext() {
    if (next_ >= std::size(kTexts)) return;
    toast_.showToast(kTexts[next_++]);
    if (next_ < std::size(kTexts)) nextLater_.schedule(std::chrono::milliseconds(kPauseMilliseconds));
}

}  // namespace launcher::credits
