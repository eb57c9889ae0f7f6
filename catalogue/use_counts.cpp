/*
 * Implements the decay, counting, pruning and text form of the use counts. A Use always holds a
 * score as of its own time. weight decays that score by the time elapsed since then, and
 * countStart folds the decayed score and one more start into a new score stamped with the present.
 * format writes only entries that parse accepts, under the same escaping and number rules. parse
 * leaves out each bad line instead of failing.
 */
#include "catalogue/use_counts.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace catalogue::use_counts {

namespace {

// Every time is kept within 0 to kLatest, so eleven digits always hold it and elapsed times stay
// small.
std::int64_t clampTime(std::int64_t t) { return std::clamp<std::int64_t>(t, 0, kLatest); }

// The score at `now` in thousandths, rounded.
std::uint32_t scoreAt(const Use& use, std::int64_t now) {
    // For example, a score of 2750 read 30 days after its time weighs 1.375, which gives 1375.
    return static_cast<std::uint32_t>(std::llround(weight(use, now) * 1000));
}

bool storable(const std::string& text) { return text.size() <= kLongestText; }

const char kHex[] = "0123456789ABCDEF";

void appendEscaped(std::string& out, const std::string& text) {
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // A tab (0x09) becomes "%09" and '%' (0x25) becomes "%25", so a field never holds the tab
        // that separates fields or a line break.
        if (c < 0x20 || c == '%') {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> unescaped(std::string_view field) {
    std::string out;
    // The reservation is capped, so a huge field does not reserve its own size up front.
    out.reserve(std::min(field.size(), kLongestText));
    for (std::size_t i = 0; i < field.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(field[i]);
        if (c < 0x20) return std::nullopt;  // written escaped, so not from this program
        if (c == '%') {
            // Two characters must follow the '%'; an escape cut off at the end of the field
            // rejects the line.
            if (i + 2 >= field.size()) return std::nullopt;
            const int high = hexValue(field[i + 1]), low = hexValue(field[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high << 4 | low);
            i += 2;
        } else {
            out += field[i];
        }
        // Checked after every byte, so an overlong field is refused as soon as it passes the
        // bound.
        if (out.size() > kLongestText) return std::nullopt;
    }
    return out;
}

// A run of 1 to `most` decimal digits, or nothing.
std::optional<std::uint64_t> digits(std::string_view text, std::size_t most) {
    // The digit limit keeps the value far inside 64 bits: 11 digits at most for a time, 7 for
    // whole starts.
    if (text.empty() || text.size() > most) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

// "2.750": whole starts, a point, three decimals.
std::optional<std::uint32_t> parseScore(std::string_view text) {
    const std::size_t point = text.find('.');
    // Exactly three decimals: in "2.750" the point is at 1 and the size is 5, so the difference is
    // 4.
    if (point == std::string_view::npos || text.size() - point != 4) return std::nullopt;
    const auto whole = digits(text.substr(0, point), 7), thousandths = digits(text.substr(point + 1), 3);
    if (!whole || !thousandths) return std::nullopt;
    // "2.750" gives 2 * 1000 + 750 = 2750. Zero is refused because a stored count runs from 1 to
    // kMostScore.
    const std::uint64_t score = *whole * 1000 + *thousandths;
    if (score == 0 || score > kMostScore) return std::nullopt;
    return static_cast<std::uint32_t>(score);
}

std::string formatScore(std::uint32_t score) {
    // 2005 gives the fraction "5", padded to "005", so the result is "2.005".
    std::string fraction = std::to_string(score % 1000);
    return std::to_string(score / 1000) + "." + std::string(3 - fraction.size(), '0') + fraction;
}

std::optional<std::pair<Key, Use>> parseLine(std::string_view line) {
    std::string_view fields[4];
    for (int f = 0; f < 3; ++f) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return std::nullopt;
        fields[f] = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    fields[3] = line;
    const auto score = parseScore(fields[0]);
    const auto time = digits(fields[1], 11);
    // The cast is exact: 11 digits fit in 64 bits, and the comparison bounds the time.
    if (!score || !time || static_cast<std::int64_t>(*time) > kLatest) return std::nullopt;
    auto target = unescaped(fields[2]), arguments = unescaped(fields[3]);
    if (!target || !arguments) return std::nullopt;
    return std::pair<Key, Use>{Key{std::move(*target), std::move(*arguments)}, Use{*score, static_cast<std::int64_t>(*time)}};
}

}  // namespace

double weight(const Use& use, std::int64_t now) {
    // With two half-lives elapsed, one start weighs 0.25.
    const std::int64_t elapsed = std::max<std::int64_t>(0, clampTime(now) - use.time);
    return use.score / 1000.0 * std::exp2(-static_cast<double>(elapsed) / static_cast<double>(kHalfLife));
}

double weight(const Counts& counts, const Key& key, std::int64_t now) {
    const auto it = counts.find(key);
    return it == counts.end() ? 0 : weight(it->second, now);
}

void countStart(Counts& counts, const Key& key, std::int64_t now) {
    // Over-long keys are never counted, so format never has to leave them out.
    if (!storable(key.target) || !storable(key.arguments)) return;
    now = clampTime(now);
    // Each start sweeps out the other counts that have faded below kFaded at now. The started key
    // itself stays, so its old score carries on.
    for (auto it = counts.begin(); it != counts.end();)
        it = (!(it->first == key) && scoreAt(it->second, now) < kFaded) ? counts.erase(it) : std::next(it);
    // Only a new key at the item limit evicts anything. It evicts the entry that weighs least; on
    // a tie, the first in key order.
    if (counts.size() >= kMostItems && counts.count(key) == 0) {
        const auto faintest = std::min_element(counts.begin(), counts.end(), [&](const auto& a, const auto& b) {
            return weight(a.second, now) < weight(b.second, now);
        });
        counts.erase(faintest);
    }
    Use& use = counts[key];
    // A new entry gets 1000. An old one gets its decayed score plus 1000, for example 2750 thirty
    // days on gives 1375 + 1000 = 2375.
    const std::uint64_t score = (use.score == 0 ? 0 : scoreAt(use, now)) + std::uint64_t{1000};
    use.score = static_cast<std::uint32_t>(std::min<std::uint64_t>(score, kMostScore));
    // A clock set back does not move the time backward.
    use.time = std::max(use.time, now);
}

void forget(Counts& counts, const Key& key) { counts.erase(key); }

void keepOnly(Counts& counts, const std::set<Key>& present) {
    for (auto it = counts.begin(); it != counts.end();) it = present.count(it->first) ? std::next(it) : counts.erase(it);
}

std::string format(const Counts& counts) {
    std::string out;
    for (const auto& [key, use] : counts) {
        if (use.score == 0 || use.score > kMostScore || !storable(key.target) || !storable(key.arguments)) continue;
        out += formatScore(use.score);
        out += '\t';
        out += std::to_string(clampTime(use.time));
        out += '\t';
        appendEscaped(out, key.target);
        out += '\t';
        appendEscaped(out, key.arguments);
        out += "\r\n";
    }
    return out;
}

Counts parse(std::string_view text) {
    Counts counts;
    // Reading stops once kMostItems counts are held.
    while (!text.empty() && counts.size() < kMostItems) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without '\n' takes the rest of the text.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // insert keeps an existing entry, so the first good line for a key wins.
        if (auto parsed = parseLine(line)) counts.insert(std::move(*parsed));  // the first line of a key holds
    }
    return counts;
}

}  // namespace catalogue::use_counts
