/*
 * Turns one mouse event on a generated control into a selection, a category change, a launch or a
 * menu request. Category buttons are recognised first, by comparing the handle with the layout's
 * buttons; every other control is treated as a tile. PointerState carries the right press across
 * calls so the matching release can compare, and menuTile or menuCategory is written before the
 * menu callback runs so the command handlers can read it.
 */
#include "launcher/pointer_events.h"

#include "catalogue/catalogue.h"
#include "launcher/selection.h"
#include "launcher/tile_layout.h"

namespace launcher {

void onPointerEvent(platform::controls::MouseEvent event, HWND control, PointerState& s, catalogue::Catalogue& catalogue,
                    const TileLayout& layout, SelectionFrame& frame, int tileSize, const PointerActions& actions) {
    using platform::controls::MouseEvent;
    const bool isCategoryButton = [&] {
        for (HWND b : layout.categoryButtons())
            if (b == control) return true;
        return false;
    }();
    if (isCategoryButton) {
        switch (event) {
        case MouseEvent::LeftClick:
            // Only a left click changes the open category.
            catalogue.openCategory(identifyCategory(control, layout, frame));
            break;
        case MouseEvent::RightPress:
            s.rightPressedCategory = identifyCategory(control, layout, frame);
            break;
        case MouseEvent::RightRelease: {
            const int i = identifyCategory(control, layout, frame);
            // Zero means no category was identified; a release on another button than the press
            // opens nothing.
            if (i != 0 && i == s.rightPressedCategory) {
                s.menuCategory = i;
                if (actions.openCategoryMenu) actions.openCategoryMenu();
            }
            break;
        }
        default:
            break;
        }
        return;
    }
    switch (event) {
    case MouseEvent::LeftPress:
        s.selectedTile = identifyTile(control, layout, tileSize, frame);
        break;
    case MouseEvent::DoubleClick:
        s.selectedTile = identifyTile(control, layout, tileSize, frame);
        // Zero means no tile; the double click still updates the selection.
        if (s.selectedTile != 0 && actions.launchAndHide) actions.launchAndHide(s.selectedTile);
        break;
    case MouseEvent::RightPress:
        s.selectedTile = identifyTile(control, layout, tileSize, frame);
        s.rightPressedTile = s.selectedTile;
        break;
    case MouseEvent::RightRelease:
        // The release reselects whatever it lands on even when the menu stays closed.
        s.selectedTile = identifyTile(control, layout, tileSize, frame);
        if (s.selectedTile != 0 && s.selectedTile == s.rightPressedTile) {
            s.menuTile = s.selectedTile;
            if (actions.openItemMenu) actions.openItemMenu();
        }
        break;
    default:
        break;
    }
}

}  // namespace launcher
