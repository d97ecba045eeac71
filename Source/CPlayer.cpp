/*
 * Moves the player through a queue of moves, one tick at a time. movePlayer acts on the current
 * move: when idle it reads the input, a mouse step is turned into a real step by mouseWaits and
 * tryWalk, a step or door pass is advanced in pixels by moveMouse, and the exit move spins the
 * sprite away. goToField fills the queue with mouse steps, so clicked routes pass the same checks
 * as keys. During a step, x and y change only once the full distance is covered; offsetX and
 * offsetY carry the sprite until then.
 */
#include "CPlayer.h"

#include "CGame.h"
#include "KGraphic.h"

namespace {
// These range tests depend on the order of the enum: directions, door passes and mouse steps must
// each stay consecutive.
bool isStep(PlayerState st) { return st >= PS_UP && st <= PS_RIGHT; }
bool isPass(PlayerState st) { return st >= PS_DOOR_UP && st <= PS_DOOR_RIGHT; }
bool isMouseStep(PlayerState st) { return st >= PS_MOUSE_LEFT && st <= PS_MOUSE_UP; }
bool isWing(CTiles::TileType t) { return t >= CTiles::TT_WING_UP && t <= CTiles::TT_WING_RIGHT; }
bool isBlockPiece(CTiles::TileType t) {
    return t >= CTiles::TT_BLOCK_SINGLE && t <= CTiles::TT_BLOCK_BOTTOM_RIGHT;
}

// Sprite frames of the body: 0 down, 1 up, 2 left, 3 right.
short spriteFor(PlayerState st) {
    switch (st) {
    case PS_UP: case PS_DOOR_UP: case PS_MOUSE_UP: return 1;
    case PS_LEFT: case PS_DOOR_LEFT: case PS_MOUSE_LEFT: return 2;
    case PS_RIGHT: case PS_DOOR_RIGHT: case PS_MOUSE_RIGHT: return 3;
    default: return 0;
    }
}
} // namespace

CPlayer::CPlayer()
    : undo(nullptr), x(0), y(0), exitAngle(0), facing(PS_RIGHT), movespeed(1), offsetX(0),
      offsetY(0), exitZoom(1) {
    setPlayerPos(5, 5, 0);
    undo = nullptr;
    movespeed = 1;
}

CPlayer::~CPlayer() {}

void CPlayer::init(bool clear) {
    offsetX = offsetY = 0;
    exitAngle = 0;
    exitZoom = 1;
    // goNextMove passes false, because the moves still queued and the facing must survive from one
    // step to the next.
    if (clear) {
        moveList.clearMoves();
        facing = PS_RIGHT;
    }
}

void CPlayer::setPlayerPos(short px, short py, short dir) {
    x = px;
    y = py;
    init(true);
    facing = (dir == PS_UP || dir == PS_DOWN || dir == PS_LEFT) ? (PlayerState)dir : PS_RIGHT;
}

PlayerState CPlayer::getState() { return moveList.getLastMove(); }

int CPlayer::getMovespeed() { return movespeed; }

void CPlayer::setMovespeed(int speed) { movespeed = speed; }

void CPlayer::goNextMove() {
    // The offsets drop to 0 just as moveMouse changes the cell, so the sprite does not jump:
    // column 4 with offset 32 and column 5 with offset 0 are the same place.
    init(false);
    moveList.killLastMove();
}

void CPlayer::movePlayer(CInput* input, CPlayfield* board, bool sinking, bool busy) {
    const PlayerState st = getState();
    bool walked = false;

    // While a block sinks only a step already under way goes on.
    if (!sinking || isStep(st)) {
        if (st != PS_IDLE && undo) undo->playerMoved = true;

        if (st == PS_IDLE) {
            mouseWaits(input, board, PS_IDLE);
        } else if (isStep(st) || isPass(st)) {
            moveMouse(board, busy);
            if (!sinking) {
                // A finished step is followed by the next in the same tick, so
                // walking has no idle tick between cells.
                const PlayerState next = getState();
                // While the step is unfinished, next is still that step and neither branch
                // applies.
                if (next == PS_IDLE)
                    mouseWaits(input, board, PS_IDLE);
                else if (isMouseStep(next))
                    mouseWaits(input, board, next);
                walked = true;
            }
        } else if (st == PS_EXIT) {
            moveExit(board);
        } else if (isMouseStep(st)) {
            mouseWaits(input, board, st);
        }
    }

    // busy tells that a block or door was already moving when the tick began; the walking sounds
    // are silenced then, too.
    if (busy || !walked) {
        CSound& sound = board->game->sound;
        sound.stopSound(CSound::SND_WALK);
        sound.stopSound(CSound::SND_WALKSLOW);
    }
}

void CPlayer::mouseWaits(CInput* input, CPlayfield* board, PlayerState st) {
    // Nothing is taken from the queue here, so a waiting mouse step is tried again on the next
    // tick.
    if (board->moveBlock.isActive() || board->moveDoor.isActive() || board->moveBlock.drag.isActive())
        return;

    if (isMouseStep(st)) {
        // Follows the order of the mouse states, which differs from that of the plain directions.
        static const PlayerState dirOf[4] = {PS_LEFT, PS_RIGHT, PS_DOWN, PS_UP};
        // The mouse step is popped first: tryWalk puts its own step at the back, and popping
        // afterwards would remove that one.
        goNextMove();
        tryWalk(dirOf[st - PS_MOUSE_LEFT], board); // a refused step is dropped
        offsetX = offsetY = 0;
        return;
    }
    if (st != PS_IDLE) return;

    // Mouse steps return before this line, so a clicked route keeps its speed until the queue is
    // empty.
    movespeed = 1;
    if (input->keyPressed(IK_UNDO, true) || input->mouseRightClick()) {
        undoMove(board);
        return;
    }
    // Down before up before left before right; a blocked direction gives way
    // to the next held one.
    static const struct {
        InputKey key;
        PlayerState dir;
    } keys[4] = {{IK_DOWN, PS_DOWN}, {IK_UP, PS_UP}, {IK_LEFT, PS_LEFT}, {IK_RIGHT, PS_RIGHT}};
    for (const auto& k : keys) {
        if (input->keyPressed(k.key, false) && tryWalk(k.dir, board)) {
            offsetX = offsetY = 0;
            break;
        }
    }
}

// Does more than test: when it returns true, the step is queued and a door or block in the way has
// already been set moving. A refusal queues nothing.
bool CPlayer::tryWalk(PlayerState dir, CPlayfield* board) {
    int dx = 0, dy = 0;
    CUndo::Action walk;
    switch (dir) {
    case PS_UP: dy = -1; walk = CUndo::WALK_UP; break;
    case PS_DOWN: dy = 1; walk = CUndo::WALK_DOWN; break;
    case PS_LEFT: dx = -1; walk = CUndo::WALK_LEFT; break;
    case PS_RIGHT: dx = 1; walk = CUndo::WALK_RIGHT; break;
    default: return false;
    }
    const int tx = x + dx, ty = y + dy;
    CLevelData& level = board->level;
    const CTiles::TileType t = level.getTile(tx, ty);

    if (isWing(t)) {
        const short r = tryPushDoor(board, tx, ty, t, dir, false);
        if (r < 1) return false;
        static const PlayerState passOf[5] = {PS_IDLE, PS_DOOR_UP, PS_DOOR_DOWN, PS_DOOR_LEFT,
                                              PS_DOOR_RIGHT};
        // Result 2 means the turning door carries the player two cells, so a pass is queued
        // instead of a step.
        moveList.addMove(r == 2 ? passOf[dir] : dir);
        return true;
    }
    // Tested before the block case, since a push would make the player follow into the block's
    // cell.
    if (level.waterAt(tx, ty)) return false;
    if (isBlockPiece(t)) {
        if (!board->pushBlock(tx, ty, dir, this)) return false;
        board->game->sound.playSound(CSound::SND_PUSH);
        moveList.addMove(dir);
        return true;
    }
    if (t == CTiles::TT_FLOOR || t == CTiles::TT_EXIT || t == CTiles::TT_FREE) {
        // x and y still name the cell being left. The door case does its own recording in
        // tryPushDoor.
        if (undo) undo->setLastAction(walk, &level, x, y);
        moveList.addMove(dir);
        return true;
    }
    return false;
}

// Returns 0 when the door cannot be pushed, 1 when the player moves one cell and 2 when the door
// carries the player through. With test set, the undo entry, the rotation and the sound are left
// out.
short CPlayer::tryPushDoor(CPlayfield* board, short wx, short wy, CTiles::TileType wing,
                           PlayerState dir, bool test) {
    CLevelData& level = board->level;
    int pivotX, pivotY;
    bool clockwise, pass;
    int dx = 0, dy = 0;
    CUndo::Action action;

    // Pushing up or down turns a door by a wing left or right of its pivot,
    // pushing left or right by a wing above or below it. A pass carries the
    // player through when the opposite wing lies beside the player.
    switch (dir) {
    case PS_UP:
    case PS_DOWN:
        if (wing == CTiles::TT_WING_LEFT) pivotX = wx + 1;
        else if (wing == CTiles::TT_WING_RIGHT) pivotX = wx - 1;
        else return 0;
        pivotY = wy;
        // Up against a left wing is clockwise. Changing either the direction or the wing reverses
        // the turn and changing both restores it, so down against a right wing is clockwise as
        // well.
        clockwise = (dir == PS_UP) == (wing == CTiles::TT_WING_LEFT);
        if (dir == PS_UP) {
            // Say the player at (4, 6) pushes up against the left wing at (4, 5), with the pivot
            // at (5, 5). The turn brings a lower wing from (5, 6) to (4, 5), so the player cannot
            // stop there and goes on to (4, 4).
            pass = level.getTile(pivotX, wy + 1) == CTiles::TT_WING_DOWN;
            dy = -1;
            action = CUndo::PUSH_UP;
        } else {
            pass = level.getTile(pivotX, wy - 1) == CTiles::TT_WING_UP;
            dy = 1;
            action = CUndo::PUSH_DOWN;
        }
        break;
    case PS_LEFT:
    case PS_RIGHT:
        if (wing == CTiles::TT_WING_UP) pivotY = wy + 1;
        else if (wing == CTiles::TT_WING_DOWN) pivotY = wy - 1;
        else return 0;
        pivotX = wx;
        // Right against an upper wing and left against a lower one are clockwise.
        clockwise = (dir == PS_RIGHT) == (wing == CTiles::TT_WING_UP);
        if (dir == PS_LEFT) {
            pass = level.getTile(wx + 1, pivotY) == CTiles::TT_WING_RIGHT;
            dx = -1;
            action = CUndo::PUSH_LEFT;
        } else {
            pass = level.getTile(wx - 1, pivotY) == CTiles::TT_WING_LEFT;
            dx = 1;
            action = CUndo::PUSH_RIGHT;
        }
        break;
    default:
        return 0;
    }

    // The player never ends up in water.
    if (level.waterAt(x + dx, y + dy)) return 0;
    // A pass ends two cells away, so that cell must be dry as well.
    if (pass && level.waterAt(x + 2 * dx, y + 2 * dy)) return 0;
    if (!board->doors.canRotate(&level, pivotX, pivotY, clockwise)) return 0;

    if (!test) {
        // Has to come before rotateDoor, while the level still shows the door unturned.
        if (undo) undo->setLastAction(action, &level, x, y);
        board->doors.rotateDoor(board, pivotX, pivotY, clockwise);
        CSound& sound = board->game->sound;
        sound.stopSound(CSound::SND_DOOR);
        sound.playSound(CSound::SND_DOOR);
    }
    return pass ? 2 : 1;
}

void CPlayer::moveMouse(CPlayfield* board, bool busy) {
    const PlayerState st = getState();
    // A pass goes twice as far at twice the speed: 64 pixels by 4 takes 16 ticks, the same as 32
    // pixels by 2.
    const short k = isPass(st) ? 2 : 1;
    switch (st) {
    case PS_UP: case PS_DOOR_UP:
        offsetY -= 2 * k;
        if (offsetY <= -32 * k) { y -= k; goNextMove(); }
        break;
    case PS_DOWN: case PS_DOOR_DOWN:
        offsetY += 2 * k;
        if (offsetY >= 32 * k) { y += k; goNextMove(); }
        break;
    case PS_LEFT: case PS_DOOR_LEFT:
        offsetX -= 2 * k;
        if (offsetX <= -32 * k) { x -= k; goNextMove(); }
        break;
    case PS_RIGHT: case PS_DOOR_RIGHT:
        offsetX += 2 * k;
        if (offsetX >= 32 * k) { x += k; goNextMove(); }
        break;
    default:
        break;
    }

    CSound& sound = board->game->sound;
    // A step in progress is itself in the queue, so a count of 0 means the last one has just
    // finished. A route that merely crosses the exit still has steps queued and goes on.
    if (moveList.count() == 0 && board->level.getTile(x, y) == CTiles::TT_EXIT) {
        foundExit();
        sound.playSound(CSound::SND_EXIT);
    }
    if (!board->moveBlock.isActive() && !busy)
        sound.playSound(movespeed > 1 ? CSound::SND_WALK : CSound::SND_WALKSLOW);
}

void CPlayer::foundExit() {
    moveList.addMove(PS_EXIT);
    // One sprite rectangle serves all directions, so the facing picks the angle at which the spin
    // starts.
    switch (facing) {
    case PS_DOWN: exitAngle = -90; break;
    case PS_LEFT: exitAngle = -180; break;
    case PS_UP: exitAngle = -270; break;
    default: exitAngle = 0; break;
    }
    exitZoom = 1;
    movespeed = 1;
}

// The spin stays queued once the dialog is open: the dialog stops the ticks,
// and a sprite with zoom 0 draws nothing.
void CPlayer::moveExit(CPlayfield* board) {
    exitAngle -= 5;
    // From 1 the zoom falls below 0 on the 67th tick, after the sprite has turned 67 * 5 = 335
    // degrees.
    exitZoom -= 0.015f;
    if (exitZoom <= 0) {
        exitZoom = 0;
        board->game->menuSolved.openMenuSolved(board->game);
    }
}

bool CPlayer::goToField(CPlayfield* board, short tx, short ty) {
    if (moveList.count() != 0) return false;
    // The exit hole may lie on the path only as its target.
    const bool exitAllowed = board->level.getTile(tx, ty) == CTiles::TT_EXIT;
    if (!pathfinding.FindPath(x, y, tx, ty, &board->moveMap, &board->level, exitAllowed))
        return false;

    const int n = pathfinding.pathLength;
    // Longer routes are walked faster: 6 nodes give speed 6, and 10 or more give 10.
    movespeed = n < 10 ? n : 10;
    // A single node is the start, so the player already stands on the target.
    if (n <= 1) {
        moveList.clearMoves();
        return false;
    }
    int px = x, py = y;
    for (int i = 1; i < n; i++) {
        const NODE& node = pathfinding.path[i];
        // Consecutive nodes must be direct neighbours. Otherwise the steps queued so far are
        // dropped, so that no partial route is walked.
        const int dx = node.x - px, dy = node.y - py;
        PlayerState step;
        if (dx == 1 && dy == 0) step = PS_MOUSE_RIGHT;
        else if (dx == -1 && dy == 0) step = PS_MOUSE_LEFT;
        else if (dx == 0 && dy == -1) step = PS_MOUSE_UP;
        else if (dx == 0 && dy == 1) step = PS_MOUSE_DOWN;
        else {
            moveList.clearMoves();
            return false;
        }
        moveList.addMoveFront(step); // runs after the steps before it
        px = node.x;
        py = node.y;
    }
    return true;
}

void CPlayer::goThruDoor(short code) {
    static const PlayerState stepOf[4] = {PS_MOUSE_UP, PS_MOUSE_RIGHT, PS_MOUSE_DOWN, PS_MOUSE_LEFT};
    // Accepts the door codes of the click map, in the order above, right, below, left. The push
    // itself happens later, when mouseWaits hands the queued step to tryWalk.
    if (code < 6 || code > 9) return;
    moveList.clearMoves();
    moveList.addMove(stepOf[code - 6]);
}

void CPlayer::undoMove(CPlayfield* board) {
    if (!undo) return;
    // A restored snapshot holds the player's cell and facing before the push.
    if (undo->undoLast(&board->level, board->game)) {
        short px, py, dir;
        board->level.getPlayerPos(px, py, dir);
        // Also empties the queue and the offsets, so no move from before the undo carries on.
        setPlayerPos(px, py, dir);
    }
}

void CPlayer::drawPlayer(CGraphic* gfx) {
    PlayerState state = getState();
    if (state == PS_IDLE) state = facing;
    // Remembering the drawn state keeps an idle player looking the way of the last move. facing
    // can thus hold a door pass or mouse step, which spriteFor maps as well.
    facing = state;
    if (state == PS_EXIT) {
        drawPlayerGoExit(gfx);
        return;
    }
    const short sprite = spriteFor(state);
    // The tail lies under the body.
    tail.drawTail(gfx, x, y, offsetX, offsetY, sprite);
    gfx->blitSprite(sprite, 32 * x + offsetX, 32 * y + offsetY, 1, exitAngle, exitZoom);
}

void CPlayer::drawPlayerGoExit(CGraphic* gfx) {
    KGraphic* tiles = gfx->images.getImage(CImages::IMG_TILES);
    if (!tiles) return;
    // The source piece is 59 pixels wide, so starting 14 pixels left of the cell puts its centre
    // at 29.5 - 14 = 15.5, about the middle of the 32 pixel cell.
    tiles->blitAlphaRectFx(161, 97, 220, 156, 32 * x - 14, 32 * y - 12, exitAngle, exitZoom, 1,
                           false, false, 0, 0);
}
