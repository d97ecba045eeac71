#pragma once
// Small boards drawn as text for the player, click-map and path tests, in
// the legend of BoardFixture.h. The player starts on '@' (floor), facing
// right. Cells outside the drawing are small walls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "CGame.h"
#include "KTest.h"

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
