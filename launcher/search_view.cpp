#include "launcher/search_view.h"

#include <algorithm>

#include "launcher/keyboard_rules.h"

namespace launcher {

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

std::vector<search::Row> SearchView::indexRows() const {
    const catalogue::CatalogueModel& c = catalogue_;
    std::vector<search::Row> rows;
    for (int category = 1; category <= static_cast<int>(c.categoryCount()); ++category) {
        const std::vector<catalogue::LaunchItem>& items = c.itemsOf(category);
        for (std::size_t i = 0; i < items.size(); ++i)
            rows.push_back({category, static_cast<int>(i) + 1, items[i].name, items[i].target, weight_ ? weight_(items[i]) : 0});
    }
    return rows;
}

void SearchView::prepareIndex() {
    const auto revision = currentRevision();
    if (builtRevision_ == revision) return;
    if (building_.valid()) {
        if (buildingRevision_ == revision) return;
        // One build at a time: a newer one is asked for again once this one is done.
        if (building_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            prepareSoon();
            return;
        }
    }
    // The rows are copies, made here on the window thread: the build reads nothing of the catalogue.
    buildingRevision_ = revision;
    building_ = std::async(std::launch::async, [rows = indexRows()]() mutable { return search::SearchIndex(std::move(rows)); });
}

void SearchView::rebuildIndex() {
    const auto revision = currentRevision();
    if (building_.valid() && buildingRevision_ == revision) {
        index_ = building_.get();  // waits for a build still running
    } else {
        building_ = {};  // an older build, waited for; what it makes is not needed
        index_ = search::SearchIndex(indexRows());
    }
    builtRevision_ = revision;
    searched_ = false;
}

const std::vector<std::string>& SearchView::tileNames() {
    if (check_) {
        // Building the index costs more than a keystroke should: only a change of what it
        // indexes builds it again, not another category opened.
        if (builtRevision_ != currentRevision()) rebuildIndex();
        check_ = false;
    }
    if (!searched_) {
        hits_ = index_.find(query_);
        names_.clear();
        names_.reserve(hits_.size());
        for (const search::Hit& h : hits_) names_.push_back(itemOf(h).name);
        searched_ = true;
    }
    return names_;
}

std::pair<unsigned long long, unsigned long long> SearchView::currentRevision() const {
    return {catalogue_.contentRevision(), weightRevision_ ? weightRevision_() : 0};
}

std::string SearchView::tileIcon(std::size_t index) const {
    return index < hits_.size() ? itemOf(hits_[index]).icon : std::string();
}

std::string SearchView::labelText(std::size_t shown) const {
    return keyboard::searchLabel(query_, hits_.size() - std::min(shown, hits_.size()));
}

const catalogue::LaunchItem& SearchView::itemOf(const search::Hit& hit) const {
    static const catalogue::LaunchItem none;
    const catalogue::LaunchItem* item = catalogue_.item(catalogue::ItemRef{hit.category, hit.item});
    return item ? *item : none;
}

std::optional<TileItem> SearchView::itemAt(int tile) const {
    if (tile < 1) return std::nullopt;
    catalogue::ItemRef at{catalogue_.openIndex(), tile};
    if (active()) {
        const std::size_t t = static_cast<std::size_t>(tile - 1);
        if (t >= hits_.size()) return std::nullopt;
        at = {hits_[t].category, hits_[t].item};
    }
    const catalogue::LaunchItem* item = catalogue_.item(at);
    if (!item) return std::nullopt;
    return TileItem{at, *item};
}

}  // namespace launcher
