// The catalogue's costs against their floors: loading a large catalogue against reading its files
// raw, switching to a 500-item category against creating 1,000 bare controls, saving a 500-item
// category against writing the same bytes raw, and switching to a 100,000-item category against
// switching to the 500-item one.
#include <windows.h>

#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "bench/bench_util.h"
#include "catalogue/catalogue.h"
#include "catalogue/category_format.h"
#include "launcher/main_window.h"
#include "launcher/tile_layout.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/handles.h"
#include "platform/ini_file.h"

using bench::iconFile;
using bench::pump;
using bench::writePlain;

namespace {

// Thirty categories of 200 items plus one of 500 give the 31 categories and 6,500 icons the load
// report names: 30 × 200 + 500 = 6,500.
constexpr int kCategories = 30;
constexpr int kItemsPerCategory = 200;
constexpr int kBigCategory = 500;
constexpr int kHugeCategory = 100000;

// Writes an icon file for each item, then the category's text to "<name>.tr2" in the data folder,
// and returns that text; iconNumber runs on across calls, so every icon in the run gets a file
// name of its own.
std::string makeCategory(const std::string& data, const std::string& name, int items, int& iconNumber) {
    std::vector<catalogue::LaunchItem> records;
    for (int i = 0; i < items; ++i) {
        char icon[48];
        // The number as 32 hex digits, so 7 becomes thirty-one zeros, then "7.ico"; the 48-byte
        // buffer holds those 36 characters and the terminator.
        std::snprintf(icon, sizeof icon, "%032x.ico", ++iconNumber);
        // The colour is the icon number times a constant, kept to its low 24 bits; iconFile adds
        // the alpha byte itself.
        writePlain(data + icon, iconFile(static_cast<unsigned>(iconNumber) * 2654435761u & 0xFFFFFF));
        records.push_back({name + "程序" + std::to_string(i), "C:\\Program Files\\App" + std::to_string(i) + "\\app.exe", "", icon});
    }
    std::string text = catalogue::category_format::formatCategoryText(records);
    writePlain(data + name + ".tr2", text);
    return text;
}

}  // namespace

int main() {
    bench::Folder run;
    const std::string data = run.path + "\\data\\";
    int iconNumber = 0;
    std::string order;
    // The order setting is every category name, each followed by the separator, with the big
    // category last.
    for (int c = 0; c < kCategories; ++c) {
        std::string name = "类别" + std::to_string(c);
        makeCategory(data, name, kItemsPerCategory, iconNumber);
        order += name + "#@#@#";
    }
    makeCategory(data, "大类别", kBigCategory, iconNumber);
    order += "大类别#@#@#";
    platform::IniFile settings(data + "data.s");
    settings.writeSetting("类别数据", "类别", order);

    // The resolver given always answers with one fixed icon name; every fixture record already
    // names its icon file.
    catalogue::Catalogue catalogue(run.path, settings, [](const std::string&) { icons::ResolvedIcon r; r.iconName = "never.ico"; return r; });
    const double load = bench::medianMs(5, [&] { catalogue.load(); });
    // The floor reads each .tr2 file and each icon it names and throws the bytes away, building no
    // model.
    const double loadFloor = bench::medianMs(5, [&] {
        for (const std::string& f : platform::files::listDirectory(data + "*.tr2")) {
            for (const auto& r : catalogue::category_format::parseCategoryText(platform::files::readFileOrEmpty(data + f)))
                platform::files::readFileOrEmpty(data + r.icon);
        }
    });
    bench::report("load (31 categories, 6,500 icons)", load, "raw reads", loadFloor);

    launcher::MainWindow window;
    window.create({});
    SetWindowPos(window.hwnd(), nullptr, 0, 0, 1200, 800, SWP_NOZORDER);
    window.show();
    launcher::TileLayout layout(window, catalogue.model(), data);
    catalogue.setListener([&](catalogue::CatalogueModel::Change change) { layout.catalogueChanged(change); });
    const int big = catalogue.model().findCategory("大类别");
    // The prepare step opens category 1 before each timed run, so every run switches to the big
    // category from another one rather than reopening it. pump() lets the layout's queued messages
    // run inside the timing.
    const double open = bench::medianMs(7, [&] { catalogue.openCategory(big); pump(); },
                                        [&] { catalogue.openCategory(1); pump(); });
    // The floor makes the same number of windows of a class that does nothing, with redrawing
    // held off the same way, and paints once.
    WNDCLASSW bareClass{};
    bareClass.lpfnWndProc = DefWindowProcW;
    bareClass.hInstance = GetModuleHandleW(nullptr);
    bareClass.lpszClassName = L"BareControl";
    RegisterClassW(&bareClass);
    std::vector<HWND> bare;
    const double openFloor = bench::medianMs(7, [&] {
        SendMessageW(window.hwnd(), WM_SETREDRAW, FALSE, 0);
        for (HWND w : bare) DestroyWindow(w);
        bare.clear();
        // Two bare windows per item, 1,000 in all, laid out on rows of 40 at 30 pixels apart.
        for (int i = 0; i < 2 * kBigCategory; ++i)
            bare.push_back(CreateWindowExW(0, L"BareControl", L"", WS_CHILD | WS_VISIBLE, (i % 40) * 30, (i / 40) * 30, 30, 30,
                                           window.hwnd(), nullptr, nullptr, nullptr));
        SendMessageW(window.hwnd(), WM_SETREDRAW, TRUE, 0);
        RedrawWindow(window.hwnd(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
        pump();
    });
    // The last run's bare windows are destroyed so they no longer sit in the main window during
    // the measurements that follow.
    SendMessageW(window.hwnd(), WM_SETREDRAW, FALSE, 0);
    for (HWND w : bare) DestroyWindow(w);
    SendMessageW(window.hwnd(), WM_SETREDRAW, TRUE, 0);
    bench::report("switch to a 500-item category", open, "1,000 bare controls", openFloor);

    // A change (its text formatted on the window thread) and the save it asks for, written now.
    int renames = 0;
    // Each run renames item 1 to a new text, so every flush has a change to write. The time covers
    // formatting and the save.
    const double save = bench::medianMs(9, [&] {
        catalogue.renameItem(catalogue::ItemRef{big, 1}, "改名" + std::to_string(++renames));
        catalogue.flush();
    });
    // The floors write the category's text as it stands after the renames, the same bytes the save
    // wrote.
    const std::string text = catalogue.model().categoryText(big);
    const std::wstring raw = platform::gbk::widen(data + "raw.tr2");
    const double saveFloor = bench::medianMs(9, [&] {
        platform::win::UniqueFile f(CreateFileW(raw.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD n = 0;
        WriteFile(f.get(), text.data(), static_cast<DWORD>(text.size()), &n, nullptr);
    });
    bench::report("save of a 500-item category", save, "raw write", saveFloor);
    // The save replaces the file atomically (temporary file, flush, move): the flush is most of it.
    const double flushedFloor = bench::medianMs(9, [&] {
        platform::win::UniqueFile f(CreateFileW(raw.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD n = 0;
        WriteFile(f.get(), text.data(), static_cast<DWORD>(text.size()), &n, nullptr);
        FlushFileBuffers(f.get());
    });
    bench::report("save of a 500-item category", save, "raw write + flush", flushedFloor);

    // A category of 100,000 items sharing one icon: opening it costs what shows, not what it holds.
    {
        std::vector<catalogue::LaunchItem> records;
        for (int i = 0; i < kHugeCategory; ++i)
            records.push_back({"巨程序" + std::to_string(i), "C:\\Program Files\\App\\app.exe", "", "shared.ico"});
        writePlain(data + "shared.ico", iconFile(0x3060C0));
        writePlain(data + "巨类别.tr2", catalogue::category_format::formatCategoryText(records));
        // Loaded again so that the catalogue takes in the new category file.
        catalogue.load();
        const int huge = catalogue.model().findCategory("巨类别"), big500 = catalogue.model().findCategory("大类别");
        const double hugeOpen = bench::medianMs(3, [&] { catalogue.openCategory(huge); pump(); },
                                                [&] { catalogue.openCategory(1); pump(); });
        const double bigOpen = bench::medianMs(3, [&] { catalogue.openCategory(big500); pump(); },
                                               [&] { catalogue.openCategory(1); pump(); });
        // Here the floor is the 500-item switch, measured again in the same way and over the same
        // three runs.
        bench::report("switch to a 100,000-item category", hugeOpen, "switch to 500 items", bigOpen);
    }

    // Leaving main destroys run, which deletes the data folder's files and both folders.
    return 0;
}
