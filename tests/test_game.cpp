// The root object's start-up, frame loop and shutdown, run headless.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "KInput.h"

namespace {

TEST(Game, WithoutLevelFileNoFrameRunsAndProgressIsStillWritten) {
    GameHarness h(false);
    h.copyIn(std::string(TANDREL_DATA_DIR) + "/files.pak", "files.pak");
    EXPECT_FALSE(h.start());
    EXPECT_EQ(ktest::framesPresented(), 0);
    h.quit();
    // A missing progress file counts as changed: 100 unsolved slots are written.
    EXPECT_EQ(h.readFile("save.dat"), std::string(100, 'U'));
    EXPECT_FALSE(h.hasFile("config.ini"));
}

TEST(Game, FirstStartChoosesLanguageAndLaterStartsAtTheTitle) {
    {
        GameHarness h;
        ASSERT_TRUE(h.start());
        EXPECT_EQ(h.game->getState(), GS_LANGUAGE);
    }
    GameHarness h;
    h.writeFile("config.ini", "[OPTIONS]\nLanguage=E\nVolumeSound=80\nShowArrows=Y\nFullscreen=N");
    ASSERT_TRUE(h.start());
    EXPECT_EQ(h.game->getState(), GS_TITLE);
    h.frames(3);
    EXPECT_FALSE(h.ended);
}

TEST(Game, QAndTheCloseButtonEndTheRunAfterTheFrame) {
    for (bool viaQ : {true, false}) {
        GameHarness h;
        ASSERT_TRUE(h.start());
        h.frames(2);
        int presented = ktest::framesPresented();
        if (viaQ)
            ktest::setKey(K_VK_Q, true);
        else
            ktest::requestQuit();
        h.frames(5);
        EXPECT_TRUE(h.ended) << viaQ;
        EXPECT_EQ(ktest::framesPresented(), presented + 1) << viaQ; // that frame is still presented
        ktest::setKey(K_VK_Q, false);
    }
}

TEST(Game, StateRequestedInFrameNIsEnteredInFrameNPlusTwelve) {
    GameHarness h;
    h.writeFile("config.ini", "[OPTIONS]\nLanguage=E");
    ASSERT_TRUE(h.start());
    h.frames(1);
    h.game->transition.startTrans(GS_CREDITS); // as a button of frame n would
    for (int i = 0; i < 12; ++i) {
        h.frames(1);
        EXPECT_EQ(h.game->getState(), GS_TITLE) << i;
    }
    h.frames(1);
    EXPECT_EQ(h.game->getState(), GS_CREDITS);
}

TEST(Game, TitleBarDragFreezesTheGameButQStillEndsIt) {
    GameHarness h;
    h.writeFile("config.ini", "[OPTIONS]\nLanguage=E");
    ASSERT_TRUE(h.start());
    h.frames(2);
    h.game->transition.startTrans(GS_CREDITS);
    h.frames(3);
    float alpha = h.game->transition.fade.alpha;

    ktest::setMouse(100, -10); // over the title bar
    ktest::setButtons(true, false);
    ktest::startRecording();
    ktest::clearRecording();
    h.frames(4);
    EXPECT_TRUE(ktest::recorded().empty()); // the game draws nothing
    EXPECT_FLOAT_EQ(h.game->transition.fade.alpha, alpha); // the fade stands still
    ktest::setMouse(100, 100); // still held: the drag goes on inside the game area
    h.frames(2);
    EXPECT_TRUE(ktest::recorded().empty());
    ktest::setKey(K_VK_Q, true);
    h.frames(1);
    EXPECT_TRUE(h.ended);
    ktest::stopRecording();
    ktest::setKey(K_VK_Q, false);
    ktest::setButtons(false, false);
}

} // namespace
