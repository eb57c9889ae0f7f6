// The two order editors over the catalogue: "项目位置编辑器" reorders a category's items
// and marks items for deletion (nothing changes until "保存"); "类别位置编辑器" reorders the
// categories and applies the order shown whenever it closes. Both are modal over the main window,
// which the caller hides before and shows after.
#pragma once
#include <windows.h>

#include <vector>

#include "editors/order_editor_window.h"
#include "editors/order_rows.h"

namespace catalogue {
class Catalogue;
}

namespace editors {

inline constexpr const char* kItemEditorTitle = "项目位置编辑器";
inline constexpr const char* kCategoryEditorTitle = "类别位置编辑器";

// Opens the editor and returns when it has closed.
void openItemOrderEditor(HWND owner, catalogue::Catalogue& catalogue, int category);
void openCategoryOrderEditor(HWND owner, catalogue::Catalogue& catalogue);

// The same windows without waiting: the modal functions run these, and tests drive them.
bool createItemOrderEditor(OrderEditorWindow& window, HWND owner, catalogue::Catalogue& catalogue, int category);
bool createCategoryOrderEditor(OrderEditorWindow& window, HWND owner, catalogue::Catalogue& catalogue);

// The category's items in the rows' order without the marked ones, whose icon files are deleted
// when no item names them any more; then the save is scheduled.
void applyItemOrder(catalogue::Catalogue& catalogue, int category, const std::vector<order_rows::Row>& rows);
// The categories in the rows' order, the open category still open at its new place; the order is
// written to the settings. The window is laid out again on the catalogue's notice.
void applyCategoryOrder(catalogue::Catalogue& catalogue, const std::vector<order_rows::Row>& rows);

}  // namespace editors
