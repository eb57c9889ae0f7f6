/*
 * Wraps the Win32 file calls behind GBK paths: each function widens its path with gbk::widen,
 * calls the wide API, and narrows any name or path it returns. Each function here that writes,
 * renames or deletes calls aboutToChange first, which hands the path to the one watcher stored by
 * setChangeWatcher. The watcher is held through a shared pointer, so a call can run it after the
 * lock is released. Whole-file writes go through a temporary file beside the target, named after
 * the process and a counter, and replaceWith then retries the move while another handle holds the
 * target.
 */
#include "platform/files.h"

#include <windows.h>

#include <atomic>
#include <memory>
#include <mutex>

#include "platform/gbk.h"
#include "platform/handles.h"

namespace platform::files {

namespace {
// Guards only the swap and the copy of currentWatcher, never the watcher's call.
std::mutex watcherLock;
// Shared, so a call already running keeps its watcher alive even when setChangeWatcher replaces it
// meanwhile; null means no watcher.
std::shared_ptr<const ChangeWatcher> currentWatcher;
}  // namespace

void setChangeWatcher(ChangeWatcher watcher) {
    std::lock_guard lock(watcherLock);
    // An empty function clears the watcher rather than being stored, since calling an empty
    // std::function throws.
    currentWatcher = watcher ? std::make_shared<const ChangeWatcher>(std::move(watcher)) : nullptr;
}

void aboutToChange(std::string_view path) {
    std::shared_ptr<const ChangeWatcher> watcher;
    {
        std::lock_guard lock(watcherLock);
        // Copying the pointer under the lock takes a reference, so the watcher outlives the lock's
        // release.
        watcher = currentWatcher;
    }
    // Called outside the lock: the watcher itself writes files (the snapshot).
    if (watcher) (*watcher)(path);
}

std::string executablePath() {
    // Starts at MAX_PATH UTF-16 units; GetModuleFileNameW returns the full buffer size when it
    // truncates, so the buffer doubles (260, 520, 1040...) until the path fits. A failed call
    // gives the empty string.
    std::wstring buf(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0) return {};
        // n excludes the terminator, so n below the size means the whole path fit, and the resize
        // drops the trailing zeros.
        if (n < buf.size()) { buf.resize(n); break; }
        buf.resize(buf.size() * 2);
    }
    return gbk::narrow(buf);
}

std::string runDirectory() {
    std::wstring exe = gbk::widen(executablePath());
    // The last backslash ends the folder: C:\app\x.exe gives C:\app. With no backslash the whole
    // path comes back.
    std::size_t slash = exe.find_last_of(L'\\');
    return gbk::narrow(slash == std::wstring::npos ? exe : exe.substr(0, slash));
}

bool readWholeFileInto(std::string_view path, std::string& bytes) {
    // Sharing read, write and delete lets a file that another program holds open still be read.
    win::UniqueFile f(CreateFileW(gbk::widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f) return false;
    LARGE_INTEGER size{};
    // Files over 0x7fffffff bytes are refused, so the size fits std::size_t and each ReadFile's
    // DWORD count.
    if (!GetFileSizeEx(f.get(), &size) || size.QuadPart > 0x7fffffff) return false;
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    std::size_t got = 0;
    while (got < bytes.size()) {
        DWORD n = 0;
        if (!ReadFile(f.get(), bytes.data() + got, static_cast<DWORD>(bytes.size() - got), &n, nullptr)) return false;
        // A zero-byte read ends the loop when the file shrank after its size was taken; the resize
        // below keeps only the bytes read.
        if (n == 0) break;
        got += n;
    }
    bytes.resize(got);
    return true;
}

std::optional<std::string> readWholeFile(std::string_view path) {
    std::string bytes;
    if (!readWholeFileInto(path, bytes)) return std::nullopt;
    return bytes;
}

std::string readFileOrEmpty(std::string_view path) {
    // A failed read and an empty file both give the empty string.
    return readWholeFile(path).value_or(std::string());
}

namespace {
// A reader elsewhere (an editor, a virus scanner, a sync tool; under Wine any open handle at
// all) keeps the target from being replaced for a moment: the replace is tried again for up to
// half a second before the write counts as failed.
bool replaceWith(const std::wstring& temp, const std::wstring& target) {
    // Attempts 0 to 20: 21 tries with 20 waits of 25 ms, about half a second. Errors other than
    // the three lock errors fail at once.
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
        const DWORD error = GetLastError();
        const bool held = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
        if (!held || attempt == 20) return false;
        Sleep(25);
    }
}
}  // namespace

bool writeFileAtomically(std::string_view path, std::string_view bytes) {
    // The watcher hears of the path before the temporary file exists, so a snapshot it takes sees
    // the old content.
    aboutToChange(path);
    static std::atomic<unsigned> counter{0};
    std::wstring target = gbk::widen(path);
    // The process id and the per-process counter keep two writers of one target, in this process
    // or another, off one temporary, e.g. a.txt.1234.0.tmp.
    std::wstring temp = target + L"." + std::to_wstring(GetCurrentProcessId()) + L"." +
                        std::to_wstring(counter.fetch_add(1)) + L".tmp";
    {
        // Share mode 0 keeps others out while it is written; CREATE_ALWAYS truncates a temporary
        // of the same name left by an earlier run.
        win::UniqueFile f(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!f) return false;
        std::size_t put = 0;
        while (put < bytes.size()) {
            DWORD n = 0;
            if (!WriteFile(f.get(), bytes.data() + put, static_cast<DWORD>(bytes.size() - put), &n, nullptr) || n == 0) {
                // A WriteFile that reports success with zero bytes sets no error, so
                // ERROR_WRITE_FAULT is reported instead and GetLastError never reads as success
                // after a failed write.
                const DWORD error = n == 0 && GetLastError() == ERROR_SUCCESS ? ERROR_WRITE_FAULT : GetLastError();
                f.reset();
                DeleteFileW(temp.c_str());
                SetLastError(error);  // the caller reports why, not what the clean-up did
                return false;
            }
            put += n;
        }
        // Flushed before the move, so the moved file's bytes are on disk; the handle closes at the
        // closing brace, before the move.
        FlushFileBuffers(f.get());
    }
    if (!replaceWith(temp, target)) {
        const DWORD error = GetLastError();
        // On a failed replace the temporary is removed and the move's error restored, as for a
        // failed write.
        DeleteFileW(temp.c_str());
        SetLastError(error);
        return false;
    }
    return true;
}

bool entryExists(std::string_view path) {
    if (path.empty()) return false;
    WIN32_FIND_DATAW data;
    win::UniqueFind f(FindFirstFileW(gbk::widen(path).c_str(), &data));
    if (f) return true;
    // A directory search cannot name a drive root such as C:\ ; ask for its attributes instead.
    return GetFileAttributesW(gbk::widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool isFile(std::string_view path) {
    DWORD a = GetFileAttributesW(gbk::widen(path).c_str());
    // A path whose attributes cannot be read counts as neither a file nor a directory.
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool isDirectory(std::string_view path) {
    DWORD a = GetFileAttributesW(gbk::widen(path).c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<unsigned long> attributes(std::string_view path) {
    const DWORD a = GetFileAttributesW(gbk::widen(path).c_str());
    if (a == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    return a;
}

std::string systemDirectory() {
    wchar_t buffer[MAX_PATH];
    const UINT n = GetSystemDirectoryW(buffer, MAX_PATH);
    // A result at or above MAX_PATH is the size the call would need, meaning the buffer was too
    // small; that counts as not told.
    if (n == 0 || n >= MAX_PATH) return {};
    std::string dir = gbk::narrow(std::wstring_view(buffer, n));
    if (dir.empty() || dir.back() != '\\') dir += '\\';
    return dir;
}

long long fileSize(std::string_view path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(gbk::widen(path).c_str(), GetFileExInfoStandard, &data)) return -1;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return -1;
    // Joins the two 32-bit halves; -1 stands for both a missing path and a directory.
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

namespace {
std::vector<std::string> listEntries(std::string_view pattern, bool filesOnly) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW data;
    // The basic information and the large fetch: a folder of many thousand icon files is listed at start.
    win::UniqueFind f(FindFirstFileExW(gbk::widen(pattern).c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                       FIND_FIRST_EX_LARGE_FETCH));
    // A pattern that matches nothing and a folder that does not exist both give an empty list.
    if (!f) return names;
    do {
        std::wstring_view n = data.cFileName;
        // The . and .. entries a folder search returns are skipped, so only real names come back.
        if (n == L"." || n == L"..") continue;
        if (filesOnly && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
        names.push_back(gbk::narrow(n));
    } while (FindNextFileW(f.get(), &data));
    return names;
}
}  // namespace

std::vector<std::string> listDirectory(std::string_view pattern) { return listEntries(pattern, false); }

std::vector<std::string> listFiles(std::string_view pattern) { return listEntries(pattern, true); }

win::UniqueFile openUnshared(std::string_view path, bool readOnly) {
    // Share mode 0 denies every other opener while the handle lives; OPEN_ALWAYS makes a missing
    // file when writing, OPEN_EXISTING fails on one when reading.
    return win::UniqueFile(CreateFileW(gbk::widen(path).c_str(), readOnly ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE, 0,
                                       nullptr, readOnly ? OPEN_EXISTING : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool deleteFile(std::string_view path) {
    aboutToChange(path);
    return DeleteFileW(gbk::widen(path).c_str()) != 0;
}

bool renameFile(std::string_view from, std::string_view to) {
    // Both ends are announced: the source name goes away and a new name appears at the
    // destination.
    aboutToChange(from);
    aboutToChange(to);
    // Without MOVEFILE_REPLACE_EXISTING the rename fails when the destination already exists.
    return MoveFileExW(gbk::widen(from).c_str(), gbk::widen(to).c_str(), MOVEFILE_WRITE_THROUGH) != 0;
}

bool copyFile(std::string_view from, std::string_view to) {
    // Read whole and written through writeFileAtomically, so the destination is never half written
    // and its watcher is told; only the bytes are copied.
    auto bytes = readWholeFile(from);
    return bytes && writeFileAtomically(to, *bytes);
}

bool createDirectory(std::string_view path) {
    // A path that already exists counts as success.
    return CreateDirectoryW(gbk::widen(path).c_str(), nullptr) != 0 || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool removeDirectory(std::string_view path) {
    aboutToChange(path);
    return RemoveDirectoryW(gbk::widen(path).c_str()) != 0;
}

std::string currentDirectory() {
    // The first call, with no buffer, returns the length including the terminator; the second
    // returns it without, so the resize drops the trailing zero.
    DWORD n = GetCurrentDirectoryW(0, nullptr);
    std::wstring buf(n, L'\0');
    n = GetCurrentDirectoryW(n, buf.data());
    buf.resize(n);
    return gbk::narrow(buf);
}

// A failure is not reported; the current directory then stays as it was.
void setCurrentDirectory(std::string_view path) { SetCurrentDirectoryW(gbk::widen(path).c_str()); }

}  // namespace platform::files
