/*
 * Treats each change to the catalogue as a value of the Edit variant that can be inverted,
 * checked, applied, described and sized. inverse builds the edit that takes another back;
 * appliesTo checks that the model is still in the state an edit expects, and applyTo changes the
 * model only after that check passes, with every model call of one edit made while one
 * CatalogueModel::Batch lives. itemsGone and itemsCome list the launch items an edit takes out or
 * brings in, describe gives the text a toast shows, and sizeOf estimates the memory an edit holds.
 */
#include "catalogue/edits.h"

#include <algorithm>
#include <type_traits>

#include "catalogue/catalogue_model.h"
#include "platform/text_rules.h"

namespace catalogue::edits {

namespace {

// Overloaded joins several lambdas into one visitor, so std::visit calls the one whose parameter
// matches the alternative held; the guide below lets a braced list of lambdas deduce its types.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

ReorderItems inverseOf(const ReorderItems& e) {
    // Before: the category's m items, then `added`; after: those at `kept`. Back: the removed ones
    // are added after the kept ones, everything goes to its old place, and `added` goes again.
    const std::size_t all = e.kept.size() + e.removed.size();
    // Trace: items A,B,C with kept {2,0}, removed {1} leave C,A; placeNow becomes {1,2,0}, so the
    // inverse appends B and keeps {1,2,0} of C,A,B, giving A,B,C again.
    std::vector<std::size_t> placeNow(all, 0);
    for (std::size_t i = 0; i < e.kept.size(); ++i) placeNow[e.kept[i]] = i;
    for (std::size_t t = 0; t < e.removed.size(); ++t) placeNow[e.removed[t]] = e.kept.size() + t;
    // before is the category's count before the edit; std::min keeps the subtraction from wrapping
    // when added is longer than the positions recorded.
    const std::size_t before = all - std::min(all, e.added.size());
    ReorderItems back;
    back.category = e.category;
    back.added = e.removedItems;
    // Positions of the old items are kept by the inverse, those of the added ones are removed:
    // with A, added X, kept {1,0}, the result is X,A, and the inverse keeps {1} and removes {0}
    // (X).
    back.kept.assign(placeNow.begin(), placeNow.begin() + static_cast<std::ptrdiff_t>(before));
    back.removed.assign(placeNow.begin() + static_cast<std::ptrdiff_t>(before), placeNow.end());
    back.removedItems = e.added;
    return back;
}

// kept and removed together must name the positions of the category's items followed by added, as
// namesEachOnce judges, and each removed position must still hold the item recorded for it.
bool reorderApplies(const CatalogueModel& model, const ReorderItems& e) {
    const int category = model.findCategory(e.category);
    if (category == 0) return false;
    const std::vector<LaunchItem>& items = model.itemsOf(category);
    std::vector<std::size_t> all = e.kept;
    all.insert(all.end(), e.removed.begin(), e.removed.end());
    if (!namesEachOnce(all, items.size() + e.added.size()) || e.removedItems.size() != e.removed.size()) return false;
    for (std::size_t t = 0; t < e.removed.size(); ++t) {
        const std::size_t p = e.removed[t];
        // A position past the category's items points into added, in the order applyTo appends
        // them.
        const LaunchItem& there = p < items.size() ? items[p] : e.added[p - items.size()];
        if (!(there == e.removedItems[t])) return false;
    }
    return true;
}

// A category is removed only when the one at that place has exactly that name and those items, so
// a category changed since the edit was recorded is left alone.
bool categoryHolds(const CatalogueModel& model, int at, const std::string& name, const std::vector<LaunchItem>& items) {
    return at >= 1 && at <= static_cast<int>(model.categoryCount()) && model.categoryNames()[static_cast<std::size_t>(at - 1)] == name &&
           model.itemsOf(at) == items;
}

// An estimate: the item struct plus the lengths of its four strings, not their capacities.
void addSizes(const std::vector<LaunchItem>& items, std::size_t& total) {
    for (const LaunchItem& i : items) total += sizeof(LaunchItem) + i.name.size() + i.target.size() + i.arguments.size() + i.icon.size();
}

// A name as the toast shows it: whole characters, at most about 30 bytes.
std::string shown(std::string_view name) {
    // Names of up to 30 bytes are shown whole; with two-byte characters a 40-byte name keeps its
    // first 15 characters (30 bytes), since the 16th would end at byte 32, and gains "...".
    constexpr std::size_t kLimit = 30;
    if (name.size() <= kLimit) return std::string(name);
    std::size_t kept = 0;
    while (kept < name.size()) {
        const std::size_t next = kept + platform::text::characterLength(name, kept);
        if (next > kLimit) break;
        kept = next;
    }
    return std::string(name.substr(0, kept)) + "...";
}

std::string quoted(std::string_view name) { return "「" + shown(name) + "」"; }

}  // namespace

// Each item or category insertion and removal turns into the other with the same fields, and every
// rename and setting change swaps its from and to.
Edit inverse(const Edit& edit) {
    return std::visit(Overloaded{
                          [](const InsertItem& e) -> Edit { return RemoveItem{e.category, e.at, e.item}; },
                          [](const RemoveItem& e) -> Edit { return InsertItem{e.category, e.at, e.item}; },
                          [](const RenameItem& e) -> Edit { return RenameItem{e.category, e.at, e.to, e.from}; },
                          [](const ReorderItems& e) -> Edit { return inverseOf(e); },
                          [](const InsertCategory& e) -> Edit { return RemoveCategory{e.at, e.name, e.items}; },
                          [](const RemoveCategory& e) -> Edit { return InsertCategory{e.at, e.name, e.items}; },
                          [](const RenameCategory& e) -> Edit { return RenameCategory{e.to, e.from}; },
                          [](const ReorderCategories& e) -> Edit {
                              // order[i] names the old place of what now stands at i, so the
                              // inverse maps back: {2,0,1} gives {1,2,0}.
                              ReorderCategories back;
                              back.order.assign(e.order.size(), 0);
                              for (std::size_t i = 0; i < e.order.size(); ++i)
                                  if (e.order[i] < back.order.size()) back.order[e.order[i]] = i;
                              return back;
                          },
                          [](const ChangeSetting& e) -> Edit { return ChangeSetting{e.section, e.key, e.to, e.from}; },
                          [](const RewriteIcon& e) -> Edit { return RewriteIcon{e.icon, e.item, e.to, e.from}; },
                      },
                      edit);
}

bool appliesTo(const CatalogueModel& model, const Edit& edit) {
    return std::visit(Overloaded{
                          [&](const InsertItem& e) {
                              // An insertion may land one past the last item, which appends.
                              const int c = model.findCategory(e.category);
                              return c != 0 && e.at >= 1 && e.at <= static_cast<int>(model.itemsOf(c).size()) + 1;
                          },
                          [&](const RemoveItem& e) {
                              const LaunchItem* there = model.item(ItemRef{model.findCategory(e.category), e.at});
                              return there && *there == e.item;
                          },
                          [&](const RenameItem& e) {
                              const LaunchItem* there = model.item(ItemRef{model.findCategory(e.category), e.at});
                              return there && there->name == e.from;
                          },
                          [&](const ReorderItems& e) { return reorderApplies(model, e); },
                          [&](const InsertCategory& e) {
                              return !e.name.empty() && model.findCategory(e.name) == 0 && e.at >= 1 &&
                                     e.at <= static_cast<int>(model.categoryCount()) + 1;
                          },
                          [&](const RemoveCategory& e) { return categoryHolds(model, e.at, e.name, e.items); },
                          [&](const RenameCategory& e) {
                              // to == from is let through, so a rename to the same name applies
                              // even though that name exists.
                              return model.findCategory(e.from) != 0 && !e.to.empty() && (e.to == e.from || model.findCategory(e.to) == 0);
                          },
                          [&](const ReorderCategories& e) { return namesEachOnce(e.order, model.categoryCount()); },
                          [](const ChangeSetting&) { return true; },
                          [](const RewriteIcon&) { return true; },
                      },
                      edit);
}

bool applyTo(CatalogueModel& model, const Edit& edit) {
    if (!appliesTo(model, edit)) return false;
    // The batch is made before the visit and lives until the edit's model calls are all done.
    CatalogueModel::Batch batch(model);
    return std::visit(Overloaded{
                          [&](const InsertItem& e) { return model.insertItem(ItemRef{model.findCategory(e.category), e.at}, e.item); },
                          [&](const RemoveItem& e) { return model.removeItem(ItemRef{model.findCategory(e.category), e.at}).has_value(); },
                          [&](const RenameItem& e) { return model.renameItem(ItemRef{model.findCategory(e.category), e.at}, e.to); },
                          [&](const ReorderItems& e) {
                              const int c = model.findCategory(e.category);
                              // The added items are appended one by one before the reorder, so the
                              // positions reorderApplies checked are the ones reorderItems sees.
                              for (const LaunchItem& i : e.added)
                                  model.insertItem(ItemRef{c, static_cast<int>(model.itemsOf(c).size()) + 1}, i);
                              // ChangeSetting and RewriteIcon leave the model untouched and report
                              // success.
                              return model.reorderItems(c, e.kept, e.removed);
                          },
                          [&](const InsertCategory& e) { return model.insertCategory(e.at, e.name, e.items); },
                          [&](const RemoveCategory& e) { return model.removeCategory(e.at).has_value(); },
                          [&](const RenameCategory& e) { return model.renameCategory(model.findCategory(e.from), e.to); },
                          [&](const ReorderCategories& e) { return model.reorderCategories(e.order); },
                          [](const ChangeSetting&) { return true; },
                          [](const RewriteIcon&) { return true; },
                      },
                      edit);
}

// itemsGone of an edit equals itemsCome of its inverse: a reorder's inverse brings back its
// removedItems as added.
std::vector<LaunchItem> itemsGone(const Edit& edit) {
    if (const auto* e = std::get_if<RemoveItem>(&edit)) return {e->item};
    if (const auto* e = std::get_if<ReorderItems>(&edit)) return e->removedItems;
    if (const auto* e = std::get_if<RemoveCategory>(&edit)) return e->items;
    return {};
}

std::vector<LaunchItem> itemsCome(const Edit& edit) {
    if (const auto* e = std::get_if<InsertItem>(&edit)) return {e->item};
    if (const auto* e = std::get_if<ReorderItems>(&edit)) return e->added;
    if (const auto* e = std::get_if<InsertCategory>(&edit)) return e->items;
    return {};
}

// The text names what the edit does, with names cut by shown and set in corner brackets.
std::string describe(const Edit& edit) {
    return std::visit(Overloaded{
                          [](const InsertItem& e) { return "添加" + quoted(e.item.name); },
                          [](const RemoveItem& e) { return "删除" + quoted(e.item.name); },
                          [](const RenameItem& e) { return "更名" + quoted(e.from) + "为" + quoted(e.to); },
                          [](const ReorderItems& e) {
                              // The plain form says what the editor did; the other one takes it back.
                              const std::size_t gone = e.added.empty() ? e.removed.size() : e.added.size();
                              // For a reorder the editor made, added is empty and the count is the
                              // removed items; for its inverse the count is its added items, the
                              // same items, so both say the same number.
                              std::string what = "项目排序" + quoted(e.category);
                              if (gone > 0) what += "（删除 " + std::to_string(gone) + " 项）";
                              return what;
                          },
                          [](const InsertCategory& e) { return "新建类别" + quoted(e.name); },
                          [](const RemoveCategory& e) { return "删除类别" + quoted(e.name); },
                          [](const RenameCategory& e) { return "类别更名" + quoted(e.from) + "为" + quoted(e.to); },
                          [](const ReorderCategories&) { return std::string("类别排序"); },
                          [](const ChangeSetting& e) { return "设置" + e.key + quoted(e.to); },
                          [](const RewriteIcon& e) { return "更换图标" + quoted(e.item); },
                      },
                      edit);
}

std::size_t sizeOf(const Edit& edit) {
    // The variant's own size, to which each case adds the bytes its strings, items and index lists
    // hold.
    std::size_t total = sizeof(Edit);
    std::visit(Overloaded{
                   [&](const InsertItem& e) { addSizes({e.item}, total); total += e.category.size(); },
                   [&](const RemoveItem& e) { addSizes({e.item}, total); total += e.category.size(); },
                   [&](const RenameItem& e) { total += e.category.size() + e.from.size() + e.to.size(); },
                   [&](const ReorderItems& e) {
                       addSizes(e.added, total);
                       addSizes(e.removedItems, total);
                       // Each index of kept and removed counts as one std::size_t.
                       total += e.category.size() + (e.kept.size() + e.removed.size()) * sizeof(std::size_t);
                   },
                   [&](const InsertCategory& e) { addSizes(e.items, total); total += e.name.size(); },
                   [&](const RemoveCategory& e) { addSizes(e.items, total); total += e.name.size(); },
                   [&](const RenameCategory& e) { total += e.from.size() + e.to.size(); },
                   [&](const ReorderCategories& e) { total += e.order.size() * sizeof(std::size_t); },
                   [&](const ChangeSetting& e) { total += e.section.size() + e.key.size() + e.from.size() + e.to.size(); },
                   [&](const RewriteIcon& e) { total += e.icon.size() + e.item.size() + e.from.size() + e.to.size(); },
               },
               edit);
    return total;
}

}  // namespace catalogue::edits
