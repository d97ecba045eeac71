#include "CPlayfield.h"

#include "CAllLevels.h"
#include "CPlayer.h"
#include "CUndo.h"

CPlayfield::CPlayfield() : game(nullptr) {}

void CPlayfield::fetchLevel(int n, CAllLevels* store)
{
    if (store) {
        CLevelData* source = store->getLevel(n);
        if (source)
            level.copyFrom(source);
    }
    doors.init();
}

short CPlayfield::canPushBlock(int x, int y, PlayerState dir)
{
    int dx, dy;
    switch (dir) {
    case PS_UP:
        dx = 0, dy = -1;
        break;
    case PS_DOWN:
        dx = 0, dy = 1;
        break;
    case PS_LEFT:
        dx = -1, dy = 0;
        break;
    case PS_RIGHT:
        dx = 1, dy = 0;
        break;
    default:
        return 0;
    }
    int x1, y1, x2, y2;
    level.getBlockDimension(x, y, x1, y1, x2, y2);
    // The first line ahead of the block; each further line steps by (dx, dy).
    int lx1 = dx < 0 ? x1 - 1 : dx > 0 ? x2 + 1 : x1;
    int lx2 = dx < 0 ? x1 - 1 : dx > 0 ? x2 + 1 : x2;
    int ly1 = dy < 0 ? y1 - 1 : dy > 0 ? y2 + 1 : y1;
    int ly2 = dy < 0 ? y1 - 1 : dy > 0 ? y2 + 1 : y2;
    short n = 0;
    // Outside the board reads as wall, so this ends within 20 lines.
    for (;;) {
        for (int cx = lx1; cx <= lx2; cx++) {
            for (int cy = ly1; cy <= ly2; cy++) {
                int t = level.getTile(cx, cy);
                if (t != CTiles::TT_FLOOR && t != CTiles::TT_FREE)
                    return n;
            }
        }
        n++;
        lx1 += dx, lx2 += dx, ly1 += dy, ly2 += dy;
    }
}

bool CPlayfield::pushBlock(int x, int y, PlayerState dir, CPlayer* player)
{
    if (canPushBlock(x, y, dir) < 1)
        return false;
    // The snapshot, if one is taken, holds the block at rest and the
    // player's cell before the push.
    if (player && player->undo) {
        CUndo::Action action = dir == PS_LEFT    ? CUndo::PUSH_LEFT
                               : dir == PS_RIGHT ? CUndo::PUSH_RIGHT
                               : dir == PS_UP    ? CUndo::PUSH_UP
                                                 : CUndo::PUSH_DOWN;
        player->undo->setLastAction(action, &level, player->x, player->y);
    }
    // Lift the block off the grid; its hole counts travel with it.
    int x1, y1, x2, y2;
    level.getBlockDimension(x, y, x1, y1, x2, y2);
    for (int cx = x1; cx <= x2; cx++)
        for (int cy = y1; cy <= y2; cy++)
            level.setTile(cx, cy, CTiles::TT_FLOOR);
    moveBlock.startMove(x1, y1, x2, y2, dir);
    return true;
}

void CPlayfield::drawPlayfieldBack(CGraphic*) {}
void CPlayfield::drawPlayfieldFront(CGraphic*) {}
void CPlayfield::drawFloor(CGraphic*, int, int) {}
void CPlayfield::drawFloorTile(CGraphic*, int, int, float) {}
void CPlayfield::drawWaterTile(CGraphic*, int, int) {}
void CPlayfield::drawGrass(CGraphic*, int, int) {}
void CPlayfield::drawFlower(CGraphic*, int, int, CTiles::TileType) {}
void CPlayfield::drawHole(CGraphic*) {}
void CPlayfield::drawPlayfieldTile(CGraphic*, int, int) {}
void CPlayfield::drawBlockTile(CGraphic*, CTiles::TileType, int, int, short, short, float) {}
void CPlayfield::drawWall(CGraphic*, int, int, CTiles::TileType) {}
void CPlayfield::drawWallSmall(CGraphic*, int, int) {}
void CPlayfield::drawWallBig(CGraphic*, int, int) {}
