/*
 * Connects OrderEditorWindow to the catalogue. The create functions build rows from the
 * catalogue's current names and attach a callback, and the open functions run them modally on a
 * local window. The item editor has four buttons and applies its rows only on `saved`. The
 * category editor has two buttons and applies its rows on `closing`. The apply functions turn rows
 * into index lists through order_rows, passing the current entry count so that a mismatch keeps
 * the old order.
 */
#include "editors/order_editors.h"

#include "catalogue/catalogue.h"

namespace editors {

void applyItemOrder(catalogue::Catalogue& catalogue, int category, const std::vector<order_rows::Row>& rows) {
    // The count is taken from the category as it is now; if it differs from the number of rows,
    // itemOrderFromRows keeps every item in place and deletes none.
    const order_rows::ItemOrder order = order_rows::itemOrderFromRows(rows, catalogue.model().itemsOf(category).size());
    catalogue.reorderItems(category, order.kept, order.deleted);
}

void applyCategoryOrder(catalogue::Catalogue& catalogue, const std::vector<order_rows::Row>& rows) {
    catalogue.reorderCategories(order_rows::categoryOrderFromRows(rows, catalogue.model().categoryCount()));
}

bool createItemOrderEditor(OrderEditorWindow& window, HWND owner, catalogue::Catalogue& catalogue, int category) {
    OrderEditorWindow::Events events;
    // The lambda holds the catalogue by reference, so the catalogue must outlive the window.
    events.saved = [&catalogue, category](const std::vector<order_rows::Row>& r) { applyItemOrder(catalogue, category, r); };
    std::vector<std::string> names;
    for (const catalogue::LaunchItem& item : catalogue.model().itemsOf(category)) names.push_back(item.name);
    return window.create(owner, kItemEditorTitle, 4, order_rows::rowsFor(names), std::move(events));
}

bool createCategoryOrderEditor(OrderEditorWindow& window, HWND owner, catalogue::Catalogue& catalogue) {
    OrderEditorWindow::Events events;
    // With no save button, closing is the only point at which the category order is applied.
    events.closing = [&catalogue](const std::vector<order_rows::Row>& r) { applyCategoryOrder(catalogue, r); };
    return window.create(owner, kCategoryEditorTitle, 2, order_rows::rowsFor(catalogue.model().categoryNames()), std::move(events));
}

void openItemOrderEditor(HWND owner, catalogue::Catalogue& catalogue, int category) {
    // The window lives on the stack; if it is still open after runModal, its destructor destroys
    // it.
    OrderEditorWindow window;
    if (createItemOrderEditor(window, owner, catalogue, category)) window.runModal();
}

void openCategoryOrderEditor(HWND owner, catalogue::Catalogue& catalogue) {
    OrderEditorWindow window;
    if (createCategoryOrderEditor(window, owner, catalogue)) window.runModal();
}

}  // namespace editors
