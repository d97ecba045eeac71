/*
 * Carries a single pushed block from its old cells to the next ones. startMove stores its
 * rectangle and direction, moveBlock advances it tick by tick, and stopBlock shifts the rectangle
 * to the new cells and hands over to onGround or inWater. On ground the tiles are written back and
 * noMove ends the motion; in water sink first fades the block out over further ticks. state keeps
 * the direction until the cheese holes have moved, so the order of these calls matters.
 */
#include "CMoveBlock.h"

#include "CGame.h"
#include "CGraphic.h"
#include "CLevelData.h"
#include "CPlayfield.h"
#include "CSound.h"
#include "CTiles.h"

CMoveBlock::CMoveBlock() { init(); }

CMoveBlock::~CMoveBlock() {}

void CMoveBlock::init() {
    noMove();
    drag.init();
}

void CMoveBlock::noMove() {
    state = PS_IDLE;
    x1 = y1 = x2 = y2 = 0;
    offset = 0;
    alpha = 1;
}

// The corners are the cells before the move, both included. dir has to be one of PS_UP to
// PS_RIGHT, the values on which moveBlock slides.
void CMoveBlock::startMove(int ax1, int ay1, int ax2, int ay2, PlayerState dir) {
    x1 = ax1;
    y1 = ay1;
    x2 = ax2;
    y2 = ay2;
    offset = 0;
    state = dir;
}

bool CMoveBlock::isActive() { return state != PS_IDLE; }

bool CMoveBlock::moveBlock(CPlayfield* board) {
    if (state >= PS_UP && state <= PS_RIGHT) {
        offset += 2;
        // At 2 pixels a tick the 16th tick reaches 32, one full cell.
        if (offset > 31)
            return stopBlock(board);
        return false;
    }
    if (state == PS_SINKING) {
        sink(board);
        return true;
    }
    return false;
}

bool CMoveBlock::stopBlock(CPlayfield* board) {
    switch (state) {
    case PS_UP: y1--; y2--; break;
    case PS_DOWN: y1++; y2++; break;
    case PS_LEFT: x1--; x2--; break;
    case PS_RIGHT: x1++; x2++; break;
    default: break;
    }
    // One dry cell under the new rectangle is enough to hold the block up.
    bool allWater = true;
    for (int y = y1; y <= y2 && allWater; y++)
        for (int x = x1; x <= x2; x++)
            if (!board->level.waterAt(x, y)) {
                allWater = false;
                break;
            }
    if (allWater) {
        inWater(board);
        return true;
    }
    onGround(board);
    return false;
}

void CMoveBlock::onGround(CPlayfield* board) {
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            board->level.setTile(x, y, static_cast<CTiles::TileType>(pieceOf(x1, y1, x2, y2, x, y)));
    moveCheeseholes(board);
    noMove();
}

// Each cell takes the hole count of its neighbour on the trailing side,
// working from the leading edge backwards.
void CMoveBlock::moveCheeseholes(CPlayfield* board) {
    CLevelData& l = board->level;
    switch (state) {
    case PS_UP:
        for (int x = x1; x <= x2; x++)
            for (int y = y1; y <= y2; y++)
                l.setCheese(x, y, l.cheeseAt(x, y + 1));
        break;
    case PS_DOWN:
        for (int x = x1; x <= x2; x++)
            for (int y = y2; y >= y1; y--)
                l.setCheese(x, y, l.cheeseAt(x, y - 1));
        break;
    case PS_LEFT:
        for (int y = y1; y <= y2; y++)
            for (int x = x1; x <= x2; x++)
                l.setCheese(x, y, l.cheeseAt(x + 1, y));
        break;
    // Moving right from cells 3-4 to 4-5, cell 5 takes the count of 4, then 4 takes that of 3. In
    // the other order 5 would end up with the count of 3 too.
    case PS_RIGHT:
        for (int y = y1; y <= y2; y++)
            for (int x = x2; x >= x1; x--)
                l.setCheese(x, y, l.cheeseAt(x - 1, y));
        break;
    default:
        break;
    }
}

void CMoveBlock::inWater(CPlayfield* board) {
    // Has to come before state becomes PS_SINKING, for which moveCheeseholes has no case.
    moveCheeseholes(board);
    state = PS_SINKING;
    alpha = 1;
    if (board->game)
        board->game->sound.playSound(CSound::SND_SINK);
}

void CMoveBlock::sink(CPlayfield* board) {
    // Starting from 1, 13 ticks leave about 0.025 and the 14th ends the sinking.
    alpha -= 0.075f;
    if (alpha > 0)
        return;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) {
            board->level.setTile(x, y, CTiles::TT_FLOOR);
            board->level.setWater(x, y, false);
        }
    noMove();
}

void CMoveBlock::drawMoveBlock(CGraphic* g, CPlayfield* board) {
    short dx = 0, dy = 0;
    switch (state) {
    case PS_IDLE: return;
    case PS_UP: dy = -offset; break;
    case PS_DOWN: dy = offset; break;
    case PS_LEFT: dx = -offset; break;
    case PS_RIGHT: dx = offset; break;
    // While sinking, offset is left over from the slide, but the rectangle is already the new
    // place, so dx and dy stay 0.
    default: break;
    }
    drawBlock(g, board, x1, y1, x2, y2, dx, dy, alpha);
}

void CMoveBlock::drawBlock(CGraphic* g, CPlayfield* board, int bx1, int by1, int bx2, int by2, short dx,
                           short dy, float a) {
    for (int y = by1; y <= by2; y++)
        for (int x = bx1; x <= bx2; x++) {
            // The floor gets the opposite share and comes through as the block fades: 0.6 for a
            // block at 0.4.
            board->drawFloorTile(g, x, y, 1 - a);
            board->drawBlockTile(g, static_cast<CTiles::TileType>(pieceOf(bx1, by1, bx2, by2, x, y)), x, y,
                                 static_cast<short>(32 * x + dx), static_cast<short>(32 * y + dy), a);
        }
}

// Gives the rectangle and opacity of a sinking block; at other times the corners are -1 and the
// result is 1.
float CMoveBlock::waterRec(int& rx1, int& ry1, int& rx2, int& ry2) {
    if (state == PS_SINKING) {
        rx1 = x1;
        ry1 = y1;
        rx2 = x2;
        ry2 = y2;
        return alpha;
    }
    rx1 = ry1 = rx2 = ry2 = -1;
    return 1;
}

// In a single row from x 2 to 4, cell 4 has c = 2 and gives 49 + 2 = 51. A block two cells wide
// has first and last pieces but no middle.
int CMoveBlock::pieceOf(int bx1, int by1, int bx2, int by2, int x, int y) {
    // 0 first, 1 middle, 2 last along each axis.
    int c = x == bx1 ? 0 : (x == bx2 ? 2 : 1);
    int r = y == by1 ? 0 : (y == by2 ? 2 : 1);
    bool oneCol = bx1 == bx2, oneRow = by1 == by2;
    if (oneCol && oneRow)
        return 45;
    if (oneCol)
        return 46 + r;
    if (oneRow)
        return 49 + c;
    static const int big[3][3] = {{52, 53, 54}, {58, 55, 59}, {60, 61, 62}};
    return big[r][c];
}
