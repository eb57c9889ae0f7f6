#include "catalogue/catalogue.h"

#include <windows.h>

#include <algorithm>
#include <set>

#include "catalogue/category_format.h"
#include "catalogue/category_names.h"
#include "catalogue/icon_fields.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/save_failures.h"
#include "platform/text_rules.h"

namespace catalogue {

namespace {
constexpr const char* kFirstCategory = "新项目";
constexpr std::chrono::milliseconds kSaveDelay{500};

bool holdsPathSeparator(std::string_view field) {
    return platform::text::findText(field, "\\") != std::string_view::npos || field.find('/') != std::string_view::npos ||
           field.find(':') != std::string_view::npos;
}
}  // namespace

Catalogue::Catalogue(std::string runDirectory, platform::IniFile& settings, IconMaker makeIcon)
    : runDirectory_(std::move(runDirectory)),
      dataDirectory_(runDirectory_ + "\\data\\"),
      settings_(settings),
      makeIcon_(std::move(makeIcon)),
      model_([this](const std::string& name, const std::string& text) { return writeCategoryText(name, text); },
             [this] { saveLater_.schedule(kSaveDelay); }) {}

bool Catalogue::writeCategoryText(const std::string& name, const std::string& text) {
    const std::string path = categoryPath(name);
    if (platform::files::writeFileAtomically(path, text)) {
        platform::save_failures::noteSaved(path);
        return true;
    }
    platform::save_failures::reportFailure(path, GetLastError());
    return false;
}

bool Catalogue::iconFileExists(const std::string& icon, const std::vector<std::string>& iconFiles) const {
    if (icon.empty()) return false;
    // A field that reaches into another folder is looked up there; a plain name is one of the
    // data folder's files, listed once for the whole load.
    if (holdsPathSeparator(icon)) return platform::files::entryExists(dataDirectory_ + icon);
    return std::binary_search(iconFiles.begin(), iconFiles.end(), platform::text::toLowerAscii(icon));
}

std::vector<LaunchItem> Catalogue::readCategoryFile(const std::string& path, const std::vector<std::string>& iconFiles) {
    std::vector<LaunchItem> items = category_format::parseCategoryText(platform::files::readFileOrEmpty(path));
    std::vector<LaunchItem> original;
    for (LaunchItem& item : items) {
        if (iconFileExists(item.icon, iconFiles)) continue;
        if (original.empty()) original = items;
        // The new icon file shows at once: tiles read their pictures from the files.
        item.icon = makeIcon_(category_format::expandRunDir(item.target, runDirectory_)).iconName;
    }
    // When the rewrite fails the file keeps its old text, and so does the catalogue.
    if (!original.empty() && !platform::files::writeFileAtomically(path, category_format::formatCategoryText(items)))
        return original;
    return items;
}

void Catalogue::load() {
    CatalogueModel::Batch batch(model_);
    model_.flush();
    const std::string stored = settings_.readSetting(kCategorySection, kOrderKey);
    const std::string last = settings_.readSetting(kCategorySection, kLastOpenKey);
    const std::vector<std::string> listed = platform::text::splitAt(stored, category_format::kOrderSeparator);

    std::vector<std::string> iconFiles;
    for (const std::string& file : platform::files::listDirectory(dataDirectory_ + "*"))
        iconFiles.push_back(platform::text::toLowerAscii(file));
    std::sort(iconFiles.begin(), iconFiles.end());

    // The new lists are built aside and put in place at once, so no command and no save ever
    // sees them half built.
    std::vector<std::string> names;
    std::vector<std::vector<LaunchItem>> items;
    std::set<std::string> seen;  // letter case aside, as the file system compares names
    std::string newOrder, orderWithoutRefused;
    bool refusedSome = false;
    auto take = [&](const std::string& name) {
        // A name from a hand-edited or foreign settings file is held to the rule for typed
        // names: its file, wherever it points, is never opened, written or deleted.
        if (!category_names::problemWith(name).empty()) return;
        if (!seen.insert(platform::text::toLowerAscii(name)).second) return;
        const std::string path = categoryPath(name);
        if (!platform::files::isFile(path)) return;
        // A text whose save failed is newer than its file.
        std::optional<std::string> unsaved = model_.unsavedTextOf(name);
        items.push_back(unsaved ? category_format::parseCategoryText(*unsaved) : readCategoryFile(path, iconFiles));
        names.push_back(name);
        newOrder += name + category_format::kOrderSeparator;
    };
    for (const std::string& name : listed) {
        if (category_names::problemWith(name).empty()) orderWithoutRefused += name + category_format::kOrderSeparator;
        else refusedSome = true;
        take(name);
    }
    for (const std::string& file : platform::files::listDirectory(dataDirectory_ + "*.tr2")) {
        // Every ".tr2" goes, whatever its letter case.
        std::string name = file;
        for (std::size_t at; (at = platform::text::toLowerAscii(name).find(".tr2")) != std::string::npos;) name.erase(at, 4);
        take(name);
    }
    model_.replaceAll(std::move(names), std::move(items));
    // Refused names stay in the file until the order is written for another reason.
    if (!refusedSome || newOrder != orderWithoutRefused) settings_.writeSetting(kCategorySection, kOrderKey, newOrder);

    if (model_.categoryCount() == 0 && !creatingFirstCategory_) {
        // The creation loads the catalogue again; the flag keeps a folder that cannot be
        // written from sending the two round and round.
        creatingFirstCategory_ = true;
        createCategory(kFirstCategory);
        creatingFirstCategory_ = false;
        return;
    }
    if (const int index = model_.findCategory(last)) model_.open(index);
}

void Catalogue::openCategory(int index) {
    if (model_.open(index)) settings_.writeSettingSoon(kCategorySection, kLastOpenKey, model_.openName());
}

void Catalogue::writeCategoryOrder() {
    std::string order;
    for (const std::string& n : model_.categoryNames()) order += n + category_format::kOrderSeparator;
    settings_.writeSetting(kCategorySection, kOrderKey, order);
}

void Catalogue::createCategory(const std::string& name) {
    CatalogueModel::Batch batch(model_);
    platform::files::createDirectory(runDirectory_ + "\\data");
    const std::string path = categoryPath(name);
    // An existing category file is never emptied.
    if (!platform::files::entryExists(path) && !platform::files::writeFileAtomically(path, "")) return;
    model_.createCategory(name);
    load();
}

bool Catalogue::renameCategory(int index, const std::string& name) {
    if (index < 1 || index > static_cast<int>(model_.categoryCount())) return false;
    CatalogueModel::Batch batch(model_);
    const std::string old = model_.categoryNames()[static_cast<std::size_t>(index - 1)];
    model_.flush();
    {
        // No save in progress may write the old file again once it has its new name.
        auto holding = model_.pendingSaves().holdWrites();
        if (!platform::files::renameFile(categoryPath(old), categoryPath(name))) return false;  // nothing changes
        model_.renameCategory(index, name);
    }
    writeCategoryOrder();
    // The reload reopens the last open category by its stored name, so it follows the rename.
    if (settings_.readSetting(kCategorySection, kLastOpenKey) == old) settings_.writeSetting(kCategorySection, kLastOpenKey, name);
    load();
    return true;
}

void Catalogue::removeCategory(int index) {
    if (index < 1 || index > static_cast<int>(model_.categoryCount())) return;
    CatalogueModel::Batch batch(model_);
    model_.flush();
    std::optional<std::pair<std::string, std::vector<LaunchItem>>> removed;
    {
        auto holding = model_.pendingSaves().holdWrites();
        removed = model_.removeCategory(index);
        platform::files::deleteFile(categoryPath(removed->first));
    }
    deleteIconFiles(model_.iconsNamedByNone(removed->second));
    writeCategoryOrder();
    load();
}

void Catalogue::reorderCategories(const std::vector<std::size_t>& order) {
    if (model_.reorderCategories(order)) writeCategoryOrder();
}

LaunchItem Catalogue::itemFromPath(const std::string& path) {
    const std::string last = platform::text::lastComponent(path);
    const icons::ResolvedIcon icon = makeIcon_(path);
    LaunchItem item;
    // A name taken from a file name cannot be refused, so a separator in it is made harmless.
    item.name = category_format::withoutSeparators(icon.keepFullName ? last : platform::text::stemOf(last));
    item.target = category_format::collapseRunDir(icon.isShortcut ? icon.shortcutTarget : path, runDirectory_);
    item.arguments = icon.shortcutArguments;
    item.icon = icon.iconName;
    return item;
}

void Catalogue::removeItem(ItemRef at) {
    if (std::optional<LaunchItem> removed = model_.removeItem(at)) deleteIconFiles(model_.iconsNamedByNone({*removed}));
}

void Catalogue::reorderItems(int category, const std::vector<std::size_t>& kept, const std::vector<std::size_t>& removed) {
    std::vector<LaunchItem> gone;
    for (std::size_t r : removed)
        if (const LaunchItem* item = model_.item(ItemRef{category, static_cast<int>(r) + 1})) gone.push_back(*item);
    if (model_.reorderItems(category, kept, removed)) deleteIconFiles(model_.iconsNamedByNone(gone));
}

void Catalogue::deleteIconFiles(const std::vector<std::string>& icons) {
    // Icon fields come from files a person can edit: only a plain icon file name of the data
    // folder is ever deleted through one.
    for (const std::string& icon : icons)
        if (isOwnIconFile(icon) && platform::files::isFile(dataDirectory_ + icon)) platform::files::deleteFile(dataDirectory_ + icon);
}

}  // namespace catalogue
