// The settings file: read and written one key at a time. Every write re-reads the file,
// changes its keys and replaces the file atomically under one process-wide lock, so a worker's
// write and the window thread's never lose each other's keys.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DelayedAction;

class IniFile {
public:
    explicit IniFile(std::string path);
    // A value still waiting for its delayed write is written now.
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;
    const std::string& path() const { return path_; }

    // The value, or empty when the file, section or key is missing. A value whose write is
    // still waiting reads as written.
    std::string readSetting(std::string_view section, std::string_view key) const;
    // A write that fails (a folder that cannot be written, a file locked by another program)
    // leaves the file as it was, is reported once through save_failures, and keeps the value
    // in memory; every later write tries it again.
    void writeSetting(std::string_view section, std::string_view key, std::string_view value);
    // The same write a moment later, on a pool thread, so that a burst of values (a category
    // opened after another) costs one write and the window thread never waits for the disk.
    void writeSettingSoon(std::string_view section, std::string_view key, std::string_view value);
    // Writes the values that wait now (before the program ends).
    void flush();
    // True while some value has not reached the file.
    bool hasUnsavedValues() const;

private:
    struct Value {
        std::string section, key, value;
    };
    void remember(std::string_view section, std::string_view key, std::string_view value);
    void writeUnsaved();
    std::string path_;
    std::vector<Value> unsaved_;
    std::unique_ptr<DelayedAction> writeLater_;
};

}  // namespace platform
