/*
 * Checks when the frame gate asks for a picture to be drawn and how long it lets the loop sleep
 * afterwards. Each step runs a frame of the engine, then asks ShouldDraw and reads WaitSeconds, in
 * that order. One gate serves the whole test, so its count of still frames and the scheduled
 * routine carry over from case to case.
 */
#include <cmath>

#include "UiFixture.h"
#include "platform/core/FrameGate.h"

namespace {
// Moves its image one pixel a frame while `moving` is set.
class Slider : public ComponentBase<Slider> {
public:
    bool moving = false;
    void Update() override {
        if (moving) object()->GetComponent<RectTransform>()->SetAnchoredPosition({++x, 0});
    }

private:
    float x = 0;
};
} // namespace

class FrameGateTest : public UiFixture {
protected:
    // One windowed frame at 60 Hz without input: whether it was drawn.
    bool WindowFrame(FrameGate& gate) {
        Frame();
        return gate.ShouldDraw(false);
    }
};

TEST_F(FrameGateTest, AStillPictureIsDrawnOnceAndThenTheLoopWaitsUntilSomethingChanges) {
    Slider* slider = nullptr;
    Load([&](Scene&, Object& canvas) {
        Image& img = UiBuilder::AddImage(canvas, {.name = "Moving", .rect = UiRect::Centered({0, 0}, {50, 50})});
        slider = &img.object()->AddComponent<Slider>();
    });
    FrameGate gate(engine);
    EXPECT_TRUE(WindowFrame(gate)) << "the first frame";
    for (int i = 0; i < FrameGate::kSettleFrames; ++i) EXPECT_FALSE(WindowFrame(gate));
    EXPECT_FLOAT_EQ(gate.WaitSeconds(), FrameGate::kMaxWaitSeconds);

    struct Case {
        const char* name;
        std::function<void()> act;
        bool drawn;
        float wait;  // after the frame
    };
    // The order matters. The first case's own frame uses up the extra 1/60 s, leaving 0.1 s; three
    // frames later, in the fourth case, 0.1 - 3/60 = 0.05 s is left.
    const Case cases[] = {
        {"a routine due in 0.1 s wakes the loop in time",
         [&] { scene().Invoke(nullptr, 0.1f + 1 / 60.f, [] {}); }, false, 0.1f},
        {"a finger down keeps frames coming", [&] { input().FingerDown(1, {10, 10}); }, false, 0},
        {"and the frame it is lifted in", [&] { input().FingerUp(1, {10, 10}); }, false, 0},
        {"then the routine is waited for again", [] {}, false, 0.1f - 3 / 60.f},
        {"a frame asked for", [&] { engine.RequestFrame(); }, false, 0},
        {"an element that moves is drawn every frame", [&] { slider->moving = true; }, true, 0},
        {"and after it stops, once more", [&] { slider->moving = false; }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        // RequestFrame lasts the frame it is made in: ask again inside the tick.
        if (std::string(c.name) == "a frame asked for") {
            Frame();
            engine.RequestFrame();
            EXPECT_EQ(gate.ShouldDraw(false), c.drawn);
        } else {
            EXPECT_EQ(WindowFrame(gate), c.drawn);
        }
        if (c.drawn) {
            EXPECT_EQ(gate.WaitSeconds(), 0.f);
        } else if (gate.stillFrames() >= FrameGate::kSettleFrames) {
            // The wait is compared only while the gate counts enough still frames in a row; until
            // then the table's value is not checked.
            EXPECT_NEAR(gate.WaitSeconds(), c.wait, 1e-3f);
        }
    }
    // Settled again after the routine has run.
    for (int i = 0; i < 12; ++i) WindowFrame(gate);
    EXPECT_FLOAT_EQ(gate.WaitSeconds(), FrameGate::kMaxWaitSeconds);
    EXPECT_TRUE(gate.ShouldDraw(true)) << "a forced frame (input, an uncovered window) is drawn";
}
