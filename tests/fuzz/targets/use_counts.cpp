// The counts file and the rules of counting: whatever is read holds only counts in range and
// writes back as a text that reads the same; whatever counts are written read back as
// themselves; a weight never grows with time and halves in a half-life; a start adds one to its
// own item and leaves every other count as it was or drops it only when it has faded.
#include <cmath>
#include <cstdint>
#include <string>

#include "catalogue/use_counts.h"
#include "tests/fuzz/property.h"

namespace {

using fuzz::require;
namespace use_counts = catalogue::use_counts;

std::int64_t anyTime(fuzz::Input& in) {
    const std::uint64_t high = static_cast<std::uint32_t>(in.integer()), low = static_cast<std::uint32_t>(in.integer());
    return static_cast<std::int64_t>((high << 32 | low) % static_cast<std::uint64_t>(use_counts::kLatest + 1));
}

bool near(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); }

void check(std::string_view bytes) {
    // The bytes as a counts file.
    const use_counts::Counts read = use_counts::parse(bytes);
    require(read.size() <= use_counts::kMostItems, "a file gives no more counts than a file holds");
    for (const auto& [key, use] : read) {
        require(use.score >= 1 && use.score <= use_counts::kMostScore, "a count read is in range");
        require(use.time >= 0 && use.time <= use_counts::kLatest, "a time read is in range");
        require(key.target.size() <= use_counts::kLongestText && key.arguments.size() <= use_counts::kLongestText,
                "a key read is no longer than a file holds");
    }
    const std::string written = use_counts::format(read);
    require(use_counts::parse(written) == read, "what was read is written and read back the same");
    require(written.size() <= bytes.size() + 2 * read.size(), "no line grows when written again but for its CR LF");

    // The bytes as counts to write.
    fuzz::Input in(bytes);
    use_counts::Counts made;
    for (int n = in.byte() % 8; n > 0; --n) {
        use_counts::Key key{in.text(24), in.text(24)};
        const std::uint32_t score = 1 + static_cast<std::uint32_t>(in.integer()) % use_counts::kMostScore;
        made[key] = use_counts::Use{score, anyTime(in)};
    }
    require(use_counts::parse(use_counts::format(made)) == made, "written counts read back as themselves");

    // Weights over time.
    const std::int64_t now = anyTime(in), later = now + static_cast<std::int64_t>(static_cast<std::uint32_t>(in.integer()));
    for (const auto& [key, use] : made) {
        const double w = use_counts::weight(use, now);
        require(w >= 0 && w <= use.score / 1000.0, "a weight is at most the count");
        require(use_counts::weight(use, later) <= w, "a weight never grows with time");
        if (now >= use.time && now + use_counts::kHalfLife <= use_counts::kLatest)
            require(near(use_counts::weight(use, now + use_counts::kHalfLife), w / 2), "a weight halves in a half-life");
    }

    // A start of one item, made or new.
    const use_counts::Key started = (in.byte() & 1) && !made.empty() ? made.begin()->first : use_counts::Key{in.text(24), ""};
    use_counts::Counts after = made;
    use_counts::countStart(after, started, now);
    const double before = use_counts::weight(made, started, now), grown = use_counts::weight(after, started, now);
    require(grown >= std::min(before + 1, use_counts::kMostScore / 1000.0) - 0.001, "a start adds one");
    require(grown <= before + 1.001, "a start adds no more than one");
    for (const auto& [key, use] : made) {
        if (key == started) continue;
        const auto kept = after.find(key);
        if (kept == after.end())
            require(std::llround(use_counts::weight(use, now) * 1000) < use_counts::kFaded, "only a faded count goes");
        else
            require(kept->second == use, "a start leaves the other counts alone");
    }
    use_counts::forget(after, started);
    require(use_counts::weight(after, started, now) == 0 && after.size() <= made.size(), "a forgotten item has no count");
}

fuzz::Registration registration("use_counts", check);

}  // namespace
