// Tongues over time: the pull-back, the strength lost with each shot and won back at rest, and the
// chameleons turning on the spot while their tongues rest.
#include "ChameleonsTestSupport.h"

using namespace chameleons_test;

TEST(ChameleonsTongue, EachShotWithoutRestReachesLessUntilTheWeakestThenRestRestoresIt) {
    SceneHarness h({.numPlayers = 2});
    // This lambda replaces the default NoInsects argument of StartRound, so it has to call
    // NoInsects itself.
    GameChameleons& g = StartRound(h, [](GameChameleons& game) {
        NoInsects(game);
        game.tongueRetractionSpeedPerSec = 50;  // back within a frame or two
        game.restoreTongueStrengthPerSec = 0;   // no rest between the shots
    });
    // The strength settings are distances between neighbouring sections, and section 0 stays at
    // the mouth, so n sections make n - 1 gaps and a reach is the setting times the gaps.
    const float gaps = static_cast<float>(g.numSectionsInTongue - 1);
    const float strongest = g.maxFullyStretchedDistBtwTongueSections * gaps;
    const float step = g.tongueThrustCost * gaps, weakest = g.minFullyStretchedDistBtwTongueSections * gaps;
    std::vector<float> reaches;
    for (int shot = 0; shot < 5; ++shot) {
        ASSERT_TRUE(g.tongues[0].isInsideMouth);
        // Read before the finger goes down, because the shot itself costs strength and would lower
        // the value it is compared with.
        reaches.push_back(g.TongueReach(0));
        FingerDownWorld(h, {0.2f, -0.6f}, shot + 1);
        EXPECT_NEAR(Dist(TipOf(g, 0), g.ChameleonPosition(0)), reaches.back(), 1e-3f);
        h.FingerUp(h.WorldToScreen({0.2f, -0.6f, 0}), shot + 1);
        ASSERT_TRUE(StepUntil(h, [&] { return g.tongues[0].isInsideMouth; }, 10));
    }
    // Shot 0 goes out at full strength and each later one loses one more step: shot 2 expects
    // strongest - 2 * step, or weakest once that is larger.
    for (size_t shot = 0; shot < reaches.size(); ++shot)
        EXPECT_NEAR(reaches[shot], std::max(weakest, strongest - step * static_cast<float>(shot)), 1e-4f) << shot;
    EXPECT_NEAR(reaches.back(), weakest, 1e-4f) << "it stays at the weakest";
    // At rest the strength comes back at its rate, never beyond the rested tongue.
    g.restoreTongueStrengthPerSec = 0.02f;
    const float before = g.tongues[0].fullyStretchedDistBtwSections;
    h.StepSeconds(1);
    EXPECT_NEAR(g.tongues[0].fullyStretchedDistBtwSections, before + 0.02f, 0.001f);
    // Sixty seconds at 0.02 would add 1.2 to each gap without a cap, so this shows the restoring
    // stops at the maximum.
    h.StepSeconds(60);
    EXPECT_FLOAT_EQ(g.tongues[0].fullyStretchedDistBtwSections, g.maxFullyStretchedDistBtwTongueSections);
}

TEST(ChameleonsTongue, TheTipComesBackAtItsSpeedWithTheSectionsEvenlySpacedAndTheChameleonStill) {
    SceneHarness h({.numPlayers = 2});
    GameChameleons& g = StartRound(h);
    FingerDownWorld(h, {0, -0.5f});
    // Taken once the tongue is out, so any turning during the pull-back shows up as a difference.
    const float facing = g.ChameleonFacing(0);
    const float reach = Dist(TipOf(g, 0), g.ChameleonPosition(0));
    h.StepSeconds(1);
    EXPECT_NEAR(Dist(TipOf(g, 0), g.ChameleonPosition(0)), reach - g.tongueRetractionSpeedPerSec, 0.02f);
    const auto& sections = g.tongues[0].sections;
    const float spacing = Dist(TipOf(g, 0), g.ChameleonPosition(0)) / static_cast<float>(sections.size() - 1);
    for (size_t i = 0; i < sections.size(); ++i)
        EXPECT_NEAR(Dist(Pos(sections[i]->object()), g.ChameleonPosition(0)), spacing * static_cast<float>(i), 1e-3f);
    EXPECT_FLOAT_EQ(g.ChameleonFacing(0), facing) << "no turning while the tongue is out";
    // Back in after the rest of its length at that speed, hidden in the mouth.
    const float left = Dist(TipOf(g, 0), g.ChameleonPosition(0));
    int frames = 0;
    // The frame limit makes a tongue that never returns fail the checks below instead of hanging
    // the test.
    while (!g.tongues[0].isInsideMouth && frames < 600) {
        h.Step();
        ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) / 60, left / g.tongueRetractionSpeedPerSec, 2.f / 60);
    for (const SpriteRenderer* s : sections) {
        EXPECT_FALSE(s->object()->activeSelf());
        // Being hidden is not enough: each section must also lie exactly on the chameleon.
        EXPECT_EQ(Dist(Pos(s->object()), g.ChameleonPosition(0)), 0);
    }
}

TEST(ChameleonsTongue, ChameleonsFaceTheCentreAndTurnEvenPlayersClockwiseOddOnesCounterClockwise) {
    for (int players : {1, 6}) {
        SCOPED_TRACE(testing::Message() << players << " players");
        SceneHarness h({.numPlayers = players});
        h.Load("GameChameleons");
        GameChameleons& g = h.Controller<GameChameleons>();
        NoInsects(g);
        // Before the start every chameleon faces the centre; alone, it stands there facing +x.
        std::vector<float> start;
        for (int p = 0; p < players; ++p) {
            const Vector2 at = g.ChameleonPosition(p);
            // The unit vector from the chameleon to the centre: at (0, -0.9) it is (0, 1). Alone
            // it stands on the centre, where this would divide zero by zero, hence the separate
            // case.
            const Vector2 wanted = players == 1 ? Vector2{1, 0} : Vector2{-at.x / Dist(at, {0, 0}), -at.y / Dist(at, {0, 0})};
            // Comparing directions instead of angles lets 359.99 and 0 degrees count as nearly
            // equal.
            EXPECT_NEAR(Dist(Facing(g, p), wanted), 0, 1e-4f) << p;
            start.push_back(g.ChameleonFacing(p));
        }
        ASSERT_TRUE(h.Press("ButtonStart"));
        h.StepSeconds(1);
        for (int p = 0; p < players; ++p) {
            // remainder brings the difference into -180 to 180, so going from 350 to 10 degrees
            // reads as +20, not -340. The sign holds only while a second's turn stays under half a
            // circle.
            const float turned = std::remainder(g.ChameleonFacing(p) - start[static_cast<size_t>(p)], 360.f);
            // Angles grow counter-clockwise, so clockwise turning is negative.
            const float wanted = g.chameleonRotationAngleSpeedPerSec * (p % 2 == 1 ? 1.f : -1.f);
            EXPECT_NEAR(turned, wanted, g.chameleonRotationAngleSpeedPerSec * 0.05f) << p;
        }
    }
}
