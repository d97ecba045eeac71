// The play screen with the built pictures and sounds: undo and restart
// through the screen, the order of its layers and its step sounds.
#include <gtest/gtest.h>

#include "KInput.h"

#include "KSound.h"
#include "PlayFixture.h"

namespace {

class PlayScreen : public PlayScreenInFolder {
protected:
    void SetUp() override {
        // With the built pictures, since drawing skips pictures that failed to load.
        startPlay(true);
    }
};
} // namespace

TEST_F(PlayScreen, RightClickClosesTheInGameMenuWithoutUndoing) {
    pushBlockOnce();
    ktest::setKey(K_VK_TAB, true);
    frame();
    ktest::setKey(K_VK_TAB, false);
    ASSERT_EQ(game->menu.menuState, MS_INGAME);

    ktest::setButtons(false, true);
    frame();
    EXPECT_EQ(game->menu.menuState, MS_CLOSED);
    frames(2); // still held: no new press, no undo
    EXPECT_EQ(board().level.getTile(4, 2), CTiles::TT_BLOCK_SINGLE);

    ktest::setButtons(false, false);
    frame();
    ktest::setButtons(false, true);
    frame();
    EXPECT_EQ(board().level.getTile(3, 2), CTiles::TT_BLOCK_SINGLE); // undone now
    EXPECT_EQ(player().x, 2);
}

TEST_F(PlayScreen, RKeyRestartsThroughAFade) {
    pushBlockOnce();
    ktest::setKey(K_VK_R, true);
    frame();
    EXPECT_TRUE(game->transition.active);
    EXPECT_EQ(game->transition.target, GS_PLAY);
    // At the black midpoint play is entered again: the level starts afresh.
    game->goState(GS_PLAY);
    EXPECT_EQ(board().level.getTile(3, 2), CTiles::TT_BLOCK_SINGLE);
    EXPECT_EQ(player().x, 2);
}

TEST_F(PlayScreen, LayersAreDrawnBottomUp) {
    ktest::startRecording();
    frame();
    ktest::stopRecording();
    const auto& calls = ktest::recorded();
    int floor = -1, body = -1, wall = -1, undoButton = -1, escButton = -1, label = -1;
    for (int i = 0; i < (int)calls.size(); i++) {
        const ktest::DrawCall& c = calls[i];
        if (c.name == "tiles.png" && floor < 0 && c.sy1 < 208) floor = i;
        if (c.name == "tiles.png" && c.sy1 == 208 && c.sx1 == 96 && c.dx1 == 64 && c.dy1 == 64) body = i;
        if ((c.name == "walls_32x32.png" || c.name == "bigwalls_32x32.png") && wall < 0) wall = i;
        if (c.name == "tiles.png" && c.sx1 == 263 && c.sy1 == 96) undoButton = i;
        if (c.name == "tiles.png" && c.sx1 == 221 && c.sy1 == 96) escButton = i;
        if (c.name == "fonts.png" && label < 0) label = i;
    }
    ASSERT_GE(floor, 0);
    ASSERT_GE(body, 0) << "player body facing right at (64, 64)";
    ASSERT_GE(wall, 0);
    EXPECT_LT(floor, body);
    EXPECT_LT(body, wall);
    EXPECT_LT(wall, undoButton);
    EXPECT_LT(undoButton, escButton);
    EXPECT_LT(escButton, label);
    EXPECT_EQ(calls.back().name, "fonts.png");
}

TEST_F(PlayScreen, KeysWalkWithTheSlowStepSoundAndPathsWithTheFastOne) {
    CSound& sound = game->sound;
    ASSERT_NE(sound.samples[CSound::SND_WALK], nullptr);
    KSound* walk = sound.samples[CSound::SND_WALK];
    KSound* slow = sound.samples[CSound::SND_WALKSLOW];

    // A sample still playing is not restarted, so each check stops the
    // samples first and then runs one frame: its ticks request them anew.
    ktest::setKey(K_VK_DOWN, true);
    frames(4);
    slow->stopSample();
    frame();
    EXPECT_TRUE(slow->isPlaying());
    EXPECT_FALSE(walk->isPlaying());
    ktest::setKey(K_VK_DOWN, false);
    frames(20);
    ASSERT_EQ(player().getState(), PS_IDLE);
    EXPECT_FALSE(slow->isPlaying()); // stopped as soon as the player rests

    ASSERT_TRUE(player().goToField(&board(), 2, 10));
    frames(2);
    walk->stopSample();
    frame();
    EXPECT_TRUE(walk->isPlaying());
    EXPECT_FALSE(slow->isPlaying());
}

TEST_F(PlayScreen, EscButtonOpensTheMenuWithAClickOnlyWhileIdleAndNotDragging) {
    KSound* click = game->sound.samples[CSound::SND_CLICK];
    ASSERT_NE(click, nullptr);
    auto clickEsc = [&] {
        ktest::setMouse(600, 450);
        ktest::setButtons(true, false);
        frame();
        ktest::setButtons(false, false);
        frame();
    };
    // Resting over the button with it up: the next press is a new one.
    ktest::setMouse(600, 450);
    frame();

    ktest::setKey(K_VK_DOWN, true);
    frames(2);
    ASSERT_EQ(player().getState(), PS_DOWN);
    clickEsc();
    EXPECT_EQ(game->menu.menuState, MS_CLOSED) << "walking";
    ktest::setKey(K_VK_DOWN, false);
    frames(20);
    ASSERT_EQ(player().getState(), PS_IDLE);

    board().moveBlock.drag.active = true;
    clickEsc();
    EXPECT_EQ(game->menu.menuState, MS_CLOSED) << "dragging";
    board().moveBlock.drag.init();

    click->stopSample();
    int clicks = ktest::timesStarted(click);
    clickEsc();
    EXPECT_EQ(game->menu.menuState, MS_INGAME);
    EXPECT_EQ(ktest::timesStarted(click), clicks + 1);
}

TEST_F(PlayScreen, DuringTheExitSpinUndoDoesNothingAndRRestarts) {
    pushBlockOnce(); // something to undo
    player().setPlayerPos(16, 12, 4);
    ktest::setKey(K_VK_RIGHT, true);
    frames(17);
    ktest::setKey(K_VK_RIGHT, false);
    ASSERT_EQ(player().getState(), PS_EXIT);

    ktest::setKey(K_VK_U, true);
    frames(2);
    ktest::setKey(K_VK_U, false);
    ktest::setButtons(false, true);
    frames(2);
    ktest::setButtons(false, false);
    EXPECT_EQ(player().getState(), PS_EXIT);
    EXPECT_EQ(board().level.getTile(4, 2), CTiles::TT_BLOCK_SINGLE) << "no undo during the spin";
    EXPECT_FALSE(game->transition.active);

    ktest::setKey(K_VK_R, true);
    frame();
    EXPECT_TRUE(game->transition.active);
    EXPECT_EQ(game->transition.target, GS_PLAY);
}
