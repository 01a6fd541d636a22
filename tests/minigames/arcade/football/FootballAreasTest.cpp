// Which seat a point of the field belongs to at every player count, and what a touch there moves.
#include "FootballTestSupport.h"

using namespace football_test;

namespace {
struct AreaCase {
    Vector2 point;
    int owner;
};
} // namespace

// The field is 2 x 2.5 around the origin: x from -1 to 1, y from -1.25 to 1.25.
TEST(FootballAreas, EveryPointOfTheFieldBelongsToTheSeatWhoseGateItsAreaTouches) {
    const float h = 2.5f;
    const std::vector<std::pair<int, std::vector<AreaCase>>> layouts{
        {2, {{{0.3f, -0.01f}, 0}, {{0.3f, 0}, 1}, {{-0.9f, 1.2f}, 1}, {{1, -1.25f}, 0}, {{1.01f, 0}, -1},
             {{0, -1.26f}, -1}}},
        {3, {{{0, -0.168f * h}, 0}, {{0, -0.16f * h}, 2}, {{-0.01f, 0}, 1}, {{-0.9f, -1.2f}, 0}, {{0.9f, 1.2f}, 2}}},
        // Diagonals through the corners; the centre is nobody's, a diagonal goes to top or bottom.
        {4, {{{0, 0}, -1}, {{0.8f, 0.999f}, 3}, {{1, 1.25f}, 1}, {{-1, -1.25f}, 0}, {{-0.5f, 0.1f}, 2},
             {{0, -0.01f}, 0}, {{0, 0.5f}, 1}, {{-0.5f, 0}, 2}, {{0.5f, 0}, 3}, {{0.3f, -1}, 0}}},
        {5, {{{0.5f, 0.31f * h}, 0}, {{-0.5f, 0.29f * h}, 1}, {{0.5f, -0.09f * h}, 2}, {{-0.5f, -0.11f * h}, 3},
             {{0, -1}, 4}, {{0, 0}, 2}}},
        {6, {{{-0.5f, 1}, 0}, {{-0.5f, 0}, 1}, {{-0.5f, -1}, 2}, {{0.5f, 1}, 3}, {{0, 0}, 4}, {{0.5f, -1}, 5},
             {{-1, 0.168f * h}, 0}, {{-1, 0.166f * h}, 1}}},
    };
    for (const auto& [players, cases] : layouts) {
        SceneHarness h({.numPlayers = players});
        h.Load("GameFootball");
        const auto& g = h.Controller<GameFootball>();
        for (const AreaCase& c : cases) {
            SCOPED_TRACE(std::to_string(players) + " players at (" + std::to_string(c.point.x) + ", " +
                         std::to_string(c.point.y) + ")");
            EXPECT_EQ(g.GetOwnerOfAreaAt({c.point.x, c.point.y, 0}), c.owner);
        }
        // The per-count function agrees with the general lookup everywhere on a grid.
        for (float x = -1.1f; x <= 1.1f; x += 0.1f)
            for (float y = -1.3f; y <= 1.3f; y += 0.1f) {
                const Vector3 p{x, y, 0};
                const int perCount = players == 2   ? g.GetOwnerOfAreaOn2PlayersFieldAt(p)
                                     : players == 3 ? g.GetOwnerOfAreaOn3PlayersFieldAt(p)
                                     : players == 4 ? g.GetOwnerOfAreaOn4PlayersFieldAt(p)
                                     : players == 5 ? g.GetOwnerOfAreaOn5PlayersFieldAt(p)
                                                    : g.GetOwnerOfAreaOn6PlayersFieldAt(p);
                EXPECT_EQ(perCount, g.GetOwnerOfAreaAt(p)) << players << " players at " << x << ", " << y;
            }
        // Each gate lies in its own seat's area: the area reaches the gate it defends.
        for (int seat = 0; seat < players; ++seat) {
            const Vector3 gate = PosOf(g.gates[static_cast<size_t>(seat)]);
            const Vector3 inward{gate.x * 0.97f, gate.y * 0.97f, 0};
            EXPECT_EQ(g.GetOwnerOfAreaAt(inward), seat) << players << " players, gate of seat " << seat;
        }
    }
}

TEST(FootballAreas, ATouchMovesOnlyTheReflectorOfTheAreaItLandsIn) {
    struct Case {
        int players;
        Vector2 touch;
        int movedSeat;  // -1: none shows
    };
    const Case cases[] = {
        {2, {0.4f, -0.6f}, 0},  {2, {-0.4f, 0.6f}, 1}, {4, {0.9f, 0.2f}, 3},
        {6, {0.5f, -1}, 5},     {3, {-0.5f, 0.5f}, 1}, {2, {1.15f, 0}, -1},  // beside the field
        {1, {0.2f, -0.8f}, 0},  {1, {0.2f, 0.8f}, -1},                       // alone: only the bottom half
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.players) + " players, touch at " + std::to_string(c.touch.x) + ", " +
                     std::to_string(c.touch.y));
        SceneHarness h({.numPlayers = c.players});
        GameFootball& g = StartRound(h);
        TouchWorld(h, c.touch);
        for (size_t seat = 0; seat < g.reflectors.size(); ++seat) {
            const bool moved = static_cast<int>(seat) == c.movedSeat;
            EXPECT_EQ(Shown(g.reflectors[seat]), moved) << "seat " << seat;
            if (moved) {
                EXPECT_NEAR(PosOf(g.reflectors[seat]).x, c.touch.x, 0.01f);
                EXPECT_NEAR(PosOf(g.reflectors[seat]).y, c.touch.y, 0.01f);
            }
        }
    }
}

// Fingers held down drag their reflectors along every frame, several at once, each within its own area.
TEST(FootballAreas, HeldFingersDragTheirReflectorsEveryFrameEachInItsOwnArea) {
    SceneHarness h({.numPlayers = 4});
    GameFootball& g = StartRound(h);
    const Vector2 starts[] = {{0, -1}, {0, 1}, {-0.8f, 0}, {0.8f, 0}};
    const Vector2 steps[] = {{0.02f, 0}, {-0.02f, 0}, {0, 0.02f}, {0, -0.02f}};
    for (int f = 0; f < 4; ++f) h.FingerDown(h.WorldToScreen({starts[f].x, starts[f].y, 0}), 100 + f);
    h.Step();
    for (int frame = 1; frame <= 10; ++frame) {
        for (int f = 0; f < 4; ++f) {
            const Vector2 p{starts[f].x + steps[f].x * static_cast<float>(frame),
                            starts[f].y + steps[f].y * static_cast<float>(frame)};
            h.FingerMove(h.WorldToScreen({p.x, p.y, 0}), 100 + f);
        }
        h.Step();
        for (int f = 0; f < 4; ++f) {
            SCOPED_TRACE("frame " + std::to_string(frame) + ", finger of seat " + std::to_string(f));
            const Vector3 r = PosOf(g.reflectors[static_cast<size_t>(f)]);
            EXPECT_NEAR(r.x, starts[f].x + steps[f].x * static_cast<float>(frame), 0.01f);
            EXPECT_NEAR(r.y, starts[f].y + steps[f].y * static_cast<float>(frame), 0.01f);
        }
    }
    // Seat 0's finger slides up into seat 2's triangle: seat 0's reflector stays at its last point
    // inside, and seat 2's stays under its own finger.
    const Vector3 before0 = PosOf(g.reflectors[0]), before2 = PosOf(g.reflectors[2]);
    h.FingerMove(h.WorldToScreen({-0.7f, -0.2f, 0}), 100);
    h.Step();
    EXPECT_NEAR(PosOf(g.reflectors[0]).x, before0.x, 1e-4f);
    EXPECT_NEAR(PosOf(g.reflectors[0]).y, before0.y, 1e-4f);
    EXPECT_NEAR(PosOf(g.reflectors[2]).x, before2.x, 1e-4f);
    EXPECT_NEAR(PosOf(g.reflectors[2]).y, before2.y, 1e-4f);
    // Lifted fingers move nothing more.
    for (int f = 0; f < 4; ++f) h.FingerUp(h.WorldToScreen({starts[f].x, starts[f].y, 0}), 100 + f);
    h.Step();
    const Vector3 rest = PosOf(g.reflectors[3]);
    h.FingerMove(h.WorldToScreen({0.9f, 0.3f, 0}), 103);
    h.Step(2);
    EXPECT_NEAR(PosOf(g.reflectors[3]).y, rest.y, 1e-4f);
}

TEST(FootballAreas, WithTheMouseHeldTheReflectorFollowsTheMouse) {
    SceneHarness h({.numPlayers = 2});
    GameFootball& g = StartRound(h);
    Input& in = h.engine().input();
    in.MouseMove(h.WorldToScreen({0.2f, -0.5f, 0}));
    in.MouseButton(true);
    h.Step();
    in.MouseMove(h.WorldToScreen({-0.3f, -0.7f, 0}));
    h.Step();
    EXPECT_NEAR(PosOf(g.reflectors[0]).x, -0.3f, 0.01f);
    EXPECT_NEAR(PosOf(g.reflectors[0]).y, -0.7f, 0.01f);
    in.MouseButton(false);
    h.Step();
    in.MouseMove(h.WorldToScreen({0.5f, -0.5f, 0}));
    h.Step();
    EXPECT_NEAR(PosOf(g.reflectors[0]).x, -0.3f, 0.01f);
    EXPECT_FALSE(Shown(g.reflectors[1]));
}
