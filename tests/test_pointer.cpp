// The game's pointer on the play screen and the block drag: what is outlined,
// what a click does, and how far a drag pushes.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "DevLevel.h"
#include "KGraphic.h"
#include "KInput.h"
#include "PlayFixture.h"

namespace {

// A 2 by 2 block right of the player with room for two cells (a wall beyond),
// a door, and floor under the undo button.
const char* kDragLevel = R"(title Drag
start right
map
XXXXXXXXXXXXXXXXXXXX
X..................X
X.@00..#...........X
X..00..#...........X
X..................X
X......+-..........X
X..................X
X..................X
X..................X
X..................X
X..................X
X..................X
X.................EX
...................X
XXXXXXXXXXXXXXXXXXXX
)";

std::string wideOpen() {
    std::string s = kDragLevel;
    for (size_t p; (p = s.find('#')) != std::string::npos;)
        s[p] = '.';
    return s;
}

class Pointer : public GameInFolder {
protected:
    void play(const std::string& level) {
        startGame(level, "[OPTIONS]\nLanguage=E\n", true); // with the built pictures
        game->allLevels.setCurrentLv(0);
        game->goState(GS_PLAY);
        frames(3);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            ASSERT_FALSE(game->loopApp());
    }
    // One frame with the pointer at (x, y), recording what is drawn.
    void hoverFrame(int x, int y) {
        ktest::setMouse(x, y);
        ktest::startRecording();
        ktest::clearRecording();
        frames(1);
        ktest::stopRecording();
    }
    // Hover for a frame (as a hand does), then press for one.
    void click(int x, int y) {
        ktest::setMouse(x, y);
        frames(1);
        ktest::setButtons(true, false);
        frames(1);
        ktest::setButtons(false, false);
    }
    // Blits of the outline strip and of the game's pointer in the last recording.
    int outlinePieces() {
        int n = 0;
        for (auto& c : ktest::recorded())
            if (c.op == ktest::Op::BlitRect && c.name == "tiles.png" && c.sx1 == 128 && c.sy1 == 96)
                ++n;
        return n;
    }
    const ktest::DrawCall* pointerBlit() {
        const ktest::DrawCall* found = nullptr;
        for (auto& c : ktest::recorded())
            if (c.op == ktest::Op::BlitAlphaRect && c.name == "tiles.png" && c.sy1 == 68 && c.sy2 == 93)
                found = &c;
        return found;
    }
    void idle() { // lets every queued step and slide finish
        for (int i = 0; i < 400 && (player().getState() != PS_IDLE || board().moveBlock.isActive()); ++i)
            frames(1);
        frames(2);
    }
};

TEST_F(Pointer, DrawnOnlyInsideTheGameArea) {
    play(kDragLevel);
    hoverFrame(639, 479);
    ASSERT_NE(pointerBlit(), nullptr);
    EXPECT_EQ(pointerBlit()->dx1, 639);
    EXPECT_EQ(pointerBlit()->dy1, 479);
    EXPECT_FALSE(ktest::pointerShown());
    for (auto p : {std::make_pair(640, 100), std::make_pair(100, 480), std::make_pair(100, -1)}) {
        hoverFrame(p.first, p.second);
        EXPECT_EQ(pointerBlit(), nullptr) << p.first << "," << p.second;
        EXPECT_TRUE(ktest::pointerShown()) << p.first << "," << p.second;
    }
}

TEST_F(Pointer, OutlinesAFloorCellAWholeBlockButNoDoorWing) {
    play(kDragLevel);
    hoverFrame(6 * 32 + 5, 9 * 32 + 5); // reachable floor
    EXPECT_EQ(outlinePieces(), 2 + 2 + 4);
    ASSERT_NE(pointerBlit(), nullptr);
    EXPECT_EQ(pointerBlit()->sx1, 0); // the click-target look

    hoverFrame(4 * 32 + 5, 3 * 32 + 5); // any cell of the 2 by 2 block
    EXPECT_EQ(outlinePieces(), 4 + 4 + 4);

    hoverFrame(8 * 32 + 5, 1 * 32 + 5 + 200); // a wall-free floor cell far away still outlines one cell
    EXPECT_EQ(outlinePieces(), 8);
}

TEST_F(Pointer, DoorWingBesideThePlayerChangesTheLookWithoutAnOutline) {
    play(kDragLevel);
    click(8 * 32 + 5, 4 * 32 + 5); // walk next to the wing at (8, 5)
    idle();
    ASSERT_EQ(player().x, 8);
    ASSERT_EQ(player().y, 4);
    hoverFrame(8 * 32 + 5, 5 * 32 + 5);
    ASSERT_NE(pointerBlit(), nullptr);
    EXPECT_EQ(pointerBlit()->sx1, 0);
    EXPECT_EQ(outlinePieces(), 0);
}

TEST_F(Pointer, ClicksDoNothingWhileThePlayerWalks) {
    play(kDragLevel);
    click(12 * 32 + 5, 2 * 32 + 5);
    frames(2);
    ASSERT_NE(player().getState(), PS_IDLE);
    click(2 * 32 + 5, 10 * 32 + 5);
    idle();
    EXPECT_EQ(player().x, 12);
    EXPECT_EQ(player().y, 2);
}

TEST_F(Pointer, UndoButtonWithNothingToUndoLeavesTheClickToTheCellBeneath) {
    play(kDragLevel);
    click(20, 440); // cell (0, 13), under the undo button
    idle();
    EXPECT_EQ(player().x, 0);
    EXPECT_EQ(player().y, 13);
}

// Picks up the block at (3, 2), moves the pointer by each offset in turn (one
// frame each) and returns the cells chosen.
struct DragCase {
    const char* what;
    std::vector<int> moves;
    int steps;
};

TEST_F(Pointer, DragChoosesCellsByThePointersMovement) {
    const DragCase cases[] = {
        {"15 px", {15}, 0},
        {"16 px", {16}, 1},
        {"48 px", {48}, 2},
        {"200 px, limit 2", {200}, 2},
        {"40 back, 16 on", {-40, 16}, 0},
        {"40 back, 32 on", {-40, 32}, 1},
    };
    play(kDragLevel);
    const int x0 = 3 * 32 + 10, y0 = 2 * 32 + 10;
    for (const DragCase& c : cases) {
        click(x0, y0);
        CMoveBlockDrag& drag = board().moveBlock.drag;
        ASSERT_TRUE(drag.isActive()) << c.what;
        EXPECT_EQ(drag.maxSteps, 2) << c.what;
        EXPECT_EQ(drag.outlineX2, 4 + 2) << c.what; // the frame covers the block plus 2 cells
        int x = x0;
        for (int m : c.moves) {
            x += m;
            ktest::setMouse(x, y0);
            frames(1);
        }
        EXPECT_EQ(drag.steps, c.steps) << c.what;
        drag.cancelDrag();
        frames(1);
    }
}

TEST_F(Pointer, DraggedTwoByTwoBlockIsPushedThreeCellsAsOneUndoStep) {
    play(wideOpen());
    const int x0 = 3 * 32 + 10, y0 = 3 * 32 + 10;
    click(x0, y0);
    ktest::setMouse(x0 + 16 + 64, y0);
    ktest::startRecording();
    ktest::clearRecording();
    frames(1);
    ktest::stopRecording();
    // The block is drawn 96 pixels to the right and the pointer sits at its centre.
    ASSERT_NE(pointerBlit(), nullptr);
    EXPECT_EQ(pointerBlit()->dx1, 3 * 32 + 32 + 96);
    EXPECT_EQ(pointerBlit()->dy1, 2 * 32 + 32);

    click(x0 + 80, y0);
    idle();
    EXPECT_TRUE(board().level.blockAt(6, 2));
    EXPECT_TRUE(board().level.blockAt(7, 3));
    EXPECT_FALSE(board().level.blockAt(4, 2));
    EXPECT_EQ(player().x, 5);
    EXPECT_EQ(game->undo.steps, 1);

    player().undoMove(&board());
    frames(2);
    EXPECT_TRUE(board().level.blockAt(3, 2));
    EXPECT_TRUE(board().level.blockAt(4, 3));
    EXPECT_EQ(player().x, 2);
}

TEST_F(Pointer, WithoutTheTilesPictureNeitherPointerNorDragIsDrawn) {
    play(kDragLevel);
    click(3 * 32 + 10, 2 * 32 + 10);
    ASSERT_TRUE(board().moveBlock.drag.isActive());
    auto drawn = [&] {
        ktest::clearRecording();
        ktest::startRecording();
        game->mouseControl.draw(3 * 32 + 10, 2 * 32 + 10);
        ktest::stopRecording();
        int cheese = 0;
        for (auto& c : ktest::recorded())
            cheese += c.name == "cheese_32x32.png";
        return std::make_pair(ktest::recorded().size(), cheese);
    };
    EXPECT_EQ(drawn().second, 4); // the dragged 2 by 2 block
    game->graphic.images.getImage(CImages::IMG_TILES)->freePicture();
    EXPECT_EQ(drawn().first, 0u);
    // The drag itself goes on and the system pointer stays hidden.
    hoverFrame(3 * 32 + 10 + 16, 2 * 32 + 10);
    EXPECT_EQ(board().moveBlock.drag.steps, 1);
    EXPECT_FALSE(ktest::pointerShown());
}

TEST_F(Pointer, SecondClickWithoutMovingQueuesNothing) {
    play(kDragLevel);
    click(3 * 32 + 10, 2 * 32 + 10);
    frames(1);
    click(3 * 32 + 10, 2 * 32 + 10);
    EXPECT_FALSE(board().moveBlock.drag.isActive());
    idle();
    EXPECT_TRUE(board().level.blockAt(3, 2));
    EXPECT_EQ(player().x, 2);
}

TEST_F(Pointer, RestartAndATitleBarDragEndTheDrag) {
    play(kDragLevel);
    click(3 * 32 + 10, 2 * 32 + 10);
    ASSERT_TRUE(board().moveBlock.drag.isActive());
    ktest::setMouse(3 * 32 + 10, -5);
    ktest::setButtons(true, false); // held over the title bar
    frames(1);
    ktest::setButtons(false, false);
    EXPECT_FALSE(board().moveBlock.drag.isActive());
    frames(1);

    click(3 * 32 + 10, 2 * 32 + 10);
    ASSERT_TRUE(board().moveBlock.drag.isActive());
    ktest::setKey(K_VK_R, true);
    frames(30);
    ktest::setKey(K_VK_R, false);
    EXPECT_FALSE(board().moveBlock.drag.isActive());
    EXPECT_TRUE(board().level.blockAt(3, 2));
}

// A level played by mouse alone: a block dragged three cells into the water,
// taken back with the undo button and dragged again, a door wing clicked, a
// click on the exit.
const char* kMouseLevel = R"(title Mouse only
start right
map
XXXXXXXXXXXXXXXXXXXX
X..................X
X.@0..~....|...E...X
X..........+.......X
X..................X
X..................X
X..................X
X..................X
X..................X
X..................X
X..................X
X..................X
X..................X
X..................X
XXXXXXXXXXXXXXXXXXXX
)";

TEST_F(Pointer, MouseAlonePlaysALevelToItsExit) {
    play(kMouseLevel);
    auto cell = [](int c) { return c * 32 + 12; };
    auto dragBlock = [&]() {
        click(cell(3), cell(2));
        ASSERT_TRUE(board().moveBlock.drag.isActive());
        EXPECT_EQ(board().moveBlock.drag.maxSteps, 3);
        ktest::setMouse(cell(3) + 16 + 64, cell(2));
        frames(1);
        click(cell(3) + 16 + 64, cell(2));
        idle();
    };
    dragBlock();
    EXPECT_EQ(player().x, 5);
    EXPECT_FALSE(board().level.waterAt(6, 2)); // the block sank and dried the cell
    EXPECT_FALSE(board().level.blockAt(6, 2));

    click(20, 440); // the undo button
    idle();
    EXPECT_EQ(player().x, 2);
    EXPECT_TRUE(board().level.waterAt(6, 2));
    EXPECT_TRUE(board().level.blockAt(3, 2));

    dragBlock();
    click(cell(10), cell(2)); // walk up to the door
    idle();
    ASSERT_EQ(player().x, 10);
    click(cell(11), cell(2)); // its wing: the door turns and the player passes
    idle();
    EXPECT_EQ(player().x, 11); // the turning wing carried the player into its cell
    EXPECT_EQ(board().moveMap.getMove(15, 2), 1);
    click(cell(15), cell(2)); // the exit
    for (int i = 0; i < 300 && game->menu.menuState != MS_SOLVED; ++i)
        frames(1);
    EXPECT_EQ(player().x, 15);
    EXPECT_EQ(game->menu.menuState, MS_SOLVED);
    EXPECT_TRUE(game->save.isSolved(0));
}

// Frames of a hovered block and of a drag in progress, drawn with the game's
// pictures, saved beside the build's data folder (pointer_*.png) for a look.
TEST_F(Pointer, ScreenshotsOfAnOutlineAndADrag) {
    startGame(wideOpen(), "[OPTIONS]\nLanguage=1\n", true);
    game->allLevels.setCurrentLv(0);
    game->goState(GS_PLAY);
    frames(3);
    const std::string out = std::string(TANDREL_DATA_DIR) + "/../pointer_";
    const int x0 = 3 * 32 + 10, y0 = 3 * 32 + 10;
    ktest::setMouse(x0, y0);
    frames(1);
    ASSERT_TRUE(ktest::saveFrame(out + "outline.png"));
    unsigned char r, g, b;
    ktest::framePixel(3 * 32 - 1, 2 * 32 + 5, r, g, b); // the frame left of the block
    unsigned char r2, g2, b2;
    ktest::framePixel(3 * 32 - 1, 6 * 32 + 5, r2, g2, b2); // the same column below it
    EXPECT_NE(std::make_tuple(r, g, b), std::make_tuple(r2, g2, b2));

    click(x0, y0);
    ktest::setMouse(x0 + 16 + 64, y0);
    frames(1);
    ASSERT_TRUE(ktest::saveFrame(out + "drag.png"));
    board().moveBlock.drag.cancelDrag();
}

} // namespace
