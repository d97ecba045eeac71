// Draws the board of a busy level (walls of both kinds, water, blocks with
// holes, doors, grass) headless and without frame pacing, and prints the
// mean time per frame, the picture operations per frame and the heap
// allocations made while drawing (there should be none).
//
//   tandrel_bench [frames]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "CGraphic.h"
#include "CPlayfield.h"
#include "KMiscTools.h"
#include "KResource.h"
#include "KTest.h"
#include "KWindow.h"

namespace {

bool g_counting = false;
long g_allocations = 0;

// File codes of the level file: one character per cell.
unsigned char codeOf(char c)
{
    switch (c) {
    case '~': return 1;
    case 'E': return 2;
    case '#': return 3;
    case '+': return 4;
    case '<': return 5; // wing left of the pivot
    case '^': return 6;
    case '>': return 7;
    case 'v': return 8;
    case 'o': return 9;
    case 'X': return 79;
    case 'Y': return 80;
    case ',': return 74;
    case 'a': return 75;
    case 'b': return 91;
    default: return 0;
    }
}

// Block rectangles placed over the map, with their hole counts.
struct Block {
    int x1, y1, x2, y2, holes;
};

const char* const kMap[15] = {
    "XXXXXXXXXXXXXXXXXXXX",
    "X,a,,b,,,a,,,b,,,a,X",
    "X,#######,,YYYYYY,,X",
    "X,#.....#,,Y....Y,,X",
    "X,#.+>..#,,Y.^..Y,,X",
    "X,#.....####.+>.YYYX",
    "X,#..~~~~~...v.....X",
    "X,#..~~~~~...^.....X",
    "X,#..~~~~~..<+>..~~X",
    "X,##.........v...~~X",
    "X,.#.............~~X",
    "XX.#..###..#..E..~~X",
    "XX.####.####.......X",
    "XXX,,,,,,,,,,,,XXXXX",
    "XXXXXXXXXXXXXXXXXXXX",
};

const Block kBlocks[] = {
    {4, 9, 4, 9, 1},   {6, 10, 8, 10, 2}, {10, 9, 10, 11, 3}, {15, 10, 16, 11, 1},
    {15, 3, 15, 3, 0}, {17, 7, 18, 7, 2}, {6, 7, 6, 7, 3},
};

int piece(const Block& b, int x, int y)
{
    // File codes 9-24 by shape and place in the block.
    if (b.x1 == b.x2 && b.y1 == b.y2)
        return 9;
    if (b.y1 == b.y2)
        return x == b.x1 ? 10 : x == b.x2 ? 12 : 11;
    if (b.x1 == b.x2)
        return y == b.y1 ? 13 : y == b.y2 ? 15 : 14;
    int col = x == b.x1 ? 0 : x == b.x2 ? 2 : 1;
    int row = y == b.y1 ? 0 : y == b.y2 ? 2 : 1;
    return 16 + 3 * row + col;
}

std::vector<unsigned char> busyRecord()
{
    std::vector<unsigned char> r(906, 0);
    unsigned char header[6] = {5, 11, 4, 15, 12, 1};
    std::memcpy(r.data(), header, 6);
    for (int y = 0; y < 15; y++) {
        for (int x = 0; x < 20; x++) {
            unsigned char* cell = &r[6 + 3 * (20 * y + x)];
            cell[0] = codeOf(kMap[y][x]);
            cell[2] = (unsigned char)(y < 7 ? 0 : y < 10 ? 1 : 2);
        }
    }
    for (const Block& b : kBlocks) {
        for (int y = b.y1; y <= b.y2; y++) {
            for (int x = b.x1; x <= b.x2; x++) {
                unsigned char* cell = &r[6 + 3 * (20 * y + x)];
                cell[0] = (unsigned char)piece(b, x, y);
                cell[1] = (unsigned char)b.holes;
            }
        }
    }
    return r;
}

void drawBoard(CGraphic* g, CPlayfield* board)
{
    board->drawPlayfieldBack(g);
    board->drawPlayfieldFront(g);
    board->moveBlock.drawMoveBlock(g, board);
    board->moveDoor.drawMoveDoor(g, board);
}

} // namespace

// Every heap allocation of the program passes here and is counted while a
// frame is being drawn.
void* operator new(std::size_t size)
{
    if (g_counting)
        g_allocations++;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

int main(int argc, char** argv)
{
    int frames = argc > 1 ? std::atoi(argv[1]) : 2000;
    if (frames < 1)
        frames = 1;
    ktest::setHeadless(true);
    ktest::setDataFolder(TANDREL_DATA_DIR);
    KResource::addArchive(KMiscTools::makeFilePath("files.pak"), 0, "");

    CGraphic* g = new CGraphic();
    g->init(false);
    CPlayfield* board = new CPlayfield();
    std::vector<unsigned char> record = busyRecord();
    int offset = 0;
    board->level.load(record.data(), offset);
    KWindow* window = g->gameWindow.window;

    // Picture operations of one frame.
    ktest::startRecording();
    drawBoard(g, board);
    ktest::stopRecording();
    size_t ops = ktest::recorded().size();
    ktest::clearRecording();

    // Warm-up, then the timed frames.
    for (int i = 0; i < 50; i++) {
        drawBoard(g, board);
        window->flipBackBuffer(true);
    }
    double drawSeconds = 0;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; i++) {
        auto t0 = std::chrono::steady_clock::now();
        g_counting = true;
        drawBoard(g, board);
        g_counting = false;
        drawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        window->flipBackBuffer(true);
    }
    double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("frames: %d\n", frames);
    std::printf("mean time per frame: %.3f ms (drawing the board %.3f ms, presenting the rest)\n",
                1000.0 * total / frames, 1000.0 * drawSeconds / frames);
    std::printf("picture operations per frame: %zu\n", ops);
    std::printf("allocations while drawing: %ld\n", g_allocations);

    delete board;
    delete g;
    return g_allocations == 0 ? 0 : 1;
}
