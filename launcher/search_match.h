// Finding items as the user types: the items of every category, matched against a query by
// their names, the pinyin of their names and their targets' file names, best first.
//
// Query and names are compared as pinyin::foldText folds them: ASCII letters and digits
// without case, full-width ones as ASCII, blanks, punctuation and symbols left out. A
// character of the name is "spelled" by one of its modern readings (every one of a polyphone
// counts: 重庆 is zq and cq) or is typed as itself. Pinyin matches start at a character of the
// name, never inside a syllable, so "i" does not find every name that holds ji or shi.
//
// The order of the results: the rank first; within a rank, the item used more (its weight),
// then a match that reads every character by its common reading before one that needs another
// reading, then catalogue order. Use comes before the reading because a polyphone's other
// reading is often the right one for that very name (重庆 chong, 银行 hang): what the user
// starts should rise whichever way it is spelled, and the reading decides between items used
// alike, most of all between those never started. The rank comes before both, since how much
// of the query the name takes up says more than either.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace launcher::search {

// One item of the catalogue; category and item are its positions, which order the results
// where everything else is the same.
struct Row {
    int category = 0;
    int item = 0;
    std::string name;
    std::string target;
    // How much the item is used (catalogue::use_counts gives it); 0 for an item never started.
    // Only the order of the weights counts; a negative one or not a number counts as 0.
    double weight = 0;
};

// Best first.
enum class Rank {
    ExactName,       // the name itself
    NamePrefix,      // the start of the name as typed
    PinyinPrefix,    // the first characters each by a whole syllable ("an" for 安装); the query
                     // may end inside the next one's syllable after two of its letters ("jishibe")
    InitialsPrefix,  // the first letter of each of the first characters' syllables ("an" for 阿牛)
    WordInitials,    // each word from the first by its start: its initial ("vsc" for Visual
                     // Studio Code, "ap" for Adobe Photoshop, "wo" for WPS Office) or more of it
                     // ("vscode", "jsben"); a word is a run of letters, a CamelCase part, a run of
                     // digits or one Chinese character
    Substring,       // the same from a later character or word: the name, its initials, its full
                     // pinyin or a mix ("shiben", "sc" for Visual Studio Code)
    TargetName,      // a part of the target's file name without its extension ("notepad")
};

struct Hit {
    int category = 0;
    int item = 0;
    Rank rank = Rank::ExactName;
    // False when the match needs a reading other than the common one of a character it reads
    // (银行 for "yinhang": 行 is commonly xing).
    bool commonReading = true;
};

// The items with everything a keystroke needs worked out in advance; build it again when the
// catalogue or the weights change. Each query is then one scan over the items.
class SearchIndex {
public:
    SearchIndex() = default;
    explicit SearchIndex(std::vector<Row> rows);

    // The matching items in the order above. A query without a letter, digit or double-byte
    // letter matches nothing.
    std::vector<Hit> find(std::string_view query) const;

    std::size_t size() const { return entries_.size(); }

private:
    struct Syllable {
        std::uint32_t offset;  // in text_
        std::uint32_t length;
    };
    struct Unit {  // one kept character of a name
        std::uint32_t firstSyllable, syllableCount;
        std::uint32_t commonCount;           // the first syllables that spell the common reading
        std::uint32_t rawOffset, rawLength;  // the folded character in text_
        std::uint32_t nextWord;              // the unit where the next word starts (the count at the end)
        bool wordStart;
        std::uint64_t initials;        // symbol bits of the syllables' first letters
        std::uint64_t commonInitials;  // the same of the common reading's syllables
    };
    struct Entry {
        int category, item;
        double weight;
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
