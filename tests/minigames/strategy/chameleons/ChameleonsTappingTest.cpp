// Taps and tongues: which chameleon a tap shoots for, the tongue standing straight out the way the
// chameleon faces, one shot until it is back, and several fingers at once.
#include "ChameleonsTestSupport.h"

using namespace chameleons_test;

namespace {
std::vector<int> TonguesOut(const GameChameleons& g) {
    std::vector<int> players;
    for (int p = 0; p < g.GetNumPlayers(); ++p)
        if (!g.tongues[static_cast<size_t>(p)].isInsideMouth) players.push_back(p);
    return players;
}
} // namespace

TEST(ChameleonsTapping, ATapShootsTheTongueOfTheNearestChameleon) {
    struct Case {
        const char* name;
        int players;
        Vector2 fraction;  // of the half field: (1, 1) is the top right corner
        int shooter;
    };
    const Case cases[] = {
        {"alone, a tap in a far corner", 1, {-0.95f, 0.95f}, 0},
        {"two, just below the middle", 2, {0.7f, -0.01f}, 0},
        {"two, just above the middle", 2, {-0.7f, 0.01f}, 1},
        {"three, left of the middle", 3, {-0.4f, 0.3f}, 1},
        {"five, near the centre", 5, {0.1f, -0.1f}, 4},
        {"six, bottom right", 6, {0.8f, -0.9f}, 5},
        {"six, outside the field near the left wall", 6, {-1.1f, 0.1f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneHarness h({.numPlayers = c.players});
        GameChameleons& g = StartRound(h);
        h.ClearSounds();
        FingerDownWorld(h, {c.fraction.x * g.fieldWidth / 2, c.fraction.y * g.fieldHeight / 2});
        EXPECT_EQ(TonguesOut(g), std::vector<int>{c.shooter});
        EXPECT_EQ(Count(h.Sounds(), "chameleons_thrust"), 1);
    }
}

TEST(ChameleonsTapping, ChameleonsAtEqualDistanceFromATapGoToTheLowerIndex) {
    SceneHarness h({.numPlayers = 4});
    GameChameleons& g = StartRound(h);
    // The middle line of the field is as far from the bottom (0) as from the top (1) chameleon.
    EXPECT_EQ(g.NearestChameleonTo({0.4f, 0}), 0);
    EXPECT_EQ(g.NearestChameleonTo({0.4f, 0.001f}), 1);
    // Side chameleons put as far from the centre as the other two: all four tie there.
    const float d = std::fabs(g.ChameleonPosition(0).y);
    g.chameleons[2]->object()->SetPosition({-d, 0, 0});
    g.chameleons[3]->object()->SetPosition({d, 0, 0});
    EXPECT_EQ(g.NearestChameleonTo({0, 0}), 0);
    EXPECT_EQ(g.NearestChameleonTo({0.001f, 0}), 3);
}

TEST(ChameleonsTapping, TheTongueStandsStraightOutTheWayTheChameleonFaces) {
    SceneHarness h({.numPlayers = 3});
    GameChameleons& g = StartRound(h);
    const int p = 2;
    const float reach = g.TongueReach(p);
    FingerDownWorld(h, g.ChameleonPosition(p));
    const Vector2 tipWanted = Ahead(g, p, reach);
    const auto& sections = g.tongues[p].sections;
    ASSERT_EQ(static_cast<int>(sections.size()), g.numSectionsInTongue);
    // Shot out in full by the frame that saw the tap.
    EXPECT_NEAR(Dist(TipOf(g, p), tipWanted), 0, 1e-3f);
    const Vector2 mouth = g.ChameleonPosition(p);
    const float spacing = Dist(TipOf(g, p), mouth) / static_cast<float>(sections.size() - 1);
    for (size_t i = 0; i < sections.size(); ++i) {
        const Vector2 at = Pos(sections[i]->object());
        EXPECT_NEAR(Dist(at, mouth), spacing * static_cast<float>(i), 1e-3f) << i;
        EXPECT_NEAR(Dist(at, Ahead(g, p, spacing * static_cast<float>(i))), 0, 1e-3f) << i;
        EXPECT_TRUE(sections[i]->object()->activeSelf()) << i;
    }
    // The tip is the bigger one.
    EXPECT_NEAR(sections.back()->object()->localScale().x, 1.5f * sections[0]->object()->localScale().x, 1e-4f);
}

TEST(ChameleonsTapping, ATapWhileTheTongueIsOutIsIgnoredUntilItIsBack) {
    SceneHarness h({.numPlayers = 2});
    GameChameleons& g = StartRound(h);
    FingerDownWorld(h, {0.3f, -0.5f}, 1);
    const Vector2 tip = TipOf(g, 0);
    h.FingerUp(h.WorldToScreen({0.3f, -0.5f, 0}), 1);
    h.Step();
    h.ClearSounds();
    FingerDownWorld(h, {-0.3f, -0.5f}, 2);
    EXPECT_EQ(Count(h.Sounds(), "chameleons_thrust"), 0);
    EXPECT_LT(Dist(TipOf(g, 0), g.ChameleonPosition(0)), Dist(tip, g.ChameleonPosition(0))) << "still retracting";
    ASSERT_TRUE(StepUntil(h, [&] { return g.tongues[0].isInsideMouth; }));
    h.ClearSounds();
    TapWorld(h, {-0.3f, -0.5f}, 3);
    EXPECT_EQ(Count(h.Sounds(), "chameleons_thrust"), 1);
    EXPECT_FALSE(g.tongues[0].isInsideMouth);
}

TEST(ChameleonsTapping, FingersOfSeveralPlayersAtOnceEachShootTheirOwn) {
    SceneHarness h({.numPlayers = 6});
    GameChameleons& g = StartRound(h);
    // Five fingers down in the same frame beside chameleons 0, 2, 3 and 4; two beside chameleon 4.
    const int near[] = {0, 2, 3, 4, 4};
    int64_t finger = 1;
    for (int p : near) {
        const Vector2 at = g.ChameleonPosition(p);
        const Vector2 beside{at.x * 0.9f, at.y * 0.9f + (finger % 2 == 0 ? 0.05f : -0.05f)};
        h.FingerDown(h.WorldToScreen({beside.x, beside.y, 0}), finger++);
    }
    h.ClearSounds();
    h.Step();
    EXPECT_EQ(TonguesOut(g), (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(Count(h.Sounds(), "chameleons_thrust"), 4);
}
