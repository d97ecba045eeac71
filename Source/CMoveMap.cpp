/*
 * Works out which board cells can be clicked and what a click on each would do. findGoalsStart
 * empties the map, floods the reachable floor with code 1, then gives blocks and door wings beside
 * the player their push codes and passes matching arrows to the arrow helper. The order matters:
 * the flood takes a nonzero code for a visited cell, so it needs an empty map and must run before
 * the push codes are set. The seeThrough map is filled separately, by the findTransparent methods.
 */
#include "CMoveMap.h"

#include "CGame.h"
#include "KInput.h"

namespace {
const int BOARD_W = 20;
const int BOARD_H = 15;

bool onBoard(int x, int y) { return x >= 0 && x < BOARD_W && y >= 0 && y < BOARD_H; }
// Columns follow one another: (2, 3) is index 2 * 15 + 3 = 33, and the last cell (19, 14) is 299.
int cell(int x, int y) { return x * BOARD_H + y; }
} // namespace

CMoveMap::CMoveMap() { clearMoveMap(false); }

CMoveMap::~CMoveMap() {}

void CMoveMap::clearMoveMap(bool keepMoves) {
    for (int i = 0; i < BOARD_W * BOARD_H; i++) {
        seeThrough[i] = 0;
        // seeThrough is wiped in either case; keepMoves spares only the click codes.
        if (!keepMoves) moveCode[i] = 0;
    }
}

void CMoveMap::setMove(int x, int y, short code) {
    if (onBoard(x, y)) moveCode[cell(x, y)] = code;
}

// A cell off the board reads as 0, so callers may ask about neighbours of an edge cell without
// testing first.
short CMoveMap::getMove(int x, int y) { return onBoard(x, y) ? moveCode[cell(x, y)] : 0; }

void CMoveMap::setTransparent(int x, int y) {
    if (onBoard(x, y)) seeThrough[cell(x, y)] = 1;
}

unsigned char CMoveMap::isTransparent(short x, short y) {
    return onBoard(x, y) ? seeThrough[cell(x, y)] : 0;
}

PlayerState CMoveMap::moveDir(short code, int& dx, int& dy) {
    dx = dy = 0;
    switch (code) {
    case 2: dx = -1; return PS_LEFT;
    case 3: dy = -1; return PS_UP;
    case 4: dx = 1; return PS_RIGHT;
    case 5: dy = 1; return PS_DOWN;
    default: return PS_IDLE;
    }
}

void CMoveMap::moveDir(PlayerState dir, int& dx, int& dy) {
    dx = dy = 0;
    switch (dir) {
    case PS_UP: dy = -1; break;
    case PS_DOWN: dy = 1; break;
    case PS_LEFT: dx = -1; break;
    case PS_RIGHT: dx = 1; break;
    default: break;
    }
}

short CMoveMap::pushHowFar(int x, int y, PlayerState dir, CGame* game) {
    short n = game->playfield.canPushBlock(x, y, dir);
    if (n < 1) return 0;
    // The player follows the block into each cell it leaves, and cannot
    // enter water.
    const CLevelData& level = game->playfield.level;
    int dx, dy;
    moveDir(dir, dx, dy);
    // After push i + 1 the player stands i cells beyond (x, y). With n = 3 and water two cells
    // beyond, the loop returns 2, because the third push would lead into it.
    for (short i = 0; i < n; i++)
        if (level.waterAt(x + i * dx, y + i * dy)) return i;
    return n;
}

void CMoveMap::findGoalsStart(CGame* game) {
    clearMoveMap(false);
    // With a move queued or a block in motion the map stays all 0.
    if (!game->playLoop.cursorEnabled(game)) return;

    CPlayer& player = game->playLoop.player;
    const int px = player.x, py = player.y;
    findGoalsRecursive(game, px, py);
    // The flood has to mark the player's own cell to spread from it; the mark is taken back so
    // that the cell is no target.
    setMove(px, py, 0);
    findMoveableBlocks(px, py, game);

    // The door wings beside the player, with the push direction and the
    // arrow that shows it.
    struct Wing {
        short code;
        int dx, dy;
        PlayerState dir;
        CArrowHelper::ArrowType arrow;
    };
    static const Wing wings[4] = {
        {6, 0, -1, PS_UP, CArrowHelper::ARROW_UP},
        {7, 1, 0, PS_RIGHT, CArrowHelper::ARROW_RIGHT},
        {8, 0, 1, PS_DOWN, CArrowHelper::ARROW_DOWN},
        {9, -1, 0, PS_LEFT, CArrowHelper::ARROW_LEFT},
    };
    CPlayfield& board = game->playfield;
    for (const Wing& w : wings) {
        const int wx = px + w.dx, wy = py + w.dy;
        CTiles::TileType t = board.level.getTile(wx, wy);
        if (t < CTiles::TT_WING_UP || t > CTiles::TT_WING_RIGHT) continue;
        // The final true asks for a trial only, so the door does not turn; 1 and 2 both mean it
        // could.
        if (player.tryPushDoor(&board, wx, wy, t, w.dir, true) > 0) {
            setMove(wx, wy, w.code);
            game->arrowHelper.addArrowDoor(w.arrow, wx, wy, 1.0f);
        }
    }
}

// Four-way flood fill over dry floor and the exit hole, from the player's cell.
void CMoveMap::findGoalsRecursive(CGame* game, int x, int y) {
    // Stopping at marked cells is what ends the recursion; otherwise two neighbouring floor cells
    // would call each other for ever.
    if (!onBoard(x, y) || getMove(x, y) != 0) return;
    const CLevelData& level = game->playfield.level;
    if (level.waterAt(x, y)) return;
    CTiles::TileType t = level.getTile(x, y);
    if (t != CTiles::TT_FLOOR && t != CTiles::TT_EXIT) return;
    setMove(x, y, 1);
    findGoalsRecursive(game, x - 1, y);
    findGoalsRecursive(game, x + 1, y);
    findGoalsRecursive(game, x, y - 1);
    findGoalsRecursive(game, x, y + 1);
}

void CMoveMap::findMoveableBlocks(int x, int y, CGame* game) {
    for (short code = 2; code <= 5; code++) {
        int dx, dy;
        PlayerState dir = moveDir(code, dx, dy);
        const int nx = x + dx, ny = y + dy;
        if (game->playfield.level.blockAt(nx, ny) && pushHowFar(nx, ny, dir, game) > 0)
            findMoveableActivate(nx, ny, game, dir);
    }
}

void CMoveMap::findMoveableActivate(int x, int y, CGame* game, PlayerState dir) {
    short code = 0;
    switch (dir) {
    case PS_UP: code = 3; break;
    case PS_DOWN: code = 5; break;
    case PS_LEFT: code = 2; break;
    case PS_RIGHT: code = 4; break;
    default: break;
    }
    int x1, y1, x2, y2;
    game->playfield.level.getBlockDimension(x, y, x1, y1, x2, y2);
    // The whole block gets the code, so a click on a piece away from the player works too.
    for (int cx = x1; cx <= x2; cx++)
        for (int cy = y1; cy <= y2; cy++) setMove(cx, cy, code);
    game->arrowHelper.addArrowBlock(code, x1, y1, x2, y2);
}

void CMoveMap::findTransparent(CGame* game, short x, short y) {
    const CLevelData& level = game->playfield.level;
    // Blocks are marked as a whole, so one marked cell means the rest is done.
    if (!level.blockAt(x, y) || isTransparent(x, y)) return;
    int x1, y1, x2, y2;
    level.getBlockDimension(x, y, x1, y1, x2, y2);
    for (int cx = x1; cx <= x2; cx++)
        for (int cy = y1; cy <= y2; cy++) setTransparent(cx, cy);
}

// Unused by the game: marks the blocks around the player and under the
// pointer see-through.
void CMoveMap::findTransparentBlocks(CGame* game) {
    const CPlayer& player = game->playLoop.player;
    findTransparent(game, player.x + 1, player.y);
    findTransparent(game, player.x - 1, player.y);
    findTransparent(game, player.x, player.y - 1);
    findTransparent(game, player.x, player.y + 1);
    const int mx = KInput::getMouseX(), my = KInput::getMouseY();
    // The range test comes before the division because -5 / 32 is 0 in C++ and would pass for
    // column 0. Pixel (100, 70) gives cell (3, 2).
    if (mx >= 0 && mx < 640 && my >= 0 && my < 480) findTransparent(game, mx / 32, my / 32);
}
