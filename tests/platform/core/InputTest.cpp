/*
 * Feeds raw finger, mouse and key events into Input and checks what a frame sees, then tests
 * Random's bounds and Log's shortening of long lines. Events gather between frames, and BeginFrame
 * turns them into touches with one phase per finger. A press and release in the same gap are
 * spread over two frames so that both can be seen. An ended or cancelled touch is listed for one
 * frame and then dropped, while events for fingers that aren't down are ignored and counted.
 */
#include <gtest/gtest.h>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace {
std::vector<TouchPhase> Phases(const Input& in) {
    std::vector<TouchPhase> out;
    for (auto& t : in.touches()) out.push_back(t.phase);
    return out;
}
} // namespace

TEST(Input, AQuickTapBetweenFramesIsStillSeenAsBeganThenEnded) {
    Input in;
    in.FingerDown(77, {10, 20});
    in.FingerUp(77, {12, 20});
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    // The first frame shows the press position. The release at x = 12 is held back and appears in
    // the next frame as a delta of 12 - 10 = 2.
    EXPECT_EQ(in.GetTouch(0).position, Vector2(10, 20));
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, Vector2(2, 0));
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, FingersKeepTheirOwnPhasesAndOrder) {
    Input in;
    in.FingerDown(1, {0, 0});
    in.FingerDown(2, {100, 0});
    in.FingerDown(3, {200, 0});
    in.BeginFrame();
    EXPECT_EQ(Phases(in), (std::vector{TouchPhase::Began, TouchPhase::Began, TouchPhase::Began}));
    EXPECT_EQ(in.GetTouch(2).position.x, 200);
    in.FingerUp(2, {100, 0});
    in.FingerMove(3, {210, 5});
    in.BeginFrame();
    EXPECT_EQ(Phases(in), (std::vector{TouchPhase::Stationary, TouchPhase::Ended, TouchPhase::Moved}));
    // The freed id is reused by the next finger; the others keep theirs.
    in.FingerDown(9, {50, 50});
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 3);
    // List position and id are separate: the remaining fingers hold ids 0 and 2, and the newcomer
    // goes last in the list with the freed id 1.
    EXPECT_EQ(in.GetTouch(2).fingerId, 1);
    EXPECT_EQ(in.GetTouch(2).phase, TouchPhase::Began);
}

TEST(Input, BrokenSequencesAreIgnoredAndCancelReleasesEverything) {
    Input in;
    in.FingerMove(5, {1, 1});  // never pressed
    in.FingerUp(6, {1, 1});    // never pressed
    in.FingerDown(7, {3, 3});
    in.BeginFrame();
    in.FingerUp(7, {3, 3});
    in.FingerUp(7, {3, 3});  // double release
    in.BeginFrame();
    EXPECT_EQ(Phases(in), (std::vector{TouchPhase::Ended}));
    // The move and the release without a press make two, and the second release of finger 7 makes
    // three.
    EXPECT_EQ(in.ignoredEvents(), 3);

    in.FingerDown(8, {4, 4});
    in.MouseButton(true);
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButton());
    in.CancelAll();
    in.BeginFrame();
    EXPECT_EQ(Phases(in), (std::vector{TouchPhase::Canceled}));
    EXPECT_TRUE(in.GetMouseButtonUp());
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.GetMouseButton());
}

TEST(Input, MouseClickWithinOneFrameGivesDownThenUp) {
    Input in;
    in.MouseMove({5, 5});
    in.MouseButton(true);
    in.MouseButton(false);
    in.KeyDown(Key::Back);
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonDown());
    EXPECT_TRUE(in.GetKeyDown(Key::Back));
    in.BeginFrame();
    // The release waits for the second frame, as with a quick tap. In that frame the button
    // already reads as not held.
    EXPECT_TRUE(in.GetMouseButtonUp());
    EXPECT_FALSE(in.GetMouseButton());
    EXPECT_FALSE(in.GetKeyDown(Key::Back));
}

TEST(Random, RangesHonourTheirBoundsAndSeedsRepeat) {
    Random::Seed(42);
    // The integer range leaves out its upper bound. With 2000 draws over the four values 3 to 6,
    // missing one is practically impossible, and the fixed seed makes each run repeat the same
    // draws.
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        sawMin |= v == 3;
        sawMaxMinusOne |= v == 6;
        const float f = Random::Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // Equal bounds leave no value below the upper one, so the shared bound comes back.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::Seed(7);
    const int a = Random::Range(0, 1000000);
    Random::Seed(7);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

TEST(Input, CancellingOneFingerLeavesTheOthersDown) {
    Input in;
    in.FingerDown(1, {0, 0});
    in.FingerDown(2, {50, 0});
    in.BeginFrame();
    in.FingerCancel(1);
    in.FingerCancel(9);  // not down
    in.BeginFrame();
    EXPECT_EQ(Phases(in), (std::vector{TouchPhase::Canceled, TouchPhase::Stationary}));
    EXPECT_EQ(in.ignoredEvents(), 1);
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    // The cancelled touch has left the list, so finger 2 moves from index 1 to index 0. An index
    // can't be kept from frame to frame.
    EXPECT_EQ(in.GetTouch(0).position.x, 50);
}

// Thousands of fingers in one frame (a flood of touch events, a long tap script) keep every
// finger's own id, the smallest free ones first, and a device id pressed again after its release
// in the same frame is a new finger.
TEST(Input, ThousandsOfFingersKeepDistinctSmallIdsAndReuseTheFreedOnes) {
    constexpr int kFingers = 4000;
    Input in;
    for (int i = 0; i < kFingers; ++i) in.FingerDown(1000 + i, {static_cast<float>(i), 0});
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), kFingers);
    // 4000 distinct ids within 0 to 3999 leave no gap, so this also proves that the smallest ids
    // were used.
    std::vector<bool> seen(kFingers, false);
    for (int i = 0; i < kFingers; ++i) {
        const int id = in.GetTouch(i).fingerId;
        ASSERT_TRUE(id >= 0 && id < kFingers && !seen[static_cast<size_t>(id)]) << id;
        seen[static_cast<size_t>(id)] = true;
    }
    // Every odd finger lifts; one of them comes straight down again before the frame.
    for (int i = 1; i < kFingers; i += 2) in.FingerUp(1000 + i, {0, 0});
    in.FingerDown(1001, {5, 5});
    in.FingerMove(1001, {6, 6});
    in.BeginFrame();
    // The 2000 lifted fingers are still listed as Ended in this frame, so the new press makes 4001
    // touches.
    ASSERT_EQ(in.touchCount(), kFingers + 1);
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_EQ(in.GetTouch(kFingers).phase, TouchPhase::Began);
    // It came down while every id was still taken.
    EXPECT_EQ(in.GetTouch(kFingers).fingerId, kFingers);
    in.FingerDown(1, {0, 0});  // now the lifted fingers' ids are free again, the smallest first
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(in.touchCount() - 1).fingerId, 1);
    // 2000 fingers stayed down, and the repeated press and the latest finger make 2002. Those two
    // come last, so index 2000 is the repeated press.
    ASSERT_EQ(in.touchCount(), kFingers / 2 + 2);
    // Its move arrived in the same gap as the press, but the earlier frame had to show Began, so
    // the move appears one frame later.
    EXPECT_EQ(in.GetTouch(kFingers / 2).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(kFingers / 2).position, Vector2(6, 6));
    EXPECT_EQ(in.ignoredEvents(), 0);
}

TEST(Log, OversizedLinesKeepTheirStartAndEndAndCutBetweenCharacters) {
    const std::string value(1'000'000, 'a');
    const std::string line = "Unknown language \"" + std::string("é") + value + "\" in settings; using English";
    const std::string cut = Log::Shortened(line);
    // The limit covers the kept text, and the extra 40 bytes leave room for the marker that
    // replaces the middle.
    EXPECT_LE(cut.size(), Log::kMaxLineBytes + 40);
    EXPECT_EQ(cut.rfind("Unknown language \"", 0), 0u);
    EXPECT_NE(cut.find("bytes left out"), std::string::npos);
    EXPECT_EQ(cut.substr(cut.size() - 30), line.substr(line.size() - 30));
    // Cutting inside a two-byte character moves to its edge.
    std::string cyrillic;
    for (int i = 0; i < 1500; ++i) cyrillic += "ж";
    const std::string cutWide = Log::Shortened(cyrillic);
    const size_t marker = cutWide.find(" [");
    ASSERT_NE(marker, std::string::npos);
    // Each letter takes two bytes, so an even offset means the cut fell between two letters.
    EXPECT_EQ(marker % 2, 0u);
    EXPECT_EQ(Log::Shortened("short"), "short");
}
