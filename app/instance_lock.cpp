#include "app/instance_lock.h"

#include <string>

#include "platform/files.h"

namespace app {

namespace {

bool isHeldByAnother(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION; }

}  // namespace

platform::win::UniqueFile tryTakeInstanceLock(std::string_view runDirectory, bool& heldElsewhere) {
    const std::string path = std::string(runDirectory) + "\\open";
    heldElsewhere = false;
    // Creating or opening without sharing is one step, so of two copies started together
    // exactly one gets the file.
    platform::win::UniqueFile lock = platform::files::openUnshared(path, false);
    if (lock) {
        LARGE_INTEGER size{};
        if (GetFileSizeEx(lock.get(), &size) && size.QuadPart == 0) {
            // The file holds one zero byte; its content is never read.
            DWORD written = 0;
            WriteFile(lock.get(), "", 1, &written, nullptr);
        }
        return lock;
    }
    DWORD error = GetLastError();
    if (isHeldByAnother(error)) {
        heldElsewhere = true;
        return lock;
    }
    // A folder that cannot be written (read-only media, no rights): an existing lock file still
    // locks when opened for reading; without one the copy runs unlocked.
    lock = platform::files::openUnshared(path, true);
    if (!lock) heldElsewhere = isHeldByAnother(GetLastError());
    return lock;
}

platform::win::UniqueFile takeInstanceLock(std::string_view runDirectory) {
    bool heldElsewhere = false;
    platform::win::UniqueFile lock = tryTakeInstanceLock(runDirectory, heldElsewhere);
    if (heldElsewhere) ExitProcess(0);
    return lock;
}

}  // namespace app
