/*
 * Keeps settings that have not reached the file in one list guarded by a process-wide mutex, and
 * writes them by re-reading the file, applying each pending key with ini::writeValue and replacing
 * the file atomically. Reads look in the pending list first, then in the file. writeSetting and
 * flush write at once, while writeSettingSoon only records the value and schedules a flush on a
 * pool thread. A failed write keeps the list, so the next write tries every pending value again.
 */
#include "platform/ini_file.h"

#include <windows.h>

#include <algorithm>
#include <mutex>
#include <optional>

#include "platform/delayed_action.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/save_failures.h"

namespace platform {

namespace {
// A function-local static, so the mutex exists before first use and is shared by every IniFile in
// the process.
std::mutex& settingsLock() {
    static std::mutex m;
    return m;
}

constexpr std::chrono::milliseconds kWriteSoonDelay{1000};

// Like the platform's reader, a zero byte ends the text.
std::string untilZeroByte(std::string text) {
    if (auto z = text.find('\0'); z != std::string::npos) text.resize(z);
    return text;
}
}  // namespace

IniFile::IniFile(std::string path)
    : path_(std::move(path)),
      writeLater_(std::make_unique<DelayedAction>([this] { flush(); }, DelayedAction::Runs::OnPoolThread)) {}

IniFile::~IniFile() {
    // Cancelled first, waiting for a write in progress, so that the last write is this one.
    writeLater_.reset();
    // The flush after the reset writes whatever writeSettingSoon left pending, and no delayed
    // flush can run after it.
    flush();
}

std::string IniFile::readSetting(std::string_view section, std::string_view key) const {
    std::lock_guard lock(settingsLock());
    // Pending values win over the file, so a value still waiting for its delayed write reads back
    // as written.
    for (auto it = unsaved_.rbegin(); it != unsaved_.rend(); ++it)
        if (it->section == section && it->key == key) return it->value;
    return ini::readValue(untilZeroByte(files::readFileOrEmpty(path_)), section, key);
}

void IniFile::remember(std::string_view section, std::string_view key, std::string_view value) {
    // Dropping the earlier entry keeps one entry per section and key, so the latest value is the
    // one written.
    unsaved_.erase(std::remove_if(unsaved_.begin(), unsaved_.end(),
                                  [&](const Value& v) { return v.section == section && v.key == key; }),
                   unsaved_.end());
    unsaved_.push_back({std::string(section), std::string(key), std::string(value)});
}

void IniFile::writeSetting(std::string_view section, std::string_view key, std::string_view value) {
    std::lock_guard lock(settingsLock());
    remember(section, key, value);
    writeUnsaved();
}

void IniFile::writeSettingSoon(std::string_view section, std::string_view key, std::string_view value) {
    {
        std::lock_guard lock(settingsLock());
        remember(section, key, value);
    }
    // writeLater_ is null only once the destructor has reset it.
    if (writeLater_) writeLater_->schedule(kWriteSoonDelay);
}

void IniFile::flush() {
    std::lock_guard lock(settingsLock());
    if (!unsaved_.empty()) writeUnsaved();
}

void IniFile::writeUnsaved() {
    // A file that exists but cannot be read is never replaced: that would lose every other key.
    std::optional<std::string> text = files::readWholeFile(path_);
    // Taken right after the read so that entryExists cannot overwrite the read's error code.
    DWORD error = GetLastError();
    if (!text && files::entryExists(path_)) {
        save_failures::reportFailure(path_, error);
        return;
    }
    // A file that does not exist starts as empty text, so the first write creates it with the
    // pending sections appended.
    std::string updated = text.value_or(std::string());
    for (const Value& v : unsaved_) updated = ini::writeValue(updated, v.section, v.key, v.value);
    if (!files::writeFileAtomically(path_, updated)) {
        save_failures::reportFailure(path_, GetLastError());
        return;
    }
    // Cleared only after the replace succeeds; after a failure every value stays for the next try.
    unsaved_.clear();
    save_failures::noteSaved(path_);
}

bool IniFile::hasUnsavedValues() const {
    std::lock_guard lock(settingsLock());
    return !unsaved_.empty();
}

}  // namespace platform
