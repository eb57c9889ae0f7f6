#include "catalogue/icon_fields.h"

#include "platform/text_rules.h"

bool isOwnIconFile(std::string_view f) {
    if (f.size() <= 4) return false;
    if (!text::endsWithIgnoringCase(f, ".ico") && !text::endsWithIgnoringCase(f, ".bmp")) return false;
    for (std::size_t i = 0; i < f.size(); i += text::characterLength(f, i)) {
        if (text::characterLength(f, i) == 2) continue;
        unsigned char c = static_cast<unsigned char>(f[i]);
        if (c < 32 || std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos) return false;
    }
    return true;
}
