// The INI engine: a value set reads back and leaves every other key alone; names a line cannot
// hold are refused alike by reading and writing.
#include <string>
#include <utility>
#include <vector>

#include "platform/ini.h"
#include "platform/text_rules.h"
#include "tests/fuzz/property.h"

namespace {

using fuzz::require;

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A value that reads back byte for byte: one line, no blanks or quotes around it, not too long.
bool readsBackWhole(std::string_view v) {
    if (v.size() > platform::ini::kReadLimit || v.find_first_of("\r\n") != std::string_view::npos || trimmed(v) != v) return false;
    return !(v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.front() == v.back());
}

// Section and key names that the file seems to hold, found roughly: the properties only need
// some names that are really there.
std::vector<std::pair<std::string, std::string>> namesIn(std::string_view t) {
    std::vector<std::string> sections, keys;
    std::size_t b = 0;
    while (b <= t.size() && sections.size() < 6 && keys.size() < 6) {
        std::size_t e = std::min(t.find_first_of("\r\n", b), t.size());
        std::string_view line = trimmed(t.substr(b, e - b));
        if (line.size() >= 2 && line.front() == '[' && line.find(']') != std::string_view::npos)
            sections.emplace_back(trimmed(line.substr(1, line.find(']') - 1)));
        else if (line.find('=') != std::string_view::npos)
            keys.emplace_back(trimmed(line.substr(0, line.find('='))));
        b = e + 1;
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& s : sections)
        for (const auto& k : keys) pairs.emplace_back(s, k);
    return pairs;
}

void check(std::string_view bytes) {
    fuzz::Input in(bytes);
    const std::string section = in.text(12), key = in.text(12), value = in.text(40);
    const std::string file(in.remaining());

    const std::string written = platform::ini::writeValue(file, section, key, value);
    require(platform::ini::writeValue(written, section, key, value) == written, "writing the same value again changes nothing");
    require(platform::ini::readValue(written, section, key).size() <= platform::ini::kReadLimit, "a value read is never longer than the limit");
    if (!platform::ini::canHold(section, key)) {
        require(written == file, "names a line cannot hold leave the file unchanged");
        require(platform::ini::readValue(file, section, key).empty(), "names a line cannot hold read as empty");
        return;
    }
    if (readsBackWhole(value)) require(platform::ini::readValue(written, section, key) == value, "a value set reads back");
    const auto same = [](const std::string& a, const std::string& b) { return platform::text::toLowerAscii(a) == platform::text::toLowerAscii(b); };
    for (const auto& [s, k] : namesIn(file)) {
        if (same(s, section) && same(k, key)) continue;
        require(platform::ini::readValue(written, s, k) == platform::ini::readValue(file, s, k), "setting one key leaves the others alone");
    }
}

fuzz::Registration registration("ini", check);

}  // namespace
