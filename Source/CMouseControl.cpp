/*
 * Handles the pointer once per frame in main: it works out what lies under it, acts on a click,
 * then draws the outline and the pointer picture. On the play screen the move map's code for the
 * hovered cell decides both the icon and the action. hoverX and hoverY carry that cell from main
 * to drawHighlight and hold for one frame, with -1 in hoverX for no cell. While a block is dragged
 * there, movement and clicks go to CMoveBlockDrag instead, and draw takes the pointer's place from
 * it.
 */
#include "CMouseControl.h"

#include "CGame.h"
#include "KGraphic.h"
#include "KInput.h"

CMouseControl::CMouseControl() : game(nullptr), hoverX(-1), hoverY(-1), icon(ICON_NORMAL) {}

CMouseControl::~CMouseControl() {}

void CMouseControl::initMouse(CGame* g) {
    game = g;
    icon = ICON_TARGET;
    hoverX = hoverY = -1;
}

CMouseControl::MouseIcon CMouseControl::getIcon() { return icon; }

void CMouseControl::setIcon(MouseIcon i) { icon = i; }

void CMouseControl::main() {
    hoverX = -1;
    short x = KInput::getMouseX();
    short y = KInput::getMouseY();
    CMoveBlockDrag& drag = game->playfield.moveBlock.drag;
    bool dragging = drag.isActive();
    bool inside = x >= 0 && x < game->graphic.gameWindow.width && y >= 0 && y < game->graphic.gameWindow.height;
    // Outside the window the system pointer takes over, except during a drag, which goes by
    // movement and may run past the edge.
    if (!inside && !dragging) {
        game->input.showPointer(true);
        return;
    }

    MouseIcon look = icon;
    bool onPlayScreen = game->getState() == GS_PLAY;
    CPlayer& player = game->playLoop.player;
    if (dragging && onPlayScreen) {
        drag.dragPiece(x, y, game->input.mouseClick());
        // Read again because a click ends the drag, and stopDrag then moves the pointer.
        x = KInput::getMouseX();
        y = KInput::getMouseY();
    } else if (onPlayScreen && game->menu.menuState == MS_CLOSED && !game->transition.active) {
        if (game->undo.mouseUndo(x, y, &game->sound)) {
            look = ICON_TARGET;
            // The undo itself waits until no block or door is in motion; the icon changes
            // regardless.
            if (game->input.mouseClick() && !game->playfield.moveBlock.isActive() &&
                !game->playfield.moveDoor.isActive())
                player.undoMove(&game->playfield);
        } else if (game->menu.escHover) {
            // The ESC button's click is taken by the play screen.
            look = ICON_TARGET;
        } else {
            // Cells are 32 pixels wide and high: (100, 70) falls in cell (3, 2).
            short cx = static_cast<short>(x / 32), cy = static_cast<short>(y / 32);
            short code = game->playfield.moveMap.getMove(cx, cy);
            if (code == 0) {
                look = ICON_NORMAL;
            } else {
                hoverX = cx;
                hoverY = cy;
                look = ICON_TARGET;
                if (game->input.mouseClick()) {
                    // Code 1 is a walk, 2 to 5 are pushes and start a drag, and higher codes go to
                    // a door.
                    if (code == 1)
                        player.goToField(&game->playfield, cx, cy);
                    else if (code <= 5)
                        drag.startDrag(x, y, code);
                    else
                        player.goThruDoor(code);
                }
            }
        }
    }
    setIcon(look);
    drawHighlight();
    draw(x, y);
    game->input.showPointer(false);
}

void CMouseControl::drawHighlight() {
    if (hoverX < 0)
        return;
    // Looked up again because the click may just have started a drag, and startDrag clears the
    // move map.
    short code = game->playfield.moveMap.getMove(hoverX, hoverY);
    if (code == 1) {
        drawOutlines(static_cast<short>(hoverX), static_cast<short>(hoverY), static_cast<short>(hoverX),
                     static_cast<short>(hoverY));
    } else if (code >= 2 && code <= 5 && game->playfield.level.blockAt(hoverX, hoverY)) {
        int x1, y1, x2, y2;
        game->playfield.level.getBlockDimension(hoverX, hoverY, x1, y1, x2, y2);
        drawOutlines(static_cast<short>(x1), static_cast<short>(y1), static_cast<short>(x2), static_cast<short>(y2));
    }
}

void CMouseControl::drawOutlines(short x1, short y1, short x2, short y2) {
    KGraphic* tiles = game->graphic.images.getImage(CImages::ImageName(0));
    if (!tiles)
        return;
    // The corners are cell numbers, both included, and the frame lies just outside them: for
    // column 3 alone, pixels 96 to 127, the side strips start at 94 and 128.
    for (short c = x1; c <= x2; ++c) {
        tiles->blitRect(128, 96, 160, 98, static_cast<short>(32 * c), static_cast<short>(32 * y1 - 2));
        tiles->blitRect(128, 96, 160, 98, static_cast<short>(32 * c), static_cast<short>(32 * y2 + 32));
    }
    for (short r = y1; r <= y2; ++r) {
        tiles->blitRect(128, 96, 130, 128, static_cast<short>(32 * x1 - 2), static_cast<short>(32 * r));
        tiles->blitRect(128, 96, 130, 128, static_cast<short>(32 * x2 + 32), static_cast<short>(32 * r));
    }
    short left = static_cast<short>(32 * x1 - 2), right = static_cast<short>(32 * x2 + 32);
    short top = static_cast<short>(32 * y1 - 2), bottom = static_cast<short>(32 * y2 + 32);
    // The strips end where the cells end, so the four 2 by 2 pixel corners are filled separately.
    tiles->blitRect(128, 96, 130, 98, left, top);
    tiles->blitRect(128, 96, 130, 98, right, top);
    tiles->blitRect(128, 96, 130, 98, left, bottom);
    tiles->blitRect(128, 96, 130, 98, right, bottom);
}

void CMouseControl::draw(short x, short y) {
    // Without "tiles.png" (its file missing) nothing at all: no pointer, no
    // drag frame, no dragged block.
    KGraphic* tiles = game->graphic.images.getImage(CImages::ImageName(0));
    if (!tiles || tiles->getWidth() <= 0)
        return;
    float sx = icon == ICON_NORMAL ? 25.0f : 0.0f;
    CMoveBlockDrag& drag = game->playfield.moveBlock.drag;
    if (drag.isActive()) {
        // Overwrites x and y, so the pointer appears at the centre of the block's chosen place and
        // not where the mouse is.
        drag.getDragPos(x, y);
        drag.drawDrag();
    }
    tiles->blitAlphaRect(sx, 68, sx + 25, 93, x, y);
}
