// The use counts (use_counts.h) kept in their own file in the data folder: read at start, one
// more for every start through the launcher, forgotten when no item starts that thing any more,
// and written a moment later on a pool thread. A file that is damaged, hostile or too large
// means starting without counts; deleting it forgets them.
#pragma once
#include <cstdint>
#include <mutex>
#include <string>

#include "catalogue/launch_item.h"
#include "catalogue/use_counts.h"
#include "platform/delayed_action.h"

namespace catalogue {

class CatalogueModel;

inline constexpr const char* kUseCountFileName = "counts.s";

class UseCountFile {
public:
    // dataDirectory ends with a backslash.
    explicit UseCountFile(std::string dataDirectory) : path_(std::move(dataDirectory) + kUseCountFileName) {}
    UseCountFile(const UseCountFile&) = delete;
    UseCountFile& operator=(const UseCountFile&) = delete;

    void load();
    // How much the item is used now: what search orders results of one rank by.
    double weight(const LaunchItem& item) const;
    // The item was started.
    void countStart(const LaunchItem& item);
    // Forgets the counts of what no item of the catalogue starts any more (a deleted item).
    void keepOnly(const CatalogueModel& model);
    // Writes a waiting change now (before the program ends).
    void flush();
    // Moves on with every change of the counts.
    unsigned long long revision() const { return revision_; }

private:
    void changed();
    void writePending();

    std::string path_;
    use_counts::Counts counts_;
    unsigned long long revision_ = 0;
    std::mutex pendingLock_;
    std::string pendingText_;
    bool pending_ = false;
    // Last: it goes first, waiting for a write in progress.
    platform::DelayedAction writeLater_{[this] { writePending(); }, platform::DelayedAction::Runs::OnPoolThread};
};

}  // namespace catalogue
