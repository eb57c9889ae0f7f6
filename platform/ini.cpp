#include "platform/ini.h"

#include <algorithm>
#include <vector>

#include "platform/text_rules.h"

namespace platform::ini {

namespace {

struct Line {
    std::size_t begin;    // first byte of the line
    std::size_t end;      // one past its last byte, before the line break
    std::size_t next;     // first byte of the following line
};

// Lines end at CR LF, at LF, or at a CR alone (a file edited by hand or cut short), all alike.
std::vector<Line> linesOf(std::string_view t) {
    std::vector<Line> lines;
    for (std::size_t b = 0; b < t.size();) {
        const std::size_t e = std::min(t.find_first_of("\r\n", b), t.size());
        std::size_t next = e;
        if (e < t.size()) next += (t[e] == '\r' && e + 1 < t.size() && t[e + 1] == '\n') ? 2 : 1;
        lines.push_back({b, e, next});
        b = next;
    }
    return lines;
}

bool endsWithLineBreak(std::string_view t) { return !t.empty() && (t.back() == '\n' || t.back() == '\r'); }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool sameName(std::string_view a, std::string_view b) {
    return text::toLowerAscii(a) == text::toLowerAscii(b);
}

// The section name when the line is a section header.
bool sectionHeader(std::string_view line, std::string_view& name) {
    line = trimmed(line);
    if (line.size() < 2 || line.front() != '[') return false;
    std::size_t close = text::findText(line, "]");
    if (close == std::string_view::npos) return false;
    name = trimmed(line.substr(1, close - 1));
    return true;
}

// The key and value when the line is key=value.
bool keyLine(std::string_view line, std::string_view& key, std::string_view& value) {
    std::size_t eq = text::findText(line, "=");
    if (eq == std::string_view::npos) return false;
    key = trimmed(line.substr(0, eq));
    value = trimmed(line.substr(eq + 1));
    return !key.empty();
}

bool holdsLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Names that a line can hold so that it reads back as that name: no blanks around them (the reader
// drops those), no line break, and nothing the reader would stop at early: a ']' in a section
// name, an '=' in a key, a lone lead byte at the end of a section name that would join the ']'. A key
// never starts with '[', or its line could pass for a section header.
bool holdsSection(std::string_view name) {
    return !name.empty() && trimmed(name) == name && !holdsLineBreak(name) &&
           text::findText("[" + std::string(name) + "]", "]") == name.size() + 1;
}

bool holdsKey(std::string_view key) {
    return !key.empty() && trimmed(key) == key && !holdsLineBreak(key) && key.front() != '[' &&
           text::findText(std::string(key) + "=", "=") == key.size();
}

struct Found {
    bool sectionFound = false;
    std::size_t sectionEnd = 0;   // where a new key of the section goes: after its last non-blank line
    bool keyFound = false;
    Line keyLine{};
    std::string_view value;
};

Found locate(std::string_view t, std::string_view section, std::string_view key) {
    Found f;
    bool inSection = false;
    for (const Line& l : linesOf(t)) {
        std::string_view line = t.substr(l.begin, l.end - l.begin);
        std::string_view name;
        if (sectionHeader(line, name)) {
            // Only the first section of that name counts.
            if (f.sectionFound) return f;
            inSection = sameName(name, section);
            if (inSection) {
                f.sectionFound = true;
                f.sectionEnd = l.next;
            }
            continue;
        }
        if (!inSection) continue;
        if (!trimmed(line).empty()) f.sectionEnd = l.next;
        std::string_view k, v;
        if (!f.keyFound && keyLine(line, k, v) && sameName(k, key)) {
            f.keyFound = true;
            f.keyLine = l;
            f.value = v;
        }
    }
    return f;
}

}  // namespace

bool canHold(std::string_view section, std::string_view key) { return holdsSection(section) && holdsKey(key); }

std::string readValue(std::string_view fileText, std::string_view section, std::string_view key) {
    if (!canHold(section, key)) return {};
    Found f = locate(fileText, section, key);
    if (!f.keyFound) return {};
    std::string_view v = f.value;
    // The platform drops one pair of surrounding quotes.
    if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
        v = v.substr(1, v.size() - 2);
    if (v.size() > kReadLimit) {
        // Never keep half a double-byte character.
        std::size_t cut = 0;
        while (cut < v.size()) {
            std::size_t n = text::characterLength(v, cut);
            if (cut + n > kReadLimit) break;
            cut += n;
        }
        v = v.substr(0, cut);
    }
    return std::string(v);
}

std::string writeValue(std::string_view t, std::string_view section, std::string_view key,
                       std::string_view value) {
    if (!canHold(section, key)) return std::string(t);
    // One line per key: a line break in the value would start lines of its own.
    std::string line = std::string(key) + "=" + std::string(value);
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    line += "\r\n";
    Found f = locate(t, section, key);
    std::string out;
    if (f.keyFound) {
        out.append(t.substr(0, f.keyLine.begin)).append(line).append(t.substr(f.keyLine.next));
        return out;
    }
    if (f.sectionFound) {
        std::string_view before = t.substr(0, f.sectionEnd);
        out.append(before);
        if (!before.empty() && !endsWithLineBreak(before)) out.append("\r\n");
        out.append(line).append(t.substr(f.sectionEnd));
        return out;
    }
    out.append(t);
    if (!out.empty() && !endsWithLineBreak(out)) out.append("\r\n");
    out.append("[").append(section).append("]\r\n").append(line);
    return out;
}

}  // namespace platform::ini
