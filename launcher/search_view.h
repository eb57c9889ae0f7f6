// Find as you type on the main window: while the typed query is not empty, the tile area shows
// the items of every category that match it, best first, laid out like the tiles of a category
// and labelled "搜索：" + the query. Searching changes nothing in the catalogue: the open
// category stays open (and stored) underneath and shows again when the query is cleared.
#pragma once
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue_model.h"
#include "launcher/search_match.h"
#include "launcher/tile_layout.h"
#include "platform/delayed_action.h"

namespace launcher {

// The item a tile shows: where it is, and its fields.
struct TileItem {
    catalogue::ItemRef at;
    catalogue::LaunchItem item;
};

class SearchView : public TileSource {
public:
    SearchView(const catalogue::CatalogueModel& catalogue, TileLayout& layout) : catalogue_(catalogue), layout_(layout) {}
    SearchView(const SearchView&) = delete;
    SearchView& operator=(const SearchView&) = delete;

    bool active() const { return !query_.empty(); }
    const std::string& query() const { return query_; }
    // Lays the tiles out for this query (GBK): its results, or the open category's tiles again
    // when it is empty. A new search first makes sure that it sees the catalogue as it is.
    void setQuery(std::string query);
    // Forgets the query without laying out, for a caller that lays the tiles out itself next.
    void forgetQuery();
    // The items may have changed: the next layout of the results looks, and searches them
    // again when they did.
    void catalogueChanged() {
        check_ = true;
        prepareSoon();
    }
    // Builds the index for the catalogue as it will then be, a moment from now and on a pool
    // thread, so that the next first keystroke finds it ready: with a large catalogue building
    // it takes longer than a keystroke should. A small one is built by its first keystroke, in
    // a few milliseconds, and holds no memory until someone types.
    void prepareSoon() {
        if (catalogue_.itemCount() >= kPreparedFrom) prepareLater_.schedule(std::chrono::milliseconds(800));
    }
    // How much each item is used, which orders the results of one rank, and its revision: a
    // new revision is searched again like a changed catalogue.
    using Weight = std::function<double(const catalogue::LaunchItem&)>;
    void setWeight(Weight weight, std::function<unsigned long long()> revision) {
        weight_ = std::move(weight);
        weightRevision_ = std::move(revision);
        check_ = true;
    }

    // The item shown by a one-based tile of what the tile area shows now (a result, or a tile
    // of the open category); none for a tile number that shows nothing.
    std::optional<TileItem> itemAt(int tile) const;
    std::size_t resultCount() const { return hits_.size(); }

    // TileSource: the results' names and icons, and the label.
    const std::vector<std::string>& tileNames() override;
    std::string tileIcon(std::size_t index) const override;
    std::string labelText(std::size_t shown) const override;

private:
    // About 40 ms of building (the search bench builds 10,000 items in that).
    static constexpr std::size_t kPreparedFrom = 10000;

    void rebuildIndex();
    void prepareIndex();
    std::vector<search::Row> indexRows() const;
    // The item a result names; an empty one should the catalogue have changed under the results.
    const catalogue::LaunchItem& itemOf(const search::Hit& hit) const;

    const catalogue::CatalogueModel& catalogue_;
    TileLayout& layout_;
    std::string query_;
    bool check_ = true;
    search::SearchIndex index_;
    // The catalogue's content revision and the weights' revision the index was built at: the
    // index, and the results, name items where they were then.
    std::optional<std::pair<unsigned long long, unsigned long long>> builtRevision_;
    std::pair<unsigned long long, unsigned long long> currentRevision() const;
    Weight weight_;
    std::function<unsigned long long()> weightRevision_;
    // The index being built in the background, and the revisions it is built at.
    std::future<search::SearchIndex> building_;
    std::pair<unsigned long long, unsigned long long> buildingRevision_;
    platform::DelayedAction prepareLater_{[this] { prepareIndex(); }};
    bool searched_ = false;  // hits_ answer the query with the current index
    std::vector<search::Hit> hits_;
    std::vector<std::string> names_;
};

}  // namespace launcher
