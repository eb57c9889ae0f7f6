#include "launcher/search_match.h"

#include <algorithm>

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
            std::uint32_t widest = u.rawLength;
            for (const std::string& syllable : s.syllables) {
                syllables_.push_back({static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(syllable.size())});
                text_ += syllable;
                u.initials |= symbolBit(syllable, 0);
                e.nameSymbols |= symbolsOf(syllable);
                widest = std::max(widest, static_cast<std::uint32_t>(syllable.size()));
            }
            e.longest += widest;
            units_.push_back(u);
        }
        entries_.push_back(e);
    }
}

// Matches one query against one entry at a time. The spelled-out matches walk the name's
// characters and the query together; a character may take a whole syllable, the start of one
// or its own bytes, so one query can be read several ways (西安 and 先 both take "xian"). A
// failed (character, query position) is remembered, so no reading is tried twice and a long
// query stays cheap.
class SearchIndex::Matcher {
public:
    Matcher(const SearchIndex& index, std::string_view query)
        : index_(index), query_(query), symbols_(symbolsOf(query)), first_(symbolBit(query, 0)) {}

    bool rank(const Entry& e, Rank& rank) {
        // Most items lack a letter of the query, in the name and its pinyin and in the target.
        if ((symbols_ & e.nameSymbols) == symbols_ && query_.size() <= e.longest) {
            const std::string_view key = std::string_view(index_.text_).substr(e.keyOffset, e.keyLength);
            if (key == query_) return rank = Rank::ExactName, true;
            if (key.substr(0, query_.size()) == query_) return rank = Rank::NamePrefix, true;
            units_ = index_.units_.data() + e.firstUnit;
            unitCount_ = e.unitCount;
            if (initialsPrefix()) return rank = Rank::InitialsPrefix, true;
            forget();
            if (spelled(0, 0, true)) return rank = Rank::PinyinPrefix, true;
            forget();
            for (std::uint32_t start = 0; start < unitCount_; ++start)
                if (mayStart(units_[start]) && spelled(start, 0, false)) return rank = Rank::Substring, true;
        }
        const std::string_view stem = std::string_view(index_.text_).substr(e.stemOffset, e.stemLength);
        if ((symbols_ & e.stemSymbols) == symbols_ && holds(stem)) return rank = Rank::TargetName, true;
        return false;
    }

private:
    std::string_view raw(const Unit& u) const { return std::string_view(index_.text_).substr(u.rawOffset, u.rawLength); }
    std::string_view syllable(std::uint32_t i) const {
        const Syllable& s = index_.syllables_[i];
        return std::string_view(index_.text_).substr(s.offset, s.length);
    }
    bool takesOwnBytes(const Unit& u, std::size_t at) const {
        return u.rawLength == 2 && query_.compare(at, 2, raw(u)) == 0;
    }

    bool mayStart(const Unit& u) const { return (u.initials & first_) || takesOwnBytes(u, 0); }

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
    bool initialsPrefix() const {
        std::uint32_t u = 0;
        for (std::size_t at = 0; at < query_.size(); at += platform::text::characterLength(query_, at), ++u) {
            if (u == unitCount_) return false;
            const Unit& unit = units_[u];
            if (!(unit.initials & symbolBit(query_, at)) && !takesOwnBytes(unit, at))
                return false;
        }
        return true;
    }

    // True when the characters from `unit` on take the query from `at` to its end, one after
    // another, each at least one query byte. With `whole`, every character takes a whole
    // syllable or its own bytes, except that the query may end inside a syllable; without it,
    // any start of a syllable will do.
    bool spelled(std::uint32_t unit, std::size_t at, bool whole) {
        if (at == query_.size()) return true;
        if (unit == unitCount_ || failed(unit, at)) return false;
        const Unit& u = units_[unit];
        const unsigned char c = static_cast<unsigned char>(query_[at]);
        if (platform::text::isLeadByte(c)) {
            if (takesOwnBytes(u, at) && spelled(unit + 1, at + 2, whole)) return true;
        } else if (u.initials & symbolBit(query_, at)) {
            const std::string_view rest = query_.substr(at);
            for (std::uint32_t s = u.firstSyllable; s < u.firstSyllable + u.syllableCount; ++s) {
                const std::string_view sy = syllable(s);
                const std::size_t common = commonPrefix(sy, rest);
                if (common == 0) continue;
                if (whole) {
                    if (common == rest.size()) return true;  // the query ends inside this syllable
                    if (common == sy.size() && spelled(unit + 1, at + common, whole)) return true;
                } else {
                    for (std::size_t take = common; take > 0; --take)
                        if (spelled(unit + 1, at + take, whole)) return true;
                }
            }
        }
        markFailed(unit, at);
        return false;
    }

    // A failure counts while it carries the current stamp, so forgetting costs nothing.
    std::size_t slot(std::uint32_t unit, std::size_t at) const { return unit * (query_.size() + 1) + at; }
    bool failed(std::uint32_t unit, std::size_t at) const { return failed_[slot(unit, at)] == stamp_; }
    void markFailed(std::uint32_t unit, std::size_t at) { failed_[slot(unit, at)] = stamp_; }
    void forget() {
        ++stamp_;
        if (failed_.size() < slot(unitCount_, 0)) failed_.resize(slot(unitCount_, 0), 0);
    }

    const SearchIndex& index_;
    const std::string_view query_;
    const std::uint64_t symbols_;
    const std::uint64_t first_;  // the first query character's symbol bit
    const Unit* units_ = nullptr;
    std::uint32_t unitCount_ = 0;
    std::vector<std::uint32_t> failed_;
    std::uint32_t stamp_ = 0;
};

std::vector<Hit> SearchIndex::find(std::string_view query) const {
    const std::string folded = platform::pinyin::foldText(query);
    if (folded.empty()) return {};
    Matcher matcher(*this, folded);
    std::vector<Hit> byRank[static_cast<int>(Rank::TargetName) + 1];
    for (const Entry& e : entries_) {
        Rank rank;
        if (matcher.rank(e, rank)) byRank[static_cast<int>(rank)].push_back({e.category, e.item, rank});
    }
    std::vector<Hit> hits;
    for (const auto& ranked : byRank) hits.insert(hits.end(), ranked.begin(), ranked.end());
    return hits;
}

}  // namespace launcher::search
