#include <algorithm>
#include <set>

#include "catalogue/catalogue.h"
#include "catalogue/category_format.h"
#include "catalogue/category_names.h"
#include "icons/picture_control.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/save_failures.h"
#include "platform/text_rules.h"

using category_format::Record;

namespace {
constexpr const char* kFirstCategory = "新项目";
constexpr std::chrono::milliseconds kSaveDelay{500};
}  // namespace

void ItemLists::clear() {
    names.clear(); targets.clear(); arguments.clear(); icons.clear(); iconImages.clear();
}

void ItemLists::append(std::string name, std::string target, std::string args, std::string icon, std::string image) {
    names.push_back(std::move(name));
    targets.push_back(std::move(target));
    arguments.push_back(std::move(args));
    icons.push_back(std::move(icon));
    iconImages.push_back(std::move(image));
}

void ItemLists::erase(std::size_t i) {
    if (i >= count()) return;
    names.erase(names.begin() + i);
    targets.erase(targets.begin() + i);
    arguments.erase(arguments.begin() + i);
    icons.erase(icons.begin() + i);
    if (i < iconImages.size()) iconImages.erase(iconImages.begin() + i);
}

std::string IconImageCache::lookup(const std::string& name) const {
    auto it = bytes_.find(name);
    return it == bytes_.end() ? std::string() : it->second;
}

bool IconImageCache::replace(const std::string& name, std::string bytes) {
    auto it = bytes_.find(name);
    if (it == bytes_.end()) return false;
    it->second = std::move(bytes);
    return true;
}

Catalogue::Catalogue(std::string runDirectory, IniFile& settings, IconMaker makeIcon)
    : runDirectory_(std::move(runDirectory)),
      dataDirectory_(runDirectory_ + "\\data\\"),
      settings_(settings),
      makeIcon_(std::move(makeIcon)) {}

void Catalogue::cacheIconImage(const std::string& icon) {
    if (iconImageCache.contains(icon)) return;
    iconImageCache.add(icon, files::readFileOrEmpty(dataDirectory_ + icon));
}

std::string Catalogue::checkCategoryFile(const std::string& path) {
    std::string text = files::readFileOrEmpty(path);
    std::vector<Record> records = category_format::parseCategoryText(text);
    bool changed = false;
    for (Record& r : records) {
        if (!r.icon.empty()) {
            // Reading the file is the existence test: one call instead of a search and a read.
            if (iconImageCache.contains(r.icon)) continue;
            auto bytes = files::readWholeFile(dataDirectory_ + r.icon);
            if (bytes || files::entryExists(dataDirectory_ + r.icon)) {
                iconImageCache.add(r.icon, bytes.value_or(std::string()));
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
        if (files::writeFileAtomically(path, rewritten)) text = std::move(rewritten);
    }
    return text;
}

void Catalogue::loadCatalogue() {
    flushPendingSave();
    const std::string stored = settings_.readSetting(kCategorySection, kOrderKey);
    const std::string last = settings_.readSetting(kCategorySection, kLastOpenKey);
    const std::vector<std::string> listed = text::splitAt(stored, category_format::kOrderSeparator);

    // The new lists are built aside and put in place at once, so no command and no save ever
    // sees them half built.
    std::vector<std::string> names, texts;
    std::set<std::string> seen;  // letter case aside, as the file system compares names
    std::string newOrder, orderWithoutRefused;
    bool refusedSome = false;
    iconImageCache.clear();  // only the window thread touches the cache
    picture::dropDecodedPictures();
    auto take = [&](const std::string& name) {
        // A name from a hand-edited or foreign settings file is held to the rule for typed
        // names: its file, wherever it points, is never opened, written or deleted.
        if (!category_names::problemWith(name).empty()) return;
        if (!seen.insert(text::toLowerAscii(name)).second) return;
        const std::string path = categoryPath(name);
        if (!files::isFile(path)) return;
        // A text whose save failed is newer than its file.
        std::optional<std::string> unsaved = unsavedTextOf(name);
        texts.push_back(unsaved ? std::move(*unsaved) : checkCategoryFile(path));
        names.push_back(name);
        newOrder += name + category_format::kOrderSeparator;
    };
    for (const std::string& name : listed) {
        if (category_names::problemWith(name).empty()) orderWithoutRefused += name + category_format::kOrderSeparator;
        else refusedSome = true;
        take(name);
    }
    for (const std::string& file : files::listDirectory(dataDirectory_ + "*.tr2")) {
        // Every ".tr2" goes, whatever its letter case.
        std::string name = file;
        for (std::size_t at; (at = text::toLowerAscii(name).find(".tr2")) != std::string::npos;) name.erase(at, 4);
        take(name);
    }
    {
        std::lock_guard lock(mutex_);
        categoryNames = std::move(names);
        categoryTexts = std::move(texts);
        keepOpenCategoryValid();
    }
    // Refused names stay in the file until the order is written for another reason.
    if (!refusedSome || newOrder != orderWithoutRefused) settings_.writeSetting(kCategorySection, kOrderKey, newOrder);

    if (categoryNames.empty() && !creatingFirstCategory_) {
        // The creation loads the catalogue again; the flag keeps a folder that cannot be
        // written from sending the two round and round.
        creatingFirstCategory_ = true;
        createCategory(kFirstCategory);
        creatingFirstCategory_ = false;
        return;
    }
    if (findCategory(last) != 0) openCategory(last);
}

void Catalogue::keepOpenCategoryValid() {
    if (openCategoryIndex == 0) return;
    int i = findCategory(openCategoryName);
    openCategoryIndex = i;
    if (i == 0) {
        openCategoryName.clear();
        items.clear();
    }
}

void Catalogue::writeCategoryOrder() {
    std::string order;
    for (const std::string& n : categoryNames) order += n + category_format::kOrderSeparator;
    settings_.writeSetting(kCategorySection, kOrderKey, order);
}

int Catalogue::findCategory(const std::string& name) const {
    auto it = std::find(categoryNames.begin(), categoryNames.end(), name);
    return it == categoryNames.end() ? 0 : static_cast<int>(it - categoryNames.begin()) + 1;
}

void Catalogue::openCategory(const std::string& name) {
    flushPendingSave();
    int i = findCategory(name);
    {
        std::lock_guard lock(mutex_);
        openCategoryIndex = i;
        if (i == 0) return;
        openCategoryName = categoryNames[static_cast<std::size_t>(i - 1)];
        fillItemLists(categoryTexts[static_cast<std::size_t>(i - 1)]);
    }
    if (view_.layoutCategoryBar) view_.layoutCategoryBar();
    if (view_.layoutTiles) view_.layoutTiles();
}

void Catalogue::openClickedCategory(int index) {
    if (index < 1 || index > static_cast<int>(categoryNames.size())) return;
    openInMemory(index);
    if (view_.layoutCategoryBar) view_.layoutCategoryBar();
    if (view_.layoutTiles) view_.layoutTiles();
    settings_.writeSetting(kCategorySection, kLastOpenKey, openCategoryName);
}

void Catalogue::openInMemory(int index) {
    flushPendingSave();
    std::lock_guard lock(mutex_);
    if (index < 1 || index > static_cast<int>(categoryNames.size())) {
        openCategoryIndex = 0;
        openCategoryName.clear();
        items.clear();
        return;
    }
    openCategoryIndex = index;
    openCategoryName = categoryNames[static_cast<std::size_t>(index - 1)];
    // The text in memory, not the file: it holds every saved change.
    fillItemLists(categoryTexts[static_cast<std::size_t>(index - 1)]);
}

void Catalogue::fillItemLists(const std::string& text) {
    items.clear();
    for (Record& r : category_format::parseCategoryText(text)) {
        std::string image = lookupIconImage(r.icon);
        items.append(std::move(r.name), std::move(r.target), std::move(r.arguments), std::move(r.icon), std::move(image));
    }
}

void Catalogue::scheduleSave() {
    const int n = saveGeneration_.raise();
    window_thread::afterDelay(kSaveDelay, [this, n] {
        // The check is made under the lock, so a save written meanwhile by flushPendingSave
        // (which moves the generation on) is never written a second time by this worker.
        std::lock_guard lock(mutex_);
        if (!saveGeneration_.isCurrent(n)) return;
        if (openCategoryName.empty() || openCategoryIndex == 0) return;
        saveOpenCategoryLocked();
        saveGeneration_.settle(n);
    });
}

void Catalogue::flushPendingSave() {
    std::lock_guard lock(mutex_);
    if (saveGeneration_.value() == 0) {
        retryUnsavedLocked();
        return;
    }
    if (!openCategoryName.empty() && openCategoryIndex != 0) saveOpenCategoryLocked();
    // Moving the generation on makes every waiting worker stand down.
    saveGeneration_.settle(saveGeneration_.raise());
}

void Catalogue::saveOpenCategory() {
    std::lock_guard lock(mutex_);
    saveOpenCategoryLocked();
}

void Catalogue::saveOpenCategoryLocked() {
    if (openCategoryIndex < 1 || openCategoryIndex > static_cast<int>(categoryTexts.size())) return;
    std::vector<Record> records;
    records.reserve(items.count());
    for (std::size_t i = 0; i < items.count(); ++i)
        records.push_back({items.names[i], items.targets[i], items.arguments[i], items.icons[i]});
    std::string text = category_format::formatCategoryText(records);
    categoryTexts[static_cast<std::size_t>(openCategoryIndex - 1)] = text;
    unsavedTexts_[openCategoryName] = std::move(text);
    retryUnsavedLocked();
}

void Catalogue::retryUnsavedLocked() {
    for (auto it = unsavedTexts_.begin(); it != unsavedTexts_.end();) {
        const std::string path = categoryPath(it->first);
        if (files::writeFileAtomically(path, it->second)) {
            save_failures::noteSaved(path);
            it = unsavedTexts_.erase(it);
        } else {
            // The old file stays whole; the text waits here for the next save.
            save_failures::reportFailure(path, GetLastError());
            ++it;
        }
    }
}

std::optional<std::string> Catalogue::unsavedTextOf(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = unsavedTexts_.find(name);
    if (it == unsavedTexts_.end()) return std::nullopt;
    return it->second;
}

void Catalogue::forgetUnsavedText(const std::string& name, const std::string& renamedTo) {
    std::lock_guard lock(mutex_);
    auto it = unsavedTexts_.find(name);
    if (it == unsavedTexts_.end()) return;
    if (!renamedTo.empty()) unsavedTexts_[renamedTo] = std::move(it->second);
    unsavedTexts_.erase(name);
}
