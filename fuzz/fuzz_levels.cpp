// The level file and the level store, and what reads a level: the board's
// copy of it, the block scans and the drawing with its wall joining.
#include "CAllLevels.h"
#include "CPlayfield.h"
#include "CSave.h"
#include "FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = fuzz::put("levels.dat", data, size);
    CGame* game = fuzz::game();
    CAllLevels store;
    // Each 906-byte record becomes one level of a few kilobytes.
    fuzz::Allowance allowance(4 * size + fuzz::kSlack);
    if (!store.loadAllLevels(path.c_str()))
        return 0;
    for (int n = 0; n < store.nr_of_lvs(); ++n) {
        store.setCurrentLv(n);
        CPlayfield& board = game->playfield;
        board.fetchLevel(store.currentLvNr(), &store);
        const CLevelData& level = board.level;
        short sx, sy, dir;
        level.getPlayerPos(sx, sy, dir);
        for (int x = 0; x < CLevelData::WIDTH; ++x)
            for (int y = 0; y < CLevelData::HEIGHT; ++y)
                if (level.blockAt(x, y)) {
                    int x1, y1, x2, y2;
                    level.getBlockDimension(x, y, x1, y1, x2, y2);
                    if (x1 > x || x2 < x || y1 > y || y2 < y)
                        abort(); // a block that does not hold its own cell
                }
        // Drawing costs most: the first and the last level stand for all.
        if (n == 0 || n == store.nr_of_lvs() - 1) {
            board.drawPlayfieldBack(&game->graphic);
            board.drawPlayfieldFront(&game->graphic);
        }
    }
    CSave save;
    save.setSolved(3, true);
    store.setCurrentLv(0);
    store.goToNextUnsolved(&save);
    store.clearLevels(&save, false);
    save.dirty = false; // nothing to write
    return 0;
}
