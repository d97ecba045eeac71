// The whole game drawn only where its frames change: every presented frame
// of a scripted run equals the same frame drawn whole (the engine's frame
// check), through the title, fades, every menu, a level walked with a block
// sunk and a door turned, the eyes in the water, the tail, a block drag, the
// in-game menu and the solved dialog.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DevLevel.h"
#include "GameHarness.h"
#include "KInput.h"

namespace {

class FramesWholeGame : public ::testing::Test {
protected:
    GameHarness h;

    void SetUp() override {
        if (!h.hasFile("files.pak"))
            GTEST_SKIP() << "no built data";
        h.writeLevels(pondAndDoorLevel());
        h.writeFile("config.ini", "[OPTIONS]\nLanguage=E\n");
        ktest::setFrameCheck(true);
        ASSERT_TRUE(h.start());
    }
    void TearDown() override { ktest::setFrameCheck(false); }

    CGame& g() { return *h.game; }

    // Runs frames until the condition holds and no fade runs, at most max.
    bool until(const std::function<bool()>& cond, int max = 400) {
        for (int i = 0; i < max && !h.ended; ++i) {
            if (cond() && !g().transition.active)
                return true;
            h.frames(1);
        }
        return cond() && !g().transition.active;
    }
    // Through a fade into the state, as the buttons do.
    void enter(GameState s) {
        g().transition.startTrans(s);
        ASSERT_TRUE(until([&] { return g().getState() == s; })) << "state " << s;
    }
    // The pointer over each visible button of the open menu in turn, a few
    // frames each (highlights come and go), then held idle.
    void hoverButtons() {
        for (CButton* b : g().menu.buttonList.buttons)
            if (b->visible) {
                ktest::setMouse(static_cast<int>(b->x + b->width / 2), static_cast<int>(b->y + b->height / 2));
                h.frames(4);
            }
        ktest::setMouse(639, 2);
        h.frames(20);
    }
    void expectNoMismatch(const char* where) {
        const ktest::FrameStats st = ktest::frameStats();
        EXPECT_EQ(st.mismatched, 0) << where << ": first at frame " << st.firstMismatch;
    }
};

TEST_F(FramesWholeGame, EveryMenuAndItsFadesLookAsIfDrawnWhole) {
    ASSERT_EQ(g().getState(), GS_TITLE);
    h.frames(30); // idle: nothing changes
    const ktest::FrameStats idle = ktest::frameStats();
    EXPECT_GE(idle.unchanged, 25);
    hoverButtons();
    const GameState screens[] = {GS_INSTRUCTIONS, GS_CREDITS,      GS_OPTIONS,  GS_LANGUAGE,
                                 GS_GROUPCHOICE,  GS_CLEARPROGRESS, GS_LEVELGRID, GS_TITLE};
    for (GameState s : screens) {
        enter(s);
        hoverButtons();
        expectNoMismatch("menus");
    }
    // The options' sound slider dragged along.
    enter(GS_OPTIONS);
    ktest::setMouse(200, 285);
    ktest::setButtons(true, false);
    for (int x = 200; x < 300; x += 5) {
        ktest::setMouse(x, 285);
        h.frames(1);
    }
    ktest::setButtons(false, false);
    h.frames(5);
    const ktest::FrameStats st = ktest::frameStats();
    EXPECT_EQ(st.mismatched, 0) << "first at frame " << st.firstMismatch;
    EXPECT_GT(st.partial, 50);
    EXPECT_GT(st.unchanged, 100);
}

TEST_F(FramesWholeGame, PlayingALevelLooksAsIfDrawnWhole) {
    g().allLevels.setCurrentLv(0);
    enter(GS_PLAY);
    // Standing still: the tail moves now and then, the eyes come up in the pond.
    bool eyes = false;
    for (int i = 0; i < 3000 && !eyes; ++i) {
        h.frames(1);
        eyes = g().playfield.evilEyes.visible;
    }
    EXPECT_TRUE(eyes) << "the eyes never showed";
    h.frames(120);
    expectNoMismatch("standing");

    // A block dragged one cell by the pointer and back by undo.
    const int bx = 3 * 32 + 16, by = 2 * 32 + 16;
    h.click(bx, by);
    for (int x = bx; x <= bx + 40; x += 4) {
        ktest::setMouse(x, by);
        h.frames(1);
    }
    ktest::setMouse(-1, -1);
    h.frames(3);
    g().playfield.moveBlock.drag.cancelDrag();
    h.frames(10);
    expectNoMismatch("drag");

    // Held right: the block sinks in the pond, the door turns, the exit, the
    // solved dialog.
    ktest::setMouse(639, 470);
    bool sank = false, turned = false;
    ktest::setKey(K_VK_RIGHT, true);
    for (int i = 0; i < 600 && g().menu.menuState != MS_SOLVED; ++i) {
        h.frames(1);
        sank |= g().playfield.moveBlock.state == PS_SINKING;
        turned |= g().playfield.moveDoor.isActive();
    }
    ktest::setKey(K_VK_RIGHT, false);
    EXPECT_TRUE(sank);
    EXPECT_TRUE(turned);
    ASSERT_EQ(g().menu.menuState, MS_SOLVED);
    hoverButtons();
    expectNoMismatch("walk");

    // The level again, and its in-game menu.
    enter(GS_PLAY);
    h.frames(5);
    h.tap(K_VK_ESCAPE);
    ASSERT_EQ(g().menu.menuState, MS_INGAME);
    hoverButtons();
    h.tap(K_VK_ESCAPE);
    h.frames(30);
    const ktest::FrameStats st = ktest::frameStats();
    EXPECT_EQ(st.mismatched, 0) << "first at frame " << st.firstMismatch;
    EXPECT_GT(st.partial, 200);
    EXPECT_GT(st.unchanged, 100);
}

} // namespace
