// How much each item is used, so that search puts what a person starts most first. Each start
// through the launcher counts one, and every count halves in 30 days, so that what was started
// lately weighs more than what was started often long ago.
//
// Counts are kept by the item's stored target and arguments ("##APP##" kept as it is), not by
// its name or category: they follow an item that is renamed or moved to another category, and
// two items that start the same thing share one count. Deleting an item forgets its count
// (forget), unless another item still starts the same thing; keepOnly forgets at once every
// count that no item of the catalogue has, for changes made outside the program.
//
// The counts file is GBK text of its own, one line per item, lines ending in CR LF:
//     <starts>\t<time>\t<target>\t<arguments>
// where <starts> is the count as of <time> with three decimals ("2.750"), and <time> is in
// seconds since 1970-01-01 UTC. In the target and the arguments a byte below 0x20 and '%' are
// written as '%' and two hexadecimal digits ("%09" for a tab), which no GBK trail byte can be.
// Reading takes the good lines and leaves out the others (a line cut short, a number out of
// range, a bad escape, a second line for one item); a file that is not one at all gives no
// counts. The clock is the caller's: every function that needs the time takes it.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace catalogue::use_counts {

inline constexpr std::int64_t kHalfLife = 30 * 24 * 60 * 60;  // seconds
// The latest time a count may carry (the year 3000), so that no time of a file is out of reach.
inline constexpr std::int64_t kLatest = 32503680000;
// A count is held in thousandths of a start, up to a million starts.
inline constexpr std::uint32_t kMostScore = 1'000'000'000;
// What the file holds at most: items, and bytes of a target or of arguments.
inline constexpr std::size_t kMostItems = 65536;
inline constexpr std::size_t kLongestText = 32768;
// A count that has faded below a hundredth of a start is dropped at the next start of any item.
inline constexpr std::uint32_t kFaded = 10;

struct Key {
    std::string target;  // as stored in the category file
    std::string arguments;

    bool operator<(const Key& other) const {
        return target != other.target ? target < other.target : arguments < other.arguments;
    }
    bool operator==(const Key& other) const { return target == other.target && arguments == other.arguments; }
};

struct Use {
    std::uint32_t score = 0;  // thousandths of a start, as of `time`; 1 to kMostScore
    std::int64_t time = 0;    // seconds since 1970-01-01 UTC, 0 to kLatest

    bool operator==(const Use& other) const { return score == other.score && time == other.time; }
};

using Counts = std::map<Key, Use>;

// The item's starts at `now`, each halved for every 30 days since it was made; 0 for an item
// never started. The weight that search::Row takes. A time before the count's (a clock set
// back) counts as the count's own.
double weight(const Counts& counts, const Key& key, std::int64_t now);
double weight(const Use& use, std::int64_t now);

// One more start of the item at `now`. A key longer than the file can hold is not counted.
// Counts that have faded away go; when the file holds as many items as it can, the one that
// weighs least gives way.
void countStart(Counts& counts, const Key& key, std::int64_t now);

// Forgets the item's count: for a deleted item, when no other item has the same key.
void forget(Counts& counts, const Key& key);
// Forgets every count whose key is not among `present`, the keys of every item.
void keepOnly(Counts& counts, const std::set<Key>& present);

// The file's text, and the counts of a text as above. Parsing reads at most kMostItems lines
// and holds no more than the text's own bytes and a fixed amount per item.
std::string format(const Counts& counts);
Counts parse(std::string_view text);

}  // namespace catalogue::use_counts
