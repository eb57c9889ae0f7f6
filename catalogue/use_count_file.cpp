#include "catalogue/use_count_file.h"

#include <ctime>
#include <set>

#include "catalogue/catalogue_model.h"
#include "platform/files.h"

namespace catalogue {

namespace {

// Far more than 65,536 counted items ever take; a larger file is not one of ours.
constexpr long long kLargestFile = 16ll << 20;
constexpr std::chrono::milliseconds kWriteDelay{1000};

std::int64_t now() { return static_cast<std::int64_t>(std::time(nullptr)); }

use_counts::Key keyOf(const LaunchItem& item) { return {item.target, item.arguments}; }

}  // namespace

void UseCountFile::load() {
    const long long size = platform::files::fileSize(path_);
    counts_ = size > 0 && size <= kLargestFile ? use_counts::parse(platform::files::readFileOrEmpty(path_)) : use_counts::Counts{};
    ++revision_;
}

double UseCountFile::weight(const LaunchItem& item) const {
    if (counts_.empty()) return 0;
    return use_counts::weight(counts_, keyOf(item), now());
}

void UseCountFile::countStart(const LaunchItem& item) {
    use_counts::countStart(counts_, keyOf(item), now());
    changed();
}

void UseCountFile::keepOnly(const CatalogueModel& model) {
    if (counts_.empty()) return;
    // Only the keys that have counts are gathered, so a large catalogue costs one look-up per item.
    std::set<use_counts::Key> present;
    for (int category = 1; category <= static_cast<int>(model.categoryCount()); ++category)
        for (const LaunchItem& item : model.itemsOf(category))
            if (use_counts::Key key = keyOf(item); counts_.count(key) != 0) present.insert(std::move(key));
    if (present.size() == counts_.size()) return;
    use_counts::keepOnly(counts_, present);
    changed();
}

void UseCountFile::changed() {
    ++revision_;
    {
        std::lock_guard lock(pendingLock_);
        pendingText_ = use_counts::format(counts_);
        pending_ = true;
    }
    writeLater_.schedule(kWriteDelay);
}

void UseCountFile::writePending() {
    std::lock_guard lock(pendingLock_);
    // A failed write is silent and leaves the old file; the next change tries again.
    if (pending_) platform::files::writeFileAtomically(path_, pendingText_);
    pending_ = false;
}

void UseCountFile::flush() {
    writeLater_.cancel();
    writePending();
}

}  // namespace catalogue
