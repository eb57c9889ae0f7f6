// Undo and redo from the keyboard, told by a toast; the settings an undo writes back shown at
// once; and the restore of a snapshot from the tray menu's "恢复备份".
#include "app/program.h"
#include "app/settings.h"
#include "app/settings_rules.h"
#include "catalogue/backup_rules.h"
#include "launcher/main_window_form.h"
#include "platform/controls.h"
#include "platform/dialogs.h"

namespace app {

namespace {

// What the toast says after Ctrl+Z or Ctrl+Y.
std::string toldAfter(const catalogue::Catalogue::HistoryStep& step, bool redo) {
    using Outcome = catalogue::Catalogue::HistoryStep::Outcome;
    switch (step.outcome) {
    case Outcome::Done: return (redo ? "已恢复：" : "已撤销：") + step.what;
    case Outcome::Nothing: return redo ? "没有可恢复的操作" : "没有可撤销的操作";
    case Outcome::Refused: return (redo ? "无法恢复：" : "无法撤销：") + step.what;
    }
    return {};
}

}  // namespace

void Program::wireUndo() {
    catalogue_->setSettingApplier([this](const std::string& key, const std::string& value) {
        if (key == catalogue::edits::kFaceKey) settings::useFace(window_, value.c_str());
        else applySettingsAsAtStart();
        // Undone, a setting shows at once.
        layout_->relayoutAll();
    });
}

void Program::applySettingsAsAtStart() {
    // An empty value is not applied, it only lets the next start keep the designed one: after an
    // undo or a restore the window shows now what the next start would show.
    window_.tileSize = settings::kDefaultTileSize;
    settings::applySettings(*settings_, window_);
    if (settings_->readSetting(settings::kSettingsSection, settings::kWindowTitleKey).empty())
        platform::controls::setText(window_.hwnd(), launcher::form::kMainWindowCaption);
}

void Program::undoOrRedo(bool redo) {
    const catalogue::Catalogue::HistoryStep step = redo ? catalogue_->redo() : catalogue_->undo();
    toast_.showToast(toldAfter(step, redo));
}

void Program::useFace(const std::string& face) {
    const std::string before = window_.templateFace();
    settings::useFace(window_, face.c_str());
    if (before != face) catalogue_->recordEdit(catalogue::edits::ChangeSetting{"", catalogue::edits::kFaceKey, before, face});
}

void Program::listSnapshots() {
    snapshotChoices_ = snapshots_->list();
    std::vector<std::string> labels;
    for (const std::string& name : snapshotChoices_) labels.push_back(catalogue::backup::menuLabel(name));
    menus_.setRestoreEntries(labels);
}

void Program::restoreSnapshot(unsigned choice) {
    if (choice >= snapshotChoices_.size()) return;
    const std::string name = snapshotChoices_[choice];
    const std::string label = catalogue::backup::menuLabel(name);
    if (!platform::dialogs::askYesNo(window_.hwnd(), "是否恢复备份「" + label + "」？\r\n现在的数据会先备份。", "询问")) return;
    // Whatever waits is written first, so that it is in the snapshot of the present and no save
    // lands on the restored files afterwards.
    catalogue_->flush();
    settings_->flush();
    snapshots_->makeNow();
    using namespace catalogue;
    snapshots_->restore(name, *settings_,
                        {{kCategorySection, kOrderKey},
                         {kCategorySection, kLastOpenKey},
                         {settings::kSettingsSection, settings::kIconSizeKey},
                         {settings::kSettingsSection, settings::kCaptionLengthKey},
                         {settings::kSettingsSection, settings::kWindowTitleKey}});
    // The history acted on the state before: after a restore it would undo into another one.
    catalogue_->forgetHistory();
    applySettingsAsAtStart();
    catalogue_->load();
    layout_->relayoutAll();
    toast_.showToast("已恢复备份：" + label);
}

}  // namespace app
