// The icon commands on a real catalogue in a temporary run directory: the picker answered from a
// helper thread as a user would answer it, the file dialog replaced by the path a user chose,
// the real resolver making the program's icon. Checked through the files in the data folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue/catalogue.h"
#include "icons/extraction.h"
#include "icons/ico_format.h"
#include "commands/icon_commands.h"
#include "icons/picture_cache.h"
#include "icons/resolver.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "tests/windows/icon_fixtures.h"
#include "tests/windows/picker_driver.h"
#include "tests/windows/temp_dir.h"

namespace {

using Names = std::vector<std::string>;

// icon is a file name in the data folder and bytes are written there; empty bytes write no file.
struct Item {
    std::string name, target, icon, bytes;
};

// For example, 'a' gives thirty-two a's followed by .ico.
std::string iconName(char c) { return std::string(32, c) + ".ico"; }

// Members are built in declaration order: the resolver lambda and pictures use the catalogue's
// data directory, and context needs catalogue and owner, so they come after them; gdiplus comes
// first so it is destroyed last.
struct Fixture {
    fixtures::GdiplusScope gdiplus;
    TempDir run;
    platform::IniFile settings{run.path() + "\\data\\data.s"};
    catalogue::Catalogue catalogue{run.path(), settings, [this](const std::string& path) { return icons::resolveIcon(path, catalogue.dataDirectory()); }};
    HWND owner = CreateWindowExW(0, L"STATIC", L"main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // Counted by the context's hide and show callbacks and by the catalogue listener.
    int hides = 0, shows = 0, relayouts = 0;
    // What the tiles show, read from the icon files as the window reads them.
    icons::picture::PictureCache pictures{catalogue.dataDirectory()};
    commands::Context context{catalogue, owner, [this] { ++hides; }, [this] { ++shows; }};
    std::string categoryText;

    // prepare runs before the catalogue loads.
    explicit Fixture(const std::vector<Item>& items, const std::function<void(const std::string& run)>& prepare = {}) {
        platform::files::createDirectory(run.path() + "\\data");
        if (prepare) prepare(run.path());
        for (const Item& i : items) {
            if (!i.bytes.empty()) platform::files::writeFileAtomically(data(i.icon), i.bytes);
            // Each record is the name, the target, the literal null and the icon joined by @#@#,
            // ended by $%$%; the whole text is kept so tests can check that the category file
            // stays unchanged.
            categoryText += i.name + "@#@#" + i.target + "@#@#null@#@#" + i.icon + "$%$%";
        }
        platform::files::writeFileAtomically(data("工具.tr2"), categoryText);
        // One category, 工具, is listed and marked as open in the settings, so the catalogue opens
        // it on load.
        settings.writeSetting("类别数据", "类别", "工具#@#@#");
        settings.writeSetting("类别数据", "打开", "工具");
        catalogue.load();
        // The listener is set after the first load, so that load neither counts as a relayout nor
        // drops pictures.
        catalogue.setListener([this](catalogue::CatalogueModel::Change change) {
            ++relayouts;
            // Only a Reloaded change empties the picture cache, so a tile reads its icon file
            // again only after a reload.
            if (change == catalogue::CatalogueModel::Change::Reloaded) pictures.drop();
        });
    }
    ~Fixture() { DestroyWindow(owner); }
    // The lambdas capture this, so a copy would leave them pointing at the original.
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    std::string data(const std::string& name) const { return run.path() + "\\data\\" + name; }
    // The bytes the tile of an item shows.
    std::string shown(int tile) { return icons::picture::bytesOf(*pictures.picture(catalogue.model().item(tile)->icon)); }
    Names icons() const {
        Names names;
        for (const catalogue::LaunchItem& i : catalogue.model().items()) names.push_back(i.icon);
        return names;
    }
    Names dataFiles() const {
        Names names = platform::files::listDirectory(data("*"));
        // Sorted so that comparisons do not depend on the order of the directory listing.
        std::sort(names.begin(), names.end());
        return names;
    }
};

const std::string& appIcon() {
    // Read once and kept for the whole test run.
    static const std::string bytes = platform::files::readFileOrEmpty(fixtures::sourceFile("app/tessarin.ico"));
    return bytes;
}
std::string appImage(std::size_t position) {
    return icons::singleImageBytes(icons::readIconDirectory(appIcon()).at(position - 1), appIcon());
}

// What the resolver makes of our executable: its first icon group reduced to the largest image.
std::string programIcon(const TempDir& dir) {
    // Written in the run folder, not in data, so it never shows up in dataFiles.
    const std::string path = dir.path() + "\\expected.ico";
    icons::extractIconGroup(fixtures::tessarinExe(), 1, path);
    // The source and destination are the same path, so the file is reduced in place.
    icons::reduceToLargestImage(path, path);
    return platform::files::readFileOrEmpty(path);
}

// A 32-bit bitmap icon image of one colour, as icon files hold them.
icons::IconImage bitmapImage(int size, std::uint8_t shade) {
    icons::IconImage im;
    im.width = im.height = static_cast<std::uint8_t>(size);
    im.bitCount = 32;
    // The height is twice the size because the header covers the colour pixels and the mask
    // stacked together.
    BITMAPINFOHEADER h{sizeof h, size, size * 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    im.data.assign(reinterpret_cast<const char*>(&h), sizeof h);
    im.data.append(static_cast<std::size_t>(size * size * 4), static_cast<char>(shade));
    // Each mask row is padded to 32 bits: for size 48, (48+31)/32*4 = 8 bytes per row, 384 bytes
    // in all, after 48*48*4 = 9216 pixel bytes and the 40-byte header.
    im.data.append(static_cast<std::size_t>((size + 31) / 32 * 4 * size), '\0');
    return im;
}

}  // namespace

TEST(IconCommands, FromIconWritesTheChosenImageOfTheItemsOwnFileAndTheCloseBoxKeepsIt) {
    struct Case {
        bool keep;
        std::string expected;
    };
    // Kept, the picker's choice at index 1 (image 2) is written; closed, the file keeps the whole
    // icon.
    for (const Case& c : {Case{true, appImage(2)}, Case{false, appIcon()}}) {
        SCOPED_TRACE(c.keep ? "kept" : "closed");
        Fixture f({{"甲", "C:\\a.exe", iconName('a'), appIcon()}, {"乙", "C:\\b.exe", iconName('b'), appImage(1)}});
        const Names before = f.dataFiles();
        {
            // The answers object lives only in this block, so its answering has ended before the
            // files are checked.
            PickerAnswers answers(1, c.keep);
            commands::changeIconFromIcon(f.context, {1, 1});
            EXPECT_EQ(answers.answered(), 1);
            EXPECT_EQ(answers.labels(), (Names{"1_16*16", "2_20*20", "3_24*24", "4_32*32", "5_40*40", "6_48*48", "7_64*64", "8_256*256_png4385"}));
            EXPECT_TRUE(answers.ownerWasDisabled());
        }
        EXPECT_EQ(platform::files::readFileOrEmpty(f.data(iconName('a'))), c.expected);
        // The record stays; the tile shows the file's new bytes after the reload.
        EXPECT_EQ(f.icons(), (Names{iconName('a'), iconName('b')}));
        EXPECT_EQ(f.shown(1), c.expected);
        EXPECT_EQ(f.shown(2), appImage(1));
        // The record keeps its icon name, so only the icon file's bytes change and the category
        // text stays the same.
        EXPECT_EQ(platform::files::readFileOrEmpty(f.data("工具.tr2")), f.categoryText);
        EXPECT_EQ(f.dataFiles(), before);
        // The command hides the window once and shows it once, whichever way the picker closes.
        EXPECT_EQ(f.hides, 1);
        EXPECT_EQ(f.shows, 1);
        EXPECT_GE(f.relayouts, 1);
    }
}

TEST(IconCommands, FromProgramOffersTheProgramsIconAndLeavesNoExtraFile) {
    Fixture f({{"程序", "##APP##程序.EXE", iconName('a'), "old"},
               {"文档", "C:\\文档\\说明.txt", iconName('b'), "doc"},
               {"目录", "##APP##data", iconName('c'), "dir"}});
    // The ##APP## targets are resolved against the run folder, so the program is copied there as
    // 程序.EXE.
    ASSERT_TRUE(platform::files::copyFile(fixtures::tessarinExe(), f.run.path() + "\\程序.EXE"));
    const std::string expected = programIcon(f.run);
    ASSERT_FALSE(expected.empty());
    const Names before = f.dataFiles();
    PickerAnswers answers(0, true);
    commands::changeIconFromProgram(f.context, {1, 1});
    EXPECT_EQ(answers.answered(), 1);
    // A single image is offered, since the resolver reduces the program's icon to its largest
    // image.
    EXPECT_EQ(answers.labels(), Names{"1_64*64"});
    EXPECT_EQ(platform::files::readFileOrEmpty(f.data(iconName('a'))), expected);
    EXPECT_EQ(f.shown(1), expected);
    // The resolver's own file does not remain in the data folder.
    EXPECT_EQ(f.dataFiles(), before);

    // A document or a folder only hides and shows the window.
    commands::changeIconFromProgram(f.context, {1, 2});
    commands::changeIconFromProgram(f.context, {1, 3});
    commands::changeIconFromProgram(f.context, {1, 4});  // no such tile
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(platform::files::readFileOrEmpty(f.data(iconName('b'))), "doc");
    EXPECT_EQ(platform::files::readFileOrEmpty(f.data(iconName('c'))), "dir");
    EXPECT_EQ(f.dataFiles(), before);
    // The first call plus the document and the folder make 3; the missing tile adds no hide or
    // show.
    EXPECT_EQ(f.hides, 3);
    EXPECT_EQ(f.shows, 3);
}

TEST(IconCommands, FromFileTakesTheLargestImageOfAnIconAndCopiesAnyOtherPicture) {
    TempDir chosen;
    const std::string threeSizes = chosen.path() + "\\三种尺寸.ICO";
    const icons::IconImage i16 = bitmapImage(16, 0x20), i32 = bitmapImage(32, 0x40), i48 = bitmapImage(48, 0x60);
    // The images are stored as 16, 48 and 32, so the largest image is not the last one in the
    // file.
    platform::files::writeFileAtomically(threeSizes, icons::iconFileBytes({i16, i48, i32}));
    const std::string png = chosen.path() + "\\图片.png";
    const std::string pngBytes = fixtures::drawPicture(40, 30, L"image/png", [](Gdiplus::Graphics& g) {
        fixtures::fill(g, Gdiplus::Color(255, 30, 160, 90), 4, 4, 30, 20);
    });
    platform::files::writeFileAtomically(png, pngBytes);
    struct Case {
        const char* what;
        std::string path;
        std::string expected;
    };
    const Case cases[] = {
        {"an icon file: the image with the most bytes", threeSizes, icons::largestImageBytes(icons::iconFileBytes({i16, i48, i32})).value()},
        {"a PNG: copied under the old name", png, pngBytes},
        {"a file that cannot be read: the old picture stays", chosen.path() + "\\不在.png", "old"},
        {"the dialog cancelled", "", "old"},
    };
    // The first 22 bytes are the ICO header and its one directory entry (6 + 16), so what follows
    // must be the 48-pixel image's data.
    ASSERT_EQ(cases[0].expected.substr(22), i48.data);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f({{"工具", "##APP##工具箱\\tool.exe", iconName('a'), "old"}});
        const Names before = f.dataFiles();
        std::vector<std::pair<HWND, std::string>> asked;
        // The callback replaces the file dialog; it records the owner and the starting folder and
        // returns the case's path, where an empty path means cancel.
        commands::changeIconFromFile(f.context, {1, 1}, [&](HWND owner, const std::string& folder) {
            asked.emplace_back(owner, folder);
            return c.path;
        });
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].first, f.owner);
        // For the target ##APP##工具箱\tool.exe, the dialog starts in the run folder's 工具箱 subfolder,
        // with a trailing backslash.
        EXPECT_EQ(asked[0].second, f.run.path() + "\\工具箱\\");
        EXPECT_EQ(platform::files::readFileOrEmpty(f.data(iconName('a'))), c.expected);
        EXPECT_EQ(f.icons(), Names{iconName('a')});
        EXPECT_EQ(f.shown(1), c.expected);
        EXPECT_EQ(f.dataFiles(), before);
        EXPECT_EQ(f.hides, 1);
        EXPECT_EQ(f.shows, 1);
        // A new picture can be undone, and the tile shows the old one again; no change, no undo.
        const auto undone = f.catalogue.undo();
        // When the file keeps "old", no history step is recorded, so undo has nothing to undo.
        if (c.expected == "old") {
            EXPECT_EQ(undone.outcome, catalogue::Catalogue::HistoryStep::Outcome::Nothing);
            continue;
        }
        EXPECT_EQ(undone.what, "更换图标「工具」");
        EXPECT_EQ(platform::files::readFileOrEmpty(f.data(iconName('a'))), "old");
        EXPECT_EQ(f.shown(1), "old");
        // Redo writes the new picture again, and the tile shows it after the reload.
        f.catalogue.redo();
        EXPECT_EQ(f.shown(1), c.expected);
    }
}

// A program chosen in the dialog goes through the resolver and the picker, and the resolver's file
// is not left behind in the data folder.
TEST(IconCommands, FromFileWithAProgramOffersItsIconAndRemovesTheResolversFile) {
    Fixture f({{"工具", "C:\\工具\\tool.exe", iconName('a'), "old"}});
    const std::string expected = programIcon(f.run);
    const Names before = f.dataFiles();
    PickerAnswers answers(0, true);
    commands::changeIconFromFile(f.context, {1, 1}, [](HWND, const std::string&) { return fixtures::tessarinExe(); });
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(platform::files::readFileOrEmpty(f.data(iconName('a'))), expected);
    EXPECT_EQ(f.dataFiles(), before);
}

TEST(IconCommands, IconFieldsThatAreNotPlainIconFileNamesTouchNoFile) {
    // The icon fields point outside the data folder, into a subfolder, at the category file and at
    // the settings file; none gets bytes from the fixture, and the two .ico files are written by
    // prepare.
    Fixture f({{"外面", "C:\\a.exe", "..\\outside.ico", ""},
               {"子目录", "C:\\b.exe", "sub\\inner.ico", ""},
               {"类别", "C:\\c.exe", "工具.tr2", ""},
               {"设置", "C:\\d.exe", "data.s", ""}},
              [](const std::string& run) {
                  platform::files::writeFileAtomically(run + "\\outside.ico", appIcon());
                  platform::files::createDirectory(run + "\\data\\sub");
                  platform::files::writeFileAtomically(run + "\\data\\sub\\inner.ico", appIcon());
              });
    ASSERT_EQ(f.icons(), (Names{"..\\outside.ico", "sub\\inner.ico", "工具.tr2", "data.s"}));
    const std::string settingsText = platform::files::readFileOrEmpty(f.data("data.s"));
    const Names before = f.dataFiles();
    PickerAnswers answers(0, true);
    int asked = 0;
    // All three commands run on each of the four tiles, and none of them opens the picker or the
    // dialog.
    for (int tile = 1; tile <= 4; ++tile) {
        commands::changeIconFromIcon(f.context, {1, tile});
        commands::changeIconFromProgram(f.context, {1, tile});
        commands::changeIconFromFile(f.context, {1, tile}, [&](HWND, const std::string&) {
            ++asked;
            return fixtures::sourceFile("app/tessarin.ico");
        });
    }
    EXPECT_EQ(answers.answered(), 0);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(platform::files::readFileOrEmpty(f.run.path() + "\\outside.ico"), appIcon());
    EXPECT_EQ(platform::files::readFileOrEmpty(f.data("sub\\inner.ico")), appIcon());
    EXPECT_EQ(platform::files::readFileOrEmpty(f.data("工具.tr2")), f.categoryText);
    EXPECT_EQ(platform::files::readFileOrEmpty(f.data("data.s")), settingsText);
    EXPECT_EQ(f.dataFiles(), before);
}

TEST(IconCommands, ATileShowsAnIconFilesNewBytesOnceTheCatalogueReloads) {
    Fixture f({{"甲", "C:\\a.exe", iconName('a'), "before"}});
    EXPECT_EQ(f.shown(1), "before");
    platform::files::writeFileAtomically(f.data(iconName('a')), "after");
    // The cache holds the bytes it read first, so rewriting the file alone changes nothing on the
    // tile.
    EXPECT_EQ(f.shown(1), "before");  // read once, not at every layout
    // The reload reaches the listener as Reloaded, which drops the cached pictures, so the next
    // read finds the new bytes.
    f.catalogue.load();
    EXPECT_EQ(f.shown(1), "after");
}
