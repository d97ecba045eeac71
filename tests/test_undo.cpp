#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "CGame.h"
#include "CUndo.h"
#include "KInput.h"
#include "KSound.h"
#include "MovingFixture.h"

namespace {

// A board marked with k, so that snapshots can be told apart.
void mark(CLevelData& level, int k) { level.setCheese(19, 14, static_cast<short>(k)); }
int markOf(const CLevelData& level) { return level.cheeseAt(19, 14); }

// Walks l r u d, pushes L R U D, z an undo.
int stepsAfter(const std::string& moves) {
    CUndo undo;
    CLevelData board;
    for (char c : moves) {
        switch (c) {
        case 'l': undo.setLastAction(CUndo::WALK_LEFT, &board, 5, 5); break;
        case 'r': undo.setLastAction(CUndo::WALK_RIGHT, &board, 5, 5); break;
        case 'u': undo.setLastAction(CUndo::WALK_UP, &board, 5, 5); break;
        case 'd': undo.setLastAction(CUndo::WALK_DOWN, &board, 5, 5); break;
        case 'L': undo.setLastAction(CUndo::PUSH_LEFT, &board, 5, 5); break;
        case 'R': undo.setLastAction(CUndo::PUSH_RIGHT, &board, 5, 5); break;
        case 'U': undo.setLastAction(CUndo::PUSH_UP, &board, 5, 5); break;
        case 'D': undo.setLastAction(CUndo::PUSH_DOWN, &board, 5, 5); break;
        case 'z': undo.undoLast(&board, nullptr); break;
        }
    }
    return undo.steps;
}

TEST(Undo, OneStepPerRunOfPushesInOneDirection) {
    const struct {
        const char* moves;
        int steps;
    } cases[] = {
        {"", 0},        {"llrud", 0},    {"LLL", 1},  {"LlL", 2},   {"LU", 2},
        {"UU", 1}, // a door wing pushed up, then at once a block pushed up
        {"LzL", 1},     {"LzLz", 0},     {"LRLR", 4}, {"LLzz", 0},  {"dDDdD", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stepsAfter(c.moves), c.steps) << c.moves;
}

TEST(Undo, RestoresTheBoardAndThePlayersCellAndFacing) {
    const struct {
        CUndo::Action push;
        short dir;
    } cases[] = {{CUndo::PUSH_LEFT, 3}, {CUndo::PUSH_UP, 1}, {CUndo::PUSH_DOWN, 2}, {CUndo::PUSH_RIGHT, 0}};
    for (const auto& c : cases) {
        CUndo undo;
        CLevelData board;
        paintBoard(board, {"..B.."});
        board.setStartPos(0, 0, 4);
        // Three pushes of one run: the block goes left cell by cell.
        for (int x = 3; x >= 1; x--) {
            undo.setLastAction(c.push, &board, x + 1, 0);
            board.setTile(x - 1, 0, board.getTile(x, 0));
            board.setTile(x, 0, CTiles::TT_FLOOR);
        }
        EXPECT_EQ(undo.steps, 1);
        EXPECT_TRUE(undo.undoLast(&board, nullptr));
        EXPECT_EQ(rowsOf(board, 5, 1), std::vector<std::string>({"..B.."}));
        short x, y, dir;
        board.getPlayerPos(x, y, dir);
        EXPECT_EQ(x, 4);
        EXPECT_EQ(y, 0);
        EXPECT_EQ(dir, c.dir);
        EXPECT_EQ(undo.lastAction, CUndo::NO_ACTION);
        EXPECT_FALSE(undo.undoLast(&board, nullptr));
    }
}

TEST(Undo, KeepsTheNewestFiftySteps) {
    CUndo undo;
    CLevelData board;
    // 52 runs, alternating left and right; before run k the board is marked k.
    for (int k = 0; k < 52; k++) {
        mark(board, k);
        undo.setLastAction(k % 2 ? CUndo::PUSH_RIGHT : CUndo::PUSH_LEFT, &board, 1, 1);
    }
    mark(board, 99);
    EXPECT_EQ(undo.steps, 50);
    for (int i = 1; i <= 50; i++) {
        ASSERT_TRUE(undo.undoLast(&board, nullptr));
        EXPECT_EQ(markOf(board), 52 - i);
    }
    EXPECT_EQ(markOf(board), 2); // the state before the third run
    EXPECT_EQ(undo.steps, 0);
    // Nothing stored and the player never moved: no restart.
    EXPECT_FALSE(undo.undoLast(&board, nullptr));
    EXPECT_EQ(markOf(board), 2);
}

TEST(Undo, RestartsWhenNothingIsStoredButThePlayerMoved) {
    testFolder();
    writeWav("click.wav", 3000);
    CGame* game = new CGame();
    game->sound.loadSounds();
    CUndo& undo = game->undo;
    EXPECT_FALSE(undo.undoLast(&game->playfield.level, game));
    EXPECT_FALSE(game->sound.samples[CSound::SND_CLICK]->isPlaying()); // silent when nothing happened

    undo.playerMoved = true;
    EXPECT_FALSE(undo.undoLast(&game->playfield.level, game));
    EXPECT_FALSE(undo.playerMoved);
    EXPECT_TRUE(game->sound.samples[CSound::SND_CLICK]->isPlaying());
    game->sound.stopSound(CSound::SND_CLICK);

    // A stored step restores, with the click.
    undo.setLastAction(CUndo::PUSH_UP, &game->playfield.level, 2, 3);
    EXPECT_TRUE(undo.undoLast(&game->playfield.level, game));
    EXPECT_TRUE(game->sound.samples[CSound::SND_CLICK]->isPlaying());
    game->sound.stopSound(CSound::SND_CLICK);
    delete game;
}

TEST(Undo, ButtonHoversOnlyOverItsAreaWhenSomethingCanBeUndone) {
    testFolder();
    writeWav("rollover.wav", 3000);
    CSound sound;
    sound.loadSounds();
    CUndo undo;
    CLevelData board;
    EXPECT_FALSE(undo.mouseUndo(20, 440, &sound)); // fresh level: never
    EXPECT_FALSE(sound.samples[CSound::SND_ROLLOVER]->isPlaying());

    undo.playerMoved = true;
    EXPECT_TRUE(undo.mouseUndo(20, 440, &sound));
    EXPECT_TRUE(sound.samples[CSound::SND_ROLLOVER]->isPlaying());
    sound.stopSound(CSound::SND_ROLLOVER);
    EXPECT_TRUE(undo.mouseUndo(21, 441, &sound));
    EXPECT_FALSE(sound.samples[CSound::SND_ROLLOVER]->isPlaying()); // only on entering

    undo.clear();
    undo.setLastAction(CUndo::PUSH_LEFT, &board, 1, 1);
    const struct {
        short x, y;
        bool hover;
    } cases[] = {{10, 432, true}, {49, 472, true}, {50, 450, false}, {30, 473, false},
                 {9, 450, false}, {30, 431, false}, {49, 432, true},  {10, 472, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(undo.mouseUndo(c.x, c.y, nullptr), c.hover) << c.x << "," << c.y;
        EXPECT_EQ(undo.getHoverState(), c.hover);
    }
}

TEST(Undo, DrawsTheButtonAndItsTipWhenHovered) {
    writeTestPictures();
    CGame* game = new CGame();
    game->graphic.init(false);
    game->text.game = game;
    CGraphic* g = &game->graphic;
    CUndo undo;
    auto d = record("tiles.png", [&] { undo.drawUndos(&game->text, g); });
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].sx1, 263); EXPECT_EQ(d[0].sy1, 96); EXPECT_EQ(d[0].sx2, 305); EXPECT_EQ(d[0].sy2, 138);
    EXPECT_EQ(d[0].dx1, 10); EXPECT_EQ(d[0].dy1, 432);
    EXPECT_TRUE(drawsOn("fonts.png").empty());

    undo.playerMoved = true;
    undo.mouseUndo(30, 450, nullptr);
    d = record("tiles.png", [&] { undo.drawUndos(&game->text, g); });
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].sx1, 347); EXPECT_EQ(d[0].sx2, 389);
    EXPECT_EQ(d[0].dx1, 10); EXPECT_EQ(d[0].dy1, 432);
    auto tip = drawsOn("fonts.png");
    ASSERT_FALSE(tip.empty());
    EXPECT_EQ(tip[0].dx1, 55); // the tip starts 45 pixels right of the button
    EXPECT_EQ(tip[0].dy1, 440);

    // Without "tiles.png" neither the button nor its tip is drawn.
    KGraphic* tiles = g->images.getImage(CImages::IMG_TILES);
    tiles->freePicture();
    record("tiles.png", [&] { undo.drawUndos(&game->text, g); });
    EXPECT_TRUE(ktest::recorded().empty());
    delete game;
}

} // namespace

// Whole play: the player pushes with held keys and undoes with the undo key.
namespace {


void ticks(TestBoard& b, int n) {
    for (int i = 0; i < n; i++)
        b.tick();
}

void pressUndo(TestBoard& b) {
    ktest::setKey(K_VK_U, true);
    b.tick();
    ktest::setKey(K_VK_U, false);
    b.tick();
}

TEST(UndoInPlay, AHeldPushIsOneStepAndTheEmptyStoreRestarts) {
    ktest::resetEngine();
    TestBoard b({"#....B@."});
    // The level as stored, for the restart.
    b.game->allLevels.levels.push_back(b.level());
    ktest::setKey(K_VK_LEFT, true);
    ticks(b, 40); // pushes start in ticks 1, 17 and 33
    ktest::setKey(K_VK_LEFT, false);
    ticks(b, 20);
    ASSERT_EQ(b.player().getState(), PS_IDLE);
    EXPECT_EQ(b.player().x, 3);
    EXPECT_EQ(b.level().getTile(2, 0), CTiles::TT_BLOCK_SINGLE);
    EXPECT_EQ(b.game->undo.steps, 1);

    pressUndo(b);
    EXPECT_EQ(b.level().getTile(5, 0), CTiles::TT_BLOCK_SINGLE);
    EXPECT_EQ(b.level().getTile(2, 0), CTiles::TT_FLOOR);
    EXPECT_EQ(b.player().x, 6);
    EXPECT_EQ(b.player().facing, PS_LEFT);
    EXPECT_EQ(b.game->undo.steps, 0);
    EXPECT_TRUE(b.game->undo.playerMoved);

    // Walk one cell right, then undo: nothing is stored, so the level restarts.
    b.game->allLevels.levels[0].setTile(0, 0, CTiles::TT_GRASS); // tells the stored level apart
    b.player().tryWalk(PS_RIGHT, &b.board());
    ticks(b, 20);
    EXPECT_EQ(b.player().x, 7);
    pressUndo(b);
    EXPECT_EQ(b.level().getTile(0, 0), CTiles::TT_GRASS);
    EXPECT_EQ(b.player().x, 6);
    EXPECT_EQ(b.player().facing, PS_RIGHT);
    EXPECT_FALSE(b.game->undo.playerMoved);
    // A fresh level: the undo key does nothing now.
    pressUndo(b);
    EXPECT_EQ(b.player().x, 6);
    ktest::resetEngine();
}

} // namespace
