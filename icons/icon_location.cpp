/*
 * Parses an icon location text into a file and an index, splitting at the last comma.
 */
#include "icons/icon_location.h"

#include <climits>

#include "platform/text_rules.h"

namespace icons {

IconLocation splitIconLocation(std::string_view t) {
    IconLocation l;
    const std::size_t comma = platform::text::findLastText(t, ",");
    if (comma == std::string_view::npos) {
        l.index = platform::text::readInteger(t);
        return l;
    }
    l.file = platform::text::trimBlanks(t.substr(0, comma));
    l.index = platform::text::readInteger(t.substr(comma + 1));
    return l;
}

// INT_MAX stays INT_MAX so that adding 1 cannot overflow; index 0 becomes position 1.
int positionOfIndex(int index) { return index == INT_MAX ? INT_MAX : index + 1; }

}  // namespace icons
