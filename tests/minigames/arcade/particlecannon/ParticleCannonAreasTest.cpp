// Which player a point of the field belongs to at every player count, and where a touch there puts
// that player's reflector.
#include "ParticleCannonTestSupport.h"

using namespace particlecannon_test;

namespace {
struct AreaCase {
    Vector2 point;
    int owner;
};
} // namespace

// The field is 2 x 2.5 around the origin: x from -1 to 1, y from -1.25 to 1.25; several bands are
// measured with the width (|y| < 1 is the central band; 0.1667 w = 0.333).
TEST(ParticleCannonAreas, EveryPointBelongsToThePlayerOfItsBandOnThatPlayersSide) {
    const float h = 2.5f;
    const std::vector<std::pair<int, std::vector<AreaCase>>> layouts{
        {1, {{{0.5f, 0.9f}, 0}, {{0.5f, 1.05f}, -1}, {{-0.5f, 0}, -1}, {{0, 0}, -1}, {{1.05f, 0}, -1}}},
        {2, {{{0.5f, 0.99f}, 0}, {{-0.5f, -0.99f}, 1}, {{0.5f, 1}, -1}, {{-0.5f, -1.1f}, -1}, {{0, 0}, 1}}},
        {3, {{{0, -0.1f}, 0}, {{0, 0}, 2}, {{0.5f, 1.2f}, 2}, {{-0.01f, 0.5f}, 1}, {{-0.5f, -1.1f}, -1}}},
        {4, {{{0.5f, -0.5f}, 0}, {{0, -0.5f}, 1}, {{0.5f, 0}, 2}, {{-0.5f, 1}, 3}}},
        {5, {{{0.5f, -0.34f}, 0}, {{0.5f, 0}, 2}, {{0.5f, 0.34f}, 4}, {{0, -0.5f}, 1}, {{-0.5f, 0.5f}, 3},
             {{-0.5f, -0.334f * h}, -1}, {{-0.5f, 0.334f * h}, -1}, {{0, 0.9f}, -1}}},
        {6, {{{0.5f, -0.34f}, 0}, {{0, -0.34f}, 1}, {{0.5f, 0.33f}, 2}, {{0, 0}, 3}, {{0.5f, 1.2f}, 4},
             {{-0.5f, 0.34f}, 5}}},
    };
    for (const auto& [players, cases] : layouts) {
        SceneHarness h({.numPlayers = players});
        h.Load("GameParticleCannon");
        const auto& g = h.Controller<GameParticleCannon>();
        for (const AreaCase& c : cases) {
            SCOPED_TRACE(std::to_string(players) + " players at (" + std::to_string(c.point.x) + ", " +
                         std::to_string(c.point.y) + ")");
            EXPECT_EQ(g.GetOwnerOfAreaAt({c.point.x, c.point.y, 0}), c.owner);
        }
        for (float x = -1.1f; x <= 1.1f; x += 0.1f)
            for (float y = -1.3f; y <= 1.3f; y += 0.1f) {
                const Vector3 p{x, y, 0};
                const int perCount = players == 1   ? g.GetOwnerOfAreaOn1PlayerFieldAt(p)
                                     : players == 2 ? g.GetOwnerOfAreaOn2PlayersFieldAt(p)
                                     : players == 3 ? g.GetOwnerOfAreaOn3PlayersFieldAt(p)
                                     : players == 4 ? g.GetOwnerOfAreaOn4PlayersFieldAt(p)
                                     : players == 5 ? g.GetOwnerOfAreaOn5PlayersFieldAt(p)
                                                    : g.GetOwnerOfAreaOn6PlayersFieldAt(p);
                EXPECT_EQ(perCount, g.GetOwnerOfAreaAt(p)) << players << " players at " << x << ", " << y;
            }
        // Every player's gate is on their own side: right for the 1st, 3rd and 5th, left for the others.
        for (int p = 0; p < players; ++p)
            EXPECT_EQ(PosOf(g.gates[static_cast<size_t>(p)]).x, p % 2 == 0 ? 1.f : -1.f) << "gate of player " << p + 1;
    }
}

TEST(ParticleCannonAreas, ATouchPutsThatPlayersReflectorAtItsHeightInFrontOfTheirWall) {
    struct Case {
        int players;
        Vector2 touch;
        int moved;  // -1: none shows
    };
    const Case cases[] = {
        {1, {0.3f, 0.5f}, 0}, {1, {-0.3f, 0.5f}, -1}, {2, {-0.2f, -0.7f}, 1}, {2, {0.2f, 1.1f}, -1},
        {4, {0.1f, 0.6f}, 2}, {5, {-0.4f, 1.0f}, -1}, {6, {-0.6f, 1.1f}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.players) + " players, touch at " + std::to_string(c.touch.x) + ", " +
                     std::to_string(c.touch.y));
        SceneHarness h({.numPlayers = c.players});
        GameParticleCannon& g = StartRound(h, HoldFire);
        TouchWorld(h, c.touch);
        for (size_t p = 0; p < g.reflectors.size(); ++p) {
            const bool moved = static_cast<int>(p) == c.moved;
            EXPECT_EQ(Shown(g.reflectors[p]), moved) << "player " << p + 1;
            if (!moved) continue;
            const float glued = 1 - g.distanceOfReflectorFromBorder;  // in front of the wall at x = ±1
            EXPECT_NEAR(PosOf(g.reflectors[p]).x, p % 2 == 0 ? glued : -glued, 1e-4f);
            EXPECT_NEAR(PosOf(g.reflectors[p]).y, c.touch.y, 0.01f);
        }
    }
    // Unglued, the reflector stays where the finger is.
    SceneHarness h({.numPlayers = 2});
    GameParticleCannon& g = StartRound(h, [](GameParticleCannon& game) {
        HoldFire(game);
        game.glueReflectorsToSides = false;
    });
    TouchWorld(h, {0.4f, 0.2f});
    EXPECT_NEAR(PosOf(g.reflectors[0]).x, 0.4f, 0.01f);
}

TEST(ParticleCannonAreas, SixHeldFingersDragTheirReflectorsUpAndDownEveryFrame) {
    SceneHarness h({.numPlayers = 6});
    GameParticleCannon& g = StartRound(h, HoldFire);
    // One finger per player, in the middle of their band, each moving 0.01 a frame (up or down).
    const float bandY[] = {-0.6f, -0.6f, 0, 0, 0.6f, 0.6f};
    const auto fingerAt = [&](int p, int frame) {
        const float dir = p % 2 == 0 ? 1.f : -1.f;
        return Vector3{p % 2 == 0 ? 0.5f : -0.5f, bandY[p] + dir * 0.01f * static_cast<float>(frame), 0};
    };
    for (int p = 0; p < 6; ++p) h.FingerDown(h.WorldToScreen(fingerAt(p, 0)), 200 + p);
    h.Step();
    for (int frame = 1; frame <= 12; ++frame) {
        for (int p = 0; p < 6; ++p) h.FingerMove(h.WorldToScreen(fingerAt(p, frame)), 200 + p);
        h.Step();
        for (int p = 0; p < 6; ++p)
            ASSERT_NEAR(PosOf(g.reflectors[static_cast<size_t>(p)]).y, fingerAt(p, frame).y, 0.01f)
                << "player " << p + 1 << ", frame " << frame;
    }
    for (int p = 0; p < 6; ++p) h.FingerUp(h.WorldToScreen(fingerAt(p, 12)), 200 + p);
    h.Step();
}
