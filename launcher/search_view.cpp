#include "launcher/search_view.h"

#include <algorithm>

#include "launcher/keyboard_rules.h"

namespace launcher {

using catalogue::category_format::Record;

namespace {

// The open category's items hold changes that its text gets only with the next save.
std::vector<Record> openItems(const catalogue::CatalogueModel& c) {
    std::vector<Record> records;
    records.reserve(c.items().size());
    for (const catalogue::LaunchItem& i : c.items()) records.push_back({i.name, i.target, i.arguments, i.icon});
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

void SearchView::rebuildIndex() {
    const catalogue::CatalogueModel& c = catalogue_;
    records_.assign(c.categoryCount(), {});
    std::vector<search::Row> rows;
    for (std::size_t k = 0; k < records_.size(); ++k) {
        const int category = static_cast<int>(k) + 1;
        records_[k] = category == c.openIndex() ? openItems(c) : catalogue::category_format::parseCategoryText(c.categoryText(category));
        for (std::size_t i = 0; i < records_[k].size(); ++i)
            rows.push_back({category, static_cast<int>(i) + 1, records_[k][i].name, records_[k][i].target});
    }
    index_ = search::SearchIndex(std::move(rows));
    builtRevision_ = c.revision();
    searched_ = false;
}

const std::vector<std::string>& SearchView::tileNames() {
    if (check_) {
        // Building the index costs more than a keystroke should: only a change builds it again.
        if (builtRevision_ != catalogue_.revision()) rebuildIndex();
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
    return index < hits_.size() ? catalogue_.iconBytes(recordOf(hits_[index]).icon) : std::string();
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
    const catalogue::LaunchItem* i = catalogue_.item(tile);
    if (!i) return std::nullopt;
    return TileItem{catalogue_.openIndex(), tile, {i->name, i->target, i->arguments, i->icon}};
}

}  // namespace launcher
