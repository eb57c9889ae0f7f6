// Icon groups copied out of real modules (Wine's shell32.dll, our own executable) and icon
// files, and the reduction to the largest image, on real files.
#include <gtest/gtest.h>

#include <vector>

#include "icons/extraction.h"
#include "icons/ico_format.h"
#include "platform/files.h"
#include "tests/windows/icon_fixtures.h"
#include "tests/windows/temp_dir.h"

namespace {

std::string shell32() {
    wchar_t dir[MAX_PATH];
    GetSystemDirectoryW(dir, MAX_PATH);
    return platform::gbk::narrow(dir) + "\\shell32.dll";
}

std::string extracted(const std::string& module, int position, const std::string& out) {
    icons::extractIconGroup(module, position, out);
    return platform::files::readFileOrEmpty(out);
}

// The group at a position of the module's enumeration, found here on its own: its directory
// and the RT_ICON resource of each of its images.
struct ResourceGroup {
    std::vector<icons::GroupImage> images;
    std::vector<std::string> data;
};

BOOL CALLBACK collectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) {
    auto* names = reinterpret_cast<std::vector<std::wstring>*>(param);
    names->push_back(IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : name);
    return TRUE;
}

std::string resource(HMODULE m, const wchar_t* name, const wchar_t* type) {
    HRSRC r = FindResourceW(m, name, type);
    return r ? std::string(static_cast<const char*>(LockResource(LoadResource(m, r))), SizeofResource(m, r)) : std::string();
}

ResourceGroup groupAt(const std::string& module, int position) {
    platform::win::UniqueLibrary m(LoadLibraryExW(platform::gbk::widen(module).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    std::vector<std::wstring> names;
    EnumResourceNamesW(m.get(), RT_GROUP_ICON, collectName, reinterpret_cast<LONG_PTR>(&names));
    ResourceGroup g;
    if (position > static_cast<int>(names.size())) return g;
    g.images = icons::readGroupDirectory(resource(m.get(), names[static_cast<std::size_t>(position - 1)].c_str(), RT_GROUP_ICON)).value();
    for (const auto& im : g.images) g.data.push_back(resource(m.get(), MAKEINTRESOURCEW(im.id), RT_ICON));
    return g;
}

}  // namespace

TEST(ExtractIconGroup, WineShell32PositionsFromOne) {
    TempDir dir;
    const std::string module = shell32();
    const std::string at0 = extracted(module, 0, dir.path() + "\\0.ico");
    const std::string at1 = extracted(module, 1, dir.path() + "\\1.ico");
    const std::string at4 = extracted(module, 4, dir.path() + "\\4.ico");
    ASSERT_FALSE(at1.empty());
    EXPECT_EQ(at0, at1);
    EXPECT_NE(at4, at1);

    // The fourth group of the enumeration, image by image, behind a directory whose offsets
    // place the images one after another.
    const ResourceGroup expected = groupAt(module, 4);
    const auto entries = icons::readIconDirectory(at4);
    ASSERT_EQ(entries.size(), expected.images.size());
    ASSERT_GT(entries.size(), 1u);
    std::int32_t offset = static_cast<std::int32_t>(6 + 16 * entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].offset, offset);
        EXPECT_EQ(icons::imageData(entries[i], at4), expected.data[i]);
        EXPECT_EQ(entries[i].bitCount, expected.images[i].fields.bitCount);
        offset += entries[i].size;
    }
    EXPECT_EQ(static_cast<std::size_t>(offset), at4.size());

    // No group at a position past the end: nothing is written, an old file stays.
    const std::string past = dir.path() + "\\past.ico";
    icons::extractIconGroup(module, 100000, past);
    EXPECT_FALSE(platform::files::entryExists(past));
    ASSERT_TRUE(platform::files::writeFileAtomically(past, "old"));
    icons::extractIconGroup(module, 100000, past);
    EXPECT_EQ(platform::files::readFileOrEmpty(past), "old");
}

TEST(ExtractIconGroup, KindOfModuleByItsLastThreeCharacters) {
    TempDir dir;
    const std::string bytes = platform::files::readFileOrEmpty(shell32());
    ASSERT_FALSE(bytes.empty());
    struct Case { const char* name; bool writes; };
    for (const Case& c : {Case{"库.DLL", true}, Case{"库.icl", true}, Case{"面板.cpl", false}, Case{"屏保.scr", false},
                          Case{"无后缀", false}}) {
        const std::string module = dir.path() + "\\" + c.name;
        ASSERT_TRUE(platform::files::writeFileAtomically(module, bytes));
        const std::string out = dir.path() + "\\" + c.name + ".out.ico";
        icons::extractIconGroup(module, 1, out);
        EXPECT_EQ(platform::files::entryExists(out), c.writes) << c.name;
    }
    // A module that does not exist or cannot be loaded writes nothing.
    icons::extractIconGroup(dir.path() + "\\missing.exe", 1, dir.path() + "\\m.ico");
    ASSERT_TRUE(platform::files::writeFileAtomically(dir.path() + "\\text.exe", "not a program"));
    icons::extractIconGroup(dir.path() + "\\text.exe", 1, dir.path() + "\\t.ico");
    EXPECT_FALSE(platform::files::entryExists(dir.path() + "\\m.ico"));
    EXPECT_FALSE(platform::files::entryExists(dir.path() + "\\t.ico"));
}

TEST(ExtractIconGroup, OurExecutableHoldsTheImagesOfItsIconFile) {
    TempDir dir;
    const std::string exe = fixtures::tessarinExe();
    ASSERT_FALSE(exe.empty()) << "TESSARIN_EXE is not set";
    const std::string fromExe = extracted(exe, 1, dir.path() + "\\exe.ico");
    ASSERT_FALSE(fromExe.empty());
    // The resource compiler copied the icon file's images and fields: the group written back
    // is that file byte for byte.
    const std::string icoPath = fixtures::sourceFile("app/tessarin.ico");
    EXPECT_EQ(fromExe, platform::files::readFileOrEmpty(icoPath));
    // The icon file itself is one group.
    EXPECT_EQ(extracted(icoPath, 1, dir.path() + "\\ico.ico"), fromExe);
    EXPECT_EQ(extracted(icoPath, 0, dir.path() + "\\ico0.ico"), fromExe);
    icons::extractIconGroup(icoPath, 2, dir.path() + "\\ico2.ico");
    EXPECT_FALSE(platform::files::entryExists(dir.path() + "\\ico2.ico"));
    icons::extractIconGroup(exe, 2, dir.path() + "\\exe2.ico");
    EXPECT_FALSE(platform::files::entryExists(dir.path() + "\\exe2.ico"));
}

TEST(ReduceToLargestImage, RewritesTheFileInPlaceOrLeavesItAlone) {
    TempDir dir;
    const std::string path = dir.path() + "\\图标.ico";
    const std::string group = extracted(fixtures::tessarinExe(), 1, path);
    ASSERT_FALSE(group.empty());
    icons::reduceToLargestImage(path, path);
    const std::string reduced = platform::files::readFileOrEmpty(path);
    // The 64-pixel bitmap has the most bytes (more than the 256-pixel PNG).
    const auto entries = icons::readIconDirectory(group);
    EXPECT_EQ(reduced, icons::singleImageBytes(entries[6], group));
    EXPECT_EQ(icons::readIconDirectory(reduced)[0].width, 64);
    icons::reduceToLargestImage(path, path);
    EXPECT_EQ(platform::files::readFileOrEmpty(path), reduced);

    // A missing input creates nothing; a non-icon input leaves another output untouched.
    const std::string missing = dir.path() + "\\missing.ico";
    icons::reduceToLargestImage(missing, missing);
    EXPECT_FALSE(platform::files::entryExists(missing));
    const std::string text = dir.path() + "\\text.ico";
    ASSERT_TRUE(platform::files::writeFileAtomically(text, "not an icon"));
    icons::reduceToLargestImage(text, path);
    EXPECT_EQ(platform::files::readFileOrEmpty(path), reduced);
    // From another file into the item's file: the largest image of a multi-image file.
    const std::string chosen = dir.path() + "\\chosen.ico";
    ASSERT_TRUE(platform::files::writeFileAtomically(chosen, group));
    ASSERT_TRUE(platform::files::writeFileAtomically(path, "old picture"));
    icons::reduceToLargestImage(chosen, path);
    EXPECT_EQ(platform::files::readFileOrEmpty(path), reduced);
    EXPECT_EQ(platform::files::readFileOrEmpty(chosen), group);
}
