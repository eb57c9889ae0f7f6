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

// Calls visit(folded) for each character of the text that search keeps: a lower-case ASCII
// letter or digit, or the two bytes of a double-byte letter. Full-width letters and digits
// (row A3, the same order as ASCII from '!' at A3 A1) count as their ASCII forms.
template <typename Visit>
void eachKeptCharacter(std::string_view text, Visit visit) {
    for (std::size_t i = 0; i < text.size(); i += text::characterLength(text, i)) {
        std::string_view ch = text.substr(i, text::characterLength(text, i));
        if (ch.size() == 1) {
            if (isAsciiLetterOrDigit(ch[0])) visit(std::string(1, lowerAscii(ch[0])));
            continue;
        }
        const unsigned char lead = static_cast<unsigned char>(ch[0]), trail = static_cast<unsigned char>(ch[1]);
        if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) {
            const char ascii = static_cast<char>(trail - 0xA1 + '!');
            if (isAsciiLetterOrDigit(ascii)) visit(std::string(1, lowerAscii(ascii)));
            continue;
        }
        if (!isIgnorable(codeOf(ch))) visit(std::string(ch));
    }
}

}  // namespace

std::vector<std::string_view> readings(std::string_view character) {
    std::vector<std::string_view> out;
    if (character.size() != 2 || !text::isLeadByte(static_cast<unsigned char>(character[0]))) return out;
    const std::uint16_t code = codeOf(character);
    const auto* end = pinyin_table::kRecords + pinyin_table::kRecordCount;
    const auto* r = std::lower_bound(pinyin_table::kRecords, end, code,
                                     [](const pinyin_table::Record& rec, std::uint16_t c) { return rec.code < c; });
    if (r == end || r->code != code) return out;
    const int count = (r->readings & ((1 << pinyin_table::kCountBits) - 1)) + 1;
    const int offset = r->readings >> pinyin_table::kCountBits;
    for (int k = 0; k < count; ++k)
        out.emplace_back(pinyin_table::kSyllableText + pinyin_table::kSyllableStart[pinyin_table::kPool[offset + k]]);
    return out;
}

std::vector<Spelling> spell(std::string_view text) {
    std::vector<Spelling> out;
    eachKeptCharacter(text, [&](std::string ch) {
        Spelling s;
        if (ch.size() == 1) {
            s.syllables.push_back(ch);
        } else {
            for (std::string_view r : readings(ch)) {
                s.syllables.emplace_back(r);
                // ü is typed as "v" or, as most names are written in Latin letters, as "u".
                if (r.find('v') != std::string_view::npos) {
                    std::string u(r);
                    std::replace(u.begin(), u.end(), 'v', 'u');
                    s.syllables.push_back(u);
                }
            }
            std::sort(s.syllables.begin(), s.syllables.end());
            s.syllables.erase(std::unique(s.syllables.begin(), s.syllables.end()), s.syllables.end());
        }
        for (const std::string& syllable : s.syllables)
            if (s.initials.find(syllable[0]) == std::string::npos) s.initials += syllable[0];
        s.character = std::move(ch);
        out.push_back(std::move(s));
    });
    return out;
}

std::string foldText(std::string_view text) {
    std::string out;
    eachKeptCharacter(text, [&](const std::string& ch) { out += ch; });
    return out;
}

}  // namespace platform::pinyin
