#include "catalogue/catalogue_model.h"

#include <algorithm>

#include "catalogue/category_format.h"

namespace catalogue {

namespace {

// The positions name each of `count` entries exactly once.
bool namesEachOnce(const std::vector<std::size_t>& positions, std::size_t count) {
    if (positions.size() != count) return false;
    std::vector<bool> seen(count, false);
    for (std::size_t p : positions) {
        if (p >= count || seen[p]) return false;
        seen[p] = true;
    }
    return true;
}

template <typename T>
std::vector<T> inOrder(std::vector<T>& list, const std::vector<std::size_t>& order) {
    std::vector<T> out;
    out.reserve(order.size());
    for (std::size_t i : order) out.push_back(std::move(list[i]));
    return out;
}

}  // namespace

CatalogueModel::CatalogueModel(Writer writer, SaveRequest requestSave)
    : writer_(std::move(writer)), requestSave_(std::move(requestSave)) {}

CatalogueModel::Batch::~Batch() {
    if (--model_.batchDepth_ != 0 || !model_.batched_) return;
    const Change change = *model_.batched_;
    model_.batched_.reset();
    model_.tell(change);
}

void CatalogueModel::tell(Change change) {
    ++revision_;
    if (batchDepth_ > 0) {
        if (!batched_ || *batched_ < change) batched_ = change;
        return;
    }
    if (listener_) listener_(change);
}

int CatalogueModel::findCategory(std::string_view name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    return it == names_.end() ? 0 : static_cast<int>(it - names_.begin()) + 1;
}

std::string CatalogueModel::categoryText(int index) const {
    std::lock_guard lock(mutex_);  // the save writes the open category's text from another thread
    return inRange(index) ? texts_[static_cast<std::size_t>(index - 1)] : std::string();
}

std::vector<std::string> CatalogueModel::itemNames() const {
    std::vector<std::string> names;
    names.reserve(items_.size());
    for (const LaunchItem& i : items_) names.push_back(i.name);
    return names;
}

const LaunchItem* CatalogueModel::item(int tile) const {
    if (tile < 1 || tile > static_cast<int>(items_.size())) return nullptr;
    return &items_[static_cast<std::size_t>(tile - 1)];
}

std::vector<std::string> CatalogueModel::iconsOfOtherCategories() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> icons;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        if (static_cast<int>(i) + 1 == openIndex_) continue;
        for (category_format::Record& r : category_format::parseCategoryText(texts_[i])) icons.push_back(std::move(r.icon));
    }
    return icons;
}

std::string CatalogueModel::iconBytes(const std::string& icon) const {
    auto it = iconBytes_.find(icon);
    return it == iconBytes_.end() ? std::string() : it->second;
}

std::optional<std::string> CatalogueModel::unsavedTextOf(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = unsavedTexts_.find(name);
    if (it == unsavedTexts_.end()) return std::nullopt;
    return it->second;
}

void CatalogueModel::replaceAll(std::vector<std::string> names, std::vector<std::string> texts,
                                std::unordered_map<std::string, std::string> iconBytes) {
    {
        std::lock_guard lock(mutex_);
        names_ = std::move(names);
        texts_ = std::move(texts);
        texts_.resize(names_.size());
        iconBytes_ = std::move(iconBytes);
        if (openIndex_ != 0) {
            openIndex_ = findCategory(openName_);
            if (openIndex_ == 0) {
                openName_.clear();
                items_.clear();
            }
        }
    }
    tell(Change::Reloaded);
}

bool CatalogueModel::open(int index) {
    if (!inRange(index)) return false;
    flush();
    {
        std::lock_guard lock(mutex_);
        openIndex_ = index;
        openName_ = names_[static_cast<std::size_t>(index - 1)];
        fillItemsLocked();
    }
    tell(Change::Opened);
    return true;
}

void CatalogueModel::close() {
    flush();
    {
        std::lock_guard lock(mutex_);
        openIndex_ = 0;
        openName_.clear();
        items_.clear();
    }
    tell(Change::Opened);
}

void CatalogueModel::fillItemsLocked() {
    items_.clear();
    for (category_format::Record& r : category_format::parseCategoryText(texts_[static_cast<std::size_t>(openIndex_ - 1)])) {
        std::string bytes = iconBytes(r.icon);
        items_.push_back({std::move(r.name), std::move(r.target), std::move(r.arguments), std::move(r.icon), std::move(bytes)});
    }
}

bool CatalogueModel::addItem(LaunchItem item) {
    if (openIndex_ == 0) return false;
    {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(item));
    }
    scheduleSave();
    tell(Change::Items);
    return true;
}

bool CatalogueModel::renameItem(int tile, std::string name) {
    if (!item(tile) || category_format::holdsSeparator(name)) return false;
    {
        std::lock_guard lock(mutex_);
        items_[static_cast<std::size_t>(tile - 1)].name = std::move(name);
    }
    scheduleSave();
    tell(Change::ItemRenamed);
    return true;
}

std::optional<LaunchItem> CatalogueModel::removeItem(int tile) {
    if (!item(tile)) return std::nullopt;
    LaunchItem removed;
    {
        std::lock_guard lock(mutex_);
        const auto at = items_.begin() + (tile - 1);
        removed = std::move(*at);
        items_.erase(at);
    }
    scheduleSave();
    tell(Change::Items);
    return removed;
}

bool CatalogueModel::reorderItems(const std::vector<std::size_t>& kept, const std::vector<std::size_t>& removed) {
    std::vector<std::size_t> all = kept;
    all.insert(all.end(), removed.begin(), removed.end());
    if (!namesEachOnce(all, items_.size())) return false;
    {
        std::lock_guard lock(mutex_);
        items_ = inOrder(items_, kept);
    }
    scheduleSave();
    tell(Change::Items);
    return true;
}

void CatalogueModel::holdIconBytes(const std::string& icon, std::string bytes) { iconBytes_.emplace(icon, std::move(bytes)); }

void CatalogueModel::refreshIconBytes(const std::string& icon, std::string bytes) {
    auto it = iconBytes_.find(icon);
    if (it != iconBytes_.end()) it->second = std::move(bytes);
}

bool CatalogueModel::createCategory(const std::string& name) {
    if (name.empty() || findCategory(name) != 0) return false;
    {
        std::lock_guard lock(mutex_);
        names_.push_back(name);
        texts_.emplace_back();
    }
    tell(Change::Categories);
    return true;
}

bool CatalogueModel::renameCategory(int index, const std::string& name) {
    if (!inRange(index) || name.empty()) return false;
    const std::string old = names_[static_cast<std::size_t>(index - 1)];
    if (name == old) return true;
    if (findCategory(name) != 0) return false;
    {
        std::lock_guard lock(mutex_);
        names_[static_cast<std::size_t>(index - 1)] = name;
        if (openIndex_ == index) openName_ = name;
        auto unsaved = unsavedTexts_.find(old);
        if (unsaved != unsavedTexts_.end()) {
            std::string text = std::move(unsaved->second);
            unsavedTexts_.erase(unsaved);
            unsavedTexts_[name] = std::move(text);
        }
    }
    tell(Change::Categories);
    return true;
}

std::optional<std::pair<std::string, std::string>> CatalogueModel::removeCategory(int index) {
    if (!inRange(index)) return std::nullopt;
    std::pair<std::string, std::string> removed;
    {
        std::lock_guard lock(mutex_);
        const auto at = static_cast<std::size_t>(index - 1);
        removed = {std::move(names_[at]), std::move(texts_[at])};
        names_.erase(names_.begin() + (index - 1));
        texts_.erase(texts_.begin() + (index - 1));
        unsavedTexts_.erase(removed.first);
        if (openIndex_ == index) {
            openIndex_ = 0;
            openName_.clear();
            items_.clear();
            savePending_ = false;
        } else if (openIndex_ > index) {
            --openIndex_;
        }
    }
    tell(Change::Categories);
    return removed;
}

bool CatalogueModel::reorderCategories(const std::vector<std::size_t>& order) {
    if (!namesEachOnce(order, names_.size())) return false;
    {
        // The names, the texts and the open index change together, so a save waiting meanwhile
        // still writes the open category's text under its own name.
        std::lock_guard lock(mutex_);
        names_ = inOrder(names_, order);
        texts_ = inOrder(texts_, order);
        if (openIndex_ != 0)
            openIndex_ = static_cast<int>(std::find(order.begin(), order.end(), static_cast<std::size_t>(openIndex_ - 1)) -
                                          order.begin()) + 1;
    }
    tell(Change::Categories);
    return true;
}

void CatalogueModel::scheduleSave() {
    {
        std::lock_guard lock(mutex_);
        savePending_ = true;
    }
    if (requestSave_) requestSave_();
}

void CatalogueModel::saveIfPending() {
    // Checked under the lock, so a save that flush wrote meanwhile is never written twice.
    std::lock_guard lock(mutex_);
    if (!savePending_) return;
    savePending_ = false;
    if (openIndex_ != 0) saveOpenLocked();
}

void CatalogueModel::flush() {
    std::lock_guard lock(mutex_);
    if (!savePending_) {
        retryUnsavedLocked();
        return;
    }
    savePending_ = false;
    if (openIndex_ != 0) saveOpenLocked();
}

void CatalogueModel::saveOpenLocked() {
    std::vector<category_format::Record> records;
    records.reserve(items_.size());
    for (const LaunchItem& i : items_) records.push_back({i.name, i.target, i.arguments, i.icon});
    std::string text = category_format::formatCategoryText(records);
    texts_[static_cast<std::size_t>(openIndex_ - 1)] = text;
    unsavedTexts_[openName_] = std::move(text);
    retryUnsavedLocked();
}

void CatalogueModel::retryUnsavedLocked() {
    for (auto it = unsavedTexts_.begin(); it != unsavedTexts_.end();) {
        // A failed write leaves the old file whole; the text waits here for the next save.
        if (writer_ && writer_(it->first, it->second)) it = unsavedTexts_.erase(it);
        else ++it;
    }
}

}  // namespace catalogue
