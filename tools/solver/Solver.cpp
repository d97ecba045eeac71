/*
 * Finds the fewest pushes that bring the player beside an exit by a breadth-first search over
 * board states, then replays the chosen pushes to produce keys, runs and judging figures. A board
 * is a padded grid of tile codes plus a water layer, and push applies the rules for blocks and
 * turning doors to it. Search packs each board into a fixed-size key held by StateStore, with the
 * player reduced to the smallest cell of the region they can walk. The same expansion serves
 * solve, which wants a shortest solution, and explore, which asks which blocks can be moved at
 * all.
 */
#include "Solver.h"

#include <algorithm>
#include <cstring>

namespace solver {

namespace {

// Codes 45 to 62 say which edges of its block a cell lies on, so a block's rectangle can be read
// from the board without block numbers.
enum : uint8_t {
    T_FLOOR = 0, T_PIVOT = 1, T_EXIT = 2, T_FREE = 36,
    T_WING_UP = 41, T_WING_DOWN = 42, T_WING_LEFT = 43, T_WING_RIGHT = 44,
    T_BLOCK_FIRST = 45, T_BLOCK_LAST = 62, T_BIGWALL = 63,
};

bool isBlock(uint8_t t) { return t >= T_BLOCK_FIRST && t <= T_BLOCK_LAST; }
bool isWing(uint8_t t) { return t >= T_WING_UP && t <= T_WING_RIGHT; }
// Water is not considered here: blocks may move onto it and the player may not, so callers test
// the water layer themselves.
bool isFree(uint8_t t) { return t == T_FLOOR || t == T_FREE; }

// These four lists must match the codes piece hands out, since blockRect stops at the first edge
// it meets. Codes 56 and 57 also count as edges, although piece does not produce them.
bool leftEdge(uint8_t t) { return t == 45 || t == 46 || t == 47 || t == 48 || t == 49 || t == 52 || t == 58 || t == 60; }
bool rightEdge(uint8_t t) { return t == 45 || t == 46 || t == 47 || t == 48 || t == 51 || t == 54 || t == 59 || t == 62; }
bool topEdge(uint8_t t) { return t == 45 || t == 46 || t == 49 || t == 50 || t == 51 || t == 52 || t == 53 || t == 54 || t == 56; }
bool bottomEdge(uint8_t t) { return t == 45 || t == 48 || t == 49 || t == 50 || t == 51 || t == 57 || t == 60 || t == 61 || t == 62; }

// The piece of cell (x, y) in a block of columns x1..x2 and rows y1..y2.
uint8_t piece(int x, int y, int x1, int y1, int x2, int y2) {
    // Blocks one cell wide or high have their own codes; larger ones take theirs from the 3 by 3
    // table. A 2x2 block becomes 52, 54 over 60, 62, with no middle pieces.
    if (x1 == x2 && y1 == y2) return 45;
    if (x1 == x2) return y == y1 ? 46 : y == y2 ? 48 : 47;
    if (y1 == y2) return x == x1 ? 49 : x == x2 ? 51 : 50;
    static const uint8_t big[3][3] = {{52, 53, 54}, {58, 55, 59}, {60, 61, 62}};
    int r = y == y1 ? 0 : y == y2 ? 2 : 1;
    int c = x == x1 ? 0 : x == x2 ? 2 : 1;
    return big[r][c];
}

// The rectangle of the block holding cell c, by the edge pieces of its row
// and column (in padded coordinates).
void blockRect(const Board& b, int c, int& x1, int& y1, int& x2, int& y2) {
    // Blocks are rectangles, so scanning one row and one column from whichever cell was given is
    // enough. The limits keep the scan off the border.
    int x = c % kW, y = c / kW;
    x1 = x2 = x;
    y1 = y2 = y;
    while (x1 > 1 && !leftEdge(b.tile[y * kW + x1])) x1--;
    while (x2 < kW - 2 && !rightEdge(b.tile[y * kW + x2])) x2++;
    while (y1 > 1 && !topEdge(b.tile[y1 * kW + x])) y1--;
    while (y2 < kH - 2 && !bottomEdge(b.tile[y2 * kW + x])) y2++;
}

// Recomputes every piece from the rectangle, so callers need to know just the corners. It
// overwrites whatever is there.
void placeBlock(Board& b, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) b.tile[y * kW + x] = piece(x, y, x1, y1, x2, y2);
}

// Expects a block cell directly ahead of the player, which push has checked. When the way is
// blocked the board is left untouched.
PushResult pushBlock(Board& b, int playerCell, int dir) {
    PushResult r;
    int t = playerCell + stepOf(dir);
    int x1, y1, x2, y2;
    blockRect(b, t, x1, y1, x2, y2);
    // The line of cells just ahead of the block must be free (water is).
    int dx = 0, dy = 0;
    // The strip to test is as wide as the block and one cell deep. A block on columns 4 to 5
    // pushed right needs column 6 free on each of its rows.
    int lx1, ly1, lx2, ly2;
    switch (dir) {
    case 1: dy = -1; lx1 = x1; lx2 = x2; ly1 = ly2 = y1 - 1; break;
    case 2: dy = 1; lx1 = x1; lx2 = x2; ly1 = ly2 = y2 + 1; break;
    case 3: dx = -1; ly1 = y1; ly2 = y2; lx1 = lx2 = x1 - 1; break;
    default: dx = 1; ly1 = y1; ly2 = y2; lx1 = lx2 = x2 + 1; break;
    }
    for (int y = ly1; y <= ly2; y++)
        for (int x = lx1; x <= lx2; x++)
            if (!isFree(b.tile[y * kW + x])) return r;
    // The old rectangle is cleared before the new one is placed, because the two overlap when the
    // block is longer than one cell in the push direction.
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) b.tile[y * kW + x] = T_FLOOR;
    x1 += dx; x2 += dx; y1 += dy; y2 += dy;
    // A block sinks when water lies under all of its cells. One that is partly on land stays a
    // block, and the water beneath it is kept.
    bool allWater = true;
    for (int y = y1; y <= y2 && allWater; y++)
        for (int x = x1; x <= x2; x++)
            if (!b.water[y * kW + x]) { allWater = false; break; }
    if (allWater) {
        // Sinks: the water under it becomes dry floor.
        for (int y = y1; y <= y2; y++)
            for (int x = x1; x <= x2; x++) b.water[y * kW + x] = 0;
    } else {
        placeBlock(b, x1, y1, x2, y2);
    }
    r.ok = true;
    // The player follows into the cell the block has just left.
    r.playerCell = t;
    return r;
}

// Wing bits: 1 above, 2 right, 4 below, 8 left (clockwise order).
int wingMask(const Board& b, int pivot) {
    // A wing counts when its code points away from this pivot, so a neighbouring door's wing in
    // the same cell is not taken for this one's.
    return (b.tile[pivot - kW] == T_WING_UP ? 1 : 0) | (b.tile[pivot + 1] == T_WING_RIGHT ? 2 : 0) |
           (b.tile[pivot + kW] == T_WING_DOWN ? 4 : 0) | (b.tile[pivot - 1] == T_WING_LEFT ? 8 : 0);
}

bool canRotate(const Board& b, int p, bool cw) {
    // The sign mirrors the tests for the other turning sense. Each wing sweeps a corner cell and
    // lands on the next side: clockwise, the upper wing needs p - kW + 1 empty and lands on p + 1.
    // The landing cell may hold another wing of this door, since that wing moves away in the same
    // turn.
    int s = cw ? 1 : -1;
    const uint8_t* t = b.tile;
    if (t[p - kW] == T_WING_UP) {
        int target = t[p + s];
        if (t[p - kW + s] != T_FLOOR || !(target == T_FLOOR || target == (cw ? T_WING_RIGHT : T_WING_LEFT))) return false;
    }
    if (t[p + kW] == T_WING_DOWN) {
        int target = t[p - s];
        if (t[p + kW - s] != T_FLOOR || !(target == T_FLOOR || target == (cw ? T_WING_LEFT : T_WING_RIGHT))) return false;
    }
    if (t[p - 1] == T_WING_LEFT) {
        int target = t[p - s * kW];
        if (t[p - 1 - s * kW] != T_FLOOR || !(target == T_FLOOR || target == (cw ? T_WING_UP : T_WING_DOWN))) return false;
    }
    if (t[p + 1] == T_WING_RIGHT) {
        int target = t[p + s * kW];
        if (t[p + 1 + s * kW] != T_FLOOR || !(target == T_FLOOR || target == (cw ? T_WING_DOWN : T_WING_UP))) return false;
    }
    return true;
}

// Only adds wings. The caller must have cleared the old ones or started from a board without them.
void writeWings(Board& b, int p, int mask) {
    if (mask & 8) b.tile[p - 1] = T_WING_LEFT;
    if (mask & 2) b.tile[p + 1] = T_WING_RIGHT;
    if (mask & 1) b.tile[p - kW] = T_WING_UP;
    if (mask & 4) b.tile[p + kW] = T_WING_DOWN;
}

PushResult pushDoor(Board& b, int playerCell, int dir) {
    PushResult r;
    int step = stepOf(dir);
    int w = playerCell + step;
    uint8_t wing = b.tile[w];
    int pivot;
    bool cw, pass;
    switch (dir) {
    case 1: // up: a wing left or right of its pivot
    case 2:
        // A wing turns when pushed across its length; pushed along it, the door does not move and
        // the result stays a failure.
        if (wing == T_WING_LEFT) pivot = w + 1;
        else if (wing == T_WING_RIGHT) pivot = w - 1;
        else return r;
        // Pushing up on the left wing or down on the right one turns the door clockwise; the other
        // two cases turn it the opposite way.
        cw = (dir == 1) == (wing == T_WING_LEFT);
        // When the door has a wing on the side the player comes from, that wing swings into the
        // cell the player enters, so the player has to move on one cell further.
        pass = dir == 1 ? b.tile[pivot + kW] == T_WING_DOWN : b.tile[pivot - kW] == T_WING_UP;
        break;
    default: // left or right: a wing above or below its pivot
        if (wing == T_WING_UP) pivot = w + kW;
        else if (wing == T_WING_DOWN) pivot = w - kW;
        else return r;
        cw = (dir == 4) == (wing == T_WING_UP);
        pass = dir == 3 ? b.tile[pivot + 1] == T_WING_RIGHT : b.tile[pivot - 1] == T_WING_LEFT;
        break;
    }
    // The player may not end up in water. That the further cell is floor needs no test here,
    // because it is a corner canRotate demands empty.
    if (b.water[w] || (pass && b.water[w + step])) return r;
    if (!canRotate(b, pivot, cw)) return r;
    // The mask is read and all wings are removed before any is written back, since a turning wing
    // may land where another one stood.
    int mask = wingMask(b, pivot);
    if (mask & 1) b.tile[pivot - kW] = T_FLOOR;
    if (mask & 4) b.tile[pivot + kW] = T_FLOOR;
    if (mask & 8) b.tile[pivot - 1] = T_FLOOR;
    if (mask & 2) b.tile[pivot + 1] = T_FLOOR;
    // A quarter turn rotates the four bits by one place. Wings above and left, mask 9, become 3
    // clockwise (above and right) and 12 the other way (below and left).
    int turned = cw ? ((mask << 1) | (mask >> 3)) & 15 : ((mask >> 1) | (mask << 3)) & 15;
    writeWings(b, pivot, turned);
    r.ok = true;
    r.playerCell = pass ? w + step : w;
    return r;
}

} // namespace

Board Board::fromLevel(const CLevelData& level) {
    Board b;
    // Cells outside the level stay wall, so code that looks at the neighbours of a level cell
    // needs no bounds checks.
    std::memset(b.tile, T_BIGWALL, sizeof b.tile);
    std::memset(b.water, 0, sizeof b.water);
    for (int y = 0; y < CLevelData::HEIGHT; y++)
        for (int x = 0; x < CLevelData::WIDTH; x++) {
            b.tile[cellOf(x, y)] = uint8_t(level.getTile(x, y));
            b.water[cellOf(x, y)] = level.waterAt(x, y) ? 1 : 0;
        }
    return b;
}

void Board::toLevel(CLevelData& level) const {
    for (int y = 0; y < CLevelData::HEIGHT; y++)
        for (int x = 0; x < CLevelData::WIDTH; x++) {
            level.setTile(x, y, CTiles::TileType(tile[cellOf(x, y)]));
            level.setWater(x, y, water[cellOf(x, y)] != 0);
        }
}

// The exit is not walkable by this test, so flood and walkPath both handle it separately.
bool walkable(const Board& b, int cell) { return isFree(b.tile[cell]) && !b.water[cell]; }

// Returns a failed result, with the board unchanged, when nothing can be pushed that way.
PushResult push(Board& b, int playerCell, int dir) {
    int t = playerCell + stepOf(dir);
    if (t == playerCell || t < 0 || t >= kCells) return PushResult();
    if (isWing(b.tile[t])) return pushDoor(b, playerCell, dir);
    // A block cell over water cannot be pushed from here, because the player would have to step
    // into that water. Wings are tested for water in pushDoor.
    if (b.water[t] || !isBlock(b.tile[t])) return PushResult();
    return pushBlock(b, playerCell, dir);
}

// Keys 1, 4, 4 give "URR"; a value outside 1 to 4 shows as a question mark.
std::string keyString(const std::vector<int>& keys) {
    static const char names[] = "?UDLR";
    std::string s;
    for (int k : keys) s += names[k >= 1 && k <= 4 ? k : 0];
    return s;
}

std::string planString(const std::vector<Result::Run>& plan) {
    static const char names[] = "?UDLR";
    std::string s;
    char buf[64];
    for (const Result::Run& r : plan) {
        const char d = names[r.dir >= 1 && r.dir <= 4 ? r.dir : 0];
        if (r.door) std::snprintf(buf, sizeof buf, "door %d,%d %c", r.block.x, r.block.y, d);
        else std::snprintf(buf, sizeof buf, "%d,%d %dx%d %c%d", r.block.x, r.block.y, r.block.w, r.block.h, d, r.count);
        s += (s.empty() ? "" : ", ") + std::string(buf);
    }
    return s;
}

namespace {

const int kDirs[4] = {1, 2, 3, 4};

// The visited states: fixed-size keys in one arena and an open-addressing
// table of their indexes (a state's index is its order of arrival).
class StateStore {
public:
    // The table size starts as a power of two and doubles from there, which lets a mask replace
    // the modulo.
    explicit StateStore(size_t keyLen) : keyLen_(keyLen) { table_.assign(1 << 16, kEmpty); }

    size_t size() const { return count_; }
    // The pointer goes stale once an insert makes the arena grow, so expand decodes the key before
    // storing anything.
    const uint8_t* key(uint32_t i) const { return &arena_[size_t(i) * keyLen_]; }
    // The state the last insert found or added.
    uint32_t last() const { return last_; }

    // Adds the key unless present; returns true when it was new.
    bool insert(const uint8_t* k) {
        // Keeping the table at most half full leaves empty slots, without which the probe loop
        // below could run forever.
        if ((count_ + 1) * 2 > table_.size()) grow();
        size_t mask = table_.size() - 1;
        size_t h = hash(k) & mask;
        while (table_[h] != kEmpty) {
            if (std::memcmp(key(table_[h]), k, keyLen_) == 0) {
                last_ = table_[h];
                return false;
            }
            h = (h + 1) & mask;
        }
        // The index doubles as the key's position in the arena, so the count and the arena must
        // grow together.
        last_ = uint32_t(count_);
        table_[h] = uint32_t(count_++);
        arena_.insert(arena_.end(), k, k + keyLen_);
        return true;
    }

private:
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;

    uint64_t hash(const uint8_t* k) const {
        uint64_t h = 0x9E3779B97F4A7C15ull ^ keyLen_;
        size_t i = 0;
        for (; i + 8 <= keyLen_; i += 8) {
            uint64_t v;
            // Copying the bytes avoids reading a misaligned word. The hash affects slots in the
            // table, not the indexes, which follow arrival order.
            std::memcpy(&v, k + i, 8);
            h = (h ^ v) * 0xff51afd7ed558ccdull;
            h ^= h >> 32;
        }
        for (; i < keyLen_; i++) h = (h ^ k[i]) * 0x100000001b3ull;
        h ^= h >> 29;
        return h * 0xc4ceb9fe1a85ec53ull;
    }

    void grow() {
        std::vector<uint32_t> t(table_.size() * 2, kEmpty);
        size_t mask = t.size() - 1;
        for (uint32_t i = 0; i < count_; i++) {
            // Stored keys are all different, so rehashing looks for an empty slot without
            // comparing keys. Indexes held elsewhere stay valid.
            size_t h = hash(key(i)) & mask;
            while (t[h] != kEmpty) h = (h + 1) & mask;
            t[h] = i;
        }
        table_.swap(t);
    }

    size_t keyLen_;
    size_t count_ = 0;
    uint32_t last_ = 0;
    std::vector<uint8_t> arena_;
    std::vector<uint32_t> table_;
};

class Search {
public:
    explicit Search(const CLevelData& level);
    Result run(long maxStates);
    Reach explore(long maxStates);

private:
    // Makes every push from state i and stores the state it leads to; then
    // visit(board, playerCell, dir, wasNew, exitNear) may end the expansion
    // by returning true.
    template <class Visit>
    void expand(StateStore& store, uint32_t i, Visit&& visit);
    // Flood fill of the cells the player can walk to from start; returns the
    // smallest such cell and whether the exit lies beside the region.
    int flood(const Board& b, int start, bool& exitNear);
    void encode(const Board& b, int player, uint8_t* key) const;
    void decode(const uint8_t* key, Board& b, int& player) const;
    bool walkPath(const Board& b, int from, int to, std::vector<int>& keys);

    // Held by reference, so the level must outlive the search.
    const CLevelData& level_;
    Board start_;
    Board base_; // static cells; every cell that can change is floor
    // Padded cell of the player's start, or -1 when the level places it outside the grid.
    int startCell_;
    std::vector<int> waterCells_, pivots_, dynamic_;
    // Number of blocks at the start. Blocks can sink but none appear, so this many slots always
    // suffice.
    size_t blockSlots_ = 0;
    size_t keyLen_ = 0;
    // A cell belongs to the latest flood when its stamp equals gen_, which saves clearing the
    // array for each flood.
    std::vector<uint32_t> stamp_;
    uint32_t gen_ = 0;
    // Scratch space reused by every expansion; a visitor receives cur_ by reference and must not
    // start another expansion.
    Board cur_, next_;
    std::vector<int> region_;
    std::vector<uint8_t> key_;
};

template <class Visit>
void Search::expand(StateStore& store, uint32_t i, Visit&& visit) {
    int player;
    decode(store.key(i), cur_, player);
    bool exitNear;
    flood(cur_, player, exitNear);
    // The region is copied out first, because the floods of the resulting boards below overwrite
    // the stamps.
    region_.clear();
    for (int c : dynamic_)
        if (stamp_[c] == gen_) region_.push_back(c);
    for (int p : region_)
        for (int d : kDirs) {
            const int t = p + stepOf(d);
            const uint8_t tt = cur_.tile[t];
            // Rules out cells that cannot be pushed before paying for a copy of the board.
            if (!isWing(tt) && !(isBlock(tt) && !cur_.water[t])) continue;
            next_ = cur_;
            PushResult r = push(next_, p, d);
            if (!r.ok) continue;
            // Storing the smallest reachable cell instead of the real one merges boards that
            // differ just in where the player stands within one region. From here exitNear
            // describes the new board, not the current one.
            encode(next_, flood(next_, r.playerCell, exitNear), key_.data());
            const bool added = store.insert(key_.data());
            if (visit(cur_, p, d, added, exitNear)) return;
        }
}

Search::Search(const CLevelData& level) : level_(level), stamp_(kCells, 0) {
    start_ = Board::fromLevel(level);
    short sx, sy, sd;
    level.getPlayerPos(sx, sy, sd);
    startCell_ = (sx >= 0 && sx < CLevelData::WIDTH && sy >= 0 && sy < CLevelData::HEIGHT) ? cellOf(sx, sy) : -1;
    base_ = start_;
    for (int c = 0; c < kCells; c++) {
        uint8_t t = start_.tile[c];
        if (start_.water[c]) waterCells_.push_back(c);
        if (t == T_PIVOT) pivots_.push_back(c);
        // Blocks and wings move onto free cells and nowhere else, so these are the cells whose
        // tile can differ between states. They are collected in ascending order, which encode
        // relies on.
        if (isFree(t) || isWing(t) || isBlock(t)) {
            dynamic_.push_back(c);
            base_.tile[c] = T_FLOOR;
        }
        // These four codes are the top-left pieces, one per block.
        if (t == 45 || t == 46 || t == 49 || t == 52) blockSlots_++;
    }
    // Two bytes for the player, a bit per water cell, a byte per pivot and four bytes per block.
    // With 10 water cells, 2 pivots and 3 blocks that is 2 + 2 + 2 + 12 = 18.
    keyLen_ = 2 + (waterCells_.size() + 7) / 8 + pivots_.size() + 4 * blockSlots_;
    key_.resize(keyLen_);
}

int Search::flood(const Board& b, int start, bool& exitNear) {
    // When the counter wraps to zero, old stamps could match new generations, so they are wiped
    // and counting restarts at 1.
    if (++gen_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0);
        gen_ = 1;
    }
    const uint32_t g = gen_;
    uint32_t* stamp = stamp_.data();
    // Cells are stamped as they are put on the stack, so none enters twice and kCells entries are
    // enough.
    int stack[kCells];
    int top = 0;
    int best = start;
    stack[top++] = start;
    stamp[start] = g;
    bool nearExit = false;
    while (top > 0) {
        int c = stack[--top];
        if (c < best) best = c;
        const int next[4] = {c - kW, c + kW, c - 1, c + 1};
        for (int n : next) {
            if (stamp[n] == g) continue;
            uint8_t t = b.tile[n];
            if ((t == T_FLOOR || t == T_FREE) && !b.water[n]) {
                stamp[n] = g;
                stack[top++] = n;
            } else if (t == T_EXIT && !b.water[n]) {
                // The exit is noted but neither stamped nor entered, so it never becomes the
                // region's smallest cell.
                nearExit = true;
            }
        }
    }
    exitNear = nearExit;
    return best;
}

void Search::encode(const Board& b, int player, uint8_t* key) const {
    // Keys are compared byte by byte, so spare bits and the unused bytes of empty slots must hold
    // the same value in every key.
    std::memset(key, 0, keyLen_);
    key[0] = uint8_t(player);
    key[1] = uint8_t(player >> 8);
    size_t k = 2;
    for (size_t i = 0; i < waterCells_.size(); i++)
        if (b.water[waterCells_[i]]) key[k + i / 8] |= uint8_t(1 << (i % 8));
    k += (waterCells_.size() + 7) / 8;
    for (int p : pivots_) key[k++] = uint8_t(wingMask(b, p));
    size_t slots = 0;
    // Blocks are written in order of their top-left cell, so two blocks of equal size that have
    // traded places give the same key.
    for (int c : dynamic_) {
        uint8_t t = b.tile[c];
        if (t != 45 && t != 46 && t != 49 && t != 52) continue;
        int x1, y1, x2, y2;
        blockRect(b, c, x1, y1, x2, y2);
        key[k++] = uint8_t(c);
        key[k++] = uint8_t(c >> 8);
        key[k++] = uint8_t(x2 - x1 + 1);
        key[k++] = uint8_t(y2 - y1 + 1);
        slots++;
    }
    for (; slots < blockSlots_; slots++) {
        // A sunk block leaves a slot marked 0xFFFF at the end, where decode stops.
        key[k++] = 0xFF;
        key[k++] = 0xFF;
        k += 2;
    }
}

void Search::decode(const uint8_t* key, Board& b, int& player) const {
    // The base board has neither blocks nor wings, so those in the key can simply be drawn onto
    // it. Water bits are set either way, since cells filled by sunken blocks must become dry.
    b = base_;
    player = key[0] | (key[1] << 8);
    size_t k = 2;
    for (size_t i = 0; i < waterCells_.size(); i++)
        b.water[waterCells_[i]] = (key[k + i / 8] >> (i % 8)) & 1;
    k += (waterCells_.size() + 7) / 8;
    for (int p : pivots_) writeWings(b, p, key[k++]);
    for (size_t s = 0; s < blockSlots_; s++, k += 4) {
        int c = key[k] | (key[k + 1] << 8);
        if (c == 0xFFFF) break;
        int x1 = c % kW, y1 = c / kW;
        placeBlock(b, x1, y1, x1 + key[k + 2] - 1, y1 + key[k + 3] - 1);
    }
}

// Shortest walk over dry floor from one cell to another; the target may be
// the exit. Appends its keys.
bool Search::walkPath(const Board& b, int from, int to, std::vector<int>& keys) {
    if (from == to) return true;
    std::vector<int> prev(kCells, -1);
    std::vector<int> queue{from};
    // The start points to itself, which marks it visited without a separate array.
    prev[from] = from;
    for (size_t i = 0; i < queue.size(); i++) {
        int c = queue[i];
        for (int d : kDirs) {
            int n = c + stepOf(d);
            if (prev[n] >= 0) continue;
            if (n != to && !walkable(b, n)) continue;
            if (n == to && !walkable(b, n) && !(b.tile[n] == T_EXIT && !b.water[n])) continue;
            prev[n] = c;
            if (n == to) {
                std::vector<int> path;
                // The way is traced back from the target, giving the keys in reverse, hence the
                // reversed insertion.
                for (int p = to; p != from; p = prev[p]) {
                    int s = p - prev[p];
                    path.push_back(s == -kW ? 1 : s == kW ? 2 : s == -1 ? 3 : 4);
                }
                keys.insert(keys.end(), path.rbegin(), path.rend());
                return true;
            }
            queue.push_back(n);
        }
    }
    return false;
}

Result Search::run(long maxStates) {
    Result res;
    // A start off the grid, in water or on something solid yields the default result without a
    // search.
    if (startCell_ < 0 || !walkable(start_, startCell_)) return res;
    StateStore store(keyLen_);
    std::vector<uint8_t> key(keyLen_);
    bool exitNear;
    int canon = flood(start_, startCell_, exitNear);
    encode(start_, canon, key.data());
    store.insert(key.data());

    // Breadth-first over pushes; among the ways of the fewest pushes to each
    // state it keeps those of the fewest runs. A way is remembered with the
    // push that ended it (its tag), since a next push from where that one
    // left off in the same direction continues the run for free; ways with
    // one run more than the best are never better and are dropped.
    struct Way {
        int32_t tag;     // (player cell after the push) * 8 + direction, or -1
        uint32_t runs;
        uint32_t parent; // the way it came from, or kNone
        uint32_t move;   // the push: player cell | direction << 16
        uint32_t next;   // the state's next way, or kNone
    };
    const uint32_t kNone = 0xFFFFFFFFu;
    // Way 0 stands for the start: no runs and no parent, which is also where tracing a solution
    // back ends.
    std::vector<Way> ways{{-1, 0, kNone, 0, kNone}};
    // Both vectors are indexed by state number and must grow in step with the store.
    std::vector<uint32_t> firstWay{0}, depth{0};
    std::vector<uint32_t> goals;
    if (exitNear) goals.push_back(0);
    long statesAtGoal = exitNear ? 1 : -1;

    // The store doubles as the queue: new states are appended while the loop runs, so indexes come
    // in order of depth.
    for (uint32_t i = 0; i < store.size(); i++) {
        // Once a goal is known, finish the layer before it and stop.
        if (!goals.empty() && depth[i] + 1 > depth[goals[0]]) break;
        // A goal found before the limit is still replayed below. Its push count is the smallest,
        // but a way with fewer runs may have been missed.
        if (long(store.size()) >= maxStates) {
            res.gaveUp = true;
            break;
        }
        expand(store, i, [&](const Board& cur, int p, int d, bool added, bool nearExit) {
            const uint32_t j = store.last();
            if (added) {
                firstWay.push_back(kNone);
                depth.push_back(depth[i] + 1);
            }
            // Pushes that lead back to the same or an earlier layer cannot be part of a shortest
            // way.
            if (depth[j] != depth[i] + 1) return false;
            const bool blockPush = isBlock(cur.tile[p + stepOf(d)]);
            const int32_t here = p * 8 + d;
            uint32_t best = kNone, bestRuns = kNone;
            // The ways of state i are final by now, because they come from the previous layer,
            // which has been fully expanded. A door push costs no run; a block push costs one
            // unless the way ended here in this direction. After pushing right from cell 100 the
            // tag is 101 * 8 + 4 = 812, which a further push right from 101 matches.
            for (uint32_t w = firstWay[i]; w != kNone; w = ways[w].next) {
                const uint32_t r = ways[w].runs + (blockPush && ways[w].tag != here ? 1 : 0);
                if (r < bestRuns) {
                    bestRuns = r;
                    best = w;
                }
            }
            const int32_t tag = blockPush ? (p + stepOf(d)) * 8 + d : -1;
            const uint32_t move = uint32_t(p) | (uint32_t(d) << 16);
            if (firstWay[j] != kNone) {
                // Ways listed for one state all have equal runs. A better one empties the list, an
                // equal one joins it if its tag is new. Dropped ways stay in the vector, as ways
                // are linked by index.
                const uint32_t have = ways[firstWay[j]].runs;
                if (bestRuns > have) return false;
                if (bestRuns < have) firstWay[j] = kNone;
                for (uint32_t w = firstWay[j]; w != kNone; w = ways[w].next)
                    if (ways[w].tag == tag) return false;
            }
            ways.push_back({tag, bestRuns, best, move, firstWay[j]});
            firstWay[j] = uint32_t(ways.size() - 1);
            if (added && nearExit) {
                // Counted at the first goal, so finishing the layer does not change the reported
                // number.
                if (goals.empty()) statesAtGoal = long(store.size());
                goals.push_back(j);
            }
            return false;
        });
    }
    res.states = statesAtGoal >= 0 ? statesAtGoal : long(store.size());
    if (goals.empty()) return res;
    uint32_t goalWay = kNone;
    for (uint32_t g : goals)
        for (uint32_t w = firstWay[g]; w != kNone; w = ways[w].next)
            if (goalWay == kNone || ways[w].runs < ways[goalWay].runs) goalWay = w;

    // Replay the pushes from the start, walking between them.
    std::vector<uint32_t> moves;
    // The first way has no push of its own, so tracing stops before it; the pushes come out last
    // first and are reversed.
    for (uint32_t w = goalWay; ways[w].parent != kNone; w = ways[w].parent) moves.push_back(ways[w].move);
    std::reverse(moves.begin(), moves.end());
    Board b = start_;
    int pos = startCell_;
    // Where each start block is now (its top-left cell; -1 once sunk), for
    // the judging figures.
    std::vector<int> at;
    for (const BlockAt& k : blocksOf(level_)) at.push_back(cellOf(k.x, k.y));
    res.pushesOf.assign(at.size(), 0);
    int runDir = 0, runEnd = -1;
    for (uint32_t m : moves) {
        int p = int(m & 0xFFFF), d = int(m >> 16);
        // Bailing out here leaves solvable unset, though keys and counts gathered so far stay in
        // the result.
        if (!walkPath(b, pos, p, res.keys)) return res;
        const int t = p + stepOf(d);
        const bool blockPush = isBlock(b.tile[t]);
        // The value at.size() means that no start block was found at this place.
        size_t moved = at.size();
        BlockAt here{0, 0, 0, 0};
        if (blockPush) {
            int x1, y1, x2, y2;
            blockRect(b, t, x1, y1, x2, y2);
            moved = size_t(std::find(at.begin(), at.end(), y1 * kW + x1) - at.begin());
            here = {x1 - 1, y1 - 1, x2 - x1 + 1, y2 - y1 + 1};
        }
        PushResult r = push(b, p, d);
        if (!r.ok) return res;
        if (blockPush) {
            if (moved < at.size()) {
                res.pushesOf[moved]++;
                int c = at[moved] + stepOf(d);
                // A block moves as a whole, so its top-left cell shifts by the same step. If no
                // block is found there after the push, it has sunk.
                at[moved] = isBlock(b.tile[c]) ? c : -1;
            }
            // The same rule as in the search: a run goes on when the player pushes in the same
            // direction from where the last block push left them. The plan entry keeps the block's
            // place at the start of the run.
            if (!(d == runDir && p == runEnd)) {
                res.runs++;
                res.plan.push_back({false, here, d, 0});
            }
            res.plan.back().count++;
            runDir = d;
            runEnd = r.playerCell;
        } else {
            res.doorTurns++;
            // A door entry gives the cell the player pushes from, not the pivot. Clearing the
            // direction makes the next block push open a new entry, so the count above never lands
            // on a door.
            res.plan.push_back({true, {p % kW - 1, p / kW - 1, 1, 1}, d, 1});
            runDir = 0;
        }
        res.keys.push_back(d);
        pos = r.playerCell;
    }
    const std::vector<BlockAt> blocks = blocksOf(level_);
    for (size_t k = 0; k < blocks.size(); k++)
        if (res.pushesOf[k] == 0) res.unpushed.push_back(blocks[k]);
    int exitCell = -1;
    for (int c = 0; c < kCells; c++)
        if (b.tile[c] == T_EXIT && !b.water[c]) {
            // The exit nearest in walking terms is the one the search saw.
            std::vector<int> probe;
            // Steps go in the high half and the cell in the low 16 bits, so one number holds the
            // best so far: cell 100 at 12 steps is 12 * 65536 + 100 = 786532.
            if (walkPath(b, pos, c, probe) && (exitCell < 0 || probe.size() < size_t(exitCell >> 16))) exitCell = c | int(probe.size() << 16);
        }
    if (exitCell < 0 || !walkPath(b, pos, exitCell & 0xFFFF, res.keys)) return res;
    res.solvable = true;
    res.pushes = int(moves.size());
    // Each push added one key, so what remains is plain walking, including the final step onto the
    // exit.
    res.steps = int(res.keys.size()) - res.pushes;
    return res;
}

// Visits states until every start block has been pushed once or none are left. If the limit stops
// it first, a false entry means not yet seen moving rather than immovable.
Reach Search::explore(long maxStates) {
    Reach res;
    const std::vector<BlockAt> blocks = blocksOf(level_);
    res.canMove.assign(blocks.size(), false);
    size_t unknown = blocks.size();
    if (startCell_ < 0 || !walkable(start_, startCell_)) {
        // With nowhere to stand no block can be pushed, so the answer is already final.
        res.complete = true;
        return res;
    }
    StateStore store(keyLen_);
    std::vector<uint8_t> key(keyLen_);
    bool exitNear;
    encode(start_, flood(start_, startCell_, exitNear), key.data());
    store.insert(key.data());
    bool stopped = false;
    for (uint32_t i = 0; unknown > 0 && i < store.size(); i++) {
        if (long(store.size()) >= maxStates) {
            stopped = true;
            break;
        }
        // Whether the resulting state is new does not matter: a push into a known state still
        // proves that the block can move.
        expand(store, i, [&](const Board& cur, int p, int d, bool, bool) {
            const int t = p + stepOf(d);
            if (!isBlock(cur.tile[t])) return false;
            // A start block is still in its place until it is first pushed,
            // so a push of a block standing there moves it.
            int x1, y1, x2, y2;
            blockRect(cur, t, x1, y1, x2, y2);
            const BlockAt here{x1 - 1, y1 - 1, x2 - x1 + 1, y2 - y1 + 1};
            for (size_t k = 0; k < blocks.size(); k++)
                if (!res.canMove[k] && blocks[k] == here) {
                    res.canMove[k] = true;
                    unknown--;
                }
            // Ends the expansion as soon as the last open block is settled; the outer loop then
            // stops as well, and the result counts as complete.
            return unknown == 0;
        });
    }
    res.complete = !stopped;
    res.states = long(store.size());
    return res;
}

} // namespace

// Lists blocks row by row in unpadded level coordinates. The per-block results of run and explore
// use this order, so changing it would change what their indexes mean.
std::vector<BlockAt> blocksOf(const CLevelData& level) {
    const Board b = Board::fromLevel(level);
    std::vector<BlockAt> out;
    for (int y = 0; y < CLevelData::HEIGHT; y++)
        for (int x = 0; x < CLevelData::WIDTH; x++) {
            uint8_t t = b.tile[cellOf(x, y)];
            if (t != 45 && t != 46 && t != 49 && t != 52) continue;
            int x1, y1, x2, y2;
            blockRect(b, cellOf(x, y), x1, y1, x2, y2);
            out.push_back({x, y, x2 - x1 + 1, y2 - y1 + 1});
        }
    return out;
}

Result solve(const CLevelData& level, long maxStates) {
    // Each call builds its own Search, so nothing carries over from one level to the next.
    Search s(level);
    return s.run(maxStates);
}

Reach explore(const CLevelData& level, long maxStates) {
    Search s(level);
    return s.explore(maxStates);
}

} // namespace solver
