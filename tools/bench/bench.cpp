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

#include "BusyLevel.h"
#include "CGraphic.h"
#include "CPlayfield.h"
#include "KMiscTools.h"
#include "KResource.h"
#include "KTest.h"
#include "KWindow.h"

namespace {

bool g_counting = false;
long g_allocations = 0;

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
    std::vector<unsigned char> record = busylevel::record();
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
