// A fresh folder under the temporary folder for one test, deleted with everything in it.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "platform/files.h"
#include "platform/gbk.h"

class TempDir {
public:
    TempDir() {
        wchar_t base[MAX_PATH];
        GetTempPathW(MAX_PATH, base);
        static unsigned counter = 0;
        std::wstring p = std::wstring(base) + L"tessarin-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                         std::to_wstring(GetTickCount()) + L"-" + std::to_wstring(counter++) + L"-测试";
        CreateDirectoryW(p.c_str(), nullptr);
        path_ = platform::gbk::narrow(p);
    }
    ~TempDir() {
        std::wstring from = platform::gbk::widen(path_) + L'\0';
        SHFILEOPSTRUCTW op{};
        op.wFunc = FO_DELETE;
        op.pFrom = from.c_str();
        op.fFlags = FOF_NO_UI;
        SHFileOperationW(&op);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // The folder's GBK path, without a trailing backslash.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
