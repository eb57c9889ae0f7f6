#include "editors/editor_form.h"

#include <algorithm>

namespace editors::editor_form {

Layout layoutFor(int clientWidth, int clientHeight) {
    Layout l{kList, kButtons};
    l.list.width = std::max(0, clientWidth - kButtons[0].width);
    l.list.height = std::max(0, clientHeight);
    for (Box& b : l.buttons) b.x = std::max(0, clientWidth - b.width);
    return l;
}

}  // namespace editors::editor_form
