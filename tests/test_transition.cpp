// The fade between game states: its frame-by-frame timing.
#include <gtest/gtest.h>

#include <vector>

#include "CGraphic.h"
#include "CTransition.h"
#include "KTest.h"

namespace {

// Plays the fade between game states one frame at a time and checks what each frame reports, draws
// and leaves active. The run helper hands over the requests and steps the transition, and turns
// the recorded drawing into one Frame per step, which the tests index from zero, so f[12] is the
// thirteenth frame. The fixture keeps recording switched on, since the cover's alpha is read from
// the recorded calls.
struct Frame {
    GameState entered;
    float alphaDrawn; // -1 when no cover was drawn
    bool active;
};

// Runs `frames` frames; requests[i] (if not GS_NONE) is requested in frame i + 1.
std::vector<Frame> run(CTransition& t, CGraphic& g, int frames, const std::vector<GameState>& requests) {
    std::vector<Frame> out;
    for (int i = 0; i < frames; ++i) {
        if (i < static_cast<int>(requests.size()) && requests[i] != GS_NONE)
            t.startTrans(requests[i]);
        // Cleared before each step, so a cover from an earlier frame cannot pass for one drawn
        // now.
        ktest::clearRecording();
        GameState s = t.doTrans(&g);
        float a = -1;
        for (auto& c : ktest::recorded())
            if (c.op == ktest::Op::DrawRect)
                a = c.a;
        out.push_back({s, a, t.active});
    }
    return out;
}

class Transition : public ::testing::Test {
protected:
    void SetUp() override {
        graphic.images.loadImages();
        ktest::startRecording();
    }
    void TearDown() override { ktest::stopRecording(); }
    CGraphic graphic;
    CTransition t;
};

TEST_F(Transition, DarkensForTwelveFramesEntersInTheThirteenthAndEndsInTheTwentySixth) {
    std::vector<Frame> f = run(t, graphic, 28, {GS_OPTIONS});
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(f[i].entered, GS_NONE) << "frame " << i + 1;
        EXPECT_NEAR(f[i].alphaDrawn, 0.08f * (i + 1), 1e-5) << "frame " << i + 1;
    }
    EXPECT_EQ(f[12].entered, GS_OPTIONS);
    EXPECT_FLOAT_EQ(f[12].alphaDrawn, 1.0f);
    for (int i = 13; i < 25; ++i) {
        EXPECT_EQ(f[i].entered, GS_NONE);
        EXPECT_NEAR(f[i].alphaDrawn, 1.0f - 0.08f * (i - 12), 1e-5) << "frame " << i + 1;
        EXPECT_TRUE(f[i].active);
    }
    // 1 - 12 * 0.08 leaves 0.04, less than a full step, so the next frame is held at 0 instead of
    // going negative.
    EXPECT_NEAR(f[24].alphaDrawn, 0.04f, 1e-5);
    EXPECT_FLOAT_EQ(f[25].alphaDrawn, 0.0f); // frame 26: a rectangle that shows nothing
    EXPECT_FALSE(f[25].active);
    EXPECT_EQ(f[26].alphaDrawn, -1); // idle: nothing drawn
}

TEST_F(Transition, RequestWhileBrighteningStartsOverFromTransparent) {
    std::vector<GameState> req(30, GS_NONE);
    req[0] = GS_TITLE;
    req[17] = GS_CREDITS; // frame 18, brightening
    std::vector<Frame> f = run(t, graphic, 31, req);
    EXPECT_EQ(f[12].entered, GS_TITLE);
    // Carrying on from the brightening cover would give 1 - 5 * 0.08 = 0.6 here; 0.08 is the first
    // darkening step.
    EXPECT_NEAR(f[17].alphaDrawn, 0.08f, 1e-5);
    // Frame 30 is the thirteenth counted from the request in frame 18.
    EXPECT_EQ(f[17 + 12].entered, GS_CREDITS);
}

TEST_F(Transition, SecondRequestOfAFrameWinsAndTheCurrentStateCanBeEnteredAgain) {
    t.startTrans(GS_PLAY);
    t.startTrans(GS_LEVELGRID);
    std::vector<Frame> f = run(t, graphic, 13, {});
    EXPECT_EQ(f[12].entered, GS_LEVELGRID);

    CTransition again;
    again.startTrans(GS_PLAY);
    std::vector<Frame> g = run(again, graphic, 13, {});
    EXPECT_EQ(g[12].entered, GS_PLAY);
}

} // namespace
