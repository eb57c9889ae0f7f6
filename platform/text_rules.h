// The text rules: every split, search and path component of a GBK text goes through here,
// because a GBK trail byte can be '\', '@' or '#' and must never match on its own.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

// True for a byte that starts a double-byte GBK character: 81..FE. In code page 936, 80 (the euro
// sign) and FF stand alone.
inline bool isLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
// True for a byte that can end one: 40..7E and 80..FE.
inline bool isTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFE); }

// Length in bytes of the character at position i: 2 for a lead byte followed by a trail byte, else
// 1. A lead byte before anything else (a control character, a blank, '/', ':' or '#', the end)
// stands alone, so the byte after it counts as itself. Every walker of the program, and the rule
// for file names, goes by this one function.
inline std::size_t characterLength(std::string_view s, std::size_t i) {
    return (i + 1 < s.size() && isLeadByte(static_cast<unsigned char>(s[i])) && isTrailByte(static_cast<unsigned char>(s[i + 1]))) ? 2 : 1;
}

// Length of the unit at position i that a caption is never cut inside: a character, or a CR LF pair.
inline std::size_t characterUnitLength(std::string_view s, std::size_t i) {
    return (i + 1 < s.size() && s[i] == '\r' && s[i + 1] == '\n') ? 2 : characterLength(s, i);
}

// True when the text's last character is a lead byte with nothing after it: half a character,
// as a text cut short leaves it. Followed by a trail byte, that byte would swallow it.
bool endsWithLoneLeadByte(std::string_view text);

// Position of the first `what` at a character boundary at or after `from`, or npos.
std::size_t findText(std::string_view text, std::string_view what, std::size_t from = 0);
// Position of the last `what` at a character boundary, or npos.
std::size_t findLastText(std::string_view text, std::string_view what);
std::string replaceAll(std::string_view text, std::string_view what, std::string_view with);

// Pieces between separators; an empty piece after the last separator is dropped, and an
// empty text gives no pieces.
std::vector<std::string> splitAt(std::string_view text, std::string_view separator);

// Whole characters: a double-byte character or a CR LF pair is one unit.
std::vector<std::string> splitCharacters(std::string_view text);

// Without leading and trailing blanks (space and the full-width space A1 A1; not tabs).
std::string trimBlanks(std::string_view text);

// The text between the first `opening` and the next `closing` after it; "#引号" in either
// delimiter stands for a double quote.
std::string textBetween(std::string_view text, std::string_view opening, std::string_view closing);

// The text after the last '.', or the whole name when it has none.
std::string extensionOf(std::string_view name);
// The text before the last '.', or empty when it has none.
std::string stemOf(std::string_view name);
// The last piece of the path split at backslashes (C:\ gives C:).
std::string lastComponent(std::string_view path);
// The file name an icon key is made from: one trailing backslash dropped, then the text after
// the last backslash (D:\ gives D:, C:\Games\ gives Games).
std::string keyFileName(std::string_view path);
// The path up to and including its last backslash; empty when it has none.
std::string folderOf(std::string_view path);

std::string toLowerAscii(std::string_view text);
bool endsWithIgnoringCase(std::string_view text, std::string_view suffix);

// Leading blanks skipped, full-width digits and signs read as ASCII, an optional sign and the
// leading decimal digits; 0 when there is no number. Saturates at the int range.
int readInteger(std::string_view text);

}  // namespace platform::text
