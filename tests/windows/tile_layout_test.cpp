// The tiles on the real main window: only the tiles inside the client area get controls, a
// control still names its own tile, and the controls live from one pass to the next, touched only
// where what they show changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/category_format.h"
#include "launcher/main_window.h"
#include "launcher/search_view.h"
#include "launcher/selection.h"
#include "launcher/tile_layout.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/ini_file.h"
#include "tests/windows/message_pump.h"
#include "tests/windows/temp_dir.h"

namespace {

BOOL CALLBACK countChild(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

int childCount(HWND window) {
    int n = 0;
    EnumChildWindows(window, countChild, reinterpret_cast<LPARAM>(&n));
    return n;
}

struct HugeCategory {
    TempDir run;
    platform::IniFile settings{run.path() + "\\data\\data.s"};
    catalogue::Catalogue catalogue{run.path(), settings, [](const std::string&) { return icons::ResolvedIcon{}; }};
    launcher::MainWindow window;

    explicit HugeCategory(int items) {
        platform::files::createDirectory(run.path() + "\\data");
        platform::files::writeFileAtomically(run.path() + "\\data\\one.ico", "not really an icon");
        std::vector<catalogue::LaunchItem> records;
        records.reserve(static_cast<std::size_t>(items));
        for (int i = 0; i < items; ++i) records.push_back({"项目" + std::to_string(i), "C:\\t.exe", "", "one.ico"});
        platform::files::writeFileAtomically(run.path() + "\\data\\大.tr2", catalogue::category_format::formatCategoryText(records));
        settings.writeSetting("类别数据", "打开", "大");
        window.create({});
    }
};

}  // namespace

TEST(TileLayout, AHundredThousandItemsGetControlsOnlyForTheVisibleTiles) {
    HugeCategory f(100000);
    launcher::TileLayout layout(f.window, f.catalogue.model(), f.catalogue.dataDirectory());
    f.catalogue.setListener([&](catalogue::CatalogueModel::Change change) { layout.catalogueChanged(change); });
    const int before = childCount(f.window.hwnd());
    f.catalogue.load();
    ASSERT_EQ(f.catalogue.model().items().size(), 100000u);

    // Every caption and icon that shows lies at least partly inside the client area, and the
    // first tile outside it has no controls.
    const SIZE client = f.window.clientSize();
    const int shown = static_cast<int>(layout.tileCaptions().size());
    ASSERT_GT(shown, 0);
    EXPECT_EQ(layout.tileIcons().size(), layout.tileCaptions().size());
    EXPECT_EQ(childCount(f.window.hwnd()) - before, 2 * shown + 1);  // and the one category button
    for (HWND icon : layout.tileIcons()) EXPECT_LT(platform::controls::boundsInParent(icon).left, client.cx);
    EXPECT_EQ(layout.captionOfTile(shown + 1), nullptr);

    // A larger window shows more tiles after its relayout, each control naming its own tile.
    SetWindowPos(f.window.hwnd(), nullptr, 0, 0, 900, 600, SWP_NOZORDER | SWP_NOMOVE);
    layout.relayoutAll();
    const int more = static_cast<int>(layout.tileCaptions().size());
    EXPECT_GT(more, shown);
    for (int tile : {1, shown, more}) {
        HWND caption = layout.captionOfTile(tile);
        ASSERT_NE(caption, nullptr) << tile;
        EXPECT_EQ(layout.tileOfControl(caption), tile);
        EXPECT_EQ(layout.tileOfControl(layout.tileIcons()[static_cast<std::size_t>(tile - 1)]), tile);
        EXPECT_EQ(platform::controls::text(caption), "项目" + std::to_string(tile - 1)) << tile;
    }
}

namespace {

// Three categories in the designed window, which shows four columns of seven tiles: "甲" and "丙"
// of 60 items that differ only in the names of tiles 3 and 7 and the icon of tile 5, and "乙" of 10.
struct ThreeCategories {
    TempDir run;
    platform::IniFile settings{run.path() + "\\data\\data.s"};
    catalogue::Catalogue catalogue{run.path(), settings, [](const std::string&) { return icons::ResolvedIcon{}; }};
    launcher::MainWindow window;
    launcher::TileLayout layout{window, catalogue.model(), catalogue.dataDirectory()};
    launcher::SearchView search{catalogue.model(), layout};

    ThreeCategories() {
        const std::string data = run.path() + "\\data\\";
        platform::files::createDirectory(run.path() + "\\data");
        for (const char* icon : {"a.ico", "b.ico"}) platform::files::writeFileAtomically(data + icon, std::string("picture ") + icon);
        std::vector<catalogue::LaunchItem> first, third, second;
        for (int i = 1; i <= 60; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "项目%02d", i);
            // The widest caption is the same in both, so the columns stay where they are.
            first.push_back({i == 60 ? "很长很长很长的名字" : name, "C:\\t.exe", "", "a.ico"});
        }
        third = first;
        third[2].name = "别的03";
        third[6].name = "别的07";
        third[4].icon = "b.ico";
        for (int i = 1; i <= 10; ++i) second.push_back({"另外" + std::to_string(i), "C:\\t.exe", "", "a.ico"});
        platform::files::writeFileAtomically(data + "甲.tr2", catalogue::category_format::formatCategoryText(first));
        platform::files::writeFileAtomically(data + "乙.tr2", catalogue::category_format::formatCategoryText(second));
        platform::files::writeFileAtomically(data + "丙.tr2", catalogue::category_format::formatCategoryText(third));
        settings.writeSetting("类别数据", "类别", "甲#@#@#乙#@#@#丙#@#@#");
        settings.writeSetting("类别数据", "打开", "甲");
        window.create({});
        window.show();
        catalogue.setListener([this](catalogue::CatalogueModel::Change change) {
            search.catalogueChanged();
            layout.catalogueChanged(change);
        });
    }
    ~ThreeCategories() { DestroyWindow(window.hwnd()); }

    // Paints everything that waits, so that what a pass invalidates can be told apart.
    void paintAll() {
        RedrawWindow(window.hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        pumpMessages(20);
    }
    // The one-based tiles whose caption (or icon) waits to be painted again.
    std::vector<int> repainted(const std::vector<HWND>& controls) const {
        std::vector<int> tiles;
        for (std::size_t k = 0; k < controls.size(); ++k)
            if (GetUpdateRect(controls[k], nullptr, FALSE)) tiles.push_back(static_cast<int>(k) + 1);
        return tiles;
    }
    int open(const char* name) {
        catalogue.openCategory(catalogue.model().findCategory(name));
        return static_cast<int>(layout.tileCaptions().size());
    }
};

std::vector<HWND> firstOf(const std::vector<HWND>& controls, std::size_t n) {
    return {controls.begin(), controls.begin() + static_cast<std::ptrdiff_t>(std::min(n, controls.size()))};
}

bool anyAlive(const std::vector<HWND>& controls, std::size_t from) {
    for (std::size_t k = from; k < controls.size(); ++k)
        if (IsWindow(controls[k])) return true;
    return false;
}

}  // namespace

TEST(TileLayout, TheSameClonesShowAnotherCategoryAndAKeystrokesResultsAndOnlyTheSurplusGoes) {
    ThreeCategories f;
    const int before = childCount(f.window.hwnd());
    f.catalogue.load();
    const std::vector<HWND> captions = f.layout.tileCaptions(), icons = f.layout.tileIcons(), buttons = f.layout.categoryButtons();
    const int shown = static_cast<int>(captions.size());
    ASSERT_GT(shown, 20);  // more than the keystroke below finds
    auto controlsShown = [&] { return childCount(f.window.hwnd()) - before; };
    EXPECT_EQ(controlsShown(), 2 * shown + 3);

    // Another category of as many tiles: the same clones, the bar untouched, and only the tiles
    // whose item differs repainted.
    f.paintAll();
    ASSERT_EQ(f.open("丙"), shown);
    EXPECT_EQ(f.layout.tileCaptions(), captions);
    EXPECT_EQ(f.layout.tileIcons(), icons);
    EXPECT_EQ(f.layout.categoryButtons(), buttons);
    EXPECT_EQ(f.repainted(captions), (std::vector<int>{3, 7}));
    EXPECT_EQ(f.repainted(icons), (std::vector<int>{5}));
    EXPECT_EQ(f.repainted(buttons), std::vector<int>{});
    EXPECT_EQ(platform::controls::text(f.layout.captionOfTile(7)), "别的07");
    EXPECT_EQ(platform::controls::text(f.window.categoryLabel()), "类别：丙");

    // A pass that changes nothing repaints nothing.
    f.paintAll();
    f.layout.relayoutAll();
    EXPECT_EQ(f.repainted(captions), std::vector<int>{});
    EXPECT_EQ(f.repainted(icons), std::vector<int>{});
    EXPECT_EQ(f.repainted(buttons), std::vector<int>{});

    // A keystroke with fewer results than tiles showed: the first clones show them, the rest go.
    f.search.setQuery("项目1");
    const std::size_t results = f.layout.tileCaptions().size();
    ASSERT_GT(results, 0u);
    ASSERT_LT(results, captions.size());
    EXPECT_EQ(results, f.search.resultCount());
    EXPECT_EQ(f.layout.tileCaptions(), firstOf(captions, results));
    EXPECT_EQ(f.layout.tileIcons(), firstOf(icons, results));
    EXPECT_FALSE(anyAlive(captions, results) || anyAlive(icons, results));
    EXPECT_EQ(controlsShown(), 2 * static_cast<int>(results) + 3);
    for (HWND c : f.layout.tileCaptions()) EXPECT_EQ(platform::controls::text(c).rfind("项目1", 0), 0u);

    // The query cleared: the clones that showed the results show the category again, and new
    // clones make up the rest.
    f.search.setQuery({});
    const std::vector<HWND> again = f.layout.tileCaptions();
    ASSERT_EQ(again.size(), captions.size());
    EXPECT_EQ(firstOf(again, results), firstOf(captions, results));
    EXPECT_EQ(controlsShown(), 2 * shown + 3);

    // A category of fewer tiles keeps the first clones and destroys the surplus.
    ASSERT_EQ(f.open("乙"), 10);
    EXPECT_EQ(f.layout.tileCaptions(), firstOf(again, 10));
    EXPECT_FALSE(anyAlive(again, 10));
    EXPECT_EQ(controlsShown(), 2 * 10 + 3);
    for (int tile = 1; tile <= 10; ++tile) {
        HWND caption = f.layout.captionOfTile(tile);
        EXPECT_EQ(f.layout.tileOfControl(caption), tile);
        EXPECT_EQ(f.layout.tileOfControl(f.layout.tileIcons()[static_cast<std::size_t>(tile - 1)]), tile);
        EXPECT_EQ(platform::controls::text(caption), "另外" + std::to_string(tile));
    }
}

// A caption's width comes from its characters' advances, each measured once per font: it must be
// the width of the whole text measured at once, for every kind of character a GBK text holds.
TEST(CaptionWidths, AreTheWidthsOfTheWholeTexts) {
    const char* const texts[] = {"", "abc", "记事本", "Photoshop...", "a记事本记...", "abcdefgh\r\nz", "\x81", "项目 12345",
                                 "Ｆｕｌｌ全角", "ǖǘǚ", "αβγΩ", "ЖжЯ", "★※→", "─┼╋", "ぁアㄅ", "iiiWWW"};
    for (const char* face : {"微软雅黑", "宋体"}) {
        for (int height : {16, 24}) {
            const platform::win::UniqueFont font = platform::fonts::create(face, height);
            launcher::CaptionWidths widths;
            for (const char* text : texts) {
                EXPECT_EQ(widths.width(text, font.get()), platform::fonts::textWidth(font.get(), text)) << face << " " << height << " " << text;
                // Measured again from what it has kept.
                EXPECT_EQ(widths.width(text, font.get()), platform::fonts::textWidth(font.get(), text)) << face << " " << height << " " << text;
            }
        }
    }
}
