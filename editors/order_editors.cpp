#include "editors/order_editors.h"

#include <mutex>

#include "catalogue/catalogue.h"
#include "catalogue/category_format.h"
#include "catalogue/icon_fields.h"
#include "platform/files.h"

namespace editors {

namespace {

// Icons named by the categories other than the open one, as last saved.
std::vector<std::string> iconsOfOtherCategories(const Catalogue& c) {
    std::vector<std::string> icons;
    for (std::size_t i = 0; i < c.categoryTexts.size(); ++i) {
        if (static_cast<int>(i) + 1 == c.openCategoryIndex) continue;
        for (const category_format::Record& r : category_format::parseCategoryText(c.categoryTexts[i]))
            icons.push_back(r.icon);
    }
    return icons;
}

template <typename T>
std::vector<T> inOrder(const std::vector<T>& list, const std::vector<std::size_t>& order) {
    std::vector<T> out;
    out.reserve(order.size());
    for (std::size_t i : order) out.push_back(i < list.size() ? list[i] : T());
    return out;
}

}  // namespace

void applyItemOrder(Catalogue& catalogue, const std::vector<order_rows::Row>& rows) {
    std::vector<std::string> doomed;
    {
        std::lock_guard lock(catalogue.mutex());
        ItemLists& items = catalogue.items;
        order_rows::ItemOrder order = order_rows::itemOrderFromRows(rows, items.count());
        doomed = order_rows::iconsToDelete(order, items.icons, iconsOfOtherCategories(catalogue));
        ItemLists next;
        next.names = inOrder(items.names, order.kept);
        next.targets = inOrder(items.targets, order.kept);
        next.arguments = inOrder(items.arguments, order.kept);
        next.icons = inOrder(items.icons, order.kept);
        next.iconImages = inOrder(items.iconImages, order.kept);
        items = std::move(next);
    }
    for (const std::string& icon : doomed)
        if (isOwnIconFile(icon)) files::deleteFile(catalogue.dataDirectory() + icon);
    catalogue.scheduleSave();
}

void applyCategoryOrder(Catalogue& catalogue, const std::vector<order_rows::Row>& rows) {
    {
        // The names, the texts and the open index change together, so a save waiting meanwhile
        // still writes the open category's text under its own entry.
        std::lock_guard lock(catalogue.mutex());
        std::vector<std::size_t> order = order_rows::categoryOrderFromRows(rows, catalogue.categoryNames.size());
        catalogue.categoryNames = inOrder(catalogue.categoryNames, order);
        catalogue.categoryTexts = inOrder(catalogue.categoryTexts, order);
        catalogue.openCategoryIndex = order_rows::openIndexAfter(order, catalogue.openCategoryIndex);
    }
    catalogue.writeCategoryOrder();
}

bool createItemOrderEditor(OrderEditorWindow& window, HWND owner, Catalogue& catalogue) {
    std::vector<order_rows::Row> rows;
    {
        std::lock_guard lock(catalogue.mutex());
        rows = order_rows::rowsFor(catalogue.items.names);
    }
    OrderEditorWindow::Events events;
    events.saved = [&catalogue](const std::vector<order_rows::Row>& r) { applyItemOrder(catalogue, r); };
    return window.create(owner, kItemEditorTitle, 4, std::move(rows), std::move(events));
}

bool createCategoryOrderEditor(OrderEditorWindow& window, HWND owner, Catalogue& catalogue,
                               std::function<void()> relayoutAll) {
    OrderEditorWindow::Events events;
    events.closing = [&catalogue, relayoutAll = std::move(relayoutAll)](const std::vector<order_rows::Row>& r) {
        applyCategoryOrder(catalogue, r);
        if (relayoutAll) relayoutAll();
    };
    return window.create(owner, kCategoryEditorTitle, 2, order_rows::rowsFor(catalogue.categoryNames), std::move(events));
}

void openItemOrderEditor(HWND owner, Catalogue& catalogue) {
    OrderEditorWindow window;
    if (createItemOrderEditor(window, owner, catalogue)) window.runModal();
}

void openCategoryOrderEditor(HWND owner, Catalogue& catalogue, std::function<void()> relayoutAll) {
    OrderEditorWindow window;
    if (createCategoryOrderEditor(window, owner, catalogue, std::move(relayoutAll))) window.runModal();
}

}  // namespace editors
