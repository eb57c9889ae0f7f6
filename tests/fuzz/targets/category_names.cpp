// Category names: an accepted name is one plain file name and stands in the stored order.
#include <string>

#include "catalogue/category_format.h"
#include "catalogue/category_names.h"
#include "platform/file_names.h"
#include "platform/text_rules.h"
#include "tests/fuzz/property.h"

namespace {

using fuzz::require;

// Splits the input into a first name taken by in.text(40) and a second made of all the rest, then
// checks the naming rules only for names that problemWith accepts.
void check(std::string_view bytes) {
    fuzz::Input in(bytes);
    const std::string first = in.text(40);
    const std::string second(in.remaining());
    for (const std::string& name : {first, second}) {
        // An empty text from problemWith means the name is accepted; a refused name is skipped,
        // not checked.
        if (!catalogue::category_names::problemWith(name).empty()) continue;
        require(platform::file_names::isPlainFileName(name), "an accepted name is a plain file name");
        require(name != "." && name != "..", "an accepted name names no folder");
        require(platform::text::lastComponent(name) == name && platform::text::findText(name, "/") == std::string::npos,
                "an accepted name has no folder part");
        require(!catalogue::category_format::holdsSeparator(name), "an accepted name holds no separator");
    }
    // Each name is followed by kOrderSeparator, as in the stored order, so the test expects
    // splitAt to give just the two names with no empty piece after the trailing separator.
    if (catalogue::category_names::problemWith(first).empty() && catalogue::category_names::problemWith(second).empty()) {
        const std::string order = first + catalogue::category_format::kOrderSeparator + second + catalogue::category_format::kOrderSeparator;
        require(platform::text::splitAt(order, catalogue::category_format::kOrderSeparator) == std::vector<std::string>{first, second},
                "accepted names read back from the stored order");
    }
    // The converse: any text made plain and free of separators must be accepted, so problemWith
    // may refuse a plain name only for holding a separator.
    const std::string plain = platform::file_names::plainFileName(second);
    if (!catalogue::category_format::holdsSeparator(plain)) require(catalogue::category_names::problemWith(plain).empty(), "a plain name without separators is accepted");
}

fuzz::Registration registration("category_names", check);

}  // namespace
