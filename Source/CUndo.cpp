/*
 * Keeps board snapshots in a ring and copies the newest back on undo. setLastAction stores one
 * before the first push of a run, and undoLast steps backwards through them. index is the slot of
 * the newest snapshot and steps the number still usable; both must change together. mouseUndo sets
 * hover, which the button drawing reads afterwards.
 */
#include "CUndo.h"

#include <string>

#include "CGame.h"
#include "CGraphic.h"
#include "KGraphic.h"
#include "CSound.h"
#include "CText.h"
#include "CTextContents.h"

CUndo::CUndo() {
    clear();
    buttonX = 10;
    buttonY = 432;
}

CUndo::~CUndo() {}

void CUndo::clear() {
    steps = 0;
    // The first push raises index to 50, which wraps to slot 0.
    index = MAX_STEPS - 1;
    lastAction = NO_ACTION;
    hover = false;
    playerMoved = false;
}

void CUndo::setLastAction(Action action, CLevelData* board, int x, int y) {
    // Relies on the four push actions having consecutive values.
    bool push = action >= PUSH_LEFT && action <= PUSH_DOWN;
    // Left, left, up stores two snapshots, before the first left and before the up. A walk in
    // between changes lastAction, so the next push starts a new run.
    if (push && action != lastAction && board) {
        // At 50 the count stays put while index moves on, so the oldest snapshot is overwritten.
        if (steps < MAX_STEPS)
            steps++;
        index++;
        if (index > MAX_STEPS - 1)
            index = 0;
        snapshots[index].copyFrom(board);
        // The player's placement reads every direction but 1 to 3 as right.
        short dir = 0;
        switch (action) {
        case PUSH_LEFT: dir = PS_LEFT; break;
        case PUSH_UP: dir = PS_UP; break;
        case PUSH_DOWN: dir = PS_DOWN; break;
        default: dir = 0; break;
        }
        snapshots[index].setStartPos(static_cast<short>(x), static_cast<short>(y), dir);
    }
    lastAction = action;
}

bool CUndo::undoLast(CLevelData* board, CGame* game) {
    if (steps > 0) {
        steps--;
        if (board)
            board->copyFrom(&snapshots[index]);
        index--;
        if (index < 0)
            index = MAX_STEPS - 1;
        // Without this, pushing again in the undone direction would count as the same run and
        // store no snapshot.
        lastAction = NO_ACTION;
        if (game) {
            game->sound.stopSound(CSound::SND_CLICK);
            game->sound.playSound(CSound::SND_CLICK);
        }
        return true;
    }
    if (playerMoved) {
        playerMoved = false;
        if (game) {
            game->reset();
            game->sound.stopSound(CSound::SND_CLICK);
            game->sound.playSound(CSound::SND_CLICK);
        }
        return false;
    }
    return false;
}

bool CUndo::mouseUndo(short mx, short my, CSound* sound) {
    bool was = hover;
    // Hover needs something to undo as well as the mouse on the button; the rollover sound plays
    // only on entering.
    hover = mx >= buttonX && mx <= buttonX + 39 && my >= buttonY && my <= buttonY + 40 &&
            (steps > 0 || playerMoved);
    if (hover && !was && sound)
        sound->playSound(CSound::SND_ROLLOVER);
    return hover;
}

void CUndo::drawUndos(CText* text, CGraphic* g) {
    KGraphic* tiles = g ? g->images.getImage(CImages::TILES) : nullptr;
    if (!tiles || tiles->getWidth() <= 0) // without the picture neither button nor tip
        return;
    float sx1 = 263, sx2 = 305;
    if (hover) {
        if (text)
            text->blitText(static_cast<short>(buttonX + 45), static_cast<short>(buttonY + 8), "TOOL_UNDO",
                           FONT_LARGE, 5, 1, false);
        sx1 = 347;
        sx2 = 389;
    }
    tiles->blitAlphaRect(sx1, 96, sx2, 138, buttonX, buttonY, false, false);
}

void CUndo::drawUndos(CText* text) {
    if (!text)
        return;
    short w = text->blitText(10, 452, "MOVES", FONT_LARGE, 5, 1, false);
    std::string number;
    CTextContents::intToString(steps, number);
    // The label starts at 10, so w + 18 leaves 8 pixels between it and the number.
    text->blitString(static_cast<short>(w + 18), 452, number, FONT_LARGE, 5, 1, false);
}

bool CUndo::getHoverState() { return hover; }
