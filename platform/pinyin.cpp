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

bool startsWord(Kind before, Kind kind, bool gap, bool lowerNext) {
    if (gap || kind == Kind::Wide || before == Kind::Wide) return true;
    if ((kind == Kind::Digit) != (before == Kind::Digit)) return true;
    return kind == Kind::Upper && (before == Kind::Lower || (before == Kind::Upper && lowerNext));
}

// The spellings of some readings, each ü reading also with "u", in alphabetical order.
std::vector<std::string> spellingsOf(const std::vector<std::string_view>& readings) {
    std::vector<std::string> out;
    for (std::string_view r : readings) {
        out.emplace_back(r);
        // ü is typed as "v" or, as most names are written in Latin letters, as "u".
        if (r.find('v') != std::string_view::npos) {
            std::string u(r);
            std::replace(u.begin(), u.end(), 'v', 'u');
            out.push_back(u);
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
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
    std::vector<Kind> kinds;
    std::vector<bool> gaps;
    eachKeptCharacter(text, [&](std::string ch, Kind kind, bool gap) {
        Spelling s;
        if (ch.size() == 1) {
            s.syllables.push_back(ch);
            s.commonCount = 1;
        } else {
            std::vector<std::string_view> all = readings(ch);
            if (!all.empty()) {
                s.syllables = spellingsOf({all.front()});
                s.commonCount = s.syllables.size();
                all.erase(all.begin());
                for (std::string& other : spellingsOf(all))
                    if (std::find(s.syllables.begin(), s.syllables.end(), other) == s.syllables.end())
                        s.syllables.push_back(std::move(other));
            }
        }
        for (const std::string& syllable : s.syllables)
            if (s.initials.find(syllable[0]) == std::string::npos) s.initials += syllable[0];
        s.character = std::move(ch);
        out.push_back(std::move(s));
        kinds.push_back(kind);
        gaps.push_back(gap);
    });
    for (std::size_t i = 0; i < out.size(); ++i) {
        const bool lowerNext = i + 1 < out.size() && !gaps[i + 1] && kinds[i + 1] == Kind::Lower;
        out[i].wordStart = i == 0 || startsWord(kinds[i - 1], kinds[i], gaps[i], lowerNext);
    }
    return out;
}

std::string foldText(std::string_view text) {
    std::string out;
    eachKeptCharacter(text, [&](const std::string& ch, Kind, bool) { out += ch; });
    return out;
}

}  // namespace platform::pinyin
