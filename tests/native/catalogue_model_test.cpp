// The catalogue model's rules on the model alone: a writer that records what reaches the files,
// and a save request that only counts (the test runs the delayed save itself).
#include "catalogue/catalogue_model.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "catalogue/category_format.h"

namespace {

using Names = std::vector<std::string>;
using Positions = std::vector<std::size_t>;
using Change = catalogue::CatalogueModel::Change;

std::string record(const std::string& name) { return name + "@#@#C:\\" + name + ".exe@#@#null@#@#" + name + ".ico$%$%"; }
std::vector<catalogue::LaunchItem> items(const std::string& text) { return catalogue::category_format::parseCategoryText(text); }

struct Fixture {
    std::vector<std::pair<std::string, std::string>> written;  // name and text of every write
    int saveRequests = 0;
    std::vector<Change> told;
    catalogue::CatalogueModel model{[this](const std::string& name, const std::string& text) {
                             written.emplace_back(name, text);
                             return true;
                         },
                         [this] { ++saveRequests; }};

    // Categories 甲 (items a b c d), 乙 (item x) and 丙 (empty), with 甲 open.
    Fixture() {
        model.replaceAll({"甲", "乙", "丙"}, {items(record("a") + record("b") + record("c") + record("d")), items(record("x")), {}});
        model.open(1);
        model.setListener([this](Change c) { told.push_back(c); });
    }
};

}  // namespace

TEST(CatalogueModel, ReorderKeepsEveryItemExactlyOnce) {
    struct Case {
        const char* what;
        Positions kept, removed;
        bool applied;
        Names after;
    };
    const Case cases[] = {
        {"a new order", {2, 0, 1, 3}, {}, true, {"c", "a", "b", "d"}},
        {"the same order", {0, 1, 2, 3}, {}, true, {"a", "b", "c", "d"}},
        {"some removed", {3, 1}, {0, 2}, true, {"d", "b"}},
        {"all removed", {}, {0, 1, 2, 3}, true, {}},
        {"one twice", {0, 0, 1, 2}, {}, false, {"a", "b", "c", "d"}},
        {"one missing", {0, 1, 2}, {}, false, {"a", "b", "c", "d"}},
        {"one out of range", {0, 1, 2, 9}, {}, false, {"a", "b", "c", "d"}},
        {"kept and removed both", {0, 1, 2}, {2, 3}, false, {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        Fixture f;
        EXPECT_EQ(f.model.reorderItems(c.kept, c.removed), c.applied) << c.what;
        EXPECT_EQ(f.model.itemNames(), c.after) << c.what;
        EXPECT_EQ(f.saveRequests, c.applied ? 1 : 0) << c.what;
        EXPECT_EQ(f.told, c.applied ? std::vector<Change>{Change::Items} : std::vector<Change>{}) << c.what;
    }
    // The items keep their own fields wherever they go.
    Fixture f;
    f.model.reorderItems({1, 0, 2, 3});
    EXPECT_EQ(f.model.item(2)->target, "C:\\a.exe");
    EXPECT_EQ(f.model.item(2)->icon, "a.ico");
}

TEST(CatalogueModel, RemovingTheOpenCategoryClosesIt) {
    struct Case {
        const char* what;
        int open, removed;
        int openAfter;
        std::string openNameAfter;
        std::size_t itemsAfter;
    };
    const Case cases[] = {
        {"the open one", 1, 1, 0, "", 0},
        {"one before the open one", 2, 1, 1, "乙", 1},
        {"one after the open one", 1, 3, 1, "甲", 4},
        {"out of range", 1, 4, 1, "甲", 4},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.model.open(c.open);
        f.model.removeCategory(c.removed);
        EXPECT_EQ(f.model.openIndex(), c.openAfter) << c.what;
        EXPECT_EQ(f.model.openName(), c.openNameAfter) << c.what;
        EXPECT_EQ(f.model.items().size(), c.itemsAfter) << c.what;
    }
    // A change waiting to be saved goes with its category: nothing brings its file back.
    Fixture f;
    f.model.renameItem(1, "新");
    f.model.removeCategory(1);
    f.model.saveIfPending();
    f.model.flush();
    EXPECT_TRUE(f.written.empty());
    EXPECT_EQ(f.model.categoryNames(), (Names{"乙", "丙"}));
}

TEST(CatalogueModel, RenamingTheOpenCategoryKeepsItOpen) {
    struct Case {
        const char* what;
        int index;
        std::string name;
        bool applied;
        Names names;
    };
    const Case cases[] = {
        {"the open one", 1, "丁", true, {"丁", "乙", "丙"}},
        {"another one", 2, "丁", true, {"甲", "丁", "丙"}},
        {"to a name that is taken", 1, "乙", false, {"甲", "乙", "丙"}},
        {"to the empty name", 1, "", false, {"甲", "乙", "丙"}},
    };
    for (const Case& c : cases) {
        Fixture f;
        EXPECT_EQ(f.model.renameCategory(c.index, c.name), c.applied) << c.what;
        EXPECT_EQ(f.model.categoryNames(), c.names) << c.what;
        EXPECT_EQ(f.model.openIndex(), 1) << c.what;
        EXPECT_EQ(f.model.openName(), c.names[0]) << c.what;
        EXPECT_EQ(f.model.items().size(), 4u) << c.what;
    }
    // A later change is saved under the new name.
    Fixture f;
    f.model.renameCategory(1, "丁");
    f.model.renameItem(1, "新");
    f.model.saveIfPending();
    ASSERT_EQ(f.written.size(), 1u);
    EXPECT_EQ(f.written[0].first, "丁");
}

TEST(CatalogueModel, ReorderingCategoriesKeepsTheOpenOneOpenAtItsNewPlace) {
    struct Case {
        int open, openAfter;
        std::string openName;
    };
    for (const Case& c : {Case{1, 3, "甲"}, Case{2, 1, "乙"}, Case{3, 2, "丙"}, Case{0, 0, ""}}) {
        Fixture f;
        if (c.open == 0) f.model.close();
        else f.model.open(c.open);
        EXPECT_TRUE(f.model.reorderCategories({1, 2, 0}));
        EXPECT_EQ(f.model.categoryNames(), (Names{"乙", "丙", "甲"}));
        EXPECT_EQ(f.model.openIndex(), c.openAfter) << c.open;
        EXPECT_EQ(f.model.openName(), c.openName) << c.open;
        // The texts move with their names, so a later save writes the right file.
        EXPECT_EQ(f.model.categoryText(1), record("x"));
        EXPECT_EQ(f.model.categoryText(3), record("a") + record("b") + record("c") + record("d"));
    }
    Fixture f;
    EXPECT_FALSE(f.model.reorderCategories({1, 1, 0}));
    EXPECT_EQ(f.model.categoryNames(), (Names{"甲", "乙", "丙"}));
    EXPECT_EQ(f.model.categoryText(2), record("x"));
    f.model.renameItem(1, "新");
    f.model.reorderCategories({2, 0, 1});
    f.model.saveIfPending();
    ASSERT_EQ(f.written.size(), 1u);
    EXPECT_EQ(f.written[0].first, "甲");
    EXPECT_EQ(f.model.categoryText(2), f.written[0].second);
}

TEST(CatalogueModel, ASaveScheduledBeforeASwitchIsWrittenOnce) {
    Fixture f;
    ASSERT_TRUE(f.model.addItem({"e", "C:\\e.exe", "", "e.ico"}));
    EXPECT_EQ(f.saveRequests, 1);
    EXPECT_TRUE(f.written.empty());  // not before its time
    f.model.open(2);
    const std::string saved = record("a") + record("b") + record("c") + record("d") + record("e");
    EXPECT_EQ(f.written, (std::vector<std::pair<std::string, std::string>>{{"甲", saved}}));
    // The delayed save that was asked for comes late and finds nothing to write; so does a flush.
    f.model.saveIfPending();
    f.model.flush();
    EXPECT_EQ(f.written.size(), 1u);
    EXPECT_EQ(f.model.categoryText(1), saved);
    // Reopened, the category shows the saved items from memory.
    f.model.open(1);
    EXPECT_EQ(f.model.itemNames(), (Names{"a", "b", "c", "d", "e"}));
}

TEST(CatalogueModel, AFailedWriteIsKeptAndWrittenAtTheNextSave) {
    std::vector<std::string> attempts;
    bool fail = true;
    catalogue::CatalogueModel model([&](const std::string& name, const std::string&) {
        attempts.push_back(name);
        return !fail;
    }, [] {});
    model.replaceAll({"甲", "乙"}, {{}, {}});
    model.open(1);
    model.addItem({"a", "C:\\a.exe", "", ""});
    model.flush();
    EXPECT_EQ(model.unsavedTextOf("甲"), "a@#@#C:\\a.exe@#@#null@#@#null$%$%");
    fail = false;
    model.open(2);  // nothing waits, so the switch writes the kept text again
    EXPECT_EQ(attempts, (Names{"甲", "甲"}));
    EXPECT_FALSE(model.unsavedTextOf("甲"));
}

TEST(CatalogueModel, ABatchOfChangesIsToldOnceAsItsLargest) {
    Fixture f;
    {
        catalogue::CatalogueModel::Batch batch(f.model);
        f.model.renameItem(1, "新");
        f.model.open(2);
        f.model.createCategory("丁");
        EXPECT_TRUE(f.told.empty());
    }
    EXPECT_EQ(f.told, std::vector<Change>{Change::Categories});
    // Names the category file cannot hold are refused by the model as well.
    EXPECT_FALSE(f.model.renameItem(1, "a@#@#b"));
    EXPECT_FALSE(f.model.createCategory("乙"));
}

TEST(CatalogueModel, ItemsOfAnyCategoryChangeInPlaceAndSaveTheirOwnCategory) {
    Fixture f;
    // 乙 is not open: its items change where they are, and its own file is written.
    EXPECT_TRUE(f.model.renameItem(catalogue::ItemRef{2, 1}, "新"));
    EXPECT_TRUE(f.model.insertItem(catalogue::ItemRef{2, 1}, {"first", "C:\\f.exe", "", "f.ico"}));
    EXPECT_FALSE(f.model.insertItem(catalogue::ItemRef{2, 4}, {"gap", "C:\\g.exe", "", ""}));
    EXPECT_EQ(f.model.removeItem(catalogue::ItemRef{2, 2})->name, "新");
    EXPECT_FALSE(f.model.removeItem(catalogue::ItemRef{4, 1}));
    EXPECT_EQ(f.model.openIndex(), 1);
    EXPECT_EQ(f.model.itemNames(), (Names{"a", "b", "c", "d"}));
    f.model.flush();
    EXPECT_EQ(f.written, (std::vector<std::pair<std::string, std::string>>{
                             {"乙", "first@#@#C:\\f.exe@#@#null@#@#f.ico$%$%"}}));
    // Opening another category moves the revision on, but not what the search indexes.
    const auto content = f.model.contentRevision();
    const auto revision = f.model.revision();
    f.model.open(3);
    EXPECT_EQ(f.model.contentRevision(), content);
    EXPECT_NE(f.model.revision(), revision);
}

TEST(CatalogueModel, AnIconFileGoesOnlyWhenNoItemOfAnyCategoryNamesIt) {
    struct Case {
        const char* what;
        std::vector<std::string> gone;  // the icons of the items taken out
        std::vector<std::string> stay;  // the icons of every item left, in any category
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"each once, empty skipped", {"b.bmp", "", "b.bmp"}, {"a.ico", "shared.ico"}, {"b.bmp"}},
        {"an item left shares it", {"shared.ico", "other.ico"}, {"a.ico", "shared.ico"}, {"other.ico"}},
        {"both sharers go", {"shared.ico", "shared.ico"}, {"a.ico"}, {"shared.ico"}},
        {"another category names it", {"a.ico", "other.ico"}, {"x.ico", "other.ico"}, {"a.ico"}},
    };
    for (const Case& c : cases) {
        catalogue::CatalogueModel model([](const std::string&, const std::string&) { return true; }, [] {});
        std::vector<catalogue::LaunchItem> left, gone;
        for (const std::string& icon : c.stay) left.push_back({"n", "C:\\t.exe", "", icon});
        for (const std::string& icon : c.gone) gone.push_back({"n", "C:\\t.exe", "", icon});
        model.replaceAll({"甲", "乙"}, {{left.begin(), left.begin() + 1}, {left.begin() + 1, left.end()}});
        EXPECT_EQ(model.iconsNamedByNone(gone), c.want) << c.what;
    }
}
