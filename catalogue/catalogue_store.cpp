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

using category_format::Record;

namespace {
constexpr const char* kFirstCategory = "新项目";
constexpr std::chrono::milliseconds kSaveDelay{500};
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

std::string Catalogue::checkCategoryFile(const std::string& path, std::unordered_map<std::string, std::string>& iconBytes) {
    std::string text = platform::files::readFileOrEmpty(path);
    std::vector<Record> records = category_format::parseCategoryText(text);
    bool changed = false;
    for (Record& r : records) {
        if (!r.icon.empty()) {
            // Reading the file is the existence test: one call instead of a search and a read.
            if (iconBytes.count(r.icon) != 0) continue;
            auto bytes = platform::files::readWholeFile(dataDirectory_ + r.icon);
            if (bytes || platform::files::entryExists(dataDirectory_ + r.icon)) {
                iconBytes.emplace(r.icon, bytes.value_or(std::string()));
                continue;
            }
        }
        // The new icon is not cached now: its item shows no picture until the next load.
        r.icon = makeIcon_(category_format::expandRunDir(r.target, runDirectory_)).iconName;
        changed = true;
    }
    if (changed) {
        // When the rewrite fails the file keeps its old text, and so does the catalogue.
        std::string rewritten = category_format::formatCategoryText(records);
        if (platform::files::writeFileAtomically(path, rewritten)) text = std::move(rewritten);
    }
    return text;
}

void Catalogue::load() {
    CatalogueModel::Batch batch(model_);
    model_.flush();
    const std::string stored = settings_.readSetting(kCategorySection, kOrderKey);
    const std::string last = settings_.readSetting(kCategorySection, kLastOpenKey);
    const std::vector<std::string> listed = platform::text::splitAt(stored, category_format::kOrderSeparator);

    // The new lists are built aside and put in place at once, so no command and no save ever
    // sees them half built.
    std::vector<std::string> names, texts;
    std::unordered_map<std::string, std::string> iconBytes;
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
        texts.push_back(unsaved ? std::move(*unsaved) : checkCategoryFile(path, iconBytes));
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
    model_.replaceAll(std::move(names), std::move(texts), std::move(iconBytes));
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
    open(last);
}

void Catalogue::openClicked(int index) {
    if (model_.open(index)) settings_.writeSetting(kCategorySection, kLastOpenKey, model_.openName());
}

void Catalogue::open(const std::string& name) {
    if (const int index = model_.findCategory(name)) model_.open(index);
}

void Catalogue::openInMemory(int index) {
    if (!model_.open(index)) model_.close();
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
    if (!platform::files::renameFile(categoryPath(old), categoryPath(name))) return false;  // nothing changes
    model_.renameCategory(index, name);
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
    const std::string name = model_.categoryNames()[static_cast<std::size_t>(index - 1)];
    for (const Record& r : category_format::parseCategoryText(model_.categoryText(index))) deleteOwnIconFile(r.icon);
    platform::files::deleteFile(categoryPath(name));
    model_.removeCategory(index);
    writeCategoryOrder();
    load();
}

void Catalogue::reorderCategories(const std::vector<std::size_t>& order) {
    model_.reorderCategories(order);
    writeCategoryOrder();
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
    // The new tile shows its picture at once.
    item.iconBytes = model_.holdsIconBytes(item.icon) ? model_.iconBytes(item.icon) : platform::files::readFileOrEmpty(dataDirectory_ + item.icon);
    return item;
}

bool Catalogue::addItem(LaunchItem item) {
    model_.holdIconBytes(item.icon, item.iconBytes);
    return model_.addItem(std::move(item));
}

void Catalogue::removeItem(int tile) {
    const LaunchItem* item = model_.item(tile);
    if (!item) return;
    deleteOwnIconFile(item->icon);
    model_.removeItem(tile);
}

void Catalogue::reorderItems(const std::vector<std::size_t>& kept, const std::vector<std::size_t>& removed,
                             const std::vector<std::string>& iconFilesToDelete) {
    if (!model_.reorderItems(kept, removed)) return;
    for (const std::string& icon : iconFilesToDelete) deleteOwnIconFile(icon);
}

void Catalogue::refreshIconBytes(const std::string& icon) {
    if (model_.holdsIconBytes(icon)) model_.refreshIconBytes(icon, platform::files::readFileOrEmpty(dataDirectory_ + icon));
}

void Catalogue::deleteOwnIconFile(const std::string& icon) {
    // Icon fields come from files a person can edit: only a plain icon file name of the data
    // folder is ever deleted through one.
    if (isOwnIconFile(icon) && platform::files::isFile(dataDirectory_ + icon)) platform::files::deleteFile(dataDirectory_ + icon);
}

}  // namespace catalogue
