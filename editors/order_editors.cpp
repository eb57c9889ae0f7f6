#include "editors/order_editors.h"

#include "catalogue/catalogue.h"

namespace editors {

void applyItemOrder(catalogue::Catalogue& catalogue, const std::vector<order_rows::Row>& rows) {
    const catalogue::CatalogueModel& model = catalogue.model();
    std::vector<std::string> icons;
    for (const catalogue::LaunchItem& item : model.items()) icons.push_back(item.icon);
    const order_rows::ItemOrder order = order_rows::itemOrderFromRows(rows, icons.size());
    catalogue.reorderItems(order.kept, order.deleted, order_rows::iconsToDelete(order, icons, model.iconsOfOtherCategories()));
}

void applyCategoryOrder(catalogue::Catalogue& catalogue, const std::vector<order_rows::Row>& rows) {
    catalogue.reorderCategories(order_rows::categoryOrderFromRows(rows, catalogue.model().categoryCount()));
}

bool createItemOrderEditor(OrderEditorWindow& window, HWND owner, catalogue::Catalogue& catalogue) {
    OrderEditorWindow::Events events;
    events.saved = [&catalogue](const std::vector<order_rows::Row>& r) { applyItemOrder(catalogue, r); };
    return window.create(owner, kItemEditorTitle, 4, order_rows::rowsFor(catalogue.model().itemNames()), std::move(events));
}

bool createCategoryOrderEditor(OrderEditorWindow& window, HWND owner, catalogue::Catalogue& catalogue) {
    OrderEditorWindow::Events events;
    events.closing = [&catalogue](const std::vector<order_rows::Row>& r) { applyCategoryOrder(catalogue, r); };
    return window.create(owner, kCategoryEditorTitle, 2, order_rows::rowsFor(catalogue.model().categoryNames()), std::move(events));
}

void openItemOrderEditor(HWND owner, catalogue::Catalogue& catalogue) {
    OrderEditorWindow window;
    if (createItemOrderEditor(window, owner, catalogue)) window.runModal();
}

void openCategoryOrderEditor(HWND owner, catalogue::Catalogue& catalogue) {
    OrderEditorWindow window;
    if (createCategoryOrderEditor(window, owner, catalogue)) window.runModal();
}

}  // namespace editors
