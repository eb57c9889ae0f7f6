// The tiles on the real main window: only the tiles inside the client area get controls, and a
// control still names its own tile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/category_format.h"
#include "launcher/main_window.h"
#include "launcher/selection.h"
#include "launcher/tile_layout.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/ini_file.h"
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
