// Category texts on their way to their files. The window thread formats a changed category and
// puts its text here; a pool thread writes whatever waits. A write that fails keeps its text
// here, and every later write tries it again. This is the one part of the catalogue that
// another thread touches, so it keeps its own locks: the model itself stays on the window thread.
#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace catalogue {

class PendingSaves {
public:
    // Writes a category's text under its name; false when the write failed.
    using Writer = std::function<bool(const std::string& name, const std::string& text)>;

    explicit PendingSaves(Writer writer) : writer_(std::move(writer)) {}
    PendingSaves(const PendingSaves&) = delete;
    PendingSaves& operator=(const PendingSaves&) = delete;

    // The newest text of a category replaces one still waiting.
    void put(const std::string& name, std::string text);
    // A text waiting for this name (the category is gone, or its file is being renamed).
    void drop(const std::string& name);
    void rename(const std::string& from, const std::string& to);
    std::optional<std::string> textOf(const std::string& name) const;
    bool empty() const;

    // Writes every waiting text, one writer at a time, so an older text never lands after a
    // newer one. A text replaced while it was being written waits for the next call.
    void writeAll();

    // Holds back the writes while the caller renames or deletes a category's file, so that no
    // write in progress brings the old file back.
    std::unique_lock<std::mutex> holdWrites() { return std::unique_lock<std::mutex>(writing_); }

private:
    Writer writer_;
    std::mutex writing_;
    mutable std::mutex texts_lock_;
    std::map<std::string, std::string> texts_;
};

}  // namespace catalogue
