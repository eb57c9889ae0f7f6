#include "app/instance_lock.h"

#include <string>

#include "platform/files.h"
#include "platform/gbk.h"

namespace {

HANDLE openExclusively(const std::wstring& path) {
    return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

win::UniqueFile tryTakeInstanceLock(std::string_view runDirectory, bool& heldElsewhere) {
    const std::string path = std::string(runDirectory) + "\\open";
    const std::wstring wide = gbk::widen(path);
    heldElsewhere = false;
    if (files::entryExists(path)) {
        win::UniqueFile lock(openExclusively(wide));
        heldElsewhere = !lock;
        return lock;
    }
    // First start here: the file holds one zero byte; its content is never read.
    files::writeFileAtomically(path, std::string(1, '\0'));
    return win::UniqueFile(openExclusively(wide));
}

win::UniqueFile takeInstanceLock(std::string_view runDirectory) {
    bool heldElsewhere = false;
    win::UniqueFile lock = tryTakeInstanceLock(runDirectory, heldElsewhere);
    if (heldElsewhere) ExitProcess(0);
    return lock;
}
