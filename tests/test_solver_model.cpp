// The solver's board model against the game's own objects: on many random
// boards, every push the model allows or refuses must match what the player,
// the board, the sliding block and the doors do in the game, cell for cell.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "BoardFixture.h"
#include "Solver.h"

namespace {

const char* kDirName[] = {"", "up", "down", "left", "right"};

bool isBlockTile(int t) { return t >= 45 && t <= 62; }
bool isWingTile(int t) { return t >= 41 && t <= 44; }

// Writes a block's pieces for the rectangle x1..x2, y1..y2.
void putBlock(CLevelData& l, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) {
            int t;
            if (x1 == x2 && y1 == y2) t = 45;
            else if (x1 == x2) t = y == y1 ? 46 : y == y2 ? 48 : 47;
            else if (y1 == y2) t = x == x1 ? 49 : x == x2 ? 51 : 50;
            else {
                static const int big[3][3] = {{52, 53, 54}, {58, 55, 59}, {60, 61, 62}};
                t = big[y == y1 ? 0 : y == y2 ? 2 : 1][x == x1 ? 0 : x == x2 ? 2 : 1];
            }
            l.setTile(x, y, CTiles::TileType(t));
        }
}

// A crowded random board: walls, grass, water, blocks of every shape, doors
// of every shape (wings sometimes over water), the exit.
void randomBoard(CLevelData& l, std::mt19937& rng) {
    l.clear();
    auto r = [&](int n) { return int(rng() % unsigned(n)); };
    for (int y = 0; y < 15; y++)
        for (int x = 0; x < 20; x++) {
            int k = r(100);
            if (k < 8) l.setTile(x, y, CTiles::TT_WALL_SMALL);
            else if (k < 11) l.setTile(x, y, CTiles::TT_WALL_BIG);
            else if (k < 13) l.setTile(x, y, CTiles::TT_GRASS);
            else if (k < 14) l.setTile(x, y, CTiles::TT_OBSTACLE);
            else if (k < 30) l.setWater(x, y, true);
        }
    // Blocks on free cells (water under them allowed).
    for (int n = r(12) + 6; n > 0; n--) {
        int w = 1 + (r(3) == 0 ? r(3) : 0), h = 1 + (r(3) == 0 ? r(3) : 0);
        int x1 = r(21 - w), y1 = r(16 - h);
        bool ok = true;
        for (int y = y1; y < y1 + h; y++)
            for (int x = x1; x < x1 + w; x++) ok = ok && l.getTile(x, y) == CTiles::TT_FLOOR;
        if (ok) putBlock(l, x1, y1, x1 + w - 1, y1 + h - 1);
    }
    // Doors: a pivot with a random set of wings on free cells.
    for (int n = r(5) + 2; n > 0; n--) {
        int px = 1 + r(18), py = 1 + r(13);
        if (l.getTile(px, py) != CTiles::TT_FLOOR || l.waterAt(px, py)) continue;
        const int dx[4] = {0, 0, -1, 1}, dy[4] = {-1, 1, 0, 0};
        const CTiles::TileType wing[4] = {CTiles::TT_WING_UP, CTiles::TT_WING_DOWN, CTiles::TT_WING_LEFT, CTiles::TT_WING_RIGHT};
        l.setTile(px, py, CTiles::TT_DOOR_PIVOT);
        for (int k = 0; k < 4; k++)
            if (r(2) && l.getTile(px + dx[k], py + dy[k]) == CTiles::TT_FLOOR) l.setTile(px + dx[k], py + dy[k], wing[k]);
    }
    int ex = r(20), ey = r(15);
    if (l.getTile(ex, ey) == CTiles::TT_FLOOR) {
        l.setTile(ex, ey, CTiles::TT_EXIT);
        l.setWater(ex, ey, false);
    }
}

std::string describe(const CLevelData& l) {
    std::string s;
    for (int y = 0; y < 15; y++) {
        for (int x = 0; x < 20; x++) {
            int t = l.getTile(x, y);
            char c = t == 0 ? (l.waterAt(x, y) ? '~' : '.') : t == 1 ? 'o' : t == 2 ? 'E' : isWingTile(t) ? "^v<>"[t - 41] : isBlockTile(t) ? (l.waterAt(x, y) ? 'W' : 'B') : '#';
            s += c;
        }
        s += '\n';
    }
    return s;
}

} // namespace

TEST(SolverModel, PushesMatchTheGameOnRandomBoards) {
    std::mt19937 rng(20261218);
    int pushes = 0, refusals = 0, doorPushes = 0, sinks = 0, passes = 0;
    for (int board = 0; board < 400; board++) {
        CLevelData start;
        randomBoard(start, rng);
        // Every dry floor cell beside a block or a wing, in every direction.
        for (int py = 0; py < 15; py++)
            for (int px = 0; px < 20; px++) {
                if (start.getTile(px, py) != CTiles::TT_FLOOR || start.waterAt(px, py)) continue;
                for (int dir = 1; dir <= 4; dir++) {
                    const int dx = dir == 3 ? -1 : dir == 4 ? 1 : 0, dy = dir == 1 ? -1 : dir == 2 ? 1 : 0;
                    const int target = start.getTile(px + dx, py + dy);
                    if (!isBlockTile(target) && !isWingTile(target)) continue;

                    solver::Board model = solver::Board::fromLevel(start);
                    solver::PushResult mr = solver::push(model, solver::cellOf(px, py), dir);

                    TestBoard game({});
                    game.level().copyFrom(&start);
                    game.player().setPlayerPos(short(px), short(py), 4);
                    bool moved = game.player().tryWalk(PlayerState(dir), &game.board());
                    for (int t = 0; t < 80 && (game.player().getState() != 0 || game.board().moveBlock.isActive() ||
                                               game.board().moveDoor.isActive());
                         t++)
                        game.tick();

                    SCOPED_TRACE("board " + std::to_string(board) + ", player " + std::to_string(px) + "," +
                                 std::to_string(py) + " pushing " + kDirName[dir] + "\n" + describe(start));
                    ASSERT_EQ(mr.ok, moved);
                    if (!moved) {
                        refusals++;
                        continue;
                    }
                    pushes++;
                    if (isWingTile(target)) doorPushes++;
                    if (mr.playerCell != solver::cellOf(px + dx, py + dy)) passes++;
                    ASSERT_EQ(game.player().getState(), 0);
                    EXPECT_EQ(solver::cellOf(game.player().x, game.player().y), mr.playerCell);
                    solver::Board real = solver::Board::fromLevel(game.level());
                    for (int y = 0; y < 15; y++)
                        for (int x = 0; x < 20; x++) {
                            const int c = solver::cellOf(x, y);
                            ASSERT_EQ(int(real.tile[c]), int(model.tile[c])) << "tile at " << x << "," << y;
                            ASSERT_EQ(int(real.water[c]), int(model.water[c])) << "water at " << x << "," << y;
                            if (start.waterAt(x, y) && !real.water[c]) sinks++;
                        }
                }
            }
    }
    // The boards must exercise every kind of move.
    EXPECT_GT(pushes, 2000);
    EXPECT_GT(refusals, 2000);
    EXPECT_GT(doorPushes, 200);
    EXPECT_GT(passes, 20);
    EXPECT_GT(sinks, 100);
}

// Walking: the model's walkable cells are exactly those the player steps on.
TEST(SolverModel, WalkableCellsMatchTheGame) {
    std::mt19937 rng(7);
    for (int board = 0; board < 100; board++) {
        CLevelData start;
        randomBoard(start, rng);
        solver::Board model = solver::Board::fromLevel(start);
        for (int y = 0; y < 15; y++)
            for (int x = 1; x < 20; x++) {
                int t = start.getTile(x, y);
                if (t == CTiles::TT_EXIT || isBlockTile(t) || isWingTile(t)) continue;
                TestBoard game({});
                game.level().copyFrom(&start);
                // Step right from the cell to the left of (x, y), made dry floor.
                game.level().setTile(x - 1, y, CTiles::TT_FLOOR);
                game.level().setWater(x - 1, y, false);
                game.player().setPlayerPos(short(x - 1), short(y), 4);
                bool walked = game.player().tryWalk(PS_RIGHT, &game.board());
                EXPECT_EQ(walked, solver::walkable(model, solver::cellOf(x, y))) << x << "," << y << "\n" << describe(start);
            }
    }
}
