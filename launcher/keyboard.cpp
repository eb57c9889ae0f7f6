/*
 * Turns the main window's keyboard messages into launcher actions. Typed characters extend the
 * search query, and keys are mapped through keyboard_rules into frame moves, tile actions,
 * category steps, query edits or undo, each sent to a callback in actions_. focus_ holds the
 * framed tile number (0 for none), and frame_ holds the four amber edge labels, made the first
 * time a tile is framed. tilesLaidOut must run after every layout pass: it compares shown_ with
 * the tiles now shown and either keeps the frame on its tile or clears it.
 */
#include "launcher/keyboard.h"

#include "catalogue/catalogue_model.h"
#include "launcher/keyboard_rules.h"
#include "launcher/main_window.h"
#include "launcher/search_view.h"
#include "launcher/selection.h"
#include "launcher/tile_layout.h"
#include "platform/controls.h"
#include "platform/dpi_scale.h"

namespace launcher {

namespace {

// Amber, two pixels: apart from the red selection frame, and seen on the grey and on icons.
constexpr COLORREF kFocusColour = RGB(255, 196, 0);
constexpr int kFocusThickness = 2;

// The high bit of GetKeyState is set while the key was down when the current message was
// generated.
bool held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

bool Keyboard::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_IME_STARTCOMPOSITION:
        composing_ = true;
        return false;  // the default handling shows the composition window
    case WM_IME_ENDCOMPOSITION:
        composing_ = false;
        return false;
    case WM_CHAR:
        onCharacter(static_cast<wchar_t>(wp));
        return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // While an input method composes, every key goes to the default handling so the method
        // keeps it; outside composition, a key onKey does not claim (false) also goes on to the
        // system.
        return !composing_ && onKey(static_cast<unsigned>(wp));
    case WM_CONTEXTMENU:
        // From the keyboard (the menu key, Shift+F10) it comes at (-1, -1); the key has
        // opened the item menu already.
        return lp == -1;
    }
    return false;
}

void Keyboard::onCharacter(wchar_t c) {
    if (!keyboard::isQueryCharacter(static_cast<char16_t>(c))) return;  // Backspace, Enter, Esc: their keys act
    search_.setQuery(search_.query() + platform::controls::typedText(c));
}

bool Keyboard::onKey(unsigned vk) {
    using keyboard::KeyAction;
    const KeyAction action = keyboard::actionOf(vk, {held(VK_SHIFT), held(VK_CONTROL), held(VK_MENU)});
    switch (action) {
    case KeyAction::None:
        return false;
    case KeyAction::Up:
    case KeyAction::Down:
    case KeyAction::Left:
    case KeyAction::Right:
    case KeyAction::First:
    case KeyAction::Last:
        // moveFocus gets the column height and the range of tiles that have controls; a result of
        // 0 makes frameTile hide the frame.
        frameTile(keyboard::moveFocus(focus_, action, layout_.rows(), layout_.firstShownTile(), lastShownTile()));
        return true;
    case KeyAction::Start:
    case KeyAction::OpenFolder:
    case KeyAction::ItemMenu: {
        const int tile = targetTile();
        // With no target the key is still claimed, so Enter or the menu key does nothing rather
        // than reaching the default handling.
        if (tile == 0) return true;
        if (action == KeyAction::Start && actions_.start) actions_.start(tile);
        if (action == KeyAction::OpenFolder && actions_.openFolder) actions_.openFolder(tile);
        if (action == KeyAction::ItemMenu && actions_.itemMenu) {
            const int side = window_.tileSizeOnScreen();
            const RECT box = tileBox(layout_.captionOfTile(tile), side);
            // The menu opens at the tile's centre in screen coordinates: side 30 with the box at
            // (100, 40) gives client point (115, 55) before ClientToScreen.
            POINT at{box.left + side / 2, box.top + side / 2};
            ClientToScreen(window_.hwnd(), &at);
            actions_.itemMenu(tile, at);
        }
        return true;
    }
    case KeyAction::NextCategory:
    case KeyAction::PreviousCategory: {
        const int c = keyboard::stepCategory(catalogue_.openIndex(), static_cast<int>(catalogue_.categoryCount()),
                                             action == KeyAction::NextCategory);
        // stepCategory wraps round, so c is 0 only when there are no categories.
        if (c != 0 && actions_.openCategory) actions_.openCategory(c);
        return true;
    }
    case KeyAction::Erase:
        if (search_.active()) search_.setQuery(keyboard::withoutLastCharacter(search_.query()));
        return true;
    case KeyAction::Escape:
        // The first Esc clears a query, and only an Esc with no search active hides the window.
        if (search_.active()) search_.setQuery({});
        else if (actions_.hideWindow) actions_.hideWindow();
        return true;
    case KeyAction::Undo:
    case KeyAction::Redo:
        if (actions_.undo) actions_.undo(action == KeyAction::Redo);
        return true;
    }
    return false;
}

int Keyboard::lastShownTile() const {
    // Example: first shown tile 5 with three captions gives 7; with no captions it gives first -
    // 1, which moveFocus reads as no tiles.
    return layout_.firstShownTile() + static_cast<int>(layout_.tileCaptions().size()) - 1;
}

int Keyboard::targetTile() const {
    if (focus_ != 0 && layout_.captionOfTile(focus_)) return focus_;
    // During a search with nothing framed, Enter acts on result 1, but only if that tile has a
    // caption control.
    if (focus_ == 0 && search_.active() && layout_.captionOfTile(1)) return 1;
    return 0;
}

void Keyboard::frameTile(int tile) {
    focus_ = tile;
    // Tile 0, or a tile whose caption control is gone, hides all four edges and keeps focus_ as
    // passed.
    HWND caption = tile != 0 ? layout_.captionOfTile(tile) : nullptr;
    if (!caption) {
        for (HWND f : frame_)
            if (f) platform::controls::show(f, false);
        return;
    }
    // The four edges are created together, so checking the first one tells whether all exist.
    if (!frame_[0]) {
        const platform::controls::LabelLook look{kFocusColour, kFocusColour, false, false};
        for (HWND& f : frame_) f = platform::controls::createLabel(window_.hwnd(), "", 0, 0, 1, 1, nullptr, look, false);
    }
    const RECT box = tileBox(caption, window_.tileSizeOnScreen());
    // The edge thickness follows the DPI: 2 at 96 DPI becomes 4 at 192.
    placeFrameEdges(frame_, box.left, box.top, box.right - box.left, box.bottom - box.top,
                    platform::dpi::scaled(kFocusThickness, window_.dpi()));
}

void Keyboard::tilesLaidOut() {
    // The query identifies search results, and the open category's name identifies a category's
    // items.
    ShownTiles shown{search_.active(), search_.active() ? search_.query() : catalogue_.openName()};
    if (shown != shown_) {
        shown_ = std::move(shown);
        focus_ = 0;
    }
    // A smaller window may have taken the framed tile's controls: the frame comes back in.
    const int last = lastShownTile();
    // Example: focus 12 with tiles 1..9 shown frames 9; with no tiles shown (last below first) it
    // frames 0 and the frame hides.
    frameTile(focus_ > last ? (last >= layout_.firstShownTile() ? last : 0) : focus_);
}

}  // namespace launcher
