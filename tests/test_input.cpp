// The game's key set, clicks as new presses, the title-bar drag test and the
// engine's input state under the window's event processing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "CGameWindow.h"
#include "CGraphic.h"
#include "CInput.h"
#include "EngineFixtures.h"
#include "KInput.h"

namespace {

class Input : public ::testing::Test {
protected:
    void SetUp() override {
        ktest::setHeadless(true);
        ktest::resetEngine();
    }
    void TearDown() override { ktest::resetEngine(); }
};

TEST_F(Input, EveryGameKeyReadsItsPhysicalKeys) {
    struct Case {
        InputKey key;
        std::vector<int> physical;
    } cases[] = {
        {IK_LEFT, {K_VK_LEFT}},
        {IK_RIGHT, {K_VK_RIGHT}},
        {IK_UP, {K_VK_UP}},
        {IK_DOWN, {K_VK_DOWN}},
        {IK_ACTION, {K_VK_L_CONTROL, K_VK_L_SHIFT, K_VK_SPACE}},
        {IK_RESTART, {K_VK_R}},
        {IK_X, {K_VK_X}},
        {IK_PAGEUP, {K_VK_PRIOR}},
        {IK_PAGEDOWN, {K_VK_NEXT}},
        {IK_BACK, {K_VK_ESCAPE}},
        {IK_UNDO, {K_VK_U, K_VK_SPACE}},
        {IK_INGAMEMENU, {K_VK_ESCAPE, K_VK_F1, K_VK_TAB, K_VK_L_SHIFT, K_VK_L_CONTROL}},
        {IK_NEXTBUTTON, {K_VK_DOWN, K_VK_RIGHT}},
        {IK_PREVBUTTON, {K_VK_UP, K_VK_LEFT}},
        {IK_PRESSBUTTON, {K_VK_RETURN, K_VK_SPACE}},
    };
    CInput in;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Held by each of its keys alone, and by no other key of the game's tables.
        for (int k = 0; k < 256; ++k) {
            ktest::releaseAllKeys();
            ktest::setKey(k, true);
            const bool mine = std::find(c.physical.begin(), c.physical.end(), k) != c.physical.end();
            EXPECT_EQ(in.isPressed(c.key), mine) << "physical key " << k;
        }
    }
    ktest::releaseAllKeys();
    for (int k = 0; k < 256; ++k)
        ktest::setKey(k, true);
    EXPECT_FALSE(in.isPressed(IK_NONE)); // an empty shortcut slot never fires
    EXPECT_FALSE(in.isPressed(static_cast<InputKey>(16)));
    EXPECT_FALSE(in.keyPressed(static_cast<InputKey>(99), false));
    EXPECT_FALSE(KInput::isPressed(-1));
    EXPECT_FALSE(KInput::isPressed(256));
    EXPECT_TRUE(KInput::isPressed(255));
}

TEST_F(Input, NewPressesAreRelativeToTheLastQueryOfTheSameKey) {
    CInput in;
    ktest::setKey(K_VK_SPACE, true);
    // First query wins; a second query of the same key sees it as held.
    EXPECT_TRUE(in.keyPressed(IK_UNDO, true));
    EXPECT_FALSE(in.keyPressed(IK_UNDO, true));
    EXPECT_TRUE(in.keyPressed(IK_UNDO, false)); // held is held
    // Space belongs to key 14 too, which has its own memory.
    EXPECT_TRUE(in.keyPressed(IK_PRESSBUTTON, true));
    // Key 4, never queried, still counts it as new later.
    ktest::setKey(K_VK_SPACE, false);
    EXPECT_FALSE(in.keyPressed(IK_UNDO, true));
    ktest::setKey(K_VK_SPACE, true);
    EXPECT_TRUE(in.keyPressed(IK_ACTION, true));
    EXPECT_TRUE(in.keyPressed(IK_UNDO, true));
    // A press that begins and ends between two queries is not seen.
    ktest::setKey(K_VK_SPACE, false);
    EXPECT_FALSE(in.keyPressed(IK_UNDO, true));
    ktest::setKey(K_VK_SPACE, true);
    ktest::setKey(K_VK_SPACE, false);
    EXPECT_FALSE(in.keyPressed(IK_UNDO, true));
    // A non-new query also updates the memory.
    ktest::setKey(K_VK_R, true);
    EXPECT_TRUE(in.keyPressed(IK_RESTART, false));
    EXPECT_FALSE(in.keyPressed(IK_RESTART, true));
}

TEST_F(Input, ButtonHeldSinceStartGivesNoClickUntilReleased) {
    struct Side {
        bool left;
    } sides[] = {{true}, {false}};
    for (Side s : sides) {
        SCOPED_TRACE(s.left ? "left" : "right");
        CInput in;
        auto click = [&] { return s.left ? in.mouseClick() : in.mouseRightClick(); };
        auto hold = [&](bool down) { ktest::setButtons(s.left && down, !s.left && down); };
        hold(true);
        EXPECT_FALSE(click()); // held since start
        EXPECT_FALSE(click());
        hold(false);
        EXPECT_FALSE(click());
        hold(true);
        EXPECT_TRUE(click());  // a new press
        EXPECT_FALSE(click()); // second query in the same frame
        hold(false);
        EXPECT_FALSE(click());
    }
}

TEST_F(Input, PointerShownOnlyChangesTheEngineOnAChange) {
    CInput in;
    EXPECT_TRUE(in.pointerShown);
    KInput::hidePointer(); // the engine's state differs from the game's memory
    in.showPointer(true);  // no change for the game: nothing is called
    EXPECT_FALSE(ktest::pointerShown());
    in.showPointer(false);
    EXPECT_FALSE(ktest::pointerShown());
    EXPECT_FALSE(in.pointerShown);
    in.showPointer(true);
    EXPECT_TRUE(ktest::pointerShown());
}

TEST_F(Input, InsideScreenTakesXAsUnsigned) {
    CInput in;
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {{0, 0, true}, {639, 479, true}, {640, 0, false}, {0, 480, false},
                 {-1, 10, false}, {10, -1, false}, {320, -20, false}};
    for (const Case& c : cases) {
        ktest::setMouse(c.x, c.y);
        EXPECT_EQ(in.mouseInsideScreen(), c.inside) << c.x << ", " << c.y;
    }
}

TEST_F(Input, TitleBarDragRules) {
    CGraphic g;
    g.gameWindow.init(&g, false);
    CGameWindow& w = g.gameWindow;
    auto frame = [&](int y, bool left) {
        ktest::setMouse(100, y);
        ktest::setButtons(left, false);
        return w.checkDragWindow();
    };
    EXPECT_FALSE(frame(-10, false));
    EXPECT_TRUE(frame(-10, true));  // held over the title bar
    EXPECT_TRUE(frame(200, true));  // the drag goes on wherever the pointer is
    EXPECT_TRUE(w.titleDrag);
    EXPECT_FALSE(frame(200, false)); // released: over in this frame
    EXPECT_FALSE(w.titleDrag);
    EXPECT_FALSE(frame(0, true));   // inside the game area
    EXPECT_TRUE(frame(-1, true));   // held from inside onto the title bar
    EXPECT_FALSE(frame(-1, false));
    // Without focus no drag starts.
    ktest::setFocus(false);
    EXPECT_FALSE(frame(-10, true));
    ktest::setFocus(true);
    EXPECT_TRUE(frame(-10, true));
    // Full screen: never, and a running drag is dropped.
    w.fullscreen = true;
    EXPECT_FALSE(frame(-10, true));
    EXPECT_FALSE(w.titleDrag);
    // No window yet: nothing to drag.
    CGameWindow none;
    ktest::setButtons(true, false);
    ktest::setMouse(5, -5);
    EXPECT_FALSE(none.checkDragWindow());
}

// Events as the operating system would send them, processed by a flip.
void pushKey(SDL_Scancode sc, bool down) {
    SDL_Event e;
    SDL_zero(e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    SDL_PushEvent(&e);
}

void pushButton(Uint8 button, bool down, int x, int y) {
    SDL_Event e;
    SDL_zero(e);
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

TEST_F(Input, EventsFillTheStateByPhysicalKey) {
    fixtures::HeadlessWindow win;
    struct Case {
        SDL_Scancode sc;
        int index;
    } cases[] = {
        {SDL_SCANCODE_LEFT, 0},   {SDL_SCANCODE_UP, 1},      {SDL_SCANCODE_DOWN, 2},    {SDL_SCANCODE_RIGHT, 3},
        {SDL_SCANCODE_SPACE, 4},  {SDL_SCANCODE_LSHIFT, 5},  {SDL_SCANCODE_RSHIFT, 6},  {SDL_SCANCODE_RETURN, 7},
        {SDL_SCANCODE_RCTRL, 8},  {SDL_SCANCODE_LCTRL, 9},   {SDL_SCANCODE_F1, 10},     {SDL_SCANCODE_F12, 21},
        {SDL_SCANCODE_BACKSPACE, 22}, {SDL_SCANCODE_TAB, 23}, {SDL_SCANCODE_ESCAPE, 24}, {SDL_SCANCODE_A, 25},
        {SDL_SCANCODE_Q, 41},     {SDL_SCANCODE_R, 42},      {SDL_SCANCODE_U, 45},      {SDL_SCANCODE_X, 48},
        {SDL_SCANCODE_Z, 50},     {SDL_SCANCODE_0, 51},      {SDL_SCANCODE_9, 60},      {SDL_SCANCODE_PAGEUP, 98},
        {SDL_SCANCODE_PAGEDOWN, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        pushKey(c.sc, true);
        win.flip();
        EXPECT_TRUE(KInput::isPressed(c.index));
        pushKey(c.sc, false);
        win.flip();
        EXPECT_FALSE(KInput::isPressed(c.index));
    }
    // Right Shift is not the left one: it does not open the in-game menu.
    CInput in;
    pushKey(SDL_SCANCODE_RSHIFT, true);
    win.flip();
    EXPECT_FALSE(in.isPressed(IK_INGAMEMENU));
    pushKey(SDL_SCANCODE_LSHIFT, true);
    win.flip();
    EXPECT_TRUE(in.isPressed(IK_INGAMEMENU));
}

TEST_F(Input, QuickKeyTapBetweenFramesIsHeldForOneFrame) {
    fixtures::HeadlessWindow win;
    CInput in;
    pushKey(SDL_SCANCODE_RETURN, true);
    pushKey(SDL_SCANCODE_RETURN, false);
    win.flip();
    EXPECT_TRUE(KInput::isPressed(K_VK_RETURN));
    EXPECT_TRUE(in.keyPressed(IK_PRESSBUTTON, true));
    win.flip();
    EXPECT_FALSE(KInput::isPressed(K_VK_RETURN));
    EXPECT_FALSE(in.keyPressed(IK_PRESSBUTTON, true));
}

TEST_F(Input, QuickClickBetweenFramesIsStillSeen) {
    fixtures::HeadlessWindow win;
    CInput in;
    EXPECT_FALSE(in.mouseClick());
    pushButton(SDL_BUTTON_LEFT, true, 10, 20);
    pushButton(SDL_BUTTON_LEFT, false, 10, 20);
    win.flip();
    EXPECT_EQ(KInput::getMouseX(), 10);
    EXPECT_EQ(KInput::getMouseY(), 20);
    EXPECT_TRUE(in.mouseClick());
    win.flip();
    EXPECT_FALSE(KInput::getLeftButtonState());
    pushButton(SDL_BUTTON_RIGHT, true, 0, -7); // over the title bar: negative
    win.flip();
    EXPECT_TRUE(KInput::getRightButtonState());
    EXPECT_EQ(KInput::getMouseY(), -7);
}

TEST_F(Input, LosingFocusPausesAndRegainingReleasesEverything) {
    fixtures::HeadlessWindow win;
    int frameSeen = 0, waits = 0;
    ktest::setFrameHook([&](int frame) { frameSeen = frame; });
    ktest::setKey(K_VK_LEFT, true);
    ktest::setButtons(true, true);
    win.flip();
    EXPECT_EQ(frameSeen, 1);
    EXPECT_TRUE(KInput::isPressed(K_VK_LEFT));
    ktest::setPauseHook([&](int wait) {
        waits = wait + 1;
        EXPECT_EQ(ktest::framesPresented(), 2); // the pause comes after presenting
        if (wait == 4)
            ktest::setFocus(true);
    });
    ktest::setFocus(false);
    EXPECT_FALSE(win.window.hasFocus());
    win.flip();
    EXPECT_EQ(waits, 5);
    EXPECT_EQ(ktest::pausedFrames(), 1);
    EXPECT_TRUE(win.window.hasFocus());
    EXPECT_FALSE(KInput::isPressed(K_VK_LEFT));
    EXPECT_FALSE(KInput::getLeftButtonState());
    EXPECT_FALSE(KInput::getRightButtonState());
    EXPECT_EQ(frameSeen, 2);
    // A quit request ends a pause too.
    ktest::setPauseHook([&](int) { ktest::requestQuit(); });
    ktest::setFocus(false);
    win.flip();
    EXPECT_TRUE(win.window.isQuit());
    EXPECT_EQ(ktest::pausedFrames(), 2);
}

TEST_F(Input, CloseButtonAsksToQuit) {
    fixtures::HeadlessWindow win;
    EXPECT_FALSE(win.window.isQuit());
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    win.flip();
    EXPECT_TRUE(win.window.isQuit());
    win.flip();
    EXPECT_TRUE(win.window.isQuit()); // stays until the game ends
}

} // namespace
