// Files and paths, by GBK path. Failures are reported by results, never shown.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handles.h"

namespace platform::files {

// The folder that holds the executable, without a trailing backslash.
std::string runDirectory();
// The executable's full path.
std::string executablePath();

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::string> readWholeFile(std::string_view path);
// The same into a buffer that keeps its capacity: reading many files of a size one after
// the other, through one buffer, leaves no trail of freed blocks behind.
bool readWholeFileInto(std::string_view path, std::string& bytes);
// The whole file; empty when it cannot be read.
std::string readFileOrEmpty(std::string_view path);

// Replaces the whole file at once: a temporary file beside it is written, flushed and moved
// over the old one, so a crash leaves the old file or the new one, never a torn one. On failure
// GetLastError() tells why.
bool writeFileAtomically(std::string_view path, std::string_view bytes);

// A directory entry of that name exists (file or folder), found by a directory search.
bool entryExists(std::string_view path);
bool isFile(std::string_view path);
bool isDirectory(std::string_view path);
// The file system's attribute bits of the path, or nothing when they cannot be read.
std::optional<unsigned long> attributes(std::string_view path);
// Size in bytes, or -1 when there is no such file.
long long fileSize(std::string_view path);

// The names (not paths) that a pattern such as "C:\x\*.tr2" matches, in the file system's order.
std::vector<std::string> listDirectory(std::string_view pattern);
// The same without the folders: what isFile would say of each, without asking each.
std::vector<std::string> listFiles(std::string_view pattern);

// The file held open without sharing, so no other process can open it meanwhile (a lock): for
// reading and writing, made when missing; or, with readOnly, an existing file for reading. Empty
// when it cannot be opened; GetLastError() tells why.
win::UniqueFile openUnshared(std::string_view path, bool readOnly);

bool deleteFile(std::string_view path);
bool renameFile(std::string_view from, std::string_view to);
bool copyFile(std::string_view from, std::string_view to);
bool createDirectory(std::string_view path);
// An empty folder only.
bool removeDirectory(std::string_view path);

// Every write, rename and delete above (and whoever else changes a file, through aboutToChange)
// tells the watcher first, with the path about to change, on the thread that changes it: the
// daily snapshot is made before the first change of a day, wherever it comes from. Saves run on
// pool threads, so the watcher must be thread-safe; one watcher at a time, none to stop.
using ChangeWatcher = std::function<void(std::string_view path)>;
void setChangeWatcher(ChangeWatcher watcher);
void aboutToChange(std::string_view path);

// The system folder (System32, or SysWOW64 for this 32-bit program), with a trailing backslash;
// empty when the system does not tell it.
std::string systemDirectory();

std::string currentDirectory();
void setCurrentDirectory(std::string_view path);

}  // namespace platform::files
