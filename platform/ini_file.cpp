#include "platform/ini_file.h"

#include <mutex>

#include "platform/files.h"
#include "platform/ini.h"

namespace {
std::mutex& settingsLock() {
    static std::mutex m;
    return m;
}
}  // namespace

std::string IniFile::readSetting(std::string_view section, std::string_view key) const {
    std::lock_guard lock(settingsLock());
    std::string text = files::readFileOrEmpty(path_);
    // Like the platform's reader, a zero byte ends the text.
    if (auto z = text.find('\0'); z != std::string::npos) text.resize(z);
    return ini::readValue(text, section, key);
}

void IniFile::writeSetting(std::string_view section, std::string_view key, std::string_view value) {
    std::lock_guard lock(settingsLock());
    std::string text = files::readFileOrEmpty(path_);
    files::writeFileAtomically(path_, ini::writeValue(text, section, key, value));
}
