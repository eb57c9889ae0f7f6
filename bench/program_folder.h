// A run folder for the real program that tools/bench_data.py made (tools/bench.sh makes them
// first and names their parent in TESSARIN_BENCH_DATA): a data folder with categories "类别1",
// "类别2", ... of generated items, each item with an icon file of its own, the window's place and
// size, and the first category open. The program is copied in.
#pragma once
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "catalogue/category_format.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/ini_file.h"
#include "platform/text_rules.h"

namespace bench {

struct ProgramFolder {
    std::wstring path;
    std::wstring exe;
    std::vector<std::string> categories;  // in the stored order

    ProgramFolder(const std::wstring& program, const wchar_t* name) {
        wchar_t root[MAX_PATH];
        if (GetEnvironmentVariableW(L"TESSARIN_BENCH_DATA", root, MAX_PATH) == 0) return;
        path = std::wstring(root) + L"\\" + name;
        exe = path + L"\\Tessarin.exe";
        CopyFileW(program.c_str(), exe.c_str(), FALSE);
        const platform::IniFile settings(data() + "data.s");
        categories = platform::text::splitAt(settings.readSetting("类别数据", "类别"), catalogue::category_format::kOrderSeparator);
    }
    // False, with the reason printed, when there is no such folder.
    bool ready() const {
        if (!categories.empty()) return true;
        std::printf("no run folder: run the benchmarks with tools/bench.sh, which makes them\n");
        return false;
    }
    std::string data() const { return platform::gbk::narrow(path) + "\\data\\"; }
    // The bytes of the icon files of the first items of the first category: the icons of the
    // tiles that show at start.
    std::size_t iconBytesOfFirst(std::size_t items) const {
        const std::vector<catalogue::LaunchItem> records =
            catalogue::category_format::parseCategoryText(platform::files::readFileOrEmpty(data() + categories.front() + ".tr2"));
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < items && i < records.size(); ++i) bytes += platform::files::readFileOrEmpty(data() + records[i].icon).size();
        return bytes;
    }
};

}  // namespace bench
