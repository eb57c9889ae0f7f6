/*
 * Carries out the model's rules on the parallel names_ and items_ vectors, with indexes that count
 * from 1 and lose 1 to become vector positions. Each change marks its category by name in changed_
 * and calls tell, which moves the revisions on and, outside a batch, formats every marked
 * category's text into the pending saves, asks for a save later and notifies the listener. Inside
 * a batch tell only keeps the largest Change, and the outermost Batch's end formats and tells that
 * one. open, close and flush write what waits at once instead of later.
 */
#include "catalogue/catalogue_model.h"

#include <algorithm>

#include "catalogue/category_format.h"

namespace catalogue {

namespace {

// Moves out the elements at each position of order; positions left out are dropped, which is how
// reorderItems removes items. Callers check order with namesEachOnce first, since each element can
// be moved out only once.
template <typename T>
std::vector<T> inOrder(std::vector<T>& list, const std::vector<std::size_t>& order) {
    std::vector<T> out;
    out.reserve(order.size());
    for (std::size_t i : order) out.push_back(std::move(list[i]));
    return out;
}

// A lasting empty list, so itemsOf can hand back a reference for an index out of range.
const std::vector<LaunchItem>& noItems() {
    static const std::vector<LaunchItem> none;
    return none;
}

}  // namespace

// With exactly count positions, all below count and none seen twice, every place is named.
// Example: {2,0,1} for count 3 passes; {0,0,1} fails at the second 0.
bool namesEachOnce(const std::vector<std::size_t>& positions, std::size_t count) {
    if (positions.size() != count) return false;
    std::vector<bool> seen(count, false);
    for (std::size_t p : positions) {
        if (p >= count || seen[p]) return false;
        seen[p] = true;
    }
    return true;
}

CatalogueModel::CatalogueModel(Writer writer, SaveRequest requestSave)
    : requestSave_(std::move(requestSave)), pending_(std::move(writer)) {}

// Only the outermost batch acts. batched_ is reset before tell, so changes the listener makes
// start afresh; that tell moves the revisions on once more.
CatalogueModel::Batch::~Batch() {
    if (--model_.batchDepth_ != 0) return;
    model_.formatChanged();
    if (!model_.batched_) return;
    const Change change = *model_.batched_;
    model_.batched_.reset();
    model_.tell(change);
}

// Change runs from least to most, so the comparison keeps the largest: Items, then Opened, then
// ItemRenamed leaves Opened.
void CatalogueModel::tell(Change change) {
    ++revision_;
    if (change != Change::Opened) ++contentRevision_;
    if (batchDepth_ > 0) {
        if (!batched_ || *batched_ < change) batched_ = change;
        return;
    }
    formatChanged();
    if (listener_) listener_(change);
}

// The mark is a name, not an index, so an insertion or reorder before formatting still finds the
// category.
void CatalogueModel::changed(int category) {
    if (inRange(category)) changed_.insert(names_[static_cast<std::size_t>(category - 1)]);
}

// Each name is looked up again; one no longer in the model is skipped. A save is asked for only
// when something was marked.
void CatalogueModel::formatChanged() {
    if (changed_.empty()) return;
    for (const std::string& name : changed_)
        if (const int index = findCategory(name)) pending_.put(name, category_format::formatCategoryText(itemsOf(index)));
    changed_.clear();
    if (requestSave_) requestSave_();
}

int CatalogueModel::findCategory(std::string_view name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    return it == names_.end() ? 0 : static_cast<int>(it - names_.begin()) + 1;
}

const std::vector<LaunchItem>& CatalogueModel::itemsOf(int category) const {
    return inRange(category) ? items_[static_cast<std::size_t>(category - 1)] : noItems();
}

std::vector<LaunchItem>* CatalogueModel::itemsAt(int category) {
    return inRange(category) ? &items_[static_cast<std::size_t>(category - 1)] : nullptr;
}

std::string CatalogueModel::categoryText(int category) const {
    return inRange(category) ? category_format::formatCategoryText(itemsOf(category)) : std::string();
}

std::vector<std::string> CatalogueModel::itemNames() const {
    std::vector<std::string> names;
    names.reserve(items().size());
    for (const LaunchItem& i : items()) names.push_back(i.name);
    return names;
}

// A category out of range gives the empty list, so every item index fails there.
const LaunchItem* CatalogueModel::item(ItemRef at) const {
    const std::vector<LaunchItem>& list = itemsOf(at.category);
    if (at.item < 1 || at.item > static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(at.item - 1)];
}

bool CatalogueModel::namesIcon(const std::string& icon) const {
    for (const std::vector<LaunchItem>& list : items_)
        for (const LaunchItem& i : list)
            if (i.icon == icon) return true;
    return false;
}

// The gone items must already be out of the model, or namesIcon finds them and keeps their icons.
// Empty icon names are skipped.
std::vector<std::string> CatalogueModel::iconsNamedByNone(const std::vector<LaunchItem>& gone) const {
    std::vector<std::string> icons;
    for (const LaunchItem& i : gone)
        if (!i.icon.empty() && std::find(icons.begin(), icons.end(), i.icon) == icons.end() && !namesIcon(i.icon))
            icons.push_back(i.icon);
    return icons;
}

// resize keeps items_ parallel to names_. The marks are cleared because the texts were just read
// from the files. The open category is found again by name: open at 3, it opens wherever it now
// stands, or closes when gone.
void CatalogueModel::replaceAll(std::vector<std::string> names, std::vector<std::vector<LaunchItem>> items) {
    names_ = std::move(names);
    items_ = std::move(items);
    items_.resize(names_.size());
    changed_.clear();
    if (openIndex_ != 0) {
        openIndex_ = findCategory(openName_);
        if (openIndex_ == 0) openName_.clear();
    }
    tell(Change::Reloaded);
}

bool CatalogueModel::open(int index) {
    if (!inRange(index)) return false;
    flush();
    openIndex_ = index;
    openName_ = names_[static_cast<std::size_t>(index - 1)];
    tell(Change::Opened);
    return true;
}

void CatalogueModel::close() {
    flush();
    openIndex_ = 0;
    openName_.clear();
    tell(Change::Opened);
}

bool CatalogueModel::addItem(LaunchItem item) {
    if (openIndex_ == 0) return false;
    // One past the last item of the open category.
    return insertItem(ItemRef{openIndex_, static_cast<int>(items().size()) + 1}, std::move(item));
}

bool CatalogueModel::insertItem(ItemRef at, LaunchItem item) {
    std::vector<LaunchItem>* list = itemsAt(at.category);
    if (!list || at.item < 1 || at.item > static_cast<int>(list->size()) + 1) return false;
    list->insert(list->begin() + (at.item - 1), std::move(item));
    changed(at.category);
    tell(Change::Items);
    return true;
}

bool CatalogueModel::renameItem(ItemRef at, std::string name) {
    // holdsSeparator refuses a name the category format cannot hold.
    if (!item(at) || category_format::holdsSeparator(name)) return false;
    (*itemsAt(at.category))[static_cast<std::size_t>(at.item - 1)].name = std::move(name);
    changed(at.category);
    tell(Change::ItemRenamed);
    return true;
}

std::optional<LaunchItem> CatalogueModel::removeItem(ItemRef at) {
    if (!item(at)) return std::nullopt;
    std::vector<LaunchItem>& list = *itemsAt(at.category);
    const auto place = list.begin() + (at.item - 1);
    LaunchItem removed = std::move(*place);
    list.erase(place);
    changed(at.category);
    tell(Change::Items);
    return removed;
}

bool CatalogueModel::reorderItems(int category, const std::vector<std::size_t>& kept, const std::vector<std::size_t>& removed) {
    std::vector<LaunchItem>* list = itemsAt(category);
    if (!list) return false;
    std::vector<std::size_t> all = kept;
    all.insert(all.end(), removed.begin(), removed.end());
    // kept and removed together must name every item once: four items, kept {3,0}, removed {1,2}
    // leaves the old fourth then the old first.
    if (!namesEachOnce(all, list->size())) return false;
    *list = inOrder(*list, kept);
    changed(category);
    tell(Change::Items);
    return true;
}

bool CatalogueModel::replaceItems(int category, std::vector<LaunchItem> items) {
    std::vector<LaunchItem>* list = itemsAt(category);
    if (!list) return false;
    *list = std::move(items);
    changed(category);
    tell(Change::Items);
    return true;
}

bool CatalogueModel::insertCategory(int index, const std::string& name, std::vector<LaunchItem> items) {
    if (name.empty() || findCategory(name) != 0 || index < 1 || index > static_cast<int>(names_.size()) + 1) return false;
    names_.insert(names_.begin() + (index - 1), name);
    items_.insert(items_.begin() + (index - 1), std::move(items));
    // An insertion at or before the open one shifts it: open 2, insert at 2, open becomes 3.
    if (openIndex_ >= index) ++openIndex_;
    // A new empty category's file is made by its creator; one with items is written like a change.
    if (!itemsOf(index).empty()) changed(index);
    tell(Change::Categories);
    return true;
}

bool CatalogueModel::renameCategory(int index, const std::string& name) {
    if (!inRange(index) || name.empty()) return false;
    const std::string old = names_[static_cast<std::size_t>(index - 1)];
    // The same name succeeds without telling anything.
    if (name == old) return true;
    if (findCategory(name) != 0) return false;
    names_[static_cast<std::size_t>(index - 1)] = name;
    if (openIndex_ == index) openName_ = name;
    // The mark and the waiting text follow the new name, so the save writes under it.
    if (changed_.erase(old) != 0) changed_.insert(name);
    pending_.rename(old, name);
    tell(Change::Categories);
    return true;
}

std::optional<std::pair<std::string, std::vector<LaunchItem>>> CatalogueModel::removeCategory(int index) {
    if (!inRange(index)) return std::nullopt;
    const auto at = static_cast<std::size_t>(index - 1);
    std::pair<std::string, std::vector<LaunchItem>> removed{std::move(names_[at]), std::move(items_[at])};
    names_.erase(names_.begin() + (index - 1));
    items_.erase(items_.begin() + (index - 1));
    // The mark and the waiting text are dropped, so no later save writes the removed category's
    // file again.
    changed_.erase(removed.first);
    pending_.drop(removed.first);
    if (openIndex_ == index) {
        openIndex_ = 0;
        openName_.clear();
    } else if (openIndex_ > index) {
        --openIndex_;
    }
    tell(Change::Categories);
    return removed;
}

bool CatalogueModel::reorderCategories(const std::vector<std::size_t>& order) {
    if (!namesEachOnce(order, names_.size())) return false;
    names_ = inOrder(names_, order);
    items_ = inOrder(items_, order);
    // The open category's new index is the place in order holding its old position: open 1
    // (position 0), order {2,0,1} puts 0 at place 1, so open becomes 2.
    if (openIndex_ != 0)
        openIndex_ = static_cast<int>(std::find(order.begin(), order.end(), static_cast<std::size_t>(openIndex_ - 1)) -
                                      order.begin()) + 1;
    tell(Change::Categories);
    return true;
}

void CatalogueModel::flush() {
    // Formats first so that marked but unformatted categories are written too.
    formatChanged();
    pending_.writeAll();
}

}  // namespace catalogue
