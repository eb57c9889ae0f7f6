// Finding items as the user types: the items of every category, matched against a query by
// their names, the pinyin of their names and their targets' file names, best first.
//
// Query and names are compared as pinyin::foldText folds them: ASCII letters and digits
// without case, full-width ones as ASCII, blanks, punctuation and symbols left out. A
// character of the name is "spelled" by one of its readings (every reading of a polyphone
// counts: 重庆 is cq and zq) or is typed as itself. Pinyin matches start at a character of the
// name, never inside a syllable, so "i" does not find every name that holds ji or shi.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace launcher::search {

// One item of the catalogue; category and item are its positions, which order the results
// where the rank is the same.
struct Row {
    int category = 0;
    int item = 0;
    std::string name;
    std::string target;
};

// Best first.
enum class Rank {
    ExactName,      // the name itself
    NamePrefix,     // the start of the name
    InitialsPrefix, // the first letters of the first characters' syllables ("jsb" for 记事本)
    PinyinPrefix,   // the start of the name spelled out ("jishib")
    Substring,      // from any character on: the name, its initials, its full pinyin or a
                    // mix where each character is typed as a syllable or its start ("jsben")
    TargetName,     // a part of the target's file name without its extension ("notepad")
};

struct Hit {
    int category = 0;
    int item = 0;
    Rank rank = Rank::ExactName;
};

// The items with everything a keystroke needs worked out in advance; build it again when the
// catalogue changes. Each query is then one scan over the items.
class SearchIndex {
public:
    SearchIndex() = default;
    explicit SearchIndex(std::vector<Row> rows);

    // The matching items ranked, ties in catalogue order (category, then item). A query
    // without a letter, digit or double-byte letter matches nothing.
    std::vector<Hit> find(std::string_view query) const;

    std::size_t size() const { return entries_.size(); }

private:
    struct Syllable {
        std::uint32_t offset;  // in text_
        std::uint32_t length;
    };
    struct Unit {  // one kept character of a name
        std::uint32_t firstSyllable, syllableCount;
        std::uint32_t rawOffset, rawLength;  // the folded character in text_
        std::uint64_t initials;              // symbol bits of the syllables' first letters
    };
    struct Entry {
        int category, item;
        std::uint32_t keyOffset, keyLength;    // the folded name in text_
        std::uint32_t stemOffset, stemLength;  // the folded target file name without extension
        std::uint32_t firstUnit, unitCount;
        std::uint32_t longest;  // the most query bytes the name's characters can take up
        std::uint64_t nameSymbols;  // every symbol that the name or its pinyin holds
        std::uint64_t stemSymbols;
    };
    class Matcher;

    std::string text_;
    std::vector<Syllable> syllables_;
    std::vector<Unit> units_;
    std::vector<Entry> entries_;
};

}  // namespace launcher::search
