#include "CPlayLoop.h"

#include <string>

#include "CGame.h"

CPlayLoop::CPlayLoop() {}

CPlayLoop::~CPlayLoop() {}

void CPlayLoop::doLoop(CGame* game, CPlayfield* board, CGraphic* gfx) {
    CMenu& menu = game->menu;
    CInput& input = game->input;
    CMoveBlockDrag& drag = board->moveBlock.drag;

    // The hint arrows are collected anew by this frame's ticks.
    game->arrowHelper.resetArrows();

    const int ticks = game->getGamespeed();
    bool lastTickRan = false;
    for (int i = 0; i < ticks; i++) {
        lastTickRan = false;
        // A fade or an open menu freezes play.
        if (game->transition.active) continue;
        if (menu.menuState != MS_CLOSED) {
            if (menu.menuState == MS_INGAME && input.mouseRightClick()) menu.closeMenu();
            continue;
        }
        lastTickRan = true;

        // Within a tick the block moves before the player, the door after it.
        const bool busy = board->moveBlock.isActive() || board->moveDoor.isActive();
        const bool sinking = board->moveBlock.moveBlock(board);
        if (!drag.isActive()) board->moveMap.findGoalsStart(game);
        player.movePlayer(&input, board, sinking, busy);
        board->moveDoor.moveRotation(board);

        if (player.getState() == PS_IDLE && !drag.isActive()) {
            if (input.keyPressed(IK_INGAMEMENU, true)) {
                menu.openMenu(MS_INGAME);
            } else if (menu.checkESCButton()) {
                menu.openMenu(MS_INGAME);
                game->sound.playSound(CSound::SND_CLICK);
            }
        }
    }

    // These run every frame, also when every tick was skipped.
    board->evilEyes.doEye(board);
    player.tail.wiggle();

    board->drawPlayfieldBack(gfx);
    board->evilEyes.drawEyes(gfx);
    player.drawPlayer(gfx);
    board->drawPlayfieldFront(gfx);
    board->moveBlock.drawMoveBlock(gfx, board);
    board->moveDoor.drawMoveDoor(gfx, board);
    if (game->config.getArrow()) game->arrowHelper.drawArrows(gfx);
    game->undo.drawUndos(&game->text, gfx);
    menu.drawESCButton();
    drawLevelName(game, gfx);

    // Restart: fade out and enter play again, which resets the level.
    if (lastTickRan && input.keyPressed(IK_RESTART, true)) game->transition.startTrans(GS_PLAY);
}

bool CPlayLoop::cursorEnabled(CGame* game) {
    return player.moveList.count() == 0 && !game->playfield.moveBlock.isActive();
}

std::string CPlayLoop::levelLabel(int levelNr, bool kids) {
    const int number = kids ? levelNr + 1 : levelNr - 19;
    std::string digits;
    CTextContents::intToString(number, digits);
    return std::string(kids ? "K-" : "P-") + (number <= 9 ? "0" : "") + digits;
}

void CPlayLoop::drawLevelName(CGame* game, CGraphic* gfx) {
    (void)gfx;
    const std::string label = levelLabel(game->allLevels.currentLvNr(), game->kidsLevels);
    game->text.blitString(5, 5, label, FONT_LARGE, 5, 1, false);
}
