// The catalogue: the model (catalogue_model.h) read from and written to the data folder and the
// settings file. It loads the category files (remaking icons whose files are gone), creates,
// renames and deletes their files, deletes icon files that no item names any more, keeps the
// stored category order and last open category, and writes a changed category 500 ms after the
// last of a burst of changes, on a thread of the system's pool.
//
// Reading goes through model(); every change goes through here, which keeps the files and the
// model together. Whoever shows the catalogue listens for the model's one change notification.
//
// Every change a person makes is kept as an edit (edits.h) in the history (undo_history.h), so it
// can be undone and made again: an undo or a redo goes the same way as the change itself, saved
// like any change, with the category files and icon files it needs written back. Files that a
// change deletes go to the Recycle Bin (discarded_files.h); the icon files among them are held
// with the change too, so that taking it back writes them again.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "catalogue/catalogue_model.h"
#include "catalogue/edits.h"
#include "catalogue/launch_item.h"
#include "catalogue/undo_history.h"
#include "icons/resolver.h"
#include "platform/delayed_action.h"

namespace platform {
class IniFile;
}

namespace catalogue {

// The catalogue's keys in the settings file: the category order and the last open category.
inline constexpr const char* kCategorySection = "类别数据";
inline constexpr const char* kOrderKey = "类别";
inline constexpr const char* kLastOpenKey = "打开";

class Catalogue {
public:
    // Makes the icon file for a path (the icon resolver in the program).
    using IconMaker = std::function<icons::ResolvedIcon(const std::string& path)>;

    Catalogue(std::string runDirectory, platform::IniFile& settings, IconMaker makeIcon);
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    const CatalogueModel& model() const { return model_; }
    // The one notification of every change, on the window thread.
    void setListener(CatalogueModel::Listener listener) { model_.setListener(std::move(listener)); }

    const std::string& runDirectory() const { return runDirectory_; }
    const std::string& dataDirectory() const { return dataDirectory_; }  // ends with a backslash
    std::string categoryPath(const std::string& name) const { return dataDirectory_ + name + ".tr2"; }
    icons::ResolvedIcon makeIcon(const std::string& path) const { return makeIcon_(path); }

    // Reads every category again: the stored order first (names checked like typed ones, each
    // once whatever its letter case), then the other category files; reopens the last open
    // category. An empty folder gets the first category.
    void load();
    // Opens the category at this index, as a click on its button does, and remembers it as the
    // last open one (the settings file gets it a moment later, and before the program ends).
    void openCategory(int index);
    // Changes made while the batch lives are told once, at its end.
    CatalogueModel::Batch batch() { return CatalogueModel::Batch(model_); }

    // Creates the category's file unless one exists (an existing file is never emptied) and loads.
    void createCategory(const std::string& name);
    // Renames the category's file, then the category, and loads; the last open category follows.
    // False, and nothing changes, when the file cannot be renamed. The name is checked by the caller.
    bool renameCategory(int index, const std::string& name);
    // Sends the category's file and the icon files that only its items named to the Recycle Bin,
    // then loads.
    void removeCategory(int index);
    // The categories in that order (zero-based positions), the order stored.
    void reorderCategories(const std::vector<std::size_t>& order);

    // The item a path makes: its icon file is made now, its name is the file's base name (the whole
    // name for a folder) made storable, its target kept portable inside the run directory. A
    // shortcut gives its target and arguments.
    LaunchItem itemFromPath(const std::string& path);
    // Adds to the open category; false when none is open.
    bool addItem(LaunchItem item);
    bool renameItem(ItemRef at, std::string name);
    // Removes the item, and its icon file (to the Recycle Bin) when no other item names it.
    void removeItem(ItemRef at);
    // The category's items at `kept` in that order, those at `removed` gone, with the icon files
    // that no item names any more.
    void reorderItems(int category, const std::vector<std::size_t>& kept, const std::vector<std::size_t>& removed);

    // Writes a waiting save now (before the end).
    void flush() { model_.flush(); }

    // ---- Undo and redo.
    struct HistoryStep {
        enum class Outcome {
            Done,     // what was undone or made again: `what`
            Nothing,  // nothing to undo or redo
            Refused,  // the catalogue no longer holds what the change expects: the history is forgotten
        };
        Outcome outcome = Outcome::Nothing;
        std::string what;
    };
    HistoryStep undo();
    HistoryStep redo();
    // A change made elsewhere (a setting the tray menu set, an icon file the icon commands
    // rewrote) joins the history; nothing is done with it now.
    void recordEdit(edits::Edit edit);
    // After a restore the history would act on another state.
    void forgetHistory() { history_.clear(); }
    const UndoHistory& history() const { return history_; }
    // Applies a setting that an undo or redo has written back (or, for one that is not stored,
    // only hands back): the window shows it.
    using SettingApplier = std::function<void(const std::string& key, const std::string& value)>;
    void setSettingApplier(SettingApplier applier) { settingApplier_ = std::move(applier); }

private:
    // Makes the step's edit, files and model together; false, and nothing changes, when the
    // catalogue does not hold what the edit expects or a file it needs cannot be written.
    bool perform(UndoHistory::Step& step, bool fromHistory);
    // Performs a change a person asked for and keeps it in the history.
    bool performAndRecord(edits::Edit edit);
    HistoryStep takeStep(bool redo);
    // The icon files that the items an edit removes leave named by nobody: held with the step,
    // then sent to the Recycle Bin. And those that the items it brings need, written back.
    void takeAwayIcons(UndoHistory::Step& step);
    void bringBackIcons(const UndoHistory::Step& step);
    bool renameCategoryFile(const std::string& from, const std::string& to);
    // Reads a category file and remakes the icons whose files are gone (rewriting the file).
    // `iconFiles` holds the data folder's file names, letter case folded.
    std::vector<LaunchItem> readCategoryFile(const std::string& path, const std::vector<std::string>& iconFiles);
    bool iconFileExists(const std::string& icon, const std::vector<std::string>& iconFiles) const;
    bool writeCategoryText(const std::string& name, const std::string& text);
    // The delayed save, on a pool thread: what could not be written is tried again a little later.
    void saveNow();
    void writeCategoryOrder();

    std::string runDirectory_;
    std::string dataDirectory_;
    platform::IniFile& settings_;
    IconMaker makeIcon_;
    bool creatingFirstCategory_ = false;
    UndoHistory history_;
    SettingApplier settingApplier_;
    CatalogueModel model_;
    // Last: it goes first, waiting for a save in progress, before the model that save reads.
    platform::DelayedAction saveLater_{[this] { saveNow(); }, platform::DelayedAction::Runs::OnPoolThread};
};

}  // namespace catalogue
