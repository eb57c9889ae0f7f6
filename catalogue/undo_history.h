// The changes of this run that can be undone, newest last, and those undone that can be made
// again. A new change forgets what could be made again. The history is bounded twice: by the
// number of changes and by the bytes they hold (the items of a deleted category, the bytes of
// the icon files that went with a change), so a change of a huge category cannot pile up copies:
// the oldest changes are forgotten first, and a change bigger than the whole bound is not kept
// at all, with everything before it, since nothing older could be undone past it.
#pragma once
#include <cstddef>
#include <deque>
#include <map>
#include <string>

#include "catalogue/edits.h"

namespace catalogue {

class UndoHistory {
public:
    struct Limits {
        std::size_t changes = 100;
        std::size_t bytes = 32u << 20;
    };
    // A change and the icon files it took away, by name, so that taking it back can write them
    // again (their copies went to the Recycle Bin).
    struct Step {
        edits::Edit edit;
        std::map<std::string, std::string> heldIcons;
    };

    UndoHistory() = default;
    explicit UndoHistory(Limits limits) : limits_(limits) {}

    // A change just made: the redo side is forgotten.
    void record(Step step);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // The change the next undo takes back, or the next redo makes again; the caller may add
    // icon files to it while applying it.
    Step& nextUndo() { return undo_.back(); }
    Step& nextRedo() { return redo_.back(); }
    // The next undo (redo) was applied: it moves to the other side.
    void undone();
    void redone();
    // The state no longer matches what the history expects (a restore, a change that could not
    // be applied): everything is forgotten.
    void clear();

    std::size_t undoCount() const { return undo_.size(); }
    std::size_t redoCount() const { return redo_.size(); }
    std::size_t bytes() const { return bytes_; }
    const Limits& limits() const { return limits_; }

private:
    static std::size_t sizeOf(const Step& step);
    // Forgets the oldest changes until both bounds hold: the far end of the redo side first,
    // then the oldest of the undo side.
    void keepWithinLimits();

    Limits limits_;
    std::deque<Step> undo_, redo_;
    std::size_t bytes_ = 0;
};

}  // namespace catalogue
