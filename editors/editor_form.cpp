/*
 * Places the order editors' controls for a client size, scaling the designed boxes to the DPI
 * first.
 */
#include "editors/editor_form.h"

#include <algorithm>

#include "platform/dpi_scale.h"

namespace editors::editor_form {

Layout layoutFor(int clientWidth, int clientHeight, int d) {
    Layout l{platform::dpi::scaledBox(kList, d), {}};
    for (std::size_t i = 0; i < kButtons.size(); ++i) l.buttons[i] = platform::dpi::scaledBox(kButtons[i], d);
    // The first button's width stands for all of them: a client 600 wide at 96 DPI gives a list
    // 480 wide.
    l.list.width = std::max(0, clientWidth - l.buttons[0].width);
    l.list.height = std::max(0, clientHeight);
    for (Box& b : l.buttons) b.x = std::max(0, clientWidth - b.width);
    return l;
}

}  // namespace editors::editor_form
