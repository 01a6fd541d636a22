/*
 * Feeds simulated fingers and a mouse into a running minigame and checks which events its
 * TouchScreen sends, in what order and with which drag deltas. The fixture starts a round first,
 * then a TouchLog subscribes to the events and records them. Input calls only describe what the
 * pointer does; the following Step runs the frame that turns it into events, so where the steps
 * stand decides which changes share a frame.
 */
#include <gtest/gtest.h>

#include "TestGames.h"
#include "framework/TouchScreen.h"
#include "support/SceneHarness.h"

namespace {
// Records every event of the scene's TouchScreen.
struct TouchLog {
    std::vector<std::string> events;
    std::vector<Vector3> drags;  // deltas
    Vector3 dragSum;
    // The handlers capture this log's address, so it must not be copied or moved while subscribed.
    // Owner and id together name a subscription, and Unsubscribe needs the same pair.
    explicit TouchLog(TouchScreen& t) {
        t.OnTouchDownEvent.Subscribe(this, 0, [this](Vector3) { events.push_back("down"); });
        t.OnTouchUpEvent.Subscribe(this, 1, [this](Vector3) { events.push_back("up"); });
        t.OnTapEvent.Subscribe(this, 2, [this](Vector3) { events.push_back("tap"); });
        t.OnCanceledTapEvent.Subscribe(this, 3, [this] { events.push_back("cancel"); });
        t.OnDragEvent.Subscribe(this, 4, [this](Vector3 delta, Vector3) {
            events.push_back("drag");
            drags.push_back(delta);
            dragSum += delta;
        });
    }
    long Count(const std::string& e) const { return std::count(events.begin(), events.end(), e); }
};

struct TouchFixture : ::testing::Test {
    SceneHarness h;
    TouchScreen* touch = nullptr;
    // A fatal failure here makes the test framework skip the test body, so the tests can use touch
    // without a null check.
    void SetUp() override {
        h.Load("TestRecordingGame");
        ASSERT_TRUE(h.Press("ButtonStart"));  // the field is free of dialogs while the round runs
        touch = h.scene().FindComponent<TouchScreen>();
        ASSERT_NE(touch, nullptr);
    }
};
} // namespace

TEST_F(TouchFixture, ThreeFingersDownInOneFrameGiveThreeTouchDownsInOrder) {
    std::vector<float> xs;
    touch->OnTouchDownEvent.Subscribe(this, 9, [&](Vector3 p) { xs.push_back(p.x); });
    // No step separates the three presses, so they arrive in the same frame; the different ids
    // keep the fingers apart.
    h.FingerDown({300, 300}, 11);
    h.FingerDown({600, 300}, 12);
    h.FingerDown({900, 300}, 13);
    h.Step();
    EXPECT_EQ(xs, (std::vector<float>{300, 600, 900}));
}

TEST_F(TouchFixture, TapToleranceIsStrict) {
    struct Case { float move; bool tap; };
    // A move of exactly 10 still counts as a tap and 10.5 does not, so only a move beyond the
    // tolerance loses it. The touch up comes in both cases.
    for (Case c : {Case{10.f, true}, Case{10.5f, false}}) {
        TouchLog log(*touch);
        h.FingerDown({500, 300});
        h.Step();
        h.FingerMove({500 + c.move, 300});
        h.Step();
        h.FingerUp({500 + c.move, 300});
        h.Step();
        EXPECT_EQ(log.Count("tap"), c.tap ? 1 : 0) << c.move;
        EXPECT_EQ(log.Count("up"), 1) << c.move;
        // The TouchScreen outlives this pass's log, so all five handlers must go before the log
        // does, or the next pass would call into a destroyed object.
        touch->OnTapEvent.Unsubscribe(&log, 2);
        touch->OnTouchUpEvent.Unsubscribe(&log, 1);
        touch->OnTouchDownEvent.Unsubscribe(&log, 0);
        touch->OnCanceledTapEvent.Unsubscribe(&log, 3);
        touch->OnDragEvent.Unsubscribe(&log, 4);
    }
}

TEST_F(TouchFixture, AFingerDragEndsWithALastDragAndItsDeltasAddUp) {
    TouchLog log(*touch);
    h.FingerDown({400, 300});
    h.Step();
    h.FingerMove({405, 300});  // a small move inside the tolerance advances the last point
    h.Step();
    h.FingerMove({430, 310});
    h.Step();
    h.FingerMove({470, 330});
    h.Step();
    h.FingerUp({480, 330});
    h.Step();
    EXPECT_EQ(log.Count("tap"), 0);
    // The move to 405 sends no drag. The next ones give (25, 10) and (40, 20), and the release
    // adds (10, 0), which makes three drags and a sum of (75, 30).
    ASSERT_EQ(log.drags.size(), 3u);
    EXPECT_EQ(log.drags.back(), Vector3(10, 0, 0));
    // From the point where dragging began (the last small move) to the release point.
    EXPECT_EQ(log.dragSum, Vector3(75, 30, 0));
    EXPECT_FALSE(touch->bIsDragging);
}

TEST_F(TouchFixture, AFingerOnAButtonIsNotATouchOnTheField) {
    Vector2 button;
    ASSERT_TRUE(h.ElementCenter("ButtonClose", button));
    TouchLog log(*touch);
    h.Tap(button);
    EXPECT_EQ(log.Count("down"), 0);
    EXPECT_EQ(log.Count("up"), 0);
    EXPECT_EQ(log.Count("tap"), 0);
}

TEST_F(TouchFixture, AMouseHeldStillIsOneDownUpAndTap) {
    TouchLog log(*touch);
    Input& in = h.engine().input();
    in.MouseMove({700, 200});
    in.MouseButton(true);
    // Holding for 30 frames must not repeat the down event or turn the press into a drag.
    h.Step(30);
    in.MouseButton(false);
    h.Step();
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "up", "tap"}));
}

TEST_F(TouchFixture, AMouseDragMeasuresItsFirstDeltaFromThePressPoint) {
    TouchLog log(*touch);
    Input& in = h.engine().input();
    in.MouseMove({700, 200});
    in.MouseButton(true);
    h.Step();
    in.MouseMove({705, 200});
    h.Step();
    in.MouseMove({720, 200});
    h.Step();
    in.MouseButton(false);
    h.Step();
    ASSERT_FALSE(log.drags.empty());
    // The 5 pixel move sends no drag and, unlike with a finger, does not advance the starting
    // point: the first delta is 720 - 700 = 20, not 720 - 705 = 15.
    EXPECT_EQ(log.drags.front(), Vector3(20, 0, 0));
    EXPECT_EQ(log.Count("tap"), 0);
}

TEST_F(TouchFixture, ACancelledTouchClearsTheDragAndSendsOnlyTheCancel) {
    h.FingerDown({500, 300});
    h.Step();
    h.FingerMove({560, 300});
    h.Step();
    ASSERT_TRUE(touch->bIsDragging);
    // Subscribed only once the drag is under way, so the earlier down and drag events stay out of
    // the exact list compared below.
    TouchLog log(*touch);
    h.engine().input().CancelAll();
    h.Step();
    EXPECT_EQ(log.events, std::vector<std::string>{"cancel"});
    EXPECT_FALSE(touch->bIsDragging);
}

TEST_F(TouchFixture, TheReleaseOfThePressThatStartedTheRoundIsNoTap) {
    // RecordingGame adds "tap" to its hooks when its tap handler runs, so a count of zero shows
    // that the game never received one.
    auto& game = h.Controller<RecordingGame>();
    // SetUp started the round with a click on the start button; its release hid the dialog under it.
    EXPECT_EQ(std::count(game.hooks.begin(), game.hooks.end(), "tap"), 0);
}
