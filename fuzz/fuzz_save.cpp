// The progress file, and what reads the progress: the counts, the next
// unsolved level and clearing a group.
#include "CAllLevels.h"
#include "CSave.h"
#include "FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::put("save.dat", data, size);
    static CAllLevels store; // 40 empty levels
    if (store.nr_of_lvs() == 0) {
        std::string levels(1 + 40 * CLevelData::RECORD_SIZE, '\0');
        levels[0] = 40;
        fuzz::put("levels.dat", reinterpret_cast<const uint8_t*>(levels.data()), levels.size());
        store.loadAllLevels(KMiscTools::makeFilePath("levels.dat"));
    }
    CSave save;
    fuzz::Allowance allowance(fuzz::kSlack);
    bool whole = save.loadSavegames(nullptr);
    if (whole != (size >= 100) || save.howManyKids() > 20 || save.howManyPuzzles() > 20)
        abort();
    for (int c : {0, 19, 20, 39}) {
        store.setCurrentLv(c);
        store.goToNextUnsolved(&save);
    }
    store.clearLevels(&save, size & 1);
    save.dirty = false; // the data folder is the input's
    return 0;
}
