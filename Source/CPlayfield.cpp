/*
 * Works out how far blocks can be pushed, and paints the board in two passes. A push is first
 * tested by canPushBlock, then offered to the player's undo, and ends with the block lifted off
 * the level grid and handed to moveBlock. Drawing reads the same grid: the back pass lays floor,
 * water and the exit hole, and the front pass adds flowers, doors, walls and blocks. Wall sprites
 * are not stored in the level; they are worked out from the neighbouring cells at each draw, small
 * walls by bit codes and big walls by lookup in the joining tables.
 */
#include "CPlayfield.h"

#include "CAllLevels.h"
#include "CGraphic.h"
#include "KGraphic.h"
#include "CPlayer.h"
#include "CUndo.h"

CPlayfield::CPlayfield() : game(nullptr) {}

// A null store or a missing level leaves the earlier board in place, but the doors are reset
// either way.
void CPlayfield::fetchLevel(int n, CAllLevels* store)
{
    if (store) {
        CLevelData* source = store->getLevel(n);
        if (source)
            level.copyFrom(source);
    }
    doors.init();
}

// Moves a strip, one cell thick and as wide as the block's leading side, forward until it meets a
// cell that is neither TT_FLOOR nor TT_FREE. For a block on columns 3 and 4 of row 5 pushed right,
// the strip starts at column 5; with columns 5 and 6 free and a wall at 7 the result is 2.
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
    // A state that is not a direction gives 0, which pushBlock takes as a refusal.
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
        // One taken cell stops the block's whole width, and the line it lies in is not counted.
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

// Returns false with nothing changed when the first line ahead is not free. The player may be
// null; the push then goes ahead without an undo record.
bool CPlayfield::pushBlock(int x, int y, PlayerState dir, CPlayer* player)
{
    if (canPushBlock(x, y, dir) < 1)
        return false;
    // The snapshot, if one is taken, holds the block at rest and the
    // player's cell before the push.
    if (player && player->undo) {
        // The last branch can only mean down, because canPushBlock has already turned away any
        // state other than the four directions.
        CUndo::Action action = dir == PS_LEFT    ? CUndo::PUSH_LEFT
                               : dir == PS_RIGHT ? CUndo::PUSH_RIGHT
                               : dir == PS_UP    ? CUndo::PUSH_UP
                                                 : CUndo::PUSH_DOWN;
        // This has to come before the cells are cleared below, or the level passed to undo would
        // already lack the block.
        player->undo->setLastAction(action, &level, player->x, player->y);
    }
    // Lift the block off the grid; its hole counts travel with it.
    int x1, y1, x2, y2;
    // The corners are kept in locals because startMove needs them after the tiles are gone.
    level.getBlockDimension(x, y, x1, y1, x2, y2);
    for (int cx = x1; cx <= x2; cx++)
        for (int cy = y1; cy <= y2; cy++)
            level.setTile(cx, cy, CTiles::TT_FLOOR);
    moveBlock.startMove(x1, y1, x2, y2, dir);
    return true;
}

namespace {

// Together with 2 and 3 for the two big walls, these are the wallAt values that the code below
// tells apart.
const int WALL_NONE = 0, WALL_SMALL = 1;

// The big-wall joining tables, one row per neighbourhood. Each column is a
// set of wallAt values (bit v for value v): B a big wall (63, 64 or off the
// board), n anything else.
namespace bw {
const unsigned char A = 0xF;   // anything
// Bits 2 and 3 are set, so both kinds of big wall are accepted; SB adds bit 1 and so takes small
// walls too.
const unsigned char B = 0xC;   // big wall
const unsigned char n = 0x3;   // no wall or a small wall
const unsigned char S63 = 0x4; // tile 63 (or off the board)
const unsigned char S64 = 0x8; // tile 64
const unsigned char N63 = 0x7; // anything but 64
const unsigned char Z = 0x1;   // no wall
const unsigned char s = 0x2;   // small wall
const unsigned char SB = 0xE;  // any wall

// Order of the neighbours in a row and in CPlayfield::bigWallAround.
enum { AN, AW, AE, AS, ANW, ANE, ASW, ASE, AS2, ASW2, ASE2, AROUND };

// One case of the joining: the sprite applies when all eleven masks accept their neighbour. A
// column holding A plays no part in that case.
struct BigWallRow {
    unsigned char mask[AROUND];
    short sprite;
};

// For walls of kind 2. The rows exclude one another and together cover every neighbourhood, so
// their order has no effect. Keep both properties when changing a mask: a gap leaves the wall
// undrawn, and an overlap lets the earlier row win. A wall with no big wall to the north, west or
// east fits just the last row and gets sprite 5.
const BigWallRow bigWall63[] = {
    {{B, B, B, S63, B, B, A, A, n, A, A}, 44},
    {{B, B, B, S63, B, n, B, A, n, A, A}, 53},
    {{B, B, B, S63, n, B, A, B, n, A, A}, 54},
    {{B, B, B, S64, B, B, A, A, n, A, A}, 45},
    {{B, B, B, S64, n, B, A, B, n, A, A}, 55},
    {{B, B, B, S64, B, n, B, A, n, A, A}, 56},
    {{B, B, B, B, B, n, n, A, n, A, A}, 6},
    {{B, B, B, B, n, B, A, n, n, A, A}, 8},
    {{B, B, B, B, n, n, A, A, n, A, A}, 15},
    {{B, B, B, B, B, B, B, B, B, A, A}, 45},
    {{B, B, B, B, A, A, n, B, B, A, A}, 48},
    {{B, B, B, B, A, A, A, n, B, A, A}, 49},
    {{B, B, B, B, n, B, B, B, B, A, A}, 55},
    {{B, B, B, B, B, n, B, B, B, A, A}, 56},
    {{B, B, B, B, n, n, B, B, B, A, A}, 60},
    {{B, B, B, n, A, A, A, A, A, A, A}, 10},
    {{B, B, n, S63, B, A, A, A, n, A, A}, 23},
    {{B, B, n, S64, B, A, A, A, n, A, A}, 49},
    {{B, B, n, B, A, A, n, A, B, A, A}, 3},
    {{B, B, n, B, n, A, A, A, n, A, A}, 8},
    {{B, B, n, B, Z, A, B, A, B, Z, A}, 12},
    {{B, B, n, B, n, A, B, A, B, SB, A}, 28},
    {{B, B, n, B, SB, A, B, A, B, Z, A}, 31},
    {{B, B, n, B, B, A, B, A, B, SB, A}, 49},
    {{B, B, n, n, A, A, A, A, A, A, A}, 11},
    {{B, n, B, B, A, A, A, n, A, A, A}, 3},
    {{B, n, B, B, A, n, A, B, n, A, A}, 6},
    {{B, n, B, B, A, n, A, B, B, A, n}, 13},
    {{B, n, B, B, A, B, A, B, n, A, A}, 22},
    {{B, n, B, B, A, B, A, B, B, A, A}, 48},
    {{B, n, B, B, A, n, A, B, B, A, B}, 59},
    {{B, n, B, n, A, A, A, A, A, A, A}, 9},
    {{B, n, n, B, A, A, A, A, A, A, A}, 3},
    {{B, n, n, n, A, A, A, A, A, A, A}, 4},
    {{n, B, B, S63, A, A, A, A, n, A, A}, 1},
    {{n, B, B, S63, A, A, A, A, B, B, n}, 47},
    {{n, B, B, S64, A, A, A, A, n, A, A}, 43},
    {{n, B, B, S64, A, A, A, A, B, B, n}, 43},
    {{n, B, B, B, A, A, A, A, B, n, n}, 14},
    {{n, B, B, B, A, A, A, A, B, B, B}, 43},
    {{n, B, B, B, A, A, A, A, B, n, B}, 46},
    {{n, B, B, n, A, A, A, A, A, A, A}, 5},
    {{n, B, n, A, A, A, A, A, B, n, A}, 2},
    {{n, B, n, A, A, A, A, A, B, B, A}, 21},
    {{n, B, n, S64, A, A, A, A, n, A, A}, 21},
    {{n, B, n, N63, A, A, A, A, n, A, A}, 19},
    {{n, n, B, A, A, A, A, A, B, A, n}, 0},
    {{n, n, B, A, A, A, A, A, n, A, A}, 18},
    {{n, n, B, A, A, A, A, A, B, A, B}, 20},
    {{n, n, n, A, A, A, A, A, A, A, A}, 5},
};

// For walls of kind 3, again with exactly one fitting row for each neighbourhood. The last two
// columns accept anything in every row, so the cells ASW2 and ASE2 never change the sprite of this
// kind.
const BigWallRow bigWall64[] = {
    {{B, B, B, B, B, B, B, B, n, A, A}, 7},
    {{B, B, B, B, A, A, n, n, A, A, A}, 42},
    {{B, B, B, B, B, B, B, B, B, A, A}, 45},
    {{B, B, B, B, s, A, B, n, B, A, A}, 50},
    {{B, B, B, B, B, A, B, n, A, A, A}, 50},
    {{B, B, B, B, A, B, n, B, n, A, A}, 51},
    {{B, B, B, B, A, A, n, B, B, A, A}, 51},
    {{B, B, B, B, A, n, n, B, n, A, A}, 52},
    {{B, B, B, B, Z, A, B, n, A, A, A}, 57},
    {{B, B, B, B, s, A, B, n, n, A, A}, 57},
    {{B, B, B, B, A, Z, B, B, A, A, A}, 61},
    {{B, B, B, B, A, s, B, B, A, A, A}, 62},
    {{B, B, B, B, n, B, B, B, A, A, A}, 62},
    {{B, B, B, n, A, A, A, A, A, A, A}, 34},
    {{B, B, n, B, A, A, n, A, A, A, A}, 29},
    {{B, B, n, B, n, A, B, A, A, A, A}, 41},
    {{B, B, n, B, B, A, B, A, A, A, A}, 49},
    {{B, B, n, n, A, A, A, A, A, A, A}, 35},
    {{B, n, B, B, A, A, A, n, A, A, A}, 27},
    {{B, n, B, B, A, n, A, B, A, A, A}, 30},
    {{B, n, B, B, A, B, A, B, A, A, A}, 48},
    {{B, n, B, n, A, A, A, A, A, A, A}, 33},
    {{B, n, n, B, A, A, A, A, A, A, A}, 3},
    {{B, n, n, n, A, A, A, A, A, A, A}, 36},
    {{n, B, B, A, A, A, A, A, A, A, A}, 25},
    {{n, B, n, A, A, A, A, A, A, A, A}, 26},
    {{n, n, B, A, A, A, A, A, B, A, A}, 24},
    {{n, n, B, A, A, A, A, A, n, A, A}, 38},
    {{n, n, n, A, A, A, A, A, A, A, A}, 37},
};

} // namespace bw
using bw::AROUND;
using bw::BigWallRow;

// Other kinds get a null table with a count of 0, so the callers' loops end before they touch the
// pointer.
const BigWallRow* bigWallTable(short c, int& count)
{
    if (c == 2) {
        count = sizeof(bw::bigWall63) / sizeof(bw::bigWall63[0]);
        return bw::bigWall63;
    }
    if (c == 3) {
        count = sizeof(bw::bigWall64) / sizeof(bw::bigWall64[0]);
        return bw::bigWall64;
    }
    count = 0;
    return nullptr;
}

// Turns each neighbour's value v into the bit 1 << v and looks for it in the mask. A neighbour of
// 3 gives 8, which B (0xC) accepts and n (0x3) rejects. The & 3 keeps the shift within the four
// bits a mask uses.
bool rowMatches(const BigWallRow& row, const short around[])
{
    for (int i = 0; i < AROUND; i++)
        if (!(row.mask[i] & (1 << (around[i] & 3))))
            return false;
    return true;
}

// Source rectangle of sprite s of a wall sheet, 8 sprites of 32 per row.
inline float sheetX(int sprite) { return float(32 * (sprite % 8)); }
// Integer division gives the row: sprite 45 lies in row 5, column 5, so its rectangle starts at
// (160, 160).
inline float sheetY(int sprite) { return float(32 * (sprite / 8)); }

} // namespace

// The hole must come after the floor loop, or the floor tile of the cell it lies in would cover
// it.
void CPlayfield::drawPlayfieldBack(CGraphic* g)
{
    for (int y = 0; y < CLevelData::HEIGHT; y++)
        for (int x = 0; x < CLevelData::WIDTH; x++)
            drawFloor(g, x, y);
    drawHole(g);
}

void CPlayfield::drawFloor(CGraphic* g, int x, int y)
{
    // Walls are drawn in the front layer only.
    if (level.wallAt(x, y) != WALL_NONE)
        return;
    // Cells that are neither wall, grass nor flower fall to the last branch and get plain floor.
    // Water comes afterwards because it is painted over that floor.
    int t = level.getTile(x, y);
    if (t == CTiles::TT_GRASS)
        drawGrass(g, x, y);
    else if (t >= CTiles::TT_FLOWER_FIRST && t <= CTiles::TT_FLOWER_LAST)
        g->blitTile(tiles.tileNumber(static_cast<CTiles::TileType>(t)), 32 * x, 32 * y, 1, 0, 1,
                    CImages::IMG_TILES);
    else
        drawFloorTile(g, x, y, 1);
    if (level.waterAt(x, y))
        drawWaterTile(g, x, y);
}

void CPlayfield::drawFloorTile(CGraphic* g, int x, int y, float alpha)
{
    short c = level.getColorAt(x, y);
    // Frames do not follow the colour order: colour 0 uses frame 2, colour 2 uses frame 1, and any
    // other value frame 0.
    short frame = c == 0 ? 2 : c == 2 ? 1 : 0;
    g->blitTile(frame, 32 * x, 32 * y, alpha, 0, 1, CImages::IMG_TILES);
}

void CPlayfield::drawWaterTile(CGraphic* g, int x, int y)
{
    // The cell above decides: open water, or the bank in its floor colour.
    CTiles::TileType type;
    // With two water cells under a floor of colour 0, the upper one gets TT_WATER_BELOW_COLOR0 and
    // the lower one TT_WATER_BELOW_WATER.
    if (level.waterAt(x, y - 1)) {
        type = CTiles::TT_WATER_BELOW_WATER;
    } else {
        short c = level.getColorAt(x, y - 1);
        type = c == 0 ? CTiles::TT_WATER_BELOW_COLOR0
               : c == 1 ? CTiles::TT_WATER_BELOW_COLOR1
                        : CTiles::TT_WATER_BELOW_COLOR2;
    }
    g->blitTile(tiles.tileNumber(type), 32 * x, 32 * y, 1, 0, 1, CImages::IMG_TILES);
}

void CPlayfield::drawGrass(CGraphic* g, int x, int y)
{
    // Four consecutive frames repeat as a 2 by 2 pattern chosen by the cell's parity, so
    // neighbouring grass cells always differ. Cell (3, 5) adds 1 + 2 and takes the fourth frame,
    // cell (2, 5) the third.
    short frame = tiles.tileNumber(CTiles::TT_GRASS) + (x & 1) + 2 * (y & 1);
    g->blitTile(frame, 32 * x, 32 * y, 1, 0, 1, CImages::IMG_TILES);
}

void CPlayfield::drawFlower(CGraphic* g, int x, int y, CTiles::TileType t)
{
    // The grass has to be drawn first, since it fills the cell that the flower is then laid on.
    drawGrass(g, x, y);
    g->blitTile(tiles.tileNumber(t), 32 * x, 32 * y, 1, 0, 1, CImages::IMG_TILES);
}

void CPlayfield::drawHole(CGraphic* g)
{
    KGraphic* pic = g->images.getImage(CImages::IMG_TILES);
    if (!pic)
        return;
    int k = level.exitKind;
    // Each exit kind is 27 pixels further right on the sheet: kind 2 spans 252 to 279. The offset
    // of -30 puts the picture in the cell up and left of (exitX, exitY); for exitX 5 it starts at
    // pixel 130, inside column 4.
    pic->blitAlphaRect(float(198 + 27 * k), 208, float(225 + 27 * k), 236, short(32 * level.exitX - 30),
                       short(32 * level.exitY - 30), false, false);
}

void CPlayfield::drawPlayfieldFront(CGraphic* g)
{
    for (int y = 0; y < CLevelData::HEIGHT; y++)
        for (int x = 0; x < CLevelData::WIDTH; x++)
            drawPlayfieldTile(g, x, y);
}

void CPlayfield::drawPlayfieldTile(CGraphic* g, int x, int y)
{
    CTiles::TileType t = level.getTile(x, y);
    if (t >= CTiles::TT_FLOWER_FIRST && t <= CTiles::TT_FLOWER_LAST)
        drawFlower(g, x, y, t);
    else if (t == CTiles::TT_DOOR_PIVOT)
        doors.drawDoor(g, &level, &moveMap, x, y);
    else if (t == CTiles::TT_WALL_SMALL || t == CTiles::TT_WALL_BIG || t == CTiles::TT_WALL_BIG2)
        drawWall(g, x, y, t);

    // Only block pieces go on from here. The test relies on the block tiles forming one unbroken
    // range in TileType.
    if (t < CTiles::TT_BLOCK_SINGLE || t > CTiles::TT_BLOCK_BOTTOM_RIGHT)
        return;
    // Codes 2 to 5 mark a block that can be moved left, up, right or down, in that order, as the
    // comparison with the drag direction shows.
    short m = moveMap.getMove(x, y);
    bool pushable = m >= 2 && m <= 5;
    if (pushable) {
        // The block being dragged is drawn by the drag, not at its place of rest.
        PlayerState d = moveBlock.drag.getDragDir();
        if ((m == 2 && d == PS_LEFT) || (m == 3 && d == PS_UP) || (m == 4 && d == PS_RIGHT) ||
            (m == 5 && d == PS_DOWN))
            return;
        // The tint belongs to the graphic and lasts until the reset at the end, so no return may
        // be added between the two, or later tiles would turn green as well.
        g->setBlitColorGreen();
    }
    drawBlockTile(g, t, x, y, short(32 * x), short(32 * y), moveMap.isTransparent(x, y) ? 0.6f : 1.0f);
    if (pushable)
        g->setBlitColorNormal();
}

// The cell (x, y) is used just to look up the hole count, while (px, py) places the picture. A
// caller can therefore draw a piece away from its cell.
void CPlayfield::drawBlockTile(CGraphic* g, CTiles::TileType piece, int x, int y, short px, short py, float alpha)
{
    int f = tiles.tileNumber(piece);
    int h = level.cheeseAt(x, y);
    // The sheet has frames for 0 to 3 holes only.
    if (h < 0)
        h = 0;
    if (h > 3)
        h = 3;
    // Frames with more holes follow in sets. Column and row pieces move on by 3 frames a hole and
    // the corner and larger pieces by 9, so two holes add 6 or 18; for a single block the hole
    // count is the frame itself.
    if (h > 0) {
        if (piece == CTiles::TT_BLOCK_SINGLE)
            f = h;
        else if (piece >= CTiles::TT_BLOCK_COL_TOP && piece <= CTiles::TT_BLOCK_ROW_RIGHT)
            f += 3 * h;
        else if (piece >= CTiles::TT_BLOCK_TOP_LEFT && piece <= CTiles::TT_BLOCK_BOTTOM_RIGHT)
            f += 9 * h;
    }
    KGraphic* pic = g->images.getImage(CImages::IMG_CHEESE);
    if (!pic)
        return;
    // Eight frames make a row: frame 20 is in column 4 of row 2, so its source starts at (128,
    // 64).
    float sx = float(32 * (f % 8)), sy = float(32 * (f / 8));
    if (alpha == 1.0f)
        pic->blitAlphaRect(sx, sy, sx + 32, sy + 32, px, py, false, false);
    else
        pic->blitAlphaRectFx(sx, sy, sx + 32, sy + 32, px, py, 0, 1, alpha, false, false, 0, 0);
}

void CPlayfield::drawWall(CGraphic* g, int x, int y, CTiles::TileType t)
{
    if (t == CTiles::TT_WALL_SMALL)
        drawWallSmall(g, x, y);
    else if (t == CTiles::TT_WALL_BIG || t == CTiles::TT_WALL_BIG2)
        drawWallBig(g, x, y);
}

// Joins small walls to small walls alone; a big wall next to this one counts as no neighbour.
short CPlayfield::smallWallSprite(const CLevelData& level, int x, int y)
{
    bool north = level.wallAt(x, y - 1) == WALL_SMALL;
    bool south = level.wallAt(x, y + 1) == WALL_SMALL;
    bool west = level.wallAt(x - 1, y) == WALL_SMALL;
    bool east = level.wallAt(x + 1, y) == WALL_SMALL;
    // A diagonal counts only together with both straight neighbours beside it.
    bool nw = north && west && level.wallAt(x - 1, y - 1) == WALL_SMALL;
    bool ne = north && east && level.wallAt(x + 1, y - 1) == WALL_SMALL;
    bool sw = south && west && level.wallAt(x - 1, y + 1) == WALL_SMALL;
    bool se = south && east && level.wallAt(x + 1, y + 1) == WALL_SMALL;

    // Each straight neighbour has its own bit, so N, S and E give 8 + 4 + 1 = 13. That case then
    // picks sprite 16 when both eastern diagonals count, 17 for SE alone, 18 for NE alone and 19
    // for neither.
    int straight = (north ? 8 : 0) | (south ? 4 : 0) | (west ? 2 : 0) | (east ? 1 : 0);
    switch (straight) {
    case 0: return 44;
    case 8: return 43;                // N
    case 4: return 42;                // S
    case 2: return 41;                // W
    case 1: return 40;                // E
    case 8 | 4: return 45;            // N S
    case 2 | 1: return 46;            // W E
    case 4 | 1: return se ? 32 : 33;  // S E
    case 4 | 2: return sw ? 34 : 35;  // S W
    case 8 | 2: return nw ? 36 : 37;  // N W
    case 8 | 1: return ne ? 38 : 39;  // N E
    case 8 | 4 | 1: return ne && se ? 16 : se ? 17 : ne ? 18 : 19; // N S E
    case 4 | 2 | 1: return sw && se ? 20 : sw ? 21 : se ? 22 : 23; // S W E
    case 8 | 4 | 2: return nw && sw ? 24 : nw ? 25 : sw ? 26 : 27; // N S W
    case 8 | 2 | 1: return nw && ne ? 28 : ne ? 29 : nw ? 30 : 31; // N W E
    default: break;
    }
    // All four straight neighbours: by the counting diagonals NW NE SW SE.
    static const short four[16] = {15, 14, 11, 5, 13, 8, 9, 1, 12, 10, 6, 2, 7, 4, 3, 0};
    // The diagonals form an index from 0 to 15: NW and SE alone give 8 + 1 = 9 and so sprite 10,
    // while all four give 15 and sprite 0.
    return four[(nw ? 8 : 0) | (ne ? 4 : 0) | (sw ? 2 : 0) | (se ? 1 : 0)];
}

// The slots must keep the column order of the joining tables, because rowMatches pairs them by
// index. Cells beyond the edge are asked for too, and the masks count on wallAt reporting those as
// tile 63.
void CPlayfield::bigWallAround(const CLevelData& level, int x, int y, short around[11])
{
    around[bw::AN] = level.wallAt(x, y - 1);
    around[bw::AW] = level.wallAt(x - 1, y);
    around[bw::AE] = level.wallAt(x + 1, y);
    around[bw::AS] = level.wallAt(x, y + 1);
    around[bw::ANW] = level.wallAt(x - 1, y - 1);
    around[bw::ANE] = level.wallAt(x + 1, y - 1);
    around[bw::ASW] = level.wallAt(x - 1, y + 1);
    around[bw::ASE] = level.wallAt(x + 1, y + 1);
    around[bw::AS2] = level.wallAt(x, y + 2);
    around[bw::ASW2] = level.wallAt(x - 1, y + 2);
    around[bw::ASE2] = level.wallAt(x + 1, y + 2);
}

// Takes the first fitting row. A wall of kind 3 with big walls to the north and west but none to
// the east or south fits the row B, B, n, n and gets sprite 35.
short CPlayfield::bigWallSprite(short c, const short around[11])
{
    int count;
    const BigWallRow* rows = bigWallTable(c, count);
    for (int i = 0; i < count; i++)
        if (rowMatches(rows[i], around))
            return rows[i].sprite;
    return -1;
}

// Goes through all rows instead of stopping at the first fit, so 0 reveals a gap in the table and
// 2 or more an overlap.
int CPlayfield::bigWallMatches(short c, const short around[11])
{
    int count, matches = 0;
    const BigWallRow* rows = bigWallTable(c, count);
    for (int i = 0; i < count; i++)
        matches += rowMatches(rows[i], around);
    return matches;
}

void CPlayfield::drawWallSmall(CGraphic* g, int x, int y)
{
    KGraphic* pic = g->images.getImage(CImages::IMG_WALLS);
    if (!pic)
        return;
    int sprite = smallWallSprite(level, x, y);
    float sx = sheetX(sprite), sy = sheetY(sprite);
    pic->blitRect(sx, sy, sx + 32, sy + 32, short(32 * x), short(32 * y), false, false);
}

void CPlayfield::drawWallBig(CGraphic* g, int x, int y)
{
    short c = level.wallAt(x, y);
    if (c != 2 && c != 3)
        return;
    // Without the sheet (its file missing) nothing shows, not even the grass
    // under a cropped sprite.
    KGraphic* pic = g->images.getImage(CImages::IMG_BIGWALLS);
    if (!pic || pic->getWidth() <= 0)
        return;
    short around[11];
    bigWallAround(level, x, y, around);
    short sprite = bigWallSprite(c, around);
    // A sprite of -1 would give a source rectangle outside the sheet.
    if (sprite < 0)
        return;
    float sx = sheetX(sprite), sy = sheetY(sprite);
    short dx = short(32 * x), dy = short(32 * y);
    switch (sprite) {
    // The rows that lead here belong to kind 3 with no big wall to the north. The back pass leaves
    // wall cells bare, so the grass has to be drawn here.
    case 24: case 25: case 26: case 37: case 38: case 39:
        // Top 7 rows cut away: grass shows through.
        drawGrass(g, x, y);
        // Source and target both move down by 7, which keeps the remaining 25 rows where the full
        // sprite would have them.
        pic->blitRect(sx, sy + 7, sx + 32, sy + 32, dx, short(dy + 7), false, false);
        break;
    // These come from rows of kind 2 with a big wall to the north and none to the south.
    case 4: case 9: case 10: case 11:
        // Bottom 8 rows cut away.
        drawGrass(g, x, y);
        pic->blitRect(sx, sy, sx + 32, sy + 24, dx, dy, false, false);
        break;
    default:
        pic->blitRect(sx, sy, sx + 32, sy + 32, dx, dy, false, false);
        break;
    }
}
