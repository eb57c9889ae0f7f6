// The rows of the order editors and what they become: pure, so the editors' rules are tested
// without a window. A row carries the one-based position its entry had when the editor opened
// ("id") and the text shown beside it ("标题").
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace editors::order_rows {

inline constexpr const char* kDeletedMarker = "###删除项目###";

struct Row {
    std::string id, title;
    bool operator==(const Row& o) const { return id == o.id && title == o.title; }
};

// One row per name, numbered from 1.
std::vector<Row> rowsFor(const std::vector<std::string>& names);

// Each gives the selected row afterwards (zero-based, -1 for none). A move that is not possible
// (the first row up, the last row down, no selection) changes nothing.
int moveRowUp(std::vector<Row>& rows, int selected);
int moveRowDown(std::vector<Row>& rows, int selected);
// The selected row is shown as marked; it cannot be unmarked, but it can still be moved.
void markRowDeleted(std::vector<Row>& rows, int selected);

// Zero-based positions in the lists the rows were made from. Rows that are not exactly one row
// per entry (which the editors never produce) keep the old order and delete nothing, so no entry
// is ever lost or doubled.
struct ItemOrder {
    std::vector<std::size_t> kept;     // in their new order
    std::vector<std::size_t> deleted;  // rows titled with the marker, top to bottom
};
ItemOrder itemOrderFromRows(const std::vector<Row>& rows, std::size_t count);
std::vector<std::size_t> categoryOrderFromRows(const std::vector<Row>& rows, std::size_t count);

}  // namespace editors::order_rows
