/*
 * One fade tick: the level drops a step, and the opacity scales what is left (0 to 100) to 0 to
 * 255.
 */
#include "launcher/toast_fade.h"

namespace launcher::toast {

FadeStep fadeStep(int level) {
    int next = level - kLevelStep;
    int alpha = next > 0 ? next * 255 / 100 : 0;
    return {next, alpha, next <= 0};
}

}  // namespace launcher::toast
