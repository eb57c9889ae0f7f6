// Counts how often a file in a folder is replaced: each atomic write renames a new file onto it,
// which the folder's change notifications report.
#pragma once
#include <windows.h>

#include <chrono>
#include <string>

#include "platform/gbk.h"

// Keeps one overlapped ReadDirectoryChangesW pending at a time; countFor reads each finished batch
// into count_ and arms again, so counts add up across calls.
class ReplaceCounter {
public:
    // A folder handle needs FILE_FLAG_BACKUP_SEMANTICS, and FILE_FLAG_OVERLAPPED lets the read
    // signal event_; arming here catches replacements made before countFor is called.
    ReplaceCounter(const std::string& folder, const std::string& file)
        : name_(platform::gbk::widen(file)),
          dir_(CreateFileW(platform::gbk::widen(folder).c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr)) {
        // Manual-reset, so arm resets it before each new read.
        event_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        arm();
    }
    ~ReplaceCounter() {
        // Stops the pending read before buffer_ and overlapped_ go away with the object.
        CancelIo(dir_);
        CloseHandle(dir_);
        CloseHandle(event_);
    }
    // Collects events for the given time and gives the number of replacements seen.
    int countFor(std::chrono::milliseconds span) {
        auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (WaitForSingleObject(event_, static_cast<DWORD>(left.count())) != WAIT_OBJECT_0) break;
            DWORD got = 0;
            GetOverlappedResult(dir_, &overlapped_, &got, FALSE);
            // Records are chained by NextEntryOffset, with zero on the last; FileName has no
            // terminator, so 12 bytes of FileNameLength give 6 characters.
            for (auto* e = reinterpret_cast<FILE_NOTIFY_INFORMATION*>(buffer_);;) {
                std::wstring n(e->FileName, e->FileNameLength / sizeof(wchar_t));
                // A rename onto the file reports RENAMED_NEW_NAME, a fresh create ADDED; each
                // counts once.
                if (n == name_ && (e->Action == FILE_ACTION_RENAMED_NEW_NAME || e->Action == FILE_ACTION_ADDED)) ++count_;
                if (!e->NextEntryOffset) break;
                e = reinterpret_cast<FILE_NOTIFY_INFORMATION*>(reinterpret_cast<BYTE*>(e) + e->NextEntryOffset);
            }
            arm();
        }
        return count_;
    }

private:
    void arm() {
        ResetEvent(event_);
        overlapped_ = {};
        overlapped_.hEvent = event_;
        ReadDirectoryChangesW(dir_, buffer_, sizeof buffer_, FALSE, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE,
                              nullptr, &overlapped_, nullptr);
    }
    std::wstring name_;
    HANDLE dir_;
    HANDLE event_;
    OVERLAPPED overlapped_{};
    // ReadDirectoryChangesW needs a DWORD-aligned buffer.
    alignas(DWORD) BYTE buffer_[16384];
    int count_ = 0;
};

