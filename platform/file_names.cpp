#include "platform/file_names.h"

#include "platform/text_rules.h"

namespace platform::file_names {

namespace {

// A whole GBK character, by the one rule of the text walkers. Anything else is taken one byte at
// a time, so no byte a file name cannot hold hides behind a stray lead byte.
bool isWholeCharacter(std::string_view s, std::size_t i) { return text::characterLength(s, i) == 2; }

bool isForbiddenByte(unsigned char c) {
    if (c < 0x20 || c >= 0x80) return true;
    std::string_view forbidden = "\\/:*?\"<>|";
    return forbidden.find(static_cast<char>(c)) != std::string_view::npos;
}

bool isReservedDeviceName(std::string_view name) {
    // The device is named by the part before the first dot, blanks before that dot ignored.
    std::string stem(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    stem = text::toLowerAscii(stem);
    for (const char* device : {"con", "prn", "aux", "nul"})
        if (stem == device) return true;
    if (stem.size() == 4 && (stem.compare(0, 3, "com") == 0 || stem.compare(0, 3, "lpt") == 0))
        return stem[3] >= '1' && stem[3] <= '9';
    return false;
}

}  // namespace

std::string plainFileName(std::string_view name) {
    std::string out;
    out.reserve(name.size() + 1);
    for (std::size_t i = 0; i < name.size();) {
        if (isWholeCharacter(name, i)) {
            out.append(name.substr(i, 2));
            i += 2;
            continue;
        }
        out += isForbiddenByte(static_cast<unsigned char>(name[i])) ? '_' : name[i];
        i += 1;
    }
    // Trail bytes are never '.' or ' ', so the end can be walked back byte by byte.
    for (std::size_t e = out.size(); e > 0 && (out[e - 1] == '.' || out[e - 1] == ' '); --e) out[e - 1] = '_';
    if (out.empty()) return "_";
    if (isReservedDeviceName(out)) out.insert(out.begin(), '_');
    return out;
}

bool isPlainFileName(std::string_view name) { return !name.empty() && plainFileName(name) == name; }

}  // namespace platform::file_names
