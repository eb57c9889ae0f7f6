#include "platform/pinyin.h"

#include <algorithm>
#include <cstdint>

#include "platform/pinyin_table.h"
#include "platform/text_rules.h"

namespace platform::pinyin {

namespace {

std::uint16_t codeOf(std::string_view character) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(character[0]) << 8 |
                                      static_cast<unsigned char>(character[1]));
}

bool isIgnorable(std::uint16_t code) {
    const auto* end = pinyin_table::kIgnorable + pinyin_table::kIgnorableCount;
    const auto* r = std::upper_bound(pinyin_table::kIgnorable, end, code,
                                     [](std::uint16_t c, const pinyin_table::CodeRange& range) { return c < range.first; });
    return r != pinyin_table::kIgnorable && code <= (r - 1)->last;
}

bool isAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// What a kept character is, for telling where words start.
enum class Kind { Upper, Lower, Digit, Wide };

Kind kindOf(char ascii) {
    if (ascii >= 'A' && ascii <= 'Z') return Kind::Upper;
    return (ascii >= '0' && ascii <= '9') ? Kind::Digit : Kind::Lower;
}

// Calls visit(folded, kind, gap) for each character of the text that search keeps: a
// lower-case ASCII letter or digit, or the two bytes of a double-byte letter; gap tells that
// something was left out right before it. Full-width letters and digits (row A3, the same order
// as ASCII from '!' at A3 A1) count as their ASCII forms.
template <typename Visit>
void eachKeptCharacter(std::string_view text, Visit visit) {
    bool gap = false;
    for (std::size_t i = 0; i < text.size(); i += text::characterLength(text, i)) {
        std::string_view ch = text.substr(i, text::characterLength(text, i));
        char ascii = 0;
        if (ch.size() == 1) {
            ascii = ch[0];
        } else if (static_cast<unsigned char>(ch[0]) == 0xA3 && static_cast<unsigned char>(ch[1]) >= 0xA1 &&
                   static_cast<unsigned char>(ch[1]) <= 0xFE) {
            ascii = static_cast<char>(static_cast<unsigned char>(ch[1]) - 0xA1 + '!');
        } else if (!isIgnorable(codeOf(ch))) {
            visit(std::string(ch), Kind::Wide, gap);
            gap = false;
            continue;
        }
        if (isAsciiLetterOrDigit(ascii)) {
            visit(std::string(1, lowerAscii(ascii)), kindOf(ascii), gap);
            gap = false;
        } else {
            gap = true;
        }
    }
}

// A word starts after a gap, at and after a double-byte character, where letters turn to digits
// or back, and at a capital after a small letter. A capital after a capital starts one only when
// a small letter follows it (the "Http" of "XMLHttp"): spell() marks that one when it sees the
// small letter.
bool startsWord(Kind before, Kind kind, bool gap) {
    if (gap || kind == Kind::Wide || before == Kind::Wide) return true;
    if ((kind == Kind::Digit) != (before == Kind::Digit)) return true;
    return kind == Kind::Upper && before == Kind::Lower;
}

// Calls visit(reading) for each reading of a GBK code, the common one first; nothing for a code
// without a reading.
template <typename Visit>
void eachReading(std::uint16_t code, Visit visit) {
    const auto* end = pinyin_table::kRecords + pinyin_table::kRecordCount;
    const auto* r = std::lower_bound(pinyin_table::kRecords, end, code,
                                     [](const pinyin_table::Record& rec, std::uint16_t c) { return rec.code < c; });
    if (r == end || r->code != code) return;
    const int count = (r->readings & ((1 << pinyin_table::kCountBits) - 1)) + 1;
    const int offset = r->readings >> pinyin_table::kCountBits;
    for (int k = 0; k < count; ++k)
        visit(std::string_view(pinyin_table::kSyllableText + pinyin_table::kSyllableStart[pinyin_table::kPool[offset + k]]));
}

// Adds a reading's spellings that the list lacks: the reading, and for ü also with "u".
void addSpellings(std::vector<std::string>& syllables, std::string_view reading) {
    auto add = [&](std::string spelling) {
        if (std::find(syllables.begin(), syllables.end(), spelling) == syllables.end()) syllables.push_back(std::move(spelling));
    };
    add(std::string(reading));
    // ü is typed as "v" or, as most names are written in Latin letters, as "u".
    if (reading.find('v') != std::string_view::npos) {
        std::string u(reading);
        std::replace(u.begin(), u.end(), 'v', 'u');
        add(std::move(u));
    }
}

}  // namespace

std::vector<std::string_view> readings(std::string_view character) {
    std::vector<std::string_view> out;
    if (character.size() == 2 && text::isLeadByte(static_cast<unsigned char>(character[0])))
        eachReading(codeOf(character), [&](std::string_view r) { out.push_back(r); });
    return out;
}

std::vector<Spelling> spell(std::string_view text) {
    std::vector<Spelling> out;
    out.reserve(text.size());
    Kind before = Kind::Wide, beforeThat = Kind::Wide;
    bool gapBefore = false;  // a gap right before the character before
    eachKeptCharacter(text, [&](std::string ch, Kind kind, bool gap) {
        Spelling s;
        if (ch.size() == 1) {
            s.syllables.push_back(ch);
            s.commonCount = 1;
        } else {
            eachReading(codeOf(ch), [&](std::string_view r) {
                addSpellings(s.syllables, r);
                if (s.commonCount == 0) {
                    s.commonCount = s.syllables.size();
                    std::sort(s.syllables.begin(), s.syllables.end());
                }
            });
            std::sort(s.syllables.begin() + static_cast<std::ptrdiff_t>(s.commonCount), s.syllables.end());
        }
        for (const std::string& syllable : s.syllables)
            if (s.initials.find(syllable[0]) == std::string::npos) s.initials += syllable[0];
        s.character = std::move(ch);
        s.wordStart = out.empty() || startsWord(before, kind, gap);
        // "XMLHttp": the small t tells that the H started a word.
        if (kind == Kind::Lower && !gap && before == Kind::Upper && !gapBefore && out.size() >= 2 && beforeThat == Kind::Upper)
            out.back().wordStart = true;
        out.push_back(std::move(s));
        beforeThat = before;
        before = kind;
        gapBefore = gap;
    });
    return out;
}

std::string foldText(std::string_view text) {
    std::string out;
    eachKeptCharacter(text, [&](const std::string& ch, Kind, bool) { out += ch; });
    return out;
}

}  // namespace platform::pinyin
