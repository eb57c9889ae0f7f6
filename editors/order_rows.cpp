/*
 * Pure functions over the editors' rows. rowsFor numbers names from 1, the move functions swap
 * neighbouring rows, and marking replaces a title with the marker. The conversions parse the ids
 * back into zero-based positions, accept them only as a permutation of the original entries, and
 * otherwise fall back to the identity order.
 */
#include "editors/order_rows.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>

#include "platform/text_rules.h"

namespace editors::order_rows {

namespace {

bool exists(const std::vector<Row>& rows, int i) {
    // A row with an empty id counts as absent, so it can neither be moved nor be moved past.
    return i >= 0 && static_cast<std::size_t>(i) < rows.size() && !rows[static_cast<std::size_t>(i)].id.empty();
}

// The zero-based positions the rows name, when they name each of the count entries exactly once.
std::optional<std::vector<std::size_t>> positionsOf(const std::vector<Row>& rows, std::size_t count) {
    // Every entry must have exactly one row, so a size mismatch fails before any id is read.
    if (rows.size() != count) return std::nullopt;
    std::vector<std::size_t> positions;
    std::vector<bool> seen(count, false);
    for (const Row& r : rows) {
        int b = platform::text::readInteger(r.id);
        // Ids outside 1..count and repeated ids both fail. For count 3, ids "2","3","1" give
        // positions 1,2,0, while "2","2","1" is rejected at the second "2".
        if (b < 1 || static_cast<std::size_t>(b) > count || seen[static_cast<std::size_t>(b - 1)]) return std::nullopt;
        seen[static_cast<std::size_t>(b - 1)] = true;
        positions.push_back(static_cast<std::size_t>(b - 1));
    }
    return positions;
}

// Returns 0, 1, …, count-1, the order before any edit.
std::vector<std::size_t> identity(std::size_t count) {
    std::vector<std::size_t> v(count);
    std::iota(v.begin(), v.end(), std::size_t{0});
    return v;
}

}  // namespace

std::vector<Row> rowsFor(const std::vector<std::string>& names) {
    std::vector<Row> rows;
    rows.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) rows.push_back({std::to_string(i + 1), names[i]});
    return rows;
}

int moveRowUp(std::vector<Row>& rows, int selected) {
    // selected <= 0 covers both no selection (-1) and the first row.
    if (selected <= 0 || !exists(rows, selected) || !exists(rows, selected - 1)) return selected;
    std::swap(rows[static_cast<std::size_t>(selected)], rows[static_cast<std::size_t>(selected - 1)]);
    return selected - 1;
}

int moveRowDown(std::vector<Row>& rows, int selected) {
    // -1 fails the first check, and the last row fails the check on selected + 1.
    if (!exists(rows, selected) || !exists(rows, selected + 1)) return selected;
    std::swap(rows[static_cast<std::size_t>(selected)], rows[static_cast<std::size_t>(selected + 1)]);
    return selected + 1;
}

void markRowDeleted(std::vector<Row>& rows, int selected) {
    // Only the title changes; the id keeps the row's original position, so positionsOf still
    // accounts for it.
    if (selected >= 0 && static_cast<std::size_t>(selected) < rows.size())
        rows[static_cast<std::size_t>(selected)].title = kDeletedMarker;
}

ItemOrder itemOrderFromRows(const std::vector<Row>& rows, std::size_t count) {
    std::optional<std::vector<std::size_t>> positions = positionsOf(rows, count);
    if (!positions) return {identity(count), {}};
    ItemOrder order;
    for (std::size_t r = 0; r < rows.size(); ++r)
        (rows[r].title == kDeletedMarker ? order.deleted : order.kept).push_back((*positions)[r]);
    return order;
}

std::vector<std::size_t> categoryOrderFromRows(const std::vector<Row>& rows, std::size_t count) {
    // Marked titles play no part here; only the ids decide the order.
    return positionsOf(rows, count).value_or(identity(count));
}

}  // namespace editors::order_rows
