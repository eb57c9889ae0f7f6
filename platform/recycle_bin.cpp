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

bool moveToRecycleBin(const std::vector<std::string>& paths) {
    // The shell wants a list of paths, each ended by a zero, the list by another.
    std::wstring from;
    for (const std::string& p : paths) {
        if (!files::isFile(p) || !hasRecycleBin(p)) continue;
        files::aboutToChange(p);
        from += gbk::widen(p);
        from.push_back(L'\0');
    }
    if (!from.empty()) {
        from.push_back(L'\0');
        SHFILEOPSTRUCTW op{};
        op.wFunc = FO_DELETE;
        op.pFrom = from.c_str();
        op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI | FOF_NOCONFIRMMKDIR;
        SHFileOperationW(&op);
    }
    // The operation's own answer says little about single files: each is looked for.
    for (const std::string& p : paths)
        if (files::entryExists(p)) return false;
    return true;
}

}  // namespace platform::recycle_bin
