// Finding items as the user types, over 50 categories of 200 items, one in twenty of them started
// before (so the results of a rank are ordered by use): the matcher per keystroke
// against a plain substring scan over the same names for the same queries, a 200-character
// query against the same scan, building the index against looking up the readings of the
// names' characters, and a keystroke's results laid out on the main window against opening a
// category of the same items after one of the results before it.
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_files.h"
#include "bench/bench_util.h"
#include "catalogue/catalogue.h"
#include "catalogue/category_format.h"
#include "platform/files.h"
#include "launcher/keyboard_rules.h"
#include "launcher/main_window.h"
#include "launcher/search_match.h"
#include "launcher/search_view.h"
#include "launcher/tile_layout.h"
#include "platform/ini_file.h"
#include "platform/pinyin.h"
#include "platform/text_rules.h"

namespace {

constexpr int kCategories = 50;
constexpr int kItemsPerCategory = 200;

// Names like those of a real catalogue: Chinese words, brands in Latin letters, version numbers.
const char* const kWords[] = {
    "记事本", "浏览器", "音乐", "播放器", "工具", "助手", "编辑器", "管理器", "下载", "设置",
    "文件夹", "图片", "视频", "游戏", "微信", "网盘", "输入法", "翻译", "计算器", "词典",
    "地图", "邮件", "日历", "相机", "安全", "卫士", "压缩", "办公", "表格", "文档",
    "重庆", "长沙", "银行", "乐园", "行情", "股票", "天气", "新闻", "阅读", "笔记",
};
const char* const kBrands[] = {"QQ", "WPS", "Chrome", "Photoshop", "Steam", "Office", "Visual Studio", "Python", "Foxmail", "7-Zip"};
const char* const kPrograms[] = {"notepad", "chrome", "qq", "wps", "steam", "photoshop", "python", "code",
                                 "mspaint", "calc", "explorer", "foxmail", "7zfm", "winword", "excel", "powerpnt"};

std::vector<launcher::search::Row> catalogueRows() {
    std::vector<launcher::search::Row> rows;
    unsigned seed = 12345;
    auto next = [&](unsigned n) { seed = seed * 1103515245u + 12345u; return (seed >> 16) % n; };
    // The weights from a stream of their own, so the names stay those of a catalogue without.
    unsigned useSeed = 54321;
    auto nextUse = [&](unsigned n) { useSeed = useSeed * 1103515245u + 12345u; return (useSeed >> 16) % n; };
    for (int c = 1; c <= kCategories; ++c) {
        for (int i = 1; i <= kItemsPerCategory; ++i) {
            std::string name;
            switch (next(4)) {
                case 0: name = std::string(kBrands[next(10)]) + kWords[next(40)]; break;
                case 1: name = std::string(kBrands[next(10)]) + " " + std::to_string(2000 + next(30)); break;
                default: name = std::string(kWords[next(40)]) + kWords[next(40)]; break;
            }
            const std::string program = kPrograms[next(16)] + std::to_string(i);
            const double weight = nextUse(20) == 0 ? 0.25 * (1 + nextUse(40)) : 0;
            rows.push_back({c, i, name, "C:\\Program Files\\" + program + "\\" + program + ".exe", weight});
        }
    }
    return rows;
}

// What a user types: the keystrokes of a few searches, one query per keystroke.
std::vector<std::string> keystrokes() {
    std::vector<std::string> queries;
    for (const char* word : {"jsb", "jishiben", "cq", "yinyue", "photoshop", "qqyy", "notepad", "音乐", "wx"}) {
        const std::string w(word);
        for (std::size_t i = 0; i < w.size(); i += platform::text::characterLength(w, i))
            queries.push_back(w.substr(0, i + platform::text::characterLength(w, i)));
    }
    return queries;
}

volatile std::size_t sink;

// The catalogue as category files in a data folder, loaded, with no category open; the main
// window at a common size. Each query's last keystroke (its results found and laid out as tiles)
// is timed against opening a category that holds the same items after one that holds the
// results before the keystroke.
void layOutResults(const std::vector<launcher::search::Row>& rows) {
    bench::Folder run;
    const std::string data = run.path + "\\data\\";
    constexpr int kIcons = 16;
    auto iconName = [](int i) { return "icon" + std::to_string(i) + ".ico"; };
    for (int i = 0; i < kIcons; ++i) bench::writePlain(data + iconName(i), bench::iconFile(0x102030u * static_cast<unsigned>(i + 1)));
    std::vector<std::vector<catalogue::LaunchItem>> categories(kCategories);
    for (const launcher::search::Row& row : rows)
        categories[static_cast<std::size_t>(row.category - 1)].push_back({row.name, row.target, "", iconName(row.item % kIcons)});
    std::string order;
    for (int c = 1; c <= kCategories; ++c) {
        const std::string name = "类别" + std::to_string(c);
        bench::writePlain(data + name + ".tr2", catalogue::category_format::formatCategoryText(categories[static_cast<std::size_t>(c - 1)]));
        order += name + catalogue::category_format::kOrderSeparator;
    }
    platform::IniFile settings(data + "data.s");
    settings.writeSetting(catalogue::kCategorySection, catalogue::kOrderKey, order);
    catalogue::Catalogue catalogue(run.path, settings, [](const std::string&) { return icons::ResolvedIcon{}; });
    launcher::MainWindow window;
    window.create({});
    SetWindowPos(window.hwnd(), nullptr, 0, 0, 900, 600, SWP_NOZORDER);
    window.show();
    launcher::TileLayout layout(window, catalogue.model(), data);
    launcher::SearchView search(catalogue.model(), layout);
    catalogue.setListener([&](catalogue::CatalogueModel::Change change) {
        search.catalogueChanged();
        layout.catalogueChanged(change);
    });
    catalogue.load();

    double results = 0, tiles = 0;
    const char* const typedQueries[] = {"jsb", "yinyue", "qq", "photoshop", "wx", "cq"};
    for (const char* typed : typedQueries) {
        const std::string query(typed), before = launcher::keyboard::withoutLastCharacter(query);
        results += bench::medianMs(9, [&] { search.setQuery(query); bench::pump(); },
                                   [&] { search.setQuery(before); bench::pump(); });
        auto resultsOf = [&](const std::string& typedSoFar) {
            search.setQuery(typedSoFar);
            std::vector<catalogue::LaunchItem> found;
            for (int tile = 1; auto item = search.itemAt(tile); ++tile) found.push_back(item->item);
            return found;
        };
        const std::vector<catalogue::LaunchItem> found = resultsOf(query), foundBefore = resultsOf(before);
        search.setQuery({});
        // The same items as two categories of their own, the one opened after the other: the
        // tiles change as the keystroke changes them.
        const std::string foundPath = data + "结果.tr2", beforePath = data + "结果前.tr2";
        bench::writePlain(foundPath, catalogue::category_format::formatCategoryText(found));
        bench::writePlain(beforePath, catalogue::category_format::formatCategoryText(foundBefore));
        catalogue.load();
        const int shown = catalogue.model().findCategory("结果"), shownBefore = catalogue.model().findCategory("结果前");
        tiles += bench::medianMs(9, [&] { catalogue.openCategory(shown); bench::pump(); },
                                 [&] { catalogue.openCategory(shownBefore); bench::pump(); });
        platform::files::deleteFile(foundPath);
        platform::files::deleteFile(beforePath);
        catalogue.load();
    }
    const double n = static_cast<double>(std::size(typedQueries));
    bench::report("a keystroke's results laid out (10,000 items)", results / n, "the same change between categories", tiles / n);
}

}  // namespace

int main() {
    const std::vector<launcher::search::Row> rows = catalogueRows();
    const std::vector<std::string> queries = keystrokes();

    launcher::search::SearchIndex index;
    const double build = bench::medianMs(5, [&] { index = launcher::search::SearchIndex(rows); });
    // The least an index needs: every character's readings looked up once.
    const double lookUp = bench::medianMs(5, [&] {
        std::size_t readings = 0;
        for (const launcher::search::Row& row : rows)
            for (std::size_t i = 0; i < row.name.size(); i += platform::text::characterLength(row.name, i))
                readings += platform::pinyin::readings(std::string_view(row.name).substr(i, platform::text::characterLength(row.name, i))).size();
        sink = readings;
    });
    bench::report("build the search index (10,000 items)", build, "readings looked up", lookUp);

    auto scan = [&](const std::string& query) {
        std::size_t hits = 0;
        for (const launcher::search::Row& row : rows) hits += std::string_view(row.name).find(query) != std::string_view::npos;
        return hits;
    };
    const double perKey = bench::medianMs(21, [&] {
        for (const std::string& q : queries) sink = index.find(q).size();
    }) / static_cast<double>(queries.size());
    const double scanPerKey = bench::medianMs(21, [&] {
        for (const std::string& q : queries) sink = scan(q);
    }) / static_cast<double>(queries.size());
    bench::report("search per keystroke (10,000 items)", perKey, "substring scan", scanPerKey);

    std::string longQuery;
    while (longQuery.size() < 200) longQuery += "jishiben";
    longQuery.resize(200);
    const double longSearch = bench::medianMs(21, [&] { sink = index.find(longQuery).size(); });
    const double longScan = bench::medianMs(21, [&] { sink = scan(longQuery); });
    bench::report("search a 200-character query", longSearch, "substring scan", longScan);

    layOutResults(rows);
    return 0;
}
