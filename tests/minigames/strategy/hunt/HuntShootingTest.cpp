// Taps and bullets: which player a tap fires for, one bullet each at a time, several fingers at
// once, and the tap on one's own hunter.
#include "HuntTestSupport.h"

using namespace hunt_test;

namespace {
std::vector<int> InFlight(const GameHunt& g) {
    std::vector<int> players;
    for (int p = 0; p < g.GetNumPlayers(); ++p)
        if (g.IsBulletInFlight(p)) players.push_back(p);
    return players;
}
} // namespace

TEST(HuntShooting, ATapFiresTheBulletOfTheAreasOwnerTowardTheTap) {
    struct Case {
        int players;
        Vector2 fraction;  // of the half field: (1, 1) is the top right corner
        std::vector<int> fired;
    };
    const Case cases[] = {
        {1, {0.8f, 0.8f}, {0}},
        {2, {0.5f, -0.01f}, {0}},
        {2, {0.5f, 0}, {1}},  // the middle line is the top player's
        {3, {0.5f, -0.6f}, {0}},
        {3, {-0.5f, 0.5f}, {1}},
        {4, {0.9f, 0.1f}, {3}},
        {5, {0.1f, 0.1f}, {4}},
        {5, {-0.8f, -0.8f}, {1}},
        {6, {0.7f, 0.9f}, {3}},
        {6, {-0.7f, -0.9f}, {2}},
        {2, {1.2f, 0.5f}, {}},  // outside the field
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.players << " players, tap at " << c.fraction.x << ", " << c.fraction.y);
        SceneHarness h({.numPlayers = c.players});
        GameHunt& g = StartRound(h);
        const Vector2 tap{c.fraction.x * g.fieldWidth / 2, c.fraction.y * g.fieldHeight / 2};
        h.ClearSounds();
        TapWorld(h, tap);
        EXPECT_EQ(InFlight(g), c.fired);
        EXPECT_EQ(Count(h.Sounds(), "hunt_shot"), c.fired.empty() ? 0 : 1);
        if (c.fired.empty()) continue;
        // On its way from the hunter toward the tap, at the bullet speed.
        const Hunt::Bullet* b = g.bullets[static_cast<size_t>(c.fired[0])];
        const Vector2 from = HunterAt(g, c.fired[0]), v = Body(b).velocity();
        const float dx = tap.x - from.x, dy = tap.y - from.y;
        EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y), g.bulletSpeed, 1e-3);
        EXPECT_NEAR(v.x * dy - v.y * dx, 0, 1e-3);  // along the aim
        EXPECT_GT(v.x * dx + v.y * dy, 0);
    }
}

TEST(HuntShooting, OneBulletAtATimeUntilItLeavesThroughAWall) {
    SceneHarness h({.numPlayers = 2});
    GameHunt& g = StartRound(h);
    TapWorld(h, {0.5f, -0.5f});
    const Vector2 v = Body(g.bullets[0]).velocity();
    h.ClearSounds();
    TapWorld(h, {-0.5f, -0.5f});  // ignored: the bullet is still flying the first way
    EXPECT_EQ(Count(h.Sounds(), "hunt_shot"), 0);
    EXPECT_FLOAT_EQ(Body(g.bullets[0]).velocity().x, v.x);
    ASSERT_TRUE(StepUntil(h, [&] { return !g.IsBulletInFlight(0); }, 5 * 60)) << "the bullet never met a wall";
    TapWorld(h, {-0.5f, -0.5f});
    EXPECT_TRUE(g.IsBulletInFlight(0));
}

TEST(HuntShooting, FingersOfSeveralPlayersAtOnceEachFireTheirOwn) {
    SceneHarness h({.numPlayers = 6});
    GameHunt& g = StartRound(h);
    // Five fingers down in the same frame, two of them in player 4's area.
    const Vector2 taps[] = {{-0.5f, 0.9f}, {-0.5f, -0.9f}, {0.5f, 0.9f}, {0.5f, 0.1f}, {0.7f, -0.1f}};
    int64_t finger = 1;
    for (const Vector2 t : taps) h.FingerDown(h.WorldToScreen({t.x, t.y, 0}), finger++);
    h.ClearSounds();
    h.Step();
    EXPECT_EQ(InFlight(g), (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(Count(h.Sounds(), "hunt_shot"), 4);
}

TEST(HuntShooting, ATapOnOnesOwnHunterFiresNothingAndTheNextTapStillShoots) {
    for (int players : {1, 2, 5}) {
        SCOPED_TRACE(testing::Message() << players << " players");
        SceneHarness h({.numPlayers = players});
        GameHunt& g = StartRound(h);
        const int player = players - 1;
        h.ClearSounds();
        TapWorld(h, HunterAt(g, player));
        EXPECT_FALSE(g.IsBulletInFlight(player));
        EXPECT_EQ(Count(h.Sounds(), "hunt_shot"), 0);
        const Vector2 home = HunterAt(g, player);
        TapWorld(h, {home.x * 0.9f + 0.05f, home.y * 0.9f + 0.05f});
        EXPECT_TRUE(g.IsBulletInFlight(player));
    }
}
