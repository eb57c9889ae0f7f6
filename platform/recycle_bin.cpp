#include "platform/recycle_bin.h"

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "platform/files.h"
#include "platform/gbk.h"

namespace platform::recycle_bin {

bool hasRecycleBin(std::string_view path) {
    const std::wstring wide = gbk::widen(path);
    wchar_t root[MAX_PATH + 1] = {};
    if (!GetVolumePathNameW(wide.c_str(), root, MAX_PATH)) return false;
    // Asking the bin itself (SHQueryRecycleBin) walks through everything in it, slow for a full
    // bin, and answers for removable drives too; the drive's type tells what matters.
    return GetDriveTypeW(root) == DRIVE_FIXED;
}

bool moveToRecycleBin(std::string_view path) {
    if (!files::isFile(path) || !hasRecycleBin(path)) return false;
    files::aboutToChange(path);
    // The shell wants a list of paths, each ended by a zero, the list by another.
    std::wstring from = gbk::widen(path);
    from.push_back(L'\0');
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI | FOF_NOCONFIRMMKDIR;
    return SHFileOperationW(&op) == 0 && !op.fAnyOperationsAborted && !files::entryExists(path);
}

}  // namespace platform::recycle_bin
