// The catalogue: the categories in display order with their file texts, the open category's
// items, and the icon bytes of every item. It loads from the data folder and the settings file,
// opens, creates, renames and deletes categories, and writes the open category back shortly after
// each change on a worker thread.
//
// Threads: every operation runs on the window thread, except the save worker. The window thread
// changes the state only while holding mutex(); the worker formats and writes under it too, so
// it always sees one consistent state.
#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <mutex>
#include <unordered_map>
#include <string>
#include <vector>

#include "icons/resolver.h"
#include "platform/window_thread.h"

class IniFile;

// The catalogue's keys in the settings file: the category order and the last open category.
inline constexpr const char* kCategorySection = "类别数据";
inline constexpr const char* kOrderKey = "类别";
inline constexpr const char* kLastOpenKey = "打开";

// The open category's items as parallel lists: element i of each belongs to tile i + 1.
struct ItemLists {
    std::vector<std::string> names, targets, arguments, icons;
    std::vector<std::string> iconImages;  // the bytes of each item's icon file
    std::size_t count() const { return names.size(); }
    // A one-based tile number that names an item.
    bool hasTile(int tile) const { return tile >= 1 && tile <= static_cast<int>(count()); }
    void clear();
    void append(std::string name, std::string target, std::string arguments, std::string icon, std::string image);
    void erase(std::size_t index);  // zero-based
};

// Icon file name -> its bytes; a name occurs once.
class IconImageCache {
public:
    void clear() { bytes_.clear(); }
    bool contains(const std::string& name) const { return bytes_.count(name) != 0; }
    void add(std::string name, std::string bytes) { bytes_.emplace(std::move(name), std::move(bytes)); }
    // The bytes stored for that name, empty when there are none.
    std::string lookup(const std::string& name) const;
    // Replaces the bytes stored for that name; false when there are none.
    bool replace(const std::string& name, std::string bytes);

private:
    std::unordered_map<std::string, std::string> bytes_;
};

// What the catalogue asks of the window; app/ connects it to the launcher.
struct CatalogueView {
    HWND owner = nullptr;                     // owner of the message boxes
    std::function<void()> hide, show;         // around the category commands' input boxes
    std::function<void()> layoutCategoryBar;
    std::function<void()> layoutTiles;
    std::function<void()> relayoutAll;
};

// Hides the main window for the scope's life: while a command's box or picker is open, and on
// every way out.
class HiddenWhileAsking {
public:
    explicit HiddenWhileAsking(const CatalogueView& v) : v_(v) {
        if (v_.hide) v_.hide();
    }
    ~HiddenWhileAsking() {
        if (v_.show) v_.show();
    }
    HiddenWhileAsking(const HiddenWhileAsking&) = delete;
    HiddenWhileAsking& operator=(const HiddenWhileAsking&) = delete;

private:
    const CatalogueView& v_;
};

class Catalogue {
public:
    // Makes the icon file for a path (the icon resolver in the program).
    using IconMaker = std::function<ResolvedIcon(const std::string& path)>;

    Catalogue(std::string runDirectory, IniFile& settings, IconMaker makeIcon);
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    void setView(CatalogueView view) { view_ = std::move(view); }
    const CatalogueView& view() const { return view_; }
    void relayoutAll() const { if (view_.relayoutAll) view_.relayoutAll(); }
    ResolvedIcon makeIcon(const std::string& path) const { return makeIcon_(path); }

    const std::string& runDirectory() const { return runDirectory_; }
    const std::string& dataDirectory() const { return dataDirectory_; }  // ends with a backslash
    std::string categoryPath(const std::string& name) const { return dataDirectory_ + name + ".tr2"; }
    std::mutex& mutex() const { return mutex_; }

    // The state. Indexes into categoryNames are one-based in the operations below (0: none).
    std::vector<std::string> categoryNames;
    std::vector<std::string> categoryTexts;  // parallel to categoryNames
    std::string openCategoryName;
    int openCategoryIndex = 0;
    ItemLists items;
    IconImageCache iconImageCache;

    void loadCatalogue();
    void writeCategoryOrder();
    int findCategory(const std::string& name) const;
    void openCategory(const std::string& name);
    // Opens the category at this one-based index (the button the user clicked).
    void openClickedCategory(int index);
    // Makes the category at this index the open one in memory: its items fill the lists, but
    // nothing is laid out and the stored last open category stays as it is (a command on a
    // search result's item opens its category so). 0 (or an index out of range): none open.
    void openInMemory(int index);
    void fillItemLists(const std::string& text);
    void createCategory(const std::string& name);
    void newCategory();
    void renameCategory(int index);
    void deleteCategory(int index);

    // Raises the save generation and starts a worker that writes the open category 500 ms later
    // unless a newer change came meanwhile.
    void scheduleSave();
    // Writes the open category now if a save is waiting (before a switch, a reload or the end).
    void flushPendingSave();
    void saveOpenCategory();
    // Reads a category file, remakes the icons whose files are gone (rewriting the file) and
    // caches the icon bytes of the others. Gives the file's text as it now stands.
    std::string checkCategoryFile(const std::string& path);
    // The text of a category whose last save failed, kept until a save succeeds.
    std::optional<std::string> unsavedTextOf(const std::string& name) const;
    // Drops (or, given a new name, moves) a category's unsaved text: it was deleted or renamed.
    void forgetUnsavedText(const std::string& name, const std::string& renamedTo = {});
    // Icon file bytes, cached once per name.
    void cacheIconImage(const std::string& icon);
    std::string lookupIconImage(const std::string& icon) const { return iconImageCache.lookup(icon); }

private:
    std::string runDirectory_;
    std::string dataDirectory_;
    IniFile& settings_;
    IconMaker makeIcon_;
    CatalogueView view_;
    mutable std::mutex mutex_;
    Debounce saveGeneration_;
    bool creatingFirstCategory_ = false;

    // Category texts whose last write failed, by name: written again at every later save, and
    // preferred to the file when the catalogue loads again.
    std::map<std::string, std::string> unsavedTexts_;

    void saveOpenCategoryLocked();
    void retryUnsavedLocked();
    // Keeps openCategoryIndex pointing at openCategoryName, or closes the category when it is gone.
    void keepOpenCategoryValid();
};
