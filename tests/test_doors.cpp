/*
 * Checks doors in three respects: which type and angle the tiles around a pivot give, how a door
 * turns, and what is drawn at rest and while turning. Boards are painted from rows of characters,
 * with "o" as the pivot and "^", ">", "v" and "<" as wings that belong above, right of, below and
 * left of it. A turn starts with canRotate, goes on with rotateDoor, which takes the door off the
 * board and hands it to board.moveDoor, and ends when the 17th moveRotation writes the wings back.
 * The drawing tests record the calls made to the engine and compare their source rectangles,
 * positions and angles.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "CDoors.h"
#include "CMoveDoor.h"
#include "CPlayfield.h"
#include "KMiscTools.h"
#include "MovingFixture.h"

namespace {

// The angle is in degrees clockwise from a base position that differs by type: a single wing
// points up at 0, a corner door has its wings up and right, and a door with three wings is open to
// the right. With a further quarter turn that opening is below, which is angle 90.
struct TypeCase {
    std::vector<std::string> rows; // pivot at (1, 1)
    CDoors::DoorType type;
    float angle;
};

// A wing counts only when it points away from the pivot on its own side. A pivot on which no wing
// counts is read as a door with four wings at angle 0.
TEST(Doors, ReadsTypeAndAngleFromTheWings) {
    const TypeCase cases[] = {
        {{".^.", ".o.", "..."}, CDoors::ONE_WING, 0},
        {{"...", ".o>", "..."}, CDoors::ONE_WING, 90},
        {{"...", ".o.", ".v."}, CDoors::ONE_WING, 180},
        {{"...", "<o.", "..."}, CDoors::ONE_WING, 270},
        {{".^.", ".o.", ".v."}, CDoors::TWO_STRAIGHT, 0},
        {{"...", "<o>", "..."}, CDoors::TWO_STRAIGHT, 90},
        {{".^.", ".o>", "..."}, CDoors::TWO_CORNER, 0},
        {{"...", ".o>", ".v."}, CDoors::TWO_CORNER, 90},
        {{"...", "<o.", ".v."}, CDoors::TWO_CORNER, 180},
        {{".^.", "<o.", "..."}, CDoors::TWO_CORNER, 270},
        {{".^.", "<o.", ".v."}, CDoors::THREE_WINGS, 0},
        {{".^.", "<o>", "..."}, CDoors::THREE_WINGS, 90},
        {{".^.", ".o>", ".v."}, CDoors::THREE_WINGS, 180},
        {{"...", "<o>", ".v."}, CDoors::THREE_WINGS, 270},
        {{".^.", "<o>", ".v."}, CDoors::FOUR_WINGS, 0},
        {{"...", ".o.", "..."}, CDoors::FOUR_WINGS, 0},
        // Wings of the wrong kind for their side do not count.
        {{".v.", ">o<", ".^."}, CDoors::FOUR_WINGS, 0},
        {{".v.", ".o>", "..."}, CDoors::ONE_WING, 90},
    };
    CDoors doors;
    for (const TypeCase& c : cases) {
        CLevelData level;
        paintBoard(level, c.rows);
        // No case expects -1, so the check below fails if the call leaves the angle unset.
        float angle = -1;
        EXPECT_EQ(doors.getDoorType(&level, 1, 1, angle), c.type) << c.rows[0] << "/" << c.rows[1] << "/" << c.rows[2];
        EXPECT_EQ(angle, c.angle) << c.rows[0] << "/" << c.rows[1] << "/" << c.rows[2];
    }
}

// A record holds a rectangle in the doors picture, with x2 and y2 just past its end, and the
// pivot's place in it, counted in cells of 32 pixels. One wing at 270 is 64 by 32 pixels with the
// wing in the left cell, so the pivot is one cell in and offX is 1.
TEST(Doors, SpriteRecords) {
    CDoors doors;
    DoorRec r = doors.getDoorRec(CDoors::ONE_WING, 270);
    EXPECT_EQ(r.x1, 320); EXPECT_EQ(r.y1, 96); EXPECT_EQ(r.x2, 384); EXPECT_EQ(r.y2, 128);
    EXPECT_EQ(r.offX, 1); EXPECT_EQ(r.offY, 0);
    r = doors.getDoorRec(CDoors::THREE_WINGS, 180);
    EXPECT_EQ(r.x1, 192); EXPECT_EQ(r.y1, 160); EXPECT_EQ(r.x2, 256); EXPECT_EQ(r.y2, 256);
    EXPECT_EQ(r.offX, 0); EXPECT_EQ(r.offY, 1);
    // A straight door at 180 and any unlisted angle use the angle-0 sprite.
    r = doors.getDoorRec(CDoors::TWO_STRAIGHT, 180);
    EXPECT_EQ(r.x1, 128); EXPECT_EQ(r.y2, 96);
    r = doors.getDoorRec(CDoors::TWO_CORNER, 45);
    EXPECT_EQ(r.x1, 224); EXPECT_EQ(r.offY, 1);
    r = doors.getDoorRec(CDoors::FOUR_WINGS, 90);
    EXPECT_EQ(r.x1, 0); EXPECT_EQ(r.y1, 96); EXPECT_EQ(r.x2, 96); EXPECT_EQ(r.y2, 192);
    // A type number without a sprite must still give a defined record, with zero for its far
    // corner and offset.
    r = doors.getDoorRec(static_cast<CDoors::DoorType>(5), 0);
    EXPECT_EQ(r.x2, 0); EXPECT_EQ(r.y2, 0); EXPECT_EQ(r.offX, 0);
}

// For a refused turn the rows after it stay empty and are not compared. The pivot comes last so
// that most cases can leave it out and get (2, 2) from the member defaults.
struct TurnCase {
    const char* name;
    std::vector<std::string> rows; // 5 by 5, pivot at (2, 2) unless given
    bool clockwise;
    bool allowed;
    std::vector<std::string> after; // rows after the turn when allowed
    int px = 2, py = 2;
};

// The door turns over 17 ticks counting the tick of the push; its cells are
// floor during the turn and the wings are written in tick 17.
void turn(CPlayfield& board, const TurnCase& c) {
    // The caller must have checked canRotate first. A failed ASSERT in this helper leaves only the
    // helper, not the test that called it.
    board.doors.rotateDoor(&board, c.px, c.py, c.clockwise);
    ASSERT_TRUE(board.moveDoor.isActive()) << c.name;
    EXPECT_EQ(board.level.getTile(c.px, c.py), 0) << c.name;
    // 16 steps of 5.625 degrees make the full 90, yet the turn is still active then; one more call
    // writes the wings and ends it. The angle is not wrapped, so a clockwise turn from 270 reaches
    // 360.
    for (int t = 1; t <= 16; t++) {
        board.moveDoor.moveRotation(&board);
        ASSERT_TRUE(board.moveDoor.isActive()) << c.name << " tick " << t;
        float start = board.moveDoor.startAngle;
        EXPECT_FLOAT_EQ(board.moveDoor.angle, start + (c.clockwise ? 5.625f : -5.625f) * t) << c.name;
    }
    board.moveDoor.moveRotation(&board);
    EXPECT_FALSE(board.moveDoor.isActive()) << c.name;
}

// Each wing needs the cell it ends in and the corner between its old and new cell. One wing
// turning clockwise from above the pivot sweeps the upper right corner and ends on the right.
// Floor and water let it pass; exits, grass, blocks, walls, the wings of other doors and the
// board's edge do not. The door's own wings are no obstacle, so with four wings only the corners
// matter.
TEST(Doors, TurnsWhenTheSweptCellsAreFree) {
    const TurnCase cases[] = {
        {"one wing clockwise", {".....", "..^..", "..o..", ".....", "....."}, true, true,
         {".....", ".....", "..o>.", ".....", "....."}},
        {"one wing counter-clockwise", {".....", "..^..", "..o..", ".....", "....."}, false, true,
         {".....", ".....", ".<o..", ".....", "....."}},
        {"straight door counter-clockwise ends at 270", {".....", "..^..", "..o..", "..v..", "....."}, false, true,
         {".....", ".....", ".<o>.", ".....", "....."}},
        {"straight door at 90 clockwise ends at 180", {".....", ".....", ".<o>.", ".....", "....."}, true, true,
         {".....", "..^..", "..o..", "..v..", "....."}},
        {"corner door turns into its own wing's cell", {".....", "..^..", "..o>.", ".....", "....."}, true, true,
         {".....", ".....", "..o>.", "..v..", "....."}},
        {"corner door at 270 clockwise ends at 0", {".....", "..^..", ".<o..", ".....", "....."}, true, true,
         {".....", "..^..", "..o>.", ".....", "....."}},
        {"three wings counter-clockwise", {".....", "..^..", ".<o..", "..v..", "....."}, false, true,
         {".....", ".....", ".<o>.", "..v..", "....."}},
        {"four wings with free corners", {".....", "..^..", ".<o>.", "..v..", "....."}, true, true,
         {".....", "..^..", ".<o>.", "..v..", "....."}},
        {"water lets a wing pass", {".....", "..^~.", "..o~.", ".....", "....."}, true, true,
         {".....", "...~.", "..o>.", ".....", "....."}},
        {"pivot at the board's edge", {"^....", "o....", "....."}, true, true, {".....", "o>...", "....."}, 0, 1},
        {"corner needs the cell below free", {".....", "..^..", "..o>.", "..#..", "....."}, true, false, {}},
        {"four wings with one corner taken", {".....", "..^..", ".<o>.", "..v#.", "....."}, true, false, {}},
        {"exit in the swept corner", {".....", "..^E.", "..o..", ".....", "....."}, true, false, {}},
        {"exit in the target", {".....", "..^..", "..oE.", ".....", "....."}, true, false, {}},
        {"grass in the corner", {".....", ".g^..", "..o..", ".....", "....."}, false, false, {}},
        {"block in the target", {".....", "..^..", ".Bo..", ".....", "....."}, false, false, {}},
        {"wall in the corner", {".....", ".....", "..o..", "..v#.", "....."}, false, false, {}},
        {"another door's wing in the way", {".....", "..^..", "..o<o", ".....", "....."}, true, false, {}},
        {"a sweep off the board", {"^....", "o....", "....."}, false, false, {}, 0, 1},
    };
    for (const TurnCase& c : cases) {
        // A new board for each case, because a turn changes its tiles and its moving door.
        CPlayfield board;
        paintBoard(board.level, c.rows);
        EXPECT_EQ(board.doors.canRotate(&board.level, c.px, c.py, c.clockwise), c.allowed) << c.name;
        if (!c.allowed)
            continue;
        turn(board, c);
        // The size of the expected rows sets how much of the board is compared, so the edge case
        // with three rows checks only those.
        EXPECT_EQ(rowsOf(board.level, (int)c.after[0].size(), (int)c.after.size()), c.after) << c.name;
    }
}

TEST(Doors, CellsAreFloorDuringTheTurnAndTheWingsReturnAfterEachTurn) {
    CPlayfield board;
    paintBoard(board.level, {".....", "..^..", "..o..", "..v..", "....."});
    board.doors.rotateDoor(&board, 2, 2, true);
    // The pivot goes as well as the wings, so during the turn the door exists only in moveDoor.
    EXPECT_EQ(rowsOf(board.level, 5, 5), std::vector<std::string>({".....", ".....", ".....", ".....", "....."}));
    for (int t = 0; t < 17; t++)
        board.moveDoor.moveRotation(&board);
    EXPECT_EQ(rowsOf(board.level, 5, 5), std::vector<std::string>({".....", ".....", ".<o>.", ".....", "....."}));
    // Four quarter turns in a row, each written back before the next.
    for (int k = 0; k < 3; k++) {
        // Also shows that the last turn wrote its wings back, as a turn needs a door on the board
        // to start from.
        ASSERT_TRUE(board.doors.canRotate(&board.level, 2, 2, true));
        board.doors.rotateDoor(&board, 2, 2, true);
        for (int t = 0; t < 17; t++)
            board.moveDoor.moveRotation(&board);
        float angle;
        board.doors.getDoorType(&board.level, 2, 2, angle);
        // The angle is read from the tiles, where a straight door at 180 looks the same as at 0.
        // The loop starts with the door at 90, so the angles read are 0, 90 and 0.
        EXPECT_EQ(angle, k % 2 == 0 ? 0.0f : 90.0f);
    }
    EXPECT_EQ(rowsOf(board.level, 5, 5), std::vector<std::string>({".....", "..^..", "..o..", "..v..", "....."}));
}

// Clearing ends the turn without writing anything back, so the pivot's cell stays floor even after
// another tick.
TEST(Doors, ClearDropsTheTurn) {
    CPlayfield board;
    paintBoard(board.level, {".....", "..^..", "..o..", ".....", "....."});
    board.doors.rotateDoor(&board, 2, 2, true);
    board.moveDoor.moveRotation(&board);
    board.moveDoor.clear();
    EXPECT_FALSE(board.moveDoor.isActive());
    board.moveDoor.moveRotation(&board);
    EXPECT_EQ(board.level.getTile(2, 2), 0);
}

// The knob is a piece of 22 by 23 pixels placed 5 pixels right and 1 down inside the pivot's cell.
// For the pivot at (3, 3) that is (101, 97).
void expectKnob(const ktest::DrawCall& c, int x, int y) {
    EXPECT_EQ(c.sx1, 176); EXPECT_EQ(c.sy1, 208); EXPECT_EQ(c.sx2, 198); EXPECT_EQ(c.sy2, 231);
    EXPECT_EQ(c.dx1, 32 * x + 5);
    EXPECT_EQ(c.dy1, 32 * y + 1);
}

// The sprite is placed so that its pivot cell lies on the board's pivot. One wing pointing up has
// the pivot in its lower cell, so for (3, 3) it is drawn at x = 96 and one cell higher, at y = 64.
TEST(Doors, DrawnAtRestFromTheirSpriteWithTheKnob) {
    CGraphic* g = testGraphic();
    const struct {
        std::vector<std::string> rows; // pivot at (3, 3)
        float sx1, sy1, sx2, sy2;
        int dx, dy;
    } cases[] = {
        {{".....", ".....", "...^.", "...o."}, 32, 0, 64, 64, 96, 64},
        {{".....", ".....", ".....", "..<o."}, 320, 96, 384, 128, 64, 96},
        {{".....", ".....", "...^.", "..<o>", "...v."}, 0, 96, 96, 192, 64, 64},
        {{".....", ".....", ".....", "...o."}, 0, 96, 96, 192, 64, 64}, // no wings: the four-wing sprite
        {{".....", ".....", "...^.", "..<o.", "...v."}, 288, 0, 352, 96, 64, 64},
    };
    for (const auto& c : cases) {
        CLevelData level;
        paintBoard(level, c.rows);
        // Draws of the case before would otherwise be counted too.
        ktest::clearRecording();
        ktest::startRecording();
        CDoors doors;
        doors.drawDoor(g, &level, nullptr, 3, 3);
        ktest::stopRecording();
        auto d = drawsOn("doors.png");
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].op, ktest::Op::BlitAlphaRect);
        EXPECT_EQ(d[0].sx1, c.sx1); EXPECT_EQ(d[0].sy1, c.sy1); EXPECT_EQ(d[0].sx2, c.sx2); EXPECT_EQ(d[0].sy2, c.sy2);
        EXPECT_EQ(d[0].dx1, c.dx); EXPECT_EQ(d[0].dy1, c.dy);
        // Every direction has its own sprite, so none is made by mirroring another.
        EXPECT_FALSE(d[0].flipX || d[0].flipY);
        auto knob = drawsOn("tiles.png");
        ASSERT_EQ(knob.size(), 1u);
        expectKnob(knob[0], 3, 3);
    }
}

// The source is always the sprite for angle 0, widened to a square of 3 by 3 cells with the pivot
// in the middle, and the engine rotates it. The straight door starts at 90 but still uses the
// upright sprite at 128, less one cell of 32. Its first counter-clockwise step is passed to the
// engine as -84.375.
TEST(Doors, TurningDoorDrawnFromTheSquareAroundItsPivot) {
    CGraphic* g = testGraphic();
    const struct {
        std::vector<std::string> rows; // pivot at (2, 2)
        bool clockwise;
        float sx, sy;
    } cases[] = {
        {{".....", "..^..", "..o..", "....."}, true, 0, 0},      // one wing: 32 - 32
        {{".....", ".....", ".<o>.", "....."}, false, 96, 0},    // straight door: 128 - 32
        {{".....", "..^..", "..o>.", "....."}, true, 192, 0},    // corner: 224 - 32
        {{".....", "..^..", ".<o..", "..v.."}, true, 288, 0},    // three wings
        {{".....", "..^..", ".<o>.", "..v.."}, false, 0, 96},    // four wings
    };
    for (const auto& c : cases) {
        CPlayfield board;
        paintBoard(board.level, c.rows);
        board.doors.rotateDoor(&board, 2, 2, c.clockwise);
        float start = board.moveDoor.startAngle;
        for (int t = 1; t <= 16; t++) {
            board.moveDoor.moveRotation(&board);
            ktest::clearRecording();
            ktest::startRecording();
            board.moveDoor.drawMoveDoor(g, &board);
            ktest::stopRecording();
            auto d = drawsOn("doors.png");
            ASSERT_EQ(d.size(), 1u);
            EXPECT_EQ(d[0].op, ktest::Op::BlitAlphaRectFx);
            EXPECT_EQ(d[0].sx1, c.sx); EXPECT_EQ(d[0].sy1, c.sy);
            EXPECT_EQ(d[0].sx2, c.sx + 96); EXPECT_EQ(d[0].sy2, c.sy + 96);
            // The square begins one cell left of and above the pivot at (2, 2), so both are 32 on
            // each tick.
            EXPECT_EQ(d[0].dx1, 32); EXPECT_EQ(d[0].dy1, 32);
            // The engine turns positive angles counter-clockwise.
            EXPECT_FLOAT_EQ(d[0].angle, -(start + (c.clockwise ? 5.625f : -5.625f) * t));
            EXPECT_EQ(d[0].zoom, 1);
            EXPECT_EQ(d[0].blend, 1);
            EXPECT_EQ(d[0].cx, 0);
            EXPECT_EQ(d[0].cy, 0);
            auto knob = drawsOn("tiles.png");
            ASSERT_EQ(knob.size(), 1u);
            // The knob keeps its place through the whole turn.
            expectKnob(knob[0], 2, 2);
        }
        // This 17th call puts the door back on the board, and from then on drawMoveDoor has
        // nothing to draw.
        board.moveDoor.moveRotation(&board);
        EXPECT_TRUE(record("doors.png", [&] { board.moveDoor.drawMoveDoor(g, &board); }).empty());
    }
}

TEST(Doors, WithoutTheDoorsPictureNoDoorAndNoKnobIsDrawn) {
    CGraphic* g = testGraphic();
    CPlayfield board;
    paintBoard(board.level, {".....", "..^..", "..o..", "....."});
    KGraphic* doors = g->images.getImage(CImages::IMG_DOORS);
    // The picture belongs to the graphic object and not to this board, so it has to be loaded
    // again before the test ends.
    doors->freePicture();
    record("tiles.png", [&] { board.doors.drawDoor(g, &board.level, nullptr, 2, 2); });
    // Looks at the whole recording and not just one picture, so a knob drawn without its door
    // would fail here.
    EXPECT_TRUE(ktest::recorded().empty());
    board.doors.rotateDoor(&board, 2, 2, true);
    board.moveDoor.moveRotation(&board);
    record("tiles.png", [&] { board.moveDoor.drawMoveDoor(g, &board); });
    EXPECT_TRUE(ktest::recorded().empty());
    // The turn itself goes on.
    for (int t = 0; t < 16; t++)
        board.moveDoor.moveRotation(&board);
    // One tick above and 16 here make the full 17, so the wing that pointed up is now right of the
    // pivot at (2, 2). Turning does not depend on the picture.
    EXPECT_EQ(board.level.getTile(3, 2), CTiles::TT_WING_RIGHT);
    doors->loadPicture(KMiscTools::makeFilePath("doors.png"), true, true);
    ASSERT_GT(doors->getWidth(), 0);
    // With the picture back, the knob is drawn again, exactly once.
    EXPECT_EQ(record("tiles.png", [&] { board.doors.drawDoor(g, &board.level, nullptr, 2, 2); }).size(), 1u);
}

} // namespace
