#include "catalogue/undo_history.h"

#include <utility>

namespace catalogue {

std::size_t UndoHistory::sizeOf(const Step& step) {
    std::size_t size = edits::sizeOf(step.edit);
    for (const auto& [name, bytes] : step.heldIcons) size += name.size() + bytes.size();
    return size;
}

void UndoHistory::record(Step step) {
    redo_.clear();
    if (sizeOf(step) > limits_.bytes) {
        // Too big to keep: and nothing older can be undone past a change that cannot be.
        clear();
        return;
    }
    undo_.push_back(std::move(step));
    keepWithinLimits();
}

void UndoHistory::undone() {
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    keepWithinLimits();
}

void UndoHistory::redone() {
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    keepWithinLimits();
}

void UndoHistory::clear() {
    undo_.clear();
    redo_.clear();
    bytes_ = 0;
}

void UndoHistory::keepWithinLimits() {
    // Sizes are counted afresh: a step gains the icon files its undo or redo took away.
    bytes_ = 0;
    for (const Step& s : undo_) bytes_ += sizeOf(s);
    for (const Step& s : redo_) bytes_ += sizeOf(s);
    while (!undo_.empty() || !redo_.empty()) {
        if (undo_.size() + redo_.size() <= limits_.changes && bytes_ <= limits_.bytes) break;
        std::deque<Step>& side = redo_.empty() ? undo_ : redo_;
        bytes_ -= sizeOf(side.front());
        side.pop_front();
    }
}

}  // namespace catalogue
