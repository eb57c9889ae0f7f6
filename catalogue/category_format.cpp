#include "catalogue/category_format.h"

#include "platform/text_rules.h"

namespace catalogue::category_format {

namespace {

constexpr const char* kSeparators[] = {kFieldSeparator, kRecordSeparator, kOrderSeparator};

// Whether `field` followed by `next` is read back as the field and then the separator: the
// reader finds the separator exactly where the field ends and not before.
bool standsBefore(std::string_view field, std::string_view next) {
    return platform::text::findText(std::string(field).append(next), next) == field.size();
}

bool containsSeparator(std::string_view t) {
    for (const char* sep : kSeparators)
        if (platform::text::findText(t, sep) != std::string_view::npos) return true;
    return false;
}

// The field as the writer puts it before `next`: unchanged when it reads back as itself there.
// Only the record separator splits before the field separator does, so a field before "@#@#"
// must not hold "$%$%", and the last field must not hold "@#@#".
std::string storedField(const std::string& f, std::string_view next, std::string_view other) {
    if (f.empty()) return kEmptyMarker;
    if (standsBefore(f, next) && platform::text::findText(f, other) == std::string_view::npos) return f;
    std::string safe = withoutSeparators(f);
    return safe.empty() ? kEmptyMarker : safe;
}

}  // namespace

std::vector<LaunchItem> parseCategoryText(std::string_view text) {
    if (platform::text::endsWithLoneLeadByte(text)) text.remove_suffix(1);
    std::vector<LaunchItem> records;
    for (const std::string& piece : platform::text::splitAt(text, kRecordSeparator)) {
        if (piece.empty()) continue;
        std::vector<std::string> fields = platform::text::splitAt(piece, kFieldSeparator);
        fields.resize(4);
        for (std::string& f : fields)
            if (f == kEmptyMarker) f.clear();
        records.push_back({fields[0], fields[1], fields[2], fields[3]});
    }
    return records;
}

std::string formatCategoryText(const std::vector<LaunchItem>& records) {
    std::string out;
    for (const LaunchItem& r : records) {
        for (const std::string* f : {&r.name, &r.target, &r.arguments})
            out.append(storedField(*f, kFieldSeparator, kRecordSeparator)).append(kFieldSeparator);
        out.append(storedField(r.icon, kRecordSeparator, kFieldSeparator)).append(kRecordSeparator);
    }
    return out;
}

std::string displayText(std::string_view field) {
    std::string out(field);
    for (char& c : out)
        if (c == '\0') c = ' ';
    return out;
}

std::string expandRunDir(std::string_view stored, std::string_view runDirectory) {
    return platform::text::replaceAll(stored, kRunDirToken, std::string(runDirectory) + "\\");
}

std::string collapseRunDir(std::string_view path, std::string_view runDirectory) {
    return platform::text::replaceAll(path, std::string(runDirectory) + "\\", kRunDirToken);
}

bool holdsSeparator(std::string_view t) {
    for (const char* sep : kSeparators)
        if (!standsBefore(t, sep)) return true;
    return false;
}

std::string withoutSeparators(std::string_view t) {
    // Full-width forms of the separators' characters: ＃ is A3 A3, ％ is A3 A5, ＠ is A3 C0.
    struct Fix { const char* sep; const char* safe; };
    const Fix fixes[] = {{kOrderSeparator, "#@#@\xA3\xA3"}, {kFieldSeparator, "@#@\xA3\xA3"}, {kRecordSeparator, "$%$\xA3\xA5"}};
    std::string out(t);
    // Each pass removes at least one ASCII separator character, so this ends.
    while (containsSeparator(out))
        for (const Fix& f : fixes) out = platform::text::replaceAll(out, f.sep, f.safe);
    if (platform::text::endsWithLoneLeadByte(out)) out.pop_back();
    if (holdsSeparator(out)) {
        // Only the end can still join a separator, and it ends in '#', '@' or '%', one byte at a
        // character boundary: its full-width form joins nothing.
        const char last = out.back();
        out.pop_back();
        out += last == '#' ? "\xA3\xA3" : last == '@' ? "\xA3\xC0" : "\xA3\xA5";
    }
    return out;
}

}  // namespace catalogue::category_format
