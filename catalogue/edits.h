// The changes a person can undo, as data: each names what it changes and holds what it needs to
// be made again or taken back. A category is named, not counted, so an edit still finds it after
// other categories came or went; items are counted within their category from 1, and every edit
// checks that the catalogue still holds what it expects before it changes anything.
#pragma once
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "catalogue/launch_item.h"

namespace catalogue {
class CatalogueModel;
}

namespace catalogue::edits {

struct InsertItem {
    std::string category;
    int at = 0;
    LaunchItem item;
};
struct RemoveItem {
    std::string category;
    int at = 0;
    LaunchItem item;
};
struct RenameItem {
    std::string category;
    int at = 0;
    std::string from, to;
};
// `added` are put at the end first; then the items at the zero-based places `kept` stay, in that
// order, and those at `removed` go (they are `removedItems`). The item order editor makes the
// plain form (nothing added); taking it back adds the removed items and puts everything back.
struct ReorderItems {
    std::string category;
    std::vector<LaunchItem> added;
    std::vector<std::size_t> kept, removed;
    std::vector<LaunchItem> removedItems;
};
struct InsertCategory {
    int at = 0;
    std::string name;
    std::vector<LaunchItem> items;
};
struct RemoveCategory {
    int at = 0;
    std::string name;
    std::vector<LaunchItem> items;
};
struct RenameCategory {
    std::string from, to;
};
struct ReorderCategories {
    std::vector<std::size_t> order;  // the zero-based places of the categories, in their new order
};
// A value the tray menu sets: one of the settings file, or with an empty section one the program
// keeps only while it runs (the font face).
struct ChangeSetting {
    std::string section, key, from, to;
};
// An icon file's bytes replaced under the same name (the icon commands).
struct RewriteIcon {
    std::string icon, item;  // the icon file's name, and the name of the item it was changed for
    std::string from, to;
};

using Edit = std::variant<InsertItem, RemoveItem, RenameItem, ReorderItems, InsertCategory, RemoveCategory, RenameCategory,
                          ReorderCategories, ChangeSetting, RewriteIcon>;

// The edit that takes this one back.
Edit inverse(const Edit& edit);

// Whether the model holds what the edit expects (the items it removes, the place it inserts at,
// a free name). Settings and icon files are not the model's: always true.
bool appliesTo(const CatalogueModel& model, const Edit& edit);
// Makes the model's part of the edit, as one change told once; false, and nothing changes,
// when it does not apply.
bool applyTo(CatalogueModel& model, const Edit& edit);

// The items the edit takes out of the catalogue, and those it brings in.
std::vector<LaunchItem> itemsGone(const Edit& edit);
std::vector<LaunchItem> itemsCome(const Edit& edit);

// What the edit did, for the toast: "删除「记事本」". Long names are cut.
std::string describe(const Edit& edit);

// About the bytes it holds, for the history's bound.
std::size_t sizeOf(const Edit& edit);

// The font face's key in a ChangeSetting: the face is not stored, so it has no key of the
// settings file.
inline constexpr const char* kFaceKey = "字体";

}  // namespace catalogue::edits
