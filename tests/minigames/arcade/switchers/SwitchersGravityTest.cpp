// The row of switchers, their buttons and how gravity flips: from the floor, from the ceiling and
// in the air.
#include <cmath>

#include "SwitchersTestSupport.h"
#include "support/ButtonMarks.h"
#include "support/QuietLog.h"
#include "platform/core/Log.h"

using namespace switchers_test;

TEST(SwitchersGravity, EvenPlayersFallToTheFloorOddOnesToTheCeilingInACentredRowUnderTheirButtons) {
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        SceneHarness h({.numPlayers = n, .storedInts = {{PlayerMarks::kShownKey, 1}}});
        auto& g = StartRound(h, StillObstacles);
        const float a = n >= 2 ? std::min(0.3f, 1.2f / static_cast<float>(n - 1)) : 0.f;
        ASSERT_TRUE(AllLanded(h, g));
        for (int p = 0; p < n; ++p) {
            SCOPED_TRACE(p);
            const Collider2D* s = LiveSwitcher(g, p);
            EXPECT_NEAR(X(s), a * static_cast<float>(p) - a * static_cast<float>(n - 1) / 2, 1e-5f);
            const bool up = p % 2 == 1;
            EXPECT_EQ(g.isSwitcherOnCeiling[static_cast<size_t>(p)], up);
            EXPECT_FLOAT_EQ(Y(s), up ? CeilingRestY(g, s) : FloorRestY(g, s));
            EXPECT_EQ(Body(s).gravityScale(), 0.f);  // resting: no gravity until the player switches
            const SpriteRenderer* button = g.switchButtons[static_cast<size_t>(p)];
            EXPECT_EQ(button->flipY, up);  // the arrow points where a tap sends the switcher
            // The seat's mark keeps its shape on a turned button.
            ASSERT_NE(button_marks::MarkOf(button), nullptr);
            EXPECT_FALSE(button_marks::MarkOf(button)->flipY);
            EXPECT_EQ(button->object()->position().y > 0, up);
        }
        h.StepSeconds(1);
        for (int p = 0; p < n; ++p) EXPECT_EQ(Body(LiveSwitcher(g, p)).gravityScale(), 0.f);
    }
}

TEST(SwitchersGravity, AnUnexpectedPlayerCountLeavesEveryButtonAtTheOrigin) {
    for (int n : {0, 7}) {
        QuietLog quiet;
        const auto positions = GameSwitchers::CalculateSwitchButtonsPositons(n);
        EXPECT_EQ(positions.size(), static_cast<size_t>(n));
        for (Vector3 p : positions) EXPECT_EQ(p, Vector3(0, 0, 0));
        EXPECT_TRUE(Log::Contains("Unexpected number of players: " + std::to_string(n), LogLevel::Error));
    }
}

TEST(SwitchersGravity, ASwitchFromTheFloorOrTheCeilingCrossesTheFieldAndLandsOnTheOtherSide) {
    SceneHarness h({.numPlayers = 2});
    auto& g = StartRound(h, StillObstacles);
    ASSERT_TRUE(AllLanded(h, g));
    struct Case { int player; float velocityY, gravity; bool endsOnCeiling; };
    for (Case c : {Case{0, 5, -1, true}, Case{1, -5, 1, false}}) {
        SCOPED_TRACE(c.player);
        const Collider2D* s = LiveSwitcher(g, c.player);
        h.ClearSounds();
        FingerOnButton(h, g, c.player);
        EXPECT_EQ(Count(h.Sounds(), "switchers_switch"), 1);
        EXPECT_FLOAT_EQ(Body(s).gravityScale(), c.gravity);
        EXPECT_FALSE(g.isSwitcherOnGround[static_cast<size_t>(c.player)]);
        EXPECT_FALSE(g.isSwitcherOnCeiling[static_cast<size_t>(c.player)]);
        // Flying up the arrow already points down; flying down it points up.
        EXPECT_EQ(g.switchButtons[static_cast<size_t>(c.player)]->flipY, c.velocityY > 0);
        ASSERT_TRUE(AllLanded(h, g));
        EXPECT_EQ(g.isSwitcherOnCeiling[static_cast<size_t>(c.player)], c.endsOnCeiling);
        EXPECT_FLOAT_EQ(Y(s), c.endsOnCeiling ? CeilingRestY(g, s) : FloorRestY(g, s));
        EXPECT_EQ(Body(s).gravityScale(), 0.f);
        EXPECT_EQ(Body(s).velocity().y, 0.f);
        EXPECT_EQ(g.switchButtons[static_cast<size_t>(c.player)]->flipY, c.endsOnCeiling);
        EXPECT_EQ(Count(h.Sounds(), "switchers_landing"), 1);
    }
}

TEST(SwitchersGravity, EachSwitchInTheAirStopsTheSwitcherAndSendsItBackHarder) {
    SceneHarness h({.numPlayers = 1});
    auto& g = StartRound(h, StillObstacles);
    const Collider2D* s = LiveSwitcher(g, 0);
    ASSERT_TRUE(AllLanded(h, g));
    FingerOnButton(h, g, 0);  // up from the floor, gravity scale -1
    float expected = -1;
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        h.Step(2);
        ASSERT_FALSE(g.isSwitcherOnGround[0] || g.isSwitcherOnCeiling[0]);
        const float heading = Body(s).velocity().y;
        ASSERT_NE(heading, 0.f);
        FingerOnButton(h, g, 0);
        expected = -expected * 1.5f;
        EXPECT_FLOAT_EQ(Body(s).gravityScale(), expected);
        EXPECT_EQ(Body(s).velocity().y, 0.f);  // stopped dead in the frame of the tap
        // and then moving the other way.
        h.Step();
        EXPECT_LT(Body(s).velocity().y * heading, 0.f);
    }
    EXPECT_FLOAT_EQ(std::fabs(Body(s).gravityScale()), 3.375f);
    ASSERT_TRUE(AllLanded(h, g));
    EXPECT_TRUE(g.isSwitcherOnGround[0]);  // up, then down, up and down again
}
