// The settings file: read and written one key at a time. Every write re-reads the file,
// changes its one key and replaces the file atomically under one process-wide lock, so a
// worker's write and the window thread's never lose each other's keys.
#pragma once
#include <string>
#include <string_view>

class IniFile {
public:
    explicit IniFile(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }

    // The value, or empty when the file, section or key is missing.
    std::string readSetting(std::string_view section, std::string_view key) const;
    // A failed write is silent and leaves the file as it was.
    void writeSetting(std::string_view section, std::string_view key, std::string_view value);

private:
    std::string path_;
};
