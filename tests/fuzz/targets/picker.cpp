// The icon picker's entries: each holds a file that reads back as its one image.
#include <string>

#include "icons/ico_format.h"
#include "editors/picker_entries.h"
#include "tests/fuzz/property.h"

namespace {

using fuzz::require;

// For each entry listEntries offers, its bytes must already be what largestImageBytes reduces them
// to, and listing those bytes again must offer just that entry.
void check(std::string_view b) {
    for (const editors::picker::Entry& e : editors::picker::listEntries(b)) {
        require(!e.bytes.empty() && !e.label.empty(), "an entry has bytes and a label");
        require(icons::largestImageBytes(e.bytes) == e.bytes, "what keeping an entry writes reduces to itself");
        const auto again = editors::picker::listEntries(e.bytes);
        require(again.size() == 1 && again[0].bytes == e.bytes, "what keeping an entry writes offers that one image");
        // A PNG entry holds bare PNG bytes, so only other entries are read back as an icon
        // directory.
        if (!icons::startsWithPngSignature(e.bytes))
            require(icons::iconFileImages(e.bytes).has_value(), "a kept bitmap image's directory matches its bytes");
    }
}

fuzz::Registration registration("picker", check);

}  // namespace
