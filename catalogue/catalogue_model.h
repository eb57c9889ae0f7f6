// The catalogue in memory: the categories in display order with their stored texts, the open
// category and its items, the icon bytes of every item, and the save that is waiting. Its rules
// live here: callers ask it to add, rename, remove, reorder or open, and it keeps itself
// consistent. It knows no file and no window: the store hands it a writer for the category
// texts and a way to ask for a save a little later, and whoever shows it listens for changes.
//
// Threads: every method runs on the window thread except saveIfPending, which the store's timer
// may run on another. Each method that changes the state takes the lock itself, and the save
// formats and writes under it, so it always sees one consistent state. Only the window thread
// changes what the accessors give by reference, so it may read them without the lock.
#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalogue/launch_item.h"

namespace catalogue {

class CatalogueModel {
public:
    // What a change touched, from the least to the most; a batch of changes tells the most.
    enum class Change {
        ItemRenamed,  // an item's name: the tile shows it from the next layout on
        Items,        // the open category's items were added, removed or reordered
        Opened,       // another category is open, or none
        Categories,   // categories were created, renamed, removed or reordered
        Reloaded,     // everything was read again from the files: icon bytes may differ under the same names
    };
    using Listener = std::function<void(Change)>;
    // Writes a category's text under its name; false when the write failed (the text is kept and
    // written again at the next save). Runs under the lock, on whichever thread saves.
    using Writer = std::function<bool(const std::string& name, const std::string& text)>;
    // Asks for saveIfPending to run a little later; a new request replaces a waiting one.
    using SaveRequest = std::function<void()>;

    CatalogueModel(Writer writer, SaveRequest requestSave);
    CatalogueModel(const CatalogueModel&) = delete;
    CatalogueModel& operator=(const CatalogueModel&) = delete;

    // Told after every change, on the window thread and outside the lock.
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
    // The index of the category of exactly that name (letter case counts), 0 when there is none.
    int findCategory(std::string_view name) const;
    // The category's stored text, as last saved; empty for an index out of range.
    std::string categoryText(int index) const;
    int openIndex() const { return openIndex_; }
    const std::string& openName() const { return openName_; }
    bool hasOpenCategory() const { return openIndex_ != 0; }
    const std::vector<LaunchItem>& items() const { return items_; }
    std::vector<std::string> itemNames() const;
    // The open category's item shown by a tile, or null when no item has that tile.
    const LaunchItem* item(int tile) const;
    // The icon names of every category but the open one, as last saved.
    std::vector<std::string> iconsOfOtherCategories() const;
    // The bytes held for an icon file name; empty when none are.
    std::string iconBytes(const std::string& icon) const;
    bool holdsIconBytes(const std::string& icon) const { return iconBytes_.count(icon) != 0; }
    // Moves on with every change of the categories, their items or the open category (not with
    // saves, which change nothing that shows): what was read at one revision holds until the next.
    unsigned long long revision() const { return revision_; }
    // The text of a category whose last save failed, kept until a save succeeds.
    std::optional<std::string> unsavedTextOf(const std::string& name) const;

    // ---- Loading and opening.
    // Everything at once, as the store read it: the categories in order with their texts, and the
    // icon bytes by name. The open category stays open where it is now, or is closed when it is gone.
    void replaceAll(std::vector<std::string> names, std::vector<std::string> texts,
                    std::unordered_map<std::string, std::string> iconBytes);
    // Opens the category at that index, writing a waiting save first; its items come from its
    // text in memory, which holds every saved change. False, and nothing changes, out of range.
    bool open(int index);
    // Closes the open category (a waiting save is written first).
    void close();

    // ---- Items of the open category. Each schedules the save.
    // False when no category is open.
    bool addItem(LaunchItem item);
    // False for a name that the category file cannot hold, or a tile without an item.
    bool renameItem(int tile, std::string name);
    // The removed item; nothing for a tile without one.
    std::optional<LaunchItem> removeItem(int tile);
    // The items at the zero-based positions `kept`, in that order; those at `removed` go. Unless
    // the two name every item exactly once, nothing changes and the answer is false.
    bool reorderItems(const std::vector<std::size_t>& kept, const std::vector<std::size_t>& removed = {});
    // Gives an icon file name's bytes when none are held for it (a new item's icon).
    void holdIconBytes(const std::string& icon, std::string bytes);
    // Replaces the bytes held for an icon file name; nothing when none are held.
    void refreshIconBytes(const std::string& icon, std::string bytes);

    // ---- Categories. Names are checked by the caller against category_names; these refuse
    // only what would break the model: an empty name or one that is taken.
    // A new empty category at the end; false when the name is empty or taken.
    bool createCategory(const std::string& name);
    // The open category keeps open under its new name, and an unsaved text follows it.
    bool renameCategory(int index, const std::string& name);
    // The removed category's name and text. A removed open category is closed, so no later
    // save can bring its file back; its unsaved text is dropped.
    std::optional<std::pair<std::string, std::string>> removeCategory(int index);
    // The categories at the zero-based positions of `order`; the open one stays open. Unless the
    // order names every category exactly once, nothing changes and the answer is false.
    bool reorderCategories(const std::vector<std::size_t>& order);

    // ---- Saving the open category.
    // Marks the open category to be saved and asks for a save a little later.
    void scheduleSave();
    // The save asked for: writes the open category if it still waits to be saved.
    void saveIfPending();
    // Writes a waiting save now (before a switch, a reload or the end); with none waiting, writes
    // the texts of earlier failed saves again.
    void flush();

private:
    friend class Batch;
    void tell(Change change);
    void fillItemsLocked();
    void saveOpenLocked();
    void retryUnsavedLocked();
    bool inRange(int index) const { return index >= 1 && index <= static_cast<int>(names_.size()); }

    Writer writer_;
    SaveRequest requestSave_;
    Listener listener_;
    int batchDepth_ = 0;
    unsigned long long revision_ = 0;
    std::optional<Change> batched_;

    mutable std::mutex mutex_;
    std::vector<std::string> names_;
    std::vector<std::string> texts_;  // parallel to names_
    int openIndex_ = 0;
    std::string openName_;
    std::vector<LaunchItem> items_;
    std::unordered_map<std::string, std::string> iconBytes_;
    bool savePending_ = false;
    // Texts whose last write failed, by category name: written again at every later save, and
    // preferred to the file when the catalogue loads again.
    std::map<std::string, std::string> unsavedTexts_;
};

}  // namespace catalogue
