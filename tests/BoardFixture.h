#pragma once
// Small boards drawn as text for the tests of the board, the player, the
// click map, paths and moving things: rows of characters, one per cell, from
// the top left.
//   .  floor            ~  water (tile 0)   #  small wall      E  exit hole
//   H  big wall (63)    h  big wall 64      g  grass           f  decoration 5
//   x  obstacle drawn as floor (3)          @  floor (where TestBoard starts the player)
//   B  one-cell cheese block                W  one-cell block standing on water
//   [ = ]  left, middle, right piece of a one-row block
//   o  door pivot       ^ v < >  door wings above, below, left, right of a pivot
// Other characters are small walls. paintBoard leaves the cells the rows do
// not reach floor; larger blocks are placed with placeBlock. TestBoard is a
// game around such a board, for the player and everything it meets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CGame.h"
#include "CLevelData.h"
#include "KTest.h"

// What one character of a drawn board stands for.
struct BoardCell {
    CTiles::TileType tile;
    bool water;
};

// The character drawn at (x, y); `outside` where the rows do not reach.
inline char boardChar(const std::vector<std::string>& rows, int x, int y, char outside)
{
    return y < (int)rows.size() && x < (int)rows[y].size() ? rows[y][x] : outside;
}

// Sets the tile and the water of every cell from the drawn rows, through a
// legend that maps a character to a BoardCell.
template <class Legend>
inline void paintCells(CLevelData& level, const std::vector<std::string>& rows, char outside, Legend legend)
{
    for (int y = 0; y < CLevelData::HEIGHT; y++) {
        for (int x = 0; x < CLevelData::WIDTH; x++) {
            const BoardCell cell = legend(boardChar(rows, x, y, outside));
            level.setWater(x, y, cell.water);
            level.setTile(x, y, cell.tile);
        }
    }
}

// The legend above.
inline BoardCell boardCellOf(char c)
{
    int t = 22;
    switch (c) {
    case '.': case '~': case '@': t = 0; break;
    case 'H': t = 63; break;
    case 'h': t = 64; break;
    case 'E': t = 2; break;
    case 'g': t = 4; break;
    case 'f': t = 5; break;
    case 'x': t = 3; break;
    case 'B': case 'W': t = 45; break;
    case '[': t = 49; break;
    case '=': t = 50; break;
    case ']': t = 51; break;
    case 'o': t = 1; break;
    case '^': t = 41; break;
    case 'v': t = 42; break;
    case '<': t = 43; break;
    case '>': t = 44; break;
    default: break;
    }
    return {static_cast<CTiles::TileType>(t), c == '~' || c == 'W'};
}

inline void paintBoard(CLevelData& level, const std::vector<std::string>& rows)
{
    level.clear();
    for (int i = 0; i < CLevelData::CELLS; i++)
        level.color[i] = 1;
    paintCells(level, rows, '.', boardCellOf);
}

// The pieces of a block on rectangle (x1, y1)-(x2, y2), corners included.
inline int blockPiece(int x1, int y1, int x2, int y2, int x, int y)
{
    if (x1 == x2 && y1 == y2)
        return 45;
    if (x1 == x2)
        return y == y1 ? 46 : y == y2 ? 48 : 47;
    if (y1 == y2)
        return x == x1 ? 49 : x == x2 ? 51 : 50;
    int col = x == x1 ? 0 : x == x2 ? 2 : 1;
    static const int top[3] = {52, 53, 54}, mid[3] = {58, 55, 59}, bottom[3] = {60, 61, 62};
    return y == y1 ? top[col] : y == y2 ? bottom[col] : mid[col];
}

inline void placeBlock(CLevelData& level, int x1, int y1, int x2, int y2, short holes = 0)
{
    for (int x = x1; x <= x2; x++) {
        for (int y = y1; y <= y2; y++) {
            level.setTile(x, y, static_cast<CTiles::TileType>(blockPiece(x1, y1, x2, y2, x, y)));
            level.setCheese(x, y, holes);
        }
    }
}

// The rows of the board's top-left w by h cells in the legend above
// (water shown as '~' only where the tile is floor).
inline std::vector<std::string> rowsOf(const CLevelData& level, int w, int h) {
    std::vector<std::string> rows;
    for (int y = 0; y < h; y++) {
        std::string r;
        for (int x = 0; x < w; x++) {
            switch (static_cast<int>(level.getTile(x, y))) {
            case 0: r += level.waterAt(x, y) ? '~' : '.'; break;
            case 1: r += 'o'; break;
            case 2: r += 'E'; break;
            case 4: r += 'g'; break;
            case 22: r += '#'; break;
            case 41: r += '^'; break;
            case 42: r += 'v'; break;
            case 43: r += '<'; break;
            case 44: r += '>'; break;
            case 63: r += 'H'; break;
            default: r += 'B'; break;
            }
        }
        rows.push_back(r);
    }
    return rows;
}

// A game around a board drawn in the legend above, with no window and no
// pictures. The player starts on '@' (floor), facing right. Cells outside the
// drawing are small walls.
struct TestBoard {
    std::unique_ptr<CGame> game;

    explicit TestBoard(const std::vector<std::string>& rows) : game(new CGame()) {
        game->playfield.game = game.get();
        game->playLoop.player.undo = &game->undo;
        // The back pointers that CGame::init sets (no window, no pictures).
        game->menu.init(game.get());
        game->text.game = game.get();
        CLevelData& level = game->playfield.level;
        paintCells(level, rows, '#', boardCellOf);
        short px = 0, py = 0;
        for (int y = 0; y < CLevelData::HEIGHT; y++)
            for (int x = 0; x < CLevelData::WIDTH; x++)
                if (boardChar(rows, x, y, '#') == '@') { px = x; py = y; }
        level.setStartPos(px, py, 4);
        game->playLoop.player.setPlayerPos(px, py, 4);
    }
    // The game keeps its progress and settings in memory: a solved level
    // would otherwise leave "save.dat" in the folder the test runs in.
    ~TestBoard() {
        game->save.dirty = false;
        game->config.dirty = false;
    }

    CPlayer& player() { return game->playLoop.player; }
    CPlayfield& board() { return game->playfield; }
    CLevelData& level() { return game->playfield.level; }
    CMoveMap& map() { return game->playfield.moveMap; }

    // One logic tick of the play screen, without its menu keys: block, click
    // map, player, door, in that order.
    void tick() {
        CPlayfield& pf = board();
        const bool busy = pf.moveBlock.isActive() || pf.moveDoor.isActive();
        const bool sinking = pf.moveBlock.moveBlock(&pf);
        if (!pf.moveBlock.drag.isActive()) pf.moveMap.findGoalsStart(game.get());
        player().movePlayer(&game->input, &pf, sinking, busy);
        pf.moveDoor.moveRotation(&pf);
        // The player's drawing keeps its facing, which the exit spin reads.
        player().drawPlayer(&game->graphic);
    }

    // The move codes of the drawn area, one string per row, codes as digits.
    std::vector<std::string> codes(int w, int h) {
        std::vector<std::string> out;
        for (int y = 0; y < h; y++) {
            std::string row;
            for (int x = 0; x < w; x++) row += char('0' + map().getMove(x, y));
            out.push_back(row);
        }
        return out;
    }
};

// Tests that tick a TestBoard, with the engine's input reset before and after.
class BoardTicks : public ::testing::Test {
protected:
    void SetUp() override { ktest::resetEngine(); }
    void TearDown() override { ktest::resetEngine(); }

    static void ticks(TestBoard& b, int n) {
        for (int i = 0; i < n; i++) b.tick();
    }
};
