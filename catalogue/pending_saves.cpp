/*
 * Keeps the waiting texts in a map keyed by category name, guarded by texts_lock_. writeAll also
 * holds writing_, the mutex that holdWrites hands out, for its whole run, so the two never
 * overlap.
 */
#include "catalogue/pending_saves.h"

#include <utility>
#include <vector>

namespace catalogue {

void PendingSaves::put(const std::string& name, std::string text) {
    std::lock_guard lock(texts_lock_);
    texts_[name] = std::move(text);
}

void PendingSaves::drop(const std::string& name) {
    std::lock_guard lock(texts_lock_);
    texts_.erase(name);
}

// A text already waiting under `to` is overwritten; when nothing waits under `from`, nothing
// changes.
void PendingSaves::rename(const std::string& from, const std::string& to) {
    std::lock_guard lock(texts_lock_);
    auto it = texts_.find(from);
    if (it == texts_.end()) return;
    std::string text = std::move(it->second);
    texts_.erase(it);
    texts_[to] = std::move(text);
}

std::optional<std::string> PendingSaves::textOf(const std::string& name) const {
    std::lock_guard lock(texts_lock_);
    auto it = texts_.find(name);
    if (it == texts_.end()) return std::nullopt;
    return it->second;
}

bool PendingSaves::empty() const {
    std::lock_guard lock(texts_lock_);
    return texts_.empty();
}

void PendingSaves::writeAll() {
    std::lock_guard writing(writing_);
    std::vector<std::pair<std::string, std::string>> waiting;
    {
        std::lock_guard lock(texts_lock_);
        waiting.assign(texts_.begin(), texts_.end());
    }
    for (const auto& [name, text] : waiting) {
        // Written outside the texts' lock: the window thread may put a newer text meanwhile.
        if (!writer_ || !writer_(name, text)) continue;
        std::lock_guard lock(texts_lock_);
        auto it = texts_.find(name);
        // The entry is erased only when the map still holds exactly the text that was written; a
        // newer text put meanwhile stays. A missing writer or a failed write leaves the entry
        // waiting.
        if (it != texts_.end() && it->second == text) texts_.erase(it);
    }
}

}  // namespace catalogue
