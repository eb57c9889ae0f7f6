#include "catalogue/catalogue.h"

#include <windows.h>

#include <algorithm>
#include <set>

#include "catalogue/category_format.h"
#include "catalogue/category_names.h"
#include "catalogue/discarded_files.h"
#include "catalogue/icon_fields.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/save_failures.h"
#include "platform/text_rules.h"

namespace catalogue {

namespace {
constexpr const char* kFirstCategory = "新项目";
constexpr std::chrono::milliseconds kSaveDelay{500};
constexpr std::chrono::milliseconds kSaveRetryDelay{3000};

// What the pattern "*.tr2" matches.
bool isCategoryFileName(const std::string& file) {
    return file.size() > 4 && platform::text::toLowerAscii(file.substr(file.size() - 4)) == ".tr2";
}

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

void Catalogue::saveNow() {
    model_.saveIfPending();
    if (!model_.pendingSaves().empty()) saveLater_.schedule(kSaveRetryDelay);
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

    // One listing of the data folder serves the icons and the category files: with an icon file
    // per item it holds many thousand names.
    const std::vector<std::string> dataFiles = platform::files::listDirectory(dataDirectory_ + "*");
    std::vector<std::string> iconFiles;
    iconFiles.reserve(dataFiles.size());
    for (const std::string& file : dataFiles) iconFiles.push_back(platform::text::toLowerAscii(file));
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
    for (const std::string& file : dataFiles)
        if (isCategoryFileName(file)) take(category_names::nameOfCategoryFile(file));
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
    const std::string path = categoryPath(name);
    // A new file is a change that can be undone; an existing one is only taken in.
    if (model_.findCategory(name) == 0 && !platform::files::entryExists(path) && !creatingFirstCategory_ &&
        performAndRecord(edits::InsertCategory{static_cast<int>(model_.categoryCount()) + 1, name, {}}))
        return;
    CatalogueModel::Batch batch(model_);
    platform::files::createDirectory(runDirectory_ + "\\data");
    // An existing category file is never emptied.
    if (!platform::files::entryExists(path) && !platform::files::writeFileAtomically(path, "")) return;
    model_.createCategory(name);
    load();
}

bool Catalogue::renameCategory(int index, const std::string& name) {
    if (index < 1 || index > static_cast<int>(model_.categoryCount())) return false;
    const std::string old = model_.categoryNames()[static_cast<std::size_t>(index - 1)];
    return name == old || performAndRecord(edits::RenameCategory{old, name});
}

void Catalogue::removeCategory(int index) {
    if (index < 1 || index > static_cast<int>(model_.categoryCount())) return;
    performAndRecord(edits::RemoveCategory{index, model_.categoryNames()[static_cast<std::size_t>(index - 1)], model_.itemsOf(index)});
}

void Catalogue::reorderCategories(const std::vector<std::size_t>& order) {
    bool moved = false;
    for (std::size_t i = 0; i < order.size(); ++i) moved = moved || order[i] != i;
    if (moved && performAndRecord(edits::ReorderCategories{order})) return;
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

bool Catalogue::addItem(LaunchItem item) {
    if (!model_.hasOpenCategory()) return false;
    return performAndRecord(edits::InsertItem{model_.openName(), static_cast<int>(model_.items().size()) + 1, std::move(item)});
}

bool Catalogue::renameItem(ItemRef at, std::string name) {
    const LaunchItem* item = model_.item(at);
    if (!item) return false;
    if (item->name == name) return model_.renameItem(at, std::move(name));
    return performAndRecord(edits::RenameItem{model_.categoryNames()[static_cast<std::size_t>(at.category - 1)], at.item, item->name, std::move(name)});
}

void Catalogue::removeItem(ItemRef at) {
    if (const LaunchItem* item = model_.item(at))
        performAndRecord(edits::RemoveItem{model_.categoryNames()[static_cast<std::size_t>(at.category - 1)], at.item, *item});
}

void Catalogue::reorderItems(int category, const std::vector<std::size_t>& kept, const std::vector<std::size_t>& removed) {
    if (category < 1 || category > static_cast<int>(model_.categoryCount())) return;
    const std::vector<LaunchItem>& items = model_.itemsOf(category);
    edits::ReorderItems edit{model_.categoryNames()[static_cast<std::size_t>(category - 1)], {}, kept, removed, {}};
    bool moved = !removed.empty();
    for (std::size_t i = 0; i < kept.size(); ++i) moved = moved || kept[i] != i;
    for (std::size_t r : removed)
        if (r < items.size()) edit.removedItems.push_back(items[r]);
    if (moved && performAndRecord(std::move(edit))) return;
    model_.reorderItems(category, kept, removed);
}

Catalogue::HistoryStep Catalogue::undo() { return takeStep(false); }
Catalogue::HistoryStep Catalogue::redo() { return takeStep(true); }

Catalogue::HistoryStep Catalogue::takeStep(bool redo) {
    if (redo ? !history_.canRedo() : !history_.canUndo()) return {};
    UndoHistory::Step& step = redo ? history_.nextRedo() : history_.nextUndo();
    const std::string what = edits::describe(step.edit);
    // An undo makes the inverse of the change; the icon files it needs or takes away belong to
    // the step either way.
    UndoHistory::Step applied{redo ? step.edit : edits::inverse(step.edit), std::move(step.heldIcons)};
    const bool done = perform(applied, true);
    step.heldIcons = std::move(applied.heldIcons);
    if (!done) {
        history_.clear();
        return {HistoryStep::Outcome::Refused, what};
    }
    if (redo) history_.redone();
    else history_.undone();
    return {HistoryStep::Outcome::Done, what};
}

void Catalogue::recordEdit(edits::Edit edit) { history_.record({std::move(edit), {}}); }

bool Catalogue::performAndRecord(edits::Edit edit) {
    UndoHistory::Step step{std::move(edit), {}};
    if (!perform(step, false)) return false;
    history_.record(std::move(step));
    return true;
}

bool Catalogue::perform(UndoHistory::Step& step, bool fromHistory) {
    const edits::Edit& edit = step.edit;
    if (!edits::appliesTo(model_, edit)) return false;
    if (const auto* e = std::get_if<edits::ChangeSetting>(&edit)) {
        if (!e->section.empty()) settings_.writeSetting(e->section, e->key, e->to);
        if (fromHistory && settingApplier_) settingApplier_(e->key, e->to);
        return true;
    }
    if (const auto* e = std::get_if<edits::RewriteIcon>(&edit)) {
        if (!isOwnIconFile(e->icon) || !platform::files::writeFileAtomically(dataDirectory_ + e->icon, e->to)) return false;
        load();  // every picture is read afresh
        return true;
    }
    CatalogueModel::Batch batch(model_);
    if (const auto* e = std::get_if<edits::InsertCategory>(&edit)) {
        const std::string path = categoryPath(e->name);
        // A file of that name that is not a category (a name that differs in letter case) is never replaced.
        if (platform::files::entryExists(path)) return false;
        platform::files::createDirectory(runDirectory_ + "\\data");
        if (!platform::files::writeFileAtomically(path, category_format::formatCategoryText(e->items))) return false;
        bringBackIcons(step);
        edits::applyTo(model_, edit);
        writeCategoryOrder();
        load();
        return true;
    }
    if (const auto* e = std::get_if<edits::RemoveCategory>(&edit)) {
        model_.flush();
        {
            // No save in progress may write the file again once it has gone.
            auto holding = model_.pendingSaves().holdWrites();
            edits::applyTo(model_, edit);
            discardFile(dataDirectory_, categoryPath(e->name));
        }
        takeAwayIcons(step);
        writeCategoryOrder();
        load();
        return true;
    }
    if (const auto* e = std::get_if<edits::RenameCategory>(&edit)) {
        if (e->from == e->to) return true;
        if (!renameCategoryFile(e->from, e->to)) return false;
        writeCategoryOrder();
        // The reload reopens the last open category by its stored name, so it follows the rename.
        if (settings_.readSetting(kCategorySection, kLastOpenKey) == e->from) settings_.writeSetting(kCategorySection, kLastOpenKey, e->to);
        load();
        return true;
    }
    if (std::holds_alternative<edits::ReorderCategories>(edit)) {
        edits::applyTo(model_, edit);
        writeCategoryOrder();
        return true;
    }
    // The items' own changes: the icon files come back before the tiles look for them.
    bringBackIcons(step);
    if (!edits::applyTo(model_, edit)) return false;
    takeAwayIcons(step);
    return true;
}

bool Catalogue::renameCategoryFile(const std::string& from, const std::string& to) {
    model_.flush();
    // No save in progress may write the old file again once it has its new name.
    auto holding = model_.pendingSaves().holdWrites();
    if (!platform::files::renameFile(categoryPath(from), categoryPath(to))) return false;  // nothing changes
    model_.renameCategory(model_.findCategory(from), to);
    return true;
}

void Catalogue::takeAwayIcons(UndoHistory::Step& step) {
    // Icon fields come from files a person can edit: only a plain icon file name of the data
    // folder is ever deleted through one.
    std::vector<std::string> gone;
    for (const std::string& icon : model_.iconsNamedByNone(edits::itemsGone(step.edit))) {
        const std::string path = dataDirectory_ + icon;
        if (!isOwnIconFile(icon) || !platform::files::isFile(path)) continue;
        if (std::optional<std::string> bytes = platform::files::readWholeFile(path)) step.heldIcons[icon] = std::move(*bytes);
        gone.push_back(path);
    }
    // One shell operation for them all: the order editor may delete many at once.
    discardFiles(dataDirectory_, gone);
}

void Catalogue::bringBackIcons(const UndoHistory::Step& step) {
    for (const LaunchItem& item : edits::itemsCome(step.edit)) {
        const auto held = step.heldIcons.find(item.icon);
        if (held == step.heldIcons.end() || !isOwnIconFile(item.icon) || platform::files::entryExists(dataDirectory_ + item.icon)) continue;
        platform::files::writeFileAtomically(dataDirectory_ + item.icon, held->second);
    }
}

}  // namespace catalogue
