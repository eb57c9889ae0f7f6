// Undo on the catalogue model: every kind of change, taken back by its inverse, gives back the
// same category texts byte for byte in the same order, and made again gives back the changed
// ones; the history forgets what can be made again when a new change comes, and keeps within
// its bounds.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue_model.h"
#include "catalogue/category_format.h"
#include "catalogue/edits.h"
#include "catalogue/undo_history.h"

namespace {

using catalogue::LaunchItem;
namespace edits = catalogue::edits;

// Every field follows from the name: the path is C:\name.exe, only "b" gets arguments, and the
// icon is name.ico unless one is given, so a case can make an item differ from the catalogue's
// only by its icon.
LaunchItem item(const std::string& name, const std::string& icon = "") {
    return {name, "C:\\" + name + ".exe", name == "b" ? "-x" : "", icon.empty() ? name + ".ico" : icon};
}

// What the files would hold: the names in order, each with its category text.
using State = std::vector<std::pair<std::string, std::string>>;

struct Fixture {
    catalogue::CatalogueModel model{[](const std::string&, const std::string&) { return true; }, [] {}};
    // 甲 (a b c d, open), 乙 (x), 丙 (empty).
    Fixture() {
        // 丙 is left empty so that inserting into an empty category and deleting one can both be
        // tried.
        model.replaceAll({"甲", "乙", "丙"}, {{item("a"), item("b"), item("c"), item("d")}, {item("x")}, {}});
        // Categories count from one, as state() also assumes, so this opens 甲.
        model.open(1);
    }
    // Pairs categoryNames()[i - 1] with categoryText(i) because the name list counts from zero
    // while categories count from one; comparing the pairs catches a change of name, of place or
    // of any byte of a category's items.
    State state() const {
        State s;
        for (int i = 1; i <= static_cast<int>(model.categoryCount()); ++i)
            s.emplace_back(model.categoryNames()[static_cast<std::size_t>(i - 1)], model.categoryText(i));
        return s;
    }
};

}  // namespace

TEST(Undo, EveryKindOfChangeIsTakenBackAndMadeAgain) {
    struct Case {
        const char* what;
        edits::Edit edit;
    };
    // Item and category places count from one and may be one past the last, so InsertItem at 5
    // appends to 甲's four. ReorderItems orders and removed indices count from zero, with the
    // removed items in the order of their indices: {3, 1} with {2, 0} keeps d then b and takes c
    // and a.
    const std::vector<Case> cases = {
        {"an item added at the end", edits::InsertItem{"甲", 5, item("新")}},
        {"an item added in the middle of another category", edits::InsertItem{"乙", 1, item("新")}},
        {"an item added to an empty category", edits::InsertItem{"丙", 1, item("新")}},
        {"an item deleted", edits::RemoveItem{"甲", 2, item("b")}},
        {"the last item of a category deleted", edits::RemoveItem{"乙", 1, item("x")}},
        {"an item renamed", edits::RenameItem{"甲", 3, "c", "记事本"}},
        {"an item renamed to nothing", edits::RenameItem{"乙", 1, "x", ""}},
        {"items reordered", edits::ReorderItems{"甲", {}, {3, 0, 2, 1}, {}, {}}},
        {"items reordered and two deleted", edits::ReorderItems{"甲", {}, {3, 1}, {2, 0}, {item("c"), item("a")}}},
        {"every item deleted in the editor", edits::ReorderItems{"甲", {}, {}, {0, 1, 2, 3}, {item("a"), item("b"), item("c"), item("d")}}},
        {"a category created", edits::InsertCategory{4, "丁", {}}},
        {"a category put back in the middle with items", edits::InsertCategory{2, "丁", {item("p"), item("q")}}},
        {"the open category deleted", edits::RemoveCategory{1, "甲", {item("a"), item("b"), item("c"), item("d")}}},
        {"an empty category deleted", edits::RemoveCategory{3, "丙", {}}},
        {"a category renamed", edits::RenameCategory{"乙", "工具"}},
        {"the open category renamed", edits::RenameCategory{"甲", "游戏"}},
        {"categories reordered", edits::ReorderCategories{{2, 0, 1}}},
    };
    // Each case gets a fresh model. EXPECT_NE stops an edit that changes nothing from passing
    // trivially, and applying the edit a second time shows that its inverse leaves the model where
    // the edit fits again.
    for (const Case& c : cases) {
        Fixture f;
        const State before = f.state();
        ASSERT_TRUE(edits::applyTo(f.model, c.edit)) << c.what;
        const State changed = f.state();
        EXPECT_NE(changed, before) << c.what;
        ASSERT_TRUE(edits::applyTo(f.model, edits::inverse(c.edit))) << c.what;
        EXPECT_EQ(f.state(), before) << c.what;
        ASSERT_TRUE(edits::applyTo(f.model, c.edit)) << c.what;
        EXPECT_EQ(f.state(), changed) << c.what;
    }
}

TEST(Undo, AChangeThatNoLongerFitsTheCatalogueChangesNothing) {
    struct Case {
        const char* what;
        edits::Edit edit;
    };
    // Each edit is refused because a stored detail no longer matches. RemoveItem compares the
    // whole item, icon included, and RenameItem needs the old name. 乙 holds one item, so only
    // places 1 and 2 are open. RemoveCategory needs the place, the name and the items, and a
    // category order must name each index once.
    const std::vector<Case> cases = {
        {"another item at the place", edits::RemoveItem{"甲", 2, item("c")}},
        {"an item of another icon", edits::RemoveItem{"甲", 2, item("b", "other.ico")}},
        {"an item renamed meanwhile", edits::RenameItem{"甲", 1, "z", "y"}},
        {"a category that is gone", edits::InsertItem{"戊", 1, item("n")}},
        {"a place past the end", edits::InsertItem{"乙", 3, item("n")}},
        {"a removed item that is not there", edits::ReorderItems{"甲", {}, {0, 1, 2}, {3}, {item("c")}}},
        {"an order of too few items", edits::ReorderItems{"甲", {}, {0, 1, 2}, {}, {}}},
        {"a name that is taken", edits::InsertCategory{1, "乙", {}}},
        {"a category whose items changed", edits::RemoveCategory{2, "乙", {}}},
        {"a category at another place", edits::RemoveCategory{1, "乙", {item("x")}}},
        {"a rename onto another category", edits::RenameCategory{"甲", "乙"}},
        {"an order that names one twice", edits::ReorderCategories{{0, 0, 1}}},
    };
    for (const Case& c : cases) {
        Fixture f;
        const State before = f.state();
        // The revision must not move either, so a refused edit never counts as a change even when
        // the texts come out equal.
        const unsigned long long revision = f.model.revision();
        EXPECT_FALSE(edits::appliesTo(f.model, c.edit)) << c.what;
        EXPECT_FALSE(edits::applyTo(f.model, c.edit)) << c.what;
        EXPECT_EQ(f.state(), before) << c.what;
        EXPECT_EQ(f.model.revision(), revision) << c.what;
    }
}

TEST(Undo, AChainOfChangesIsTakenBackInTurnAndMadeAgain) {
    Fixture f;
    catalogue::UndoHistory history;
    const State start = f.state();
    // Each change is made on what the one before left: the renamed category is found by its new name.
    const std::vector<edits::Edit> chain = {
        edits::RenameCategory{"甲", "工具"},
        edits::RemoveItem{"工具", 1, item("a")},
        edits::ReorderItems{"工具", {}, {2, 0}, {1}, {item("c")}},
        edits::InsertCategory{2, "丁", {item("p")}},
        edits::ReorderCategories{{3, 1, 0, 2}},
        edits::InsertItem{"丁", 2, item("q")},
    };
    // after[k] is the state right after chain[k], the target each undo and redo is checked
    // against.
    std::vector<State> after;
    // After the rename and the removal, 工具 holds b c d, so {2, 0} keeps d then b and removes c at
    // index 1. The order {3, 1, 0, 2} then gives 丙 丁 工具 乙, and q goes after p at place 2.
    for (const edits::Edit& e : chain) {
        ASSERT_TRUE(edits::applyTo(f.model, e));
        history.record({e, {}});
        after.push_back(f.state());
    }
    // n-- > 0 counts down from the last index and stops at zero without wrapping the unsigned
    // size. Undoing step n must give back after[n - 1], or the start once the first step is taken
    // back.
    for (std::size_t n = chain.size(); n-- > 0;) {
        ASSERT_TRUE(history.canUndo());
        ASSERT_TRUE(edits::applyTo(f.model, edits::inverse(history.nextUndo().edit))) << n;
        history.undone();
        EXPECT_EQ(f.state(), n == 0 ? start : after[n - 1]) << n;
    }
    EXPECT_FALSE(history.canUndo());
    for (std::size_t n = 0; n < chain.size(); ++n) {
        ASSERT_TRUE(history.canRedo());
        // Redo applies the recorded edit itself, not an inverse, starting with the oldest undone
        // step.
        ASSERT_TRUE(edits::applyTo(f.model, history.nextRedo().edit)) << n;
        history.redone();
        EXPECT_EQ(f.state(), after[n]) << n;
    }
    EXPECT_FALSE(history.canRedo());
}

TEST(UndoHistory, ANewChangeForgetsWhatCouldBeMadeAgain) {
    catalogue::UndoHistory history;
    history.record({edits::RenameCategory{"a", "b"}, {}});
    history.record({edits::RenameCategory{"b", "c"}, {}});
    history.undone();
    history.undone();
    EXPECT_EQ(history.redoCount(), 2u);
    history.redone();
    EXPECT_EQ(history.redoCount(), 1u);
    // Two undone leave two to redo, and one redone leaves one. Recording now drops that one, so
    // the undo side holds the first rename and the new one, with the new one on top.
    history.record({edits::RenameCategory{"b", "d"}, {}});
    EXPECT_FALSE(history.canRedo());
    ASSERT_EQ(history.undoCount(), 2u);
    EXPECT_EQ(std::get<edits::RenameCategory>(history.nextUndo().edit).to, "d");
}

TEST(UndoHistory, KeepsWithinItsCountAndItsBytes) {
    // By count: the oldest go first.
    catalogue::UndoHistory counted;
    for (int i = 0; i < 150; ++i) counted.record({edits::RenameCategory{std::to_string(i), std::to_string(i + 1)}, {}});
    EXPECT_EQ(counted.undoCount(), counted.limits().changes);
    EXPECT_GE(counted.limits().changes, 50u);
    // With 150 recorded, the expected names run from 50 to 149 only if the count bound is 100. The
    // loop walks them newest first.
    for (std::size_t i = counted.limits().changes; i-- > 0;) {
        EXPECT_EQ(std::get<edits::RenameCategory>(counted.nextUndo().edit).from, std::to_string(50 + i));
        counted.undone();
    }

    // By bytes: a deleted category's items and the icon files held with a change count.
    catalogue::UndoHistory bounded({100, 10000});
    // The first bound is the count and the second the bytes. Each item's texts come to 311 bytes
    // (100 name, 107 path, 104 icon), about 6220 for twenty, so the ten removals cannot all be
    // kept, while the newest, c9, must be.
    const std::vector<LaunchItem> many(20, item(std::string(100, 'n')));
    for (int i = 0; i < 10; ++i) bounded.record({edits::RemoveCategory{1, "c" + std::to_string(i), many}, {}});
    EXPECT_LE(bounded.bytes(), 10000u);
    EXPECT_GE(bounded.undoCount(), 1u);
    EXPECT_LT(bounded.undoCount(), 10u);
    EXPECT_EQ(std::get<edits::RemoveCategory>(bounded.nextUndo().edit).name, "c9");

    // Icon files a redo takes away are held with its step and counted too.
    bounded.clear();
    bounded.record({edits::RenameCategory{"a", "b"}, {}});
    bounded.record({edits::RemoveItem{"b", 1, item("x")}, {}});
    // nextUndo gives a reference, so the 9000 bytes land on the removal's step before undone()
    // moves it to the redo side, where the byte bound must still hold.
    bounded.nextUndo().heldIcons["x.ico"] = std::string(9000, 'i');
    bounded.undone();
    EXPECT_LE(bounded.bytes(), 10000u);

    // One change bigger than the whole bound is not kept, and nothing before it can be undone.
    bounded.clear();
    bounded.record({edits::RenameCategory{"a", "b"}, {}});
    // Two hundred such items come to about 62200 bytes of text, far over 10000, so this step is
    // dropped and the rename before it goes too.
    bounded.record({edits::RemoveCategory{1, "huge", std::vector<LaunchItem>(200, item(std::string(100, 'h')))}, {}});
    EXPECT_FALSE(bounded.canUndo());
    EXPECT_EQ(bounded.bytes(), 0u);
}

// A ReorderItems that removed items adds their count, taken from its removed-index list, to its
// description.
TEST(Undo, WhatTheToastSays) {
    struct Case {
        edits::Edit edit;
        std::string said;
    };
    const std::vector<Case> cases = {
        {edits::RemoveItem{"工具", 1, item("记事本")}, "删除「记事本」"},
        {edits::InsertItem{"工具", 1, item("记事本")}, "添加「记事本」"},
        {edits::RenameItem{"工具", 1, "记事本", "笔记"}, "更名「记事本」为「笔记」"},
        {edits::ReorderItems{"工具", {}, {1, 0}, {}, {}}, "项目排序「工具」"},
        {edits::ReorderItems{"工具", {}, {1}, {0, 2}, {item("a"), item("c")}}, "项目排序「工具」（删除 2 项）"},
        {edits::InsertCategory{1, "游戏", {}}, "新建类别「游戏」"},
        {edits::RemoveCategory{1, "游戏", {}}, "删除类别「游戏」"},
        {edits::RenameCategory{"游戏", "娱乐"}, "类别更名「游戏」为「娱乐」"},
        {edits::ReorderCategories{{1, 0}}, "类别排序"},
        {edits::ChangeSetting{"设置", "图标大小", "30", "48"}, "设置图标大小「48」"},
        {edits::ChangeSetting{"", edits::kFaceKey, "微软雅黑", "宋体"}, "设置字体「宋体」"},
        {edits::RewriteIcon{"a.ico", "记事本", "old", "new"}, "更换图标「记事本」"},
        // A long name is cut on whole characters: "a" and fifteen double-byte ones keep fourteen.
        {edits::RemoveItem{"工具", 1, item(std::string(40, 'a'))}, "删除「" + std::string(30, 'a') + "...」"},
        {edits::RemoveItem{"工具", 1, item("a记记记记记记记记记记记记记记记")}, "删除「a记记记记记记记记记记记记记记...」"},
    };
    // The cut keeps at most 30 columns, with a double-byte character taking two. Forty 'a' keep
    // 30, and 'a' plus fourteen 记 make 1 + 28 = 29, where a fifteenth would make 31.
    for (const Case& c : cases) EXPECT_EQ(edits::describe(c.edit), c.said);
}
