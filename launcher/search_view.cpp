#include "launcher/search_view.h"

#include <algorithm>

#include "catalogue/catalogue.h"
#include "launcher/keyboard_rules.h"

void SearchView::setQuery(std::string query) {
    if (query == query_) return;
    // Cheap beside a keystroke's layout, and nothing can have slipped past unnoticed.
    if (query_.empty()) stale_ = true;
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

void SearchView::rebuildIndex() {
    const Catalogue& c = catalogue_;
    records_.assign(c.categoryNames.size(), {});
    std::vector<search::Row> rows;
    for (std::size_t k = 0; k < records_.size(); ++k) {
        std::vector<category_format::Record>& records = records_[k];
        const int category = static_cast<int>(k) + 1;
        if (category == c.openCategoryIndex) {
            // The open category's lists hold changes that its text gets only with the next save.
            const ItemLists& items = c.items;
            for (std::size_t i = 0; i < items.count(); ++i)
                records.push_back({items.names[i], items.targets[i], items.arguments[i], items.icons[i]});
        } else if (k < c.categoryTexts.size()) {
            records = category_format::parseCategoryText(c.categoryTexts[k]);
        }
        for (std::size_t i = 0; i < records.size(); ++i)
            rows.push_back({category, static_cast<int>(i) + 1, records[i].name, records[i].target});
    }
    index_ = search::SearchIndex(std::move(rows));
    stale_ = false;
    searched_ = false;
}

const std::vector<std::string>& SearchView::tileNames() {
    if (stale_) rebuildIndex();
    if (!searched_) {
        hits_ = index_.find(query_);
        names_.clear();
        names_.reserve(hits_.size());
        for (const search::Hit& h : hits_)
            names_.push_back(recordOf(h).name);
        searched_ = true;
    }
    return names_;
}

std::string SearchView::tileImage(std::size_t index) const {
    if (index >= hits_.size()) return {};
    const search::Hit& h = hits_[index];
    return catalogue_.lookupIconImage(recordOf(h).icon);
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
