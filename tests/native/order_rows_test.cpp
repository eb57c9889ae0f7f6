/*
 * These tests cover the order editor's row logic. rowsFor turns item names into rows labelled with
 * their 1-based starting position. moveRowUp, moveRowDown and markRowDeleted edit the rows in
 * place, and the two move functions return the new selection. itemOrderFromRows and
 * categoryOrderFromRows map the labels back to 0-based positions. Rows that do not name each entry
 * exactly once give the unchanged order. The last test checks editor_form::layoutFor, which places
 * the list and a column of buttons in the client area for a given DPI.
 */
#include "editors/order_rows.h"

#include <gtest/gtest.h>

#include "editors/editor_form.h"

using editors::order_rows::Row;
using Rows = std::vector<Row>;
using Positions = std::vector<std::size_t>;

namespace {
const std::string kMark = editors::order_rows::kDeletedMarker;
Rows fourRows() { return editors::order_rows::rowsFor({"甲", "乙", "丙", "丁"}); }
}  // namespace

TEST(OrderRows, RowsCarryTheirFirstPosition) {
    // The first field is the starting position as text and stays with its row however the row
    // moves.
    EXPECT_EQ(fourRows(), (Rows{{"1", "甲"}, {"2", "乙"}, {"3", "丙"}, {"4", "丁"}}));
    EXPECT_TRUE(editors::order_rows::rowsFor({}).empty());
}

TEST(OrderRows, MovesAndMarks) {
    enum Op { Up, Down, Mark };
    struct Case { const char* what; Op op; int selected; int wantSelected; Rows want; };
    const Rows start = fourRows();
    // A selection of -1, or one past the last row, changes neither the rows nor the selection, and
    // the same goes for a move off either end.
    const Case cases[] = {
        {"first row up", Up, 0, 0, start},
        {"last row down", Down, 3, 3, start},
        {"no selection up", Up, -1, -1, start},
        {"no selection down", Down, -1, -1, start},
        {"no selection mark", Mark, -1, -1, start},
        {"past the end", Down, 4, 4, start},
        {"third up", Up, 2, 1, {{"1", "甲"}, {"3", "丙"}, {"2", "乙"}, {"4", "丁"}}},
        {"second down", Down, 1, 2, {{"1", "甲"}, {"3", "丙"}, {"2", "乙"}, {"4", "丁"}}},
        {"mark", Mark, 1, 1, {{"1", "甲"}, {"2", kMark}, {"3", "丙"}, {"4", "丁"}}},
    };
    for (const auto& c : cases) {
        Rows rows = start;
        int s = c.selected;
        if (c.op == Up) s = editors::order_rows::moveRowUp(rows, s);
        else if (c.op == Down) s = editors::order_rows::moveRowDown(rows, s);
        else editors::order_rows::markRowDeleted(rows, s);
        EXPECT_EQ(rows, c.want) << c.what;
        EXPECT_EQ(s, c.wantSelected) << c.what;
    }
}

TEST(OrderRows, ThirdRowUpTwiceComesFirstAndAMarkedRowTravels) {
    Rows rows = fourRows();
    int s = editors::order_rows::moveRowUp(rows, 2);
    s = editors::order_rows::moveRowUp(rows, s);
    EXPECT_EQ(s, 0);
    editors::order_rows::markRowDeleted(rows, 3);
    s = editors::order_rows::moveRowUp(rows, 3);
    // Marking replaces only the name with kMark, so the row keeps its label "4". Trace: two moves
    // up give 丙,甲,乙,丁; marking index 3 and moving it up gives 丙,甲,mark,乙.
    EXPECT_EQ(rows, (Rows{{"3", "丙"}, {"1", "甲"}, {"4", kMark}, {"2", "乙"}}));
    editors::order_rows::ItemOrder order = editors::order_rows::itemOrderFromRows(rows, 4);
    // Kept positions follow row order, with labels 3,1,2 becoming 2,0,1; label 4 is marked, so
    // position 3 is in deleted.
    EXPECT_EQ(order.kept, (Positions{2, 0, 1}));
    EXPECT_EQ(order.deleted, (Positions{3}));
}

TEST(OrderRows, AnItemNamedLikeTheMarkCountsAsMarked) {
    // Only the name is compared with the marker, so an item whose real name equals kMark is
    // treated as deleted.
    Rows rows = editors::order_rows::rowsFor({"甲", kMark, "丙"});
    editors::order_rows::ItemOrder order = editors::order_rows::itemOrderFromRows(rows, 3);
    EXPECT_EQ(order.kept, (Positions{0, 2}));
    EXPECT_EQ(order.deleted, (Positions{1}));
}

TEST(OrderRows, RowsThatDoNotNameEachEntryOnceChangeNothing) {
    const Rows broken[] = {
        {{"1", "a"}, {"1", kMark}, {"3", "c"}},  // an entry twice
        {{"1", "a"}, {"2", "b"}},                // one missing
        {{"1", "a"}, {"2", "b"}, {"9", "c"}},    // out of range
        {{"1", "a"}, {"", "b"}, {"3", "c"}},
    };
    for (const Rows& rows : broken) {
        editors::order_rows::ItemOrder order = editors::order_rows::itemOrderFromRows(rows, 3);
        EXPECT_EQ(order.kept, (Positions{0, 1, 2}));
        EXPECT_TRUE(order.deleted.empty());
        // Each broken row set falls back to the identity order: nothing is deleted and categories
        // stay 0,1,2.
        EXPECT_EQ(editors::order_rows::categoryOrderFromRows(rows, 3), (Positions{0, 1, 2}));
    }
}

// Where the open category goes in this order is the catalogue model's rule (catalogue_model_test).
TEST(OrderRows, TheFirstRowMovedDownTwiceGivesTheCategoryOrder) {
    Rows rows = fourRows();
    int s = editors::order_rows::moveRowDown(rows, 0);
    editors::order_rows::moveRowDown(rows, s);
    // Trace: row 0 moved down gives 乙,甲,丙,丁 with selection 1; moved down again gives 乙,丙,甲,丁,
    // whose labels 2,3,1,4 become 1,2,0,3.
    EXPECT_EQ(editors::order_rows::categoryOrderFromRows(rows, 4), (Positions{1, 2, 0, 3}));
}

TEST(EditorForm, ListFillsTheLeftAndButtonsKeepToTheRightEdge) {
    editors::editor_form::Layout l = editors::editor_form::layoutFor(531, 558);
    // The buttons are 120 wide at the right edge, and the list takes the rest: 531 - 120 = 411.
    EXPECT_EQ(l.list, (editors::editor_form::Box{0, 0, 411, 558}));
    EXPECT_EQ(l.buttons[0], (editors::editor_form::Box{411, 32, 120, 32}));
    EXPECT_EQ(l.buttons[3], (editors::editor_form::Box{411, 160, 120, 32}));
    editors::editor_form::Layout tiny = editors::editor_form::layoutFor(50, 0);
    // A client narrower than a button gives the list width 0 and puts the buttons at x 0, not at a
    // negative position.
    EXPECT_EQ(tiny.list.width, 0);
    EXPECT_EQ(tiny.buttons[1], (editors::editor_form::Box{0, 72, 120, 32}));
    // At 200 % the buttons and their places are twice as large; the list follows the client.
    editors::editor_form::Layout twice = editors::editor_form::layoutFor(1062, 1116, 192);
    // At 192 DPI a button is 240 wide, so the list is 1062 - 240 = 822.
    EXPECT_EQ(twice.list, (editors::editor_form::Box{0, 0, 822, 1116}));
    EXPECT_EQ(twice.buttons[2], (editors::editor_form::Box{822, 256, 240, 64}));
}
