// The catalogue in memory: the categories in display order with their items, the open category,
// and the saves that wait. Its rules live here: callers ask it to add, rename, remove, reorder
// or open, and it keeps itself consistent. It knows no file and no window: it is handed a writer
// for the category texts and a way to ask for a save a little later, and whoever shows it
// listens for changes.
//
// Threads: the model lives on the window thread. A change formats its category's text there and
// leaves it with the pending saves (pending_saves.h); saveIfPending, which a pool thread may run,
// only writes those bytes.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/launch_item.h"
#include "catalogue/pending_saves.h"

namespace catalogue {

// The zero-based positions name each of `count` places exactly once: an order of them all.
bool namesEachOnce(const std::vector<std::size_t>& positions, std::size_t count);

class CatalogueModel {
public:
    // What a change touched, from the least to the most; a batch of changes tells the most.
    enum class Change {
        ItemRenamed,  // an item's name: the tile shows it from the next layout on
        Items,        // a category's items were added, removed or reordered
        Opened,       // another category is open, or none
        Categories,   // categories were created, renamed, removed or reordered
        Reloaded,     // everything was read again from the files: icon files may differ under the same names
    };
    using Listener = std::function<void(Change)>;
    // Writes a category's text under its name; false when the write failed (the text is kept and
    // written again at the next save). Runs on whichever thread saves.
    using Writer = PendingSaves::Writer;
    // Asks for saveIfPending to run a little later; a new request replaces a waiting one.
    using SaveRequest = std::function<void()>;

    CatalogueModel(Writer writer, SaveRequest requestSave);
    CatalogueModel(const CatalogueModel&) = delete;
    CatalogueModel& operator=(const CatalogueModel&) = delete;

    // Told after every change, on the window thread.
    void setListener(Listener listener) { listener_ = std::move(listener); }

    // Changes made while one of these lives are told once, when the outermost one ends.
    class Batch {
    public:
        explicit Batch(CatalogueModel& model) : model_(model) { ++model_.batchDepth_; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        CatalogueModel& model_;
    };

    // ---- Reading. Category indexes and tiles count from 1; 0 is none.
    const std::vector<std::string>& categoryNames() const { return names_; }
    std::size_t categoryCount() const { return names_.size(); }
    // The items of every category together.
    std::size_t itemCount() const {
        std::size_t n = 0;
        for (const std::vector<LaunchItem>& items : items_) n += items.size();
        return n;
    }
    // The index of the category of exactly that name (letter case counts), 0 when there is none.
    int findCategory(std::string_view name) const;
    // A category's items; none for an index out of range.
    const std::vector<LaunchItem>& itemsOf(int category) const;
    // The text the category's file holds once its changes are saved; empty out of range.
    std::string categoryText(int category) const;
    int openIndex() const { return openIndex_; }
    const std::string& openName() const { return openName_; }
    bool hasOpenCategory() const { return openIndex_ != 0; }
    // The open category's items, shown as its tiles.
    const std::vector<LaunchItem>& items() const { return itemsOf(openIndex_); }
    std::vector<std::string> itemNames() const;
    // The open category's item shown by a tile, or null when no item has that tile.
    const LaunchItem* item(int tile) const { return item(ItemRef{openIndex_, tile}); }
    const LaunchItem* item(ItemRef at) const;
    // True when an item of any category names this icon file.
    bool namesIcon(const std::string& icon) const;
    // The icon files that these items name and no item of the catalogue names any more, each
    // once: what may go when they have gone.
    std::vector<std::string> iconsNamedByNone(const std::vector<LaunchItem>& gone) const;
    // Moves on with every change of the categories, their items or the open category (not with
    // saves, which change nothing that shows): what was read at one revision holds until the next.
    unsigned long long revision() const { return revision_; }
    // Moves on only when what the categories hold changes, not when another one opens.
    unsigned long long contentRevision() const { return contentRevision_; }
    // The text of a category that waits to be written (its last write failed, or its save is
    // still to come).
    std::optional<std::string> unsavedTextOf(const std::string& name) const { return pending_.textOf(name); }

    // ---- Loading and opening.
    // Everything at once, as the store read it: the categories in order with their items. The
    // open category stays open where it is now, or is closed when it is gone.
    void replaceAll(std::vector<std::string> names, std::vector<std::vector<LaunchItem>> items);
    // Opens the category at that index, writing a waiting save first. False, and nothing
    // changes, out of range.
    bool open(int index);
    // Closes the open category (a waiting save is written first).
    void close();

    // ---- Items. Each saves its category a little later. The forms with a tile act on the open
    // category.
    // Adds at the end of the open category; false when none is open.
    bool addItem(LaunchItem item);
    // Puts the item at that place (one past the last item appends); false out of range.
    bool insertItem(ItemRef at, LaunchItem item);
    // False for a name that the category file cannot hold, or a place without an item.
    bool renameItem(int tile, std::string name) { return renameItem(ItemRef{openIndex_, tile}, std::move(name)); }
    bool renameItem(ItemRef at, std::string name);
    // The removed item; nothing for a place without one.
    std::optional<LaunchItem> removeItem(int tile) { return removeItem(ItemRef{openIndex_, tile}); }
    std::optional<LaunchItem> removeItem(ItemRef at);
    // The items at the zero-based positions `kept`, in that order; those at `removed` go. Unless
    // the two name every item exactly once, nothing changes and the answer is false.
    bool reorderItems(const std::vector<std::size_t>& kept, const std::vector<std::size_t>& removed = {}) {
        return reorderItems(openIndex_, kept, removed);
    }
    bool reorderItems(int category, const std::vector<std::size_t>& kept, const std::vector<std::size_t>& removed = {});
    // Every item of a category at once (an undone change); false out of range.
    bool replaceItems(int category, std::vector<LaunchItem> items);

    // ---- Categories. Names are checked by the caller against category_names; these refuse
    // only what would break the model: an empty name or one that is taken.
    // A new empty category at the end; false when the name is empty or taken.
    bool createCategory(const std::string& name) { return insertCategory(static_cast<int>(names_.size()) + 1, name, {}); }
    // A category with these items at that index (one past the last appends). It is saved.
    bool insertCategory(int index, const std::string& name, std::vector<LaunchItem> items);
    // The open category keeps open under its new name, and a waiting save follows it.
    bool renameCategory(int index, const std::string& name);
    // The removed category's name and items. A removed open category is closed, and a save
    // that waits for it is dropped, so no later save can bring its file back.
    std::optional<std::pair<std::string, std::vector<LaunchItem>>> removeCategory(int index);
    // The categories at the zero-based positions of `order`; the open one stays open. Unless the
    // order names every category exactly once, nothing changes and the answer is false.
    bool reorderCategories(const std::vector<std::size_t>& order);

    // ---- Saving.
    // The save asked for: writes what waits. Safe on any thread.
    void saveIfPending() { pending_.writeAll(); }
    // Writes what waits now (before a switch, a reload or the end), and the texts of earlier
    // failed saves again.
    void flush();
    // The saves, for the store: it holds their writes back while it renames or deletes a file.
    PendingSaves& pendingSaves() { return pending_; }

private:
    friend class Batch;
    void tell(Change change);
    // Marks a category to be saved; its text is formatted when the change (or batch) ends.
    void changed(int category);
    void formatChanged();
    bool inRange(int index) const { return index >= 1 && index <= static_cast<int>(names_.size()); }
    std::vector<LaunchItem>* itemsAt(int category);

    SaveRequest requestSave_;
    Listener listener_;
    int batchDepth_ = 0;
    unsigned long long revision_ = 0;
    unsigned long long contentRevision_ = 0;
    std::optional<Change> batched_;

    std::vector<std::string> names_;
    std::vector<std::vector<LaunchItem>> items_;  // parallel to names_
    int openIndex_ = 0;
    std::string openName_;
    std::set<std::string> changed_;  // names of categories whose text is still to be formatted
    PendingSaves pending_;
};

}  // namespace catalogue
