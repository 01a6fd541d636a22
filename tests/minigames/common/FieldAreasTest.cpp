// The per-player areas of the open field: who owns a point at 1 to 6 players, where the pieces
// stand, and the perimeter walk the targets start from.
#include <gtest/gtest.h>

#include <cmath>

#include "minigames/common/FieldAreas.h"
#include "minigames/common/LaunchSchedule.h"

namespace {
constexpr Vector2 kField{2, 2.5f};
constexpr float kEps = 0.0001f;
} // namespace

TEST(FieldAreas, OwnerOfAPointForEveryPlayerCount) {
    struct Case {
        int players;
        Vector2 p;
        int owner;
    };
    const float h = kField.y;
    const Case cases[] = {
        {1, {0.9f, 1.2f}, 0},
        {1, {1, 1.25f}, 0},       // the corner is inside
        {1, {1.01f, 0}, -1},      // outside
        {2, {0, 0}, 1},           // the middle line belongs to the top player
        {2, {0, -kEps}, 0},
        {3, {0.5f, -0.167f * h - kEps}, 0},
        {3, {-0.1f, -0.167f * h}, 1},
        {3, {0, 0.5f}, 2},
        {4, {0, 0}, -1},          // nobody owns the centre
        {4, {-0.5f, 0}, 2},
        {4, {0.5f, 0}, 3},
        {4, {0, -0.3f}, 0},
        {4, {0, 0.3f}, 1},
        {4, {0.8f, 0.5f}, 3},     // flatter than the diagonal: beside
        {4, {-0.8f, -0.5f}, 2},
        {4, {0.4f, -1.0f}, 0},    // steeper: below
        {4, {-0.4f, 1.0f}, 1},
        {4, {0.5f, 0.625f}, 1},   // on the diagonal (y/x = H/W): top
        {4, {-0.5f, -0.625f}, 0}, // and bottom
        {5, {0, 0}, 4},
        {5, {0.3f, 0.3f}, 4},
        {5, {h / 8, h / 8}, 2},   // on the diamond's edge: a corner player
        {5, {-0.5f, 0.2f}, 0},
        {5, {-0.9f, 0}, 1},       // y = 0 goes to the lower ones
        {5, {0.5f, -0.9f}, 3},
        {6, {-0.5f, 0.167f * h + kEps}, 0},
        {6, {-0.5f, 0.167f * h}, 1},
        {6, {-0.5f, -0.167f * h}, 2},
        {6, {0.5f, 1}, 3},
        {6, {0.5f, 0}, 4},
        {6, {0, -1}, 5},          // x = 0 goes to the right column
        {7, {0, 0}, -1},
        {0, {0, 0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.players << " players at (" << c.p.x << ", " << c.p.y << ")");
        EXPECT_EQ(FieldAreas::OwnerAt(c.players, kField, c.p), c.owner);
    }
}

TEST(FieldAreas, EveryPieceStandsInsideItsOwnArea) {
    for (const Vector2 field : {kField, Vector2{4.6f, 2.2f}, Vector2{2.2f, 4.0f}})
        for (int players = 1; players <= 6; ++players)
            for (int seat = 0; seat < players; ++seat) {
                SCOPED_TRACE(testing::Message() << players << " players, seat " << seat << ", field " << field.x);
                const Vector2 home = FieldAreas::HomeOf(players, seat, field, 0.1f);
                EXPECT_EQ(FieldAreas::OwnerAt(players, field, home), seat);
                const Vector2 middle = FieldAreas::MiddleOf(players, seat, field);
                EXPECT_EQ(FieldAreas::OwnerAt(players, field, middle), seat);
            }
}

TEST(FieldAreas, TheFieldFollowsTheScreensShapeWithinItsLimits) {
    // Short side 2, long side within [2.5, 5], room (0.2 beside, 0.8 above and below).
    const struct {
        Vector2 screen, size;
    } cases[] = {
        {{1280, 720}, {2.8f * 16 / 9 - 0.2f, 2}},   // landscape: wider than tall
        {{720, 1280}, {2, 2.2f * 16 / 9 - 0.8f}},   // portrait: taller than wide
        {{1000, 1000}, {2.6f, 2}},                  // square: at least the long side's floor
        {{4000, 500}, {5, 2}},                      // very flat: capped
        {{0, 0}, {2.8f * 16 / 9 - 0.2f, 2}},        // no screen yet: 16:9
    };
    for (const auto& c : cases) {
        const Vector2 size = FieldAreas::SizeForScreen(c.screen, 2, 2.5f, 5, {0.2f, 0.8f});
        EXPECT_NEAR(size.x, c.size.x, 1e-3) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(size.y, c.size.y, 1e-3) << c.screen.x << "x" << c.screen.y;
    }
}

TEST(FieldAreas, BordersPerPlayerCount) {
    const int expected[] = {0, 0, 1, 2, 2, 8, 3, 0};
    for (int players = 0; players <= 7; ++players)
        EXPECT_EQ(FieldAreas::Borders(players, kField).size(), static_cast<size_t>(expected[players])) << players;
    // The four-player lines are the field's diagonals.
    const auto diagonals = FieldAreas::Borders(4, kField);
    EXPECT_NEAR(diagonals[0].rotationDeg, std::atan(2.5f / 2) * kRadToDeg, 1e-4);
    EXPECT_NEAR(diagonals[0].length, std::sqrt(4 + 6.25f), 1e-4);
}

TEST(FieldAreas, PerimeterWalkGoesClockwiseFromTheTopLeftCorner) {
    const struct {
        float t;
        Vector2 p;
    } cases[] = {{0, {-1, 1.25f}},     {1, {0, 1.25f}},   {2, {1, 1.25f}},  {3, {1, 0.25f}},
                 {4.5f, {1, -1.25f}},  {5.5f, {0, -1.25f}}, {6.5f, {-1, -1.25f}}, {8, {-1, 0.25f}},
                 {9, {-1, 1.25f}},     {-1, {-1, 0.25f}}};
    for (const auto& c : cases) {
        const Vector2 p = FieldAreas::PerimeterPoint(kField, c.t);
        EXPECT_NEAR(p.x, c.p.x, 1e-4) << c.t;
        EXPECT_NEAR(p.y, c.p.y, 1e-4) << c.t;
    }
}

TEST(LaunchSchedule, PauseShrinksToZeroAndSpeedGrowsOverThirtySeconds) {
    float pause = 0.3f, speed = 1;
    for (int frame = 0; frame < 30 * 60; ++frame) LaunchSchedule::SpeedUp(pause, speed, 1.f / 60, 0.01f, 0.01f);
    EXPECT_NEAR(pause, 0, 1e-5);
    EXPECT_NEAR(speed, 1.3f, 1e-3);
    // With a floor, as with 0.002 a second from 0.3 s: at 0.2 s after 50 s, and there it stays.
    float floored = 0.3f, other = 1;
    for (int frame = 0; frame < 60 * 60; ++frame)
        LaunchSchedule::SpeedUp(floored, other, 1.f / 60, 0.002f, 0, 0.2f);
    EXPECT_FLOAT_EQ(floored, 0.2f);
    float last = 0;
    EXPECT_FALSE(LaunchSchedule::IsDue(0.2f, last, 0.3f));
    EXPECT_TRUE(LaunchSchedule::IsDue(0.31f, last, 0.3f));
    EXPECT_FLOAT_EQ(last, 0.31f);
    EXPECT_FALSE(LaunchSchedule::IsDue(0.31f, last, 0));  // no time passed: not even a zero pause
}

TEST(LaunchSchedule, AimIsTheGivenSpeedTowardTheTargetOrNothing) {
    const Vector2 v = LaunchSchedule::Aim({1, 1}, {4, 5}, 2);
    EXPECT_NEAR(v.x, 1.2f, 1e-5);
    EXPECT_NEAR(v.y, 1.6f, 1e-5);
    const Vector2 none = LaunchSchedule::Aim({1, 1}, {1, 1.000001f}, 2);
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
}
