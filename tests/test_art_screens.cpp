// Plays the built game headless and checks that every picture rectangle it
// draws from is one the art provides; keeps screenshots for review in
// build/screens.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <set>
#include <string>

#include "../tools/contact/PictureMap.h"
#include "GameHarness.h"

namespace {

const std::string kShots = std::string(TANDREL_DATA_DIR) + "/../screens";

// The mapped piece that holds a source rectangle (fractional reads as the
// stretched tail does are rounded outwards), or null.
const picmap::Piece* holder(const ktest::DrawCall& c) {
    static const std::vector<picmap::Piece> all = picmap::pieces();
    int x1 = int(std::floor(std::min(c.sx1, c.sx2))), x2 = int(std::ceil(std::max(c.sx1, c.sx2)));
    int y1 = int(std::floor(std::min(c.sy1, c.sy2))), y2 = int(std::ceil(std::max(c.sy1, c.sy2)));
    for (const picmap::Piece& p : all)
        if (p.picture == c.name && p.need != picmap::Need::Clear && p.need != picmap::Need::Unused && x1 >= p.x1 &&
            y1 >= p.y1 && x2 <= p.x2 && y2 <= p.y2)
            return &p;
    return nullptr;
}

// Checks the recorded reads of the frames just run; returns how many there were.
int checkReads(const std::string& where) {
    int reads = 0;
    std::set<std::string> reported;
    for (const ktest::DrawCall& c : ktest::recorded()) {
        if (c.op == ktest::Op::DrawRect) continue;
        ++reads;
        if (c.sx1 == c.sx2 || c.sy1 == c.sy2) continue; // an empty piece reads nothing
        if (!holder(c)) {
            std::string key = c.name + " (" + std::to_string(c.sx1) + "," + std::to_string(c.sy1) + ")-(" +
                              std::to_string(c.sx2) + "," + std::to_string(c.sy2) + ")";
            if (reported.insert(key).second) ADD_FAILURE() << where << ": reads unmapped " << key;
        }
    }
    ktest::clearRecording();
    return reads;
}

} // namespace

TEST(ArtScreens, LevelsDrawOnlyFromProvidedPieces) {
    mkdir(kShots.c_str(), 0755);
    GameHarness h;
    h.writeFile("config.ini", "[OPTIONS]\nLanguage=1\nVolumeSound=0\nShowArrows=1\nFullscreen=0\n");
    ASSERT_TRUE(h.start());
    ktest::setMouse(320, 240);
    int total = 0;
    for (int lv = 0; lv < h.game->nr_of_lvs(); ++lv) {
        h.game->allLevels.setCurrentLv(lv);
        h.game->reset();
        h.game->goState(GS_PLAY);
        h.frames(5);
        ktest::startRecording();
        h.frames(40);
        ktest::stopRecording();
        std::string name = "level_" + std::to_string(lv);
        total += checkReads(name);
        EXPECT_TRUE(ktest::saveFrame(kShots + "/" + name + ".png"));
    }
    EXPECT_GT(total, 0);
}

TEST(ArtScreens, MenuScreensDrawOnlyFromProvidedPieces) {
    mkdir(kShots.c_str(), 0755);
    GameHarness h;
    h.writeFile("config.ini", "[OPTIONS]\nLanguage=1\nVolumeSound=50\nShowArrows=1\nFullscreen=0\n");
    ASSERT_TRUE(h.start());
    ktest::setMouse(60, 250);
    const std::pair<GameState, const char*> states[] = {
        {GS_TITLE, "title"},          {GS_LANGUAGE, "language"}, {GS_GROUPCHOICE, "groups"},
        {GS_LEVELGRID, "levelgrid"},  {GS_INSTRUCTIONS, "instructions"}, {GS_CREDITS, "credits"},
        {GS_OPTIONS, "options"},      {GS_CLEARPROGRESS, "clear"}};
    for (const auto& s : states) {
        h.game->goState(s.first);
        h.frames(5);
        ktest::startRecording();
        h.frames(30);
        ktest::stopRecording();
        checkReads(s.second);
        EXPECT_TRUE(ktest::saveFrame(kShots + "/" + s.second + ".png"));
    }
}
