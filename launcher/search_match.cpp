#include "launcher/search_match.h"

#include <algorithm>
#include <iterator>

#include "platform/pinyin.h"
#include "platform/text_rules.h"

namespace launcher::search {

namespace {

// One bit per symbol a folded text can hold: a-z, 0-9, and for a double-byte character one of
// the 28 bits left, picked by its code, so that a Chinese query passes over most names at once.
std::uint64_t symbolBit(std::string_view folded, std::size_t i) {
    const unsigned char c = static_cast<unsigned char>(folded[i]);
    if (c >= 'a' && c <= 'z') return std::uint64_t{1} << (c - 'a');
    if (c >= '0' && c <= '9') return std::uint64_t{1} << (26 + c - '0');
    const unsigned code = c << 8 | (i + 1 < folded.size() ? static_cast<unsigned char>(folded[i + 1]) : 0);
    return std::uint64_t{1} << (36 + code % 28);
}

std::uint64_t symbolsOf(std::string_view folded) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < folded.size(); i += platform::text::characterLength(folded, i))
        bits |= symbolBit(folded, i);
    return bits;
}

std::size_t commonPrefix(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size()), i = 0;
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

std::string targetStem(std::string_view target) {
    const std::string file = platform::text::keyFileName(target);
    const std::string stem = platform::text::stemOf(file);
    return platform::pinyin::foldText(stem.empty() ? file : stem);
}

}  // namespace

SearchIndex::SearchIndex(std::vector<Row> rows) {
    // Scanned in catalogue order, results of one rank come out in that order.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.category != b.category ? a.category < b.category : a.item < b.item;
    });
    entries_.reserve(rows.size());
    for (const Row& row : rows) {
        const std::vector<platform::pinyin::Spelling> spelled = platform::pinyin::spell(row.name);
        Entry e{};
        e.category = row.category;
        e.item = row.item;
        e.weight = row.weight > 0 ? row.weight : 0;  // also for not a number
        e.keyOffset = static_cast<std::uint32_t>(text_.size());
        for (const platform::pinyin::Spelling& s : spelled) text_ += s.character;
        e.keyLength = static_cast<std::uint32_t>(text_.size()) - e.keyOffset;
        const std::string stem = targetStem(row.target);
        e.stemOffset = static_cast<std::uint32_t>(text_.size());
        e.stemLength = static_cast<std::uint32_t>(stem.size());
        text_ += stem;
        e.nameSymbols = symbolsOf(std::string_view(text_).substr(e.keyOffset, e.keyLength));
        e.stemSymbols = symbolsOf(stem);
        e.firstUnit = static_cast<std::uint32_t>(units_.size());
        e.unitCount = static_cast<std::uint32_t>(spelled.size());
        std::uint32_t raw = e.keyOffset;
        for (const platform::pinyin::Spelling& s : spelled) {
            Unit u{};
            u.rawOffset = raw;
            u.rawLength = static_cast<std::uint32_t>(s.character.size());
            raw += u.rawLength;
            u.firstSyllable = static_cast<std::uint32_t>(syllables_.size());
            u.syllableCount = static_cast<std::uint32_t>(s.syllables.size());
            u.commonCount = static_cast<std::uint32_t>(s.commonCount);
            u.wordStart = s.wordStart;
            std::uint32_t widest = u.rawLength;
            for (std::size_t k = 0; k < s.syllables.size(); ++k) {
                const std::string& syllable = s.syllables[k];
                syllables_.push_back({static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(syllable.size())});
                text_ += syllable;
                u.initials |= symbolBit(syllable, 0);
                if (k < s.commonCount) u.commonInitials |= symbolBit(syllable, 0);
                e.nameSymbols |= symbolsOf(syllable);
                widest = std::max(widest, static_cast<std::uint32_t>(syllable.size()));
            }
            e.longest += widest;
            units_.push_back(u);
        }
        // Each unit learns where the word after its own starts, from the end backwards.
        std::uint32_t next = e.unitCount;
        for (std::uint32_t k = e.unitCount; k-- > 0;) {
            Unit& u = units_[e.firstUnit + k];
            u.nextWord = next;
            if (u.wordStart) next = k;
        }
        entries_.push_back(e);
    }
}

// Matches one query against one entry at a time. The spelled-out matches walk the name's
// characters and the query together; a character may take a whole syllable, the start of one
// or its own bytes, so one query can be read several ways (西安 and 先 both take "xian"). Each
// (character, query position) is worked out once for a way of reading and remembered, so no
// reading is tried twice and a long query stays cheap. A common reading is tried first and a
// match by common readings alone ends the search: only a name that needs another reading for
// some way costs more.
class SearchIndex::Matcher {
public:
    Matcher(const SearchIndex& index, std::string_view query)
        : index_(index), query_(query), symbols_(symbolsOf(query)), bits_(query.size()) {
        for (std::size_t at = 0; at < query.size(); ++at) bits_[at] = symbolBit(query, at);
    }

    // Most items lack a letter of the query, in the name and its pinyin and in the target: this
    // tells them without a call.
    bool mayFindName(const Entry& e) const { return (symbols_ & e.nameSymbols) == symbols_ && query_.size() <= e.longest; }
    bool mayFind(const Entry& e) const { return mayFindName(e) || (symbols_ & e.stemSymbols) == symbols_; }

    // The rank of the entry's best match, and whether it reads by common readings alone.
    bool rank(const Entry& e, Rank& rank, bool& common) {
        common = true;
        if (mayFindName(e)) {
            const std::string_view key = std::string_view(index_.text_).substr(e.keyOffset, e.keyLength);
            if (key == query_) return rank = Rank::ExactName, true;
            if (key.substr(0, query_.size()) == query_) return rank = Rank::NamePrefix, true;
            units_ = index_.units_.data() + e.firstUnit;
            unitCount_ = e.unitCount;
            forget();
            // A name whose first character cannot take the query's first is found inside or not.
            const Rank first = unitCount_ != 0 && mayStart(units_[0]) ? Rank::PinyinPrefix : Rank::Substring;
            for (Rank r : {Rank::PinyinPrefix, Rank::InitialsPrefix, Rank::WordInitials, Rank::Substring}) {
                if (r < first) continue;
                const Found found = matches(r);
                if (found == Found::None) continue;
                common = found == Found::Common;
                return rank = r, true;
            }
        }
        const std::string_view stem = std::string_view(index_.text_).substr(e.stemOffset, e.stemLength);
        if ((symbols_ & e.stemSymbols) == symbols_ && holds(stem)) return rank = Rank::TargetName, true;
        return false;
    }

private:
    // How a query is read, from worst to best.
    enum class Found : std::uint8_t { None, Other, Common };
    // The ways a character may take the query: a whole syllable (the query may end after two
    // letters of one); the start of a syllable, where a word's letters may end early and go on at
    // the next word; the start of a syllable, letter by letter.
    enum class Way { Whole = 1, Words, Letters };

    Found matches(Rank rank) {
        switch (rank) {
            case Rank::PinyinPrefix: return use(Way::Whole), read(0, 0);
            case Rank::InitialsPrefix: return initialsPrefix();
            case Rank::WordInitials: return use(Way::Words), read(0, 0);
            default: break;
        }
        // From a later word, or from inside a run of letters ("shop" in Photoshop).
        Found best = Found::None;
        for (std::uint32_t start = 1; start < unitCount_ && best != Found::Common; ++start) {
            if (!mayStart(units_[start])) continue;
            use(units_[start].wordStart ? Way::Words : Way::Letters);
            best = std::max(best, read(start, 0));
        }
        return best;
    }

    std::string_view raw(const Unit& u) const { return std::string_view(index_.text_).substr(u.rawOffset, u.rawLength); }
    std::string_view syllable(std::uint32_t i) const {
        const Syllable& s = index_.syllables_[i];
        return std::string_view(index_.text_).substr(s.offset, s.length);
    }
    bool takesOwnBytes(const Unit& u, std::size_t at) const {
        return u.rawLength == 2 && query_.compare(at, 2, raw(u)) == 0;
    }

    bool mayStart(const Unit& u) const { return (u.initials & bits_[0]) || takesOwnBytes(u, 0); }

    // The query inside a folded text, starting at one of its characters.
    bool holds(std::string_view folded) const {
        if (folded.size() < query_.size()) return false;
        const std::size_t last = folded.size() - query_.size();
        for (std::size_t i = 0; i <= last; i += platform::text::characterLength(folded, i))
            if (folded[i] == query_[0] && folded.compare(i, query_.size(), query_) == 0) return true;
        return false;
    }

    // Each query character is the first letter of one of the name's characters, or that
    // character itself, from the first on.
    Found initialsPrefix() const {
        Found found = Found::Common;
        std::uint32_t u = 0;
        for (std::size_t at = 0; at < query_.size(); at += platform::text::characterLength(query_, at), ++u) {
            if (u == unitCount_) return Found::None;
            const Unit& unit = units_[u];
            const std::uint64_t bit = bits_[at];
            if ((unit.commonInitials & bit) || takesOwnBytes(unit, at)) continue;
            if (!(unit.initials & bit)) return Found::None;
            found = Found::Other;
        }
        return found;
    }

    // How the characters from `unit` on take the query from `at` to its end, one after another,
    // each at least one query byte, in the way set by use(): the best of all readings.
    Found read(std::uint32_t unit, std::size_t at) {
        if (at == query_.size()) return Found::Common;
        if (unit == unitCount_) return Found::None;
        const std::uint32_t known = known_[slot(unit, at)];
        if (known >> 2 == stamp_) return static_cast<Found>(known & 3);
        Found best = Found::None;
        // Keeps the better of best and a way of reading it; true when nothing can be better.
        auto keep = [&](Found by, Found rest) {
            best = std::max(best, std::min(by, rest));
            return best == Found::Common;
        };
        const Unit& u = units_[unit];
        const unsigned char c = static_cast<unsigned char>(query_[at]);
        if (platform::text::isLeadByte(c)) {
            if (takesOwnBytes(u, at)) keep(Found::Common, read(unit + 1, at + 2));
        } else if (u.initials & bits_[at]) {
            const std::string_view rest = query_.substr(at);
            bool done = false;
            for (std::uint32_t k = 0; k < u.syllableCount && !done; ++k) {
                const std::string_view sy = syllable(u.firstSyllable + k);
                const std::size_t common = commonPrefix(sy, rest);
                if (common == 0) continue;
                const Found by = k < u.commonCount ? Found::Common : Found::Other;
                if (way_ == Way::Whole) {
                    // One letter alone is an initial, not a syllable being typed.
                    if (common == rest.size() && (common >= 2 || common == sy.size())) done = keep(by, Found::Common);
                    else if (common == sy.size()) done = keep(by, read(unit + 1, at + common));
                } else {
                    for (std::size_t take = common; take > 0 && !done; --take) done = keep(by, read(unit + 1, at + take));
                }
            }
            // A letter of a word: the rest of the word may go untyped.
            if (!done && way_ == Way::Words && u.nextWord > unit + 1) keep(Found::Common, read(u.nextWord, at + 1));
        }
        known_[slot(unit, at)] = stamp_ << 2 | static_cast<std::uint32_t>(best);
        return best;
    }

    // What is remembered holds for one entry and one way of reading: each way has its own slots.
    void use(Way way) {
        way_ = way;
        wayBase_ = (static_cast<std::size_t>(way) - 1) * unitCount_ * (query_.size() + 1);
    }
    std::size_t slot(std::uint32_t unit, std::size_t at) const { return wayBase_ + unit * (query_.size() + 1) + at; }
    // A slot counts while it carries the current stamp, so forgetting costs nothing.
    void forget() {
        ++stamp_;
        const std::size_t slots = static_cast<std::size_t>(Way::Letters) * unitCount_ * (query_.size() + 1);
        if (known_.size() < slots) known_.resize(slots, 0);
    }

    const SearchIndex& index_;
    const std::string_view query_;
    const std::uint64_t symbols_;
    std::vector<std::uint64_t> bits_;  // the symbol bit of each query byte's character
    const Unit* units_ = nullptr;
    std::uint32_t unitCount_ = 0;
    Way way_ = Way::Whole;
    std::size_t wayBase_ = 0;  // the way's first slot
    std::vector<std::uint32_t> known_;  // by way, unit and query position: stamp << 2 | Found
    std::uint32_t stamp_ = 0;
};

std::vector<Hit> SearchIndex::find(std::string_view query) const {
    const std::string folded = platform::pinyin::foldText(query);
    if (folded.empty()) return {};
    Matcher matcher(*this, folded);
    // The hits of each rank in catalogue order: those of used items apart, since only they need
    // sorting; the others by reading.
    struct Ranked {
        std::vector<std::pair<const Entry*, bool>> used;
        std::vector<Hit> common, other;
    } byRank[static_cast<int>(Rank::TargetName) + 1];
    for (const Entry& e : entries_) {
        Rank rank;
        bool common;
        if (!matcher.mayFind(e) || !matcher.rank(e, rank, common)) continue;
        Ranked& r = byRank[static_cast<int>(rank)];
        if (e.weight > 0) r.used.push_back({&e, common});
        else (common ? r.common : r.other).push_back({e.category, e.item, rank, common});
    }
    std::vector<Hit> hits;
    for (int r = 0; r < static_cast<int>(std::size(byRank)); ++r) {
        Ranked& ranked = byRank[r];
        std::sort(ranked.used.begin(), ranked.used.end(), [](const auto& a, const auto& b) {
            if (a.first->weight != b.first->weight) return a.first->weight > b.first->weight;
            if (a.second != b.second) return a.second;
            return a.first < b.first;
        });
        for (const auto& [e, common] : ranked.used) hits.push_back({e->category, e->item, static_cast<Rank>(r), common});
        hits.insert(hits.end(), ranked.common.begin(), ranked.common.end());
        hits.insert(hits.end(), ranked.other.begin(), ranked.other.end());
    }
    return hits;
}

}  // namespace launcher::search
