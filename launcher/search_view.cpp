#include "launcher/search_view.h"

#include <algorithm>

#include "catalogue/catalogue.h"
#include "launcher/keyboard_rules.h"

using category_format::Record;

namespace {

bool sameRecords(const std::vector<Record>& a, const std::vector<Record>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Record& x, const Record& y) {
        return x.name == y.name && x.target == y.target && x.arguments == y.arguments && x.icon == y.icon;
    });
}

// The open category's lists hold changes that its text gets only with the next save.
std::vector<Record> openItems(const ItemLists& items) {
    std::vector<Record> records;
    records.reserve(items.count());
    for (std::size_t i = 0; i < items.count(); ++i)
        records.push_back({items.names[i], items.targets[i], items.arguments[i], items.icons[i]});
    return records;
}

}  // namespace

void SearchView::setQuery(std::string query) {
    if (query == query_) return;
    // A new search makes sure that it sees the catalogue as it is now.
    if (query_.empty()) check_ = true;
    query_ = std::move(query);
    searched_ = false;
    if (query_.empty()) hits_.clear();
    layout_.showInstead(active() ? this : nullptr);
    layout_.layoutTiles();
}

void SearchView::forgetQuery() {
    query_.clear();
    hits_.clear();
    searched_ = false;
    layout_.showInstead(nullptr);
}

bool SearchView::indexCurrent() const {
    // Building the index costs more than a keystroke should: comparing the texts it was built
    // from costs far less, so only a change builds it again. The open category's text is never
    // read: the save worker may be writing it; its lists are what counts.
    const Catalogue& c = catalogue_;
    if (builtNames_ != c.categoryNames || c.categoryTexts.size() != records_.size()) return false;
    for (std::size_t k = 0; k < records_.size(); ++k) {
        const int category = static_cast<int>(k) + 1;
        if (category == c.openCategoryIndex) {
            if (!sameRecords(records_[k], openItems(c.items))) return false;
        } else if (category == builtOpen_) {
            // Read from the lists while it was open; its text may have caught up since.
            if (!sameRecords(records_[k], category_format::parseCategoryText(c.categoryTexts[k]))) return false;
        } else if (builtTexts_[k] != c.categoryTexts[k]) {
            return false;
        }
    }
    return true;
}

void SearchView::rebuildIndex() {
    const Catalogue& c = catalogue_;
    records_.assign(c.categoryTexts.size(), {});
    builtTexts_.assign(c.categoryTexts.size(), {});
    std::vector<search::Row> rows;
    for (std::size_t k = 0; k < records_.size(); ++k) {
        const int category = static_cast<int>(k) + 1;
        // The open category's text is left alone: the save worker writes it, and its lists count.
        if (category == c.openCategoryIndex) {
            records_[k] = openItems(c.items);
        } else {
            builtTexts_[k] = c.categoryTexts[k];
            records_[k] = category_format::parseCategoryText(builtTexts_[k]);
        }
        for (std::size_t i = 0; i < records_[k].size(); ++i)
            rows.push_back({category, static_cast<int>(i) + 1, records_[k][i].name, records_[k][i].target});
    }
    index_ = search::SearchIndex(std::move(rows));
    builtNames_ = c.categoryNames;
    builtOpen_ = c.openCategoryIndex;
    searched_ = false;
}

const std::vector<std::string>& SearchView::tileNames() {
    if (check_) {
        if (!indexCurrent()) rebuildIndex();
        check_ = false;
    }
    if (!searched_) {
        hits_ = index_.find(query_);
        names_.clear();
        names_.reserve(hits_.size());
        for (const search::Hit& h : hits_) names_.push_back(recordOf(h).name);
        searched_ = true;
    }
    return names_;
}

std::string SearchView::tileImage(std::size_t index) const {
    return index < hits_.size() ? catalogue_.lookupIconImage(recordOf(hits_[index]).icon) : std::string();
}

std::string SearchView::labelText(std::size_t shown) const {
    return keyboard::searchLabel(query_, hits_.size() - std::min(shown, hits_.size()));
}

std::optional<TileItem> SearchView::itemAt(int tile) const {
    if (tile < 1) return std::nullopt;
    const std::size_t t = static_cast<std::size_t>(tile - 1);
    if (active()) {
        if (t >= hits_.size()) return std::nullopt;
        const search::Hit& h = hits_[t];
        return TileItem{h.category, h.item, recordOf(h)};
    }
    const ItemLists& items = catalogue_.items;
    if (!items.hasTile(tile)) return std::nullopt;
    return TileItem{catalogue_.openCategoryIndex, tile, {items.names[t], items.targets[t], items.arguments[t], items.icons[t]}};
}
