#include "editors/picker_entries.h"

namespace editors::picker {

std::string entryLabel(int position, const icons::IconEntry& e) {
    std::string label = std::to_string(position) + "_" + std::to_string(e.width) + "*" + std::to_string(e.height);
    if (e.isPng) label += "_png" + std::to_string(e.size);
    return label;
}

std::vector<Entry> listEntries(std::string_view b) {
    std::vector<Entry> out;
    if (icons::startsWithPngSignature(b)) {
        // Reducing keeps PNG data as it is, so it comes back whole when it can be a picture at all.
        if (auto image = icons::largestImageBytes(b)) {
            icons::IconEntry whole;
            whole.width = whole.height = 256;  // as the directory reader counts every PNG image
            whole.size = static_cast<std::int32_t>(b.size());
            whole.isPng = true;
            out.push_back({entryLabel(1, whole), std::move(*image)});
        }
        return out;
    }
    const std::vector<icons::IconEntry> entries = icons::readIconDirectory(b);
    // The reader stops at the first entry outside the data: such a directory is not trusted at all.
    const std::size_t promised = b.size() > 4 ? static_cast<unsigned char>(b[4]) : 0;
    if (entries.size() != promised) return out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].size < 1) continue;
        std::string bytes = icons::singleImageBytes(entries[i], b);
        if (bytes.empty()) continue;
        // The label tells the bytes that keeping the entry writes, also when the file was cut short.
        icons::IconEntry kept = entries[i];
        kept.size = static_cast<std::int32_t>(icons::imageData(entries[i], b).size());
        out.push_back({entryLabel(static_cast<int>(i) + 1, kept), std::move(bytes)});
    }
    return out;
}

}  // namespace editors::picker
