// The window both order editors are made of: a report-style list of rows ("id", "标题") and the
// buttons beside it. It knows nothing of the catalogue: it edits its rows and hands them to its
// owner when "保存" is clicked or when it is asked to close.
#pragma once
#include <windows.h>

#include <functional>
#include <vector>

#include "editors/order_rows.h"
#include "platform/handles.h"

namespace editors {

class OrderEditorWindow {
public:
    // Control identifiers. "保存" is not IDOK, so Enter never saves; Esc closes like the close box.
    static constexpr int kListId = 100;
    enum Button : int { kUp = 101, kDown = 102, kDelete = 103, kSave = 104 };

    struct Events {
        // "保存" was clicked; the window closes afterwards without `closing`.
        std::function<void(const std::vector<order_rows::Row>&)> saved;
        // The window was asked to close any other way (close box, Esc, the program ending).
        std::function<void(const std::vector<order_rows::Row>&)> closing;
    };

    OrderEditorWindow() = default;
    ~OrderEditorWindow();
    OrderEditorWindow(const OrderEditorWindow&) = delete;
    OrderEditorWindow& operator=(const OrderEditorWindow&) = delete;

    // Creates and shows the window at its designed size, centred on the owner's screen, with the
    // first buttonCount buttons (2: 上移 下移; 4: and 删除 保存). It does not wait.
    bool create(HWND owner, const char* title, int buttonCount, std::vector<order_rows::Row> rows, Events events);
    // Keeps the owner disabled and runs the messages until the window has closed.
    void runModal();

    HWND hwnd() const { return hwnd_; }
    HWND list() const { return list_; }
    int dpi() const { return dpi_; }
    HWND button(Button b) const { return GetDlgItem(hwnd_, b); }
    const std::vector<order_rows::Row>& rows() const { return rows_; }
    // The list's selected row, -1 when none.
    int selectedRow() const;
    void selectRow(int row);

    // The window procedure's entry points (platform/member_window.h).
    void windowCreated(HWND w) { hwnd_ = w; }
    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);
    void windowDestroyed() {
        hwnd_ = nullptr;
        list_ = nullptr;
    }

private:
    void onCreate();
    void onSize();
    void onDpiChanged(int dpi, LPARAM suggested);
    // The font and the list's columns for the window's DPI.
    void applyDpi();
    void onCommand(int id);
    void fillRows();
    void showRow(int row);
    // Gives the owner back its input before the window goes, so it can take the activation.
    void closeWindow();

    HWND hwnd_ = nullptr;
    HWND owner_ = nullptr;
    HWND list_ = nullptr;
    int buttonCount_ = 0;
    int dpi_ = 96;
    std::vector<order_rows::Row> rows_;
    Events events_;
    platform::win::UniqueFont font_;
};

}  // namespace editors
