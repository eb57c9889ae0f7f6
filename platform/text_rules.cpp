/*
 * Each search here steps through the text with characterLength from a known boundary, so a match
 * is only accepted where a character starts. findFromBoundary and boundaryAtOrAfter let
 * findLastText, replaceAll and splitAt resume after a match without walking again from the start.
 * The path helpers build on findLastText and splitAt, and readInteger folds full-width forms to
 * ASCII before parsing.
 */
#include "platform/text_rules.h"

#include <climits>

namespace platform::text {

namespace {

bool matchesAt(std::string_view text, std::size_t i, std::string_view what) {
    return text.compare(i, what.size(), what) == 0;
}

// Walks the characters of `text` from the character boundary `boundary` and calls visit(position)
// at each boundary at or after `from`; stops when visit returns true and gives that position,
// else npos. Loops that resume after a match start at a boundary they know, so a long text is
// walked once, not once per match.
template <typename Visit>
std::size_t walk(std::string_view text, std::size_t boundary, std::size_t from, Visit visit) {
    for (std::size_t i = boundary; i < text.size(); i += characterLength(text, i)) {
        // Positions before from are stepped over but never visited, so from itself need not be a
        // boundary.
        if (i >= from && visit(i)) return i;
    }
    return std::string_view::npos;
}

// The first character boundary at or after `pos`, walking from the boundary `boundary`.
std::size_t boundaryAtOrAfter(std::string_view text, std::size_t boundary, std::size_t pos) {
    while (boundary < pos && boundary < text.size()) boundary += characterLength(text, boundary);
    // Overshoots pos by one byte when pos falls inside a double-byte character, so a match that
    // ends halfway through a character resumes after that whole character.
    return boundary;
}

// Like findText, but `from` is known to be a character boundary.
std::size_t findFromBoundary(std::string_view text, std::string_view what, std::size_t from) {
    return walk(text, from, from, [&](std::size_t i) { return matchesAt(text, i, what); });
}

bool isFullWidthSpace(std::string_view s, std::size_t i) {
    return i + 1 < s.size() && static_cast<unsigned char>(s[i]) == 0xA1 &&
           static_cast<unsigned char>(s[i + 1]) == 0xA1;
}

}  // namespace

bool endsWithLoneLeadByte(std::string_view text) {
    if (text.empty()) return false;
    std::size_t last = 0;
    // last ends as the start of the final character; for bytes 41 C4 it is 1, because C4 has no
    // trail byte after it, so the text ends with a lone lead byte.
    for (std::size_t i = 0; i < text.size(); i += characterLength(text, i)) last = i;
    return last + 1 == text.size() && isLeadByte(static_cast<unsigned char>(text[last]));
}

std::size_t findText(std::string_view text, std::string_view what, std::size_t from) {
    // An empty what matches at from itself, provided from is within the text.
    if (what.empty()) return from <= text.size() ? from : std::string_view::npos;
    return walk(text, 0, from, [&](std::size_t i) { return matchesAt(text, i, what); });
}

std::size_t findLastText(std::string_view text, std::string_view what) {
    std::size_t last = std::string_view::npos;
    // An empty what gives 0, the same as findText, rather than the last boundary.
    if (what.empty()) return findText(text, what);
    for (std::size_t i = findFromBoundary(text, what, 0); i != std::string_view::npos;
         i = findFromBoundary(text, what, i + characterLength(text, i))) {
        last = i;
    }
    return last;
}

std::string replaceAll(std::string_view text, std::string_view what, std::string_view with) {
    if (what.empty()) return std::string(text);
    std::string out;
    std::size_t start = 0;
    for (std::size_t i = findFromBoundary(text, what, 0); i != std::string_view::npos;
         i = findFromBoundary(text, what, start)) {
        out.append(text.substr(start, i - start)).append(with);
        // Resuming at the boundary after the match's end keeps matches from overlapping: replacing
        // "aa" in "aaa" with "b" gives "ba".
        start = boundaryAtOrAfter(text, i, i + what.size());
    }
    out.append(text.substr(start));
    return out;
}

std::vector<std::string> splitAt(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        if (!text.empty()) pieces.emplace_back(text);
        return pieces;
    }
    std::size_t start = 0;
    for (std::size_t i = findFromBoundary(text, separator, 0); i != std::string_view::npos;
         i = findFromBoundary(text, separator, start)) {
        pieces.emplace_back(text.substr(start, i - start));
        start = boundaryAtOrAfter(text, i, i + separator.size());
    }
    // Only a trailing empty piece is dropped: "a,,b," split at "," gives "a", "", "b".
    if (start < text.size()) pieces.emplace_back(text.substr(start));
    return pieces;
}

std::vector<std::string> splitCharacters(std::string_view text) {
    std::vector<std::string> units;
    for (std::size_t d = 0; d < text.size();) {
        const std::size_t n = characterUnitLength(text, d);
        units.emplace_back(text.substr(d, n));
        d += n;
    }
    return units;
}

std::string trimBlanks(std::string_view s) {
    std::size_t b = 0;
    while (b < s.size()) {
        // A1 followed by A1 is one two-byte character, so stepping by 1 or 2 from 0 keeps the scan
        // on boundaries.
        if (s[b] == ' ') b += 1;
        else if (isFullWidthSpace(s, b)) b += 2;
        else break;
    }
    // The end is found by walking characters, so a trail byte 0xA1 is never mistaken for a blank.
    std::size_t e = b, keep = b;
    while (e < s.size()) {
        std::size_t n = characterLength(s, e);
        bool blank = s[e] == ' ' || isFullWidthSpace(s, e);
        e += n;
        // keep marks the end of the last non-blank character: "x" followed by A1 A1 and a space
        // keeps just "x".
        if (!blank) keep = e;
    }
    return std::string(s.substr(b, keep - b));
}

std::string textBetween(std::string_view text, std::string_view opening, std::string_view closing) {
    const std::string open = replaceAll(opening, "#引号", "\"");
    const std::string close = replaceAll(closing, "#引号", "\"");
    std::size_t o = findText(text, open);
    // A missing opening, or no closing after it, gives the same empty text as nothing between
    // them.
    if (o == std::string_view::npos) return {};
    std::size_t from = o + open.size();
    std::size_t c = findText(text, close, from);
    if (c == std::string_view::npos) return {};
    return std::string(text.substr(from, c - from));
}

std::string extensionOf(std::string_view name) {
    std::size_t dot = findLastText(name, ".");
    // A name without a dot gives the whole name: "README" gives "README", "a.tar.gz" gives "gz".
    return dot == std::string_view::npos ? std::string(name) : std::string(name.substr(dot + 1));
}

std::string stemOf(std::string_view name) {
    std::size_t dot = findLastText(name, ".");
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(0, dot));
}

std::string lastComponent(std::string_view path) {
    auto pieces = splitAt(path, "\\");
    return pieces.empty() ? std::string() : pieces.back();
}

std::string keyFileName(std::string_view path) {
    if (!path.empty() && path.back() == '\\') {
        // Only a real backslash character counts, not the trail byte of a double-byte one.
        std::size_t last = findLastText(path, "\\");
        if (last == path.size() - 1) path.remove_suffix(1);
    }
    std::size_t slash = findLastText(path, "\\");
    return slash == std::string_view::npos ? std::string(path) : std::string(path.substr(slash + 1));
}

std::string folderOf(std::string_view path) {
    std::size_t slash = findLastText(path, "\\");
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string toLowerAscii(std::string_view s) {
    std::string out(s);
    for (std::size_t i = 0; i < out.size(); i += characterLength(out, i)) {
        // Only single-byte characters are lowered; a trail byte in the 41..5A range is stepped
        // over with its lead byte.
        if (out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] - 'A' + 'a');
    }
    return out;
}

bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    if (suffix.size() > text.size()) return false;
    // Only ASCII letters are folded: "A.TXT" ends with ".txt", while double-byte characters must
    // match byte for byte.
    return toLowerAscii(text.substr(text.size() - suffix.size())) == toLowerAscii(suffix);
}

int readInteger(std::string_view s) {
    // Full-width forms in GBK: digits A3 B0..A3 B9, '+' A3 AB, '-' A3 AD, space A1 A1.
    std::string ascii;
    for (std::size_t i = 0; i < s.size(); i += characterLength(s, i)) {
        if (characterLength(s, i) == 2) {
            unsigned char a = static_cast<unsigned char>(s[i]), b = static_cast<unsigned char>(s[i + 1]);
            // Any other double-byte character becomes '?', which ends the digit scan like any
            // non-digit.
            if (a == 0xA3 && b >= 0xB0 && b <= 0xB9) ascii += static_cast<char>('0' + (b - 0xB0));
            else if (a == 0xA3 && b == 0xAB) ascii += '+';
            else if (a == 0xA3 && b == 0xAD) ascii += '-';
            else if (a == 0xA1 && b == 0xA1) ascii += ' ';
            else ascii += '?';
        } else {
            ascii += s[i];
        }
    }
    std::size_t i = 0;
    while (i < ascii.size() && (ascii[i] == ' ' || ascii[i] == '\t')) ++i;
    bool negative = false;
    if (i < ascii.size() && (ascii[i] == '+' || ascii[i] == '-')) negative = ascii[i++] == '-';
    long long value = 0;
    for (; i < ascii.size() && ascii[i] >= '0' && ascii[i] <= '9'; ++i) {
        value = value * 10 + (ascii[i] - '0');
        // The cap at INT_MAX + 1 keeps long digit runs from overflowing and lets "-2147483648"
        // give INT_MIN; a positive value is clamped to INT_MAX below.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    return static_cast<int>(value);
}

}  // namespace platform::text
