// The category text: whatever is read writes back as a text that reads the same, and whatever
// records are written read back as as many records, each field as itself or made storable.
#include <string>

#include "catalogue/category_format.h"
#include "tests/fuzz/property.h"

namespace {

using catalogue::LaunchItem;
using fuzz::require;

std::string* field(LaunchItem& r, int i) {
    std::string* fields[] = {&r.name, &r.target, &r.arguments, &r.icon};
    return fields[i];
}

// What a field written by the writer reads back as: itself when it can be stored as it is, else
// as it is made storable (the marker "null" reads as the empty field either way).
bool readsBackAs(const std::string& read, const std::string& written) {
    auto unmarked = [](std::string f) { return f == catalogue::category_format::kEmptyMarker ? std::string() : f; };
    if (!catalogue::category_format::holdsSeparator(written)) return read == unmarked(written);
    return read == unmarked(written) || read == unmarked(catalogue::category_format::withoutSeparators(written));
}

void check(std::string_view bytes) {
    using namespace catalogue::category_format;
    // The bytes as a category file.
    const std::vector<LaunchItem> read = parseCategoryText(bytes);
    const std::string written = formatCategoryText(read);
    const std::vector<LaunchItem> again = parseCategoryText(written);
    require(again.size() == read.size(), "a text written from what was read has as many records");
    require(formatCategoryText(again) == written, "writing what was read back gives the same text");
    for (std::size_t i = 0; i < read.size(); ++i)
        for (int f = 0; f < 4; ++f) {
            LaunchItem a = read[i], b = again[i];
            require(readsBackAs(*field(b, f), *field(a, f)), "a field read from a file reads back the same");
        }

    // The bytes as records to write.
    fuzz::Input in(bytes);
    std::vector<LaunchItem> records(in.byte() % 8);
    for (LaunchItem& r : records)
        for (int f = 0; f < 4; ++f) *field(r, f) = in.text(24);
    const std::vector<LaunchItem> back = parseCategoryText(formatCategoryText(records));
    require(back.size() == records.size(), "every written record reads back");
    for (std::size_t i = 0; i < records.size(); ++i)
        for (int f = 0; f < 4; ++f) {
            LaunchItem a = records[i], b = back[i];
            require(readsBackAs(*field(b, f), *field(a, f)), "a written field reads back as itself or made storable");
            const std::string fixed = withoutSeparators(*field(a, f));
            require(!holdsSeparator(fixed), "a field made storable holds no separator");
            const std::string shown = displayText(*field(a, f));
            require(shown.size() == field(a, f)->size() && shown.find('\0') == std::string::npos, "a caption shows no zero byte");
        }
}

fuzz::Registration registration("category_format", check);

}  // namespace
