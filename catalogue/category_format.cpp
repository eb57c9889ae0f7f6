#include "catalogue/category_format.h"

#include "platform/text_rules.h"

namespace category_format {

std::vector<Record> parseCategoryText(std::string_view text) {
    // A zero byte ends the text, as it ends a text read from a file.
    if (auto z = text.find('\0'); z != std::string_view::npos) text = text.substr(0, z);
    std::vector<Record> records;
    for (const std::string& piece : text::splitAt(text, kRecordSeparator)) {
        std::vector<std::string> fields = text::splitAt(piece, kFieldSeparator);
        fields.resize(4);
        for (std::string& f : fields)
            if (f == kEmptyMarker) f.clear();
        records.push_back({fields[0], fields[1], fields[2], fields[3]});
    }
    return records;
}

std::string formatCategoryText(const std::vector<Record>& records) {
    auto field = [](const std::string& f) -> const std::string& {
        static const std::string marker = kEmptyMarker;
        return f.empty() ? marker : f;
    };
    std::string out;
    for (const Record& r : records) {
        out += field(r.name) + kFieldSeparator + field(r.target) + kFieldSeparator + field(r.arguments) +
               kFieldSeparator + field(r.icon) + kRecordSeparator;
    }
    return out;
}

std::string expandRunDir(std::string_view stored, std::string_view runDirectory) {
    return text::replaceAll(stored, kRunDirToken, std::string(runDirectory) + "\\");
}

std::string collapseRunDir(std::string_view path, std::string_view runDirectory) {
    return text::replaceAll(path, std::string(runDirectory) + "\\", kRunDirToken);
}

bool holdsSeparator(std::string_view t) {
    for (const char* sep : {kFieldSeparator, kRecordSeparator, kOrderSeparator})
        if (text::findText(t, sep) != std::string_view::npos) return true;
    return false;
}

std::string withoutSeparators(std::string_view t) {
    // Full-width forms of the separators' last characters: ＃ is A3 A3, ％ is A3 A5.
    struct Fix { const char* sep; const char* safe; };
    const Fix fixes[] = {{kOrderSeparator, "#@#@\xA3\xA3"}, {kFieldSeparator, "@#@\xA3\xA3"}, {kRecordSeparator, "$%$\xA3\xA5"}};
    std::string out(t);
    // Each pass removes at least one ASCII separator character, so this ends.
    while (holdsSeparator(out))
        for (const Fix& f : fixes) out = text::replaceAll(out, f.sep, f.safe);
    return out;
}

}  // namespace category_format
